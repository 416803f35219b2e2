// What an actuator stores outlives the process, in crash-safe state files.
#include "tests/platform/FileFault.h"
#include "SimFixture.h"

#include <QFileInfo>
#include <QProcess>

using namespace simtest;

namespace {

QString runHelper(const QStringList &args)
{
    QProcess p;
    p.start(QLNK_HELPER, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int32_t pointTarget(int axis, int point)
{
    std::array<int32_t, 64> b = block();
    EXPECT_EQ(read_point(axis, point, b.data()), 1);
    return b[32];
}

void setPointTarget(int axis, int point, int32_t target)
{
    std::array<int32_t, 64> b = block();
    ASSERT_EQ(read_point(axis, point, b.data()), 1);
    b[32] = target;
    ASSERT_EQ(write_point(axis, point, b.data()), 1);
}

// Axis 0 of COM1 with the target of one point stored; the path of its state file.
QString storeTarget(int point, int32_t target)
{
    EXPECT_EQ(init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 1);
    setPointTarget(0, point, target);
    close_qlnk_brk();
    return simFolder() + "/COM1-axis0.txt";
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST_F(SimTest, StoredDataPassesBetweenProcesses)
{
    writeBusFile("baud 0\nport COM1\naxis 0 type 7\naxis 5 type 1\n");
    openCom1();
    setPointTarget(5, 3, 12345);
    close_qlnk_brk();
    EXPECT_EQ(runHelper({"read", "COM1", "5", "3"}), "12345");
    EXPECT_EQ(runHelper({"write", "COM1", "5", "3", "-777"}), "ok");
    EXPECT_EQ(state(5).points[3][0], -777);  // from the file while the port is not ours
    openCom1();
    EXPECT_EQ(pointTarget(5, 3), -777);
    EXPECT_EQ(runHelper({"read", "COM1", "5", "3"}), "failed");  // we hold the port
}

TEST_F(SimTest, ADamagedStateFileIsReportedKeptAsideAndReplacedByTheDefaults)
{
    const QString path = storeTarget(1, 4242);
    const QByteArray good = readFile(path);
    const QByteArray damaged[] = {
        QByteArray(),
        good.left(good.size() / 2),
        QByteArray("\x00\xff\xfe garbage \x01", 14),
        QByteArray(good).replace("end\n", ""),
        QByteArray(good).replace("param 08 ", "param 08 XYZ"),
        QByteArray(good).replace("point 1 00 ", "point 1 00 1 "),
        good + "param 00 00000000\n",
    };
    for (const QByteArray &bytes : damaged) {
        sim_reset();
        sim_set_clock(0);
        QFile::remove(path + ".bad");
        writeFile(path, bytes);
        openCom1();
        EXPECT_NE(messages().find("damaged"), std::string::npos);
        EXPECT_EQ(readFile(path + ".bad"), bytes);
        EXPECT_EQ(pointTarget(0, 1), 5000);  // the default
        close_qlnk_brk();
        sim_reset();
        openCom1();  // the replacement reads cleanly
        EXPECT_EQ(messages(), "");
        close_qlnk_brk();
    }
}

TEST_F(SimTest, AnInterruptedWriteLeavesTheLastCompleteState)
{
    const QString path = storeTarget(2, 2222);
    EXPECT_FALSE(QFile::exists(path + ".tmp"));
    const QByteArray good = readFile(path);
    const QString leftover = path + ".999999999-1.tmp";  // no process has that id
    writeFile(leftover, good.left(100));                 // what a killed writer leaves behind
    sim_reset();
    openCom1();
    EXPECT_EQ(pointTarget(0, 2), 2222);
    EXPECT_EQ(messages(), "");
    setPointTarget(0, 2, 3333);
    EXPECT_FALSE(QFile::exists(leftover));
}

TEST_F(SimTest, AStoreThatCannotBeWrittenFails)
{
    openCom1();
    QDir(simFolder()).rename("COM1-axis0.txt", "moved");
    ASSERT_TRUE(QDir(simFolder()).mkdir("COM1-axis0.txt"));  // a folder in the file's place
    std::array<int32_t, 64> b = block();
    ASSERT_EQ(read_param(0, b.data()), 1);
    const std::array<int32_t, 64> before = b;
    b[32 + 10] += 1;
    EXPECT_EQ(write_param(0, b.data()), 0);
    EXPECT_NE(messages().find("cannot write"), std::string::npos);
    std::array<int32_t, 64> now = block();
    ASSERT_EQ(read_param(0, now.data()), 1);
    EXPECT_EQ(now, before);  // what could not be kept was not taken either
}

namespace {

QStringList leftovers()
{
    return QDir(simFolder()).entryList({"*.tmp"}, QDir::Files);
}

}  // namespace

TEST_F(SimTest, ASaveKilledMidwayLeavesTheLastStateAndItsLeftoverGoesAtTheNextOpening)
{
    const QString path = storeTarget(2, 2222);
    const QByteArray good = readFile(path);

    // The helper dies of its file size limit in the middle of writing the state file.
    QProcess p;
    p.setChildProcessModifier([] {
        rlimit limit {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    p.start(QLNK_HELPER, {"write", "COM1", "0", "2", "3333"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(readFile(path), good);
    ASSERT_EQ(leftovers().size(), 1);

    openCom1();
    EXPECT_EQ(pointTarget(0, 2), 2222);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(SimTest, AStoreReportedDoneSurvivesAKillBeforeItIsForcedToDisk)
{
    const QString path = storeTarget(2, 2222);
    QProcess p;
    p.start(QLNK_HELPER, {"write-hold", "COM1", "0", "2", "3333"});
    ASSERT_TRUE(p.waitForReadyRead(10000));
    EXPECT_EQ(p.readLine().trimmed(), "ok");
    EXPECT_TRUE(QFile::exists(path + ".last"));  // the store is not forced to disk yet
    p.kill();
    ASSERT_TRUE(p.waitForFinished(10000));

    EXPECT_EQ(state(0).points[2][0], 3333);  // read from the file, the port free
    openCom1();
    EXPECT_EQ(pointTarget(0, 2), 3333);
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(QFile::exists(path + ".last"));  // on disk now: the copy is gone
}

TEST_F(SimTest, AJournalLeftBehindGivesItsLastCompleteStoreAndNothingAfterATornOne)
{
    const QString path = storeTarget(2, 2222);
    QProcess p;
    p.start(QLNK_HELPER, {"write-hold", "COM1", "0", "2", "3333", "4444"});
    ASSERT_TRUE(p.waitForReadyRead(10000));
    EXPECT_EQ(p.readLine().trimmed(), "ok");
    p.kill();
    ASSERT_TRUE(p.waitForFinished(10000));
    const QByteArray stateFile = readFile(path), copy = readFile(path + ".last");
    const QByteArray journal = readFile(path + ".journal");
    const qsizetype second = journal.indexOf("end\nstore ") + 4;  // where the store of 4444 starts
    ASSERT_GT(second, 4) << journal.constData();
    const qsizetype text = journal.indexOf('\n', second) + 1;  // where its state begins
    QByteArray changed = journal;
    changed[journal.size() - 8] = changed[journal.size() - 8] == '0' ? '1' : '0';
    const QByteArray length = journal.mid(second + 6, journal.indexOf(' ', second + 6) - second - 6);
    auto longer = [&](int more) {  // the last record's length claims more bytes than follow
        return QByteArray(journal).replace(second + 6, length.size(), QByteArray::number(length.toInt() + more));
    };
    const QByteArray zeros(100, '\0');

    // As the killed program left it, and what a kill or a system that stopped may leave of
    // it without a whole store: zeros, a record's first line, or its text cut short (the
    // record's write stopped partway). Any other bytes may hold a state that a store
    // answered done, a whole text under a length that claims more included: that journal
    // is kept aside and reported.
    struct Case {
        const char *what;
        QByteArray journal;
        int32_t target;
        bool keptAside = false;
    };
    const Case cases[] = {
        {"as left", journal, 4444},
        {"zeros after the last record", journal + QByteArray(4096, '\0'), 4444},
        {"the last record cut in its first line", journal.left(second + 8), 3333},
        {"the last record's first line alone", journal.left(text), 3333},
        {"the last record missing", journal.left(second), 3333},
        {"the last record's text cut after a byte", journal.left(text + 1), 3333},
        {"the last record's text cut halfway", journal.left((text + journal.size()) / 2), 3333},
        {"the last record's text one byte short", journal.chopped(1), 3333},
        {"the last record's text cut, zeros after", journal.chopped(200) + zeros, 3333},
        {"the only record's text cut", journal.left(second / 2), 2222},
        {"the last record's length claiming a byte more", longer(1), 3333, true},
        {"the last record's length claiming more, zeros after", longer(1000), 3333, true},
        {"a word of the last record changed", changed, 3333, true},
    };
    for (const Case &c : cases) {
        sim_reset();
        writeFile(path, stateFile);
        writeFile(path + ".last", copy);
        writeFile(path + ".journal", c.journal);
        QFile::remove(path + ".journal.bad");
        EXPECT_EQ(state(0).points[2][0], c.target) << c.what;  // read with the port free
        openCom1();
        EXPECT_EQ(pointTarget(0, 2), c.target) << c.what;
        EXPECT_EQ(messages().find("kept as " + (path + ".journal.bad").toStdString()) != std::string::npos, c.keptAside)
            << c.what << messages();
        EXPECT_EQ(readFile(path + ".journal.bad"), c.keptAside ? c.journal : QByteArray()) << c.what;
        EXPECT_FALSE(QFile::exists(path + ".journal")) << c.what;
        EXPECT_FALSE(QFile::exists(path + ".last")) << c.what;
        close_qlnk_brk();
    }
}

TEST_F(SimTest, ManyStoresKeepTheJournalReadableAndTheStateFileCatchesUp)
{
    const QString path = storeTarget(2, 2222);
    const QByteArray durable = readFile(path);
    openCom1();
    for (int32_t target = 1; target <= 300; ++target)
        setPointTarget(0, 2, target);
    const QByteArray stateFile = readFile(path), journal = readFile(path + ".journal");
    EXPECT_LT(journal.size(), 1 << 20);  // what one read of a file takes
    EXPECT_TRUE(stateFile != durable);   // written since, not yet forced to disk
    EXPECT_EQ(readFile(path + ".last"), durable);
    close_qlnk_brk();
    EXPECT_FALSE(QFile::exists(path + ".journal"));

    // Killed instead of closing the port: the files as they were.
    sim_reset();
    writeFile(path, stateFile);
    writeFile(path + ".journal", journal);
    writeFile(path + ".last", durable);
    openCom1();
    EXPECT_EQ(pointTarget(0, 2), 300);
    EXPECT_EQ(messages(), "");
}

TEST_F(SimTest, StoresReachTheDiskWhenThePortClosesAndASystemStopBeforeLeavesNoDamagedFile)
{
    const QString path = storeTarget(2, 2222);
    openCom1();
    setPointTarget(0, 2, 3333);  // reported done, not yet forced to disk
    const QByteArray durable = readFile(path + ".last");
    close_qlnk_brk();
    EXPECT_FALSE(QFile::exists(path + ".last"));
    const QByteArray stored = readFile(path);
    EXPECT_TRUE(stored.contains("point 2 00 00000D05")) << stored.constData();

    // What the disk may hold when the system stopped before the port closed: the new
    // file's name with none or part of its data, beside the copy of the last flushed state.
    for (const QByteArray &lost : {QByteArray(), stored.left(stored.size() / 2)}) {
        sim_reset();
        writeFile(path, lost);
        writeFile(path + ".last", durable);
        openCom1();
        EXPECT_EQ(pointTarget(0, 2), 2222);  // the last stores are lost, nothing else
        EXPECT_NE(messages().find("incomplete"), std::string::npos);
        EXPECT_FALSE(QFile::exists(path + ".bad"));
        EXPECT_FALSE(QFile::exists(path + ".last"));
        EXPECT_EQ(readFile(path), durable);
        close_qlnk_brk();
    }
}

TEST_F(SimTest, EachDamagedStateFileIsKeptAside)
{
    openCom1();
    close_qlnk_brk();
    const QString path = simFolder() + "/COM1-axis0.txt";
    const QByteArray damaged[] = {"first damaged\n", "second damaged\n", "third damaged\n"};
    for (const QByteArray &bytes : damaged) {
        sim_reset();
        writeFile(path, bytes);
        openCom1();
        close_qlnk_brk();
    }
    EXPECT_EQ(readFile(path + ".bad"), damaged[0]);
    EXPECT_EQ(readFile(path + ".bad2"), damaged[1]);
    EXPECT_EQ(readFile(path + ".bad3"), damaged[2]);
}

TEST_F(SimTest, ASymbolicLinkToNothingAsTheStateFileIsReportedAndKeptAside)
{
    openCom1();
    close_qlnk_brk();
    sim_reset();
    const QString path = simFolder() + "/COM1-axis0.txt";
    const QString nowhere = simFolder() + "/moved/COM1-axis0.txt";
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(nowhere, path));
    EXPECT_EQ(state(0).points[1][0], 5000);  // read with the port free: nothing changes
    EXPECT_TRUE(QFileInfo(path).isSymLink());

    openCom1();
    const std::string m = messages();
    EXPECT_NE(m.find(path.toStdString() + " is damaged"), std::string::npos) << m;
    EXPECT_NE(m.find("symbolic link to " + nowhere.toStdString()), std::string::npos) << m;
    EXPECT_NE(m.find("kept as " + path.toStdString() + ".bad"), std::string::npos) << m;
    EXPECT_EQ(QFileInfo(path + ".bad").symLinkTarget(), nowhere);
    EXPECT_EQ(pointTarget(0, 1), 5000);  // the default
    setPointTarget(0, 1, 4242);
    close_qlnk_brk();
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(runHelper({"read", "COM1", "0", "1"}), "4242");
}

TEST_F(SimTest, StateAndBusFilesReadWithAByteOrderMarkAndAnyLineEnd)
{
    const QString path = storeTarget(1, 4242);
    const QByteArray good = readFile(path);
    struct Case {
        const char *name;
        QByteArray (*edit)(QByteArray);
    };
    const Case cases[] = {
        {"CR LF", [](QByteArray t) { return t.replace("\n", "\r\n"); }},
        {"CR", [](QByteArray t) { return t.replace("\n", "\r"); }},
        {"byte-order mark", [](QByteArray t) { return "\xEF\xBB\xBF" + t; }},
        {"byte-order mark and CR", [](QByteArray t) { return "\xEF\xBB\xBF" + t.replace("\n", "\r"); }},
    };
    for (const Case &c : cases) {
        sim_reset();
        sim_set_clock(0);
        writeFile(simFolder() + "/bus.txt", c.edit("baud 0\nport COM1\naxis 0 type 7\naxis 4 type 1\n"));
        writeFile(path, c.edit(good));
        openCom1();
        EXPECT_EQ(messages(), "") << c.name;
        EXPECT_EQ(pointTarget(0, 1), 4242) << c.name;
        EXPECT_EQ(read_param(4, block().data()), 1) << c.name;
        EXPECT_FALSE(QFile::exists(path + ".bad")) << c.name;
        close_qlnk_brk();
    }
}

TEST_F(SimTest, HugeWrongFilesAreRefusedInBoundedMemory)
{
    const QString path = storeTarget(1, 4242);
    ASSERT_TRUE(testsupport::makeSparseFile(QFile::encodeName(path), testsupport::kHugeFileBytes));
    sim_reset();
    long grown = testsupport::peakMemoryGrowthMiB(openCom1);
    EXPECT_LT(grown, testsupport::kBoundedReadMiB);
    EXPECT_NE(messages().find("damaged"), std::string::npos) << messages();
    EXPECT_EQ(QFileInfo(path + ".bad").size(), testsupport::kHugeFileBytes);
    EXPECT_EQ(pointTarget(0, 1), 5000);  // the default
    close_qlnk_brk();

    ASSERT_TRUE(testsupport::makeSparseFile(QFile::encodeName(simFolder() + "/bus.txt"), testsupport::kHugeFileBytes));
    sim_reset();
    grown = testsupport::peakMemoryGrowthMiB(openCom1);
    EXPECT_LT(grown, testsupport::kBoundedReadMiB);
    EXPECT_NE(messages().find("cannot read the bus file"), std::string::npos) << messages();
    EXPECT_EQ(read_param(2, block().data()), 1);  // the default bus
}
