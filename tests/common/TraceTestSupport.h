#pragma once
// The trace window's texts (the editor's table, English, with the shared trace texts as
// the programs load them) and fonts for the trace tests; the ink of a drawn label.
#include "common/ui/FrmTrace.h"
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "common/TraceTextIds.h"
#include "common/TraceTexts.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>

namespace tracetest {

inline const common::TextRange &messages()
{
    static const common::TextRange texts = [] {
        common::TextRange range(0, common::trace::TextId::First, common::trace::TextId::Last);
        const QString table =
            QDir(QStringLiteral(PLEXO_FIXTURES)).filePath(QStringLiteral("../../resources/strings/editor_strings.txt"));
        range.load(common::StringTable::at(table), common::ProgramTexts::EnglishBase);
        common::trace::loadSharedTexts(range, common::ProgramTexts::EnglishBase);
        return range;
    }();
    return texts;
}

inline const common::ProgramTexts::SharedFonts &fonts()
{
    static const common::ProgramTexts::SharedFonts shared = [] {
        common::ProgramTexts::SharedFonts f;
        common::ProgramTexts::setUpFonts(f, common::ProgramTexts::languageRow(common::ProgramTexts::LangEnglish));
        return f;
    }();
    return shared;
}

// The dark pixels of the window's drawing where the label at grid place (x, y) with this
// text stands: 0 when nothing is drawn there.
inline int labelInk(const common::ui::FrmTrace &window, double x, double y, const QString &text)
{
    const QImage drawn = window.drawing();
    const QFontMetrics metrics(window.fonts().FontSmall);
    const QRect place = metrics.boundingRect(text)
                            .translated(int(x * window.units().u), int(y * window.units().v) + metrics.ascent())
                            .intersected(drawn.rect());
    int ink = 0;
    for (int py = place.top(); py <= place.bottom(); ++py)
        for (int px = place.left(); px <= place.right(); ++px)
            ink += qGray(drawn.pixel(px, py)) < 128 ? 1 : 0;
    return ink;
}

}  // namespace tracetest
