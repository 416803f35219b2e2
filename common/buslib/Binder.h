#pragma once
// Loads the bus library and binds its functions by name, each at its first call.
#include <QFunctionPointer>
#include <QString>

namespace buslib::binder {

// The function's address, or null (with lastBindError() set) when the library or the
// function cannot be found.
QFunctionPointer resolve(const char *name);

template <class Fn>
Fn bind(const char *name)
{
    return reinterpret_cast<Fn>(resolve(name));
}

}  // namespace buslib::binder
