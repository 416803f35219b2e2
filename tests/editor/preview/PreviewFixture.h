/*
 * Gives every preview test a printer that writes PDF onto A4 paper with 6.35 mm margins, and
 * restores the editor state and printer before and after each test. open() fills the fixture's
 * grid and places it, with the column ratios and the header and footer texts, in the shared
 * ModuleGrid state. It then creates and shows a FormPreview and waits until the window is exposed.
 * TearDown destroys the preview before the shared grid state is reset. The recorders capture
 * message boxes and answer print dialogs for the whole test, and PDFs go into the temporary
 * directory.
 */
#pragma once
// A print preview of a grid of texts "r<row>c<column>" with three columns, handed over as
// the editor's Print command does, on an A4 printer that writes PDF files.
#include "tests/editor/EditorTestState.h"
#include "tests/support/TestSupport.h"
#include "editor/grids/ModuleGrid.h"
#include "editor/preview/FormPreview.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/PrintDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace previewtest {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editortest::resetEditorState();
        platform::resetProgramPrinter();
        QPrinter &printer = platform::programPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    }
    void TearDown() override
    {
        // The preview goes first, so it is gone before the shared state, whose PrintSourceGrid
        // points at this fixture's grid, is reset.
        form.reset();
        editor::ModuleGrid::reset();
        platform::resetProgramPrinter();
    }

    // The hand-off of a grid of the rows, and the preview shown on it.
    void open(int rows, std::vector<float> ratios = {0.2f, 0.3f, 0.5f},
              const QString &header = QStringLiteral("Position Data  12/12/2026"))
    {
        grid.setRows(rows);
        // The column count follows the number of ratios, so each ratio gives one column.
        grid.setCols(int(ratios.size()));
        // Each cell reads like "r3c1" for row 3, column 1; the print tests search the PDF text for
        // these.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                grid.setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        // The state is filled before the preview is constructed, so the preview finds a complete
        // hand-off when it is made.
        editor::ModuleGrid::State &h = editor::ModuleGrid::state();
        h.PrintSourceGrid = &grid;
        h.ColumnWidthRatios = std::move(ratios);
        h.PrintHeaderText = header;
        h.PrintFooterText = QStringLiteral(" ");
        h.PrintLandscape = -1;
        form = std::make_unique<editor::FormPreview>();
        form->setWindowTitle(QStringLiteral("VKM-4JR Print"));
        form->show();
        // A fatal assertion in a helper returns only from open(), so a caller that goes on must
        // not rely on the window being shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), testsupport::kStateWaitMs));
    }

    // A pixmap's cache key changes whenever its contents are replaced, so comparing keys shows
    // whether the paper image was redrawn.
    qint64 paperImage() const { return form->PicturePaper->pixmap().cacheKey(); }
    QString pageBox() const { return form->Text1->text(); }

    testsupport::BoxRecorder boxes;
    testsupport::PrintDialogAnswers dialogs;
    platform::FlexGrid grid;
    std::unique_ptr<editor::FormPreview> form;
    // Deleted with the fixture, together with every PDF written into it.
    QTemporaryDir dir;
};

}  // namespace previewtest
