#pragma once
// A horizontal slider as the programs' dialogs know it: a 16-bit value between its Min and
// Max, and one handler (Change) that runs whenever the value really changes, by code or by
// the user (an arrow, a click in the track, a key). A dragged thumb reports once, when it
// is released, not while it moves.
#include <QScrollBar>

#include <cstdint>

namespace platform {

class HScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget *parent = nullptr);

    int16_t Value() const { return static_cast<int16_t>(value()); }
    int16_t Min() const { return static_cast<int16_t>(minimum()); }
    int16_t Max() const { return static_cast<int16_t>(maximum()); }
    // Value, range and step sizes as 16-bit numbers; a value outside the range moves to
    // its nearer end (and then runs Change if that moved it).
    void setValue16(int16_t value) { setValue(value); }
    void setRange16(int16_t min, int16_t max) { setRange(min, max); }

signals:
    void Change(int16_t value);
};

}  // namespace platform
