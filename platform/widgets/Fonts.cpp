/*
 * Gives the face names the windows use installed families of close metrics, all from one table
 * that both the lookup and the installation walk. standInFamilies answers for one name, while
 * installFontStandIns registers every entry as a Qt font substitution and then sets the
 * application font. That last step is why it must run after the application object exists.
 */
#include "platform/widgets/Fonts.h"

#include <QFont>
#include <QGuiApplication>

namespace platform {

namespace {

const QStringList LatinSans {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")};
const QStringList LatinMono {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS")};
const QStringList JapaneseSans {QStringLiteral("Noto Sans CJK JP")};
const QStringList JapaneseMono {QStringLiteral("Noto Sans Mono CJK JP")};
const QStringList SimplifiedSans {QStringLiteral("Noto Sans CJK SC")};
const QStringList TraditionalSans {QStringLiteral("Noto Sans CJK TC")};
const QStringList KoreanSans {QStringLiteral("Noto Sans CJK KR")};

const FontStandIn Table[] = {
    {u"MS Sans Serif", LatinSans},
    {u"Microsoft Sans Serif", LatinSans},
    {u"MS Shell Dlg", LatinSans},
    {u"Arial", LatinSans},
    {u"Courier New", LatinMono},
    {u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", JapaneseSans},  // proportional gothic
    {u"MS PGothic", JapaneseSans},
    {u"MS UI Gothic", JapaneseSans},
    {u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", JapaneseMono},  // fixed-pitch gothic
    {u"MS Gothic", JapaneseMono},
    {u"\u5B8B\u4F53", SimplifiedSans},  // Song face of simplified Chinese
    {u"SimSun", SimplifiedSans},
    {u"\u65B0\u7D30\u660E\u9AD4", TraditionalSans},  // Ming face of traditional Chinese
    {u"PMingLiU", TraditionalSans},
    {u"\uAD74\uB9BC", KoreanSans},  // Korean gothic
    {u"Gulim", KoreanSans},
};

}  // namespace

std::span<const FontStandIn> fontStandIns()
{
    return Table;
}

QStringList standInFamilies(const QString &name)
{
    // A linear scan that ignores case returns the first entry whose name matches.
    for (const FontStandIn &entry : Table)
        if (name.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.families;
    // An unknown name gives an empty list rather than any default family.
    return {};
}

void installFontStandIns()
{
    for (const FontStandIn &entry : Table)
        QFont::insertSubstitutions(QString::fromUtf16(entry.name), entry.families);
    QGuiApplication::setFont(designFont(DesignPoints));
}

QFont designFont(double points)
{
    QFont font(designFace());
    // A fractional size such as 9.75 is kept as given.
    font.setPointSizeF(points);
    return font;
}

}  // namespace platform
