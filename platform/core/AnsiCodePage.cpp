// The program's "ANSI code page": conversion between text and the bytes of its files.
#include "platform/core/Locale.h"
#include "platform/core/TextFile.h"

#include <cerrno>
#include <map>
#include <memory>
#include <utility>
#include <iconv.h>

namespace platform {

namespace {

struct CodePage {
    QString name;                     // as reported by ansiCodePageName()
    const char *iconvName = nullptr;  // the converter's name for it
    bool singleByte = false;
};

const CodePage kWestern {QStringLiteral("CP1252"), "CP1252", true};
const CodePage kJapanese {QStringLiteral("CP932"), "CP932", false};
const CodePage kSimplifiedChinese {QStringLiteral("GBK"), "GBK", false};
const CodePage kTraditionalChinese {QStringLiteral("CP950"), "CP950", false};
const CodePage kKorean {QStringLiteral("CP949"), "CP949", false};

const CodePage *pageOfSystemLanguage(int langId)
{
    switch (langId) {
    case 1041: return &kJapanese;
    case 2052:                               // China
    case 4100: return &kSimplifiedChinese;   // Singapore
    case 1028:                               // Taiwan
    case 3076:                               // Hong Kong
    case 5124: return &kTraditionalChinese;  // Macao
    case 1042: return &kKorean;
    default: return &kWestern;
    }
}

const CodePage *&current()
{
    static const CodePage *page = pageOfSystemLanguage(systemDefaultLangId());
    return page;
}

// One converter, closed when it goes out of scope. Without the converter (a system
// without it) the conversions fall back to Latin-1.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) { }
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Back to the initial state, as a newly opened converter.
    void reset()
    {
        if (ok())
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }

    // Converts all of in; false at an input that cannot be converted (in then points at it).
    bool convert(const char *&in, size_t &inLeft, QByteArray &out)
    {
        while (inLeft > 0) {
            char buffer[256];
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char *inPtr = const_cast<char *>(in);
            const size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, outPtr - buffer);
            in = inPtr;
            if (r == static_cast<size_t>(-1) && error != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

// The converter from or to the code page, opened once for each thread (opening one looks up
// and loads its tables: far more than a short text's conversion takes).
Converter &converter(const CodePage &page, bool toPage)
{
    thread_local std::map<std::pair<const CodePage *, bool>, std::unique_ptr<Converter>> opened;
    std::unique_ptr<Converter> &slot = opened[{&page, toPage}];
    if (!slot)
        slot = std::make_unique<Converter>(toPage ? page.iconvName : "UTF-8", toPage ? "UTF-8" : page.iconvName);
    slot->reset();
    return *slot;
}

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Windows-1252 read by a table, as its converter reads it: bytes 0x80 to 0x9F are the
// characters below, the five the page leaves undefined stand for themselves, and every
// other byte is the Latin-1 character of the same number.
constexpr char16_t kWestern80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWestern(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte <= 0x9f ? kWestern80To9F[byte - 0x80] : char16_t(byte);
    }
    return text;
}

}  // namespace

void setAnsiCodePageForLanguage(int langId)
{
    current() = pageOfSystemLanguage(langId);
}

void useSystemAnsiCodePage()
{
    setAnsiCodePageForLanguage(systemDefaultLangId());
}

QString ansiCodePageName()
{
    return current()->name;
}

QByteArray toAnsi(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    const CodePage &page = *current();
    Converter &toPage = converter(page, true);
    if (!toPage.ok())
        return text.toLatin1();
    QByteArray out;
    // Character by character: one that the code page lacks becomes "?".
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            out.append(static_cast<char>(c));
            continue;
        }
        const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
        const char *in = utf8.constData();
        size_t inLeft = static_cast<size_t>(utf8.size());
        QByteArray encoded;
        if (toPage.convert(in, inLeft, encoded))
            out += encoded;
        else if (page.singleByte && c >= 0x80 && c <= 0x9f)
            out.append(static_cast<char>(c));  // the bytes the code page leaves undefined
        else
            out.append('?');
    }
    return out;
}

QString fromAnsi(const QByteArray &bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    const CodePage &page = *current();
    if (&page == &kWestern)
        return fromWestern(bytes);
    Converter &fromPage = converter(page, false);
    if (!fromPage.ok())
        return QString::fromLatin1(bytes);
    QByteArray utf8;
    const char *in = bytes.constData();
    size_t inLeft = static_cast<size_t>(bytes.size());
    while (!fromPage.convert(in, inLeft, utf8)) {
        // A byte that starts no character: an undefined single byte stands for itself,
        // a broken double-byte character becomes the replacement character.
        const auto byte = static_cast<unsigned char>(*in);
        const char32_t replacement = page.singleByte ? char32_t(byte) : char32_t(0xfffd);
        utf8 += QString::fromUcs4(&replacement, 1).toUtf8();
        ++in;
        --inLeft;
    }
    return QString::fromUtf8(utf8);
}

}  // namespace platform
