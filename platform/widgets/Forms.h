#pragma once
// Window lifetime as the programs know it. A window is "loaded" from loadForm until
// unloadForm (or its destruction); shown or hidden, it stays loaded. The program ends
// when no window is loaded, not when the last one is hidden.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

// Registers a constructed window as loaded (once; loading a loaded window does nothing).
void loadForm(QWidget *form);
// Loads the window when needed and shows it.
void showForm(QWidget *form);
// Hides the window (which ends its modal run, if any), unregisters it and destroys it
// later (deleteLater): never while one of its own handlers is on the stack. Tests that
// need it gone call QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete).
void unloadForm(QWidget *form);

bool isFormLoaded(const QWidget *form);
int loadedFormCount();
QList<QWidget *> loadedForms();  // in the order they were loaded

// Lets a window that has just been shown come on screen and paint before the caller goes
// on (a splash shown before a long load): window events run, the user's input does not,
// until the window is exposed, for at most boundMs (a display that does not answer).
void waitUntilOnScreen(QWidget *window, int boundMs = 200);
// For tests: runs with the window when such a wait begins, the window shown but not yet
// on screen (an empty function for none).
void setOnScreenWaitHook(std::function<void(QWidget *)> hook);

// The program's event loop: returns at once (0) when no window is loaded, else runs until
// the last window has been unloaded and returns the exit code. Turns off Qt's quit on the
// last closed window: hiding every window does not end the program.
int runEventLoop();

// A window the program reaches by its class: the first use constructs and loads it with
// its design values, and so does the first use after it has been unloaded. A window built
// with arguments (a shared window given the program's data) names how it is made.
template <class Form> class FormInstance {
public:
    FormInstance() : make_([] { return new Form(); }) { }
    explicit FormInstance(std::function<Form *()> make) : make_(std::move(make)) { }

    Form *get()
    {
        if (!isLoaded()) {
            form_ = make_();
            loadForm(form_);
        }
        return form_.data();
    }
    Form *operator->() { return get(); }
    bool isLoaded() const { return form_ && isFormLoaded(form_); }
    void unload()
    {
        if (isLoaded())
            unloadForm(form_);
    }

private:
    std::function<Form *()> make_;
    QPointer<Form> form_;
};

}  // namespace platform
