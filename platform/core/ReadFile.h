#pragma once
// Opening a file for reading: only a regular file, and never waiting for another process.
//
// A fifo, socket, device or folder in place of a file is refused before it is opened, and
// again on the open descriptor (something may have taken the name in between); the open
// itself never blocks, so a fifo nobody writes to cannot hold the program.
#include <QString>

namespace platform {

// Why a file cannot be read: the run-time's number (53 file not found, 76 path not found,
// 75 access or no regular file, 57 read error) and a sentence for a message.
struct FileReadError {
    int number = 0;
    QString reason;
};

// A descriptor open for reading (close it with ::close), or -1 with error (when given) set.
int openForReading(const QString &path, FileReadError *error = nullptr);

// "<path> cannot be read: <reason>", with the path's control characters shown.
QString readFailureText(const QString &path, const FileReadError &error);
// The same for a file that is there and cannot be read, or empty when nothing is there by
// its name (neither the file nor its folder). A symbolic link to nothing is there: its
// reason names the target ("It is a symbolic link to <target>, which cannot be opened: No
// such file or directory.").
QString thereButUnreadableText(const QString &path, const FileReadError &error);
// "<failure>: <reason>", the reason going on after the colon as in readFailureText.
QString withReason(const QString &failure, const QString &reason);

}  // namespace platform
