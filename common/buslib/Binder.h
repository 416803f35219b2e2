#pragma once
// Loads the bus library and binds its functions by name, each at its first call.
#include <QFunctionPointer>
#include <QString>

namespace common::buslib {

// Which library is bound, and what could not be bound.
QString libraryPath();      // the file that is (or would be) loaded
QString lastBindError();    // empty while everything could be bound
bool bindErrorReported();   // the program has shown lastBindError()
void setBindErrorReported(bool reported);
// Forgets the library and every bound function, so that the next call binds afresh
// (tests switch libraries with it).
void unbindAll();

}  // namespace common::buslib

namespace common::buslib::binder {

// The function's address, or null (with lastBindError() set) when the library or the
// function cannot be found.
QFunctionPointer resolve(const char *name);

template <class Fn>
Fn bind(const char *name)
{
    return reinterpret_cast<Fn>(resolve(name));
}

}  // namespace common::buslib::binder
