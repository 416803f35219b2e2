#pragma once
// The editor as its start routine leaves it before the main window loads (English texts,
// the type tables, "." as decimal separator), a program folder holding default.eep, and
// the main window loaded from it. Every message box is recorded.
#include "tests/editor/EditorTestState.h"
#include "tests/support/TestSupport.h"
#include "editor/FormMain.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "editor/dialogs/ComParamModel.h"
#include "editor/dialogs/FormVKMLogo.h"
#include "editor/grids/ModuleGrid.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormDialog.h"
#include "platform/core/Locale.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

namespace mainwintest {

using editortest::kEnglish;
using editortest::resetEditorState;

using testsupport::releaseUnloadedWindows;

// A program folder of its own, with or without the default data file.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withDefaultFile = true)
    {
        if (withDefaultFile)
            QFile::copy(QStringLiteral(PLEXO_BIN_DIR "/default.eep"), dir_.filePath(QStringLiteral("default.eep")));
        QDir(dir_.path()).mkdir(QStringLiteral("data"));
        platform::setProgramFolder(dir_.path());
    }
    ~ProgramFolder() { platform::setProgramFolder(QString()); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEditorState();
        form = editor::FormMain::Load();
        ASSERT_NE(form, nullptr);
        loaded = editor::ModuleData::state().DataSet;
    }
    void TearDown() override
    {
        editor::UnloadFormMain();
        editor::formVKMLogo().unload();
        releaseUnloadedWindows();
        editor::FormVKMLogo::setShowPortDialog(nullptr);
        platform::setDecimalSeparator(QStringLiteral("."));
    }

    // The window as the port dialog shows it: the notation list in hexadecimal, the point grid up.
    void showAfterPortDialog()
    {
        platform::fillList(form->ComboHex, {caption(399), caption(400), caption(401)});
        form->ComboHex->setCurrentIndex(0);
        form->PrgGrid->show();
        platform::showForm(form);
    }

    static editor::ModuleData::State &data() { return editor::ModuleData::state(); }
    static QString caption(int n) { return editor::ModuleMain::caption(n); }

    testsupport::BoxRecorder boxes;
    ProgramFolder folder;
    editor::FormMain *form = nullptr;
    common::ActuatorDataSet loaded;  // the data set read from default.eep
};

}  // namespace mainwintest
