/*
 * Builds exceptions that carry a run-time error number. The exception's text is the caller's
 * description, or a standard message looked up by number when that description is empty.
 * description() reads the stored text back.
 */
#include "platform/core/RuntimeError.h"

#include "platform/core/MessageText.h"

namespace platform {

namespace {
QString standardText(int number)
{
    // A number without its own case falls to the generic message. This includes zero and any
    // application-defined number.
    switch (number) {
    case ErrInvalidCall: return platform::messageText("Invalid procedure call or argument");
    case ErrOverflow: return platform::messageText("Overflow");
    case ErrSubscript: return platform::messageText("Subscript out of range");
    case ErrDivisionByZero: return platform::messageText("Division by zero");
    case ErrTypeMismatch: return platform::messageText("Type mismatch");
    case ErrFileNotFound: return platform::messageText("File not found");
    case ErrDeviceIO: return platform::messageText("Device I/O error");
    case ErrDiskFull: return platform::messageText("Disk full");
    case ErrInputPastEnd: return platform::messageText("Input past end of file");
    case ErrDiskNotReady: return platform::messageText("Device unavailable");
    case ErrPathFileAccess: return platform::messageText("Path/File access error");
    case ErrPathNotFound: return platform::messageText("Path not found");
    case ErrResourceNotFound: return platform::messageText("Resource not found");
    default: return platform::messageText("Application-defined or object-defined error");
    }
}
}  // namespace

// The text is chosen before the base class is built, because std::runtime_error keeps only a
// std::string. A non-empty description wins even for a known number: RuntimeError(ErrOverflow,
// "x") reports "x".
RuntimeError::RuntimeError(int number, const QString &description)
    : std::runtime_error((description.isEmpty() ? standardText(number) : description).toStdString()), number_(number)
{
}

QString RuntimeError::description() const
{
    // Both conversions use UTF-8, so non-ASCII text survives the round trip through what().
    return QString::fromStdString(what());
}

}  // namespace platform
