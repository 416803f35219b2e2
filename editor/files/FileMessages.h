#pragma once
// The messages of the editor's file commands: a file that is not one of ours, or that
// could not be read or written, named with its path as the system writes it.
#include <QString>

namespace editor::FileMessages {

// A path as a message shows it: native separators, control characters made visible.
QString ShownPath(const QString &path);

void ReportBadFile(const QString &path, const QString &reason);
void ReportUnreadable(const QString &path, const QString &reason);
void ReportUnwritable(const QString &path, const QString &reason);

}  // namespace editor::FileMessages
