// The CSV import on arbitrary bytes, into the point grid and into the parameter grid, with
// "." and with "," as decimal separator: it must not crash or hang; a refused file leaves
// the data set, the notation and both grids as they were; an accepted one puts the file's
// texts in the grid, changes no word of the other grid, and its cells read back as the
// words the data set now holds. The CSV text itself, written again, reads back the same.
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "editor/dialogs/ComParamModel.h"
#include "editor/files/CsvFormat.h"
#include "editor/files/GridCsvFile.h"
#include "editor/files/GridCsvImport.h"
#include "editor/grids/ModuleGrid.h"
#include "common/EepFile.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/core/Locale.h"
#include "platform/core/MsgBox.h"
#include "platform/core/TextFile.h"
#include "fuzz/FuzzInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

using editor::GridCsvFile::gridTexts;
using fuzzinput::check;
using platform::FlexGrid;
namespace ModuleGrid = editor::ModuleGrid;

// The editor as it runs: English texts, the type tables, the default data set in two grids.
struct Editor {
    QTemporaryDir home {QDir(fuzzinput::scratchFolder()).filePath(QStringLiteral("fuzz_csv-XXXXXX"))};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<FlexGrid> pointGrid, paramGrid, loaded;  // made once the application is there
    common::ActuatorDataSet defaults;
    QString file;

    Editor()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("PLEXO_HOME", home.path().toLocal8Bit());
        static int argc = 1;
        static char name[] = "fuzz_csv";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        platform::setMsgBoxResponder(
            [](const platform::MsgBoxCall &call) { return platform::defaultResult(call.style); });
        editor::ModuleMain::LoadEditorStrings(4000);
        editor::Tables::InitTypeTables();
        const common::EepReadResult read = common::readEepFile(QStringLiteral(PLEXO_DEFAULT_EEP));
        check(read.data.has_value());
        defaults = *read.data;
        file = home.filePath(QStringLiteral("input.csv"));
        pointGrid = std::make_unique<FlexGrid>();
        paramGrid = std::make_unique<FlexGrid>();
        loaded = std::make_unique<FlexGrid>();
        ModuleGrid::InitPointGrid(*pointGrid);
        ModuleGrid::InitParamGrid(*paramGrid);
    }

    // The default data set shown in the notation, nothing edited. A refused import leaves
    // it so (that is checked): it is shown again only after one that was taken, or after
    // the separator changed.
    bool shown = false;
    decltype(gridTexts(std::declval<FlexGrid &>())) pointTexts, paramTexts;  // as shown
    void show(common::DisplayMode mode)
    {
        if (shown && editor::ModuleData::state().DisplayMode == mode)
            return;
        shown = true;
        editor::ModuleData::state().DataSet = defaults;
        editor::ModuleData::state().DisplayMode = mode;
        editor::ReadComParam();
        ModuleGrid::DataToGrids(*pointGrid, *paramGrid, defaults);
        pointTexts = gridTexts(*pointGrid);
        paramTexts = gridTexts(*paramGrid);
    }

    // Whether the import took the file.
    bool import(bool intoParams)
    {
        FlexGrid &target = intoParams ? *paramGrid : *pointGrid;
        FlexGrid &other = intoParams ? *pointGrid : *paramGrid;
        const auto &targetBefore = intoParams ? paramTexts : pointTexts;
        const auto &otherBefore = intoParams ? pointTexts : paramTexts;
        const common::DisplayMode modeBefore = editor::ModuleData::state().DisplayMode;
        const std::optional<int16_t> mode = editor::GridCsvImport::ImportCsvToGrids(
            file, target, intoParams, other, [](const ModuleGrid::CellFault &) { std::abort(); });
        const editor::ModuleData::State &state = editor::ModuleData::state();
        if (!mode) {
            check(state.DataSet == defaults && state.DisplayMode == modeBefore);
            check(gridTexts(target) == targetBefore && gridTexts(other) == otherBefore);
            return false;
        }
        shown = false;
        check(state.DisplayMode == *mode);
        // Only the imported grid's words may have changed, and they read back as stored.
        common::ActuatorDataSet readBack = state.DataSet;
        check(!(intoParams ? ModuleGrid::ReadParamCells(target, readBack.params)
                           : ModuleGrid::ReadPointCells(target, readBack.points)));
        check(readBack == state.DataSet);
        check(intoParams ? state.DataSet.points == defaults.points : state.DataSet.params == defaults.params);
        check(state.DataSet.extParam == defaults.extParam);
        loaded->setRows(target.Rows());
        loaded->setCols(target.Cols());
        check(bool(editor::GridCsvFile::LoadCsvToGrid(file, *loaded)) && gridTexts(*loaded) == gridTexts(target));
        return true;
    }
};

// The text layer: the rows an input reads as, written as an export writes them, read back
// as the same rows.
void checkTextRoundTrip(const editor::CsvFormat::Rows &rows)
{
    QString written;
    for (const QString &line : editor::CsvFormat::csvLines(rows))
        written.append(line).append(u"\r\n");
    const std::optional<editor::CsvFormat::Rows> again = editor::CsvFormat::parseCsv(written);
    check(again && *again == rows);
}

}  // namespace

// The font library keeps what it looks up for a character seen the first time for the
// rest of the run; that is no leak of the import's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Editor editor;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Every input is read; the costly checks run on a share of them, chosen by the bytes so
    // that a failing input repeats: the text's write-and-read-back on 1 in 4, the import
    // into the grids on 1 in 4 of the files that fit a grid (only those get past the reading
    // into the grids and the data set) and on 1 in 64 of the others (its refusal).
    const auto rows = editor::GridCsvFile::ParseCsvBytes(bytes);
    if (rows && fuzzinput::sampled(data, size, 4))
        checkTextRoundTrip(*rows);
    using editor::GridCsvFile::FitGrid;
    const bool fitsGrid[2] = {rows && FitGrid(*rows, ModuleGrid::PointGridRows, ModuleGrid::PointGridCols),
                              rows && FitGrid(*rows, ModuleGrid::ParamGridRows, ModuleGrid::ParamGridCols)};
    const bool fitsNone = !fitsGrid[0] && !fitsGrid[1];
    if (!fuzzinput::sampled(data, size, fitsNone ? 64 : 4))
        return 0;
    {
        QFile file(editor.file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // Both separators for a file that fits a grid and is not in hexadecimal (whose marker,
    // the heading row's last field, is "h": no separator in it or in the grids as shown),
    // the one in force first: one change of the separator file per such input. A file the
    // text layer refuses for a grid is refused by the import too.
    const bool bothSeparators = !fitsNone && rows->front().back() != u"h";
    const QString inForce = platform::decimalSeparator();
    const QString other = inForce == u"." ? QStringLiteral(",") : QStringLiteral(".");
    for (const QString &separator : {inForce, other}) {
        if (!bothSeparators && separator != inForce)
            break;
        if (separator != platform::decimalSeparator()) {
            platform::setDecimalSeparator(separator);
            editor.shown = false;
        }
        for (bool intoParams : {false, true}) {
            if (fitsNone || fitsGrid[intoParams]) {
                editor.show(common::DisplayHex);
                check(editor.import(intoParams) <= fitsGrid[intoParams]);
            }
        }
    }
    return 0;
}
