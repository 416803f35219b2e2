#pragma once
// The editor's start routine, its program-wide language state and its orderly exit.
#include <QApplication>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace editor::ModuleMain {

struct State {
    int16_t SystemLangId = 0;
    int16_t LanguageCode = 0;
    QString SavedDecimalSep = QStringLiteral(".");
    std::array<QString, 351> Messages;  // element n = message n (1..350); 0 stays empty
    std::array<QString, 88> Captions;   // element n - 351 = caption n (351..438)
    QFont FontLarge, FontLargeBold, FontSmall, FontSmallBold;
    int16_t EditorFirstOpen = 0;  // True = -1
    QString PointCopyBuffer, ParamCopyBuffer;
};

State &state();
void reset();  // for tests: back to the values before the start routine

// Caption n (351..438) and the five text-size names (captions 377..381) in order.
QString caption(int n);
QStringList textSizeNames();

void EditorMain(const QStringList &arguments);
void LoadEditorStrings(const int32_t &base);
void ShutdownApplication();

// Runs the editor: the start routine, then the event loop until no window is loaded.
int run(QApplication &app);

}  // namespace editor::ModuleMain
