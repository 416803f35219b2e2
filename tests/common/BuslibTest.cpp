// The binder (library found, not found, a function missing) and the declarations called
// through it against the simulated library.
#include "tests/support/TestSupport.h"
#include "common/buslib/Qlnkcom.h"
#include "platform/core/Locale.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <array>
#include <cstring>

namespace {

namespace buslib = common::buslib;

// The simulated library built beside the tests. PLEXO_BIN_DIR is a string literal that the
// preprocessor joins with the file name.
const QString kSimLibrary = QStringLiteral(PLEXO_BIN_DIR "/libqlnkcom.so");

// Each test starts bound to the simulated library. Each test ends with QLNKCOM_LIBRARY cleared and
// every binding dropped, so a test that names another file does not carry that choice into the
// next test.
class BuslibTest : public ::testing::Test {
protected:
    void SetUp() override { use(kSimLibrary); }
    void TearDown() override
    {
        qunsetenv("QLNKCOM_LIBRARY");
        buslib::unbindAll();
    }
    // Sets the variable first and then drops every binding, so the next call through buslib binds
    // again and finds the newly named file, as the missing-library test below shows.
    static void use(const QString &path)
    {
        qputenv("QLNKCOM_LIBRARY", path.toLocal8Bit());
        buslib::unbindAll();
    }
};

// The simulated library's test interface, reached the way the binder reaches the rest.
struct Sim {
    QLibrary lib {kSimLibrary};
    // Resolves a test symbol and casts it to the given pointer type. EXPECT_NE records a failure
    // and lets the test go on, and the pointer is returned as resolved.
    template <class Fn> Fn fn(const char *name)
    {
        auto f = reinterpret_cast<Fn>(lib.resolve(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // Resetting on construction and again on destruction, with the clock set to 0, gives each test
    // that makes a Sim the same simulated starting state and leaves that state behind.
    Sim()
    {
        fn<void (*)()>("sim_reset")();
        fn<void (*)(int32_t)>("sim_set_clock")(0);
    }
    ~Sim() { fn<void (*)()>("sim_reset")(); }
};

// With a file that does not exist, no call reaches a library. Calls that return a count or flag
// give 0, get_qlnk_state gives 2, and get_axes writes -1 into all 17 entries.
TEST_F(BuslibTest, AMissingLibraryFailsEveryCallAndReportsOpeningFailed)
{
    use(QStringLiteral("/nonexistent/libqlnkcom.so"));
    EXPECT_EQ(buslib::init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 0);
    EXPECT_EQ(buslib::get_qlnk_state(), 2);
    std::array<int16_t, 17> answers;
    answers.fill(0);
    EXPECT_EQ(buslib::get_axes(answers.data()), 0);
    for (int16_t a : answers)
        EXPECT_EQ(a, -1);
    common::ParamBlock block;
    EXPECT_EQ(buslib::read_param(0, block), 0);
    EXPECT_EQ(buslib::close_qlnk_brk(), 0);
    EXPECT_TRUE(buslib::lastBindError().contains("/nonexistent/libqlnkcom.so"));

    // The flag reads false after unbindAll. Once the flag is set, a further failure with the same
    // cause leaves it set.
    EXPECT_FALSE(buslib::bindErrorReported());
    buslib::setBindErrorReported(true);
    buslib::check_status(0);
    EXPECT_TRUE(buslib::bindErrorReported());  // the same problem is shown once
}

TEST_F(BuslibTest, ALibraryThatWillNotLoadIsNamedAsGivenWithTheLoadersReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notALibrary = dir.filePath(QStringLiteral("libqlnkcom.so"));
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(256, 'x'));  // long enough to be judged by its header
    text.close();
    struct Case {
        QString path;
        const char *reason;
    };
    // One path has no file, and the other has a file with no valid header. The loader's own reason
    // must appear in each message.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing/libqlnkcom.so")), "No such file or directory"},
        {notALibrary, "invalid ELF header"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        use(c.path);
        EXPECT_EQ(buslib::get_qlnk_state(), 2);
        const QString error = buslib::lastBindError();
        EXPECT_TRUE(error.startsWith(QStringLiteral("The bus library %1 could not be loaded (").arg(c.path)))
            << qPrintable(error);
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << qPrintable(error);
        EXPECT_EQ(error.count(QStringLiteral("libqlnkcom.so")), 1) << qPrintable(error);  // no name variant
    }
}

TEST_F(BuslibTest, AMissingFunctionFailsAloneAndIsNamed)
{
    // The stub exports get_qlnk_state alone, returning 3. Loading succeeds, so no error is
    // recorded until a function that the stub lacks is called.
    use(QStringLiteral(QLNK_STUB));
    EXPECT_EQ(buslib::get_qlnk_state(), 3);
    EXPECT_TRUE(buslib::lastBindError().isEmpty());
    int32_t value = 7;
    // The failed call returns 0 and does not write through the pointer, so value keeps 7.
    EXPECT_EQ(buslib::read_svmem(0, 0x7400, &value), 0);
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(buslib::lastBindError().contains("read_svmem"));
    // A second missing function replaces the error text and clears the reported flag, even though
    // the flag was set for the first one.
    buslib::setBindErrorReported(true);
    EXPECT_EQ(buslib::cmd_unform(0, 0, "V5", nullptr, nullptr), 0);
    EXPECT_TRUE(buslib::lastBindError().contains("cmd_unform"));
    EXPECT_FALSE(buslib::bindErrorReported());  // a new problem is shown again
}

// With no variable set, libraryPath is the program folder joined with libqlnkcom.so. Pointing the
// folder at PLEXO_BIN_DIR makes that the simulated library. The folder is saved first and restored
// at the end.
TEST_F(BuslibTest, WithoutANamedFileTheLibraryComesFromTheProgramFolder)
{
    qunsetenv("QLNKCOM_LIBRARY");
    buslib::unbindAll();
    const QString saved = platform::programFolder();
    platform::setProgramFolder(QStringLiteral(PLEXO_BIN_DIR));
    EXPECT_EQ(buslib::libraryPath(), kSimLibrary);
    Sim sim;
    EXPECT_EQ(buslib::init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 1);
    EXPECT_EQ(buslib::get_qlnk_state(), 4);
    EXPECT_EQ(buslib::close_qlnk_brk(), 1);
    platform::setProgramFolder(saved);
}

TEST_F(BuslibTest, TheDeclarationsMatchTheLibrary)
{
    // Every declared function is called once against the simulator, and its effect is checked. A
    // wrong argument or element size would show up as a value that differs from what the simulator
    // gives.
    Sim sim;
    std::array<int32_t, 17> flags;
    flags.fill(-1);
    flags[16] = 0;
    ASSERT_EQ(buslib::init_qlnk_config("COM1", 20, 3, 0, 0, flags.data()), 1);
    ASSERT_EQ(buslib::get_qlnk_state(), 4);
    std::array<int16_t, 18> answers;
    // The array is one entry longer than the 17 that the library writes. Filling it with 77
    // exposes any write past the 17.
    answers.fill(77);
    buslib::get_axes(answers.data());
    EXPECT_EQ(answers[0], 0);
    EXPECT_EQ(answers[2], 0);
    EXPECT_EQ(answers[3], -1);
    EXPECT_EQ(answers[16], -1);
    EXPECT_EQ(answers[17], 77);  // 17 entries of 16 bits, no more

    // Items 0..31 ask for all 32 words. After the writes, reading into copies whose values were
    // zeroed must give back equal blocks, which shows that the written values were stored under
    // those items.
    common::ParamBlock params;
    for (int k = 0; k < 32; ++k)
        params.item[size_t(k)] = k;
    ASSERT_EQ(buslib::read_param(1, params), 1);
    EXPECT_EQ(params.value[size_t(common::kActuatorTypeWord)], 1);
    params.value[10] = 432;
    ASSERT_EQ(buslib::write_param(1, params), 1);
    common::PointBlock point;
    for (int k = 0; k < 32; ++k)
        point.item[size_t(k)] = k;
    ASSERT_EQ(buslib::read_point(1, 3, point), 1);
    point.value[0] = -5400;
    ASSERT_EQ(buslib::write_point(1, 3, point), 1);
    common::ParamBlock paramsBack = params;
    paramsBack.value.fill(0);
    common::PointBlock pointBack = point;
    pointBack.value.fill(0);
    ASSERT_EQ(buslib::read_param(1, paramsBack), 1);
    ASSERT_EQ(buslib::read_point(1, 3, pointBack), 1);
    EXPECT_EQ(paramsBack, params);
    EXPECT_EQ(pointBack, point);
    EXPECT_EQ(buslib::load_param(1), 1);

    // r1 and r2 are only passed as output pointers. Only the return values are checked.
    int32_t r1 = 5, r2 = 5, value = 0;
    EXPECT_EQ(buslib::cmd_unform(1, 0, "MOD1W240000", &r1, &r2), 1);
    EXPECT_EQ(buslib::memcmd_form3("V5", 1, 0, 0, &r1, &r2), 1);
    EXPECT_EQ(buslib::read_svmem(1, 0xFFD48, &value), 1);
    EXPECT_EQ(uint32_t(value) >> 24, 0x24u);
    // The word at 0x6C02 is written, cleared locally and read back, so the final check proves the
    // simulator stored it.
    value = 0x7400;
    EXPECT_EQ(buslib::write_svmem(1, 0x6C02, &value), 1);
    value = 0;
    EXPECT_EQ(buslib::read_svmem(1, 0x6C02, &value), 1);
    EXPECT_EQ(value, 0x7400);

    EXPECT_EQ(buslib::check_status(1), 1);
    EXPECT_EQ(buslib::set_son(1), 1);
    // These are the simulator's answers for axis 1 in call order. check_run and check_org give -1
    // after servo on, and check_pfin gives -1 before a move and 0 after move_abs. check_org gives
    // 0 once the homing calls have run.
    EXPECT_EQ(buslib::check_run(1), -1);
    EXPECT_EQ(buslib::move_org(1, 0), 1);
    EXPECT_EQ(buslib::check_org(1), -1);
    EXPECT_EQ(buslib::check_pfin(1), -1);
    EXPECT_EQ(buslib::move_abs(1, 1000), 1);
    EXPECT_EQ(buslib::check_pfin(1), 0);
    EXPECT_EQ(buslib::follow_position(1), 1);
    EXPECT_EQ(buslib::move_point(1, 2), 1);
    EXPECT_EQ(buslib::hmove_point(1, 2), 1);
    EXPECT_EQ(buslib::hmove_org(1, 5), 1);
    EXPECT_EQ(buslib::start_preload_command(1), 1);
    EXPECT_EQ(buslib::check_org(1), 0);
    std::array<uint8_t, 5> status;
    status.fill(0xEE);
    buslib::get_status(1, status.data());
    EXPECT_EQ(status[3] & 0x07, 0x07);  // main power, servo, RUN
    EXPECT_EQ(status[2], 0);            // no alarm
    EXPECT_EQ(status[4], 0xEE);         // four bytes, no more
    EXPECT_EQ(buslib::set_soff(1), 1);
    EXPECT_EQ(buslib::reset_alarm(1), 1);

    // Filling with 'x' means EXPECT_STREQ passes only if the library wrote a terminating NUL. The
    // buffers hold the last exchange, which is reset_alarm on axis 1.
    char received[32], transmitted[32];
    std::memset(received, 'x', sizeof received);
    std::memset(transmitted, 'x', sizeof transmitted);
    buslib::get_trx_buf(received, transmitted);
    EXPECT_STREQ(transmitted, ">1 ARST");
    EXPECT_STREQ(received, "<1 OK");

    // After close and reopen the state is 0, where it was 4 after init. An empty error confirms
    // that every function was found.
    EXPECT_EQ(buslib::close_qlnk_brk(), 1);
    EXPECT_EQ(buslib::reopen_qlnk(), 1);
    EXPECT_EQ(buslib::get_qlnk_state(), 0);
    EXPECT_TRUE(buslib::lastBindError().isEmpty());
}

}  // namespace
