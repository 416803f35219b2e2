/*
 * Fills the point and parameter grids from actuator data and reads them back, sets their layout,
 * headings and notation marker, reports the first cell that cannot be read, and hands a grid to a
 * print preview. Filling formats each word and tags the cell with its text, word and notation, so
 * reading returns the original word for untouched cells and parses only edited ones. Reading into
 * a caller's record goes through readOver, which works on a copy, so a failed read leaves that
 * record unchanged and reports the fault. Printing keeps the grid and its column ratios in the
 * module State only while the registered preview callback runs.
 */
#include "editor/grids/ModuleGrid.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleData.h"
#include "editor/ModuleMain.h"
#include "editor/Tables.h"
#include "editor/dialogs/Refusal.h"
#include "editor/grids/ValueNotation.h"
#include "common/WordVocabulary.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/core/Events.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <QFontMetrics>
#include <QVariant>

#include <algorithm>
#include <array>

namespace editor::ModuleGrid::detail {

// What a cell was filled with: while the cell still shows this text in this notation, it
// stands for this word.
struct FilledCell {
    // The text exactly as written; readCell compares it with the cell's current text.
    QString text;
    int32_t word = 0;
    // The notation at fill time; once the notation changes, the tag no longer matches and the cell
    // is parsed.
    int16_t mode = 0;
};

}  // namespace editor::ModuleGrid::detail

// Lets QVariant carry a FilledCell as a cell tag through fromValue, canConvert and value.
Q_DECLARE_METATYPE(editor::ModuleGrid::detail::FilledCell)

namespace editor::ModuleGrid {

namespace {

using common::WordInfo;
using detail::FilledCell;

// The least height of the heading row; headingRowTwips raises it where the font needs more.
constexpr int HeadingRowTwips = 440;
// One width in twips per column, in column order; the final 1-twip column is narrower than a
// pixel.
constexpr std::array<int, PointGridCols> PointColTwips = {800, 1360, 680, 1300, 1000, 1360, 680, 680,
                                                          680, 680,  680, 1000, 1000, 1000, 1};
constexpr std::array<int, ParamGridCols> ParamColTwips = {2600, 1500, 1};

using StringId::CapPoint;
using StringId::CapPositionData;
using StringId::CapSystemParameters;
using StringId::MsgSettingErrorTitle;

// A function-local static, so reset, setPrintPreview and PrintGrid share one callback. It stays
// empty until one is registered.
std::function<void(const QString &)> &printPreview()
{
    static std::function<void(const QString &)> preview;
    return preview;
}

common::DisplayMode displayMode()
{
    return ModuleData::state().DisplayMode;
}

QString headingFor(const WordInfo &info)
{
    // Hexadecimal and decimal take the plain heading. User units add the unit text and the home
    // acceleration unit from Tables.
    if (displayMode() != common::DisplayUser)
        return common::heading(info);
    const Tables::UnitSettings &units = Tables::state().Units;
    return common::userUnitsHeading(info, units.UnitText, units.HomeAccelUnit);
}

void fillCell(FlexGrid &grid, int row, int col, int valueType, int32_t word)
{
    const QString text = FormatValue(valueType, word);
    grid.setTextMatrix(row, col, text);
    // The tag keeps the word next to its text, so an untouched cell reads back without a round
    // trip through ParseValue.
    grid.setCellTag(row, col, QVariant::fromValue(FilledCell {text, word, displayMode()}));
}

// An unedited cell gives back the word it was filled from; any other text is converted.
int32_t readCell(const FlexGrid &grid, int row, int col, int valueType)
{
    const QString text = grid.TextMatrix(row, col);
    const QVariant tag = grid.CellTag(row, col);
    if (tag.canConvert<FilledCell>()) {
        const FilledCell filled = tag.value<FilledCell>();
        // A cell filled with "1A" in hex gives back its stored word as long as it still shows "1A"
        // and hex is still in force. Retyping the cell or switching to decimal sends it to
        // ParseValue.
        if (filled.text == text && filled.mode == displayMode())
            return filled.word;
    }
    // An edited or untagged cell is parsed; a RuntimeError thrown here is caught by readCells.
    return ParseValue(valueType, text);
}

// Runs a read of grid cells that keeps the cell it is at in `at`; a failed conversion gives
// that cell back.
template <typename ReadAll> std::optional<CellFault> readCells(CellFault at, ReadAll readAll)
{
    try {
        // readAll moves at.row and at.col before each cell, so when a throw arrives `at` names the
        // cell that failed.
        readAll(at);
    } catch (const platform::RuntimeError &error) {
        // The error number travels with the fault so refusalReason can explain it.
        at.error = error.number();
        return at;
    }
    return std::nullopt;
}

// Reads cells over a copy of the shown record: the copy when every cell could be read,
// otherwise nothing and the first bad cell reported.
template <typename Record, typename ReadInto> std::optional<Record> readOver(const Record &shown, ReadInto readInto)
{
    // Values read before a failure land only in this copy, never in `shown`.
    Record copy = shown;
    if (const std::optional<CellFault> fault = readInto(copy)) {
        // Only the first bad cell is reported, and the partly filled copy is dropped.
        ReportCellFault(*fault);
        return std::nullopt;
    }
    return copy;
}

QString cellPlace(const CellFault &fault)
{
    const FlexGrid &grid = *fault.grid;
    // Parameter fault: section caption plus the row's name from column 0. Point fault: section
    // caption, the point number from column 0 and the column heading from row 0.
    if (!fault.pointGrid)
        return ModuleMain::caption(CapSystemParameters) + QStringLiteral(" - ") + grid.TextMatrix(fault.row, 0);
    return ModuleMain::caption(CapPositionData) + QStringLiteral(" - ") + ModuleMain::caption(CapPoint) + u' ' +
        grid.TextMatrix(fault.row, 0) + QStringLiteral(", ") + grid.TextMatrix(0, fault.col);
}

// The heading row holds two lines: 440 twips, or more where the grid's font needs more.
int headingRowTwips(const FlexGrid &grid)
{
    constexpr int TextInset = 2;  // a heading's text keeps 1 pixel above and below
    // With a line spacing of 15 pixels, two lines take 32 pixels; that height wins only if it
    // exceeds 440 twips once converted.
    const int twoLines = 2 * QFontMetrics(grid.font()).lineSpacing() + TextInset;
    return std::max(HeadingRowTwips, platform::pixelsToTwips(twoLines));
}

template <size_t N> void setColumnWidths(FlexGrid &grid, const std::array<int, N> &twips)
{
    for (size_t c = 0; c < N; ++c)
        grid.setColWidth(static_cast<int>(c), twips[c]);
}

}  // namespace

// --- point grid ------------------------------------------------------------------------------

void InitPointGrid(FlexGrid &grid)
{
    // The font is set first because headingRowTwips measures the grid's font.
    grid.setFont(ModuleMain::state().FontSmall);
    grid.setRows(PointGridRows);
    grid.setCols(PointGridCols);
    setColumnWidths(grid, PointColTwips);
    grid.setRowHeight(0, headingRowTwips(grid));
    grid.setTextMatrix(0, 0, ModuleMain::caption(CapPoint));
    grid.setCellAlignmentAt(0, 0, FlexGrid::AlignCenterCenter);
    for (int p = 0; p < common::kPointCount; ++p) {
        // Row p + 1 holds point p, numbered in hexadecimal whatever the notation: row 1 shows
        // point 0.
        grid.setTextMatrix(p + 1, 0, platform::hexText(uint32_t(p)));
        grid.setCellAlignmentAt(p + 1, 0, FlexGrid::AlignRightCenter);
    }
    for (int c = 1; c < PointGridCols; ++c) {
        grid.setFixedAlignment(c, FlexGrid::AlignCenterCenter);
        grid.setColAlignment(c, FlexGrid::AlignCenterCenter);
    }
    SetPointGridHeaders(grid);
}

void SetPointGridHeaders(FlexGrid &grid)
{
    const auto &words = common::pointGridWords();
    for (size_t i = 0; i < words.size(); ++i)
        grid.setTextMatrix(0, static_cast<int>(i) + 1, headingFor(words[i]));
    // The marker goes into the heading row after the word headings; ModeFromMarker reads such a
    // letter back.
    grid.setTextMatrix(0, PointMarkerCol, NotationMarker(displayMode()));
}

// Each shown point word with its cell and its value type for writing.
template <typename Visit> void forEachPointCell(const common::PointTable &points, Visit visit)
{
    const auto &words = common::pointGridWords();
    for (int p = 0; p < common::kPointCount; ++p)
        for (size_t i = 0; i < words.size(); ++i)
            visit(p + 1, static_cast<int>(i) + 1, words[i].writeType, points[size_t(p)].value[size_t(words[i].word)]);
}

void PointsToGrid(FlexGrid &grid, const common::PointTable &points)
{
    forEachPointCell(points,
                     [&grid](int row, int col, int type, int32_t word) { fillCell(grid, row, col, type, word); });
}

void CheckPointsShowable(const common::PointTable &points)
{
    // Each formatted text is thrown away and the grid is untouched, so the call matters only for
    // what FormatValue raises.
    forEachPointCell(points, [](int, int, int type, int32_t word) { FormatValue(type, word); });
}

std::optional<CellFault> ReadPointCells(FlexGrid &grid, common::PointTable &points)
{
    return readCells(CellFault {&grid, true}, [&](CellFault &at) {
        const auto &words = common::pointGridWords();
        // Row by row, then column by column, so the first failure in that order is the one
        // reported.
        for (at.row = 1; at.row <= common::kPointCount; ++at.row) {
            for (size_t i = 0; i < words.size(); ++i) {
                at.col = static_cast<int>(i) + 1;
                // Writes straight into `points`; cells read before a failure stay written there.
                points[size_t(at.row - 1)].value[size_t(words[i].word)] =
                    readCell(grid, at.row, at.col, words[i].readType);
            }
        }
    });
}

std::optional<common::PointTable> GridToPoints(FlexGrid &grid, const common::PointTable &shown)
{
    return readOver(shown, [&](common::PointTable &points) { return ReadPointCells(grid, points); });
}

// --- parameter grid --------------------------------------------------------------------------

void InitParamGrid(FlexGrid &grid)
{
    grid.setFont(ModuleMain::state().FontSmall);
    grid.setRows(ParamGridRows);
    grid.setCols(ParamGridCols);
    setColumnWidths(grid, ParamColTwips);
    // Row 0 is the heading row and is skipped.
    for (int r = 1; r < ParamGridRows; ++r) {
        grid.setCellAlignmentAt(r, 0, FlexGrid::AlignLeftCenter);
        grid.setCellAlignmentAt(r, ParamValueCol, FlexGrid::AlignCenterCenter);
    }
    SetParamGridHeaders(grid);
}

void SetParamGridHeaders(FlexGrid &grid)
{
    const auto &words = common::paramGridWords();
    for (size_t i = 0; i < words.size(); ++i)
        grid.setTextMatrix(static_cast<int>(i) + 1, 0, headingFor(words[i]));
    grid.setTextMatrix(0, ParamMarkerCol, NotationMarker(displayMode()));
}

// Each shown parameter word with its row and its value type for writing.
template <typename Visit> void forEachParamCell(const common::ParamBlock &params, Visit visit)
{
    const auto &words = common::paramGridWords();
    for (size_t i = 0; i < words.size(); ++i)
        visit(static_cast<int>(i) + 1, words[i].writeType, params.value[size_t(words[i].word)]);
}

void ParamsToGrid(FlexGrid &grid, const common::ParamBlock &params)
{
    forEachParamCell(params,
                     [&grid](int row, int type, int32_t word) { fillCell(grid, row, ParamValueCol, type, word); });
}

void CheckParamsShowable(const common::ParamBlock &params)
{
    forEachParamCell(params, [](int, int type, int32_t word) { FormatValue(type, word); });
}

std::optional<CellFault> ReadParamCells(FlexGrid &grid, common::ParamBlock &params)
{
    return readCells(CellFault {&grid, false}, [&](CellFault &at) {
        const auto &words = common::paramGridWords();
        // Only the value column is read, so the column is fixed once for every row.
        at.col = ParamValueCol;
        for (size_t i = 0; i < words.size(); ++i) {
            at.row = static_cast<int>(i) + 1;
            params.value[size_t(words[i].word)] = readCell(grid, at.row, at.col, words[i].readType);
        }
    });
}

std::optional<common::ParamBlock> GridToParams(FlexGrid &grid, const common::ParamBlock &shown)
{
    return readOver(shown, [&](common::ParamBlock &params) { return ReadParamCells(grid, params); });
}

// --- both grids ------------------------------------------------------------------------------

void DataToGrids(FlexGrid &pointGrid, FlexGrid &paramGrid, const common::ActuatorDataSet &data)
{
    // Values go in before headings, so the marker written last shows the notation they were filled
    // in.
    ParamsToGrid(paramGrid, data.params);
    SetParamGridHeaders(paramGrid);
    PointsToGrid(pointGrid, data.points);
    SetPointGridHeaders(pointGrid);
}

void CheckShowable(const common::ActuatorDataSet &data)
{
    CheckParamsShowable(data.params);
    CheckPointsShowable(data.points);
}

std::optional<CellFault> ReadGrids(FlexGrid &pointGrid, FlexGrid &paramGrid, common::ActuatorDataSet &data)
{
    // Points are read first; a point fault returns before any parameter is read, with the points
    // read so far already in `data`.
    if (auto fault = ReadPointCells(pointGrid, data.points))
        return fault;
    return ReadParamCells(paramGrid, data.params);
}

std::optional<common::ActuatorDataSet> GridsToData(FlexGrid &pointGrid, FlexGrid &paramGrid,
                                                   const common::ActuatorDataSet &shown)
{
    return readOver(shown, [&](common::ActuatorDataSet &data) { return ReadGrids(pointGrid, paramGrid, data); });
}

void ReportCellFault(const CellFault &fault)
{
    FlexGrid &grid = *fault.grid;
    // The faulty cell becomes current before the message, so it is selected when the message
    // appears.
    grid.setRow(fault.row);
    grid.setCol(fault.col);
    // The message quotes the cell's current text, which is the text that failed.
    const QString typed = grid.TextMatrix(fault.row, fault.col);
    platform::msgBox(refusalMessage(cellPlace(fault), typed, refusalReason(typed, fault.error)),
                     platform::vbExclamation, ModuleMain::message(MsgSettingErrorTitle));
}

// --- notation, hints, first cell --------------------------------------------------------------

QString NotationMarker(common::DisplayMode mode)
{
    switch (mode) {
    case common::DisplayHex: return QStringLiteral("h");
    case common::DisplayUser: return QStringLiteral("u");
    // Decimal and any other mode give "d".
    default: return QStringLiteral("d");
    }
}

int16_t ModeFromMarker(const QString &marker)
{
    // An unknown marker counts as decimal. The mode is also stored in ModuleData as a side effect.
    common::DisplayMode mode = common::DisplayDecimal;
    if (marker == u"u")
        mode = common::DisplayUser;
    else if (marker == u"h")
        mode = common::DisplayHex;
    ModuleData::state().DisplayMode = mode;
    return mode;
}

QString PointColumnHint(int column)
{
    const auto &words = common::pointGridWords();
    // Column 0 and the marker column past the words have no hint.
    if (column < 1 || column > static_cast<int>(words.size()))
        return QString();
    return ModuleMain::caption(words[size_t(column - 1)].hintCaption);
}

QString SelectFirstCell(FlexGrid &grid)
{
    // Row 1, column 1 is the first data cell; its text is returned for the editor.
    grid.setRow(1);
    grid.setCol(1);
    return grid.Text();
}

// --- print hand-off --------------------------------------------------------------------------

State &state()
{
    static State s;
    return s;
}

void reset()
{
    state() = State {};
    printPreview() = nullptr;
}

void setPrintPreview(std::function<void(const QString &caption)> preview)
{
    printPreview() = std::move(preview);
}

void PrintGrid(FlexGrid &grid, bool landscape, const QString &caption, const QString &header)
{
    State &s = state();
    // -1 stands for landscape and 0 for portrait.
    s.PrintLandscape = landscape ? -1 : 0;
    s.PrintSourceGrid = &grid;

    // The total is a double, so each width divided by it gives a fraction and not an integer.
    double total = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        total += grid.ColWidth(c);
    s.ColumnWidthRatios.assign(size_t(grid.Cols()), 0.0f);
    for (int c = 0; c < grid.Cols(); ++c)
        s.ColumnWidthRatios[size_t(c)] = total > 0 ? static_cast<float>(grid.ColWidth(c) / total) : 0.0f;

    s.PrintHeaderText = header;
    s.PrintFooterText = QStringLiteral(" ");
    // The hand-off lives only while the preview is open, however the preview ends.
    struct Release {
        State &s;
        // The destructor runs when PrintGrid leaves, whether the preview returns or throws, so the
        // grid pointer never outlives the call.
        ~Release()
        {
            s.PrintSourceGrid = nullptr;
            s.ColumnWidthRatios.clear();
        }
    } release {s};
    // With no callback registered nothing is shown, and Release still clears the hand-off.
    if (printPreview())
        printPreview()(caption);
}

}  // namespace editor::ModuleGrid
