#include "platform/core/RuntimeError.h"

namespace platform {

namespace {
QString standardText(int number)
{
    switch (number) {
    case ErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrOverflow: return QStringLiteral("Overflow");
    case ErrSubscript: return QStringLiteral("Subscript out of range");
    case ErrDivisionByZero: return QStringLiteral("Division by zero");
    case ErrTypeMismatch: return QStringLiteral("Type mismatch");
    case ErrFileNotFound: return QStringLiteral("File not found");
    case ErrDeviceIO: return QStringLiteral("Device I/O error");
    case ErrDiskFull: return QStringLiteral("Disk full");
    case ErrInputPastEnd: return QStringLiteral("Input past end of file");
    case ErrDiskNotReady: return QStringLiteral("Device unavailable");
    case ErrPathFileAccess: return QStringLiteral("Path/File access error");
    case ErrPathNotFound: return QStringLiteral("Path not found");
    case ErrResourceNotFound: return QStringLiteral("Resource not found");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}
}  // namespace

RuntimeError::RuntimeError(int number, const QString &description)
    : std::runtime_error((description.isEmpty() ? standardText(number) : description).toStdString()),
      number_(number)
{
}

QString RuntimeError::description() const { return QString::fromStdString(what()); }

}  // namespace platform
