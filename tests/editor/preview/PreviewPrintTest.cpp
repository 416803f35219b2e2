// Printing from the preview to PDF files, read back with pdfinfo and pdftotext.
#include "tests/editor/preview/PreviewFixture.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using previewtest::PreviewTest;

// Runs an external tool and waits up to 30 s for it. A timeout or non-zero exit adds a non-fatal
// failure and still returns whatever stdout was read, so the caller gets empty or partial text
// rather than stopping.
QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString()
                      << " failed (is poppler-utils installed?): " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString infoField(const QString &file, const QString &field)
{
    // For field "Pages" the pattern is ^Pages:\s*(.*)$, and MultilineOption anchors it at each
    // line. When nothing matches, captured(1) is empty, so a missing field gives "".
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
}

int pageCount(const QString &file)
{
    // Gives 0 when pdfinfo fails or has no Pages line, because "" converts to 0.
    return infoField(file, QStringLiteral("Pages")).toInt();
}

QString pageText(const QString &file, int page)
{
    // Setting -f and -l to the same page limits the output to that page. -layout keeps words apart
    // on their line as on paper, and "-" writes to stdout.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// Every word of a file with the top left corner of its box in points, as pdftotext -bbox
// gives it.
struct Word {
    QString text;
    double x, y;
};
std::vector<Word> words(const QString &file)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // Group 1 is xMin, group 2 is yMin and group 3 is the word's text up to the next tag; the
    // pattern is compiled once.
    static const QRegularExpression word(QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)<"));
    std::vector<Word> found;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return found;
}
double xOf(const std::vector<Word> &all, const QString &text)
{
    for (const Word &w : all)
        if (w.text == text)
            return w.x;
    // -1 marks a missing word, so position comparisons against it fail visibly.
    return -1;
}

class PreviewPrintTest : public PreviewTest {
protected:
    // Queues the answer for the next print dialog, with fields in this method's parameter order,
    // then presses Print; the file lands in the fixture's temporary directory.
    QString print(const QString &name, bool currentPage, int copies = 1, bool collate = true)
    {
        const QString file = dir.filePath(name);
        dialogs.answerPrint({{true, copies, currentPage, collate}, file});
        testsupport::click(form->CmdPrint);
        return file;
    }
};

// Checks every page of a print of all pages: header, rows, footer with its number, and
// every row of the grid once.
void expectAllRowsOnce(const QString &file, int rows)
{
    const int pages = pageCount(file);
    ASSERT_GE(pages, 2);
    // pdfinfo gives the size as "<width> x <height> pts …", so after splitting on spaces the width
    // is item 0 and the height is item 2.
    const QStringList size = infoField(file, QStringLiteral("Page size")).split(u' ');
    ASSERT_GE(size.size(), 3);
    EXPECT_GT(size[0].toDouble(), size[2].toDouble());  // landscape
    QString all;
    for (int p = 1; p <= pages; ++p) {
        const QString text = pageText(file, p);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Position Data\\s+12/12/2026")))) << p;
        // The footer is "Page " followed by the number, and it must close the page's text.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page %1\\s*$").arg(p)))) << p;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("r\\d+c0")))) << "page " << p << " holds no row";
        all += text;
    }
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\br%1c1\\b").arg(r))), 1) << "row " << r;
}

TEST_F(PreviewPrintTest, PrintAllGivesEachRowOnceOnLandscapePages)
{
    open(100);
    editor::ModuleGrid::state().PrintFooterText = QStringLiteral("Page ");
    const QString file = print(QStringLiteral("all.pdf"), false);
    // No message box may come up during a successful print.
    ASSERT_TRUE(boxes.calls().empty());
    expectAllRowsOnce(file, 100);
    // The preview shows a page of its own layout.
    EXPECT_GE(form->PageBoxNumber(), 1);
    EXPECT_LE(form->PageBoxNumber(), form->PageCount());
    // The busy cursor set for the print must be removed again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The page number in each page's footer ("Page n"), in the file's order.
std::vector<int> footerNumbers(const QString &file)
{
    static const QRegularExpression footer(QStringLiteral("Page (\\d+)\\s*$"));
    std::vector<int> numbers;
    for (const QString &page : run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                                   .split(u'\f', Qt::SkipEmptyParts))
        numbers.push_back(footer.match(page).captured(1).toInt());
    return numbers;
}

TEST_F(PreviewPrintTest, AFileGetsEveryCopyAskedFor)
{
    open(100);
    editor::ModuleGrid::state().PrintFooterText = QStringLiteral("Page ");
    const std::vector<int> once = footerNumbers(print(QStringLiteral("once.pdf"), false));
    ASSERT_GE(once.size(), 2u);
    const int n = int(once.size());
    std::vector<int> collated, uncollated;
    // With n = 3 the collated list is 1 2 3 1 2 3 1 2 3, and the uncollated list for two copies is
    // 1 1 2 2 3 3.
    for (int copy = 0; copy < 3; ++copy)
        for (int p = 1; p <= n; ++p)
            collated.push_back(p);
    for (int p = 1; p <= n; ++p)
        uncollated.insert(uncollated.end(), 2, p);

    EXPECT_EQ(footerNumbers(print(QStringLiteral("collated.pdf"), false, 3)), collated);
    // The copy count stays on the shared printer after the print.
    EXPECT_EQ(platform::programPrinter().copyCount(), 3);  // a printer would make them itself
    EXPECT_EQ(footerNumbers(print(QStringLiteral("uncollated.pdf"), false, 2, false)), uncollated);
    // After these two clicks the box shows page 2, as checked below.
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    QTest::mouseClick(form->Command3, Qt::LeftButton);
    // A current-page print with three copies repeats the page in the box three times.
    EXPECT_EQ(footerNumbers(print(QStringLiteral("current.pdf"), true, 3)), (std::vector<int> {2, 2, 2}));
    EXPECT_EQ(form->PageBoxNumber(), 2);
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(PreviewPrintTest, CurrentPageChoicePrintsThePageInTheBox)
{
    open(100);
    editor::ModuleGrid::state().PrintFooterText = QStringLiteral("Page ");
    testsupport::click(form->Command3);
    const QString file = print(QStringLiteral("current.pdf"), true);
    ASSERT_EQ(pageCount(file), 1);
    const QString text = pageText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2")));
    // Rows count from 0, so page 2 begins with row rowsPerPage; with 20 rows per page that is
    // r20c0.
    EXPECT_TRUE(text.contains(QStringLiteral("r%1c0").arg(form->PageLayout.rowsPerPage)));
    EXPECT_FALSE(text.contains(QStringLiteral("r0c0")));
    EXPECT_EQ(form->PageBoxNumber(), 2);
}

TEST_F(PreviewPrintTest, TextsStandAtTheSamePlaceAtAnyResolution)
{
    open(40);
    // Word boxes are given in points, so the same layout must give the same coordinates whatever
    // the device resolution.
    platform::programPrinter().setResolution(300);
    const std::vector<Word> low = words(print(QStringLiteral("300.pdf"), true));
    platform::programPrinter().setResolution(1200);
    const std::vector<Word> high = words(print(QStringLiteral("1200.pdf"), true));
    ASSERT_GT(low.size(), 40u);
    ASSERT_EQ(low.size(), high.size());
    for (size_t i = 0; i < low.size(); ++i) {
        EXPECT_EQ(low[i].text, high[i].text);
        // Within a pixel at 300 dpi (0.24 point).
        EXPECT_NEAR(low[i].x, high[i].x, 0.3) << low[i].text.toStdString();
        EXPECT_NEAR(low[i].y, high[i].y, 0.3) << low[i].text.toStdString();
    }
}

TEST_F(PreviewPrintTest, ColumnsFollowTheDraggedRatios)
{
    open(10, {0.2f, 0.3f, 0.5f});
    const std::vector<Word> before = words(print(QStringLiteral("before.pdf"), true));
    editor::ModuleGrid::state().ColumnWidthRatios = {0.5f, 0.3f, 0.2f};
    const std::vector<Word> after = words(print(QStringLiteral("after.pdf"), true));
    // The first column starts at the left margin whatever its ratio, so its x must not move.
    EXPECT_NEAR(xOf(before, QStringLiteral("r3c0")), xOf(after, QStringLiteral("r3c0")), 0.01);
    // The first column's share grows from 0.2 to 0.5 of the printable width, so the second column
    // starts well over 100 points further right.
    EXPECT_GT(xOf(after, QStringLiteral("r3c1")), xOf(before, QStringLiteral("r3c1")) + 100);
}

TEST_F(PreviewPrintTest, AFailedDrawingEndsThePrintWithOneMessage)
{
    // A 40 mm square page is set before the preview opens, so the preview and the print both use a
    // page too small to draw on.
    platform::programPrinter().setPageSize(QPageSize(QSizeF(40, 40), QPageSize::Millimeter));
    open(30);
    boxes.clear();
    const QString file = print(QStringLiteral("failed.pdf"), false);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("System Error :"));
    EXPECT_EQ(boxes.calls()[0].style, platform::vbCritical);
    // The failed print must leave no file behind.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PreviewPrintTest, AFileThatCannotBeWrittenIsOneMessage)
{
    open(30);
    for (bool currentPage : {false, true}) {
        boxes.clear();
        // The "no folder" subdirectory does not exist in the temporary directory, so the file
        // cannot be created. Both a print of all pages and a current-page print are checked.
        print(QStringLiteral("no folder/out.pdf"), currentPage);
        ASSERT_EQ(boxes.calls().size(), 1u) << currentPage;
        EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("System Error :"));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
