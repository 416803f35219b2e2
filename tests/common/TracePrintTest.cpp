// The trace print: banner, date, drawing and tables at the same places on the page
// whatever the printer's resolution, read back from PDF output with pdftotext; the colours
// of every print and every copy, read back from the rendered pages.
#include "tests/common/TracePdf.h"
#include "tests/common/TraceWindowFixture.h"
#include "platform/widgets/PrintDialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPrinter>

#include <algorithm>

namespace {

using testsupport::chooseMenu;
using tracetest::Box;
using tracetest::TraceWindow;
using tracetest::pageCount;
using tracetest::renderedPage;
using tracetest::words;

// The inked pixels of a word's box: how many are dark grey to black, and how many are
// coloured (one channel well above the others).
struct Ink {
    int dark = 0, coloured = 0;
};
Ink inkIn(const QImage &page, const Box &box)
{
    Ink ink;
    for (int y = int(box.yMin); y <= int(box.yMax); ++y) {
        for (int x = int(box.xMin); x <= int(box.xMax); ++x) {
            const QColor c = page.pixelColor(x, y);
            const int high = std::max({c.red(), c.green(), c.blue()});
            const int low = std::min({c.red(), c.green(), c.blue()});
            ink.dark += high < 128 ? 1 : 0;
            ink.coloured += high - low > 60 ? 1 : 0;
        }
    }
    return ink;
}

class TracePrint : public TraceWindow {
protected:
    QString print(int dpi)
    {
        const QString path = dir.filePath(QStringLiteral("trace-%1.pdf").arg(dpi));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(dpi);
        EXPECT_TRUE(form->PrintTrace(printer));
        return path;
    }

    // Print from the menu as a user does, into a PDF file, with the copies asked for.
    QString printFromMenu(const QString &path, int copies)
    {
        testsupport::PrintDialogAnswers answers;
        platform::PrintAnswer answer;
        answer.choice.accepted = true;
        answer.choice.copies = copies;
        answer.outputFile = path;
        answers.answerPrint(answer);
        chooseMenu(form->menuBar(), form->PrintOut);
        return path;
    }
};

TEST_F(TracePrint, BannerAndTablesStandAtTheSamePlaceAtEveryResolution)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    int documents = 0;
    QObject::connect(form, &common::ui::FrmTrace::documentPrinted, [&] { ++documents; });
    const auto low = words(print(300));
    const auto high = words(print(1200));
    EXPECT_EQ(documents, 2);
    // Banner, a row label and a cell of each table (R and G replayed from the file).
    for (const char *text : {"Display", "*************", "1.VCMD", "Run", "0000000A", "Title(G)", "Title(B)", "7."}) {
        const QString key = QString::fromLatin1(text);
        ASSERT_TRUE(low.count(key) && high.count(key)) << text;
        EXPECT_NEAR(low.at(key).xMin, high.at(key).xMin, 1.5) << text;
        EXPECT_NEAR(low.at(key).yMin, high.at(key).yMin, 1.5) << text;
    }
    // A4 is 595 points wide: the B table stays on the page, right of the G table.
    EXPECT_LT(high.at(QStringLiteral("Title(B)")).xMax, 595);
    EXPECT_GT(high.at(QStringLiteral("Title(B)")).xMin, high.at(QStringLiteral("Title(G)")).xMax);
    // The tables begin at 60 % of the height, below the banner at 10 %.
    EXPECT_GT(low.at(QStringLiteral("1.VCMD")).yMin, 0.55 * 842);
    EXPECT_LT(low.at(QStringLiteral("Display")).yMin, 0.15 * 842);
}

// The date line shows date and time in the system's short formats: a German system shows
// "12.12.26 23:05", with no seconds.
TEST_F(TracePrint, TheDateLineShowsTheTimeInTheSystemsShortFormat)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QLocale german;
    testsupport::PrintDialogAnswers answers;
    platform::PrintAnswer one;
    one.choice.accepted = true;
    one.outputFile = dir.filePath(QStringLiteral("dated.pdf"));
    answers.answerPrint(one);
    const QDateTime before = QDateTime::currentDateTime();
    chooseMenu(form->menuBar(), form->PrintOut);
    const QDateTime after = QDateTime::currentDateTime();
    QLocale::setDefault(saved);
    platform::resetProgramPrinter();

    const auto printed = words(one.outputFile);
    EXPECT_TRUE(printed.count(german.toString(before.date(), QLocale::ShortFormat)));
    EXPECT_TRUE(printed.count(german.toString(before.time(), QLocale::ShortFormat)) ||
                printed.count(german.toString(after.time(), QLocale::ShortFormat)));
    EXPECT_FALSE(printed.count(before.time().toString(QStringLiteral("HH:mm:ss"))) ||
                 printed.count(after.time().toString(QStringLiteral("HH:mm:ss"))));
}

// Banner, date and the tables' row labels are black in the first print, in every later
// print of the run and on every copy; the blue table stays blue.
TEST_F(TracePrint, EveryPrintAndEveryCopyKeepsTheColours)
{
    form->ReadTraceFile(testsupport::fixture(QStringLiteral("trace/written.trc")));
    const QString first = printFromMenu(dir.filePath(QStringLiteral("first.pdf")), 1);
    const QString second = printFromMenu(dir.filePath(QStringLiteral("second.pdf")), 1);
    const QString copies = printFromMenu(dir.filePath(QStringLiteral("copies.pdf")), 2);
    platform::resetProgramPrinter();

    EXPECT_EQ(pageCount(first), 1);
    EXPECT_EQ(pageCount(copies), 2) << "both copies kept in the one file";
    const auto boxes = words(first);
    const std::pair<QString, int> pages[] = {{first, 1}, {second, 1}, {copies, 1}, {copies, 2}};
    for (const auto &[pdf, page] : pages) {
        SCOPED_TRACE(testing::Message() << QFileInfo(pdf).fileName().toStdString() << " page " << page);
        const QImage image = renderedPage(pdf, page);
        ASSERT_FALSE(image.isNull());
        for (const char *black : {"*************", "Display", "1.VCMD", "7."}) {
            const Ink ink = inkIn(image, boxes.at(QString::fromLatin1(black)));
            EXPECT_GT(ink.dark, 0) << black;
            EXPECT_EQ(ink.coloured, 0) << black;
        }
        EXPECT_GT(inkIn(image, boxes.at(QStringLiteral("Title(B)"))).coloured, 0);
    }
}

}  // namespace
