#pragma once
// The text of a profile (INI) file, as bytes in the ANSI code page: looking a key up and
// setting one, with the rules of the desktop's profile functions. No file access here.
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::ini {

// The value of key in section: the first section of that name (whatever its case) that
// has the key, blanks around the value and one pair of surrounding quotes removed.
// No value when the section or the key is missing. A byte-order mark at the start of the
// content is no part of its first line, here and in assign.
std::optional<QByteArray> lookUp(const QByteArray &content, const QString &section, const QString &key);

// The content with key set to value: the key's line is rewritten in place, or a line is
// added after the last key of the section, or the section is added at the end. Every
// other line, with its own line end, stays as it was; added lines end with CR LF.
QByteArray assign(const QByteArray &content, const QString &section, const QString &key, const QByteArray &value);

// Whether a name or value can be written so that it reads back as it is (no line
// breaks, no "]" in a section name, no "=" in a key, ...).
bool isWritableSection(const QString &section);
bool isWritableKey(const QString &key);
bool isWritableValue(const QString &value);

}  // namespace platform::ini
