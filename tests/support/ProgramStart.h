#pragma once
// The ground a program's start routine finds in a test: a program folder of its own, a
// system language set through LC_ALL, "." as the system decimal separator, and a settings
// file written on request. Everything is put back when the object goes.
#include "platform/core/Locale.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

class ProgramStart {
public:
    ProgramStart()
        : savedFolder_(platform::programFolder()), hadLcAll_(qEnvironmentVariableIsSet("LC_ALL")),
          savedLcAll_(qgetenv("LC_ALL"))
    {
        platform::setProgramFolder(dir_.path());
        setSystemLocale("en_US.UTF-8");
        platform::setDecimalSeparator(QStringLiteral("."));
    }
    ~ProgramStart()
    {
        platform::setProgramFolder(savedFolder_);
        if (hadLcAll_)
            qputenv("LC_ALL", savedLcAll_);
        else
            qunsetenv("LC_ALL");
        platform::setDecimalSeparator(QStringLiteral("."));
    }
    ProgramStart(const ProgramStart &) = delete;
    ProgramStart &operator=(const ProgramStart &) = delete;

    static void setSystemLocale(const char *name) { qputenv("LC_ALL", name); }
    // zelqo.ini with LANG in section Config; nullptr: no settings file.
    void writeLang(const char *value) const
    {
        QFile f(dir_.filePath(QStringLiteral("zelqo.ini")));
        f.remove();
        if (value && f.open(QIODevice::WriteOnly))
            f.write(QByteArray("[Config]\r\nLANG=") + value + "\r\n");
    }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString savedFolder_;
    bool hadLcAll_;
    QByteArray savedLcAll_;
};

}  // namespace testsupport
