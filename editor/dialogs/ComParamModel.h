#pragma once
// The parameter dialog without its window: the values, lists, check marks and visibility
// of its controls, its members, and its routines (the parameter interpretation, the homing
// list, the coordinate settings, the total stroke, the commits and the Save). It lives for
// the whole run; the window FormComEdit shows it and hands it the user's actions.
#include "editor/Tables.h"
#include "editor/dialogs/Refusal.h"
#include "common/ActuatorData.h"
#include "common/ValueBox.h"
#include "platform/core/RuntimeError.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace editor {

// The dialog's text boxes.
enum class ComBox {
    Text8,  // motor resolution
    Pitch,  // Text7(0)
    Unit,   // Text7(1)
    Text5,  // total stroke
    TextFwdLimit,
    TextRvsLimit,
    FwdZoneTxt,
    RvsZoneTxt,
    TxtHomeVel,
    TxtHomeAcc,
    Text3,  // homing current limit in percent
    TxtTurnover,
    TxtStopVel,
};

// A box whose text cannot be stored, and why: the run-time error of its conversion with
// the box it came from.
class BoxRefusal : public platform::RuntimeError {
public:
    BoxRefusal(ComBox b, Refusal r)
        : platform::RuntimeError(r == Refusal::TypeMismatch || r == Refusal::DecimalSeparator
                                     ? platform::ErrTypeMismatch
                                     : platform::ErrOverflow),
          box(b), reason(r)
    {
    }
    ComBox box;
    Refusal reason;
};

using common::ListBox;
using common::Toggle;
using common::ValueBox;

class ComParamModel {
public:
    // Controls (the unit boxes and lists themselves are Tables::state().Units).
    ValueBox Text5, TextFwdLimit, TextRvsLimit, FwdZoneTxt, RvsZoneTxt;
    ValueBox TxtHomeVel, TxtHomeAcc, Text3, TxtTurnover, TxtStopVel;
    bool PitchEditable = true, UnitEditable = true, Text8Editable = true;
    bool TypeEditable = true, ResoEditable = true;
    ListBox CmbFdbkSel, CmbHomeSel;
    Toggle ChkPMOut, ChkBkupAlm, ChkAlmClr, CheckILK;
    bool ProgrammedDecel = false;                // Option2 selected (Option1 otherwise)
    int PioMode = -1;                            // the selected Option3: 0 Standard, 1 Air Mode1, 2 Air Mode2
    bool StrokeRowShown = true;                  // Label29, Text5, LblUnit4
    bool LimitRowsShown = true;                  // both limit rows
    bool Frame3Shown = true;                     // homing profile
    bool CurrentLimitRowShown = true;            // LblODPW, Text3, Label5
    bool TurnoverRowsShown = true;               // turnover and pusher velocity rows, Label21
    QString UnitCaption = QStringLiteral("mm");  // LblUnit4 .. LblUnit8, LblUnit12

    // Members the interpretation sets.
    int32_t OrgCode = 0;
    int32_t UseCounterRange = 0;
    int32_t MaxStroke = 0;
    int32_t ZoneLow = 0, ZoneHigh = 0;
    int32_t FpioBits = 0, MpioBits = 0;

    // The window moves the focus into a box and selects its text when asked (before a
    // message about it).
    std::function<void(ComBox)> requestFocus;

    // Interprets a parameter block for the whole editor: the unit settings, the axis scale,
    // the point dialog's limits and the dialog's controls. Never changes the data; data it
    // cannot interpret (a type code without table entries, a lead byte of 0) is reported
    // once and shown in pulses.
    void ReadComParam(const common::ParamBlock &params, common::ExtParam extParam);

    void SetupLead() { ApplyCoordinate(); }
    void SetHomeSel();
    // Takes pitch and resolution from their boxes; false (after the message) when one is 0.
    bool ApplyCoordinate();
    void ApplyTotalStroke();
    // The axis scale's position range set up (Tables::SetupPositionScale) and shown: the
    // limit boxes, the pusher homing entry, the total stroke.
    void SetupPositionScale();
    void ShowPositionRange();

    // A list index set by code or picked by the user; the list's handler runs when it changes.
    void setComboType(int index);
    void setComboReso(int index);
    void setFdbkSel(int index);
    void setHomeSel(int index);
    void ComboType_Click();
    void CmbFdbkSel_Click();
    void CmbHomeSel_Click();

    // The user changed a box's text.
    void edit(ComBox box, const QString &text);
    QString text(ComBox box) const;
    // Enter in a box, or the focus leaving it. False (after message 160) when the text is
    // not a position.
    bool commit(ComBox box);

    // Save: takes the boxes, applies the coordinate settings and stores into params. Input
    // that does not fit its word is refused with message 160 and nothing changes.
    bool CmdConf_Click(common::ParamBlock &params);
    // Close: unsaved changes of the unit settings are dropped.
    void CmdCancel_Click();

    // Runs a conversion of a box's text; its run-time error becomes a refusal of that box.
    template <typename Convert> auto inBox(ComBox box, Convert convert) const -> decltype(convert())
    {
        try {
            return convert();
        } catch (const BoxRefusal &) {
            throw;
        } catch (const platform::RuntimeError &error) {
            throw BoxRefusal(box, refusalOf(box, error.number()));
        }
    }
    // Message 160 with the box, its text and the reason, under the title message 159; the
    // focus is moved into the box first, its text selected.
    void reportRefusal(const BoxRefusal &refusal);
    QString refusalText(const BoxRefusal &refusal) const;

private:
    void readAnyType();
    void lockCoordinate(int coordinateType);
    void readRotary(int32_t type, const QString &pitch);
    void readLinear(int32_t type, const QString &pitch, bool pusher);
    void setSliderMaxima(int32_t type);
    void readPositionRange(const common::ParamBlock &params);
    void readZones(const common::ParamBlock &params);
    void readOptions(const common::ParamBlock &params);
    void readHoming(const common::ParamBlock &params);
    void WriteComParam(common::ParamBlock &params);
    int32_t homingCode() const;
    void commitBox(ComBox box, Tables::AxisScaleFields &axis);
    int32_t pulsesIn(ComBox box, const ValueBox &shown) const;
    Refusal refusalOf(ComBox box, int errorNumber) const;
    QString placeOf(ComBox box) const;
    void ShowPositionRangeTexts();  // the limit boxes rewritten from the pulses they stand for
    ValueBox *valueBox(ComBox box);
    const ValueBox *valueBox(ComBox box) const;

    // What the controls of the MPIO bits and the homing list show: the PIO mode, the
    // feedback list on "Absolute", the three check marks, the homing entry.
    struct WordControls {
        int pio = 0;
        bool absolute = false, pmOut = false, alarmClear = false, backupAlarm = false;
        int homing = -1;
    };
    WordControls wordControls() const;
    int32_t mpioWord(int32_t word) const;

    Tables::UnitSettings appliedUnits_;
    QString appliedUnitText_;
    // As the interpretation or the last Save left them: a Save writes the bits of MPIO and
    // the word ORG only where the user changed their control since.
    WordControls wordsAsShown_;
};

// The one parameter dialog state of the editor.
ComParamModel &comParamModel();
void resetComParamModel();  // for tests: the state of a dialog just loaded

// The interpretation of the editor's loaded data set (ModuleData), for every caller that
// needs the units derived again: file reads, uploads, the notation switch, the dialogs.
void ReadComParam();

// Message 160 under the title message 159, with the exclamation icon.
void reportSettingError();

// The pulses a box stands for: its word while unedited, else its text read as a position.
int32_t boxPulses(const ValueBox &box);

// Bit n of a parameter word.
inline bool wordBit(int32_t word, int n)
{
    return (static_cast<uint32_t>(word) >> n) & 1u;
}

}  // namespace editor
