#pragma once
// The editor's EEP file routines over its program-wide data set.
#include <QString>

#include <functional>

namespace editor {

// Reads the file into the data set. The data set is replaced only when the whole file was
// read; otherwise it stays as it was and error (when given) says why. Shows nothing.
bool ReadEepFile(const QString &path, QString *error = nullptr);

// Writes the data set with the title in the title line (the file's name, as the editor
// writes it). The old file is replaced only by a complete new one; false with the reason
// in error when the file could not be written.
[[nodiscard]] bool WriteEepFile(const QString &path, const QString &title, QString *error = nullptr);

// Loads default.eep from the program's folder and makes "data/new.eep" the document; the
// caller then shows the data set (FormMain::ShowDefaultData). Without a readable
// default.eep the editor shuts down (endProgram, the program's orderly exit, when given)
// and then says "Default.EEP has been removed"; false then, and the caller stops what it
// was doing.
bool LoadDefaultFile(const std::function<void()> &endProgram = {});

}  // namespace editor
