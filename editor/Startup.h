#pragma once
// The editor's start routine, which loads every window, and its run to the end.
#include <QApplication>
#include <QStringList>

namespace editor::Startup {

void EditorMain(const QStringList &arguments);

// Runs the editor: the start routine, then the event loop until no window is loaded.
// The saved decimal separator is written back however the run ends, a failed start
// included.
int run(QApplication &app);

}  // namespace editor::Startup
