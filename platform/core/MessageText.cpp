/*
 * Turns control characters into visible escapes for quoting file text in messages. Also looks up
 * the suite's message lines through Qt's translator under one context.
 */
#include "platform/core/MessageText.h"

#include <QCoreApplication>

namespace platform {

namespace {

bool isControl(char16_t c)
{
    // Covers the C0 controls, DEL and the C1 range. Each UTF-16 unit is tested on its own, and the
    // escape has at least two uppercase digits: ESC gives \x1B.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString escaped(char16_t c)
{
    switch (c) {
    case u'\0': return QStringLiteral("\\0");
    case u'\t': return QStringLiteral("\\t");
    case u'\n': return QStringLiteral("\\n");
    case u'\r': return QStringLiteral("\\r");
    default: return QStringLiteral("\\x") + QString::number(unsigned(c), 16).toUpper().rightJustified(2, u'0');
    }
}

}  // namespace

QString visibleText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            out += escaped(c.unicode());
        else
            out += c;
    }
    return out;
}

QString messageText(const char *english)
{
    return QCoreApplication::translate(MessageContext, english);
}

}  // namespace platform
