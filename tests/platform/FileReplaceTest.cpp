// Replacing a file by a complete new one: what is refused and why, whoever runs the
// program, and the leftovers of a replace that a kill cut short.
#include "platform/core/FileReplace.h"

#include "tests/platform/FileFault.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Gives the C library's text for an errno value, read in the local 8-bit encoding, to compare with
// FileWriteError::reason.
QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Each test gets a fresh temporary folder; path names a file in it, file.txt by default.
class FileReplaceTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("file.txt")) const { return dir.filePath(name); }
    // A file that cannot be opened reads as "<missing>", so a comparison with expected content
    // fails instead of matching empty bytes.
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        // An ASSERT here returns only from this helper, so the calling test goes on after a
        // failure.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Hidden files are listed too, so any leftover temporary file beside the target shows up.
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
};

// The id of a process that has ended.
pid_t endedProcess()
{
    // The child exits at once and is reaped, so the returned pid names a process that has ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// For each fault the replace must fail and report the system's reason and the program's error
// number. It must also keep the old content and leave no other file in the folder.
TEST_F(FileReplaceTest, ARefusedWriteSaysWhyAndLeavesTheFile)
{
    constexpr auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    constexpr auto writable = readOnly | QFile::WriteOwner | QFile::ExeOwner;
    enum Fault { ReadOnlyFile, ReadOnlyFolder, FullDisk };
    struct Case {
        const char *name;
        Fault fault;
        QString reason;
        int number;
    };
    // Read-only by its permissions: refused even when the superuser runs the program.
    const Case cases[] = {
        {"read-only file", ReadOnlyFile, systemText(EACCES), ErrPathFileAccess},
        {"read-only folder", ReadOnlyFolder, systemText(EACCES), ErrPathFileAccess},
        {"full disk", FullDisk, systemText(EFBIG), ErrDiskFull},
    };
    for (const Case &c : cases) {
        const QString folder = path(QString::fromLatin1(c.name));
        const QString file = folder + QStringLiteral("/file.txt");
        ASSERT_TRUE(QDir().mkdir(folder));
        writeBytes(file, "old");
        // The full-disk case needs no permission change. The others remove write permission from
        // the folder or the file but keep the owner's execute bit, so the folder can still be
        // entered.
        if (c.fault != FullDisk)
            QFile::setPermissions(c.fault == ReadOnlyFolder ? folder : file, readOnly | QFile::ExeOwner);
        FileWriteError error;
        {
            // The limit lives only in this block, so it is lifted before the checks below. At 2
            // bytes, writing the 20-byte new content fails with EFBIG.
            std::optional<testsupport::FileSizeLimit> diskFull;
            if (c.fault == FullDisk)
                diskFull.emplace(2);
            EXPECT_FALSE(replaceFile(file, "a longer new content", &error)) << c.name;
        }
        EXPECT_EQ(error.reason, c.reason) << c.name;
        EXPECT_EQ(error.number, c.number) << c.name;
        EXPECT_EQ(bytesOf(file), "old") << c.name;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"file.txt"}) << c.name;
        // Write permission is given back so QTemporaryDir can remove the folder at the end.
        QFile::setPermissions(folder, writable);
        QFile::setPermissions(file, writable);
    }

    FileWriteError error;
    // A missing parent folder is reported as ENOENT with ErrPathNotFound.
    EXPECT_FALSE(replaceFile(path("none/file.txt"), "x", &error));
    EXPECT_EQ(error.reason, systemText(ENOENT));
    EXPECT_EQ(error.number, ErrPathNotFound);
}

// Replacing through a symbolic link writes the target and leaves the link a link, and the target
// keeps its owner-only mode.
TEST_F(FileReplaceTest, TheNewFileKeepsTheModeAndALinkItsTarget)
{
    writeBytes(path("target.txt"), "old");
    QFile::setPermissions(path("target.txt"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(path("target.txt"), path("link.txt")));
    ASSERT_TRUE(replaceFile(path("link.txt"), "new"));
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(bytesOf(path("target.txt")), "new");
    // The ...User flags depend on who runs the test, so they are masked out and only the owner
    // bits are compared.
    const auto mode = QFile::permissions(path("target.txt")) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(mode, QFile::ReadOwner | QFile::WriteOwner);
}

// Sets a file's modification time seconds into the past.
void age(const QString &file, int seconds)
{
    // Access and modification times are both set to the same past second; with AT_FDCWD and flags
    // 0, utimensat follows a link to its target.
    const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
}

// Sets up leftovers of different forms, ages and holders, runs one replace of file.txt, and then
// checks which of them are gone.
TEST_F(FileReplaceTest, ALeftoverGoesOnlyWhenItsWriterHasEndedAndNobodyCouldStillUseIt)
{
    enum Holder { Nobody, Locked, OtherUser };
    struct Case {
        const char *name;
        QString file;
        int ageSeconds;
        Holder holder;
        bool removed;
    };
    const pid_t ended = endedProcess();
    // The %2 placeholder is filled per case with a number, giving different leftover names for the
    // same writer pid.
    const QString deadWriter = QStringLiteral("file.txt.~plexo-%1-%2.tmp").arg(ended);
    // The test's own pid counts as a running writer, yet its old free leftover is still expected
    // to go.
    const QString ownWriter = QStringLiteral("other.eep.~plexo-%1-%2.tmp").arg(::getpid());
    // Pid 1 always runs, so its leftover must stay. The "other.eep" case shows that a replace of
    // file.txt also removes leftovers of other files in the folder.
    const Case cases[] = {
        {"writer ended, old, free", deadWriter.arg(1), 120, Nobody, true},
        {"this process, old, free", ownWriter.arg(900), 120, Nobody, true},
        {"writer still runs", QStringLiteral("file.txt.~plexo-1-3.tmp"), 120, Nobody, false},
        {"someone holds its lock", ownWriter.arg(901), 120, Locked, false},
        {"another user's file", deadWriter.arg(2), 120, OtherUser, false},
        {"younger than a minute", deadWriter.arg(3), 20, Nobody, false},
        {"not of our form", QStringLiteral("file.txt.~plexo-x-3.tmp"), 120, Nobody, false},
        {"a user's own temporary file", QStringLiteral("notes.tmp"), 120, Nobody, false},
        {"another program's", QStringLiteral("file.txt.Ab12Cd"), 120, Nobody, false},
    };
    // Only the superuser can make a file of another user.
    auto applies = [](const Case &c) { return c.holder != OtherUser || ::geteuid() == 0; };
    // The lock files stay open until the test ends, so their flocks are held while replaceFile
    // runs.
    std::vector<std::unique_ptr<QFile>> locks;
    for (const Case &c : cases) {
        if (!applies(c))
            continue;
        writeBytes(path(c.file), "partial");
        age(path(c.file), c.ageSeconds);
        if (c.holder == OtherUser) {
            // The new owner must differ from the test's user; applies has already limited this
            // case to the superuser.
            ASSERT_EQ(::chown(QFile::encodeName(path(c.file)).constData(), 65534, 65534), 0);
        }
        if (c.holder == Locked) {  // a write in progress holds its file's lock
            locks.push_back(std::make_unique<QFile>(path(c.file)));
            ASSERT_TRUE(locks.back()->open(QIODevice::ReadOnly));
            // An exclusive flock on a read-only handle stands for a write in progress holding its
            // lock.
            ASSERT_EQ(::flock(locks.back()->handle(), LOCK_EX), 0);
        }
    }

    ASSERT_TRUE(replaceFile(path(), "new"));
    EXPECT_EQ(bytesOf(path()), "new");
    for (const Case &c : cases) {
        if (applies(c)) {
            EXPECT_EQ(QFile::exists(path(c.file)), !c.removed) << c.name;
        }
    }
}

// The hook gets the temporary name once it exists. It ages that file an hour and runs a clean-up,
// then checks that the file is still there and that its lock is taken.
TEST_F(FileReplaceTest, ACleanUpNeverTakesTheFileOfAWriteInProgress)
{
    // Even made to look old and abandoned, the new file of a running write is locked from
    // the moment it has its name: a clean-up at that moment leaves it, and the write ends.
    QStringList seen;
    setReplaceTempHook([&](const QString &temp) {
        seen << temp;
        age(temp, 3600);
        removeReplaceLeftovers(dir.path());
        EXPECT_TRUE(QFile::exists(temp));
        QFile other(temp);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        // LOCK_NB makes flock fail at once instead of waiting for the writer's lock, which would
        // hang the test.
        EXPECT_NE(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);
    });
    writeBytes(path(), "old");
    const bool replaced = replaceFile(path(), "new");
    // The hook is cleared before the checks, so it cannot stay set for later code.
    setReplaceTempHook({});
    EXPECT_TRUE(replaced);
    // The hook ran exactly once, and after the replace only file.txt remains.
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(bytesOf(path()), "new");
    EXPECT_EQ(names(), QStringList {"file.txt"});
}

// visibleText writes NUL as \0, and here two zeros follow it, giving 08:\000. Tab, newline and
// return become \t, \n and \r. Other control characters, including 0x7F and 0x9B, become \x with
// two upper-case hex digits. Accented letters, spaces and % are left as they are.
TEST(MessageTextTest, ControlCharactersAreShownNotObeyed)
{
    struct Case {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("08:") + QChar(u'\0') + QStringLiteral("00"), QStringLiteral("08:\\000")},
        {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\\tb\\nc\\rd")},
        {QStringLiteral("\x01\x1f\x7f") + QChar(0x9b), QStringLiteral("\\x01\\x1F\\x7F\\x9B")},
        {QStringLiteral("/data/\u00e9l\u00e8ve 100%.eep"), QStringLiteral("/data/\u00e9l\u00e8ve 100%.eep")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(visibleText(c.text), c.shown) << c.shown.toStdString();
}

}  // namespace
