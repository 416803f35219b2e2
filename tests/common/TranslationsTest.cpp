// The translations a program installs with its language: Qt's own buttons and dialogs, and
// the suite's own message lines, each of which the code asks for by its English text.
#include "common/Translations.h"

#include "tests/support/TestSupport.h"
#include "tests/support/UserInput.h"
#include "common/ProgramTexts.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/PrinterSetupDialog.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace {

namespace PT = common::ProgramTexts;
namespace Translations = common::Translations;
using namespace platform;

class TranslationsTest : public ::testing::Test {
protected:
    void SetUp() override { setMsgBoxResponder({}); }
    void TearDown() override
    {
        Translations::install(PT::EnglishBase);
        testsupport::installUnexpectedDialogGuards();
    }
};

// Shows a real box; records its buttons' texts and clicks the one with the text `press`.
int showAndPress(int style, const QString &press, QStringList &buttons)
{
    const testsupport::RealBoxAnswer answer(press, [&](QMessageBox *box) {
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
    });
    return msgBox(QStringLiteral("Text"), style);
}

TEST_F(TranslationsTest, MessageBoxButtonsSpeakTheProgramsLanguage)
{
    struct Case {
        int32_t base;
        int style;
        QStringList buttons;
        int pressed;  // index into buttons
        int result;
    };
    const Case cases[] = {
        {PT::JapaneseBase, vbYesNoCancel, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, 1, vbNo},
        {PT::JapaneseBase, vbOKCancel, {"OK", "キャンセル"}, 1, vbCancel},
        {PT::JapaneseBase, vbAbortRetryIgnore, {"中止", "再試行", "無視"}, 1, vbRetry},
        {PT::ChineseBase, vbYesNoCancel, {"是(&Y)", "否(&N)", "取消"}, 0, vbYes},
        {PT::ChineseBase, vbOKCancel, {"确定", "取消"}, 0, vbOK},
        // English: the original's own texts, with their access keys.
        {PT::EnglishBase, vbAbortRetryIgnore, {"&Abort", "&Retry", "&Ignore"}, 2, vbIgnore},
        {PT::EnglishBase, vbYesNoCancel, {"&Yes", "&No", "Cancel"}, 1, vbNo},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.base << ", style " << c.style);
        Translations::install(c.base);
        QStringList buttons;
        EXPECT_EQ(showAndPress(c.style, c.buttons.value(c.pressed), buttons), c.result);
        EXPECT_EQ(buttons, c.buttons);
    }
}

TEST_F(TranslationsTest, ThePrinterSetupWindowSpeaksTheProgramsLanguage)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::pair<int32_t, QStringList> cases[] = {
        {PT::JapaneseBase, {"プリンタの設定", "OK", "キャンセル", "PDF ファイルに出力", "自動選択"}},
        {PT::ChineseBase, {"打印机设置", "确定", "取消", "打印到文件(PDF)", "自动选择"}},
        {PT::EnglishBase, {"Printer Setup", "OK", "Cancel", "Print to File (PDF)", "Automatically Select"}},
    };
    for (const auto &[base, texts] : cases) {
        Translations::install(base);
        PrinterSetupDialog dialog(printer, nullptr);
        EXPECT_EQ((QStringList {dialog.windowTitle(), dialog.OkButton->text(), dialog.CancelButton->text(),
                                dialog.PrinterName->itemText(0), dialog.PaperSource->itemText(0)}),
                  texts)
            << base;
    }
}

// The text a string literal's characters stand for, its escapes resolved.
QString unescaped(QStringView literal)
{
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        QChar c = literal[i];
        if (c == u'\\' && i + 1 < literal.size()) {
            c = literal[++i];
            c = c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r') : c;
        }
        text += c;
    }
    return text;
}

// The English texts a source asks messageText for, each written as string literals: adjacent
// literals are joined as the compiler joins them ("abc " "def"), across lines and comments.
QStringList messageLines(const QString &source)
{
    static const QString literal = QStringLiteral(R"re("(?:[^"\\\n]|\\.)*")re");
    static const QString comment = QStringLiteral(R"re(//[^\n]*|/\*(?:[^*]|\*(?!/))*\*/)re");
    static const QRegularExpression call(
        QStringLiteral(R"re(\bmessageText\(((?:%1|%2|\s)+)\))re").arg(literal, comment));
    static const QRegularExpression piece(QStringLiteral("(%1)|%2").arg(literal, comment));
    QStringList lines;
    for (const QRegularExpressionMatch &m : call.globalMatch(source)) {
        QString text;
        for (const QRegularExpressionMatch &p : piece.globalMatch(m.captured(1)))
            if (p.capturedLength(1) > 0)
                text += unescaped(p.capturedView(1).sliced(1).chopped(1));
        lines << text;
    }
    return lines;
}

TEST_F(TranslationsTest, MessageLinesAreReadAsTheCompilerJoinsThem)
{
    const std::pair<QString, QStringList> cases[] = {
        {R"(messageText("Disk full"))", {"Disk full"}},
        {R"(platform::messageText("File %1 " "not found").arg(name))", {"File %1 not found"}},
        {"messageText(\n    \"Line one\\n\"\n    \"line \\\"two\\\"\")", {"Line one\nline \"two\""}},
        {"messageText(\"a // b \" // the rest:\n \"c\" /* \"d\" */ \"e\")", {"a // b ce"}},
        {R"(messageText(label); messageText("One") + "two"; f("x"))", {"One"}},
    };
    for (const auto &[source, lines] : cases)
        EXPECT_EQ(messageLines(source), lines) << source.toStdString();
}

// Every line the code asks for by its English text has its Japanese and Chinese texts: a
// line added or reworded in the code without its entries would show in English.
TEST_F(TranslationsTest, EveryMessageLineOfTheCodeHasItsThreeTexts)
{
    QStringList keys;
    for (const char *folder : {"editor", "cmdtool", "viewer", "common", "platform"}) {
        QDirIterator files(QStringLiteral(PLEXO_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            keys << messageLines(QString::fromUtf8(file.readAll()));
        }
    }
    keys.removeDuplicates();
    EXPECT_GT(keys.size(), 40);
    for (const int32_t base : {PT::JapaneseBase, PT::ChineseBase}) {
        Translations::install(base);
        for (const QString &key : keys)
            EXPECT_NE(messageText(key.toUtf8().constData()), key) << base << ": " << key.toStdString();
    }
    Translations::install(PT::EnglishBase);
    for (const QString &key : keys)
        EXPECT_EQ(messageText(key.toUtf8().constData()), key);
}

// A runtime error's description, which messages add to their own text.
TEST_F(TranslationsTest, ARuntimeErrorsDescriptionIsInTheProgramsLanguage)
{
    const std::pair<int32_t, QString> cases[] = {
        {PT::JapaneseBase, "型が一致しません"}, {PT::ChineseBase, "类型不匹配"}, {PT::EnglishBase, "Type mismatch"}};
    for (const auto &[base, text] : cases) {
        Translations::install(base);
        EXPECT_EQ(RuntimeError(ErrTypeMismatch).description(), text) << base;
    }
}

}  // namespace
