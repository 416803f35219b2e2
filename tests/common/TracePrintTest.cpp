// The trace print: banner, date, drawing and tables at the same places on the page
// whatever the printer's resolution, read back from PDF output with pdftotext.
#include "platform/widgets/PrintDialogs.h"
#include "tests/common/TraceWindowFixture.h"

#include <QAction>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <map>

namespace {

using tracetest::TraceWindow;

struct Box {
    double xMin, yMin, xMax, yMax;
};

// The words of the first page with their boxes in points, as pdftotext -bbox gives them
// (the first box of a word that occurs more than once).
std::map<QString, Box> words(const QString &pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    run.waitForFinished(30000);
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::map<QString, Box> found;
    for (const auto &m : word.globalMatch(html))
        found.emplace(m.captured(5), Box{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    return found;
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
    clickMenu(form->PrintOut);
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

}  // namespace
