#pragma once
// What a program says when its settings file or the decimal-separator file is there but
// cannot be read (a fifo, socket, device or folder in its place, no permission, too large):
// one message that names each such file and says why, after which the program goes on
// with its defaults.
#include <QString>

namespace common {
class CIniFileAcc;
}

namespace common::ui {

class FormLogo;

// The message for the files as settings and the separator were last read, or empty when
// both could be read or are simply missing. Each file is read once more for it, so that
// it speaks the language installed since (the start reads both before it knows the
// language).
QString unreadableSettingsText(common::CIniFileAcc &settings);

// Shows that message, when there is one, with an exclamation mark and the program's title;
// true when it did. A splash's time stands still while the message is up, so that it
// opens nothing behind it.
bool reportUnreadableSettings(common::CIniFileAcc &settings, FormLogo *splash = nullptr);

}  // namespace common::ui
