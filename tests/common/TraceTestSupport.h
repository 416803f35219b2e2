#pragma once
// The trace window's texts (the editor's table, English) and fonts for the trace tests.
#include "common/ProgramTexts.h"
#include "common/StringTable.h"
#include "common/TraceTextIds.h"

#include <QDir>

namespace tracetest {

inline const common::TextRange &messages()
{
    static const common::TextRange texts = [] {
        common::TextRange range(0, common::trace::TextId::First, common::trace::TextId::Last);
        const QString table = QDir(QStringLiteral(PLEXO_FIXTURES)).filePath(QStringLiteral("../../resources/strings/editor_strings.txt"));
        range.load(common::StringTable::at(table), common::ProgramTexts::EnglishBase);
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

}  // namespace tracetest
