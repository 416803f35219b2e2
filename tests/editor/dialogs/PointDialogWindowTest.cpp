// The point dialog's window driven as a user drives it: focus passing through boxes, Enter
// and Esc, the point list, sliders, a refused Save, and Close.
#include "tests/editor/UnitsFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "editor/dialogs/FormPosEdit.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FormDialog.h"
#include "platform/widgets/HScrollBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace common::PointWord;
using editor::FormPosEdit;
using testsupport::chooseEntry;
using testsupport::click;
using testsupport::tabTo;
using testsupport::typeOver;
using testsupport::typeOverAndEnter;

class PointWindow : public unitstest::UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        editor::resetPosEditModel();
        auto &data = editor::ModuleData::state().DataSet;
        data.params = unitstest::paramsOfType(7);  // pitch 2 mm, range -100..40000
        data.extParam = 0x01000000;
        for (int n = 0; n < common::kPointCount; ++n) {
            auto &w = data.points[size_t(n)].value;
            w[PCMD] = 1000 * n;
            w[INP] = 10;
            w[VCMD] = 2501;  // 16.67 mm/sec, which reads back as 2500
            w[ACMD] = 101;
            w[SPOW] = 60;
            w[PLG0] = 3;
            w[MXAC] = 0x04;
            w[SMOD] = 1;
            w[STIM] = 150;
        }
        data.points[5].value[PCMD] = 50000;  // beyond the end
        data.points[8].value[MXAC] = 0x02;
    }
    void TearDown() override
    {
        editor::formPosEdit().unload();
        testsupport::releaseUnloadedWindows();
        UnitsTest::TearDown();
    }

    static common::PointTable &points() { return editor::ModuleData::state().DataSet.points; }

    FormPosEdit *open(int n)
    {
        FormPosEdit *dlg = editor::formPosEdit().get();
        dlg->ReadPointData(static_cast<int16_t>(n));
        dlg->show();
        QApplication::setActiveWindow(dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg, testsupport::kStateWaitMs));
        return dlg;
    }
};

TEST_F(PointWindow, FocusPassingThroughBoxesChangesNothing)
{
    FormPosEdit *dlg = open(2);
    EXPECT_EQ(dlg->Text2[2]->text(), "16.67");
    for (QLineEdit *box : {static_cast<QLineEdit *>(dlg->Text4[0]), static_cast<QLineEdit *>(dlg->Text4[1]),
                           static_cast<QLineEdit *>(dlg->Text2[2]), static_cast<QLineEdit *>(dlg->Text2[3]),
                           static_cast<QLineEdit *>(dlg->Text2[6]), static_cast<QLineEdit *>(dlg->TextTime)}) {
        ASSERT_TRUE(tabTo(box));
        QTest::keyClick(box, Qt::Key_Return);  // Enter commits and presses no button
        QTest::keyClick(box, Qt::Key_Escape);
    }
    ASSERT_TRUE(tabTo(dlg->CommandOK));
    const common::PointBlock before = points()[2];
    testsupport::BoxRecorder boxes;
    QTest::mouseClick(dlg->CommandOK, Qt::LeftButton);
    ASSERT_EQ(boxes.calls().size(), 1u);  // only the question
    EXPECT_EQ(boxes.calls()[0].text, message(84));
    EXPECT_EQ(boxes.calls()[0].title, message(83));
    EXPECT_EQ(points()[2], before);
    EXPECT_TRUE(dlg->isVisible()) << "Save keeps the dialog open";
}

TEST_F(PointWindow, TypedValuesTheirSlidersAndTheirCommitOnLeaving)
{
    FormPosEdit *dlg = open(2);
    typeOver(dlg->Text4[0], QStringLiteral("6"));
    ASSERT_TRUE(tabTo(dlg->Text2[2]));  // leaving the box commits it
    EXPECT_EQ(dlg->Text2[0]->text(), "2400");
    EXPECT_EQ(dlg->Text4[0]->text(), "6.000");
    EXPECT_EQ(dlg->HScroll2[0]->Value(), 2043);  // (2400 + 100) x 32768 / 40100

    // A slider moved by the user rewrites its box.
    QScrollBar *slider = dlg->HScroll2[6];
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() - 3, slider->height() / 2));  // its right arrow
    EXPECT_EQ(dlg->Text2[6]->text(), "4");
    testsupport::BoxRecorder boxes;
    click(dlg->CommandOK);
    EXPECT_EQ(points()[2].value[PCMD], 2400);
    EXPECT_EQ(points()[2].value[PLG0], 4);
    EXPECT_EQ(points()[2].value[VCMD], 2501);
}

TEST_F(PointWindow, ChoosingAPointReadsItOnceAndDropsChanges)
{
    FormPosEdit *dlg = open(2);
    typeOver(dlg->Text2[6], QStringLiteral("9"));
    testsupport::BoxRecorder boxes;
    chooseEntry(dlg->CmbPoint, 5);
    ASSERT_EQ(boxes.calls().size(), 1u) << "one warning for the position beyond the end";
    EXPECT_EQ(boxes.calls()[0].title, message(101));
    EXPECT_EQ(dlg->Text2[0]->text(), "40000");
    EXPECT_EQ(points()[5].value[PCMD], 50000) << "a read changes nothing";
    chooseEntry(dlg->CmbPoint, 2);
    EXPECT_EQ(dlg->Text2[6]->text(), "3");
    EXPECT_EQ(points()[2].value[PLG0], 3);
    EXPECT_EQ(FormPosEdit::PointNum(), 2);
}

TEST_F(PointWindow, ChoosingThePointShownReadsItAgain)
{
    FormPosEdit *dlg = open(2);
    typeOverAndEnter(dlg->Text2[6], QStringLiteral("9"));
    ASSERT_EQ(dlg->Text2[6]->text(), "9");
    // "Position No." opened from the keyboard, and its entry "2" clicked. (A list opened by
    // a click takes no click in it for a double-click interval.)
    ASSERT_TRUE(tabTo(dlg->CmbPoint));
    QTest::keyClick(dlg->CmbPoint, Qt::Key_F4);
    QAbstractItemView *list = dlg->CmbPoint->view();
    ASSERT_TRUE(list->isVisible());
    const QRect entry = list->visualRect(dlg->CmbPoint->model()->index(2, 0));  // its visible part is clicked
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.intersected(list->viewport()->rect()).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(dlg->CmbPoint->currentIndex(), 2);
    EXPECT_EQ(dlg->Text2[6]->text(), "3") << "the unsaved change is dropped";
    EXPECT_EQ(points()[2].value[PLG0], 3);
}

// A pusher type whose range is narrower than its two end margins (15 pulses each, range
// 0..20): no position keeps both, and each Save stores what the one before stored.
TEST_F(PointWindow, UneditedSavesOnANarrowPusherRangeAgree)
{
    auto &params = editor::ModuleData::state().DataSet.params;
    params = unitstest::paramsOfType(91);
    params.value[common::ParamWord::LIML] = 0;
    params.value[common::ParamWord::LIMM] = 20;
    points()[0].value[PCMD] = 5;
    FormPosEdit *dlg = open(0);
    testsupport::BoxRecorder boxes;
    std::vector<int32_t> stored;
    for (int save = 0; save < 3; ++save) {
        QTest::mouseClick(dlg->CommandOK, Qt::LeftButton);
        stored.push_back(points()[0].value[PCMD]);
    }
    EXPECT_EQ(stored, (std::vector<int32_t> {10, 10, 10}));
    EXPECT_EQ(boxes.calls().size(), 3u) << "only the questions";
}

TEST_F(PointWindow, RefusedSaveNamesTheBoxAndFocusesIt)
{
    FormPosEdit *dlg = open(2);
    dlg->TextTime->setText(QStringLiteral("1,5"));  // not committed: Save itself reads it
    testsupport::BoxRecorder boxes;
    const common::PointTable before = points();
    click(dlg->CommandOK);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, message(159));
    EXPECT_TRUE(boxes.calls()[0].text.contains(message(59)));
    EXPECT_TRUE(dlg->TextTime->hasFocus());
    EXPECT_EQ(points(), before);

    // Leaving the box, or Enter, commits; text that is not a number is refused there and
    // the box gets its last good text back.
    boxes.clear();
    typeOver(dlg->Text2[3], QStringLiteral("fast"));
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(dlg->TextTime->text(), "1.50");
    QTest::keyClick(dlg->Text2[3], Qt::Key_Return);
    EXPECT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(dlg->Text2[3]->text(), "0.034");
}

// A refused text is named as the parameter dialog names one: the box's caption and unit,
// the text as typed and why it was refused. The box keeps the focus and shows its last
// good text again, selected.
TEST_F(PointWindow, ARefusalNamesTheBoxTheTextAndTheReason)
{
    struct Case {
        const char *separator;
        int point;
        editor::PosBox box;
        const char *text;
        const char *said;
    };
    const char *comma = "(Type mismatch, the decimal separator is \",\")";
    const Case cases[] = {
        {",", 2, editor::PosBox::Position, "7.25", "Position(current) [mm]: \"7.25\" "},
        {",", 2, editor::PosBox::TextTime, "1.5", "Delay [sec]: \"1.5\" "},
        {",", 8, editor::PosBox::TxtStpSpeed, "2.5", "Push end detect condition - Speed to judge [mm/sec]: \"2.5\" "},
        {".", 2, editor::PosBox::Speed, "7,25",
         "SpeedCommand [mm/sec]: \"7,25\" (Type mismatch, the decimal separator is \".\")"},
        {".", 2, editor::PosBox::Accel, "-", "AccelarationCommand [G]: \"-\" (Type mismatch)"},
        {".", 2, editor::PosBox::Position, "99999999999", "Position(current) [mm]: \"99999999999\" (Overflow)"},
    };
    for (const Case &c : cases) {
        QString said = QString::fromUtf8(c.said);
        if (said.endsWith(u' '))
            said += QString::fromUtf8(comma);
        SCOPED_TRACE(said.toStdString());
        platform::setDecimalSeparator(QString::fromLatin1(c.separator));
        FormPosEdit *dlg = open(c.point);
        QLineEdit *box = editor::posBoxMember<QLineEdit *>(*dlg, c.box);
        const QString good = box->text();
        typeOver(box, QString::fromLatin1(c.text));
        testsupport::BoxRecorder boxes;
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, message(160).trimmed() + "\n\n" + said);
        EXPECT_EQ(boxes.calls()[0].title, message(159));
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), good);
        EXPECT_EQ(box->selectedText(), good);
        editor::formPosEdit().unload();
        testsupport::releaseUnloadedWindows();
    }
}

// The same refusal in Japanese and Chinese: the dialog's own caption and the reason in the
// language chosen, naming the separator in force.
TEST_F(PointWindow, ARefusalSpeaksTheLanguageChosen)
{
    const struct {
        int32_t base;
        const char *reason;
    } languages[] = {{0, "型が一致しません。小数点は「,」です"}, {2000, "类型不匹配，小数点为“,”"}};
    platform::setDecimalSeparator(QStringLiteral(","));
    for (const auto &language : languages) {
        SCOPED_TRACE(language.base);
        editor::ModuleMain::LoadEditorStrings(language.base);
        FormPosEdit *dlg = open(2);
        typeOver(dlg->Text4[0], QStringLiteral("7.25"));
        testsupport::BoxRecorder boxes;
        QTest::keyClick(dlg->Text4[0], Qt::Key_Return);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text,
                  message(160).trimmed() + "\n\n" + message(50).trimmed() + " [mm]: \"7.25\" (" +
                      QString::fromUtf8(language.reason) + ")");
        EXPECT_EQ(boxes.calls()[0].title, message(159));
        editor::formPosEdit().unload();
        testsupport::releaseUnloadedWindows();
    }
}

// Close closes at once whatever a box holds, as the window's close box does: a refused
// text is not reported, and nothing is stored.
TEST_F(PointWindow, CloseWithARefusedTextClosesAndStoresNothing)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    FormPosEdit *dlg = open(2);
    const common::PointTable before = points();
    typeOver(dlg->Text4[0], QStringLiteral("7.25"));
    testsupport::BoxRecorder boxes;
    QTest::mouseClick(dlg->CommandCancel, Qt::LeftButton);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_FALSE(editor::formPosEdit().isLoaded());
    EXPECT_EQ(points(), before);
}

TEST_F(PointWindow, CloseUnloadsAndKeepsThePointNumber)
{
    FormPosEdit *dlg = open(8);
    EXPECT_TRUE(dlg->CheckStopper->isChecked());
    EXPECT_FALSE(dlg->CheckRotate->isEnabled());
    EXPECT_TRUE(dlg->Text4[1]->isHidden());
    chooseEntry(dlg->CmbPoint, 9);
    click(dlg->CommandCancel);
    EXPECT_FALSE(editor::formPosEdit().isLoaded());
    EXPECT_EQ(FormPosEdit::PointNum(), 9);
    testsupport::releaseUnloadedWindows();

    // Loaded again: the design values, and the point number still readable.
    FormPosEdit *again = editor::formPosEdit().get();
    EXPECT_EQ(again->Text6->text(), "0");
    EXPECT_EQ(again->CmbPoint->count(), 16);
    EXPECT_EQ(again->CmbPoint->itemText(15), "F");
    EXPECT_EQ(editor::posEditModel().StopperWasValid, 0);
    EXPECT_EQ(FormPosEdit::PointNum(), 9);
}

}  // namespace
