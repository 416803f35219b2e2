// The parameter dialog on a file's data, as a user goes: open the file, show the system
// parameters, Easy Edit, Save and Close, save the file again.
#include "tests/editor/MainWindowFixture.h"
#include "tests/support/UserInput.h"
#include "editor/dialogs/FormComEdit.h"
#include "common/EepFile.h"
#include "common/WordVocabulary.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace common::ParamWord;

class ParamDialogFile : public mainwintest::MainWindowTest {
protected:
    // Easy Edit on the parameter grid; `inside` drives the modal dialog and closes it.
    void easyEdit(const std::function<void(editor::FormComEdit &)> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, form, [&] {
            editor::FormComEdit *dialog = editor::formComEdit().get();
            EXPECT_TRUE(dialog->isVisible() && dialog->isModal());
            inside(*dialog);
            ran = true;
        });
        testsupport::chooseMenu(form->menuBar(), form->mnuZELQO);
        EXPECT_TRUE(ran);
    }

    QTemporaryDir work;
    testsupport::DialogRecorder dialogs;
};

// MPIO 0x5C holds PIO bits of no mode and backup bits under "Incremental"; ORG 3 is a
// homing code of no entry. Looking at them and saving changes neither.
TEST_F(ParamDialogFile, SaveWithoutAnEditKeepsWordsThatNoControlShows)
{
    showAfterPortDialog();
    const QString opened = work.filePath(QStringLiteral("axis.eep"));
    ASSERT_TRUE(QFile::copy(testsupport::fixture(QStringLiteral("eep/words_no_control_shows.eep")), opened));
    const common::ActuatorDataSet fromFile = *common::readEepFile(opened).data;
    ASSERT_EQ(fromFile.params.value[MPIO], 0x5C);
    ASSERT_EQ(fromFile.params.value[ORG], 3);
    dialogs.choose(opened);
    testsupport::chooseMenu(form->menuBar(), form->mnuOpen);
    testsupport::chooseMenu(form->menuBar(), form->mnuPrmWin);

    easyEdit([](editor::FormComEdit &dialog) {
        EXPECT_TRUE(dialog.Option3[0]->isChecked());
        EXPECT_EQ(dialog.CmbHomeSel->currentIndex(), 0);
        testsupport::click(dialog.CmdConf);
        testsupport::click(dialog.CmdCancel);
    });
    EXPECT_EQ(data().DataSet, fromFile);

    const QString saved = work.filePath(QStringLiteral("saved.eep"));
    dialogs.choose(saved);
    testsupport::chooseMenu(form->menuBar(), form->mnuSave);
    EXPECT_EQ(*common::readEepFile(saved).data, fromFile);
    EXPECT_TRUE(boxes.calls().empty());
}

}  // namespace
