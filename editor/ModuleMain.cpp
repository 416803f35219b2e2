#include "editor/ModuleMain.h"

namespace editor::ModuleMain {
int run(QApplication &) { return 0; }
}  // namespace editor::ModuleMain
