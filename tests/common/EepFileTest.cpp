/*
 * Checks that .eep files holding an actuator data set are written and read correctly; a data set
 * is a parameter block, point blocks of kWordsPerBlock words and one extra parameter word. Output
 * for the editor and command-tool styles must match the sample fixtures byte for byte. Reads are
 * checked against those fixtures, against random sets written back, and against fixture lines
 * altered in ways the reader must accept or refuse. A refusal must give an error number and
 * message and leave the target equal to sentinelSet. Huge files, files that are not regular, and
 * failed writes are checked for bounded memory, refusal and keeping the old file.
 */
#include "common/EepFile.h"

#include "tests/common/EepTestData.h"
#include "tests/platform/FileFault.h"
#include "tests/support/TestSupport.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace common;
using eeptest::sentinelSet;

namespace {

// The data set of the sample fixtures: every word different, odd words negative, and the
// line example of words 12..15.
int32_t sampleWord(int block, int k)
{
    // The block fills the top byte and k the next one, so every word differs. For example, block 2
    // and k 3 give v = 0x0203BEEF. Because k is odd, the word is ~v = 0xFDFC4110, which is
    // negative as an int32_t.
    const uint32_t v = uint32_t(block) << 24 | uint32_t(k) << 16 | 0xBEEFu;
    return static_cast<int32_t>(k % 2 ? ~v : v);
}

ActuatorDataSet sampleSet()
{
    ActuatorDataSet set;
    for (int k = 0; k < kWordsPerBlock; ++k) {
        set.params.item[k] = k;
        set.params.value[k] = sampleWord(0, k);
        for (int p = 0; p < kPointCount; ++p) {
            set.points[p].item[k] = k;
            set.points[p].value[k] = sampleWord(p + 1, k);
        }
    }
    set.params.value[0] = std::numeric_limits<int32_t>::min();
    set.params.value[1] = std::numeric_limits<int32_t>::max();
    set.params.value[12] = 100;
    set.params.value[13] = -1;
    set.params.value[14] = 0;
    set.params.value[15] = 4096;
    set.extParam = -2;
    return set;
}

// The stamp is fixed so that the header's time line is the same on every run and matches the
// fixtures.
const QDateTime kStamp(QDate(2025, 3, 5), QTime(17, 8, 9));

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An empty array on open failure makes a comparison against any non-empty fixture fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a fixture, split here so that the reader is tested on its own.
QStringList fixtureLines(const QString &name)
{
    // Latin-1 turns each byte into one character. The final CRLF leaves an empty last entry, which
    // is dropped so that the list holds exactly the file's lines.
    QStringList lines = QString::fromLatin1(fileBytes(testsupport::fixture(name))).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Index of the line that holds words 28..31 of block b (-1 the parameters).
qsizetype lastItemLine(int point)
{
    return 10 + 9 * (point + 1);
}

// The extra word line is the file's last line.
constexpr qsizetype kExtLine = kEepLineCount - 1;

}  // namespace

TEST(EepWrite, EditorAndCommandToolFilesFollowTheLayoutByteForByte)
{
    struct Case {
        EepWriteStyle style;
        const char *fixture;
    };
    // The two styles produce different fixtures from the same sample set and stamp.
    const Case cases[] = {
        {editorEepStyle(QStringLiteral("sample_editor.eep")), "eep/sample_editor.eep"},
        {commandToolEepStyle(QStringLiteral("AXIS1")), "eep/sample_cmdtool.eep"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("out.eep"));
        ASSERT_TRUE(writeEepFile(path, sampleSet(), c.style, nullptr, kStamp)) << c.fixture;
        EXPECT_EQ(fileBytes(path), fileBytes(testsupport::fixture(QString::fromLatin1(c.fixture)))) << c.fixture;
    }
}

TEST(EepWrite, LinesHaveTheirLengthsAndEveryOneEndsWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("axis1.eep"));
    ASSERT_TRUE(writeEepFile(path, sampleSet(), editorEepStyle(QStringLiteral("axis1.eep")), nullptr, kStamp));
    const QByteArray bytes = fileBytes(path);
    EXPECT_EQ(bytes.count('\n'), kEepLineCount);
    EXPECT_EQ(bytes.count("\r\n"), kEepLineCount);
    EXPECT_TRUE(bytes.endsWith("00:FFFFFFFE\r\n"));
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[0], ";*********  axis1.eep  *********\r");
    EXPECT_EQ(lines[1], "; Date = 03-05-2025 , Time = 17:08:09\r");
    for (qsizetype i = 2; i < kExtLine; ++i)
        EXPECT_EQ(lines[i].size(), 38 + 1) << "line " << i + 1;
    EXPECT_EQ(lines[kExtLine].size(), 11 + 1);
    EXPECT_EQ(lines[6], "0C:00000064,FFFFFFFF,00000000,00001000\r");
}

TEST(EepRead, FilesOfBothWritersGiveEveryWord)
{
    // Each fixture reads back to sampleSet. extParamText keeps the extra word line as written.
    for (const char *name : {"eep/sample_editor.eep", "eep/sample_cmdtool.eep"}) {
        const EepReadResult result = readEepFile(testsupport::fixture(QString::fromLatin1(name)));
        ASSERT_TRUE(result) << name << ": " << qPrintable(result.error);
        EXPECT_EQ(*result.data, sampleSet()) << name;
        EXPECT_TRUE(result.hasExtParamLine);
        EXPECT_EQ(result.extParamText, QStringLiteral("00:FFFFFFFE"));
    }
}

TEST(EepRead, WrittenFilesReadBackWordForWord)
{
    // The fixed seed makes any failure repeat. Random words cover bit patterns that sampleSet does
    // not.
    std::mt19937 random(2024);
    ActuatorDataSet set;
    for (int k = 0; k < kWordsPerBlock; ++k) {
        set.params.item[k] = k;
        set.params.value[k] = static_cast<int32_t>(random());
        for (PointBlock &point : set.points) {
            point.item[k] = k;
            point.value[k] = static_cast<int32_t>(random());
        }
    }
    set.extParam = static_cast<int32_t>(random());
    QTemporaryDir dir;
    for (const EepWriteStyle &style :
         {editorEepStyle(QStringLiteral("a.eep")), commandToolEepStyle(QStringLiteral("A"))}) {
        const QString path = dir.filePath(QStringLiteral("a.eep"));
        ASSERT_TRUE(writeEepFile(path, set, style));
        const EepReadResult result = readEepFile(path);
        ASSERT_TRUE(result) << qPrintable(result.error);
        EXPECT_EQ(*result.data, set);
    }
}

TEST(EepRead, ToleratesWhatTheLayoutLeavesOpen)
{
    using Mutation = std::function<void(QStringList &)>;
    struct Case {
        const char *name;
        Mutation mutate;
        int32_t extParam;
        bool hasExtParamLine;
    };
    // Each change must still read as sampleSet, with the listed extParam and line flag. The short
    // item 1a gives 26, and a missing extra word line gives 0 and false.
    const Case cases[] = {
        {"lower-case digits",
         [](QStringList &l) {
             for (QString &s : l)
                 s = s.toLower();
         },
         -2, true},
        {"items with a longer prefix",
         [](QStringList &l) {
             // A longer prefix on every item is accepted, because only an item's last eight
             // characters count.
             for (qsizetype i = 3; i < kExtLine; ++i)
                 if (!l[i].startsWith(QLatin1Char(';')))
                     l[i] = QStringLiteral("xx") + l[i].replace(QLatin1Char(','), QStringLiteral(",xx"));
         },
         -2, true},
        {"blanks around items",
         [](QStringList &l) {
             for (qsizetype i = 3; i < kEepLineCount; ++i)
                 l[i] =
                     QStringLiteral(" ") + l[i].replace(QLatin1Char(','), QStringLiteral(" , ")) + QStringLiteral("\t");
         },
         -2, true},
        {"one item per line",
         [](QStringList &l) {
             QStringList out;
             for (qsizetype i = 0; i < l.size(); ++i)
                 out << (i < 3 || i == kExtLine || l[i].startsWith(QLatin1Char(';')) ? QStringList {l[i]}
                                                                                     : l[i].split(QLatin1Char(',')));
             l = out;
         },
         -2, true},
        {"header and section lines hold anything",
         [](QStringList &l) {
             l[0] = QString();
             l[1] = QStringLiteral("00:ZZZZZZZZ");
             l[lastItemLine(-1) + 1] = QStringLiteral("POINT 7");
         },
         -2, true},
        {"no extra word line", [](QStringList &l) { l.removeLast(); }, 0, false},
        {"lines after the extra word line", [](QStringList &l) { l << QStringLiteral("junk,junk") << QString(); }, -2,
         true},
        {"short extra word", [](QStringList &l) { l[kExtLine] = QStringLiteral("1a"); }, 26, true},
        {"blank lines after the points",
         [](QStringList &l) {
             l.removeLast();
             l << QString() << QStringLiteral("  ") << QString();
         },
         0, false},
        {"blank lines before the extra word", [](QStringList &l) { l.insert(kExtLine, QString()); }, -2, true},
        {"extra word as one item", [](QStringList &l) { l[kExtLine] += QStringLiteral(",junk"); }, -2, true},
    };
    for (const Case &c : cases) {
        QStringList lines = fixtureLines(QStringLiteral("eep/sample_editor.eep"));
        c.mutate(lines);
        const EepReadResult result = readEepLines(lines);
        ASSERT_TRUE(result) << c.name << ": " << qPrintable(result.error);
        ActuatorDataSet expected = sampleSet();
        expected.extParam = c.extParam;
        EXPECT_EQ(*result.data, expected) << c.name;
        EXPECT_EQ(result.hasExtParamLine, c.hasExtParamLine) << c.name;
    }
}

TEST(EepRead, ItemValueIsItsLastEightCharactersInHexadecimal)
{
    struct Case {
        const char *item;
        std::optional<int32_t> value;
    };
    // Blanks are trimmed, and then the last eight characters are read as hex; 80000000 wraps to
    // int32_t min. A shorter item is read whole, so 1a gives 26, while 1C:ABCD still holds the
    // colon and is refused. A minus sign is not a hex digit.
    const Case cases[] = {
        {"1C:0000abcd", 0xABCD},
        {"0000ABCD", 0xABCD},
        {"xx0000ABCD", 0xABCD},
        {"FFFFFFFF", -1},
        {"80000000", std::numeric_limits<int32_t>::min()},
        {" 0000001a ", 26},
        {"1a", 26},  // shorter items are taken as they stand
        {"00:1234567G", std::nullopt},
        {"--------", std::nullopt},
        {"1C:ABCD", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(eepItemValue(QString::fromLatin1(c.item)), c.value) << '"' << c.item << '"';
}

TEST(EepRead, FailureGivesNoDataSetAndLeavesTheTargetAlone)
{
    using Mutation = std::function<void(QStringList &)>;
    struct Case {
        const char *name;
        Mutation mutate;
        int errorNumber;
    };
    // Bad words give 13 and a file that ends before the last point block gives 62. chop(9) removes
    // one ",00000000" and so leaves 31 items.
    const Case cases[] = {
        {"31 items in the parameter block", [](QStringList &l) { l[lastItemLine(-1)].chop(9); }, 13},
        {"33 items in the parameter block", [](QStringList &l) { l[lastItemLine(-1)] += QStringLiteral(",00000000"); },
         13},
        {"an item that is not hexadecimal",
         [](QStringList &l) { l[lastItemLine(3) - 2] = QStringLiteral("14:00000000,1234567G,00000000,00000000"); }, 13},
        {"an empty item", [](QStringList &l) { l[4].replace(QStringLiteral(","), QStringLiteral(",,")); }, 13},
        {"a bad extra word line", [](QStringList &l) { l[kExtLine] = QStringLiteral("00:0000000G"); }, 13},
        {"a short extra word item with its prefix", [](QStringList &l) { l[kExtLine] = QStringLiteral("00:1234"); },
         13},
        {"ends inside point 0F", [](QStringList &l) { l = l.mid(0, kExtLine - 2); }, 62},
        {"ends after the section line of point 0F", [](QStringList &l) { l = l.mid(0, lastItemLine(14) + 2); }, 62},
        {"only the header", [](QStringList &l) { l = l.mid(0, 3); }, 62},
        {"empty", [](QStringList &l) { l.clear(); }, 62},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.eep"));
    for (const Case &c : cases) {
        QStringList lines = fixtureLines(QStringLiteral("eep/sample_editor.eep"));
        c.mutate(lines);
        ASSERT_TRUE(platform::writeTextLines(path, lines)) << c.name;
        ActuatorDataSet target = sentinelSet();
        EepReadResult result;
        EXPECT_FALSE(readEepFileInto(path, target, &result)) << c.name;
        EXPECT_FALSE(result.data.has_value()) << c.name;
        EXPECT_EQ(result.errorNumber, c.errorNumber) << c.name << ": " << qPrintable(result.error);
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_EQ(target, sentinelSet()) << c.name;
    }
}

TEST(EepRead, AFailureQuotesTheFileWithItsControlCharactersShown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nul.eep"));
    QStringList lines = fixtureLines(QStringLiteral("eep/sample_editor.eep"));
    lines[5] = QStringLiteral("08:") + QChar(u'\0') + QStringLiteral("\x01zz,00000000,00000000,00000000");
    ASSERT_TRUE(platform::writeTextLines(path, lines));
    const EepReadResult result = readEepFile(path);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Line 6: \"08:\\0\\x01zz\" is not a hexadecimal number")))
        << qPrintable(result.error);
}

TEST(EepRead, MissingFileIsAFileErrorAndLeavesTheTargetAlone)
{
    ActuatorDataSet target = sentinelSet();
    EepReadResult result;
    EXPECT_FALSE(readEepFileInto(testsupport::testHome() + QStringLiteral("/no-such.eep"), target, &result));
    // A file that does not exist gives error 53.
    EXPECT_EQ(result.errorNumber, 53);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(target, sentinelSet());
}

TEST(EepRead, AnythingButARegularFileIsRefusedAtOnceAndNamed)
{
    const QTemporaryDir dir;
    // Each kind from kNotAFile must be refused with ErrPathFileAccess. The message must name both
    // the path and the kind, and the read must not have waited on the path.
    for (const testsupport::NotAFile kind : testsupport::kNotAFile) {
        const QString path = dir.filePath(QStringLiteral("axis.eep"));
        ASSERT_TRUE(testsupport::makeNotAFile(kind, path)) << testsupport::nameOf(kind);
        ActuatorDataSet target = sentinelSet();
        EepReadResult result;
        EXPECT_FALSE(testsupport::waitedOnFifo(path, [&] { EXPECT_FALSE(readEepFileInto(path, target, &result)); }))
            << testsupport::nameOf(kind);
        EXPECT_EQ(result.errorNumber, platform::ErrPathFileAccess) << testsupport::nameOf(kind);
        EXPECT_TRUE(result.error.contains(path) && result.error.contains(testsupport::nameOf(kind)))
            << result.error.toStdString();
        EXPECT_EQ(target, sentinelSet());
        testsupport::removeNotAFile(path);
    }
}

TEST(EepRead, AHugeFileIsReadInBoundedMemory)
{
    QTemporaryDir dir;
    const QString wrong = dir.filePath(QStringLiteral("wrong.eep"));
    ASSERT_TRUE(testsupport::makeSparseFile(QFile::encodeName(wrong), testsupport::kHugeFileBytes));
    // A whole data set with a huge tail: what follows the extra word line is not read.
    const QString tail = dir.filePath(QStringLiteral("tail.eep"));
    ASSERT_TRUE(writeEepFile(tail, sampleSet(), editorEepStyle(QStringLiteral("tail.eep")), nullptr, kStamp));
    ASSERT_EQ(::truncate(QFile::encodeName(tail), testsupport::kHugeFileBytes), 0);
    struct Case {
        QString path;
        bool reads;
        int errorNumber;
    };
    // An endless device is no file: refused before a byte is read.
    const Case cases[] = {{wrong, false, 13}, {QStringLiteral("/dev/zero"), false, 75}, {tail, true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ActuatorDataSet target = sentinelSet();
        EepReadResult result;
        EXPECT_LT(testsupport::peakMemoryGrowthMiB([&] { readEepFileInto(c.path, target, &result); }),
                  testsupport::kBoundedReadMiB);
        EXPECT_EQ(target, c.reads ? sampleSet() : sentinelSet());
        EXPECT_EQ(result.errorNumber, c.errorNumber);
    }
}

TEST(EepWrite, FailedWriteIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.eep"));
    ASSERT_TRUE(writeEepFile(path, sampleSet(), editorEepStyle(QStringLiteral("a.eep")), nullptr, kStamp));
    const QByteArray old = fileBytes(path);
    QString error;
    {
        // Writes past 2000 bytes fail with EFBIG, partway through the file. The error text must be
        // the system's text for EFBIG.
        testsupport::FileSizeLimit diskFull(2000);  // less than a whole file
        EXPECT_FALSE(writeEepFile(path, sentinelSet(), editorEepStyle(QStringLiteral("a.eep")), &error));
    }
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));  // the system's reason
    EXPECT_EQ(fileBytes(path), old);
    // Only a.eep remains in the folder, so the failed write left no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("a.eep")});

    // a.eep is a plain file, so a path beneath it cannot be created, and the failure must carry a
    // message.
    const QString notAFolder = dir.filePath(QStringLiteral("a.eep"));
    error.clear();
    EXPECT_FALSE(writeEepFile(notAFolder + QStringLiteral("/b.eep"), sampleSet(),
                              editorEepStyle(QStringLiteral("b.eep")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(EepWrite, ALineBreakInTheTitleDoesNotBreakTheLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.eep"));
    // CR and LF in the title each become a space, so a\r\nb.eep is shown as "a  b.eep" and the
    // layout still reads back as sampleSet.
    ASSERT_TRUE(writeEepFile(path, sampleSet(), editorEepStyle(QStringLiteral("a\r\nb.eep")), nullptr, kStamp));
    EXPECT_TRUE(fileBytes(path).startsWith(";*********  a  b.eep  *********\r\n; Date = "));
    const EepReadResult result = readEepFile(path);
    ASSERT_TRUE(result) << qPrintable(result.error);
    EXPECT_EQ(*result.data, sampleSet());
}
