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
// set). setDecimalSeparator returns false when it cannot be written.
QString decimalSeparator();
bool setDecimalSeparator(const QString &sep);

// The system's default language identifier (1041 Japanese, 2052 Chinese PRC, 1028
// Chinese Taiwan, 1042 Korean, 1031 German, 1040 Italian, 1033 English US, ...) from
// LC_ALL, LC_MESSAGES or LANG.
int16_t systemDefaultLangId();
int16_t langIdFromLocaleName(const QString &localeName);

// The program's folder (where the executable lives); tests may point it elsewhere.
QString programFolder();
void setProgramFolder(const QString &folder);

}  // namespace platform
