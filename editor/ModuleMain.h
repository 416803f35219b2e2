#pragma once
#include <QApplication>

namespace editor::ModuleMain {
// Runs the editor: the start routine, then the event loop until no window is loaded.
int run(QApplication &app);
}  // namespace editor::ModuleMain
