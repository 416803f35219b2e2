#pragma once
// Why a value typed into a box or a grid cell is refused, in the program's language, and
// the message that says so. The parameter and point dialogs and the grids word their
// refusals alike: message 160, where the value was typed, the text as typed and the reason.
#include <QString>

namespace editor {

// Why a text cannot be stored.
enum class Refusal {
    TypeMismatch,       // not a number
    DecimalSeparator,   // not a number: the other decimal separator than the one in force
    Overflow,           // beyond what its word holds
    Negative,           // a distance or a percentage below 0
    AboveReverseLimit,  // a forward stroke limit above the reverse one
};

// The refusal of a text whose conversion raised the run-time error `errorNumber` (type
// mismatch or overflow). A type mismatch is the separator's when the text holds the other
// decimal separator; an overflow of a value that may not be negative is Negative when the
// text reads as a number below 0.
Refusal refusalOf(const QString &typed, int errorNumber, bool mayBeNegative = true);
// The reason in the program's language; the decimal separator named is the one in force.
QString refusalReason(Refusal refusal);
// The reason for any run-time error of a conversion: a type mismatch or an overflow as
// refusalOf tells them apart, any other error in the run-time's words.
QString refusalReason(const QString &typed, int errorNumber);
// Where a box lies in its dialog: the title of its frame (message `frame`, none for 0), its
// caption (message `caption`) and its unit (none when blank).
struct BoxPlace {
    int frame = 0;
    int caption = 0;
    QString unit;
};
// The place as a refusal names it: "frame - caption [unit]".
QString placeText(const BoxPlace &place);
// Message 160, the place the text was typed in, the text and the reason.
QString refusalMessage(const QString &place, const QString &typed, const QString &reason);

}  // namespace editor
