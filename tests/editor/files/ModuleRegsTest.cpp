// The registry helpers: a text or 32-bit value with the caller's key, name, type and
// default, and their silent failures.
#include "editor/files/ModuleRegs.h"

#include "tests/platform/FileFault.h"
#include "tests/support/TestSupport.h"
#include "platform/core/Locale.h"
#include "platform/core/Registry.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using namespace editor::ModuleRegs;
using platform::HKEY_CURRENT_USER;

const QString kKey = QStringLiteral("Software\\Quibel Systems Co., Ltd.\\ZELQO");
const QVariant kDefault = QStringLiteral("default");

class ModuleRegsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(platform::registryFile());
        platform::setAnsiCodePageForLanguage(1033);
    }
    void TearDown() override
    {
        QFile::setPermissions(platform::registryFile(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(platform::registryFile());
        platform::setAnsiCodePageForLanguage(1033);
        platform::setProgramFolder(QString());
    }
    static QVariant text(const QVariant &def = kDefault)
    {
        return GetRegValue(HKEY_CURRENT_USER, kKey, "VKM_1A", RegText, def);
    }
    static QVariant number(const QVariant &def = -7)
    {
        return GetRegValue(HKEY_CURRENT_USER, kKey, "VKM_1A", RegNumber, def);
    }
    static int16_t set(int32_t type, const QVariant &value)
    {
        return SetRegValue(HKEY_CURRENT_USER, kKey, "VKM_1A", type, value);
    }
};

TEST_F(ModuleRegsTest, FirstRunWithoutTheKeyGivesTheDefaults)
{
    platform::setProgramFolder("/opt/plexo");
    EXPECT_FALSE(platform::regKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(text(), kDefault);
    EXPECT_EQ(number(), QVariant(-7));
    EXPECT_EQ(DataFolder(), "/opt/plexo/data");

    StoreDataFolder("/home/me/Axis Data/");
    EXPECT_TRUE(platform::regKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(DataFolder(), "/home/me/Axis Data/");
}

// A text fits when its bytes in the ANSI code page, with the closing NUL, fit 256 bytes.
TEST_F(ModuleRegsTest, TextsUpTo255BytesReadBackWhole)
{
    const QString kana = QStringLiteral("\u30c7");  // two bytes in the Japanese code page
    struct Case {
        int language;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {1033, QString(255, u'a'), true},        {1033, QString(256, u'a'), false},
        {1033, QString(255, u'\u00e9'), true},  // one byte each in Windows-1252
        {1033, QString(255, u'\u30c7'), true},  // not in the code page: one "?" each, kept as written
        {1041, kana.repeated(127) + u'a', true}, {1041, kana.repeated(128), false},
    };
    for (const Case &c : cases) {
        platform::setAnsiCodePageForLanguage(c.language);
        EXPECT_EQ(set(RegText, c.text), -1);
        EXPECT_EQ(text(), c.fits ? QVariant(c.text) : kDefault)
            << c.text.size() << " characters, language " << c.language;
    }
}

TEST_F(ModuleRegsTest, NumbersAndTextsReadAsTheOtherType)
{
    EXPECT_EQ(set(RegNumber, 5), -1);
    EXPECT_EQ(platform::regQueryValue(HKEY_CURRENT_USER, kKey, "VKM_1A")->type, platform::REG_DWORD);
    EXPECT_EQ(number(), QVariant(5));
    EXPECT_EQ(text(), QVariant(QStringLiteral("\x05")));  // its four bytes up to the first NUL
    EXPECT_EQ(set(RegNumber, 0x00414243), -1);
    EXPECT_EQ(text(), QVariant(QStringLiteral("CBA")));
    EXPECT_EQ(set(RegNumber, -1), -1);
    EXPECT_EQ(number(), QVariant(-1));
    EXPECT_EQ(set(RegNumber, QStringLiteral("12")), -1);
    EXPECT_EQ(number(), QVariant(12));

    // A text of at most four bytes with its NUL reads as those bytes; a longer one not.
    EXPECT_EQ(set(RegText, QStringLiteral("ab")), -1);
    EXPECT_EQ(number(), QVariant(0x6261));
    EXPECT_EQ(set(RegText, QStringLiteral("abcd")), -1);
    EXPECT_EQ(number(), QVariant(-7));
    EXPECT_EQ(set(RegText, 42), -1);
    EXPECT_EQ(text(), QVariant(QStringLiteral("42")));
}

TEST_F(ModuleRegsTest, AnUnknownTypeWritesNothingAndReadsTheDefault)
{
    EXPECT_EQ(set(RegText, QStringLiteral("/data")), -1);
    EXPECT_EQ(set(3, QStringLiteral("/other")), 0);
    EXPECT_EQ(text(), QVariant(QStringLiteral("/data")));
    EXPECT_EQ(GetRegValue(HKEY_CURRENT_USER, kKey, "VKM_1A", 3, kDefault), kDefault);

    // Without the key the key is still made.
    EXPECT_EQ(SetRegValue(HKEY_CURRENT_USER, "Software\\New", "V", 2, 1), 0);
    EXPECT_TRUE(platform::regKeyExists(HKEY_CURRENT_USER, "Software\\New"));
    EXPECT_FALSE(platform::regQueryValue(HKEY_CURRENT_USER, "Software\\New", "V"));
}

TEST_F(ModuleRegsTest, FailuresAreSilent)
{
    // A value that is no number is the caller's error; nothing is written.
    EXPECT_EQ(testsupport::runtimeErrorOf([] { set(RegNumber, QStringLiteral("abc")); }), platform::ErrTypeMismatch);
    EXPECT_EQ(number(), QVariant(-7));

    // A store that cannot be written: False, and the default.
    QFile::remove(platform::registryFile());
    ASSERT_TRUE(QDir().mkdir(platform::registryFile()));
    EXPECT_EQ(set(RegText, QStringLiteral("/data")), 0);
    EXPECT_EQ(text(), kDefault);
    StoreDataFolder("/data");  // says nothing
    QDir().rmdir(platform::registryFile());
}

TEST_F(ModuleRegsTest, AStoreThatCannotBeReadWholeOrWrittenGivesTheDefaultFolder)
{
    platform::setProgramFolder(QStringLiteral("/opt/suite"));
    const QString fallback = QStringLiteral("/opt/suite/data");
    StoreDataFolder(QStringLiteral("/data/eep"));
    ASSERT_EQ(DataFolder(), QStringLiteral("/data/eep"));

    // Readable but read-only, whoever runs the program: the key cannot be opened to write.
    ASSERT_TRUE(
        QFile::setPermissions(platform::registryFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(DataFolder(), fallback);
    EXPECT_EQ(text(), kDefault);

    // Far larger than a registry can be.
    QFile::setPermissions(platform::registryFile(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(testsupport::makeSparseFile(QFile::encodeName(platform::registryFile()).constData(),
                                            testsupport::kHugeFileBytes));
    EXPECT_EQ(DataFolder(), fallback);
    StoreDataFolder(QStringLiteral("/data/other"));  // refused, silently
    EXPECT_EQ(QFileInfo(platform::registryFile()).size(), testsupport::kHugeFileBytes);
}

}  // namespace
