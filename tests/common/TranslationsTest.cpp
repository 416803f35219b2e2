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

// Every line the code asks for by its English text has its Japanese and Chinese texts: a
// line added or reworded in the code without its entries would show in English.
TEST_F(TranslationsTest, EveryMessageLineOfTheCodeHasItsThreeTexts)
{
    static const QRegularExpression call(QStringLiteral(R"re(messageText\("((?:[^"\\]|\\.)*)"\))re"));
    QStringList keys;
    for (const char *folder : {"editor", "cmdtool", "viewer", "common", "platform"}) {
        QDirIterator files(QStringLiteral(PLEXO_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            for (const QRegularExpressionMatch &m : call.globalMatch(QString::fromUtf8(file.readAll())))
                keys << m.captured(1)
                            .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                            .replace(QStringLiteral("\\\""), QStringLiteral("\""));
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
