#pragma once
// The command tool's splash and version window: its picture for 2 seconds or until a
// click, while the caller waits.
#include "common/ui/FormLogo.h"
#include "platform/widgets/Forms.h"

namespace cmdtool {

class Version0 : public common::ui::FormLogo {
    Q_OBJECT
public:
    // Loading: the command tool's picture; the 2-second timer runs.
    explicit Version0(QWidget *parent = nullptr);

    // Shows the picture and returns when the display has ended: after Timer1's 2 seconds,
    // at a click on the window, or when the window is unloaded. Window events run
    // meanwhile. The window stays loaded, hidden.
    void Display() { showAndWait(); }
};

// The version window: constructed at its first use.
platform::FormInstance<Version0> &version0();

// Loads the version window afresh and shows it, as at start and from the Help menu.
void ShowVersion0();

}  // namespace cmdtool
