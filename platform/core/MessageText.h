#pragma once
// Texts from files and file names quoted in messages, and the suite's own message lines.
#include <QString>

namespace platform {

// The text with every control character shown: NUL as \0, tab, line feed and carriage
// return as \t, \n and \r, any other as \xNN. A message box then shows all of
// the text, never cut at a NUL or broken by a line end from a file.
QString visibleText(const QString &text);

// The translation context of the suite's own message lines: the translator a program
// installs for its language answers it (common/Translations.h).
inline constexpr char MessageContext[] = "Message";

// One of the suite's own message lines in the program's language, or as written (English)
// where no translation of it is installed. The English text is the key.
QString messageText(const char *english);

}  // namespace platform
