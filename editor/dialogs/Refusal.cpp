/*
 * Decides why a typed text was refused and builds the message that says so. refusalOf picks a
 * Refusal from the run-time error number and the text itself. refusalReason turns that Refusal
 * into words in the program's language. placeText and refusalMessage wrap the reason with the
 * box's place and the text as typed.
 */
#include "editor/dialogs/Refusal.h"

#include "editor/EditorStringIds.h"
#include "editor/ModuleMain.h"
#include "platform/core/Locale.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

namespace editor {

namespace {

using namespace StringId;

using ModuleMain::message;
using ModuleMain::reason;

// A text that does not convert at all counts as not below zero, so its overflow stays an Overflow
// and never becomes Negative.
bool readsBelowZero(const QString &typed)
{
    try {
        return platform::cDbl(typed) < 0;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

}  // namespace

Refusal refusalOf(const QString &typed, int errorNumber, bool mayBeNegative)
{
    if (errorNumber == platform::ErrTypeMismatch) {
        // The other separator is "." when "," is in force, and "," otherwise. With "," in force,
        // "1.5" is DecimalSeparator and "abc" is TypeMismatch.
        const QChar other = platform::decimalSeparator() == u"," ? u'.' : u',';
        return typed.contains(other) ? Refusal::DecimalSeparator : Refusal::TypeMismatch;
    }
    if (!mayBeNegative && readsBelowZero(typed))
        return Refusal::Negative;
    // Every error number other than a type mismatch ends here unless Negative applies. For
    // example, "-5" with mayBeNegative false is Negative.
    return Refusal::Overflow;
}

QString refusalReason(Refusal refusal)
{
    switch (refusal) {
    case Refusal::TypeMismatch: return reason(RsnTypeMismatch);
    case Refusal::DecimalSeparator: return reason(RsnDecimalSeparator).arg(platform::decimalSeparator());
    case Refusal::Overflow: return reason(RsnOverflow);
    case Refusal::Negative: return reason(RsnNegative);
    case Refusal::AboveReverseLimit: return reason(RsnLargerThan).arg(message(MsgReverseStrokeLimit).trimmed());
    }
    return QString();
}

QString refusalReason(const QString &typed, int errorNumber)
{
    // mayBeNegative keeps its default of true here, so this overload never yields Negative.
    if (errorNumber == platform::ErrTypeMismatch || errorNumber == platform::ErrOverflow)
        return refusalReason(refusalOf(typed, errorNumber));
    return platform::RuntimeError(errorNumber).description();
}

QString placeText(const BoxPlace &place)
{
    // A frame of 0 gives no prefix. Frame "Point", caption "Speed" and unit "mm/s" give "Point -
    // Speed [mm/s]".
    QString text = place.frame ? message(place.frame).trimmed() + QStringLiteral(" - ") : QString();
    text += message(place.caption).trimmed();
    if (!place.unit.trimmed().isEmpty())
        text += QStringLiteral(" [") + place.unit.trimmed() + u']';
    return text;
}

QString refusalMessage(const QString &place, const QString &typed, const QString &reason)
{
    return message(MsgSettingError).trimmed() + QStringLiteral("\n\n") + place + QStringLiteral(": \"") + typed +
        QStringLiteral("\" (") + reason + u')';
}

}  // namespace editor
