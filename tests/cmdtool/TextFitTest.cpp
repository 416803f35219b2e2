// Every text of every window of the command tool is whole, in each language; after a
// reconnection too, with every control of the command window as the first connection set it.
#include "tests/support/TextFit.h"

#include "tests/support/TextFitLanguages.h"
#include "tests/support/UserInput.h"
#include "cmdtool/trace/TraceSetup.h"
#include "platform/widgets/Forms.h"
#include "platform/core/Events.h"
#include "CmdToolFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QTest>

using namespace cmdtooltest;
using cmdtool::CmdOutView;
using testsupport::WalkLanguage;

namespace {

namespace PT = common::ProgramTexts;

class CmdToolTextFit : public CmdToolTest, public ::testing::WithParamInterface<WalkLanguage> {
protected:
    void SetUp() override
    {
        CmdToolTest::SetUp();
        MM::LoadCommandToolStrings(GetParam().base);
        PT::setUpFonts(MM::state(), PT::languageRow(GetParam().code));
        MM::state().LanguageCode = GetParam().code;
    }

    // The command window's views, its file panel and the rotary axis's point editor and
    // configuration, named "CmdOut<when>, <view>"; back in the Point Drive view at the end.
    void walkCommandWindow(cmdtool::CmdOut *out, const QString &when)
    {
        const std::pair<CmdOutView, const char *> views[] = {
            {CmdOutView::PointDrive, "Point Drive"},
            {CmdOutView::PointEditor, "point editor"},
            {CmdOutView::Configuration, "configuration"},
        };
        for (const auto &[view, name] : views) {
            out->ShowView(view);
            walk.check(QStringLiteral("CmdOut%1, %2").arg(when, QString::fromLatin1(name)), out);
        }
        // The file panel by its menu, with the colours it gives its options.
        testsupport::chooseMenu(out->menuBar(), out->UDFile);
        ASSERT_FALSE(out->FrmUpDown->isHidden());
        walk.check(QStringLiteral("CmdOut%1, file transfer").arg(when), out);
        walkEndlessRotation(out, when);
        walkRotaryConfiguration(out, when);
        out->ShowDriveView();
    }

    // The point editor on the rotary axis 1, whose point E turns endlessly: the direction
    // buttons shown beside the other options.
    void walkEndlessRotation(cmdtool::CmdOut *out, const QString &when)
    {
        testsupport::click(out->LoadStop);  // the file panel closed
        ASSERT_TRUE(testsupport::tabTo(out->ComboAxis));
        QTest::keyClick(out->ComboAxis, Qt::Key_Down);
        out->ShowView(CmdOutView::PointEditor);
        testsupport::BoxRecorder boxes;
        boxes.answer(platform::vbNo);
        ASSERT_TRUE(testsupport::tabTo(out->cmbptload));
        QTest::keyClick(out->cmbptload, Qt::Key_E);
        ASSERT_TRUE(out->CheckRotate->isChecked());
        ASSERT_FALSE(out->ChkFrcHome->isHidden());
        walk.check(QStringLiteral("CmdOut%1, point editor, endless rotation").arg(when), out);
    }

    // The configuration panel of that rotary axis: the homing profile with its acceleration
    // in r/min/ms.
    void walkRotaryConfiguration(cmdtool::CmdOut *out, const QString &when)
    {
        out->ShowView(CmdOutView::Configuration);
        ASSERT_FALSE(out->Frame3->isHidden());
        ASSERT_EQ(out->LblHAccUnit->text(), QStringLiteral("r/min/ms"));
        walk.check(QStringLiteral("CmdOut%1, configuration, rotary axis").arg(when), out);
    }

    // Waits until the connection's first status poll has shown the axis: its lamps leave the
    // grey of the set-up, and the run lamp and the command slider show what the axis reports
    // (until then they show what the last poll left). Each tick after it shows the same.
    static bool polled(const cmdtool::CmdOut *out)
    {
        const QLabel *lamp = out->BitLED[0];
        return QTest::qWaitFor(
            [lamp] { return lamp->palette().color(lamp->backgroundRole()) != QColor(128, 128, 128); },
            testsupport::kStateWaitMs);
    }

    // The configuration's Save with the servo off fails at the homing before the write; the
    // error box leads to the port dialog, whose Set connects again.
    static void reconnectAfterAFailedSave(cmdtool::CmdOut *out)
    {
        testsupport::chooseMenu(out->menuBar(), out->Condition);
        ASSERT_FALSE(out->FrmCondition->isHidden());
        {
            testsupport::BoxRecorder boxes;
            testsupport::click(out->CmdConf[0]);
            ASSERT_EQ(boxes.calls().size(), 1u);
            ASSERT_TRUE(boxes.calls()[0].text.contains(QStringLiteral("#0516"))) << boxes.calls()[0].text.toStdString();
        }
        ASSERT_TRUE(out->isHidden());
        cmdtool::FormComSel *port = cmdtool::formComSel().get();
        ASSERT_TRUE(port->isVisible());
        testsupport::click(port->cmdOKbtn);
    }

    testsupport::TextFitWalk walk;
};

TEST_P(CmdToolTextFit, EveryWindowShowsItsTextsWhole)
{
    cmdtool::Version0 *splash = cmdtool::version0().get();
    platform::showForm(splash);
    walk.check(QStringLiteral("Version0"), splash);
    splash->hide();

    cmdtool::FormComSel *port = cmdtool::formComSel().get();
    platform::showForm(port);
    walk.check(QStringLiteral("FormComSel"), port);

    confirmPort(0);
    cmdtool::CmdOut *out = cmdtool::loadedCmdOut();
    ASSERT_TRUE(out);
    ASSERT_NO_FATAL_FAILURE(walkCommandWindow(out, QString()));

    cmdtool::frmSetupDlg *setup = cmdtool::setupDialog().get();
    platform::showForm(setup);
    walk.check(QStringLiteral("frmSetupDlg"), setup);
    setup->hide();

    testsupport::chooseMenu(out->menuBar(), out->TRACE);
    platform::doEvents();
    walk.check(QStringLiteral("Trace1"), cmdtool::trace1().get());
    testsupport::chooseMenu(cmdtool::trace1()->menuBar(), cmdtool::trace1Link().controls()->DataSet);
    walk.check(QStringLiteral("Trace1, set-up panel"), cmdtool::trace1().get());

    EXPECT_EQ(walk.windows(), 11);
    EXPECT_TRUE(walk.cuts().empty()) << ::testing::PrintToString(walk.cuts());
}

// Each connection after a communication error sets the command window up again: it shows
// every control where the first connection put it, in the same font, and every text whole.
TEST_P(CmdToolTextFit, TheCommandWindowAfterReconnectionsLooksAsAfterTheFirstConnection)
{
    confirmPort(0);
    cmdtool::CmdOut *out = cmdtool::loadedCmdOut();
    ASSERT_TRUE(out && out->isVisible());
    ASSERT_TRUE(polled(out));
    const QStringList first = testsupport::controlLooks(out);
    for (int reconnection = 1; reconnection <= 2; ++reconnection) {
        SCOPED_TRACE(reconnection);
        ASSERT_NO_FATAL_FAILURE(reconnectAfterAFailedSave(out));
        ASSERT_EQ(cmdtool::loadedCmdOut(), out);
        ASSERT_TRUE(out->isVisible());
        ASSERT_TRUE(polled(out));
        EXPECT_EQ(testsupport::lookDifferences(first, testsupport::controlLooks(out)), QStringList());
    }
    ASSERT_NO_FATAL_FAILURE(walkCommandWindow(out, QStringLiteral(" after two reconnections")));
    EXPECT_EQ(walk.windows(), 6);
    EXPECT_TRUE(walk.cuts().empty()) << ::testing::PrintToString(walk.cuts());
}

INSTANTIATE_TEST_SUITE_P(Languages, CmdToolTextFit, ::testing::ValuesIn(testsupport::WalkLanguages),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
