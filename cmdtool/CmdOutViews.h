#pragma once
// The four views of the command window: which frames and buttons each one shows and
// hides, and which frame it brings to the front. FrmAxis belongs to no set: it stays
// visible in every view (the panels at the top-left corner cover it).
#include <QStringList>

namespace cmdtool {

enum class CmdOutView { PointDrive, PointEditor, Configuration, FileTransfer };

struct ViewSets {
    QStringList shown;   // names of the controls shown, in this order
    QStringList hidden;  // names of the controls hidden, after the shown ones
    QString front;       // the control brought to the front, or empty
};

const ViewSets &viewSets(CmdOutView view);

}  // namespace cmdtool
