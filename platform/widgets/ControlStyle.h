#pragma once
// The look of the controls where the platform's style differs from the original's in a way
// that cuts or covers text: a frame draws its border line through the middle of its title,
// the title a little in from the left edge, so that the controls placed below the title at
// their design positions stay clear of both in every face.
#include <QProxyStyle>

namespace platform {

class ControlStyle : public QProxyStyle {
public:
    static constexpr int TitleIndent = 6;  // pixels from the frame's left edge to its title

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};

// Gives the application the control style over its default style. Called once, after the
// application object exists.
void installControlStyle();

}  // namespace platform
