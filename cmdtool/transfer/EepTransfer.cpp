/*
 * Carries out the three transfers between an EEP file and an axis through the bus wrapper, plus
 * helpers that turn folder and typed names into file paths. Each routine stops at its first failed
 * step. commFailure reports a bus code through MainModule::ShowCommError and yields CommFailed,
 * while fileFailure shows the file error box and yields Failed. After each point is moved or
 * compared, progressStep updates the panel's progress text and lets window events run. Reads from
 * the axis start from numbered blocks, so the wrapper gets each block's item numbers 0 to 31.
 */
#include "cmdtool/transfer/EepTransfer.h"

#include "cmdtool/CmdToolStringIds.h"
#include "cmdtool/KvrWrapper.h"
#include "cmdtool/MainModule.h"
#include "common/EepFile.h"
#include "common/ExtParamWord.h"
#include "platform/core/Events.h"
#include "platform/core/MsgBox.h"
#include "platform/core/Numeric.h"
#include "platform/core/RuntimeError.h"

#include <QDir>
#include <QFileInfo>

namespace cmdtool::EepTransfer {

namespace {

namespace MM = MainModule;

const QString kWarningTitle = QStringLiteral("Warning");

// The first failed step of a routine: its box has been shown (or the bus call reported).
Result commFailure(const char *code)
{
    // Called once per routine, with the code of the first step that failed.
    MM::ShowCommError(QString::fromLatin1(code));
    return Result::CommFailed;
}

Result fileFailure(int number, const Panel &panel, const QString &reason = QString())
{
    // The panel's drive text is passed on because the text for error 68 includes it.
    ShowFileError(number, panel.driveText, reason);
    return Result::Failed;
}

// After point n (0-based): the progress text, then one turn of the window's events.
void progressStep(const Panel &panel, int point)
{
    // The callback may be empty. Window events still run after every point either way.
    if (panel.progress)
        panel.progress(progressText(point + 1));
    platform::doEvents();
}

// Item numbers are set to 0..31 in order, and the values keep their zero defaults until a read
// fills them.
template <class Block> Block numbered()
{
    Block block;
    for (int k = 0; k < common::kWordsPerBlock; ++k)
        block.item[size_t(k)] = k;
    return block;
}

QString hex8(int32_t word)
{
    return MM::ToHexDigits(word, 8);
}

// Reads the whole axis into a fresh data set; nothing when a call failed (its code is
// reported).
std::optional<common::ActuatorDataSet> readAxis(int32_t axis, const Panel &panel)
{
    // failure holds the first failed step's code. Each later step runs only while it is still
    // null.
    common::ActuatorDataSet data;
    data.params = numbered<common::ParamBlock>();
    const char *failure = nullptr;
    if (KvrWrapper::ReadParam(axis, data.params) != 1)
        failure = "#0805";
    for (int p = 0; !failure && p < common::kPointCount; ++p) {
        data.points[size_t(p)] = numbered<common::PointBlock>();
        if (KvrWrapper::ReadPoint(axis, p, data.points[size_t(p)]) != 1)
            failure = "#0806";
        else
            progressStep(panel, p);
    }
    // The extra word's address depends on the actuator type, so it can only be found after the
    // parameters have been read.
    const int32_t address = common::ExtParamWord::addressOf(common::actuatorType(data.params));
    if (!failure && KvrWrapper::ReadSvmem(axis, address, data.extParam) != 1)
        failure = "#0807";
    if (!failure)
        return data;
    // Only the code of the first failure is shown, and the partly filled data set is dropped.
    commFailure(failure);
    return std::nullopt;
}

// The download's type question: true when the file's type is the axis's own or the user
// forces the download.
bool typeAccepted(const common::ParamBlock &file, const common::ParamBlock &axis)
{
    if (common::actuatorType(file) == common::actuatorType(axis))
        return true;
    // vbDefaultButton2 makes No the default button, so pressing Enter declines a download to an
    // axis of another type.
    return platform::msgBox(MM::text(StringId::CapTypeDiffers), platform::vbYesNo | platform::vbDefaultButton2,
                            kWarningTitle) == platform::vbYes;
}

Result sendPoints(int32_t axis, const common::ActuatorDataSet &data, const Panel &panel)
{
    for (int p = 0; p < common::kPointCount; ++p) {
        // A local copy is passed, so data cannot be changed by the write call.
        common::PointBlock point = data.points[size_t(p)];
        if (KvrWrapper::WritePoint(axis, p, point) != 1)
            return commFailure("#0801");
        progressStep(panel, p);
    }
    return Result::Done;
}

Result sendExtParam(int32_t axis, const common::ActuatorDataSet &data)
{
    using common::ExtParamWord::SendResult;
    // Each of the three send results is handled. Sent breaks out and returns Done.
    switch (common::ExtParamWord::send(axis, common::actuatorType(data.params), data.extParam)) {
    case SendResult::CommandFailed: return commFailure("#0802");
    case SendResult::StoreFailed: return commFailure("#0803");
    case SendResult::Sent: break;
    }
    return Result::Done;
}

// Compares words 0 to 30 (word 31 is not compared); a difference shows its box.
bool blockMatches(const common::DataBlock &file, const common::DataBlock &axis, const QString &text)
{
    // The loop stops at k = 30, so word 31 never causes a mismatch. Only the first differing word
    // is shown; its title gives the word index, then the file value and the axis value as eight
    // hex digits each, joined by "<>".
    for (int k = 0; k < common::kWordsPerBlock - 1; ++k) {
        if (file.value[size_t(k)] == axis.value[size_t(k)])
            continue;
        const QString title = platform::hexText(uint32_t(k)) + u':' + hex8(file.value[size_t(k)]) +
            QStringLiteral("<>") + hex8(axis.value[size_t(k)]);
        platform::msgBox(text, platform::vbExclamation, title);
        return false;
    }
    return true;
}

// The bytes of the extra word that a download sends, as a number and as the digits shown.
struct SentBytes {
    uint32_t value = 0;
    QString digits;
};
// For a narrow type, word 0x12345678 gives value 0x12 with digits "12". For any other type it
// gives bits 8 to 23, value 0x3456 with digits "3456".
SentBytes sentBytes(int32_t type, int32_t word)
{
    const QString digits = hex8(word);
    if (common::ExtParamWord::isNarrowType(type))
        return {static_cast<uint32_t>(word) >> 24, digits.left(2)};
    return {(static_cast<uint32_t>(word) >> 8) & 0xFFFFu, digits.mid(2, 4)};
}

Result verifyExtParam(int32_t axis, int32_t type, int32_t fileWord)
{
    int32_t word = 0;
    if (KvrWrapper::ReadSvmem(axis, common::ExtParamWord::addressOf(type), word) != 1)
        return commFailure("#0807");
    const SentBytes file = sentBytes(type, fileWord);
    // Only the bytes a download sends are compared, so the other bytes of the axis word may
    // differ. The box title shows the file's sent digits against the axis's whole word.
    if (file.value == sentBytes(type, word).value)
        return Result::Done;
    platform::msgBox(QStringLiteral("ExtParam Unmatch"), platform::vbExclamation,
                     file.digits + QStringLiteral("<>") + hex8(word));
    return Result::Failed;
}

}  // namespace

QString progressText(int pointsDone)
{
    // The string has 17 characters. For 0 points done this gives "0123456789ABCDEF" without the
    // "*". After one point it gives "123456789ABCDEF", and after 16 points it gives "".
    return QString::fromLatin1(kProgressIdle).right(common::kPointCount - pointsDone);
}

QString FileErrorText(int number, const QString &driveText)
{
    // Errors 68 and 76 get their numbers written into the text. Any other number is shown in
    // parentheses after the general file error text.
    switch (number) {
    case platform::ErrFileNotFound: return MM::text(StringId::MsgFileNotFound);
    case platform::ErrDiskNotReady:
        return MM::text(StringId::MsgErrorWord) + QStringLiteral(" 68: ") + driveText +
            MM::text(StringId::MsgDriveNotReady);
    case platform::ErrPathNotFound:
        return MM::text(StringId::MsgErrorWord) + QStringLiteral(" 76: ") + MM::text(StringId::MsgPathNotFound);
    default: return MM::text(StringId::MsgOtherFileError) + QStringLiteral(" (") + QString::number(number) + u')';
    }
}

void ShowFileError(int number, const QString &driveText, const QString &reason)
{
    const QString text = FileErrorText(number, driveText);
    // The system's reason is appended after a blank line, but only when one was given.
    platform::msgBox(reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason, platform::vbExclamation,
                     MM::text(StringId::MsgError));
}

// The whole file is parsed and the axis parameters are read for the type check before anything is
// written. The writes then go in this order: points, extra word, parameters. A failure partway
// leaves the earlier writes on the axis.
Result DownloadEepFile(int32_t axis, const QString &path, const Panel &panel)
{
    const common::EepReadResult file = common::readEepFile(path);
    if (!file)
        return fileFailure(file.errorNumber, panel);
    common::ParamBlock own = numbered<common::ParamBlock>();
    if (KvrWrapper::ReadParam(axis, own) != 1)
        return commFailure("#0805");
    const common::ActuatorDataSet &data = *file.data;
    if (!typeAccepted(data.params, own))
        return Result::Failed;
    if (const Result r = sendPoints(axis, data, panel); r != Result::Done)
        return r;
    // The extra word is sent only when the file actually had an extra word line. Otherwise the
    // axis's word is left as it is.
    if (file.hasExtParamLine)
        if (const Result r = sendExtParam(axis, data); r != Result::Done)
            return r;
    common::ParamBlock params = data.params;
    if (KvrWrapper::WriteParam(axis, params) != 1)
        return commFailure("#0804");
    return Result::Done;
}

Result UploadEepFile(int32_t axis, const QString &path, const QString &title, const Panel &panel)
{
    // The question is asked only when the file already exists. Cancel returns before any bus call
    // is made.
    if (QFileInfo::exists(path) &&
        platform::msgBox(MM::text(StringId::MsgReplaceFile), platform::vbOKCancel | platform::vbInformation,
                         MM::text(StringId::MsgFileName)) != platform::vbOK) {
        if (panel.overwriteDeclined)
            panel.overwriteDeclined();
        return Result::Failed;
    }
    const std::optional<common::ActuatorDataSet> data = readAxis(axis, panel);
    // readAxis has already reported its code, so this returns without showing anything more.
    if (!data)
        return Result::CommFailed;
    platform::FileWriteError why;
    // The file is written only after the whole axis has been read. A write failure passes on the
    // system's reason.
    if (!common::writeEepFile(path, *data, common::commandToolEepStyle(title), why))
        return fileFailure(why.number, panel, why.reason);
    return Result::Done;
}

// The whole file is parsed first. The parameters are then compared before any point is read, and
// the first mismatch or failed read ends the verify.
Result VerifyEepFile(int32_t axis, const QString &path, const Panel &panel)
{
    const common::EepReadResult file = common::readEepFile(path);
    if (!file)
        return fileFailure(file.errorNumber, panel);
    const common::ActuatorDataSet &data = *file.data;
    common::ParamBlock params = numbered<common::ParamBlock>();
    if (KvrWrapper::ReadParam(axis, params) != 1)
        return commFailure("#0805");
    if (!blockMatches(data.params, params, QStringLiteral("COM0 Unmatch")))
        return Result::Failed;
    for (int p = 0; p < common::kPointCount; ++p) {
        common::PointBlock point = numbered<common::PointBlock>();
        if (KvrWrapper::ReadPoint(axis, p, point) != 1)
            return commFailure("#0806");
        // The box text is "POINT", then the point number as two hex digits, then "Unmatch", with
        // no spaces.
        const QString text = QStringLiteral("POINT") + MM::ToHexDigits(p, 2) + QStringLiteral("Unmatch");
        if (!blockMatches(data.points[size_t(p)], point, text))
            return Result::Failed;
        progressStep(panel, p);
    }
    if (!file.hasExtParamLine)
        return Result::Done;
    // The type that decides the address and the compared bytes is the axis's own, read above, not
    // the file's.
    return verifyExtParam(axis, common::actuatorType(params), data.extParam);
}

QString transferFolder(const QString &folderPath)
{
    // Every trailing "/" is removed: "/" gives "" and "C:/" gives "C:".
    QString folder = QDir::fromNativeSeparators(folderPath);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// An empty folder means the root, so the listing reads "/" and the result is "/" followed by the
// name.
QString eepFileIn(const QString &folder, const QString &baseName)
{
    const QString wanted = baseName + QStringLiteral(".EEP");
    const QString root = folder.isEmpty() ? QStringLiteral("/") : folder;
    const QStringList present = QDir(root).entryList(QDir::Files, QDir::Name);
    QString found;
    for (const QString &name : present) {
        if (name == wanted)
            return folder + u'/' + name;  // the exact name first
        // A name equal to wanted is returned at once. Otherwise the first entry, in name order,
        // that matches ignoring case and starts with baseName exactly is kept. For base "AX1",
        // "AX1.eep" qualifies but "ax1.EEP" does not; if nothing matches, "AX1.EEP" is returned
        // even though it is absent.
        if (found.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0 && name.startsWith(baseName))
            found = name;
    }
    return folder + u'/' + (found.isEmpty() ? wanted : found);
}

QString nameFromList(const QString &fileName)
{
    // Only the last extension is removed: "a.b.eep" gives "a.b", and a name with no dot is
    // returned as it is.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

QString cutAtFirstDot(const QString &text)
{
    // Everything from the first dot on is removed: "a.b.eep" gives "a".
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.left(dot);
}

}  // namespace cmdtool::EepTransfer
