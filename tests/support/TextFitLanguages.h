#pragma once
// The languages a text-fit walk goes through: the language code of the fonts, the base of
// its block in the string tables and the LANG setting that chooses it.
#include "common/ProgramTexts.h"

#include <cstdint>
#include <ostream>

namespace testsupport {

struct WalkLanguage {
    const char *name;
    int16_t code;
    int32_t base;
    const char *setting;
};

inline constexpr WalkLanguage WalkLanguages[] = {
    {"English", common::ProgramTexts::LangEnglish, common::ProgramTexts::EnglishBase, "EN"},
    {"Japanese", common::ProgramTexts::LangJapanese, common::ProgramTexts::JapaneseBase, "JP"},
    {"Chinese", common::ProgramTexts::LangChinese, common::ProgramTexts::ChineseBase, "SC"},
};

inline void PrintTo(const WalkLanguage &lang, std::ostream *os)
{
    *os << lang.name;
}

}  // namespace testsupport
