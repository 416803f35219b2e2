// Text files in the program's ANSI code page.
#include "platform/core/TextFile.h"

#include "tests/platform/FileFault.h"
#include "platform/core/FileReplace.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <utility>
#include <iconv.h>

using namespace platform;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    // The code page is set back to 1033 so that no test inherits another test's choice.
    void TearDown() override { setAnsiCodePageForLanguage(1033); }

    QString path(const char *name = "file.txt") const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray bytesOf(const QString &file) const
    {
        QFile f(file);
        // The "<missing>" marker keeps an absent file from equalling any expected content,
        // including "".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeBytes(const QString &file, const QByteArray &bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
};

TEST_F(TextFileTest, WritesCrLfWithOrWithoutTheLastLineBreak)
{
    // By default every line, including the last, ends in CRLF. false leaves the last line without
    // one, and an empty list writes an empty file.
    ASSERT_TRUE(writeTextLines(path(), {"first", "", "last"}));
    EXPECT_EQ(bytesOf(path()), "first\r\n\r\nlast\r\n");
    ASSERT_TRUE(writeTextLines(path(), {"first", "last"}, false));
    EXPECT_EQ(bytesOf(path()), "first\r\nlast");
    ASSERT_TRUE(writeTextLines(path(), {}));
    EXPECT_EQ(bytesOf(path()), "");
}

TEST_F(TextFileTest, ReadsAnyLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // CR, LF and CRLF each end a line. LF followed by CR is two ends, which gives an empty middle
    // line. A lone CRLF is one empty line, and an empty file has no lines.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // the last line without a break counts
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
        {"\r\n", {""}},
        {"", {}},
    };
    for (const Case &c : cases) {
        writeBytes(path(), c.bytes);
        int error = -1;
        const auto lines = readTextLines(path(), &error);
        ASSERT_TRUE(lines) << c.bytes.toStdString();
        EXPECT_EQ(*lines, c.lines) << c.bytes.toStdString();
        EXPECT_EQ(error, 0);
    }
}

TEST_F(TextFileTest, CodePageFollowsTheSystemLanguage)
{
    struct Case {
        int language;
        QString text;
        QByteArray bytes;
    };
    // Each language id selects a code page. A character that page lacks is written as '?'.
    const Case cases[] = {
        {1041, QString::fromUtf8("日本語 C:\\data ｱ"), "\x93\xfa\x96\x7b\x8c\xea C:\\data \xb1"},
        {1041, QString::fromUtf8("한"), "?"},  // not in the code page
        {2052, QString::fromUtf8("中文"), "\xd6\xd0\xce\xc4"},
        {1028, QString::fromUtf8("中文"), "\xa4\xa4\xa4\xe5"},
        {1042, QString::fromUtf8("한"), "\xc7\xd1"},
        {1033, QString::fromUtf8("é€°"), "\xe9\x80\xb0"},
        {1040, QString::fromUtf8("日x"), "?x"},
    };
    for (const Case &c : cases) {
        setAnsiCodePageForLanguage(c.language);
        ASSERT_TRUE(writeTextLines(path(), {c.text}, false));
        EXPECT_EQ(bytesOf(path()), c.bytes) << c.language;
        const auto back = readTextLines(path());
        ASSERT_TRUE(back);
        // Cases containing '?' lost characters on writing, so they cannot read back as the
        // original text.
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(*back, QStringList {c.text}) << c.language;
        }
    }
    setAnsiCodePageForLanguage(1041);
    EXPECT_EQ(ansiCodePageName(), "CP932");
    // The system's one, from its locale.
    const QByteArray savedLcAll = qgetenv("LC_ALL");
    // useSystemAnsiCodePage chooses from the locale in LC_ALL, and the C locale gives CP1252.
    for (const auto &[locale, page] : {std::pair {"zh_TW.UTF-8", "CP950"}, {"ko_KR.UTF-8", "CP949"}, {"C", "CP1252"}}) {
        qputenv("LC_ALL", locale);
        useSystemAnsiCodePage();
        EXPECT_EQ(ansiCodePageName(), page) << locale;
    }
    // qputenv with an empty value would leave LC_ALL set but empty, so it is unset when it was
    // empty before.
    qputenv("LC_ALL", savedLcAll);
    if (savedLcAll.isEmpty())
        qunsetenv("LC_ALL");
}

TEST_F(TextFileTest, BytesOutsideTheCodePageDoNotBreakReading)
{
    // 0x81 is undefined in Windows-1252 and comes back as the same byte; a broken
    // double-byte character becomes the replacement character.
    const QByteArray western("a\x81z");
    // 0x81 survives a round trip through fromAnsi and toAnsi unchanged.
    EXPECT_EQ(toAnsi(fromAnsi(western)), western);
    setAnsiCodePageForLanguage(1041);
    // A double-byte character cut off at the end, or followed by a byte that cannot complete it,
    // gives one U+FFFD, and the bytes after it are kept.
    EXPECT_EQ(fromAnsi("a\x82"), QStringLiteral("a") + QChar(0xfffd));
    EXPECT_EQ(fromAnsi("\x82 x"), QChar(0xfffd) + QStringLiteral(" x"));
}

// Every byte of Windows-1252 reads as the system's own converter reads it (an undefined
// one as the character of its number).
TEST_F(TextFileTest, WesternBytesReadAsTheSystemsConverterReadsThem)
{
    setAnsiCodePageForLanguage(1033);
    // iconv's CP1252 converter is the reference for each byte.
    iconv_t converter = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    for (int byte = 0; byte < 256; ++byte) {
        char in = char(byte);
        char16_t out = 0;
        char *inPtr = &in;
        char *outPtr = reinterpret_cast<char *>(&out);
        size_t inLeft = 1, outLeft = sizeof out;
        // An iconv failure marks the byte as undefined in CP1252. For such a byte, fromAnsi must
        // give the character with the byte's own number.
        const bool defined = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
        const QChar expected = defined ? QChar(out) : QChar(byte);
        // The trailing "a" checks that each byte converts to exactly one character and that
        // nothing after it is swallowed.
        EXPECT_EQ(fromAnsi(QByteArray(1, in) + "a"), QString(expected) + u'a') << "byte " << byte;
    }
    iconv_close(converter);
}

TEST_F(TextFileTest, OpenFailuresGiveTheRunTimeErrorNumber)
{
    struct Case {
        QString file;
        int error;
    };
    // The cases are a missing file, a missing folder, and a folder given in place of a file.
    const Case cases[] = {
        {path("missing.txt"), ErrFileNotFound},
        {dir.filePath("nofolder/file.txt"), ErrPathNotFound},
        {dir.path(), ErrPathFileAccess},
    };
    for (const Case &c : cases) {
        int error = 0;
        EXPECT_FALSE(readTextLines(c.file, &error)) << c.file.toStdString();
        EXPECT_EQ(error, c.error) << c.file.toStdString();
    }
}

TEST_F(TextFileTest, AFailedWriteLeavesTheOldFile)
{
    writeBytes(path(), "old\r\n");
    {
        // While diskFull is in scope the longer content cannot be written. The old file must stay,
        // with no leftover file beside it.
        testsupport::FileSizeLimit diskFull(8);
        QString error;
        EXPECT_FALSE(writeTextLines(path(), {"a longer new content"}, true, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(bytesOf(path()), "old\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"file.txt"});  // nothing left beside

    // Writing into a missing folder, or over a folder, also fails.
    EXPECT_FALSE(writeTextLines(dir.filePath("nofolder/file.txt"), {"x"}));
    EXPECT_FALSE(writeTextLines(dir.path(), {"x"}));
}

TEST_F(TextFileTest, AFullDiskGivesTheSystemsReason)
{
    QString error;
    {
        testsupport::FileSizeLimit diskFull(8);
        EXPECT_FALSE(replaceFile(path(), "a longer new content", &error));
    }
    // The reason is the system's own text for EFBIG, the error that the size limit raises.
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
}

TEST_F(TextFileTest, AByteOrderMarkIsSkipped)
{
    // The byte order mark is not part of the first line, and the bare CR splits the two lines.
    writeBytes(path(),
               "\xEF\xBB\xBF"
               "first\rsecond");
    EXPECT_EQ(readTextLines(path()), QStringList({"first", "second"}));
}

TEST_F(TextFileTest, ReadsNoMoreThanItsLimit)
{
    writeBytes(path(), "one\r\ntwo\r\nthree");
    struct Case {
        qsizetype limit;
        QStringList lines;
        bool whole;
    };
    // The file is 15 bytes. A limit of 14 cuts "three", so it is dropped. A limit of 9 stops
    // between CR and LF, yet "two" still counts. A limit of 4 ("one\r") gives one line, and 2
    // gives none.
    const Case cases[] = {
        {100, {"one", "two", "three"}, true},
        {15, {"one", "two", "three"}, true},
        {14, {"one", "two"}, false},  // the cut line is left out
        {9, {"one", "two"}, false},   // a line end cut between CR and LF
        {4, {"one"}, false},
        {2, {}, false},
    };
    for (const Case &c : cases) {
        // whole starts as the opposite of the expected value, so the check proves that the call
        // sets it.
        bool whole = !c.whole;
        EXPECT_EQ(readTextLines(path(), nullptr, c.limit, &whole), c.lines) << c.limit;
        EXPECT_EQ(whole, c.whole) << c.limit;
    }
}

}  // namespace
