// The registry stand-in: its file, keys and values found whatever their case, texts kept
// as written, and failures that change nothing.
#include "platform/core/Registry.h"

#include "tests/platform/FileFault.h"
#include "tests/support/TestSupport.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

using namespace platform;

// The key path holds spaces, a comma and periods, which must survive in the key's header line.
const QString kKey = QStringLiteral("Software\\Maker Co., Ltd.\\Tool");

class RegistryTest : public ::testing::Test {
protected:
    // Each test starts with no registry file.
    void SetUp() override { QFile::remove(registryFile()); }
    // Owner permissions are restored first so that a file left read-only can be removed. rmdir
    // removes the folder one test creates at the file's path.
    void TearDown() override
    {
        QFile::setPermissions(registryFile(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(registryFile());
        QDir().rmdir(registryFile());
    }
    static QByteArray fileBytes() { return testsupport::fileBytes(registryFile()); }
};

TEST_F(RegistryTest, ValuesAreKeptInOneFileInTheDocumentedLayout)
{
    // The store is registry.txt in the folder named by PLEXO_HOME.
    EXPECT_EQ(registryFile(), QDir(qEnvironmentVariable("PLEXO_HOME")).filePath("registry.txt"));
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, kKey, "Folder"));

    // Text is quoted, with '"' and '\' each escaped by a backslash. A DWORD is written as dword:
    // and eight lowercase hex digits, and each key's block ends with a blank line.
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, kKey, "Folder", {REG_SZ, "/data/a \"b\"\\c", 0}));
    // 0xFFFFFFFE exercises the top of the unsigned 32-bit range.
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, kKey, "Count", {REG_DWORD, QString(), 0xFFFFFFFEu}));
    EXPECT_EQ(fileBytes(),
              QByteArray("[HKEY_CURRENT_USER\\Software\\Maker Co., Ltd.\\Tool]\n"
                         "\"Folder\"=\"/data/a \\\"b\\\"\\\\c\"\n"
                         "\"Count\"=dword:fffffffe\n\n"));

    // Keys and names are found whatever their case; a value of another type is replaced.
    EXPECT_TRUE(regKeyExists(HKEY_CURRENT_USER, "software\\MAKER CO., LTD.\\tool"));
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "SOFTWARE\\Maker Co., Ltd.\\TOOL", "folder")->text, "/data/a \"b\"\\c");
    // Because names match whatever their case, "COUNT" replaces the DWORD stored as "Count" with
    // text.
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, kKey, "COUNT", {REG_SZ, "x", 0}));
    EXPECT_EQ(*regQueryValue(HKEY_CURRENT_USER, kKey, "count"), (RegValue {REG_SZ, "x", 0}));
    // Another root is another key.
    EXPECT_FALSE(regQueryValue(HKEY_LOCAL_MACHINE, kKey, "Folder"));
}

TEST_F(RegistryTest, TextsComeBackExactlyAsWritten)
{
    setAnsiCodePageForLanguage(1033);
    const QString texts[] = {QStringLiteral("/home/\u00e9l\u00e8ve/\u30c7\u30fc\u30bf/\u03a9"),
                             QStringLiteral(" two\nlines\r "), QString()};
    for (const QString &text : texts) {
        ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, kKey, "T", {REG_SZ, text, 0}));
        EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, kKey, "T")->text, text);
    }
    // Its bytes are those of the ANSI code page, with the closing NUL.
    EXPECT_EQ((RegValue {REG_SZ, QStringLiteral("a\u00e9\u30c7"), 0}).data(), QByteArray("a\xe9?\0", 4));
    // A DWORD's data is its four bytes, lowest first: 0x00414243 becomes 43 42 41 00, which is
    // "CBA\0".
    EXPECT_EQ((RegValue {REG_DWORD, QString(), 0x00414243}).data(), QByteArray("CBA\0", 4));
}

TEST_F(RegistryTest, AHandWrittenFileIsReadAndItsBadLinesSkipped)
{
    // These lines are each skipped while the rest of the file is still read: a value before any
    // key, a dword with only two hex digits, an unclosed quote, and a line with no '='.
    ASSERT_TRUE(testsupport::writeFileBytes(registryFile(),
                                            "; comment\n\"Stray\"=\"before any key\"\n"
                                            "[HKEY_CURRENT_USER\\A\\B]\r\n"
                                            "\"Good\"=\"yes\"\r\n"
                                            "\"Bad\"=dword:12\n"
                                            "\"Unclosed\"=\"text\n"
                                            "no value line\n"
                                            "\"N\"=dword:0000000A\n"));
    ASSERT_TRUE(regQueryValue(HKEY_CURRENT_USER, "A\\B", "Good"));
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "A\\B", "Good")->text, "yes");
    ASSERT_TRUE(regQueryValue(HKEY_CURRENT_USER, "A\\B", "N"));
    // dword:0000000A reads as 10, so uppercase hex digits are accepted.
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "A\\B", "N")->number, 10u);
    for (const char *name : {"Stray", "Bad", "Unclosed"})
        EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, "A\\B", name)) << name;
}

TEST_F(RegistryTest, FailuresChangeNothing)
{
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, kKey, "Keep", {REG_SZ, "kept", 0}));
    const QByteArray before = fileBytes();
    struct Case {
        HKEY root;
        QString path;
        int32_t type;
    };
    // Each case is refused: an unknown root handle, an empty path, an empty part from a doubled or
    // leading backslash, a newline in the path, or type 3.
    const Case cases[] = {
        {0x12345678u, kKey, REG_SZ},             // no root key
        {HKEY_CURRENT_USER, QString(), REG_SZ},  // no path
        {HKEY_CURRENT_USER, "A\\\\B", REG_SZ},   // an empty part
        {HKEY_CURRENT_USER, "\\A", REG_SZ},
        {HKEY_CURRENT_USER, "A\nB", REG_SZ},
        {HKEY_CURRENT_USER, kKey, 3},  // neither text nor number
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(regSetValue(c.root, c.path, "V", {c.type, "v", 1})) << c.path.toStdString();
        EXPECT_FALSE(regQueryValue(c.root, c.path, "V"));
    }
    // The refused writes left the file byte for byte as it was.
    EXPECT_EQ(fileBytes(), before);

    // A store that cannot be written or read: false and no value.
    QFile::remove(registryFile());
    // A folder at the file's path can be neither read nor written.
    ASSERT_TRUE(QDir().mkdir(registryFile()));
    EXPECT_FALSE(regCreateKey(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, kKey, "Keep", {REG_SZ, "new", 0}));
    EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, kKey, "Keep"));
}

TEST_F(RegistryTest, AFileTooLargeOrEndlessGivesNothingAndIsNeverWrittenOver)
{
    struct Case {
        const char *name;
        std::function<bool()> make;
    };
    const Case cases[] = {
        {"100 MiB",
         [] {
             // A sparse file gives a huge size without using that much disk.
             return testsupport::makeSparseFile(QFile::encodeName(registryFile()).constData(),
                                                testsupport::kHugeFileBytes);
         }},
        {"just over the limit",
         [] {
             // kRegistryFileLimit filler bytes plus the header line put the file just past the
             // limit.
             return testsupport::writeFileBytes(registryFile(),
                                                "[HKEY_CURRENT_USER\\A]\n" + QByteArray(kRegistryFileLimit, ';'));
         }},
        {"a link to an endless device", [] { return QFile::link(QStringLiteral("/dev/zero"), registryFile()); }},
    };
    for (const Case &c : cases) {
        QFile::remove(registryFile());
        ASSERT_TRUE(c.make()) << c.name;
        const qint64 size = QFileInfo(registryFile()).size();
        // The peak memory growth while reading must stay under kBoundedReadMiB, which shows the
        // reader stops at its limit rather than loading everything.
        const long grown = testsupport::peakMemoryGrowthMiB([] {
            EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, "A", "V"));
            EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "A"));
        });
        EXPECT_LT(grown, testsupport::kBoundedReadMiB) << c.name;
        // A write would lose what could not be read: it is refused, with the reason.
        QString error;
        EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, "A", "V", {REG_SZ, "x", 0}, &error)) << c.name;
        EXPECT_TRUE(error.contains(QStringLiteral("cannot be read"))) << error.toStdString();
        // The unchanged size shows that the refused write did not rewrite the file.
        EXPECT_EQ(QFileInfo(registryFile()).size(), size) << c.name;
    }
    QFile::remove(registryFile());
}

TEST_F(RegistryTest, AWriteKeepsEveryOtherLineByteForByte)
{
    // Bytes that are no UTF-8 in another key's path and values, comments and lines that
    // cannot be read, and a key line that ends in blanks.
    const QByteArray other = "; before any key\n\n"
                             "[HKEY_CURRENT_USER\\Caf\xe9]\n\"Folder\"=\"/data/\xff\xfe\"\n; note\n\"Bad\"=dword:12\n"
                             "\"Bin\"=\"\xc3\"\n\n";
    ASSERT_TRUE(testsupport::writeFileBytes(registryFile(),
                                            other + "[HKEY_CURRENT_USER\\A\\B]  \t\r\n\"Old\"=dword:00000001\r\n"));
    ASSERT_TRUE(regQueryValue(HKEY_CURRENT_USER, "A\\B", "Old"));
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "A\\B", "Old")->number, 1u);

    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "A\\B", "New", {REG_SZ, "n", 0}));
    // The new value follows the key's last line and ends in CRLF, like that line. The header's
    // trailing blanks are kept.
    EXPECT_EQ(fileBytes(), other + "[HKEY_CURRENT_USER\\A\\B]  \t\r\n\"Old\"=dword:00000001\r\n\"New\"=\"n\"\r\n");
    // The "Bad" line, skipped when reading, still stays in the file.
    EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, QString::fromUtf8("Caf\xe9"), "Bad"));
}

TEST_F(RegistryTest, AWriteChangesOneLineAndKeepsLineEndsBlanksAndBlankLines)
{
    // crlf ends with no final line end. lf has a comment with trailing blanks, followed by three
    // blank lines.
    const QByteArray crlf =
        "; settings\r\n[HKEY_CURRENT_USER\\A]  \r\n\"V\"=dword:00000001\t \r\n\"W\"=\"w\"\r\n\r\n\r\n"
        "[HKEY_CURRENT_USER\\B]\r\n\"X\"=\"x\"";
    const QByteArray lf =
        "[HKEY_CURRENT_USER\\A]\n\"V\"=dword:00000001\n; kept  \n\n\n\n[HKEY_CURRENT_USER\\B] \n\"X\"=\"x\"\n";
    struct Case {
        const char *name;
        QByteArray before;
        QString key, value;
        QByteArray after;
    };
    // In order: a changed line loses its trailing "\t " but keeps its CRLF; a value added at the
    // end gets a CRLF before it and none after; a new key comes with a trailing blank line; a
    // value goes after the comment and before the blank lines; "b"/"x" match B/X and replace text
    // with a number; and the changed line keeps its own CRLF among mixed ends.
    const Case cases[] = {
        {"CR LF: a value changed", crlf, "A", "V",
         "; settings\r\n[HKEY_CURRENT_USER\\A]  \r\n\"V\"=dword:00000007\r\n\"W\"=\"w\"\r\n\r\n\r\n"
         "[HKEY_CURRENT_USER\\B]\r\n\"X\"=\"x\""},
        {"CR LF: a value added to the last key, no line end at the end", crlf, "B", "Y",
         crlf + "\r\n\"Y\"=dword:00000007"},
        {"CR LF: a key added", crlf, "C", "Z", crlf + "\r\n[HKEY_CURRENT_USER\\C]\r\n\"Z\"=dword:00000007\r\n\r\n"},
        {"LF: a value added after the key's last line, blank lines kept", lf, "A", "Y",
         "[HKEY_CURRENT_USER\\A]\n\"V\"=dword:00000001\n; kept  \n\"Y\"=dword:00000007\n\n\n\n"
         "[HKEY_CURRENT_USER\\B] \n\"X\"=\"x\"\n"},
        {"LF: a text changed to a number", lf, "b", "x",
         "[HKEY_CURRENT_USER\\A]\n\"V\"=dword:00000001\n; kept  \n\n\n\n[HKEY_CURRENT_USER\\B] \n\"X\"=dword:00000007\n"},
        {"mixed line ends", "[HKEY_CURRENT_USER\\A]\r\n\"V\"=\"v\"\n\"W\"=\"w\"\r\n", "A", "W",
         "[HKEY_CURRENT_USER\\A]\r\n\"V\"=\"v\"\n\"W\"=dword:00000007\r\n"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(testsupport::writeFileBytes(registryFile(), c.before));
        ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, c.key, c.value, {REG_DWORD, QString(), 7})) << c.name;
        EXPECT_EQ(fileBytes(), c.after) << c.name;
        EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, c.key, c.value)->number, 7u) << c.name;
    }
}

TEST_F(RegistryTest, AStoreThatCanBeReadButNotWrittenGivesNothingToAWriter)
{
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, kKey, "Folder", {REG_SZ, "/data", 0}));
    const QByteArray before = fileBytes();
    // Read-only by its permissions, whoever runs the program.
    ASSERT_TRUE(QFile::setPermissions(registryFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // A read-only file still answers a Read query, while a ReadWrite query fails even though the
    // value exists.
    EXPECT_TRUE(regQueryValue(HKEY_CURRENT_USER, kKey, "Folder", RegAccess::Read));
    EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, kKey, "Folder", RegAccess::ReadWrite));
    QString error;
    // The refused write gives a reason and leaves the file unchanged.
    EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, kKey, "Folder", {REG_SZ, "/other", 0}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(), before);
}

}  // namespace
