// The registry reader and writer on arbitrary bytes as the registry file: no crash, no
// hang; a value set reads back; the write changes the file only within one line (or adds
// the lines of the value and its key) and keeps every other byte; setting it again changes
// nothing.
#include "platform/core/Registry.h"
#include "fuzz/FuzzInput.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using fuzzinput::check;

const QString kKeys[] = {QStringLiteral("A"), QStringLiteral("Software\\Maker\\Tool"), QStringLiteral("a\\B")};
const QString kNames[] = {QStringLiteral("V"), QStringLiteral("Folder"), QStringLiteral("count")};

QByteArray fileBytes()
{
    QFile file(platform::registryFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The part of before that a write replaced must lie within one line: between the bytes the
// two share at their start and at their end there is no line end of before.
void checkOneLineChanged(const QByteArray &before, const QByteArray &after)
{
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    check(!before.mid(head, before.size() - head - tail).contains('\n'));
    check(after.mid(head, after.size() - head - tail).count('\n') <= 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir home(QDir(fuzzinput::scratchFolder()).filePath(QStringLiteral("fuzz_registry-XXXXXX")));
    static const bool set = qputenv("PLEXO_HOME", home.path().toLocal8Bit());
    check(set);
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(platform::registryFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            return 0;
    }
    for (const QString &key : kKeys) {
        platform::regKeyExists(platform::HKEY_CURRENT_USER, key);
        for (const QString &name : kNames)
            platform::regQueryValue(platform::HKEY_CURRENT_USER, key, name);
    }
    const QString &key = kKeys[size % 3];
    const QString &name = kNames[(size / 3) % 3];
    const platform::RegValue value = size % 2 ? platform::RegValue {platform::REG_DWORD, QString(), 7}
                                              : platform::RegValue {platform::REG_SZ, QStringLiteral("x\"\\y"), 0};
    const bool written = platform::regSetValue(platform::HKEY_CURRENT_USER, key, name, value);
    check(written == (content.size() <= platform::kRegistryFileLimit));
    if (!written)
        return 0;
    const QByteArray after = fileBytes();
    checkOneLineChanged(content, after);
    check(platform::regQueryValue(platform::HKEY_CURRENT_USER, key, name) == value);
    check(platform::regSetValue(platform::HKEY_CURRENT_USER, key, name, value) && fileBytes() == after);
    return 0;
}
