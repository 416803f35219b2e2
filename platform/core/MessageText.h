#pragma once
// Texts from files and file names quoted in messages.
#include <QString>

namespace platform {

// The text with every control character shown: NUL as \0, tab, line feed and carriage
// return as \t, \n and \r, any other as \xNN. A message box then shows all of
// the text, never cut at a NUL or broken by a line end from a file.
QString visibleText(const QString &text);

}  // namespace platform
