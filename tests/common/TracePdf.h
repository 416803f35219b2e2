#pragma once
// A printed trace read back from its PDF file: the words with their boxes (pdftotext), the
// page count (pdfinfo) and a page rendered as an image (pdftoppm), one pixel per point.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace tracetest {

struct Box {
    double xMin, yMin, xMax, yMax;
};

// Every word of the first page with its box in points, as pdftotext -bbox gives it.
inline std::vector<std::pair<QString, Box>> allWords(const QString &pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    run.waitForFinished(30000);
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<std::pair<QString, Box>> found;
    for (const auto &m : word.globalMatch(html))
        found.emplace_back(m.captured(5),
                           Box {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble()});
    return found;
}

// The same by word (the first box of a word that occurs more than once).
inline std::map<QString, Box> words(const QString &pdf)
{
    std::map<QString, Box> found;
    for (const auto &[text, box] : allWords(pdf))
        found.emplace(text, box);
    return found;
}

// Page n (from 1) rendered at 72 dpi, one pixel per point of pdftotext's boxes.
inline QImage renderedPage(const QString &pdf, int page)
{
    const QString stem = pdf + QStringLiteral("-page");
    QProcess run;
    run.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(page),
               QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf,
               stem});
    run.waitForFinished(30000);
    return QImage(stem + QStringLiteral(".png"));
}

inline int pageCount(const QString &pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    run.waitForFinished(30000);
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    return pages.match(QString::fromUtf8(run.readAllStandardOutput())).captured(1).toInt();
}

// The lowest pixel row of a rendered page that holds ink outside every word's box (a
// margin of 2 points around each): the bottom of the printed drawing. -1 when none does.
inline int lowestInkOutsideWords(const QImage &page, const std::vector<std::pair<QString, Box>> &boxes)
{
    const auto inWord = [&](int x, int y) {
        for (const auto &[text, box] : boxes)
            if (x >= box.xMin - 2 && x <= box.xMax + 2 && y >= box.yMin - 2 && y <= box.yMax + 2)
                return true;
        return false;
    };
    for (int y = page.height() - 1; y >= 0; --y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200 && !inWord(x, y))
                return y;
    return -1;
}

}  // namespace tracetest
