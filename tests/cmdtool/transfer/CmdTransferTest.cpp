// EEP file transfers of the command window against the simulated library: the file an
// upload writes, the calls of a download, the failures, the verify, the panel's names and
// paths, and the window while a transfer runs.
#include "tests/cmdtool/transfer/CmdTransferFixture.h"
#include "tests/platform/FileFault.h"
#include "platform/core/Events.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace cmdtooltest;
using cmdtool::CmdOut;
namespace ET = cmdtool::EepTransfer;
using testsupport::chooseMenu;
using testsupport::click;
using testsupport::clickItem;
using testsupport::distinctDataSet;
using testsupport::typeOver;

namespace {

// Formats 32 words as eight lines of four. Each line starts with the two-digit hex index of its
// first word: with first = 4 it is "04:" followed by words 4 to 7 as eight upper-case hex digits,
// separated by commas and ended by CRLF. The uint32_t casts print a negative word as its two's
// complement, so -1 prints as FFFFFFFF.
QString valueLines(const int32_t *words)
{
    QString out;
    // first takes 0, 4, … 28, so words must hold at least 32 values.
    for (int first = 0; first < 32; first += 4)
        out += QString::asprintf("%02X:%08X,%08X,%08X,%08X\r\n", first, uint32_t(words[first]),
                                 uint32_t(words[first + 1]), uint32_t(words[first + 2]), uint32_t(words[first + 3]));
    return out;
}

// The file an upload of the actuator writes, after its date line.
QByteArray uploadBody(const SimAxisState &s, int32_t ext)
{
    // The common block is its heading line followed by the 32 parameter words in eight rows.
    QString text = QStringLiteral(";------------ COMMON DATA ------------\r\n") + valueLines(s.params);
    // Sixteen point blocks follow, each headed with its number in two hex digits (POINT 00 to
    // POINT 0F) and holding 32 words.
    for (int p = 0; p < 16; ++p)
        text += QString::asprintf(";------------ POINT %02X DATA ----------\r\n", p) + valueLines(s.points[p]);
    // The extra word is the last line and has no CRLF after it. Every character is ASCII, so
    // toLatin1 gives the same bytes the tool writes.
    return (text + QString::asprintf("00:%08X", uint32_t(ext))).toLatin1();
}

// A default Panel for the tests that call the transfer functions directly rather than through the
// window's widgets.
ET::Panel quietPanel()
{
    return {};
}

}  // namespace

// Axes 0, 1 and 2 of COM1 have types 7, 1 and 91. So the three uploads cover both addresses from
// which the extra word is read.
TEST_F(CmdTransferTest, UploadWritesTheLayoutWithTheStoredWordsAndCancelKeepsAFile)
{
    CmdOut *out = connect();
    testsupport::BoxRecorder boxes;
    // Types 7 and 1 lie in 1..88 and read 0xFFD48; type 91 reads 0xFFD46. This is the same rule
    // stored() uses to pick the extra word.
    const int32_t extAddress[] = {0xFFD48, 0xFFD48, 0xFFD46};
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        const QString file = path(QStringLiteral("UP%1.EEP").arg(axis));
        // The display name "name" differs from the file name UP0.EEP. The check below shows that
        // the heading carries the given name plus ".EEP", not the file's own name.
        ASSERT_EQ(ET::UploadEepFile(axis, file, QStringLiteral("name"), quietPanel()), ET::Result::Done);
        const SimAxisState s = testsupport::axisState("COM1", axis);
        const QByteArray bytes = bytesOf(file);
        const QList<QByteArray> lines = bytes.split('\n');
        // 156 lines = 2 heading lines + 9 common lines + 16 points × 9 lines + 1 extra word. The
        // body has no trailing newline, so the split leaves no empty last element.
        ASSERT_EQ(lines.size(), 156);
        EXPECT_EQ(lines[0], ";*********  name.EEP  *********\r");
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^; Date = \\d\\d-\\d\\d-\\d{4} , Time = \\d\\d:\\d\\d:\\d\\d\r$"))
                .match(QString::fromLatin1(lines[1]))
                .hasMatch());
        // The body starts after the two heading lines and their two '\n' bytes. Each split line
        // still holds its '\r', so its size counts it.
        EXPECT_EQ(bytes.mid(lines[0].size() + lines[1].size() + 2),
                  uploadBody(s, extAddress[axis] == 0xFFD48 ? s.ffd48 : s.ffd46));
        // The extra-word read ends the upload. Its address prints in decimal, so 0xFFD48 appears
        // as 1047880.
        EXPECT_EQ(busCalls().last(), QStringLiteral("read_svmem(%1,%2) = 1").arg(axis).arg(extAddress[axis]));
    }
    // Uploads to new files ask nothing.
    EXPECT_TRUE(boxes.calls().empty());

    // Through the panel: the overwrite question, answered with Cancel, leaves the file.
    QFile old(path(QStringLiteral("KEEP.eep")));
    // The old file uses a lower-case extension, which the upload under the name KEEP must still
    // find.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    sim_clear_call_log();
    // Sets the answer of the next box to Cancel.
    boxes.answer(platform::vbCancel);
    start(out, Upload, QStringLiteral("KEEP"));
    // Exactly one question is asked. The file stays "old" and there are no bus calls, so the
    // question comes before any bus traffic.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "This file already exists. Replace existing file ?");
    EXPECT_EQ(boxes.calls()[0].title, "File name");
    EXPECT_EQ(bytesOf(path(QStringLiteral("KEEP.eep"))), "old");
    EXPECT_TRUE(busCalls().isEmpty());

    // OK replaces the editor's file of that name, whatever the case of its extension.
    boxes.answer(platform::vbOK);
    start(out, Upload, QStringLiteral("KEEP"));
    // Only KEEP.eep remains. The upload wrote into the existing lower-case file rather than
    // creating KEEP.EEP beside it.
    EXPECT_EQ(QDir(data).entryList({QStringLiteral("KEEP.*")}), QStringList {QStringLiteral("KEEP.eep")});
    // 155 newlines make the full 156-line layout.
    EXPECT_EQ(bytesOf(path(QStringLiteral("KEEP.eep"))).count('\n'), 155);
}

// For each case the expected order is: one parameter read, the 16 points, the commands built from
// the extra word, the V5 memory command, and the parameters last.
TEST_F(CmdTransferTest, DownloadSendsPointsThenTheExtraWordThenTheParameters)
{
    connect();
    struct Case {
        int axis;
        int32_t fileType;
        QStringList commands;
        bool forced;  // the question of another type, answered Yes
    };
    // The type-0 file sent to the type-7 axis expects the same two commands as the type-91 file.
    // So the commands follow the file's type, once the type question is answered Yes.
    const Case cases[] = {
        {0, 7, {"MOD1W120000"}, false},
        {1, 1, {"MOD1W120000"}, false},
        {2, 91, {"MOD1W560000", "MOD2W340000"}, false},
        {0, 0, {"MOD1W560000", "MOD2W340000"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileType);
        testsupport::BoxRecorder boxes;
        // The seed 40 + axis gives each case its own words. The fixed extra word keeps the
        // expected command texts constant.
        common::ActuatorDataSet set = distinctDataSet(c.fileType, 40 + c.axis);
        set.extParam = 0x12345678;
        writeFile(QStringLiteral("T.EEP"), set);
        // A file of type 0 on axis 0 (type 7) raises the type question, which Yes lets through.
        if (c.forced)
            boxes.answer(platform::vbYes);
        sim_clear_call_log();

        ASSERT_EQ(ET::DownloadEepFile(c.axis, path(QStringLiteral("T.EEP")), quietPanel()), ET::Result::Done);

        // The parameters are read before anything is written.
        QStringList expected {QStringLiteral("read_param(%1) = 1").arg(c.axis)};
        for (int p = 0; p < 16; ++p)
            expected << QStringLiteral("write_point(%1,%2) = 1").arg(c.axis).arg(p);
        for (const QString &command : c.commands)
            expected << QStringLiteral("cmd_unform(%1,0,\"%2\") = 1").arg(c.axis).arg(command);
        expected << QStringLiteral("memcmd_form3(\"V5\",%1,0,0) = 1").arg(c.axis);
        expected << QStringLiteral("write_param(%1) = 1").arg(c.axis);
        EXPECT_EQ(busCalls(), expected);
        // Only the forced case shows a box.
        EXPECT_EQ(boxes.calls().size(), c.forced ? 1u : 0u);
        const common::ActuatorDataSet now = stored("COM1", c.axis);
        // After the download, the axis holds the file's parameters and points word for word.
        EXPECT_EQ(now.params, set.params);
        EXPECT_EQ(now.points, set.points);
    }
}

// Two endings without an extra word: the last line dropped, or turned into blank and
// whitespace-only lines. Each must behave as a file with no extra word.
TEST_F(CmdTransferTest, AFileWithoutExtraWordSendsNoCommandAndNoAtTheTypeQuestionOnlyReads)
{
    connect();
    const common::ActuatorDataSet set = distinctDataSet(7, 3);
    const std::function<void(QStringList &)> endings[] = {
        [](QStringList &l) { l.removeLast(); },
        [](QStringList &l) {
            // The extra-word line becomes empty, and a spaces-only line and another empty line
            // follow it.
            l.last() = QString();
            l << QStringLiteral("   ") << QString();
        },
    };
    for (const auto &ending : endings) {
        writeFile(QStringLiteral("NOEXT.EEP"), set, ending);
        sim_clear_call_log();
        ASSERT_EQ(ET::DownloadEepFile(0, path(QStringLiteral("NOEXT.EEP")), quietPanel()), ET::Result::Done);
        const QStringList calls = busCalls();
        // 18 calls = read_param + 16 write_point + write_param, with no command in between.
        EXPECT_EQ(calls.size(), 18);
        EXPECT_TRUE(calls.filter(QStringLiteral("cmd_unform")).isEmpty());
        EXPECT_TRUE(calls.filter(QStringLiteral("memcmd_form3")).isEmpty());
        EXPECT_EQ(calls.last(), "write_param(0) = 1");
    }

    testsupport::BoxRecorder boxes;  // the type question's default is No
    writeFile(QStringLiteral("OTHER.EEP"), distinctDataSet(5, 9));
    sim_clear_call_log();
    // A type-5 file on the type-7 axis is refused at the question. The result is Failed and only
    // the first parameter read reaches the bus.
    EXPECT_EQ(ET::DownloadEepFile(0, path(QStringLiteral("OTHER.EEP")), quietPanel()), ET::Result::Failed);
    EXPECT_EQ(busCalls(), QStringList {"read_param(0) = 1"});
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, "Warning");
    // vbDefaultButton2 makes the second button, No, the default.
    EXPECT_EQ(boxes.calls()[0].style, platform::vbYesNo | platform::vbDefaultButton2);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("The type of the data to be downloaded is different"));
}

// In Multi Axes Mode each connected axis of COM2 (0, 3 and A) gets the file named with its own hex
// digit.
TEST_F(CmdTransferTest, MultiAxesModeNamesOneFilePerListedAxis)
{
    CmdOut *out = connect(1);  // COM2: axes 0, 3 and A
    for (const char *digit : {"0", "3", "A"})
        writeFile(QStringLiteral("PROG%1.EEP").arg(QLatin1String(digit)),
                  distinctDataSet(7, QString::fromLatin1(digit).toInt(nullptr, 16) + 1));
    start(out, Download, QStringLiteral("PROG0.EEP"), true);
    // The box keeps the name of the clicked file without its extension.
    EXPECT_EQ(out->Text1->text(), "PROG0");
    for (int axis : {0, 3, 10})
        EXPECT_EQ(stored("COM2", axis).params, distinctDataSet(7, axis + 1).params) << axis;
    // Each listed axis's parameters are written exactly once, in axis order, and no other axis is
    // written.
    EXPECT_EQ(busCalls().filter(QStringLiteral("write_param")),
              (QStringList {"write_param(0) = 1", "write_param(3) = 1", "write_param(10) = 1"}));

    // The typed base AX gives AX0, AX3 and AXA. Each file's heading names AX.EEP, not the file's
    // own name.
    start(out, Upload, QStringLiteral("AX"), true);
    for (const char *name : {"AX0.EEP", "AX3.EEP", "AXA.EEP"}) {
        const QByteArray bytes = bytesOf(path(QString::fromLatin1(name)));
        EXPECT_TRUE(bytes.startsWith(";*********  AX.EEP  *********\r\n")) << name;
    }
    // Download mode lists them at once, the first file chosen.
    click(out->OptUpDown[Download]);
    QStringList listed;
    for (int i = 0; i < out->File1->count(); ++i)
        listed << out->File1->item(i)->text();
    // The six files are listed in name order.
    EXPECT_EQ(listed, (QStringList {"AX0.EEP", "AX3.EEP", "AXA.EEP", "PROG0.EEP", "PROG3.EEP", "PROGA.EEP"}));
    EXPECT_EQ(out->Text1->text(), "AX0");
}

// sim_fail_call(function, n) makes the n-th call of that function fail. For write_point, call 6 is
// point 5, which is why the last call is write_point(0,5).
TEST_F(CmdTransferTest, ACommunicationFailureEndsTheWholeStartWithItsCode)
{
    struct Case {
        Mode mode;
        const char *function;
        int call;
        const char *code;
        const char *lastCall;
    };
    // Each function that fails carries its own code, #0801 to #0807. Verify shares the upload's
    // read_svmem code.
    const Case cases[] = {
        {Download, "write_point", 6, "#0801", "write_point(0,5) = 0"},
        {Download, "cmd_unform", 1, "#0802", "cmd_unform(0,0,\"MOD1W120000\") = 0"},
        {Download, "memcmd_form3", 1, "#0803", "memcmd_form3(\"V5\",0,0,0) = 0"},
        {Download, "write_param", 1, "#0804", "write_param(0) = 0"},
        {Upload, "read_param", 1, "#0805", "read_param(0) = 0"},
        {Upload, "read_point", 6, "#0806", "read_point(0,5) = 0"},
        {Upload, "read_svmem", 1, "#0807", "read_svmem(0,1047880) = 0"},
        {Verify, "read_svmem", 1, "#0807", "read_svmem(0,1047880) = 0"},
    };
    const int32_t types[] = {7, 1, 91};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Each case connects again, because a failure hides the window.
        CmdOut *out = connect();
        for (int axis = 0; axis < 3; ++axis) {
            // Download files hold new words. Upload and verify files hold the axes' own words, so
            // a verify would otherwise match.
            common::ActuatorDataSet set = c.mode == Download ? distinctDataSet(types[axis], 7) : stored("COM1", axis);
            set.extParam = 0x12345678;
            writeFile(QStringLiteral("F%1.EEP").arg(axis), set);
        }
        const QByteArray before = bytesOf(path(QStringLiteral("F0.EEP")));
        testsupport::BoxRecorder boxes;
        // Arms the failure before Start.
        sim_fail_call(c.function, c.call);

        // Upload and verify type the base F, so F0.EEP already exists and the overwrite question
        // comes first.
        start(out, c.mode, c.mode == Download ? QStringLiteral("F0.EEP") : QStringLiteral("F"), true);

        // Count 0 disarms the failure, so the next case's calls succeed.
        sim_fail_call(c.function, 0);
        // The failed call, then only the closing of the bus.
        const QStringList calls = busCalls();
        // Nothing follows the failed call except the closing of the bus. The remaining axes of the
        // multi-axes run get no call.
        ASSERT_GE(calls.size(), 2);
        EXPECT_EQ(calls.last(), "close_qlnk_brk() = 1");
        EXPECT_EQ(calls[calls.size() - 2], c.lastCall);
        const auto commBoxes = std::count_if(boxes.calls().begin(), boxes.calls().end(),
                                             [](const platform::MsgBoxCall &b) { return b.title == "Abnormal comm."; });
        // Exactly one communication box appears, and the last box carries the code.
        EXPECT_EQ(commBoxes, 1);
        EXPECT_TRUE(boxes.calls().back().text.contains(QLatin1String(c.code))) << qPrintable(boxes.calls().back().text);
        EXPECT_EQ(bytesOf(path(QStringLiteral("F0.EEP"))), before);  // also after the overwrite question
        // The failure also hides the window.
        EXPECT_FALSE(out->isVisible());
    }
}

// A bad or missing file for axis 1 in a multi-axes download shows one error box. That axis gets no
// call, while axes 0 and 2 are still written.
TEST_F(CmdTransferTest, AFileErrorSendsNothingAndTheNextAxisGoesOn)
{
    struct Case {
        const char *what;
        std::function<void(QStringList &)> mutate;
        const char *text;
    };
    const Case cases[] = {
        {"missing", nullptr, "Error 53 : File is not found."},
        {"ends in point 7", [](QStringList &l) { l = l.mid(0, 3 + 9 + 9 * 7 + 4); }, "Error (62)"},
        {"a bad item", [](QStringList &l) { l[5] = QStringLiteral("08:00000000,1234567G,00000000,00000000"); },
         "Error (13)"},
        {"a bad extra word", [](QStringList &l) { l.last() = QStringLiteral("00:1234"); }, "Error (13)"},
    };
    const int32_t types[] = {7, 1, 91};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CmdOut *out = connect();
        for (int axis = 0; axis < 3; ++axis)
            writeFile(QStringLiteral("G%1.EEP").arg(axis), distinctDataSet(types[axis], 20 + axis));
        if (c.mutate)
            writeFile(QStringLiteral("G1.EEP"), distinctDataSet(1, 21), c.mutate);
        else
            QFile::remove(path(QStringLiteral("G1.EEP")));
        testsupport::BoxRecorder boxes;

        start(out, Download, QStringLiteral("G0.EEP"), true);

        // The box text is the file error text.
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, c.text);
        EXPECT_EQ(boxes.calls()[0].title, "Error");
        EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        const QStringList calls = busCalls();
        // The pattern matches "(1," or "(1)", that is any call on axis 1.
        EXPECT_TRUE(calls.filter(QRegularExpression(QStringLiteral("\\(1[,)]"))).isEmpty())
            << qPrintable(calls.join(u'\n'));
        EXPECT_TRUE(calls.contains("write_param(0) = 1"));
        EXPECT_TRUE(calls.contains("write_param(2) = 1"));
        // A file error, unlike a communication failure, leaves the window shown.
        EXPECT_TRUE(out->isVisible());
    }
}

// Verify reads the axis and compares it with the file. Word 31 of the parameters and of each point
// is not compared, and in the extra word only the byte a download sends is compared.
TEST_F(CmdTransferTest, VerifyComparesWhatADownloadSends)
{
    connect();
    struct Case {
        const char *what;
        std::function<void(QStringList &)> mutate;
        const char *text;  // the mismatch box, or nothing when equal
        const char *title;
    };
    const Case cases[] = {
        {"equal", nullptr, nullptr, nullptr},
        {"word 31 of the parameters and of a point",
         [](QStringList &l) {
             l[10].replace(30, 8, QStringLiteral("0000ABCD"));  // parameter word 31
             l[37].replace(30, 8, QStringLiteral("0000ABCD"));  // word 31 of point 2
         },
         nullptr, nullptr},
        {"a parameter word", [](QStringList &l) { l[3].replace(3, 8, QStringLiteral("0000ABCD")); }, "COM0 Unmatch",
         "0:0000ABCD<>"},
        {"a point word", [](QStringList &l) { l[39].replace(12, 8, QStringLiteral("0000ABCD")); }, "POINT03Unmatch",
         "1:0000ABCD<>"},
        {"the sent byte of the extra word", [](QStringList &l) { l.last() = QStringLiteral("00:EE345678"); },
         "ExtParam Unmatch", "EE<>"},
        {"lower-case extra word", [](QStringList &l) { l.last() = l.last().toLower(); }, nullptr, nullptr},
        {"outside the compared bytes", [](QStringList &l) { l.last().replace(5, 6, QStringLiteral("ABCDEF")); },
         nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The file holds the axis's own words, so a case without a mutation verifies.
        common::ActuatorDataSet set = stored("COM1", 0);
        writeFile(QStringLiteral("V.EEP"), set, c.mutate);
        testsupport::BoxRecorder boxes;
        const ET::Result r = ET::VerifyEepFile(0, path(QStringLiteral("V.EEP")), quietPanel());
        // A mismatch fails with exactly one box; otherwise there is no box.
        EXPECT_EQ(r, c.text ? ET::Result::Failed : ET::Result::Done);
        ASSERT_EQ(boxes.calls().size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(boxes.calls()[0].text, c.text);
            EXPECT_TRUE(boxes.calls()[0].title.startsWith(QLatin1String(c.title)))
                << qPrintable(boxes.calls()[0].title);
            EXPECT_EQ(boxes.calls()[0].style, platform::vbExclamation);
        }
    }

    // A bad file: the file error box and no bus call.
    writeFile(QStringLiteral("BAD.EEP"), stored("COM1", 0), [](QStringList &l) { l = l.mid(0, 20); });
    testsupport::BoxRecorder boxes;
    sim_clear_call_log();
    EXPECT_EQ(ET::VerifyEepFile(0, path(QStringLiteral("BAD.EEP")), quietPanel()), ET::Result::Failed);
    // The file is checked before any bus call.
    EXPECT_TRUE(busCalls().isEmpty());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Error (62)");
}

// A multi-axes verify shows a box for every axis and goes on after a mismatch.
TEST_F(CmdTransferTest, VerifyReportsEveryAxis)
{
    CmdOut *out = connect();
    start(out, Upload, QStringLiteral("W"), true);
    writeFile(QStringLiteral("W1.EEP"), stored("COM1", 1),
              [](QStringList &l) { l[4].replace(3, 8, QStringLiteral("0000ABCD")); });
    testsupport::BoxRecorder boxes;

    start(out, Verify, QStringLiteral("W"), true);

    const QString w0 = path(QStringLiteral("W0.EEP"));
    const QString w1 = path(QStringLiteral("W1.EEP"));
    const QString w2 = path(QStringLiteral("W2.EEP"));
    ASSERT_EQ(boxes.calls().size(), 4u);
    // In multi-axes mode each result text starts with the axis digit. A complete one names the
    // file in the text.
    EXPECT_EQ(boxes.calls()[0].text, "0Verify Complete\r\n" + w0);
    EXPECT_EQ(boxes.calls()[0].title, "Verify Result");
    EXPECT_EQ(boxes.calls()[1].text, "COM0 Unmatch");
    EXPECT_EQ(boxes.calls()[2].text, "1Verify Incomplete");
    // An incomplete verify puts the file path in the title instead of the text.
    EXPECT_EQ(boxes.calls()[2].title, w1);
    EXPECT_EQ(boxes.calls()[3].text, "2Verify Complete\r\n" + w2);
    for (const platform::MsgBoxCall &b : boxes.calls())
        EXPECT_EQ(b.style, b.text == "COM0 Unmatch" ? platform::vbExclamation : platform::vbInformation);

    boxes.clear();
    // A single-axis verify has no axis digit in its text.
    start(out, Verify, QStringLiteral("W0"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Verify Complete\r\n" + w0);
}

TEST_F(CmdTransferTest, NameBoxAndPaths)
{
    CmdOut *out = connect();
    writeFile(QStringLiteral("A.B.EEP"), distinctDataSet(7, 61));
    writeFile(QStringLiteral("ed.eep"), distinctDataSet(7, 62));

    // A name from the list loses only its final extension; that very file is read.
    start(out, Download, QStringLiteral("A.B.EEP"));
    EXPECT_EQ(out->Text1->text(), "A.B");
    EXPECT_EQ(stored("COM1", 0).params, distinctDataSet(7, 61).params);
    start(out, Download, QStringLiteral("ed.eep"));
    EXPECT_EQ(out->Text1->text(), "ed");
    EXPECT_EQ(stored("COM1", 0).params, distinctDataSet(7, 62).params);
    // In download mode, text set into the box is replaced by the chosen file's name.
    out->Text1->setText(QStringLiteral("typed"));  // download mode: the box names the chosen file
    EXPECT_EQ(out->Text1->text(), "ed");

    // Typed text is cut at its first ".": TEST.X uploads TEST.EEP.
    click(out->OptUpDown[Upload]);
    // The clipboard text is pasted over the whole box, and the box still keeps only "TEST".
    QGuiApplication::clipboard()->setText(QStringLiteral("TEST.X"));  // pasted whole
    click(out->Text1);
    QTest::keyClick(out->Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(out->Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(out->Text1->text(), "TEST");
    click(out->FileRdWrite);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("TEST.EEP"))));
    // Clicking the folder list reads the files again without clearing the typed name.
    clickItem(out->Dir1, 0);  // the file list read again keeps the typed name
    EXPECT_EQ(out->Text1->text(), "TEST");

    // The empty name: a warning, no transfer.
    testsupport::BoxRecorder boxes;
    // An empty name warns before any bus call.
    typeOver(out->Text1, QString());
    sim_clear_call_log();
    click(out->FileRdWrite);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Input file name.");
    EXPECT_EQ(boxes.calls()[0].title, "File was not assigned normally.");
    EXPECT_TRUE(busCalls().isEmpty());

    // Paths use "/"; the root folder gives "/TEST.EEP".
    EXPECT_EQ(ET::transferFolder(QStringLiteral("/")), "");
    EXPECT_EQ(ET::eepFileIn(ET::transferFolder(QStringLiteral("/")), QStringLiteral("NO_SUCH_TEST_FILE")),
              "/NO_SUCH_TEST_FILE.EEP");
    // An existing file of the same base name keeps its extension's case. "ED" does not match
    // ed.eep and so gets ".EEP".
    EXPECT_EQ(ET::eepFileIn(data, QStringLiteral("ed")), path(QStringLiteral("ed.eep")));
    EXPECT_EQ(ET::eepFileIn(data, QStringLiteral("ED")), path(QStringLiteral("ED.EEP")));
}

// The list as a user works it: a mouse click on any file, in every mode, puts its name in
// the box, and the transfer reads or writes that file (of X.EEP and X.eep the one clicked).
TEST_F(CmdTransferTest, EachModeTransfersTheFileClickedInTheList)
{
    CmdOut *out = connect();
    const QString names[] = {QStringLiteral("A.EEP"), QStringLiteral("B.EEP"), QStringLiteral("X.EEP"),
                             QStringLiteral("X.eep")};
    for (int i = 0; i < 4; ++i)
        writeFile(names[i], distinctDataSet(7, 90 + i));
    const auto setOf = [](int i) { return distinctDataSet(7, 90 + i); };

    click(out->OptUpDown[Download]);
    // The order 1, 3, 2, 3 switches between X.eep and X.EEP. Each time the file clicked, not its
    // namesake, must be the one read.
    for (int i : {1, 3, 2, 3}) {
        SCOPED_TRACE(qPrintable(names[i]));
        clickFile(out, names[i]);
        // The box shows the name without its extension, so both X files show "X".
        EXPECT_EQ(out->Text1->text(), names[i].left(1));
        click(out->FileRdWrite);
        EXPECT_EQ(stored("COM1", 0).params, setOf(i).params);
        EXPECT_EQ(stored("COM1", 0).points, setOf(i).points);
    }

    // The axis now holds X.eep.
    testsupport::BoxRecorder boxes;
    click(out->OptUpDown[Verify]);
    // The axis holds X.eep, so X.eep verifies and X.EEP does not.
    for (int i : {3, 2}) {
        clickFile(out, names[i]);
        EXPECT_EQ(out->Text1->text(), "X");
        click(out->FileRdWrite);
    }
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, "Verify Complete\r\n" + path(names[3]));
    EXPECT_EQ(boxes.calls()[1].text, "COM0 Unmatch");
    // In single-axis mode a complete and an incomplete verify both name the file in the text,
    // unlike multi-axes mode.
    EXPECT_EQ(boxes.calls()[2].text, "Verify Incomplete\r\n" + path(names[2]));

    // Upload: a typed name, then a click on the file already chosen puts that file back.
    boxes.clear();
    click(out->OptUpDown[Upload]);
    clickFile(out, names[1]);
    // Typing after the click appends to the chosen name.
    QTest::keyClicks(out->Text1, QStringLiteral("Z"));
    EXPECT_EQ(out->Text1->text(), "BZ");
    // Clicking the already chosen file puts its name back.
    clickFile(out, names[1]);
    EXPECT_EQ(out->Text1->text(), "B");
    click(out->FileRdWrite);
    ASSERT_EQ(boxes.calls().size(), 1u);  // the overwrite question, answered OK
    EXPECT_EQ(boxes.calls()[0].text, "This file already exists. Replace existing file ?");
    common::ActuatorDataSet uploaded;
    ASSERT_TRUE(common::readEepFileInto(path(names[1]), uploaded));
    // The uploaded B.EEP holds the axis's words, which came from X.eep.
    EXPECT_EQ(uploaded.params, setOf(3).params);
}

TEST_F(CmdTransferTest, MenusAreLockedAndAnExitWaitsForTheTransfersEnd)
{
    CmdOut *out = connect();
    writeFile(QStringLiteral("X.EEP"), distinctDataSet(7, 70));
    testsupport::BoxRecorder boxes;
    boxes.answer(platform::vbCancel);  // the exit question, once asked
    bool menusLocked = false;
    bool startHidden = false;
    std::vector<size_t> boxesDuringTransfer;
    // The zero-delay timer fires only while the transfer processes events. So it sees the window
    // mid-transfer and closes it then.
    QTimer::singleShot(0, out, [&] {
        menusLocked = !out->menuBar()->isEnabled();
        startHidden = out->FileRdWrite->isHidden();
        out->close();  // the close box
        // Records how many boxes were shown right after the close request.
        boxesDuringTransfer.push_back(boxes.calls().size());
    });

    start(out, Download, QStringLiteral("X.EEP"));

    EXPECT_TRUE(menusLocked);
    EXPECT_TRUE(startHidden);
    // The close during the transfer asks nothing then. It marks the exit as deferred.
    EXPECT_EQ(boxesDuringTransfer, std::vector<size_t> {0});
    EXPECT_EQ(MM::state().ExitState, MM::ExitDeferred);
    EXPECT_TRUE(busCalls().contains("write_param(0) = 1"));
    // The menus are enabled again once the transfer ends.
    EXPECT_TRUE(out->menuBar()->isEnabled());
    platform::doEvents();  // the exit asked for meanwhile comes now
    ASSERT_EQ(boxes.calls().size(), 1u);
    // The deferred exit question is answered Cancel, so the exit state returns to running.
    EXPECT_EQ(MM::state().ExitState, MM::ExitRunning);
}

TEST_F(CmdTransferTest, ADownloadToTheCurrentAxisReadsItAgain)
{
    CmdOut *out = connect();
    writeFile(QStringLiteral("R.EEP"), distinctDataSet(7, 80));
    start(out, Download, QStringLiteral("R.EEP"));
    // After the parameters: the chosen point and the configuration.
    const QStringList calls = busCalls();
    // The calls after the parameter write reload the window's point 0 and parameters from the
    // axis.
    const QStringList after = calls.mid(calls.indexOf("write_param(0) = 1") + 1);
    ASSERT_GE(after.size(), 2);
    EXPECT_EQ(after[0], "read_point(0,0) = 1");
    EXPECT_EQ(after[1], "read_param(0) = 1");
    // The window's blocks now hold the downloaded words.
    EXPECT_EQ(out->state.PointBlock, distinctDataSet(7, 80).points[0]);
    EXPECT_EQ(out->state.ParamBlock, distinctDataSet(7, 80).params);
}

TEST_F(CmdTransferTest, ThePanelOpensInUploadModeAndCloseReturnsToThePointDriveView)
{
    CmdOut *out = connect();
    click(out->OptUpDown[Verify]);
    click(out->ChkMultAx);
    // Closing the panel hides it and starts Timer2 again.
    click(out->LoadStop);
    EXPECT_TRUE(out->FrmUpDown->isHidden());
    EXPECT_TRUE(out->Timer2->isActive());

    chooseMenu(out->menuBar(), out->UDFile);
    // Opening the panel stops Timer2. It also resets the mode to Upload and clears Multi Axes
    // Mode, whatever was chosen before.
    EXPECT_FALSE(out->Timer2->isActive());
    EXPECT_FALSE(out->FrmUpDown->isHidden());
    EXPECT_TRUE(out->OptUpDown[Upload]->isChecked());
    EXPECT_FALSE(out->ChkMultAx->isChecked());
    EXPECT_EQ(out->FileRdWrite->text(), "Upload  Start");
    EXPECT_EQ(out->Label16->text(), "*0123456789ABCDEF");
    EXPECT_EQ(out->Text1->palette().color(QPalette::Base), QColor(64, 255, 255));
    click(out->OptUpDown[Download]);
    EXPECT_EQ(out->FileRdWrite->text(), "Download Start");
    // In download mode the box cannot be edited, and its colour shows the mode.
    EXPECT_FALSE(out->Text1->isEnabled());
    EXPECT_EQ(out->Text1->palette().color(QPalette::Base), QColor(255, 255, 64));
}

TEST(EepTransferTexts, FileErrorTextsAndProgress)
{
    MM::reset();
    MM::LoadCommandToolStrings(4000);
    // Codes 53, 68 and 76 have texts of their own, with the drive given inserted for 68. Other
    // codes show only "Error (n)".
    EXPECT_EQ(ET::FileErrorText(53, "/"), "Error 53 : File is not found.");
    EXPECT_EQ(ET::FileErrorText(68, "a:"), "Error 68: a:Motor Drive is not ready.");
    EXPECT_EQ(ET::FileErrorText(76, "/"), "Error 76: PATH is not found.");
    EXPECT_EQ(ET::FileErrorText(62, "/"), "Error (62)");
    // The progress text is the digits from position n on: 1 drops "0", and 16 leaves nothing.
    EXPECT_EQ(ET::progressText(1), "123456789ABCDEF");
    EXPECT_EQ(ET::progressText(16), "");
    EXPECT_EQ(ET::nameFromList("A.B.EEP"), "A.B");
    // Typed names are cut at the first dot, unlike names from the list.
    EXPECT_EQ(ET::cutAtFirstDot("TEST.X.Y"), "TEST");
    MM::reset();
}

TEST_F(CmdTransferTest, AnUploadThatCannotWriteItsFileSaysSoAndLeavesNone)
{
    connect();
    const QString readOnly = path(QStringLiteral("RO.EEP"));
    ASSERT_TRUE(testsupport::writeFileBytes(readOnly, "old"));
    // Takes away every write permission to make the file read-only.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    auto reason = [](int error) { return QStringLiteral("\n\n") + QString::fromLocal8Bit(std::strerror(error)); };
    struct Case {
        QString file;
        bool fullDisk;
        // Each expected text is the run-time's text followed by a blank line and strerror of the
        // system error.
        QString text;  // the run-time's number and text, and the system's reason
    };
    const Case cases[] = {
        {path(QStringLiteral("missing/UP.EEP")), false, "Error 76: PATH is not found." + reason(ENOENT)},
        {path(QStringLiteral("FULL.EEP")), true, "Error (61)" + reason(EFBIG)},
        {readOnly, false, "Error (75)" + reason(EACCES)},  // even for the superuser
    };
    for (const Case &c : cases) {
        const QByteArray before = bytesOf(c.file);
        testsupport::BoxRecorder boxes;
        boxes.answer(platform::vbOK);  // the overwrite question, where there is one
        {
            // The limit holds only inside this block, so later writes are not cut. 4096 bytes is
            // less than a full file.
            std::optional<testsupport::FileSizeLimit> diskFull;
            if (c.fullDisk)
                diskFull.emplace(4096);
            EXPECT_EQ(ET::UploadEepFile(0, c.file, QStringLiteral("UP"), {}), ET::Result::Failed);
        }
        ASSERT_FALSE(boxes.calls().empty());
        EXPECT_EQ(boxes.calls().back().text, c.text);
        EXPECT_EQ(boxes.calls().back().title, "Error");
        // The axis is read to the end before the file is opened for writing.
        EXPECT_EQ(busCalls().last(), "read_svmem(0,1047880) = 1");  // the whole axis was read first
        // A failed write leaves the existing file's bytes, or no file, as they were.
        EXPECT_EQ(bytesOf(c.file), before);
    }
    // No partial file is left beside RO.EEP.
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList {"RO.EEP"});
    // Gives the owner back write permission on RO.EEP.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
}

// After a multi-axes download the window must again show axis 0. Then a configuration save must
// not write the window's parameters to the other axes.
TEST_F(CmdTransferTest, AfterAMultiAxesDownloadAConfigurationSaveKeepsToTheCurrentAxis)
{
    CmdOut *out = connect();
    for (int axis = 0; axis < 3; ++axis) {
        common::ActuatorDataSet set = stored("COM1", axis);
        // Each axis's file differs from its stored words only in one point value, so the
        // parameters stay as stored.
        set.points[5].value[2] += 100 * (axis + 1);
        writeFile(QStringLiteral("PROG%1.EEP").arg(axis), set);
    }
    start(out, Download, QStringLiteral("PROG0.EEP"), true);
    // The window shows axis 0 again, not the last axis transferred.
    EXPECT_EQ(common::actuatorType(out->state.ParamBlock), 7);
    EXPECT_EQ(out->state.PointBlock.item[0], 0);

    std::array<common::ActuatorDataSet, 3> before;
    for (int axis = 0; axis < 3; ++axis)
        before[size_t(axis)] = stored("COM1", axis);
    ASSERT_EQ(common::buslib::set_son(0), 1);  // the homing move of the Save needs the servo on
    ASSERT_TRUE(cmdtool::SaveConfiguration(out->Config));
    // The parameters of every axis, 1 and 2 included, are unchanged by the save.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(stored("COM1", axis).params, before[size_t(axis)].params) << axis;
}
