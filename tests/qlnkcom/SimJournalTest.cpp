// The journal of stores under faults: a kill at every step of a store and a fold, a full
// disk, a folder made read-only while the port is open, a journal past its bound, damaged
// records, and a fifo or a folder in a file's place. Each ends with every store that was
// answered done readable at the next opening, or kept aside and reported.
#include "tests/platform/FileFault.h"
#include "qlnkcom/Journal.h"
#include "SimFixture.h"

#include <QProcess>
#include <QRegularExpression>

#include <iostream>
#include <memory>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

using namespace simtest;

namespace {

QString statePath()
{
    return simFolder() + "/COM1-axis0.txt";
}
QString journalFile()
{
    return statePath() + ".journal";
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

int32_t target()
{
    std::array<int32_t, 64> b = block();
    EXPECT_EQ(read_point(0, 2, b.data()), 1);
    return b[32];
}

// The state file of axis 0 with the target of point 2 stored, the port closed: its text.
QByteArray storedState(int32_t value)
{
    EXPECT_EQ(init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 1);
    EXPECT_TRUE(store(value));
    close_qlnk_brk();
    sim_reset();
    sim_set_clock(0);
    return readFile(statePath());
}

// The same state with another target for point 2.
QByteArray withTarget(const QByteArray &state, int32_t value)
{
    static const QRegularExpression word("point 2 00 [0-9A-F]{8}");
    QString text = QString::fromLatin1(state);
    text.replace(word, QString::asprintf("point 2 00 %08X", uint32_t(value)));
    return text.toLatin1();
}

// A journal as a killed program leaves it: one record per target, in order.
QByteArray journalOf(const QByteArray &state, int32_t first, int32_t last)
{
    QByteArray journal;
    for (int32_t v = first; v <= last; ++v)
        journal += QByteArray::fromStdString(qlnk::journalRecord(withTarget(state, v).toStdString()));
    return journal;
}

bool reported(const std::string &what, const QString &file)
{
    const std::string text = messages();
    return text.find(what) != std::string::npos && text.find(file.toStdString()) != std::string::npos;
}

// While it lives, this thread may not override file permissions, as the superuser may.
class NoOverride {
public:
    NoOverride() { capabilities(false); }
    ~NoOverride() { capabilities(true); }
    NoOverride(const NoOverride &) = delete;
    NoOverride &operator=(const NoOverride &) = delete;

private:
    static void capabilities(bool on)
    {
        __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] {};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        const uint32_t overrides = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;
        data[0].effective = on ? data[0].effective | (data[0].permitted & overrides) : data[0].effective & ~overrides;
        ::syscall(SYS_capset, &header, data);
    }
};

// While it lives, the folder is read-only, whoever runs the test.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder) : folder_(QFile::encodeName(folder))
    {
        ::chmod(folder_.constData(), 0555);
        noOverride_ = std::make_unique<NoOverride>();
    }
    ~ReadOnlyFolder()
    {
        noOverride_.reset();
        ::chmod(folder_.constData(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QByteArray folder_;
    std::unique_ptr<NoOverride> noOverride_;
};

// A process id that no process has now: a child's that has ended.
pid_t endedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Runs the second program with the kill shim: killed before its killAt-th change to a file
// (0: never, and the number of changes goes to err); with torn, a write killed is first cut
// short at a page boundary. Its output lines.
QStringList runKilled(const QStringList &args, long killAt, QString *err = nullptr, bool torn = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", QLNK_KILL_SHIM);
    env.insert("QLNK_KILL_AT", QString::number(killAt));
    env.insert("QLNK_KILL_TORN", torn ? "1" : "0");
    // In a build with the address checker, its run-time library comes after the shim.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    p.setProcessEnvironment(env);
    p.start(QLNK_HELPER, args);
    p.waitForFinished(20000);
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

long changesMade(const QStringList &args)
{
    QString err;
    runKilled(args, 0, &err);
    return QRegularExpression("changes (\\d+)").match(err).captured(1).toLong();
}

// The simulation folder with only the bus file and the given state file and journal.
void freshFolder(const QByteArray &bus, const QByteArray &state, const QByteArray &journal = {})
{
    QDir(simFolder()).removeRecursively();
    QDir().mkpath(simFolder());
    writeFile(simFolder() + "/bus.txt", bus);
    writeFile(statePath(), state);
    if (!journal.isEmpty())
        writeFile(journalFile(), journal);
}

// Kills a program making 60 stores (a fold when the journal is full, a fold at the close)
// at each of its changes to a file in turn, each time from the same files; torn as for
// runKilled. Each time the next opening finds the newest store answered done (or the one
// under way), says nothing and keeps nothing aside.
void killAtEveryStepOfStores(bool torn)
{
    const QByteArray initial = storedState(1000);
    const QByteArray bus = readFile(simFolder() + "/bus.txt");
    const QStringList stores = {"write-each", "COM1", "0", "2", "1", "60"};
    freshFolder(bus, initial);
    const long steps = changesMade(stores);
    ASSERT_GT(steps, 60);

    int done = 0, lost = 0, kills = 0, cutAtAPage = 0;
    for (long at = 1; at <= steps; ++at) {
        freshFolder(bus, initial);
        const QStringList out = runKilled(stores, at, nullptr, torn);
        int32_t lastDone = 1000;
        for (const QString &line : out)
            if (line.startsWith("done "))
                lastDone = line.mid(5).toInt(), ++done;
        kills += out.isEmpty() || out.last() != "closed";
        const qint64 journalSize = QFileInfo(journalFile()).size();
        cutAtAPage += journalSize > 0 && journalSize % 4096 == 0;
        sim_reset();
        sim_set_clock(0);
        ASSERT_EQ(init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 1);
        const int32_t now = target();
        // The store under way when the kill came may have reached the file whole.
        const bool kept = now == lastDone || now == (lastDone == 1000 ? 1 : lastDone + 1);
        lost += !kept;
        EXPECT_TRUE(kept) << "killed at step " << at << ": " << now << " after " << lastDone;
        EXPECT_EQ(messages(), "") << "killed at step " << at;
        EXPECT_EQ(QDir(simFolder()).entryList({"*.bad*"}, QDir::Files | QDir::System), QStringList())
            << "killed at step " << at;
        close_qlnk_brk();
    }
    if (torn) {
        EXPECT_GT(cutAtAPage, 0);  // journals left ending inside a record's text
    }
    std::cout << "kills " << kills << ", journals cut at a page " << cutAtAPage << ", stores answered done " << done
              << ", stores lost " << lost << "\n";
}

}  // namespace

TEST_F(SimTest, AKillAtEveryStepOfStoresAndFoldsLosesNoStoreAnsweredDone)
{
    killAtEveryStepOfStores(false);
}

TEST_F(SimTest, AKillBetweenThePagesOfAStoresWriteLeavesTheStoreBeforeItWithoutAMessage)
{
    killAtEveryStepOfStores(true);
}

TEST_F(SimTest, AKillAtEveryStepOfTheFoldAtAnOpeningLosesNoStore)
{
    const QByteArray initial = storedState(1000);
    const QByteArray bus = readFile(simFolder() + "/bus.txt");
    const QByteArray journal = journalOf(initial, 1, 5);
    const QStringList read = {"read", "COM1", "0", "2"};
    freshFolder(bus, initial, journal);
    const long steps = changesMade(read);
    ASSERT_GT(steps, 2);
    for (long at = 1; at <= steps; ++at) {
        freshFolder(bus, initial, journal);
        runKilled(read, at);
        sim_reset();
        sim_set_clock(0);
        openCom1();
        EXPECT_EQ(target(), 5) << "killed at step " << at;
        EXPECT_EQ(messages(), "") << "killed at step " << at;
        close_qlnk_brk();
    }
}

TEST_F(SimTest, AFullDiskRefusesTheStoresThatCannotBeKeptAndLosesNoneAnsweredDone)
{
    storedState(1000);
    openCom1();
    ASSERT_TRUE(store(1));  // the journal begins
    {
        testsupport::FileSizeLimit full(rlim_t(readFile(journalFile()).size() + 100));
        EXPECT_FALSE(store(2));
        EXPECT_TRUE(reported("cannot", journalFile())) << messages();
    }
    ASSERT_TRUE(store(3));
    {
        testsupport::FileSizeLimit full(100);  // the state file cannot take the stores at the close
        close_qlnk_brk();
    }
    EXPECT_NE(messages().find("cannot"), std::string::npos) << messages();
    sim_reset();
    openCom1();
    EXPECT_EQ(target(), 3);
    EXPECT_EQ(messages(), "");
}

TEST_F(SimTest, AFolderMadeReadOnlyWhileThePortIsOpenLosesNoStoreAnsweredDone)
{
    storedState(1000);
    openCom1();
    ASSERT_TRUE(store(1));  // before the folder became read-only
    int32_t lastDone = 1;
    int done = 0, refused = 0;
    {
        ReadOnlyFolder readOnly(simFolder());
        for (int32_t v = 2; v <= 251; ++v) {
            const bool ok = store(v);
            done += ok;
            refused += !ok;
            lastDone = ok ? v : lastDone;
        }
        EXPECT_GT(refused, 0);  // the journal met its bound: the stores beyond are refused
        EXPECT_TRUE(reported("cannot fold", journalFile())) << messages();
        EXPECT_TRUE(reported("refused", journalFile())) << messages();
        EXPECT_LE(QFileInfo(journalFile()).size(), qint64(1) << 20);
        // What the next opening would read, were the program killed now.
        const std::optional<std::string> newest = qlnk::lastJournalRecord(readFile(journalFile()).toStdString());
        ASSERT_TRUE(newest);
        EXPECT_EQ(QByteArray::fromStdString(*newest), withTarget(QByteArray::fromStdString(*newest), lastDone));
    }
    std::cout << "stores answered done " << done << ", refused " << refused << "\n";
    EXPECT_TRUE(store(300));  // writable again: the fold is tried again and the store taken
    EXPECT_LT(QFileInfo(journalFile()).size(), 256 * 1024);
    close_qlnk_brk();
    sim_reset();
    openCom1();
    EXPECT_EQ(target(), 300);

    // The port closes while the folder is read-only: the journal stays for the next opening.
    ASSERT_TRUE(store(301));
    {
        ReadOnlyFolder readOnly(simFolder());
        EXPECT_TRUE(store(302));
        close_qlnk_brk();
        EXPECT_TRUE(reported("cannot fold", journalFile())) << messages();
    }
    sim_reset();
    openCom1();
    EXPECT_EQ(target(), 302);
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(QFile::exists(journalFile()));
}

TEST_F(SimTest, ALeftJournalThatCannotBeReadWholeIsKeptAsideAndReported)
{
    const QByteArray state = storedState(1000);
    struct Case {
        const char *what;
        QByteArray journal;
        bool readable;
        int32_t target;
    };
    const QByteArray past = journalOf(state, 1, 250);
    ASSERT_GT(past.size(), 1 << 20);
    QByteArray headers;  // each claims most of what follows it
    while (headers.size() < 1000000)
        headers += QByteArray("store ") + QByteArray::number(1000000 - headers.size() - 40) + " 00000000\n";
    const Case cases[] = {
        {"past the bound", past, true, 250},  // its newest records are at its end
        {"unreadable", journalOf(state, 1, 3), false, 1000},
        {"record headers only", headers, true, 1000},
    };
    for (const Case &c : cases) {
        sim_reset();
        QDir(simFolder()).removeRecursively();
        QDir().mkpath(simFolder());
        writeFile(statePath(), state);
        writeFile(journalFile(), c.journal);
        {
            std::unique_ptr<NoOverride> unreadable;
            if (!c.readable) {
                ::chmod(QFile::encodeName(journalFile()).constData(), 0);
                unreadable = std::make_unique<NoOverride>();
            }
            openCom1();
        }
        EXPECT_EQ(target(), c.target) << c.what;
        EXPECT_TRUE(reported("journal", journalFile() + ".bad")) << c.what << messages();
        ::chmod(QFile::encodeName(journalFile() + ".bad").constData(), 0644);
        EXPECT_EQ(readFile(journalFile() + ".bad"), c.journal) << c.what;
        close_qlnk_brk();
    }
}

TEST_F(SimTest, TheNewestIntactRecordOfADamagedJournalWinsAndTheJournalIsKeptAside)
{
    const QByteArray stored = storedState(1000);
    const QByteArray journal = journalOf(stored, 1, 10);
    const qsizetype record = journal.size() / 10;
    auto damaged = [&](int n, qsizetype at) {  // a byte of record n (1..10) changed
        QByteArray bytes = journal;
        const qsizetype i = (n - 1) * record + at;
        bytes[i] = bytes[i] == '0' ? '1' : '0';
        return bytes;
    };
    struct Case {
        const char *what;
        QByteArray journal;
        int32_t target;
    };
    const Case cases[] = {
        {"first record", damaged(1, record / 2), 10},
        {"middle record", damaged(5, record / 2), 10},
        {"length of a middle record", damaged(5, 6), 10},
        {"last record", damaged(10, record / 2), 9},
        {"last record garbage", journal.left(record * 9) + QByteArray(record, 'x'), 9},
    };
    int n = 0;
    for (const Case &c : cases) {
        sim_reset();
        writeFile(statePath(), stored);
        writeFile(journalFile(), c.journal);
        EXPECT_EQ(state(0).points[2][0], c.target) << c.what;  // read with the port free
        openCom1();
        EXPECT_EQ(target(), c.target) << c.what;
        const QString bad = journalFile() + (++n == 1 ? ".bad" : ".bad" + QString::number(n));
        EXPECT_TRUE(reported("damaged", bad)) << c.what << messages();
        EXPECT_EQ(readFile(bad), c.journal) << c.what;  // none kept before is overwritten
        EXPECT_FALSE(QFile::exists(journalFile())) << c.what;
        close_qlnk_brk();
    }
}

TEST_F(SimTest, AFifoOrAFolderInAFilesPlaceIsRefusedAtOnceWithAMessageNamingIt)
{
    openCom1();
    const int32_t defaults = target();
    close_qlnk_brk();
    const QByteArray state = storedState(1000);
    const QString bus = simFolder() + "/bus.txt";
    const QByteArray busText = readFile(bus);
    struct Case {
        const char *what;
        QString path;
        bool fifo;
        int32_t target;
    };
    const Case cases[] = {
        {"fifo as the journal", journalFile(), true, 1000},
        {"folder as the journal", journalFile(), false, 1000},
        {"fifo as the state file", statePath(), true, defaults},  // kept aside
        {"fifo as the bus file", bus, true, 1000},                // the default bus
    };
    for (const Case &c : cases) {
        sim_reset();
        QDir(simFolder()).removeRecursively();
        QDir().mkpath(simFolder());
        writeFile(bus, busText);
        writeFile(statePath(), state);
        QFile::remove(c.path);
        ASSERT_EQ(c.fifo ? ::mkfifo(QFile::encodeName(c.path).constData(), 0644)
                         : ::mkdir(QFile::encodeName(c.path).constData(), 0755),
                  0)
            << c.what;
        EXPECT_FALSE(testsupport::waitedOnFifo(c.path, [] { init_qlnk_config("COM1", 20, 3, 0, 0, nullptr); }))
            << c.what;
        EXPECT_NE(messages().find(c.path.toStdString()), std::string::npos) << c.what << messages();
        EXPECT_EQ(target(), c.target) << c.what;
        EXPECT_TRUE(store(7)) << c.what << messages();
        close_qlnk_brk();
        sim_reset();
        openCom1();
        EXPECT_EQ(target(), 7) << c.what;
        close_qlnk_brk();
    }
}

TEST_F(SimTest, AFolderMadeInTheJournalsPlaceWhileThePortIsOpenRefusesEachStoreNamingTheJournal)
{
    storedState(1000);
    openCom1();
    ASSERT_TRUE(store(1));
    ASSERT_TRUE(QFile::remove(journalFile()));
    ASSERT_TRUE(QDir().mkdir(journalFile()));
    for (int32_t v : {2, 3}) {
        EXPECT_FALSE(store(v));
        EXPECT_TRUE(reported("journal", journalFile())) << messages();
    }
    close_qlnk_brk();
    sim_reset();
    openCom1();
    EXPECT_EQ(target(), 1);
    EXPECT_TRUE(reported("journal", journalFile() + ".bad")) << messages();
}

TEST_F(SimTest, TheOpeningRemovesOnlyTheLeftoversOfItsOwnEndedWriters)
{
    storedState(1000);
    const QString dead = QString::number(endedProcess());
    const QString live = QString::number(::getppid());
    struct Case {
        QString name;
        bool removed;
    };
    const Case cases[] = {
        {"COM1-axis0.txt." + dead + "-1.tmp", true},
        {"COM1-axis0.txt.journal." + dead + "-12.tmp", true},
        {"bus.txt." + dead + "-3.tmp", true},
        {"COM1-axis0.txt." + live + "-1.tmp", false},  // its writer still runs
        {"notes.tmp", false},
        {"COM1-axis0.txt.tmp", false},
        {"notes." + dead + "-1.tmp", false},
        {"COM1-axis0.txt." + dead + "-x.tmp", false},
        {"COM1-axis0.txt." + dead + "-1.tmp.tmp", false},
    };
    for (const Case &c : cases)
        writeFile(simFolder() + "/" + c.name, "a user's words\n");
    openCom1();
    for (const Case &c : cases)
        EXPECT_EQ(QFile::exists(simFolder() + "/" + c.name), !c.removed) << c.name.toStdString();
}
