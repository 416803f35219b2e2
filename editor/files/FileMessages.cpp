/*
 * Shows exclamation boxes for the file commands' failures. Each box names the path through
 * ShownPath and adds the caller's reason below it.
 */
#include "editor/files/FileMessages.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"

#include <QDir>

namespace editor::FileMessages {

QString ShownPath(const QString &path)
{
    return platform::visibleText(QDir::toNativeSeparators(path));
}

void ReportBadFile(const QString &path, const QString &reason)
{
    // The caption for an invalid file format comes first, then a blank line, the path, and the
    // reason on the next line.
    platform::msgBox(ModuleMain::caption(StringId::CapInvalidFileFormat) + QStringLiteral("\n\n") + ShownPath(path) +
                         u'\n' + reason,
                     platform::vbExclamation);
}

void ReportUnwritable(const QString &path, const QString &reason)
{
    // %1 takes the shown path and %2 the reason, after a blank line.
    platform::msgBox(platform::messageText("%1 could not be written.\n\n%2").arg(ShownPath(path), reason),
                     platform::vbExclamation);
}

void ReportUnreadable(const QString &path, const QString &reason)
{
    platform::msgBox(platform::messageText("%1 could not be read.\n\n%2").arg(ShownPath(path), reason),
                     platform::vbExclamation);
}

}  // namespace editor::FileMessages
