// The parameter dialog driven as a user drives it: typing, Enter, leaving boxes, picking
// list entries, Save and Close, for a linear, a rotary, a pusher and an any-type axis.
#include "tests/editor/UnitsFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "editor/dialogs/FormComEdit.h"
#include "platform/widgets/CommitBox.h"
#include "platform/widgets/FormDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

using namespace common::ParamWord;
using editor::FormComEdit;
using testsupport::chooseEntry;
using testsupport::click;
using testsupport::tabTo;
using testsupport::typeOver;
using testsupport::typeOverAndEnter;

class ParamDialog : public unitstest::UnitsTest {
protected:
    void TearDown() override
    {
        editor::formComEdit().unload();
        testsupport::releaseUnloadedWindows();
        UnitsTest::TearDown();
    }

    // Easy Edit: the data set is interpreted, then the dialog shows it.
    FormComEdit *open(const common::ParamBlock &params, int32_t extParam)
    {
        data().params = params;
        data().extParam = extParam;
        FormComEdit *dlg = editor::formComEdit().get();
        dlg->ReadComParam();
        dlg->show();
        QApplication::setActiveWindow(dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg, testsupport::kStateWaitMs));
        return dlg;
    }

    static common::ActuatorDataSet &data() { return editor::ModuleData::state().DataSet; }
    static auto &words() { return data().params.value; }

    static void save(FormComEdit *dlg) { click(dlg->CmdConf); }

    static void expectSettingError(const testsupport::BoxRecorder &boxes)
    {
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, message(160));
        EXPECT_EQ(boxes.calls()[0].title, message(159));
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
    }
    // The setting error with the refused box named and its text quoted, the focus in that
    // box with the text selected for correction.
    static void expectRefusal(const testsupport::BoxRecorder &boxes, const QLineEdit *box)
    {
        ASSERT_EQ(boxes.calls().size(), 1u);
        const QString &text = boxes.calls()[0].text;
        EXPECT_TRUE(text.startsWith(message(160).trimmed() + "\n\n")) << text.toStdString();
        EXPECT_TRUE(text.contains(": \"" + box->text() + "\" (")) << text.toStdString();
        EXPECT_EQ(boxes.calls()[0].title, message(159));
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
    }
};

// Type 7: lead 2 mm, 800 pulses per revolution, three decimals.
common::ParamBlock linearParams()
{
    common::ParamBlock p = unitstest::paramsOfType(7);
    p.value[OVCM] = 301;  // shown as 2.01 mm/sec, which reads back as 302
    p.value[OACC] = 101;  // shown as 0.034 G, which reads back as 100
    p.value[ODPW] = 113;  // shown as 50 %, which reads back as 112
    p.value[PVCM] = 0;    // shown as the default 375
    p.value[ZONL] = 500;  // zones in reverse order: shown as 500..501
    p.value[ZONM] = 100;
    p.value[MPIO] = 0x91;  // Air Mode1, absolute, backup alarm
    p.value[FPIO] = 0x08;
    p.value[ORG] = 7;
    return p;
}
constexpr int32_t kLinearExt = 0x01000000;

TEST_F(ParamDialog, LinearSaveWithoutEditsKeepsEveryWord)
{
    const common::ParamBlock before = linearParams();
    FormComEdit *dlg = open(before, kLinearExt);
    EXPECT_EQ(dlg->TxtHomeVel->text(), "2.01");
    EXPECT_EQ(dlg->Text3->text(), "50");
    EXPECT_EQ(dlg->RvsZoneTxt->text(), "1.253");
    EXPECT_EQ(dlg->LblHAccUnit->text(), "G");
    EXPECT_FALSE(dlg->ComboType->isEnabled());
    EXPECT_FALSE(dlg->TextFwdLimit->isEnabled());
    EXPECT_TRUE(platform::shownFlag(dlg->TextRvsLimit));
    EXPECT_FALSE(platform::shownFlag(dlg->Text5));

    // Walking through the boxes and pressing Enter changes nothing either.
    for (QLineEdit *box : {static_cast<QLineEdit *>(dlg->FwdZoneTxt), static_cast<QLineEdit *>(dlg->RvsZoneTxt),
                           dlg->TxtHomeVel, dlg->Text3}) {
        ASSERT_TRUE(tabTo(box));
        QTest::keyClick(box, Qt::Key_Return);
    }
    testsupport::BoxRecorder boxes;
    save(dlg);
    save(dlg);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(data().params, before);
    EXPECT_TRUE(dlg->isVisible());  // Save keeps the dialog open
}

TEST_F(ParamDialog, LinearTypedValuesAreConvertedAndRounded)
{
    FormComEdit *dlg = open(linearParams(), kLinearExt);
    typeOver(dlg->TxtHomeVel, "2.5");    // 2.5 x 60 / (2 x 0.2)
    typeOver(dlg->TxtHomeAcc, "0.5");    // 0.5 x 588 / (2 x 0.1) = 1470
    typeOver(dlg->Text3, "50.5");        // 50 (to even) x 224 / 100
    typeOver(dlg->TxtTurnover, "0.25");  // 100 pulses
    typeOver(dlg->TxtStopVel, "0.1");    // 0.1 x 60 / (2 x 0.2)
    typeOverAndEnter(dlg->FwdZoneTxt, "1");
    typeOverAndEnter(dlg->RvsZoneTxt, "0.5");  // zones are stored as entered
    EXPECT_EQ(data().params, linearParams()) << "Enter stores nothing";
    save(dlg);
    EXPECT_EQ(words()[OVCM], 375);
    EXPECT_EQ(words()[OACC], 1470);
    EXPECT_EQ(words()[ODPW], 112);
    EXPECT_EQ(static_cast<uint32_t>(words()[ZRCT]), 0x80000064u);
    EXPECT_EQ(words()[PVCM], 15);
    EXPECT_EQ(words()[ZONL], 400);
    EXPECT_EQ(words()[ZONM], 200);
    EXPECT_EQ(words()[LIML], -100);
    EXPECT_EQ(words()[LIMM], 40000);
    EXPECT_EQ(words()[ActuatorType], 7);

    const struct {
        const char *percent;
        int32_t word;
    } percents[] = {{"33", 74}, {"100", 224}, {"0", 0}, {"113", 253}};
    for (const auto &c : percents) {
        typeOver(dlg->Text3, c.percent);
        save(dlg);
        EXPECT_EQ(words()[ODPW], c.word) << c.percent;
    }
}

TEST_F(ParamDialog, ValuesThatDoNotFitTheirWordAreRefused)
{
    struct Case {
        QLineEdit *FormComEdit::*box;
        const char *text;
    };
    const Case cases[] = {
        {&FormComEdit::Text3, "115"},  // 258 does not fit a byte
        {&FormComEdit::Text3, "-1"},
        {&FormComEdit::Text3, "9999999999"},
        {&FormComEdit::TxtHomeVel, "1000"},  // 150000 is beyond 16 bits
        {&FormComEdit::TxtStopVel, "-1000"},
        {&FormComEdit::TxtHomeAcc, "100"},     // 294000
        {&FormComEdit::TxtTurnover, "-0.25"},  // a negative distance
        {&FormComEdit::TxtTurnover, "6000000"},
        {&FormComEdit::TxtHomeVel, ""},
        {&FormComEdit::Text3, "abc"},
    };
    FormComEdit *dlg = open(linearParams(), kLinearExt);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        dlg->ReadComParam();
        typeOver(dlg->TxtTurnover, "1");  // a valid edit that must not be stored either
        typeOver(dlg->*c.box, c.text);
        testsupport::BoxRecorder boxes;
        save(dlg);
        expectRefusal(boxes, dlg->*c.box);
        EXPECT_EQ(data().params, linearParams());
        EXPECT_EQ((dlg->*c.box)->text(), QString::fromLatin1(c.text)) << "the input stays for correction";
    }
}

// A refused value is named as the grid names a cell: the frame and caption of its box, its
// unit, the text as typed and the reason; the focus goes to the box with the text selected.
TEST_F(ParamDialog, ARefusalNamesTheBoxTheTextAndTheReason)
{
    struct Case {
        const char *separator;
        QLineEdit *FormComEdit::*box;
        const char *text;
        const char *said;
    };
    const Case cases[] = {
        {".", &FormComEdit::TxtHomeVel, "", "Homing Profile - Velocity [mm/sec]: \"\" (Type mismatch)"},
        {".", &FormComEdit::TxtHomeVel, "10000", "Homing Profile - Velocity [mm/sec]: \"10000\" (Overflow)"},
        {".", &FormComEdit::TxtTurnover, "-5", "Homing Profile - Turnover Distance [mm]: \"-5\" (Negative value)"},
        {",", &FormComEdit::TxtStopVel, "20.5",
         "Velocity in pusher positioning [mm/sec]: \"20.5\" (Type mismatch, the decimal separator is \",\")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said);
        platform::setDecimalSeparator(QString::fromLatin1(c.separator));
        FormComEdit *dlg = open(linearParams(), kLinearExt);
        typeOver(dlg->*c.box, QString::fromLatin1(c.text));
        testsupport::BoxRecorder boxes;
        save(dlg);
        expectRefusal(boxes, dlg->*c.box);
        EXPECT_EQ(boxes.calls()[0].text, message(160).trimmed() + "\n\n" + QString::fromUtf8(c.said));
        EXPECT_EQ(data().params, linearParams());
        editor::formComEdit().unload();
        testsupport::releaseUnloadedWindows();
    }
}

// The same refusal in Japanese and Chinese: the dialog's own captions and the reason in
// the language chosen.
TEST_F(ParamDialog, ARefusalSpeaksTheLanguageChosen)
{
    const struct {
        int32_t base;
        const char *reason;
    } languages[] = {{0, "型が一致しません"}, {2000, "类型不匹配"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.base);
        editor::ModuleMain::LoadEditorStrings(language.base);
        FormComEdit *dlg = open(linearParams(), kLinearExt);
        typeOver(dlg->Text3, "x");
        testsupport::BoxRecorder boxes;
        save(dlg);
        expectRefusal(boxes, dlg->Text3);
        EXPECT_EQ(boxes.calls()[0].text,
                  message(160).trimmed() + "\n\n" + message(326).trimmed() + " - " + message(329).trimmed() +
                      " [%]: \"x\" (" + QString::fromUtf8(language.reason) + ")");
        editor::formComEdit().unload();
        testsupport::releaseUnloadedWindows();
    }
}

TEST_F(ParamDialog, OptionsListsAndChecksAreStored)
{
    FormComEdit *dlg = open(linearParams(), kLinearExt);
    EXPECT_TRUE(dlg->Option3[1]->isChecked());
    EXPECT_TRUE(platform::shownFlag(dlg->ChkPMOut));
    EXPECT_TRUE(dlg->ChkBkupAlm->isChecked());

    click(dlg->Option2);  // programmed deceleration: FPIO bit 2
    click(dlg->CheckILK);
    click(dlg->Option3[2]);
    click(dlg->ChkAlmClr);
    chooseEntry(dlg->CmbFdbkSel, 0);  // incremental hides and clears the backup checks
    EXPECT_FALSE(platform::shownFlag(dlg->ChkBkupAlm));
    chooseEntry(dlg->CmbHomeSel, 2);
    EXPECT_TRUE(platform::shownFlag(dlg->Frame3));
    EXPECT_FALSE(platform::shownFlag(dlg->Text3));
    save(dlg);
    EXPECT_EQ(words()[FPIO], 0x04);
    EXPECT_EQ(words()[MPIO], 0x22);
    EXPECT_EQ(words()[ORG], 6);

    click(dlg->Option1);
    chooseEntry(dlg->CmbFdbkSel, 1);  // absolute shows the checks as the word last stored had them
    EXPECT_TRUE(platform::shownFlag(dlg->ChkBkupAlm));
    EXPECT_FALSE(dlg->ChkBkupAlm->isChecked());
    click(dlg->ChkPMOut);
    chooseEntry(dlg->CmbHomeSel, 0);
    EXPECT_FALSE(platform::shownFlag(dlg->Frame3));
    save(dlg);
    EXPECT_EQ(words()[FPIO], 0x00);
    EXPECT_EQ(words()[MPIO], 0xE2);
    EXPECT_EQ(words()[ORG], 0);
}

// MPIO and ORG hold bits and codes that no control shows: a Save without an edit keeps
// them, and a control the user changes writes its own bits only (bits 3..0 for the PIO
// mode), whichever other bits the word holds.
TEST_F(ParamDialog, AChangedControlWritesOnlyItsOwnBitsOfMpioAndOrg)
{
    struct Case {
        const char *change;
        int32_t mpio, org;
        std::function<void(FormComEdit *)> act;
        int32_t mpioAfter, orgAfter;
    };
    const auto option = [](int mode) {  // a click on the option's button
        return [mode](FormComEdit *dlg) { click(dlg->Option3[size_t(mode)]); };
    };
    const Case cases[] = {
        {"nothing", 0x5C, 3, [](FormComEdit *) {}, 0x5C, 3},
        {"Air Mode1", 0x5C, 3, option(1), 0x51, 3},
        {"Air Mode2", 0x0D, 3, option(2), 0x02, 3},
        {"Standard", 0x0D, 3, option(0), 0x00, 3},
        {"Absolute", 0x5C, 3, [](FormComEdit *dlg) { chooseEntry(dlg->CmbFdbkSel, 1); }, 0xDC, 3},
        {"alarm clear", 0x5C, 3, [](FormComEdit *dlg) { click(dlg->ChkAlmClr); }, 0x7C, 3},
        {"homing", 0x5C, 3, [](FormComEdit *dlg) { chooseEntry(dlg->CmbHomeSel, 1); }, 0x5C, 5},
        {"homing back", 0x5C, 3,
         [](FormComEdit *dlg) {
             chooseEntry(dlg->CmbHomeSel, 1);
             chooseEntry(dlg->CmbHomeSel, 0);
         },
         0x5C, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        common::ParamBlock before = linearParams();
        before.value[MPIO] = c.mpio;
        before.value[ORG] = c.org;
        FormComEdit *dlg = open(before, kLinearExt);
        c.act(dlg);
        save(dlg);
        common::ParamBlock expected = before;
        expected.value[MPIO] = c.mpioAfter;
        expected.value[ORG] = c.orgAfter;
        EXPECT_EQ(data().params, expected);
        save(dlg);
        EXPECT_EQ(data().params, expected) << "a second Save writes the same";
    }
}

TEST_F(ParamDialog, RotarySaveWritesTheCounterRangeFromTheLimits)
{
    common::ParamBlock before = unitstest::paramsOfType(2);
    FormComEdit *dlg = open(before, 0x07000000);
    EXPECT_EQ(dlg->Text7[1]->text(), "deg");
    EXPECT_EQ(dlg->Text7[0]->text(), "5142");
    EXPECT_EQ(dlg->ComboType->currentIndex(), 1);
    EXPECT_TRUE(platform::shownFlag(dlg->Text5));
    EXPECT_FALSE(dlg->Text5->isEnabled());
    EXPECT_FALSE(platform::shownFlag(dlg->TextFwdLimit));
    EXPECT_EQ(dlg->LblUnit4->text(), "deg");
    EXPECT_EQ(dlg->LblHAccUnit->text(), "r/min/ms");
    typeOver(dlg->TxtHomeAcc, "12.5");
    save(dlg);
    before.value[CNTM] = 40000;
    before.value[CNTL] = -100;
    before.value[OACC] = 125;
    EXPECT_EQ(data().params, before);
}

// Type 11: pusher, lead 3 mm (0.00375 mm per pulse), stroke 50 mm = 13333 pulses.
TEST_F(ParamDialog, PusherTotalStrokeMakesTheLimits)
{
    common::ParamBlock p = unitstest::paramsOfType(11);
    p.value[LIML] = -8;
    p.value[LIMM] = 108;
    FormComEdit *dlg = open(p, 0);
    EXPECT_TRUE(dlg->Text5->isEnabled());
    EXPECT_FALSE(platform::shownFlag(dlg->TextFwdLimit));
    EXPECT_EQ(dlg->CmbHomeSel->currentText(), message(226));
    EXPECT_EQ(dlg->Text5->text(), "0.435");  // 116 pulses

    // Leaving the total stroke as shown makes no new limits, and the homing entry that the
    // limits chose keeps the word as it was.
    ASSERT_TRUE(tabTo(dlg->Text5));
    QTest::keyClick(dlg->Text5, Qt::Key_Tab);
    save(dlg);
    EXPECT_EQ(words()[LIML], -8);
    EXPECT_EQ(words()[LIMM], 108);
    EXPECT_EQ(words()[ORG], 0);

    chooseEntry(dlg->CmbHomeSel, 1);  // Reverse End mirrors the range
    save(dlg);
    EXPECT_EQ(words()[LIML], -108);
    EXPECT_EQ(words()[LIMM], 8);
    EXPECT_EQ(words()[ORG], 7);
    chooseEntry(dlg->CmbHomeSel, 0);
    save(dlg);
    EXPECT_EQ(words()[LIML], -8);
    EXPECT_EQ(words()[LIMM], 108);
    EXPECT_EQ(words()[ORG], 8);

    struct Case {
        const char *typed;
        const char *shown;
        int32_t liml, limm;
    };
    const Case cases[] = {
        {"10", "10", -8, 2675},        // 2667 pulses and 8 beyond each end
        {"0.05", "0.120", -8, 40},     // at least 32 pulses
        {"100", "49.999", -8, 13341},  // at most the type's stroke
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        typeOverAndEnter(dlg->Text5, c.typed);
        EXPECT_EQ(dlg->Text5->text(), QString::fromLatin1(c.shown));
        QTest::keyClick(dlg->Text5, Qt::Key_Tab);  // leaving after Enter: no second commit
        save(dlg);
        EXPECT_EQ(words()[LIML], c.liml);
        EXPECT_EQ(words()[LIMM], c.limm);
    }
    chooseEntry(dlg->CmbHomeSel, 1);
    typeOverAndEnter(dlg->Text5, "0.05");
    save(dlg);
    EXPECT_EQ(words()[LIML], -40);
    EXPECT_EQ(words()[LIMM], 8);
}

TEST_F(ParamDialog, AnyTypePickedRotaryStoresLimitsAndCounter)
{
    FormComEdit *dlg = open(unitstest::paramsOfType(0), 0);
    EXPECT_TRUE(dlg->ComboType->isEnabled() && dlg->Text7[0]->isEnabled() && dlg->TextFwdLimit->isEnabled());
    chooseEntry(dlg->ComboType, 1);
    EXPECT_EQ(dlg->Text7[1]->text(), "deg");
    EXPECT_FALSE(dlg->Text7[1]->isEnabled());
    EXPECT_EQ(tables().AxisScale.UnitText, "deg");
    typeOverAndEnter(dlg->TextFwdLimit, "-500");
    typeOver(dlg->TextRvsLimit, "500");
    QTest::keyClick(dlg->TextRvsLimit, Qt::Key_Tab);
    EXPECT_EQ(tables().AxisScale.PosMin, -500);
    EXPECT_EQ(tables().AxisScale.PosMax, 500);
    EXPECT_EQ(words()[LIML], -100) << "a commit stores nothing";
    save(dlg);
    EXPECT_EQ(words()[CNTM], 500);
    EXPECT_EQ(words()[CNTL], -500);
    EXPECT_EQ(words()[LIMM], 500);
    EXPECT_EQ(words()[LIML], -500);
}

TEST_F(ParamDialog, AnyTypeOwnUnitAndPitch)
{
    FormComEdit *dlg = open(unitstest::paramsOfType(0), 0);
    typeOver(dlg->Text7[1], "inch");
    typeOver(dlg->Text7[0], "8000");  // ten units per pulse
    save(dlg);
    EXPECT_EQ(dlg->LblUnit7->text(), "inch");
    EXPECT_EQ(tables().AxisScale.UnitText, "pulse");
    EXPECT_EQ(tables().AxisScale.UnitsPerPulse, 10);
    EXPECT_EQ(dlg->TextRvsLimit->text(), "400000");  // the limits shown in the new unit
    EXPECT_EQ(words()[LIMM], 40000);
    EXPECT_EQ(words()[OVCM], 300) << "a speed not edited keeps its word";
    EXPECT_EQ(tables().Units.UnitText, "inch");
}

TEST_F(ParamDialog, AnyTypeRefusesLimitsInReverseOrder)
{
    FormComEdit *dlg = open(unitstest::paramsOfType(0), 0);
    typeOverAndEnter(dlg->TextFwdLimit, "100");
    typeOverAndEnter(dlg->TextRvsLimit, "50");
    testsupport::BoxRecorder boxes;
    save(dlg);
    expectRefusal(boxes, dlg->TextFwdLimit);
    EXPECT_TRUE(boxes.calls()[0].text.endsWith(
        "Coordinate System - Forward Stroke Limit [pulse]: \"100\" (Larger than Reverse Stroke Limit)"));
    EXPECT_EQ(data().params, unitstest::paramsOfType(0));
    EXPECT_EQ(dlg->TextFwdLimit->text(), "100");
}

TEST_F(ParamDialog, ZeroPitchIsReportedOnceAndTheOldScaleServes)
{
    FormComEdit *dlg = open(unitstest::paramsOfType(0), 0);
    typeOver(dlg->Text7[0], "0");
    typeOverAndEnter(dlg->TextRvsLimit, "600");
    testsupport::BoxRecorder boxes;
    save(dlg);
    expectSettingError(boxes);
    EXPECT_TRUE(dlg->Text7[0]->hasFocus());
    EXPECT_EQ(tables().AxisScale.Pitch, 800);
    EXPECT_EQ(words()[LIMM], 600);
}

TEST_F(ParamDialog, BadPositionTextIsReportedOnCommit)
{
    struct Case {
        int32_t type;
        platform::CommitBox *FormComEdit::*box;
    };
    const Case cases[] = {{0, &FormComEdit::TextFwdLimit}, {11, &FormComEdit::Text5}};  // any type, pusher
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        FormComEdit *dlg = open(unitstest::paramsOfType(c.type), 0);
        const QString rvs = dlg->TextRvsLimit->text();
        testsupport::BoxRecorder boxes;
        typeOverAndEnter(dlg->*c.box, "12x");
        expectRefusal(boxes, dlg->*c.box);
        EXPECT_EQ((dlg->*c.box)->text(), "12x");
        EXPECT_EQ(tables().AxisScale.PosMin, -100);
        EXPECT_EQ(dlg->TextRvsLimit->text(), rvs) << "no new limits";
    }
}

TEST_F(ParamDialog, RotaryAndPusherRefuseWhatDoesNotFit)
{
    struct Case {
        int32_t type, extParam;
        QLineEdit *FormComEdit::*box;
        const char *text;
    };
    // Type 2: 5142 degrees per revolution, accelerations in r/min/ms; type 11: 3 mm, in G.
    const Case cases[] = {
        {2, 0x07000000, &FormComEdit::TxtHomeAcc, "4000"},    // 40000 is beyond 16 bits
        {2, 0x07000000, &FormComEdit::TxtHomeVel, "600000"},  // 35006
        {2, 0x07000000, &FormComEdit::TxtTurnover, "-10"},    // -2 pulses
        {11, 0, &FormComEdit::TxtHomeAcc, "100"},             // 196000
        {11, 0, &FormComEdit::TxtStopVel, "1000"},            // 100000
        {11, 0, &FormComEdit::Text3, "115"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ": " << c.text);
        const common::ParamBlock before = unitstest::paramsOfType(c.type);
        FormComEdit *dlg = open(before, c.extParam);
        click(dlg->CheckILK);  // a valid change, stored only with the rest
        typeOver(dlg->*c.box, c.text);
        testsupport::BoxRecorder boxes;
        save(dlg);
        expectRefusal(boxes, dlg->*c.box);
        EXPECT_EQ(data().params, before);
    }
}

TEST_F(ParamDialog, DialogLoadedAgainMovesTheFocusForItsMessage)
{
    FormComEdit *old = open(unitstest::paramsOfType(0), 0);
    old->close();  // unloaded; destroyed only after the new one is loaded
    FormComEdit *dlg = open(unitstest::paramsOfType(0), 0);
    ASSERT_NE(dlg, old);
    testsupport::releaseUnloadedWindows();
    typeOver(dlg->Text7[0], "0");
    testsupport::BoxRecorder boxes;
    save(dlg);
    expectSettingError(boxes);
    EXPECT_TRUE(dlg->Text7[0]->hasFocus());
}

TEST_F(ParamDialog, UnreadableTypeOpensInPulsesAndSavesNoType)
{
    common::ParamBlock p = unitstest::paramsOfType(300);
    testsupport::BoxRecorder boxes;
    FormComEdit *dlg = open(p, 0);
    expectSettingError(boxes);
    EXPECT_EQ(dlg->Text7[1]->text(), "pulse");
    boxes.clear();
    save(dlg);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(data().params, p);
}

TEST_F(ParamDialog, CloseKeepsTheUnitsOfTheLoadedData)
{
    FormComEdit *dlg = open(linearParams(), kLinearExt);
    QPointer<FormComEdit> watched(dlg);
    click(dlg->CmdCancel);
    testsupport::releaseUnloadedWindows();
    EXPECT_TRUE(watched.isNull());
    const editor::Tables::UnitSettings &units = tables().Units;
    EXPECT_EQ(units.UnitText, "mm");
    EXPECT_EQ(units.DisplayResolution, 3);
    EXPECT_EQ(units.CoordinateType, 0);
    EXPECT_EQ(units.HomeAccelUnit, "G");
    EXPECT_EQ(editor::Tables::EditorScalePosition(400), "1.000");

    // Unsaved changes of the unit settings go with the dialog.
    dlg = open(unitstest::paramsOfType(0), 0);
    typeOver(dlg->Text7[1], "inch");
    chooseEntry(dlg->ComboReso, 2);
    dlg->close();
    EXPECT_EQ(units.UnitText, "pulse");
    EXPECT_EQ(units.DisplayResolution, 0);
    EXPECT_EQ(data().params, unitstest::paramsOfType(0));

    // A dialog loaded again shows the settings in force.
    dlg = editor::formComEdit().get();
    EXPECT_EQ(dlg->Text7[1]->text(), "pulse");
    EXPECT_EQ(dlg->ComboReso->currentIndex(), 0);
}

// Close closes at once whatever a box holds, as the window's close box does: a refused
// text, left in its box or already refused by Save, is not reported again, and nothing is
// written.
TEST_F(ParamDialog, CloseWithARefusedTextClosesAndWritesNothing)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    for (const bool savedFirst : {false, true}) {
        SCOPED_TRACE(savedFirst ? "refused by Save" : "typed");
        FormComEdit *dlg = open(linearParams(), kLinearExt);
        QPointer<FormComEdit> watched(dlg);
        typeOver(dlg->FwdZoneTxt, "7.25");
        testsupport::BoxRecorder boxes;
        if (savedFirst) {
            save(dlg);
            ASSERT_FALSE(boxes.calls().empty());
            EXPECT_TRUE(dlg->FwdZoneTxt->hasFocus());
            boxes.clear();
        }
        click(dlg->CmdCancel);
        EXPECT_TRUE(boxes.calls().empty());
        EXPECT_FALSE(editor::formComEdit().isLoaded());
        EXPECT_EQ(data().params, linearParams());
        testsupport::releaseUnloadedWindows();
        EXPECT_TRUE(watched.isNull());
    }
}

TEST_F(ParamDialog, EnterAndEscPressNoButton)
{
    FormComEdit *dlg = open(unitstest::paramsOfType(0), 0);
    typeOverAndEnter(dlg->TxtHomeVel, "1");
    QTest::keyClick(dlg->TxtHomeVel, Qt::Key_Escape);
    ASSERT_TRUE(tabTo(dlg->CmdConf));
    QTest::keyClick(dlg->CmdConf, Qt::Key_Return);
    ASSERT_TRUE(tabTo(dlg->CmdCancel));
    QTest::keyClick(dlg->CmdCancel, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(dlg->CmdCancel, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(data().params, unitstest::paramsOfType(0));
}

}  // namespace
