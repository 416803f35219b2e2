// The trace file codec: the writer against a hand-written file, the reader's row split,
// its refusals, and round trips.
#include "common/TraceFile.h"

#include "tests/platform/FileFault.h"
#include "tests/support/TestSupport.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace common::trace;

// The data behind tests/fixtures/trace/written.trc.
TraceFileData writtenData()
{
    TraceFileData d;
    // Each inner triple is one table row across the R, G and B tables; the loop below transposes
    // it into cells[table][row]. Row 0 puts a ":" inside a cell and row 6 a ",", and its
    // 21-character note is longer than the 16 characters the reader test expects back.
    const char *rows[8][3] = {{"Run 12: fast", "Title(G)", "Title(B)"}, {"0000000A", "00000001", "00000001"},
                              {"0000000B", "00000002", "00000002"},     {"0000000C", "00000003", "00000003"},
                              {"0000000D", "00000004", "00000004"},     {"0000000E", "00000005", "00000005"},
                              {"x,y", "a very long note text", ""},     {"", "", "7th"}};
    for (size_t r = 0; r < 8; ++r)
        for (size_t c = 0; c < 3; ++c)
            d.cells[c][r] = QString::fromLatin1(rows[r][c]);
    // Rows 8 and later are never written, so the reader test expects this cell to come back empty.
    d.cells[0][8] = QStringLiteral("row 8 is never written");
    // The third channel keeps a default setup; the reader test expects all three setups to compare
    // equal after reading.
    d.setup = {ChannelSetup {positionAddress(), QStringLiteral("00000001")},
               ChannelSetup {velocityAddress(), QStringLiteral("00000003")}, ChannelSetup {}};
    // After the first "--------" nothing more of a channel is written.
    d.samples[0] = {"00000000", "00000010", "FFFFFFF0", "7FFFFFFF", "--------", "00000005"};
    // "ABC" is shorter than eight digits; the reader test expects "00000ABC" back, so a short
    // sample comes back padded with leading zeros.
    d.samples[1] = {"00001000", "0000FFFF", "ABC"};
    // Only this channel is filled to SampleLines with noData(); the other two stay short, yet the
    // reader test expects every channel to come back SampleLines long.
    d.samples[1].resize(SampleLines, noData());
    // This channel begins with the end marker, so none of it is written and its first sample reads
    // back as noData().
    d.samples[2] = {"--------", "00000001"};
    return d;
}

// A fixed time stamp, so the writer's output can be compared byte for byte with the fixture.
const QDateTime Stamp(QDate(2025, 1, 2), QTime(3, 4, 5));

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture was written by hand, so this pins the exact layout, padding and line ends the writer
// produces.
TEST(TraceFileWriter, WritesTheHandWrittenFileByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.trc"));
    ASSERT_TRUE(writeTraceFile(path, writtenData(), Stamp));
    EXPECT_EQ(fileBytes(path), fileBytes(testsupport::fixture(QStringLiteral("trace/written.trc"))));
}

TEST(TraceFileWriter, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    // The old file is written first so the test can check that a failed write leaves it as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.trc"));
    ASSERT_TRUE(platform::writeTextLines(path, {QStringLiteral("old content")}));
    QString error;
    {
        // The limit applies only inside these braces, so the checks below run without it.
        testsupport::FileSizeLimit full(1000);
        EXPECT_FALSE(writeTraceFile(path, writtenData(), Stamp, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    // writeTextLines ends each line with CR LF, hence the expected "\r\n".
    EXPECT_EQ(fileBytes(path), QByteArray("old content\r\n"));
    // Exactly one file in the folder: the failed write leaves no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(TraceFileReader, ReadsWhatTheWriterWrote)
{
    const auto read = readTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    ASSERT_TRUE(read);
    const TraceFileData d = writtenData();
    for (size_t c = 0; c < 3; ++c) {
        for (size_t r = 0; r < 8; ++r)
            EXPECT_EQ(read->cells[c][r], d.cells[c][r].left(16)) << c << ' ' << r;  // without the padding
        // The reader fills rows 8 to 10 but the file holds none of them, so they stay empty.
        for (size_t r = 8; r < 11; ++r)
            EXPECT_TRUE(read->cells[c][r].isEmpty());
        EXPECT_EQ(read->setup[c], d.setup[c]);
        // Each channel comes back SampleLines long, even those written short or cut at the end
        // marker.
        ASSERT_EQ(read->samples[c].size(), size_t(SampleLines));
    }
    EXPECT_TRUE(read->missingSamples.isEmpty()) << read->missingSamples.toStdString();
    EXPECT_EQ(read->samples[0][3], QStringLiteral("7FFFFFFF"));
    EXPECT_EQ(read->samples[0][4], noData());
    EXPECT_EQ(read->samples[0][5], noData());  // written after the end marker: gone
    EXPECT_EQ(read->samples[1][2], QStringLiteral("00000ABC"));
    // Channel 2 began with the end marker, so its first sample is missing data.
    EXPECT_EQ(read->samples[2][0], noData());
}

TEST(TraceFileReader, SplitsRowsAtTheWritersColumnsElseAtTheirSeparators)
{
    struct Case {
        const char *line;
        // Example: "6: lead  :  :end  " gives " lead", "" and "end".
        const char *r, *g, *b;  // a cell's leading blanks are its own, its trailing ones are not
    };
    // The leading "6:" is the row prefix and is skipped. The last case shows the column limit:
    // with no separator, R takes 18 characters (A to R), the next character (S) is dropped as a
    // separator, and G takes the rest.
    const Case cases[] = {
        // Anything but the writer's layout: up to each ":", within the column limits.
        {"6:short:mid:end", "short", "mid", "end"},
        {"6: lead  :  :end  ", " lead", "", "end"},
        {"", "", "", ""},
        {"1:ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQR", "TUVWXYZ", ""},
    };
    for (const Case &c : cases) {
        const auto cells = tableRowCells(QString::fromLatin1(c.line));
        EXPECT_EQ(cells[0], QString::fromLatin1(c.r)) << c.line;
        EXPECT_EQ(cells[1], QString::fromLatin1(c.g)) << c.line;
        EXPECT_EQ(cells[2], QString::fromLatin1(c.b)) << c.line;
    }
    // The writer's layout: a ":" or "," inside a cell stays in it, the padding goes.
    const QString a = QStringLiteral(" a:b,c").leftJustified(16), g = QStringLiteral("G").leftJustified(16),
                  b = QStringLiteral("B:x").leftJustified(16);
    // The writer's layout: "6:", then each cell padded to 16 characters and followed by " :". The
    // reader recognises it and cuts at these fixed columns, so separators inside a cell do not
    // split it.
    const auto cells = tableRowCells(QStringLiteral("6:") + a + QStringLiteral(" :") + g + QStringLiteral(" :") + b);
    // The leading blank of the cell is kept; only the padding is dropped.
    EXPECT_EQ(cells[0], QStringLiteral(" a:b,c"));
    EXPECT_EQ(cells[1], QStringLiteral("G"));
    EXPECT_EQ(cells[2], QStringLiteral("B:x"));
}

QStringList fixtureLines()
{
    // Each refusal case below damages its own copy of these lines.
    return *platform::readTextLines(testsupport::fixture(QStringLiteral("trace/written.trc")));
}

// Each refusal says which line went wrong and what it should hold.
TEST(TraceFileReader, RefusesFilesThatAreNoTraceFilesAndSaysWhere)
{
    const QString heading = QStringLiteral("the line \"Address :Trace(R):Trace(G):Trace(B)\"");
    const QString firstSample = QStringLiteral("the first sample (\"10000000:\" and three fields)");
    struct Case {
        const char *what;
        std::function<void(QStringList &)> damage;
        QString reason;
    };
    const Case cases[] = {
        {"empty", [](QStringList &l) { l.clear(); }, "The file is empty."},
        {"ends in the banner", [](QStringList &l) { l = l.mid(0, 2); },
         "The file ends after line 2; the rows of the channel tables should follow."},
        {"ends in the table", [](QStringList &l) { l = l.mid(0, 9); },
         "The file ends after line 9; the rows of the channel tables should follow."},
        {"ends after the table", [](QStringList &l) { l = l.mid(0, 12); },
         "The file ends after line 12; " + heading + " should follow."},
        {"no Address line", [](QStringList &l) { l[13] = QStringLiteral("Address :Trace(R)"); },
         "Lines 14 to 43 hold no line \"Address :Trace(R):Trace(G):Trace(B)\"."},
        {"Address line too late",
         [](QStringList &l) {
             for (int k = 0; k < 30; ++k)
                 l.insert(13, QStringLiteral("; filler"));
         },
         "Lines 14 to 43 hold no line \"Address :Trace(R):Trace(G):Trace(B)\"."},
        {"ends in the search", [](QStringList &l) { l = l.mid(0, 13); },
         "The file ends after line 13; " + heading + " should follow."},
        {"short address line", [](QStringList &l) { l[14].chop(1); },
         "Line 15 should hold the trace addresses of R, G and B in 35 characters; it has 34."},
        {"ends before the dividers", [](QStringList &l) { l = l.mid(0, 15); },
         "The file ends after line 15; the dividers of R, G and B should follow."},
        {"long divider line", [](QStringList &l) { l[15] += u'0'; },
         "Line 16 should hold the dividers of R, G and B in 35 characters; it has 36."},
        {"ends before its first sample", [](QStringList &l) { l = l.mid(0, 17); },
         "The file ends after line 17; " + firstSample + " should follow."},
        {"no first sample line", [](QStringList &l) { l.removeAt(17); },
         "The file ends after line 1217; " + firstSample + " should follow."},
        {"short first sample line", [](QStringList &l) { l[17].chop(2); },
         "Line 18 should hold " + firstSample + " in 35 characters; it has 33."},
    };
    // Each case starts from an undamaged copy, so only its own damage decides the reason.
    for (const Case &c : cases) {
        QStringList lines = fixtureLines();
        c.damage(lines);
        QString reason;
        // parseTraceLines works on lines already in memory, so these cases need no damaged files
        // on disk.
        EXPECT_FALSE(parseTraceLines(lines, &reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
    // A successful parse must clear a reason left over from before.
    QString reason = QStringLiteral("stale");
    EXPECT_TRUE(parseTraceLines(fixtureLines(), &reason));
    EXPECT_TRUE(reason.isEmpty());

    platform::FileReadError error;
    // A missing folder is reported through FileReadError's number, not through a reason text.
    EXPECT_FALSE(readTraceFile(QStringLiteral("/no/such/folder/x.trc"), &error));
    EXPECT_EQ(error.number, platform::ErrPathNotFound);
}

TEST(TraceFileReader, TakesUpToThreeMoreTableRowsAndStopsSamplesAtABadLine)
{
    QStringList lines = fixtureLines();
    // Two more table rows after the fixture's eight; the reader takes them as rows 8 and 9.
    lines.insert(12, QStringLiteral("8:eight:ate:8"));
    lines.insert(13, QStringLiteral("9:nine"));
    lines[17 + 2 + 3] = QStringLiteral("short line");  // sample 3
    const auto read = parseTraceLines(lines);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cells[0][8].trimmed(), QStringLiteral("eight"));
    EXPECT_EQ(read->cells[1][8].trimmed(), QStringLiteral("ate"));
    EXPECT_EQ(read->cells[0][9].trimmed(), QStringLiteral("nine"));
    // Only two rows were added, so row 10, the last of the three extra rows, stays empty.
    EXPECT_TRUE(read->cells[0][10].isEmpty());
    // Samples 0 to 2 are kept and the list is not filled up to SampleLines; the bad line ends
    // reading without refusing the file.
    EXPECT_EQ(read->samples[0].size(), 3u);
    EXPECT_EQ(read->missingSamples,
              "Line 23 should hold sample 3 (\"10000003:\" and three fields) in 35 characters; "
              "it has 10. It holds \"short line\"; the samples from this line on are not read.");
}

// Every file the programs write has its 1201 sample lines; one with fewer is read up to
// where they end, and says where that is and what should be there.
TEST(TraceFileReader, SaysWhereTheSampleLinesEndEarly)
{
    const QString notRead = QStringLiteral(" the samples from this line on are not read.");
    struct Case {
        const char *what;
        std::function<void(QStringList &)> damage;
        size_t samples;  // read
        QString missing;
    };
    // In the last case, 35 characters, a tab and 20 x's give 56; the quoted line is cut after 40
    // characters with "..." and shows the tab as \t.
    const Case cases[] = {
        {"cut after a sample line", [](QStringList &l) { l = l.mid(0, 17 + 500); }, 500,
         "The file ends after line 517; samples 500 to 1200 (\"100001F4:\" to \"100004B0:\") should follow."},
        {"only the last sample missing", [](QStringList &l) { l.removeLast(); }, 1200,
         "The file ends after line 1217; sample 1200 (\"100004B0:\" and three fields) should follow."},
        {"only the first sample", [](QStringList &l) { l = l.mid(0, 18); }, 1,
         "The file ends after line 18; samples 1 to 1200 (\"10000001:\" to \"100004B0:\") should follow."},
        {"cut inside a sample line",
         [](QStringList &l) {
             // Keeps samples 0 to 700; chopping 20 of the last line's 35 characters leaves 15, so
             // sample 700 is the bad line and 700 samples are read.
             l = l.mid(0, 17 + 701);
             l.last().chop(20);
         },
         700,
         "Line 718 should hold sample 700 (\"100002BC:\" and three fields) in 35 characters; it has 15. It holds "
         "\"100002BC:------\";" +
             notRead},
        {"an empty line among the samples", [](QStringList &l) { l[17 + 40] = QString(); }, 40,
         "Line 58 should hold sample 40 (\"10000028:\" and three fields) in 35 characters; it has 0. It holds \"\";" +
             notRead},
        {"a long line with a control character", [](QStringList &l) { l[17 + 9] += u'\t' + QString(20, u'x'); }, 9,
         "Line 27 should hold sample 9 (\"10000009:\" and three fields) in 35 characters; it has 56. It holds "
         "\"10000009:--------:--------:--------\\txxxx...\";" +
             notRead},
    };
    // The undamaged parse supplies the expected sample values.
    const auto whole = parseTraceLines(fixtureLines());
    ASSERT_TRUE(whole);
    for (const Case &c : cases) {
        QStringList lines = fixtureLines();
        c.damage(lines);
        const auto read = parseTraceLines(lines);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->missingSamples, c.missing) << c.what;
        for (size_t ch = 0; ch < 3; ++ch) {
            // A damaged file gives exactly the samples before the bad line, unchanged, and no
            // more.
            const std::vector<QString> before(whole->samples[ch].begin(), whole->samples[ch].begin() + c.samples);
            EXPECT_EQ(read->samples[ch], before) << c.what;
        }
    }
}

TEST(TraceFileCodec, RoundTripKeepsRowsSetupAndSamples)
{
    TraceFileData d = writtenData();
    // The cell keeps a ":" and a "," inside it, which the fixed-column layout must carry through.
    d.cells[2][0] = QString::fromUtf16(u"\u00C9t\u00E9: x, y");  // in the code page, with ":" and ","
    const auto read = parseTraceLines(traceFileLines(d, Stamp));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->missingSamples.isEmpty()) << read->missingSamples.toStdString();
    EXPECT_EQ(read->cells[2][0], d.cells[2][0]);
    // Writing the read data again gives the same lines, so nothing is lost or changed by one write
    // and read.
    EXPECT_EQ(traceFileLines(*read, Stamp), traceFileLines(d, Stamp));
}

// The table texts that the code page cannot hold, as the file gives them back: only what
// is written (rows 0 to 7, 16 characters of each cell), each text once.
TEST(TraceFileCodec, ListsTheTextsTheCodePageCannotHoldAsTheyWillRead)
{
    TraceFileData d = writtenData();
    d.cells[0][0] = QString::fromUtf16(u"\u904B\u8EE2 1");  // Japanese
    // The same unheld text in two cells; it is listed only once.
    d.cells[2][0] = d.cells[0][0];
    d.cells[1][7] = QString::fromUtf16(u"\u00C9t\u00E9");                                // Western, not Japanese
    d.cells[2][3] = QString::fromUtf16(u"\u8FD0\u884C");                                 // simplified Chinese
    d.cells[0][6] = QStringLiteral("sixteen letters.") + QString::fromUtf16(u"\u904B");  // cut off
    d.cells[1][8] = QString::fromUtf16(u"\u904B");                                       // row 8 is not written
    struct Case {
        int systemLanguage;
        std::vector<std::pair<QString, QString>> unheld;  // text, as read
    };
    // Each expected list is in row order. Under the first language both the Japanese and the
    // Chinese texts are unheld; under the second, the Japanese text and the Chinese character it
    // shares are held, but the Western letters are not.
    const Case cases[] = {
        {1033, {{d.cells[0][0], "?? 1"}, {d.cells[2][3], "??"}}},
        {1041, {{d.cells[2][3], QString::fromUtf16(u"?\u884C")}, {d.cells[1][7], "?t?"}}},
    };
    QTemporaryDir dir;
    // The destructor restores the system code page even when an ASSERT leaves the test early.
    const struct SystemCodePageAfter {
        ~SystemCodePageAfter() { platform::useSystemAnsiCodePage(); }
    } restore;
    for (const Case &c : cases) {
        platform::setAnsiCodePageForLanguage(c.systemLanguage);
        std::vector<std::pair<QString, QString>> unheld;
        for (const UnheldText &u : textsTheCodePageCannotHold(d))
            unheld.emplace_back(u.text, u.readAs);
        EXPECT_EQ(unheld, c.unheld) << c.systemLanguage;
        // The file gives them back so.
        const QString path = dir.filePath(QStringLiteral("%1.trc").arg(c.systemLanguage));
        // Writes under the code page just set, so the check below sees what that code page turns
        // each text into.
        ASSERT_TRUE(writeTraceFile(path, d, Stamp));
        const auto read = readTraceFile(path);
        ASSERT_TRUE(read);
        for (size_t table = 0; table < 3; ++table) {
            for (size_t row = 0; row < 8; ++row) {
                // Only the 16 written characters are compared, as the cut-off cell in row 6 needs.
                const QString written = d.cells[table][row].left(16);
                const auto listed =
                    std::find_if(c.unheld.begin(), c.unheld.end(), [&](const auto &u) { return u.first == written; });
                EXPECT_EQ(read->cells[table][row], listed != c.unheld.end() ? listed->second : written)
                    << c.systemLanguage << ' ' << table << ' ' << row;
            }
        }
    }
}

}  // namespace
