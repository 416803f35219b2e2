#pragma once
// Loads the bus library and binds its functions by name, each at its first call.
#include <QFunctionPointer>
#include <QString>

namespace common::buslib {

// Which library is bound, and what could not be bound.
QString libraryPath();     // the file that is (or would be) loaded
QString lastBindError();   // empty while everything could be bound
bool bindErrorReported();  // the program has shown lastBindError()
void setBindErrorReported(bool reported);
// Forgets the library and every bound function, so that the next call binds afresh
// (tests switch libraries with it).
void unbindAll();

}  // namespace common::buslib

namespace common::buslib::binder {

// The function's address, or null (with lastBindError() set) when the library or the
// function cannot be found.
QFunctionPointer resolve(const char *name);

// The binding of one function, kept by its caller so that a call after the first finds
// its address without a look-up; unbindAll() makes every kept binding stale.
struct Binding {
    QFunctionPointer address = nullptr;
    unsigned generation = 0;
};
unsigned generation();

template <class Fn> Fn bind(const char *name, Binding &binding)
{
    if (!binding.address || binding.generation != generation()) {
        binding.address = resolve(name);
        binding.generation = generation();
    }
    return reinterpret_cast<Fn>(binding.address);
}

}  // namespace common::buslib::binder
