#include "platform/core/FileReplace.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// Writes every byte to the file's descriptor. Written through QSaveFile, a write that the
// disk cuts short (full) gives "Unknown error", or "Writing canceled" once cancelled: here
// the system's own reason comes back ("No space left on device").
bool writeAll(QSaveFile &file, const QByteArray &bytes, QString &why)
{
    const int fd = file.handle();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO));
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    QString why;
    bool ok = file.open(QIODevice::WriteOnly);
    if (!ok)
        why = file.errorString();
    ok = ok && writeAll(file, bytes, why);
    if (!ok)
        file.cancelWriting();
    if (ok && !file.commit()) {
        ok = false;
        why = file.errorString();
    }
    if (error)
        *error = why;
    return ok;
}

}  // namespace platform
