#pragma once
// The editor's splash window, shown while the program starts; later its version box.
#include "common/ui/FormLogo.h"
#include "platform/widgets/Forms.h"

#include <functional>

namespace editor {

class FormVKMLogo : public common::ui::FormLogo {
    Q_OBJECT
public:
    // Loading: the editor's picture; the end of the splash opens the port dialog.
    explicit FormVKMLogo(QWidget *parent = nullptr);

    // What the end of the splash opens (the port dialog); set by the start routine. Without
    // it the timer only hides the window.
    static void setShowPortDialog(std::function<void()> action);

protected:
    // A splash hidden before its time (the program ending) opens nothing afterwards.
    void hideEvent(QHideEvent *event) override;
};

// The splash window, which is also the version box.
platform::FormInstance<FormVKMLogo> &formVKMLogo();

}  // namespace editor
