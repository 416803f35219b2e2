#pragma once
// One guard for a handler that must not run again while it is on the stack: it yields to
// window events (a modal box, an opening of the bus, a tick that lets events run), or its
// own work raises its event again. The guard sets the handler's busy flag while it lives
// and clears it however the handler leaves; a handler that finds the flag set returns at
// once.
//
//     const platform::HandlerGuard guard(busy_, this);
//     if (!guard)
//         return;  // already running
#include <QObject>
#include <QPointer>

namespace platform {

class HandlerGuard {
public:
    // owner: the object whose member the flag is, when it may be gone by the handler's
    // end (the flag is then left alone); nullptr for a flag that outlives the handler.
    explicit HandlerGuard(bool &busy, QObject *owner = nullptr)
        : busy_(busy), owner_(owner), hasOwner_(owner != nullptr), entered_(!busy)
    {
        busy_ = true;
    }
    ~HandlerGuard()
    {
        if (entered_ && (!hasOwner_ || owner_))
            busy_ = false;
    }
    HandlerGuard(const HandlerGuard &) = delete;
    HandlerGuard &operator=(const HandlerGuard &) = delete;

    // False when the handler was running already: this guard leaves the flag as it is.
    explicit operator bool() const { return entered_; }

private:
    bool &busy_;
    QPointer<QObject> owner_;
    bool hasOwner_;
    bool entered_;
};

}  // namespace platform
