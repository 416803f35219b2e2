#pragma once
// Replacing a file only by a complete new one.
//
// The new file is written beside the old one as "<name>.~plexo-<pid>-<n>.tmp" and renamed
// over it once complete; the writer holds a lock on it from before it has that name. A
// program killed between the two steps leaves that file behind: the next replace into the
// same folder removes such a leftover only when its writer has ended, nobody holds its
// lock, it belongs to the user and it is older than a minute.
#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// Why a file cannot be written.
struct FileWriteError {
    QString reason;  // the system's text ("Permission denied", "No space left on device")
    int number = 0;  // the run-time's error number: 61 disk full, 75 access, 76 path not found
};

// Why path may not be written by this program, or no reason (empty) when it may: a file
// or folder without any write permission bit is read-only for everybody, the superuser
// included, as is whatever the system itself refuses.
FileWriteError writeRefusal(const QString &path);

// Writes bytes to a new file beside path and renames it over path once every byte is on
// disk. A symbolic link stays and its target is replaced. On failure the old file is as it
// was, nothing is left beside it, and error (when given) says why.
bool replaceFile(const QString &path, const QByteArray &bytes, FileWriteError *error = nullptr);
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error);

// Removes the leftovers of replaces that were cut short in folder (see above).
void removeReplaceLeftovers(const QString &folder);

// For tests: called with the new file's name as soon as it has one, before it is written
// (an empty function for none).
void setReplaceTempHook(std::function<void(const QString &)> hook);

}  // namespace platform
