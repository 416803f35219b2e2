#pragma once
// The editor as its start routine leaves it before the main window loads: English texts,
// the type tables, "." as decimal separator, and every module back to its start values.
#include "tests/support/TestSupport.h"
#include "editor/FormMain.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "editor/dialogs/ComParamModel.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/transfer/FormMsg.h"
#include "platform/core/Locale.h"

#include <cstdint>

namespace editortest {

constexpr int32_t kEnglish = 4000;

inline void resetEditorState()
{
    editor::ModuleMain::reset();
    editor::ModuleMain::LoadEditorStrings(kEnglish);
    editor::Tables::InitTypeTables();
    editor::Tables::reset();
    editor::resetComParamModel();
    editor::ModuleData::reset();
    editor::ModuleGrid::reset();
    platform::setDecimalSeparator(QStringLiteral("."));
}

// The main window and the windows it loads, unloaded and gone.
inline void unloadEditorWindows()
{
    editor::UnloadFormMain();
    editor::formComSel().unload();
    editor::formMsg().unload();
    editor::formVKMLogo().unload();
    testsupport::releaseUnloadedWindows();
}

}  // namespace editortest
