#include "cmdtool/CmdOutViews.h"

namespace cmdtool {

namespace {

QStringList driveFrames()
{
    return {QStringLiteral("FrmMove"),    QStringLiteral("Frame1"),     QStringLiteral("CmdOrigin"),
            QStringLiteral("CmdSoff(0)"), QStringLiteral("CmdSoff(1)"), QStringLiteral("CmdReset03"),
            QStringLiteral("Frame5"),     QStringLiteral("Frame6"),     QStringLiteral("Frame7"),
            QStringLiteral("ToPtSave")};
}

QStringList editorFrames()
{
    return {QStringLiteral("FrmDataSet"), QStringLiteral("Frame9"), QStringLiteral("cmdback")};
}

}  // namespace

const ViewSets &viewSets(CmdOutView view)
{
    // The configuration panel goes too: a connection made again after a failure in it
    // comes back in the Point Drive view, the poll running over what it shows.
    static const ViewSets pointDrive {driveFrames(), editorFrames() << QStringLiteral("FrmCondition"), QString()};
    static const ViewSets pointEditor {editorFrames(), driveFrames(), QString()};
    static const ViewSets configuration {
        {QStringLiteral("FrmCondition")},
        {QStringLiteral("FrmUpDown"), QStringLiteral("Frame5"), QStringLiteral("Frame6"), QStringLiteral("Frame7")},
        QStringLiteral("FrmCondition")};
    // Frame5 and Frame6 stay as they are, visible below the panel.
    static const ViewSets fileTransfer {{QStringLiteral("FrmUpDown")},
                                        {QStringLiteral("FrmCondition"), QStringLiteral("Frame7")},
                                        QStringLiteral("FrmUpDown")};
    switch (view) {
    case CmdOutView::PointEditor: return pointEditor;
    case CmdOutView::Configuration: return configuration;
    case CmdOutView::FileTransfer: return fileTransfer;
    case CmdOutView::PointDrive: break;
    }
    return pointDrive;
}

}  // namespace cmdtool
