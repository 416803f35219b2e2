#pragma once
// Replacing a file only by a complete new one.
#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes to a new file beside path and renames it over path once every byte is on
// disk. On failure the old file is as it was, nothing is left beside it, and error (when
// given) says why.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

}  // namespace platform
