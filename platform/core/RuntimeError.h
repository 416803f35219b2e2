#pragma once
// Runtime errors of the original's run-time, carried as exceptions with their numbers.
#include <QString>

#include <stdexcept>

namespace platform {

enum ErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrDeviceIO = 57,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrDiskNotReady = 68,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrResourceNotFound = 326,
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number, const QString &description = QString());
    int number() const { return number_; }
    QString description() const;  // the run-time's text for the number when none was given

private:
    int number_ = 0;
};

}  // namespace platform
