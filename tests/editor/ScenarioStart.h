#pragma once
// The start of a scenario on the simulated bus: the editor's texts and tables, the main
// window loaded, and the port dialog's OK on COM1 of the given bus, which uploads axis 0;
// and the fixture of the tests that start so.
#include "tests/editor/EditorTestState.h"
#include "tests/editor/TransferFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "editor/FormMain.h"
#include "editor/ModuleMain.h"
#include "editor/dialogs/FormComSel.h"
#include "editor/grids/ModuleGrid.h"
#include "common/Tables.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>

namespace editortest {

// Null when the bus file cannot be written or the main window does not load.
inline editor::FormMain *startEditorOnCom1(const char *busText)
{
    QFile bus(testsupport::testHome() + QStringLiteral("/qlnkcom/bus.txt"));
    if (!bus.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    bus.write(busText);
    bus.close();
    platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));
    platform::setApplicationTitle(QStringLiteral("VKM-4JR"));
    editor::ModuleMain::LoadEditorStrings(4000);
    common::Tables::InitTypeTables();
    editor::ModuleGrid::reset();
    editor::FormMain *main = editor::FormMain::Load();
    if (!main)
        return nullptr;
    editor::FormComSel *dialog = editor::formComSel().get();
    platform::showForm(dialog);
    testsupport::chooseEntry(dialog->CmbPort, 1);  // COM1
    testsupport::click(dialog->cmdOKbtn);
    return main;
}

// The editor started on COM1 of the test's bus, which holds axis 0; its windows unloaded at
// the end.
class ScenarioTest : public transfertest::BusTest {
protected:
    explicit ScenarioTest(const char *busText) : busText_(busText) { }
    void SetUp() override
    {
        BusTest::SetUp();
        main = startEditorOnCom1(busText_);
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(main->SelectedAxis, 0);
    }
    void TearDown() override
    {
        unloadEditorWindows();
        BusTest::TearDown();
    }

    editor::FormMain *main = nullptr;

private:
    const char *busText_;
};

}  // namespace editortest
