// The EEP files of both programs: a file saved by the editor and one uploaded by the
// command tool, each downloaded by the editor and by the command tool onto fresh
// actuators, leave the same stored data.
#include "tests/cmdtool/transfer/CmdTransferFixture.h"
#include "editor/ModuleData.h"
#include "editor/files/EepFileEditor.h"
#include "editor/transfer/Transfer.h"

using namespace cmdtooltest;
namespace ET = cmdtool::EepTransfer;

namespace {

// The editor's download of a file: its reader, then its transfer.
void editorDownload(int axis, const QString &file)
{
    QString error;
    ASSERT_TRUE(editor::ReadEepFile(file, &error)) << qPrintable(error);
    ASSERT_TRUE(editor::Transfer::DownloadAxis(int16_t(axis), editor::ModuleData::state().DataSet, nullptr));
}

struct StoredWords {
    common::ParamBlock params;
    common::PointTable points;
    int32_t ffd46, ffd48;
    bool operator==(const StoredWords &) const = default;
};

StoredWords storedWords(int axis)
{
    const SimAxisState s = testsupport::axisState("COM3", axis);
    const common::ActuatorDataSet set = testsupport::dataSetOf(s, 0);
    return {set.params, set.points, s.ffd46, s.ffd48};
}

}  // namespace

TEST_F(CmdTransferTest, FilesOfBothProgramsDownloadAlikeThroughBoth)
{
    connect(2);  // COM3: fresh actuators
    editor::ModuleData::reset();
    testsupport::BoxRecorder boxes;
    // Type 7 keeps the extra word at 0xFFD48 (axes 0..4), type 91 at 0xFFD46 (axes 8..C).
    for (const auto &[type, first] : {std::pair {7, 0}, std::pair {91, 8}}) {
        SCOPED_TRACE(type);
        common::ActuatorDataSet set = testsupport::distinctDataSet(type, 300 + type);
        editor::ModuleData::state().DataSet = set;
        const QString editorFile = path(QStringLiteral("ED%1.eep").arg(type));
        ASSERT_TRUE(editor::WriteEepFile(editorFile, QStringLiteral("ED.eep")));

        // The command tool's file: the same data set put on the first actuator, uploaded.
        ASSERT_TRUE(editor::Transfer::DownloadAxis(int16_t(first), set, nullptr));
        const QString toolFile = path(QStringLiteral("CT%1.EEP").arg(type));
        ASSERT_EQ(ET::UploadEepFile(first, toolFile, QStringLiteral("CT"), {}), ET::Result::Done);

        editorDownload(first + 1, editorFile);
        ASSERT_EQ(ET::DownloadEepFile(first + 2, editorFile, {}), ET::Result::Done);
        editorDownload(first + 3, toolFile);
        ASSERT_EQ(ET::DownloadEepFile(first + 4, toolFile, {}), ET::Result::Done);

        const StoredWords expected = storedWords(first + 1);
        EXPECT_EQ(expected.params, set.params);
        EXPECT_EQ(expected.points, set.points);
        for (int axis = first + 2; axis <= first + 4; ++axis)
            EXPECT_EQ(storedWords(axis), expected) << axis;
    }
    EXPECT_TRUE(boxes.calls().empty());
}
