/*
 * Reads and writes single registry values for the editor, either as text or as a 32-bit number,
 * and keeps the last EEP data folder under the editor's own key. SetRegValue creates the key first
 * and then converts the value to its stored form. GetRegValue returns the caller's default
 * whenever the type, key, value or size does not fit. DataFolder and StoreDataFolder use these
 * helpers for the folder value.
 */
#include "editor/files/ModuleRegs.h"

#include "platform/core/Locale.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <QDir>

namespace editor::ModuleRegs {

namespace {

constexpr qsizetype TextBufferBytes = 256;
constexpr qsizetype NumberBytes = 4;

// A string is parsed with cDbl and then narrowed with cLng; any other value must convert to a
// double, or ErrTypeMismatch is raised.
int32_t toNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return platform::cLng(platform::cDbl(value.toString()));
    bool ok = false;
    const double x = value.toDouble(&ok);
    if (!ok)
        throw platform::RuntimeError(platform::ErrTypeMismatch);
    return platform::cLng(x);
}

QString beforeNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Assembles the bytes least significant first, and fewer than four bytes are zero-extended. For
// example, bytes 01 02 give 513, and four bytes FF give -1.
int32_t numberOf(const QByteArray &bytes)
{
    uint32_t n = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        n |= uint32_t(uint8_t(bytes[i])) << (8 * i);
    return static_cast<int32_t>(n);
}

}  // namespace

int16_t SetRegValue(platform::HKEY root, const QString &keyPath, const QString &valueName, int32_t valueType,
                    const QVariant &value)
{
    // The key is created before the type is checked, so an unknown type still leaves the key in
    // place.
    if (!platform::regCreateKey(root, keyPath))
        return 0;
    platform::RegValue stored;
    if (valueType == RegText)
        stored = {platform::REG_SZ, value.toString(), 0};
    else if (valueType == RegNumber)
        stored = {platform::REG_DWORD, QString(), static_cast<uint32_t>(toNumber(value))};
    else
        return 0;
    return platform::regSetValue(root, keyPath, valueName, stored) ? -1 : 0;
}

QVariant GetRegValue(platform::HKEY root, const QString &keyPath, const QString &valueName, int32_t valueType,
                     const QVariant &defaultValue)
{
    if (valueType != RegText && valueType != RegNumber)
        return defaultValue;
    // The key is opened with the right to write as well: one the user may not change gives
    // the default.
    const std::optional<platform::RegValue> value =
        platform::regQueryValue(root, keyPath, valueName, platform::RegAccess::ReadWrite);
    if (!value)
        return defaultValue;
    const QByteArray bytes = value->data();
    if (valueType == RegNumber)
        return bytes.size() <= NumberBytes ? QVariant(numberOf(bytes)) : defaultValue;
    // Data longer than TextBufferBytes gives the default rather than a cut-off text.
    if (bytes.size() > TextBufferBytes)
        return defaultValue;
    // A text comes back as it was written; other data as its bytes in the ANSI code page.
    return value->type == platform::REG_SZ ? beforeNul(value->text) : beforeNul(platform::fromAnsi(bytes));
}

QString DataFolder()
{
    // The fallback is the program's folder plus "data", with native separators.
    const QString fallback = QDir::toNativeSeparators(QDir(platform::programFolder()).filePath(QStringLiteral("data")));
    return GetRegValue(platform::HKEY_CURRENT_USER, ZelqoKey, DataFolderValue, RegText, fallback).toString();
}

void StoreDataFolder(const QString &folder)
{
    // A failed write is silent: the next dialog starts in the default folder.
    SetRegValue(platform::HKEY_CURRENT_USER, ZelqoKey, DataFolderValue, RegText, folder);
}

}  // namespace editor::ModuleRegs
