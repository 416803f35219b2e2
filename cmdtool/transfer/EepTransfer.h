#pragma once
// EEP file transfers of the command tool: download a file to an axis, upload an axis into
// a file, verify a file against an axis. Each routine works on a data set of its own: a
// download reads and checks the whole file before it sends anything, an upload reads the
// whole axis before it writes the file (complete or not at all), a verify reads the whole
// file before it reads the axis. A failed bus call goes to MainModule::ShowCommError with
// the routine's code; a file error shows the file error box; both return a failure.
// No file stays open.
#include <QString>

#include <cstdint>
#include <functional>

namespace cmdtool::EepTransfer {

enum class Result {
    Done,        // everything went through
    Failed,      // a file error, a declined question or a mismatch: the bus is still open
    CommFailed,  // a bus call failed and was reported: the connection is closed
};

// What a routine needs of the panel around it.
struct Panel {
    // Shows the progress text ("*0123456789ABCDEF" shortened point by point); the routine
    // lets window events run after each call.
    std::function<void(const QString &)> progress;
    // Called when the overwrite question of an upload is answered with Cancel.
    std::function<void()> overwriteDeclined;
    QString driveText;  // the drive list's text, for the text of error 68
};

// The progress text after n points: the last 16 - n characters of "*0123456789ABCDEF".
QString progressText(int pointsDone);
constexpr const char *kProgressIdle = "*0123456789ABCDEF";

// The text of the file error box for a run-time error number.
QString FileErrorText(int number, const QString &driveText);
// The file error box: that text (and the system's reason when known), title "Error",
// exclamation icon.
void ShowFileError(int number, const QString &driveText, const QString &reason = QString());

// Sends the file to the axis: the axis's parameters are read first ("#0805") and a file of
// another actuator type asks before anything goes out; then points 0 to 15 ("#0801"), the
// extra word's commands ("#0802") and "V5" ("#0803") when the file has an extra word, and
// the parameters ("#0804").
Result DownloadEepFile(int32_t axis, const QString &path, const Panel &panel);

// Reads the whole axis ("#0805", "#0806", "#0807") and writes it to the file, titled with
// title + ".EEP". An existing file is replaced only after the overwrite question, and only
// by a complete new file.
Result UploadEepFile(int32_t axis, const QString &path, const QString &title, const Panel &panel);

// Compares the file with the axis: parameter and point words 0 to 30 and, when the file
// has an extra word, the bytes a download sends. A difference shows its box and fails.
Result VerifyEepFile(int32_t axis, const QString &path, const Panel &panel);

// ---- File names ----

// The folder a path names, without a trailing "/" (the root gives "").
QString transferFolder(const QString &folderPath);
// The EEP file of that base name in the folder: an existing file whose extension is
// ".EEP" in any case, else the name with ".EEP".
QString eepFileIn(const QString &folder, const QString &baseName);
// A name taken from the file list: the file's name without its final extension.
QString nameFromList(const QString &fileName);
// A typed name: the text before its first ".".
QString cutAtFirstDot(const QString &text);

}  // namespace cmdtool::EepTransfer
