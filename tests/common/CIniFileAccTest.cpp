// The settings-file class over the profile functions.
#include "common/CIniFileAcc.h"

#include "tests/platform/FileFault.h"
#include "platform/core/Locale.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Each test points the program folder at a fresh temporary folder, where CIniFileAcc looks for
// zelqo.ini by default. The old folder is restored afterwards.
class CIniFileAccTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedFolder = platform::programFolder();
        platform::setProgramFolder(dir.path());
    }
    void TearDown() override { platform::setProgramFolder(savedFolder); }

    QString iniPath() const { return dir.filePath(QStringLiteral("zelqo.ini")); }
    // Truncate makes each call replace the whole file. A failing ASSERT returns only from this
    // helper, not from the test.
    void writeIni(const QByteArray &content) const
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QTemporaryDir dir;
    QString savedFolder;
};

// Both statuses read -1 before any call. Reading from a missing file gives "ERROR" and sets
// RdStatus to 0.
TEST_F(CIniFileAccTest, WithoutTheFileReadsErrorInTheProgramFolder)
{
    common::CIniFileAcc ini;
    EXPECT_EQ(ini.ININame(), iniPath());
    EXPECT_EQ(ini.RdStatus(), -1);
    EXPECT_EQ(ini.WrStatus(), -1);

    EXPECT_EQ(ini.Item("Config", "LANG"), "ERROR");
    EXPECT_EQ(ini.RdStatus(), 0);
    EXPECT_FALSE(QFile::exists(iniPath()));  // reading creates nothing
}

// Section and key match regardless of case. RdStatus is -1 after a found value and 0 whenever
// "ERROR" comes back. For example, the 300-character TEXT value returns 254 characters with status
// -1.
TEST_F(CIniFileAccTest, ReadsValuesWhateverTheCaseOfSectionAndKey)
{
    const QByteArray longValue(300, 'v');
    writeIni("[Other]\r\nLANG=SC\r\n"
             "[config]\r\nlang=jp\r\nTEXT=" +
             longValue + "\r\nSTORED=ERROR\r\nEMPTY=\r\n");
    struct Case {
        const char *section;
        const char *key;
        QString expected;
        int16_t rdStatus;
    };
    const Case cases[] = {
        {"Config", "LANG", "jp", -1},  // the value keeps its case
        {"CONFIG", "Lang", "jp", -1},
        {"Other", "LANG", "SC", -1},
        {"Config", "TEXT", QString(254, u'v'), -1},  // cut to 254 characters
        {"Config", "EMPTY", "", -1},
        {"Config", "STORED", "ERROR", 0},  // a stored "ERROR" counts as missing
        {"Config", "MISSING", "ERROR", 0},
        {"Nowhere", "LANG", "ERROR", 0},
    };
    common::CIniFileAcc ini;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        EXPECT_EQ(ini.Item(c.section, c.key), c.expected);
        EXPECT_EQ(ini.RdStatus(), c.rdStatus);
    }
}

// A leading UTF-8 byte order mark is skipped. CR, LF and CRLF all end a line, and the last line
// may have no line end at all.
TEST_F(CIniFileAccTest, ReadsFilesWithAByteOrderMarkAndAnyLineEnd)
{
    const QByteArray files[] = {
        "\xEF\xBB\xBF[Config]\r\nLANG=JP\r\n",
        "\xEF\xBB\xBF[Config]\rLANG=JP\r",
        "[Config]\rLANG=JP",
        "[Config]\nLANG=JP\n",
    };
    for (const QByteArray &content : files) {
        SCOPED_TRACE(content.toPercentEncoding().toStdString());
        writeIni(content);
        common::CIniFileAcc ini;
        EXPECT_EQ(ini.Item("Config", "LANG"), "JP");
        EXPECT_EQ(ini.RdStatus(), -1);
    }
}

// Both a sparse huge file and the endless /dev/zero must be read within the memory bound and give
// "ERROR". Writing into the huge file must fail with WrStatus 0 and leave the file's size
// unchanged.
TEST_F(CIniFileAccTest, AHugeWrongFileIsRefusedInBoundedMemory)
{
    ASSERT_TRUE(testsupport::makeSparseFile(QFile::encodeName(iniPath()), testsupport::kHugeFileBytes));
    for (const QString &path : {iniPath(), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        common::CIniFileAcc ini;
        ini.setININame(path);
        QString value;
        EXPECT_LT(testsupport::peakMemoryGrowthMiB([&] { value = ini.Item("Config", "LANG"); }),
                  testsupport::kBoundedReadMiB);
        EXPECT_EQ(value, "ERROR");
        EXPECT_EQ(ini.RdStatus(), 0);
    }
    common::CIniFileAcc ini;
    EXPECT_LT(testsupport::peakMemoryGrowthMiB([&] { ini.setItem("Config", "LANG", "EU"); }),
              testsupport::kBoundedReadMiB);
    EXPECT_EQ(ini.WrStatus(), 0);
    EXPECT_EQ(QFileInfo(iniPath()).size(), testsupport::kHugeFileBytes);
}

TEST_F(CIniFileAccTest, WritesGoToTheFileAndOtherObjectsSeeThem)
{
    // The comment line must survive the later writes, which the last check confirms.
    writeIni("; kept\r\n[Config]\r\nLANG=JP\r\n");
    common::CIniFileAcc reader;
    EXPECT_EQ(reader.Item("Config", "HINPOS"), "ERROR");

    // A second object writes while the reader is still alive. The reader's next lookups must see
    // the new values.
    common::CIniFileAcc writer;
    writer.setItem("Config", "HINPOS", "1");
    writer.setItem("Config", "LANG", "EU");
    EXPECT_EQ(writer.WrStatus(), -1);

    // The reader keeps no copy: it sees the new values at once.
    EXPECT_EQ(reader.Item("Config", "HINPOS"), "1");
    EXPECT_EQ(reader.RdStatus(), -1);
    EXPECT_EQ(reader.Item("Config", "LANG"), "EU");
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("; kept"));
}

TEST_F(CIniFileAccTest, WriteCreatesTheFileAndFailureIsReported)
{
    // The first write creates the missing file, and the value can be read straight back.
    common::CIniFileAcc ini;
    ini.setItem("Config", "SYNCAXIS0", "0");
    EXPECT_EQ(ini.WrStatus(), -1);
    EXPECT_EQ(ini.Item("Config", "SYNCAXIS0"), "0");

    // A file that cannot be created: its folder is a plain file.
    writeIni("[Config]\r\n");
    // This path puts a folder name on the plain file zelqo.ini, so both writing and reading fail.
    // Setting the name back makes the same object work again.
    ini.setININame(iniPath() + QStringLiteral("/zelqo.ini"));
    ini.setItem("Config", "SYNCAXIS0", "1");
    EXPECT_EQ(ini.WrStatus(), 0);
    EXPECT_EQ(ini.Item("Config", "SYNCAXIS0"), "ERROR");

    ini.setININame(iniPath());
    ini.setItem("Config", "SYNCAXIS0", "1");
    EXPECT_EQ(ini.WrStatus(), -1);
    EXPECT_EQ(ini.Item("Config", "SYNCAXIS0"), "1");
}

}  // namespace
