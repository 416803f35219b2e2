/*
 * Bus side of the command window's point editor and configuration panel, on the axis held in
 * MainModule's state. Each helper returns false after passing its error code to
 * MainModule::ShowCommError, so a handler stops at the first failed call. PointRead leads into
 * ReadActuatorConfig, and SaveConfiguration reads the axis's parameter block again before
 * WriteActuatorConfig runs its fixed write sequence. Results land in the shared CmdOutState and in
 * the editor and panel models.
 */
#include "cmdtool/config/CmdConfig.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "cmdtool/dialogs/SetupSwitches.h"
#include "common/MemoryMap.h"
#include "common/WordVocabulary.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/TextFile.h"

namespace cmdtool {

using namespace StringId;

namespace {

constexpr int32_t kModelWord = common::kMemModelCode;
constexpr int32_t kOrgRetWord = common::kMemOrgRetWord;
constexpr int32_t kLeadWord = common::kMemLeadWord;
constexpr int32_t kCurrentCommand = common::kMemLivePoint;
constexpr int32_t kStoredTarget = 0x400;
constexpr int32_t kFpioWord = 8;
constexpr int32_t kMpioWord = 22;
constexpr int32_t kHomingCode = 7;

int32_t axis()
{
    return MainModule::state().CurrentAxis;
}

bool fail(const QString &code)
{
    MainModule::ShowCommError(code);
    return false;
}

// Success is a return of 1. Because of the short-circuit, code is reported only on failure.
bool readWord(int32_t address, int32_t &value, const char *code)
{
    return KvrWrapper::ReadSvmem(axis(), address, value) == 1 || fail(QString::fromLatin1(code));
}

// Slot i gets item number i before the read, as in PointRead and SaveConfiguration. All four reads
// report #0301 alike, so the code does not tell which one failed.
bool readConfigWords(ConfigWords &words)
{
    for (int i = 0; i < common::kWordsPerBlock; ++i)
        words.params.item[size_t(i)] = i;
    if (KvrWrapper::ReadParam(axis(), words.params) != 1)
        return fail(QStringLiteral("#0301"));
    if (!readWord(kModelWord, words.modelCode, "#0301"))
        return false;
    // This word is read without the frame display.
    if (common::buslib::read_svmem(axis(), kOrgRetWord, &words.orgRetWord) != 1)
        return fail(QStringLiteral("#0301"));
    return readWord(kLeadWord, words.leadWord, "#0301");
}

// Sends the command as ANSI bytes. The two reply words are ignored; only a return of 1 counts as
// success.
bool sendDirect(const QString &command, const char *code)
{
    int32_t reply1 = 0, reply2 = 0;
    const QByteArray bytes = platform::toAnsi(command);
    return common::buslib::cmd_unform(axis(), 0, bytes.constData(), &reply1, &reply2) == 1 ||
        fail(QString::fromLatin1(code));
}

}  // namespace

bool ReadActuatorConfig(CmdConfig &c)
{
    ConfigWords words;
    if (!readConfigWords(words))
        return false;
    c.panel.fill(words);
    int32_t command = 0;
    if (!readWord(kCurrentCommand, command, "#0306"))
        return false;
    c.state.MoveTarget = command;  // the command monitor's value
    // The window gets its own double copy, so a change it makes to that copy does not reach
    // MoveTarget.
    if (c.showCommandPosition) {
        double shown = command;
        c.showCommandPosition(shown);
    }
    // The editor is redrawn from the block PointRead stored, with the command word as the current
    // position.
    c.editor.Switches = EditorSwitches::fromSetup(c.point);
    c.editor.refresh(c.state.PointBlock, command);
    return true;
}

bool PointRead(CmdConfig &c)
{
    // -1 means there is no current axis: nothing is read and nothing is reported.
    if (axis() == -1)
        return true;
    common::PointBlock block;
    for (int i = 0; i < common::kWordsPerBlock; ++i)
        block.item[size_t(i)] = i;
    if (KvrWrapper::ReadPoint(axis(), c.point, block) != 1)
        return fail(QStringLiteral("#0601"));
    c.state.PointBlock = block;
    return ReadActuatorConfig(c);
}

bool LoadEditPosition(CmdConfig &c)
{
    int32_t value = 0;
    // EditMode -1 shows the stored target word; any other value shows the live command word. Each
    // has its own error code.
    if (c.state.EditMode == -1) {
        if (!readWord(kStoredTarget, value, "#0401"))
            return false;
        c.editor.showStoredTarget(value);
        return true;
    }
    if (!readWord(kCurrentCommand, value, "#0402"))
        return false;
    c.editor.showCurrentCommand(value);
    return true;
}

int16_t AskEditMode()
{
    // With DISTEACH set, the question is skipped and the target-position mode is chosen.
    if (SetupSwitches::GetINIValue(QStringLiteral("DISTEACH")))
        return -1;
    const int answer =
        platform::msgBox(MainModule::text(MsgEditModeQuestion), platform::vbInformation | platform::vbYesNo,
                         MainModule::text(MsgEditModeTitle));
    return answer == platform::vbYes ? 0 : -1;
}

bool ChoosePoint(CmdConfig &c, int16_t point, bool editorShown)
{
    c.point = point;
    if (!PointRead(c))
        return false;
    if (!editorShown)
        return true;
    // Asked only while the editor is visible, after the point was read.
    c.state.EditMode = AskEditMode();
    return LoadEditPosition(c);
}

bool AxisChosen(CmdConfig &c, bool editorShown)
{
    if (!PointRead(c))
        return false;
    // The edit mode in force is kept; only the position row is reloaded.
    return !editorShown || LoadEditPosition(c);
}

bool SavePoint(CmdConfig &c)
{
    int message = 0;
    std::optional<common::PointBlock> point;
    // A RuntimeError from clamping or composing leads to the same message box as an empty result,
    // with the data-error text; otherwise composePoint picks the message.
    try {
        c.editor.clampForSave();
        point = c.editor.composePoint(message);
    } catch (const platform::RuntimeError &) {
        message = MsgSettingDataError;
    }
    if (!point) {
        platform::msgBox(MainModule::text(message), platform::vbExclamation, MainModule::text(MsgSettingError));
        return false;
    }
    const int answer = platform::msgBox(MainModule::text(MsgSavePositionData),
                                        platform::vbInformation | platform::vbOKCancel, MainModule::text(MsgSave));
    if (answer != platform::vbOK)
        return false;
    c.state.PointBlock = *point;
    if (KvrWrapper::WritePoint(axis(), c.point, c.state.PointBlock) != 1)
        return fail(QStringLiteral("#0708"));
    return true;
}

bool SaveConfiguration(CmdConfig &c)
{
    // Failed panel checks stop the save, with no communication-error report here.
    if (!c.panel.prepareSave())
        return false;
    common::ParamBlock block;
    for (int i = 0; i < common::kWordsPerBlock; ++i)
        block.item[size_t(i)] = i;
    if (KvrWrapper::ReadParam(axis(), block) != 1)
        return fail(QStringLiteral("#0507"));
    return WriteActuatorConfig(c, block);
}

bool WriteActuatorConfig(CmdConfig &c, const common::ParamBlock &axisBlock)
{
    CmdOutState &s = c.state;
    // The two device words feed composeParams. Afterwards they take the composed block's FPIO and
    // MPIO words.
    if (!readWord(kFpioWord, s.FpioWork, "#0507") || !readWord(kMpioWord, s.MpioWork, "#0507"))
        return false;
    // An empty turnover command is reported as #0521 before anything is written.
    const std::optional<QString> turnover = c.panel.turnoverCommand();
    if (!turnover)
        return fail(QStringLiteral("#0521"));
    common::ParamBlock block;
    try {
        block = c.panel.composeParams(axisBlock, s.FpioWork, s.MpioWork);
    } catch (const platform::RuntimeError &) {
        platform::msgBox(MainModule::text(MsgSettingDataError), platform::vbExclamation,
                         MainModule::text(MsgSettingError));
        return false;
    }
    s.ParamBlock = block;
    s.FpioWork = block.value[common::ParamWord::FPIO];
    s.MpioWork = block.value[common::ParamWord::MPIO];
    const bool pusher = s.PusherFamily != 0;
    // Each later call runs only after the one before returned 1; a failure stops the sequence with
    // the earlier steps already done. Only the codes of these first two steps differ between
    // pusher and other actuators.
    if (KvrWrapper::MoveOrg(axis(), kHomingCode) != 1)
        return fail(pusher ? QStringLiteral("#0513") : QStringLiteral("#0516"));
    if (KvrWrapper::FollowPosition(axis()) != 1)
        return fail(pusher ? QStringLiteral("#0514") : QStringLiteral("#0517"));
    if (!sendDirect(QStringLiteral("T40000681E0"), "#0520") || !sendDirect(*turnover, "#0521"))
        return false;
    if (KvrWrapper::WriteParam(axis(), s.ParamBlock) != 1)
        return fail(QStringLiteral("#0518"));
    if (KvrWrapper::LoadParam(axis()) != 1)
        return fail(QStringLiteral("#0519"));
    return true;
}

}  // namespace cmdtool
