// The editor's string table: three complete language blocks that agree in shape.
#include "editor/EditorStrings.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

using editor::EditorStrings::contains;
using editor::EditorStrings::text;

// base is the id offset of a language block, so text n of a block has the id base + n, e.g.
// English 363 is 4363.
struct Block {
    const char *name;
    int base;
};
constexpr Block Japanese {"Japanese", 0};
constexpr Block Chinese {"Simplified Chinese", 2000};
constexpr Block English {"English", 4000};
constexpr Block Blocks[] = {Japanese, Chinese, English};

QString textOf(const Block &block, int n)
{
    return text(block.base + n);
}

// Both ends are included: range(256, 259) holds the four numbers 256 to 259.
QSet<int> range(int first, int last)
{
    QSet<int> set;
    for (int n = first; n <= last; ++n)
        set.insert(n);
    return set;
}

// Scans numbers 1 to 438 of the block and collects those whose text passes the test.
QSet<int> numbersWhere(const Block &block, const std::function<bool(const QString &)> &test)
{
    QSet<int> set;
    for (int n = 1; n <= 438; ++n)
        if (test(textOf(block, n)))
            set.insert(n);
    return set;
}

QSet<int> englishBlanks()
{
    // The 26 listed numbers plus the three ranges of 4, 5 and 6 make the 41 numbers blank in
    // English.
    return QSet<int> {4,   5,   6,   9,   34,  49,  106, 109, 120, 121, 124, 143, 147,
                      152, 169, 197, 203, 204, 218, 223, 248, 249, 330, 331, 348, 350}
        .unite(range(256, 259))
        .unite(range(275, 279))
        .unite(range(314, 319));
}

TEST(EditorStringsTable, EveryBlockHoldsExactlyTheNumbers1To438)
{
    for (const Block &block : Blocks) {
        SCOPED_TRACE(block.name);
        for (int n = 1; n <= 438; ++n) {
            // The loop stops at the first missing id, since reading its text would throw.
            ASSERT_TRUE(contains(block.base + n)) << "n = " << n;
            EXPECT_FALSE(textOf(block, n).isEmpty()) << "n = " << n;
        }
        // base itself and base + 439 lie just outside the block, so for English the ids run from
        // 4001 to 4438.
        EXPECT_FALSE(contains(block.base));
        EXPECT_FALSE(contains(block.base + 439));
    }
}

// The editor's own texts after the table: the reasons a value is refused, in every block,
// with the place of the value they name.
TEST(EditorStringsTable, EveryBlockHoldsTheReasonsForARefusal)
{
    for (const Block &block : Blocks) {
        SCOPED_TRACE(block.name);
        for (int n = 501; n <= 505; ++n) {
            ASSERT_TRUE(contains(block.base + n)) << "n = " << n;
            EXPECT_FALSE(textOf(block, n).trimmed().isEmpty()) << "n = " << n;
            // Only 504 and 505 carry the %1 placeholder for the value's place; 501 to 503 carry
            // none.
            EXPECT_EQ(textOf(block, n).contains(QStringLiteral("%1")), n >= 504) << "n = " << n;
        }
        EXPECT_FALSE(contains(block.base + 506));
    }
}

TEST(EditorStringsTable, IdOutsideTheTableRaisesResourceNotFound)
{
    // The ids cover each block's edges (0 and 439, 2000 and 2439, 4000 and 4439), the gap between
    // blocks, a number past all blocks and negative ids.
    for (int id : {0, 439, 1000, 2000, 2439, 4000, 4439, 6001, -1, -4001}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(contains(id));
        try {
            text(id);
            ADD_FAILURE() << "no error raised";
        } catch (const platform::RuntimeError &error) {
            EXPECT_EQ(error.number(), platform::ErrResourceNotFound);
            EXPECT_TRUE(error.description().contains(QString::number(id)));
        }
    }
}

TEST(EditorStringsTable, DataFileHoldsEachIdOnce)
{
    // The resource file cannot be opened until the string table has registered it, which this
    // first lookup does.
    contains(1);  // registers the resources
    QFile file(QStringLiteral(":/strings/editor_strings.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<int> ids;
    int entries = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        ++entries;
        // The id is the text before the first tab; a line with no tab gives indexOf -1, so left
        // takes the whole line.
        ids.insert(line.left(line.indexOf('\t')).toInt());
    }
    // 1314 is 3 blocks of 438 and 15 is 3 blocks of 5 reasons; as many distinct ids as entries
    // means no id appears twice.
    EXPECT_EQ(entries, 1314 + 15);  // the table, then the reasons of a refusal
    EXPECT_EQ(ids.size(), 1314 + 15);
}

TEST(EditorStringsTable, BlankEntriesAreSingleSpacesAtTheSameNumbersInEveryBlock)
{
    const QSet<int> english = englishBlanks();
    // Japanese has English's blanks without 106 and 109 but with 99, 40 numbers in all; Chinese
    // also drops 331 and adds 329, 39 numbers.
    const QSet<int> japanese = QSet<int>(english).subtract({106, 109}).unite({99});
    const QSet<int> chinese = QSet<int>(english).subtract({106, 109, 331}).unite({329});
    const std::pair<Block, QSet<int>> expected[] = {{Japanese, japanese}, {Chinese, chinese}, {English, english}};
    for (const auto &[block, blanks] : expected) {
        SCOPED_TRACE(block.name);
        EXPECT_EQ(numbersWhere(block, [](const QString &t) { return t == QStringLiteral(" "); }), blanks);
        // No other text is whitespace only.
        EXPECT_EQ(numbersWhere(block, [](const QString &t) { return t.trimmed().isEmpty(); }), blanks);
    }
}

TEST(EditorStringsTable, TextsKeepTheirExactCharacters)
{
    // Leading, trailing and doubled spaces, tabs and line feeds must survive loading exactly as
    // listed.
    const struct {
        int id;
        QString expected;
    } cases[] = {
        {4004, QStringLiteral(" ")},
        {4027, QStringLiteral("Servo\nON")},
        {4047, QStringLiteral("Continuous Position\nActuator  (R=repeat)")},
        {4015, QStringLiteral("  Mode  ")},
        {4111,
         QStringLiteral("Setting of movement range is abnormal (min. value ") + QChar(0x0081) + QChar(0x2020) +
             QStringLiteral(" max. value ).")},
        {4160, QStringLiteral("Setting data error ! ")},
        {4271, QStringLiteral("Err\t 53: File type not matching . Don't write the type (***.TRC).")},
        {4280, QStringLiteral("*** Position Trace ***                  Time[ms]")},
        {4297, QStringLiteral(" \t  ( n + 1 ) * 0.5ms ")},
        {4298, QStringLiteral("     \t  ( n + 1 ) * 300ms")},
        {4363, QStringLiteral("Easy Edit(&S)")},
        {4426, QStringLiteral("EEP files (*.eep)|*.eep")},
        {4438, QStringLiteral("ImportFrom CSV(&I)")},
        {27, QStringLiteral("サーボ\nＯＮ")},
        {84, QStringLiteral("ポイントデータを保存します。")},
        {100, QStringLiteral("位置データが可動範囲外のため制限（最大値）します。")},
        {160, QStringLiteral("設定データ異常です。")},
        {363, QStringLiteral("簡単編集(&S)")},
        {382, QStringLiteral("VKM-4JR 印刷")},
        {399, QStringLiteral("16進表示")},
        {400, QStringLiteral("10進表示")},
        {401, QStringLiteral("ユーザ表示単位")},
        {426, QStringLiteral("EEP ファイル (*.eep)|*.eep")},
        {433, QStringLiteral("ダウンロードが完了しました。")},
        {436, QStringLiteral("データ形式が一致しないため貼り付けできません")},
        {2027, QStringLiteral("伺服\nＯＮ")},
        {2084, QStringLiteral("保存位置点数据。")},
        {2100, QStringLiteral("位置点超出可移动范围，因此限制为移动最大值，")},
        {2160, QStringLiteral("设定数据异常。")},
        {2363, QStringLiteral("简单编辑(&S)")},
        {2382, QStringLiteral(" VKM-4JR 印刷")},
        {2399, QStringLiteral("16进制表示")},
        {2400, QStringLiteral("10进制表示")},
        {2401, QStringLiteral("用户表示单位")},
        {2426, QStringLiteral(" EEP 文件 (*.eep)|*.eep")},
        {2433, QStringLiteral("下载结束")},
        {2436, QStringLiteral("数据形式不同无法粘贴")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(c.id), c.expected) << "id " << c.id;
    EXPECT_TRUE(text(111).contains(QStringLiteral("≧")));
}

TEST(EditorStringsTable, LineFeedsAndTabsStandOnlyWhereTheLayoutNeedsThem)
{
    // Japanese allows no tab, Chinese only in 271 to 273, and English also in 297 to 299.
    const std::pair<Block, QSet<int>> tabs[] = {
        {Japanese, {}},
        {Chinese, range(271, 273)},
        {English, range(271, 273).unite(range(297, 299))},
    };
    for (const auto &[block, allowed] : tabs) {
        SCOPED_TRACE(block.name);
        // In every block line feeds stand only at 27, 28, 47 and 48, and carriage returns nowhere.
        EXPECT_EQ(numbersWhere(block, [](const QString &t) { return t.contains(u'\n'); }),
                  (QSet<int> {27, 28, 47, 48}));
        EXPECT_EQ(numbersWhere(block, [](const QString &t) { return t.contains(u'\t'); }), allowed);
        EXPECT_EQ(numbersWhere(block, [](const QString &t) { return t.contains(u'\r'); }), QSet<int> {});
    }
}

// Returns the character after each '&', in order: "Easy Edit(&S)" gives ["S"].
QStringList accessKeys(const QString &t)
{
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("&(.)"));
    for (const auto &match : key.globalMatch(t))
        keys << match.captured(1);
    return keys;
}

TEST(EditorStringsTable, AccessKeysAndFileFiltersAgreeAcrossBlocks)
{
    // Each translated text must keep English's access keys in the same order, as many '|' and the
    // same filter pattern after the first '|'.
    for (const Block &block : {Japanese, Chinese}) {
        SCOPED_TRACE(block.name);
        for (int n = 1; n <= 438; ++n) {
            const QString english = textOf(English, n);
            const QString own = textOf(block, n);
            EXPECT_EQ(accessKeys(own), accessKeys(english)) << "n = " << n;
            EXPECT_EQ(own.count(u'|'), english.count(u'|')) << "n = " << n;
            // In 426 the Japanese "EEP ファイル (*.eep)|*.eep" and English "EEP files (*.eep)|*.eep"
            // both give "*.eep" after the bar.
            EXPECT_EQ(own.section(u'|', 1), english.section(u'|', 1)) << "n = " << n;
        }
    }
    // Only 247 and 426 contain '|' in English, so these are the only file filters.
    EXPECT_EQ(numbersWhere(English, [](const QString &t) { return t.contains(u'|'); }), (QSet<int> {247, 426}));
    EXPECT_EQ(accessKeys(text(4363)), QStringList {QStringLiteral("S")});
}

TEST(EditorStringsTable, ProductSeriesExampleIsInParenthesesInEveryBlock)
{
    // The text must open and close with an ASCII or full-width parenthesis and hold at least one
    // character between them.
    static const QRegularExpression parenthesised(QStringLiteral("^[(（].+[)）]$"));
    for (const Block &block : Blocks)
        EXPECT_TRUE(parenthesised.match(textOf(block, 219)).hasMatch()) << block.name;
}

}  // namespace
