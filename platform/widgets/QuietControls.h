#pragma once
// Controls whose handlers do not run while the object lives: a window that shows its
// model in its controls holds one, so that the values it sets there run no handler (a
// user's change and a change by any other code run them as usual). Each control's
// earlier state is restored when the object goes.
#include <QSignalBlocker>

#include <initializer_list>
#include <vector>

class QObject;
class QWidget;

namespace platform {

class QuietControls {
public:
    // Every control of a window.
    explicit QuietControls(const QWidget *window);
    // The controls named.
    QuietControls(std::initializer_list<QObject *> controls);

    QuietControls(const QuietControls &) = delete;
    QuietControls &operator=(const QuietControls &) = delete;

private:
    std::vector<QSignalBlocker> held_;
};

}  // namespace platform
