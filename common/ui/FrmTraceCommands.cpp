// The trace window's file and print commands with their common dialogs.
#include "common/ui/FrmTrace.h"

namespace common::ui {

void FrmTrace::RdFile_Click() {}
void FrmTrace::WrFile_Click() {}
void FrmTrace::PrintOut_Click() {}

}  // namespace common::ui
