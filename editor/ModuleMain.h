#pragma once
// The editor's start routine, its program-wide language state and its orderly exit.
#include <QApplication>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace editor::ModuleMain {

// Language codes the editor knows (the system's language identifiers).
constexpr int16_t LangJapanese = 1041;
constexpr int16_t LangChinese = 1028;      // Simplified Chinese texts
constexpr int16_t LangKorean = 1042;
constexpr int16_t LangChinesePrc = 2052;
constexpr int16_t LangEnglish = 1033;
constexpr int16_t LangDecimalComma = 1040;  // English texts, "," as decimal separator

struct State {
    int16_t SystemLangId = 0;
    int16_t LanguageCode = 0;
    QString SavedDecimalSep = QStringLiteral(".");
    std::array<QString, 351> Messages;  // element n = message n (1..350); 0 stays empty
    std::array<QString, 88> Captions;   // element n - 351 = caption n (351..438)
    QFont FontLarge, FontLargeBold, FontSmall, FontSmallBold;
    QString FontFaceName;     // face of the language ("" = the default face)
    int16_t FontCharSet = 0;  // character-set number of the four fonts
    int16_t EditorFirstOpen = 0;  // True = -1
    QString PointCopyBuffer, ParamCopyBuffer;
    int16_t PointCopyMode = 0, ParamCopyMode = 0;  // the notation (DisplayMode) each copy was made in
    bool DecimalSepChanged = false;  // "," set and not yet written back
};

State &state();
void reset();  // for tests: back to the values before the start routine

// Caption n (351..438; anything else raises platform::RuntimeError 9) and the five
// text-size names (captions 377..381) in order.
QString caption(int n);
QStringList textSizeNames();

void EditorMain(const QStringList &arguments);
void LoadEditorStrings(const int32_t &base);
void ShutdownApplication();

// In the decimal-comma mode, puts the system decimal separator saved at start back,
// once after it was changed. Every orderly way out calls it.
void WriteBackDecimalSeparator();

// Runs the editor: the start routine, then the event loop until no window is loaded.
// The saved decimal separator is written back however the run ends, a failed start
// included.
int run(QApplication &app);

// For tests: called with the step's number after each numbered step of EditorMain.
void setStepHook(std::function<void(int step)> hook);

}  // namespace editor::ModuleMain
