// Replacing a file by a complete new one: what is refused and why, whoever runs the
// program, and the leftovers of a replace that a kill cut short.
#include "platform/core/FileReplace.h"
#include "platform/core/MessageText.h"
#include "platform/core/RuntimeError.h"
#include "tests/platform/FileFault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/wait.h>

using namespace platform;

namespace {

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class FileReplaceTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("file.txt")) const { return dir.filePath(name); }
    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
};

// The id of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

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
        if (c.fault != FullDisk)
            QFile::setPermissions(c.fault == ReadOnlyFolder ? folder : file, readOnly | QFile::ExeOwner);
        FileWriteError error;
        {
            std::optional<testsupport::FileSizeLimit> diskFull;
            if (c.fault == FullDisk)
                diskFull.emplace(2);
            EXPECT_FALSE(replaceFile(file, "a longer new content", &error)) << c.name;
        }
        EXPECT_EQ(error.reason, c.reason) << c.name;
        EXPECT_EQ(error.number, c.number) << c.name;
        EXPECT_EQ(bytesOf(file), "old") << c.name;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"}) << c.name;
        QFile::setPermissions(folder, writable);
        QFile::setPermissions(file, writable);
    }

    FileWriteError error;
    EXPECT_FALSE(replaceFile(path("none/file.txt"), "x", &error));
    EXPECT_EQ(error.reason, systemText(ENOENT));
    EXPECT_EQ(error.number, ErrPathNotFound);
}

TEST_F(FileReplaceTest, TheNewFileKeepsTheModeAndALinkItsTarget)
{
    writeBytes(path("target.txt"), "old");
    QFile::setPermissions(path("target.txt"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(path("target.txt"), path("link.txt")));
    ASSERT_TRUE(replaceFile(path("link.txt"), "new"));
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(bytesOf(path("target.txt")), "new");
    const auto mode = QFile::permissions(path("target.txt")) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(mode, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(FileReplaceTest, LeftoversOfEndedWritersGoAndNothingElse)
{
    const QString dead = QStringLiteral("file.txt.~plexo-%1-3.tmp").arg(endedProcess());
    const QString ownUnlocked = QStringLiteral("other.eep.~plexo-%1-900.tmp").arg(::getpid());
    const QString ownLocked = QStringLiteral("other.eep.~plexo-%1-901.tmp").arg(::getpid());
    const QString living = QStringLiteral("file.txt.~plexo-1-3.tmp");  // process 1 runs
    const QStringList notOurs = {"file.txt.Ab12Cd", "file.txt.~plexo-x-3.tmp", "notes.tmp"};
    for (const QString &name : QStringList{dead, ownUnlocked, ownLocked, living} + notOurs)
        writeBytes(path(name), "partial");
    QFile locked(path(ownLocked));  // a write in progress holds its file's lock
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(locked.handle(), LOCK_EX), 0);

    ASSERT_TRUE(replaceFile(path(), "new"));
    QStringList expected = QStringList{"file.txt", ownLocked, living} + notOurs;
    expected.sort();
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(bytesOf(path()), "new");
}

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
