/*
 * Builds and shows the message for a settings file or decimal-separator file that could not be
 * read. Each source is read again only when its last read reported a problem, and only problems
 * that remain are kept and joined. The message box is shown while a splash's running timer is
 * paused.
 */
#include "common/ui/SettingsProblems.h"

#include "common/ui/FormLogo.h"
#include "common/CIniFileAcc.h"
#include "platform/core/Locale.h"
#include "platform/core/MessageText.h"
#include "platform/core/MsgBox.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace common::ui {

QString unreadableSettingsText(common::CIniFileAcc &settings)
{
    QStringList problems;
    if (!settings.RdError().isEmpty()) {
        // Reading an item reads the file once more, so a problem that has gone since drops out
        // here.
        settings.Item(QStringLiteral("Config"), QStringLiteral("LANG"));
        if (!settings.RdError().isEmpty())
            problems << settings.RdError();
    }
    if (!platform::decimalSeparatorProblem().isEmpty()) {
        platform::rereadDecimalSeparator();
        if (!platform::decimalSeparatorProblem().isEmpty())
            problems << platform::decimalSeparatorProblem();
    }
    if (problems.isEmpty())
        return QString();
    return problems.join(u'\n') + QStringLiteral("\n\n") +
        platform::messageText("The program goes on with its default settings.");
}

bool reportUnreadableSettings(common::CIniFileAcc &settings, FormLogo *splash)
{
    const QString text = unreadableSettingsText(settings);
    if (text.isEmpty())
        return false;
    // A QPointer becomes null if the splash is destroyed while the message is up. Only a timer
    // that was running gets paused and later restarted.
    const QPointer<FormLogo> paused = splash && splash->Timer1->isActive() ? splash : nullptr;
    if (paused)
        paused->Timer1->stop();
    platform::msgBox(text, platform::vbExclamation);
    // A splash that was hidden meanwhile keeps its timer stopped.
    if (paused && paused->isVisible())
        paused->Timer1->start();
    return true;
}

}  // namespace common::ui
