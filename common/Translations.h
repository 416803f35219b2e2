#pragma once
// The translations a program installs with its language: Qt's own texts (its dialogs and
// standard buttons) from Qt's translations folder, and the suite's own message lines from
// the shared message table (resources/strings/message_strings.txt), whose English block
// holds the texts the code asks with.
#include <cstdint>

namespace common::Translations {

// Installs the translations of the language block `base` (ProgramTexts::JapaneseBase,
// ChineseBase) in place of those installed before; the English block removes them, and
// every text stands as written. A missing catalogue of Qt's leaves Qt's texts in English.
void install(int32_t base);

}  // namespace common::Translations
