#pragma once
// Access to the suite's settings file, zelqo.ini in the program's folder. Every read and
// every write goes to the file; an object keeps no copy of its contents.
#include <QString>

#include <cstdint>

namespace common {

class CIniFileAcc {
public:
    CIniFileAcc();

    // The key's value, or "ERROR" when the file, the section or the key is missing (at
    // most 254 characters). RdStatus tells whether the value was found.
    QString Item(const QString &section, const QString &key);
    // Creates or replaces the key; WrStatus tells whether the write succeeded, WrError why
    // it failed.
    void setItem(const QString &section, const QString &key, const QString &value);

    QString ININame() const { return ININame_; }
    void setININame(const QString &path) { ININame_ = path; }

    int16_t RdStatus() const { return RdStatus_; }  // True = -1, False = 0
    int16_t WrStatus() const { return WrStatus_; }
    QString WrError() const { return WrError_; }
    // Why the last read found a file it could not read (no regular file, too large), or
    // empty.
    QString RdError() const { return RdError_; }

private:
    QString ININame_;
    int16_t RdStatus_ = -1;
    int16_t WrStatus_ = -1;
    QString WrError_;
    QString RdError_;
};

}  // namespace common
