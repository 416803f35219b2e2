#pragma once
// The per-user registry: keys under a root key, each with named values of a type (text or
// 32-bit number), kept in one file, registryFile(), in plexoHome().
//
// Layout of the file (UTF-8, one item per line, blank lines and lines starting with ";"
// ignored, blanks at a line's end too):
//   [HKEY_CURRENT_USER\Software\Maker\Program]     a key: its root and path
//   "Name"="text"                                  a text value of that key
//   "Count"=dword:00000005                         a 32-bit value, eight hexadecimal digits
// Inside quotes \\ stands for a backslash, \" for a quote, \n and \r for line breaks.
// Key paths and value names are found whatever their case. A line that cannot be read
// names nothing. A write changes the one line of the value it sets, or adds one line after
// the key's last line that is not blank (a new key goes at the end, closed by a blank
// line); every other line (comments, blank lines and lines that cannot be read included)
// stays as it was, byte for byte with its line end (LF or CR LF); added lines take the
// file's line end. Texts are kept as written: a character that the ANSI code page lacks is not
// lost. A file larger than kRegistryFileLimit, or no regular file, cannot be read: it
// gives no values and is never written over.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

inline constexpr int32_t REG_SZ = 1;
inline constexpr int32_t REG_DWORD = 4;

struct RegValue {
    int32_t type = REG_SZ;  // REG_SZ or REG_DWORD
    QString text;           // REG_SZ
    uint32_t number = 0;    // REG_DWORD
    // The value's bytes as the registry holds them: a text in the ANSI code page with its
    // closing NUL byte, a number as four bytes, least significant first.
    QByteArray data() const;
    bool operator==(const RegValue &) const = default;
};

QString registryFile();
constexpr qsizetype kRegistryFileLimit = 64 * 1024;

// A key opened for reading only, or for reading and writing: then a store that cannot be
// written gives no values, as a key the user may read but not change.
enum class RegAccess { Read, ReadWrite };

// Creates the key (and the file) when it does not exist. False when the root is no known
// root key, the path is empty or has an empty part ("a\\b", a leading "\"), a name holds a
// line break, or the file cannot be read or written; error (when given) then says why.
bool regCreateKey(HKEY root, const QString &keyPath, QString *error = nullptr);
bool regKeyExists(HKEY root, const QString &keyPath);
// Creates the key when needed and sets the value, replacing one of the same name whatever
// its type. False, with the file as it was and the reason in error, when the key cannot be
// made, the type is neither REG_SZ nor REG_DWORD, or the file cannot be read or written.
bool regSetValue(HKEY root, const QString &keyPath, const QString &name, const RegValue &value,
                 QString *error = nullptr);
// The value; none when the key or the value does not exist or the file cannot be read
// (or, for ReadWrite, cannot be written).
std::optional<RegValue> regQueryValue(HKEY root, const QString &keyPath, const QString &name,
                                      RegAccess access = RegAccess::Read);

}  // namespace platform
