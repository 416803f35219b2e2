#include "platform/core/FileReplace.h"

#include <QSaveFile>

namespace platform {

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    // commit() alone does not notice a buffer flush that fails (a full disk): flush first.
    ok = ok && file.flush();
    if (!ok)
        file.cancelWriting();
    ok = ok && file.commit();
    if (error)
        *error = ok ? QString() : file.errorString();
    return ok;
}

}  // namespace platform
