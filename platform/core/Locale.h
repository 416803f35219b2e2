#pragma once
// The per-user state of the suite: where it lives, the "system" decimal separator
// and the system language identifier.
#include <QString>

#include <cstdint>

namespace platform {

// Folder for all per-user state: $PLEXO_HOME, else the user's configuration folder
// followed by "plexo". Created on first use.
QString plexoHome();

// The system decimal separator, one value shared by the three programs ("." unless
// set), kept in the file "decimal-separator" in plexoHome(). It is read once and kept:
// rereadDecimalSeparator() makes the next use read the file again, where another program
// may have changed it (at a program's start, when the setup dialog opens).
// setDecimalSeparator returns false when it cannot be written or is no separator (empty,
// longer than 3 characters, with a digit or a control character).
QString decimalSeparator();
void rereadDecimalSeparator();
// Why the file could not be read when it was last read ("." then stands), naming it, or
// empty: a fifo, device or folder in its place is refused at once, never waited on, and a
// file larger than a separator file can be is refused too.
QString decimalSeparatorProblem();
bool setDecimalSeparator(const QString &sep);

// The system's default language identifier (1041 Japanese, 2052 Chinese PRC, 1028
// Chinese Taiwan, 1042 Korean, 1031 German, 1040 Italian, 1033 English US, ...) from
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. A locale name
// ("ja_JP.UTF-8", "de_AT@euro") maps by language and region, else by language alone;
// C, POSIX and unknown languages give 1033.
int16_t systemDefaultLangId();
int16_t langIdFromLocaleName(const QString &localeName);

// The program's folder (where the executable lives); tests may point it elsewhere, and
// an empty folder goes back to the executable's.
QString programFolder();
void setProgramFolder(const QString &folder);

}  // namespace platform
