/*
 * Tests the editor's EEP file functions against the module's shared data set. They cover loading
 * the shipped default.eep along with the new document and CSV names it sets, the fatal box when
 * that file is missing or truncated, reading that replaces the data set only on full success, and
 * writing with a title line that reads back equal. Each fixture test gets its own temporary
 * program folder with an empty data folder and resets the module data before and after. A last
 * test checks that the shipped default.eep holds sane values for a linear actuator.
 */
#include "common/EepFile.h"

#include "tests/common/EepTestData.h"
#include "tests/support/TestSupport.h"
#include "editor/ModuleData.h"
#include "editor/files/EepFileEditor.h"
#include "common/WordVocabulary.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace editor;
using common::ActuatorDataSet;
using eeptest::sentinelSet;

namespace {

// The default file as built into the binary folder; tests copy it into their temporary program
// folder.
const QString kShippedDefault = QDir(QStringLiteral(PLEXO_BIN_DIR)).filePath(QStringLiteral("default.eep"));

ActuatorDataSet fixtureSet(const QString &path)
{
    // A failed read is recorded as a test failure, but an empty data set is returned so the test
    // can go on.
    const common::EepReadResult result = common::readEepFile(path);
    EXPECT_TRUE(result) << qPrintable(path) << ": " << qPrintable(result.error);
    return result.data.value_or(ActuatorDataSet());
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // Empty bytes when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder of its own with an empty data folder, and a fresh data set.
class EditorEep : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is global state, so it is saved here and restored in TearDown.
        savedFolder_ = platform::programFolder();
        platform::setProgramFolder(folder_.path());
        QDir(folder_.path()).mkdir(QStringLiteral("data"));
        // Every test starts from a fresh data set, whatever the previous one left.
        ModuleData::reset();
    }
    void TearDown() override
    {
        ModuleData::reset();
        platform::setProgramFolder(savedFolder_);
    }
    QString inFolder(const QString &name) const { return QDir(folder_.path()).filePath(name); }

    QTemporaryDir folder_;
    QString savedFolder_;
};

}  // namespace

TEST_F(EditorEep, LoadDefaultFileTakesTheDefaultDataSetAndNamesNewEep)
{
    ASSERT_TRUE(QFile::copy(kShippedDefault, inFolder(QStringLiteral("default.eep"))));
    // A sentinel set shows whether loading replaced the data set at all.
    ModuleData::state().DataSet = sentinelSet();
    ModuleData::state().DisplayMode = common::DisplayDecimal;
    testsupport::BoxRecorder boxes;

    EXPECT_TRUE(LoadDefaultFile());

    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(ModuleData::state().DataSet, fixtureSet(kShippedDefault));
    // Names are made for a new document in the data folder, but the file itself is not created.
    EXPECT_EQ(ModuleData::state().DocumentPath, inFolder(QStringLiteral("data/new.eep")));
    EXPECT_EQ(ModuleData::state().CsvPath, inFolder(QStringLiteral("data/new.csv")));
    EXPECT_FALSE(QFile::exists(ModuleData::state().DocumentPath));
    // Loading the default leaves the display mode as it was.
    EXPECT_EQ(ModuleData::state().DisplayMode, common::DisplayDecimal);
}

TEST_F(EditorEep, WithoutAReadableDefaultFileTheEditorEndsWithTheFatalBox)
{
    struct Case {
        const char *name;
        std::optional<QByteArray> content;
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"truncated", readBytes(kShippedDefault).left(600)},
    };
    for (const Case &c : cases) {
        // Each case starts without any default file in the folder.
        QFile::remove(inFolder(QStringLiteral("default.eep")));
        if (c.content)
            writeBytes(inFolder(QStringLiteral("default.eep")), *c.content);
        ModuleData::state().DataSet = sentinelSet();
        testsupport::BoxRecorder boxes;

        EXPECT_FALSE(LoadDefaultFile()) << c.name;

        ASSERT_EQ(boxes.calls().size(), 1u) << c.name;
        EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Default.EEP has been removed"));
        EXPECT_EQ(boxes.calls()[0].title, QStringLiteral("Fatal Error !!!"));
        EXPECT_EQ(boxes.calls()[0].style, platform::vbCritical);
        // The failed load leaves the data set exactly as it was.
        EXPECT_EQ(ModuleData::state().DataSet, sentinelSet()) << c.name;
    }
}

TEST_F(EditorEep, ReadEepFileReplacesTheDataSetOnlyWhenTheWholeFileWasRead)
{
    const QString good = testsupport::fixture(QStringLiteral("eep/sample_cmdtool.eep"));
    QByteArray badExtWord = readBytes(good);
    // Replacing only the final byte spoils just the last line, after every point has already been
    // read.
    badExtWord.chop(1);
    badExtWord += "G";  // the last line no longer hexadecimal, after all 16 points
    writeBytes(inFolder(QStringLiteral("bad.eep")), badExtWord);

    for (const QString &path : {inFolder(QStringLiteral("bad.eep")), inFolder(QStringLiteral("missing.eep"))}) {
        ModuleData::state().DataSet = sentinelSet();
        QString error;
        EXPECT_FALSE(ReadEepFile(path, &error)) << qPrintable(path);
        EXPECT_FALSE(error.isEmpty());
        // Neither a partly readable file nor a missing one changes the data set.
        EXPECT_EQ(ModuleData::state().DataSet, sentinelSet()) << qPrintable(path);
    }
    EXPECT_TRUE(ReadEepFile(good));
    EXPECT_EQ(ModuleData::state().DataSet, fixtureSet(good));
}

TEST_F(EditorEep, WriteEepFileWritesTheDataSetUnderItsTitle)
{
    ModuleData::state().DataSet = fixtureSet(testsupport::fixture(QStringLiteral("eep/sample_editor.eep")));
    const QString path = inFolder(QStringLiteral("data/axis1.eep"));
    QString error;
    ASSERT_TRUE(WriteEepFile(path, QStringLiteral("axis1.eep"), &error)) << qPrintable(error);

    const QByteArray bytes = readBytes(path);
    // The title line puts the given name between stars and ends with CRLF.
    EXPECT_TRUE(bytes.startsWith(";*********  axis1.eep  *********\r\n"));
    EXPECT_TRUE(bytes.endsWith("00:FFFFFFFE\r\n"));
    const ActuatorDataSet written = ModuleData::state().DataSet;
    // Reset first, so the read-back comparison cannot pass on leftover data.
    ModuleData::reset();
    ASSERT_TRUE(ReadEepFile(path));
    EXPECT_EQ(ModuleData::state().DataSet, written);

    // A path beneath an existing file cannot be created, so the write fails and sets the error
    // text.
    EXPECT_FALSE(WriteEepFile(inFolder(QStringLiteral("data/axis1.eep/x.eep")), QStringLiteral("x.eep"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The shipped default.eep: an ordinary linear actuator whose values fit their meanings.
TEST(DefaultEep, IsAnOrdinaryLinearActuator)
{
    using namespace common;
    const ActuatorDataSet set = fixtureSet(kShippedDefault);
    const auto &p = set.params.value;
    const int32_t type = actuatorType(set.params);
    EXPECT_TRUE((type >= 7 && type <= 9) || (type >= 16 && type <= 25)) << type;  // lead "L x b1"
    // The top byte of extParam must not be zero.
    EXPECT_NE(uint32_t(set.extParam) >> 24, 0u) << "lead multiplier";
    EXPECT_LT(p[ParamWord::LIML], p[ParamWord::LIMM]);
    EXPECT_LT(p[ParamWord::LIMM], p[ParamWord::CNTM]);  // the soft limits give the range
    EXPECT_LE(p[ParamWord::ZONL], p[ParamWord::ZONM]);
    EXPECT_NE(uint32_t(p[ParamWord::ZRCT]) & kZrctFlag, 0u);
    EXPECT_LE(p[ParamWord::ODPW], kOdpwFullScale);
    for (const PointBlock &point : set.points) {
        const auto &v = point.value;
        // Relative points hold a displacement, so only absolute points are checked against the
        // soft limits.
        if (!(v[PointWord::MXAC] & Mxac::Relative)) {
            EXPECT_GE(v[PointWord::PCMD], p[ParamWord::LIML]);
            EXPECT_LE(v[PointWord::PCMD], p[ParamWord::LIMM]);
        }
        EXPECT_LE(v[PointWord::VCMD], 4500 * 5);  // 4500 r/min in 0.2 r/min
        EXPECT_LE(v[PointWord::ACMD], 1000);
        EXPECT_LE(v[PointWord::SPOW], kSpowFullScale);
    }
}
