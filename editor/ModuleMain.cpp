#include "editor/ModuleMain.h"

#include "common/CIniFileAcc.h"
#include "common/ModuleLib.h"
#include "common/Tables.h"
#include "editor/EditorStrings.h"
#include "editor/FormComEdit.h"
#include "editor/FormComSel.h"
#include "editor/FormMain.h"
#include "editor/FormMsg.h"
#include "editor/FormPreview.h"
#include "editor/FormVKMLogo.h"
#include "editor/ModuleBus.h"
#include "editor/ModuleGrid.h"
#include "platform/Forms.h"
#include "platform/Locale.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <exception>

namespace editor::ModuleMain {

namespace {

constexpr int16_t kTrue = -1;
constexpr int kFirstCaption = 351;
constexpr int kLastCaption = 438;
constexpr int kLastMessage = 350;
constexpr int kFirstTextSize = 377;
constexpr int kTextSizeCount = 5;
constexpr int kSystemErrorCaption = 427;

constexpr int32_t kJapaneseBase = 0;
constexpr int32_t kChineseBase = 2000;
constexpr int32_t kEnglishBase = 4000;

// Face, character set and text block of a language code.
struct LanguageRow {
    QString face;
    int16_t charSet;
    int32_t base;
};

LanguageRow languageRow(int16_t code)
{
    switch (code) {
    case LangJapanese:  // "ＭＳ Ｐゴシック"
        return {QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"), 128,
                kJapaneseBase};
    case LangChinese:  // "宋体"
        return {QString::fromUtf16(u"\u5B8B\u4F53"), 134, kChineseBase};
    // Korean and Chinese (PRC) have faces of their own but no text block: they show the
    // English texts rather than windows without any text.
    case LangKorean:  // "굴림"
        return {QString::fromUtf16(u"\uAD74\uB9BC"), 129, kEnglishBase};
    case LangChinesePrc:  // "新細明體"
        return {QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4"), 136, kEnglishBase};
    default:
        return {QString(), 1, kEnglishBase};
    }
}

std::function<void(int)> &stepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

void stepDone(int step)
{
    if (stepHook())
        stepHook()(step);
}

// Step 1: the system's language and the decimal separator in force at start.
void readSystemLocale(State &st)
{
    st.SavedDecimalSep = QStringLiteral(".");
    st.SystemLangId = platform::systemDefaultLangId();
    const QString sep = platform::decimalSeparator();
    if (!sep.isEmpty())
        st.SavedDecimalSep = sep;
}

// Step 2: the language named by key LANG of the settings file, compared as a whole and
// case-sensitively.
void applyLangSetting(State &st, const QString &lang)
{
    if (lang == u"ERROR") {  // no file or no key: the system's language
        st.LanguageCode = st.SystemLangId;
    } else if (lang == u"REPAIR") {  // decimal-comma mode that leaves "." behind
        st.LanguageCode = LangDecimalComma;
        st.SavedDecimalSep = QStringLiteral(".");
    } else if (lang == u"JP") {
        st.LanguageCode = LangJapanese;
    } else if (lang == u"SC") {
        st.LanguageCode = LangChinese;
    } else if (lang == u"EU") {
        st.LanguageCode = LangDecimalComma;
    } else {
        st.LanguageCode = LangEnglish;
    }
}

// Step 6: the language switches among the command-line tokens; the last one wins.
void applySwitches(State &st, const QStringList &tokens)
{
    for (const QString &token : tokens) {
        if (!token.startsWith(u'-'))
            continue;  // file names and empty tokens are ignored
        const QString sw = token.toUpper();
        if (sw == u"-C")
            st.LanguageCode = LangChinese;
        else if (sw == u"-I")
            st.LanguageCode = LangDecimalComma;
        else if (sw == u"-E")
            st.LanguageCode = LangEnglish;
        else if (sw == u"-J")
            st.LanguageCode = LangJapanese;
    }
}

QFont makeFont(const QString &face, int points, bool bold)
{
    QFont font(face.isEmpty() ? QApplication::font().family() : face, points);
    font.setBold(bold);
    return font;
}

// Step 8, first half: the four shared fonts in the language's face.
void setUpFonts(State &st, const LanguageRow &row)
{
    st.FontFaceName = row.face;
    st.FontCharSet = row.charSet;
    st.FontLarge = makeFont(row.face, 11, false);
    st.FontLargeBold = makeFont(row.face, 11, true);
    st.FontSmall = makeFont(row.face, 9, false);
    st.FontSmallBold = makeFont(row.face, 9, true);
}

QString errorText(const std::exception &error)
{
    if (const auto *runtime = dynamic_cast<const platform::RuntimeError *>(&error))
        return runtime->description();
    return QString::fromLocal8Bit(error.what());
}

// A start that failed part-way: say so instead of ending without a word.
void reportFailedStart(const std::exception &error)
{
    QString prefix = state().Captions[kSystemErrorCaption - kFirstCaption];
    if (prefix.isEmpty())
        prefix = QStringLiteral("System Error :");
    platform::msgBox(prefix + u' ' + errorText(error), platform::vbCritical);
}

}  // namespace

State &state()
{
    static State st;
    return st;
}

void reset()
{
    state() = State{};
    stepHook() = nullptr;
}

void setStepHook(std::function<void(int step)> hook) { stepHook() = std::move(hook); }

QString caption(int n)
{
    if (n < kFirstCaption || n > kLastCaption)
        throw platform::RuntimeError(platform::ErrSubscript);
    return state().Captions[n - kFirstCaption];
}

QStringList textSizeNames()
{
    QStringList names;
    for (int n = kFirstTextSize; n < kFirstTextSize + kTextSizeCount; ++n)
        names << caption(n);
    return names;
}

void LoadEditorStrings(const int32_t &base)
{
    State &st = state();
    for (int n = 1; n <= kLastMessage; ++n)
        st.Messages[n] = EditorStrings::text(base + n);
    for (int n = kFirstCaption; n <= kLastCaption; ++n)
        st.Captions[n - kFirstCaption] = EditorStrings::text(base + n);
}

void EditorMain(const QStringList &arguments)
{
    State &st = state();
    platform::setApplicationTitle(QStringLiteral("VKM-4JR"));

    readSystemLocale(st);
    stepDone(1);

    common::CIniFileAcc settings;  // released when the routine returns (step 12)
    applyLangSetting(st, settings.Item(QStringLiteral("Config"), QStringLiteral("LANG")));
    stepDone(2);

    // Split at every single blank: consecutive blanks give empty tokens.
    const QStringList tokens = ModuleLib::SplitText(arguments.join(u' '), QStringLiteral(" "));
    stepDone(3);

    st.EditorFirstOpen = kTrue;
    stepDone(4);

    // The splash window, not modal and without an owner; its timer opens the port dialog.
    FormVKMLogo::setShowPortDialog(ShowPortDialog);
    platform::showForm(formVKMLogo().get());
    stepDone(5);

    applySwitches(st, tokens);
    stepDone(6);

    if (st.LanguageCode == LangDecimalComma) {
        // Changes the separator of every program of the user, not only of this one.
        st.DecimalSepChanged = true;
        platform::setDecimalSeparator(QStringLiteral(","));
    }
    stepDone(7);

    const LanguageRow row = languageRow(st.LanguageCode);
    setUpFonts(st, row);
    platform::setAnsiCodePageForLanguage(st.LanguageCode);
    LoadEditorStrings(row.base);
    stepDone(8);

    st.PointCopyBuffer.clear();
    st.ParamCopyBuffer.clear();
    stepDone(9);

    common::Tables::InitTypeTables();
    stepDone(10);

    // The windows, loaded hidden. The main window sets up both grids and reads
    // default.eep; when that ends the program, nothing after it runs.
    if (!FormMain::Load())
        return;
    formComSel().get();
    formMsg().get();
    formComEdit().get();
    ModuleGrid::setPrintPreview(FormPreview::Open);
    stepDone(11);
}

void WriteBackDecimalSeparator()
{
    State &st = state();
    if (st.LanguageCode != LangDecimalComma || !st.DecimalSepChanged)
        return;
    st.DecimalSepChanged = false;
    platform::setDecimalSeparator(st.SavedDecimalSep);
}

void ShutdownApplication()
{
    ModuleBus::EditorCloseBus();

    WriteBackDecimalSeparator();

    // The main window's unload closes the parameter dialog. The program ends when no
    // window of the editor remains.
    formMsg().unload();
    formVKMLogo().unload();
    formComSel().unload();
    UnloadFormMain();
}

int run(QApplication &app)
{
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        EditorMain(app.arguments().mid(1));
        if (platform::loadedFormCount() == 0) {
            ShutdownApplication();
            return 0;
        }
        const int result = platform::runEventLoop();
        WriteBackDecimalSeparator();
        return result;
    } catch (const std::exception &error) {
        WriteBackDecimalSeparator();
        reportFailedStart(error);
        return 1;
    }
}

}  // namespace editor::ModuleMain
