// The profile (INI) reader and writer on arbitrary bytes: no crash, no hang, and a key that
// was written reads back.
#include "platform/core/IniText.h"
#include "platform/core/Profile.h"
#include "platform/core/TextFile.h"
#include "fuzz/FuzzInput.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kSections[] = {QStringLiteral("Config"), QStringLiteral("config"), QStringLiteral("Other")};
const QString kKeys[] = {QStringLiteral("LANG"), QStringLiteral("hposition"), QStringLiteral("SyncAxis0")};

using fuzzinput::check;

// The pure text functions: lookups, then a write that must read back and must not
// disturb another section.
void fuzzText(const QByteArray &content)
{
    for (const QString &section : kSections)
        for (const QString &key : kKeys)
            platform::ini::lookUp(content, section, key);

    const auto otherBefore = platform::ini::lookUp(content, QStringLiteral("Other"), QStringLiteral("LANG"));
    const QByteArray updated = platform::ini::assign(content, QStringLiteral("Config"), QStringLiteral("LANG"), "JP");
    check(platform::ini::lookUp(updated, QStringLiteral("CONFIG"), QStringLiteral("lang")) == QByteArray("JP"));
    check(platform::ini::lookUp(updated, QStringLiteral("Other"), QStringLiteral("LANG")) == otherBefore);
}

// The file functions once per input, on a file holding the input.
void fuzzFile(const QByteArray &content)
{
    static const QString path =
        QDir(fuzzinput::scratchFolder())
            .filePath(QStringLiteral("fuzz_ini_%1.ini").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(content);
    }
    platform::getPrivateProfileString(QStringLiteral("Config"), QStringLiteral("LANG"), QStringLiteral("ERROR"), 255,
                                      path);
    const bool written = platform::writePrivateProfileString(QStringLiteral("Config"), QStringLiteral("HINPOS"),
                                                             QStringLiteral("1"), path);
    check(written || content.size() > platform::kProfileFileLimit);  // too large: refused
    check(!written ||
          platform::getPrivateProfileString(QStringLiteral("config"), QStringLiteral("hinpos"), QString(), 255, path) ==
              QStringLiteral("1"));
    QFile::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The first byte picks the code page, so double-byte text is read as well.
    static const int languages[] = {1033, 1041, 1028};
    platform::setAnsiCodePageForLanguage(languages[size ? data[0] % 3 : 0]);
    fuzzText(content);
    fuzzFile(content);
    return 0;
}
