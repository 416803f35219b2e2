#pragma once
// Font names of the original windows and the installed families that stand in for them.
// The windows keep sizes and positions drawn for narrow UI fonts at 96 dpi; each name is
// drawn here with an installed family of close metrics (a metric-compatible sans for the
// Latin UI faces, the CJK sans of the language for the East Asian ones, a monospace where
// the original is fixed-pitch), never with whatever wide face the system falls back to.
#include <QString>
#include <QStringList>

#include <span>

class QFont;

namespace platform {

struct FontStandIn {
    const char16_t *name = nullptr;  // the face name as the texts and windows give it
    QStringList families;            // installed families, the first one present wins
};

// Every face name the programs use, with its stand-ins.
std::span<const FontStandIn> fontStandIns();
// The stand-in families of a face name (found whatever its case); empty for an unknown name.
QStringList standInFamilies(const QString &name);

// The face and size that a window's controls have unless they are given a font.
inline const QString designFace()
{
    return QStringLiteral("MS Sans Serif");
}
constexpr int DesignPoints = 8;

// Makes every face name of the table resolve to its stand-in and gives the application
// the design font. Called once, after the application object exists.
void installFontStandIns();

// The design font's face at another size (the setup dialog's OK button, 9.75 pt).
QFont designFont(double points);

}  // namespace platform
