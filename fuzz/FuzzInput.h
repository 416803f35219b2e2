#pragma once
// What the file-reader fuzz targets share: the input written to a scratch file of the
// process (removed when the run ends), and a check that stops the run on a broken rule.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzinput {

// A folder for the scratch files and per-user state of a run: in memory where the system
// has such a folder, so that a write put on disk (every save is) costs no disk time.
inline QString scratchFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

class ScratchFile {
public:
    // name: a pattern with one "%1" for the process id, such as "fuzz_eep_%1.eep".
    explicit ScratchFile(const char *name)
        : path(QDir(scratchFolder()).filePath(QString::fromLatin1(name).arg(QCoreApplication::applicationPid())))
    {
    }
    ~ScratchFile() { QFile::remove(path); }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // The file holds exactly the input; false when it cannot be written.
    bool write(const uint8_t *data, size_t size) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
    }

    const QString path;
};

// Whether an input is one of the share (1 in `every`) given a costly check as well. The
// choice follows from the bytes alone, so a run that stops on the input repeats it.
inline bool sampled(const uint8_t *data, size_t size, size_t every)
{
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash % every == 0;
}

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace fuzzinput
