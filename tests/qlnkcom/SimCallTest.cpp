// Fault injection, the call log, the frames of each call and the wire time.
#include "SimFixture.h"

#include <QElapsedTimer>

#include <cstring>

using namespace simtest;

namespace {

// The two 32-byte buffers that get_trx_buf fills: the last frame received and the last frame
// transmitted.
struct Buffers {
    char received[32], transmitted[32];
};

Buffers lastFrames()
{
    Buffers b;
    // Prefilling with 'x' makes any byte that get_trx_buf leaves unwritten fail frameText's NUL
    // check, instead of passing as a zero left in memory.
    std::memset(&b, 'x', sizeof b);
    get_trx_buf(b.received, b.transmitted);
    return b;
}

// The frame text, checked to end within the buffer with NUL up to its end.
std::string frameText(const char (&buffer)[32])
{
    // A frame filling all 32 bytes has no terminator, so strnlen returns 32 and the first check
    // fails. ">0 STAT" gives n = 7, and bytes 7 to 31 must then all be NUL.
    size_t n = strnlen(buffer, 32);
    EXPECT_LT(n, 32u);
    for (size_t i = n; i < 32; ++i)
        EXPECT_EQ(buffer[i], '\0');
    return std::string(buffer, n);
}

}  // namespace

TEST_F(SimTest, CallNOfAFunctionFailsAndChangesNothing)
{
    openCom1();
    // Only the second write_point fails. The first write, 111, goes through; the second, 222,
    // returns 0; the read back still shows 111, so a failed call leaves the stored point
    // untouched.
    sim_fail_call("write_point", 2);
    std::array<int32_t, 64> b = block();
    ASSERT_EQ(read_point(0, 4, b.data()), 1);
    const int32_t before = b[32];
    b[32] = 111;
    EXPECT_EQ(write_point(0, 4, b.data()), 1);
    b[32] = 222;
    EXPECT_EQ(write_point(0, 4, b.data()), 0);
    std::array<int32_t, 64> got = block();
    read_point(0, 4, got.data());
    EXPECT_EQ(got[32], 111);
    // Restoring the original value is the third call, and it succeeds again: the injected failure
    // hits only the numbered call.
    b[32] = before;
    EXPECT_EQ(write_point(0, 4, b.data()), 1);

    // The failure is armed before the port is closed, so the next init_qlnk_config, a fresh
    // opening, is the call that fails.
    sim_fail_call("init_qlnk_config", 1);
    close_qlnk_brk();
    EXPECT_EQ(init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 0);
    EXPECT_EQ(get_qlnk_state(), 0);  // not a failed opening: the caller tries again
    EXPECT_EQ(init_qlnk_config("COM1", 20, 3, 0, 0, nullptr), 1);

    sim_fail_call("check_status", 1);
    sim_fail_call("check_status", 0);  // cancelled
    EXPECT_EQ(check_status(0), 1);
}

TEST_F(SimTest, TheCallLogKeepsEveryCallInOrder)
{
    openCom1();
    // Clearing after openCom1 keeps the opening call out of the expected log.
    sim_clear_call_log();
    int32_t v = 0;
    read_svmem(0, 0x7400, &v);
    cmd_unform(2, 0, "MOD1W120000", nullptr, nullptr);
    memcmd_form3("V5", 2, 0, 0, nullptr, nullptr);
    check_pfin(9);
    get_qlnk_state();
    cmd_unform(1, -3, nullptr, nullptr, nullptr);
    // -2147483647 - 1 writes INT32_MIN without an out-of-range literal, and the log prints it as
    // -2147483648.
    memcmd_form3(nullptr, 1, -2147483647 - 1, 7, nullptr, nullptr);
    move_abs(-1, -5);
    // Integer arguments are logged in decimal (0x7400 appears as 29696), strings quoted and null
    // pointers as null. Output pointers are left out, and the return value follows " = ".
    const std::vector<std::string> expected = {"read_svmem(0,29696) = 1",
                                               "cmd_unform(2,0,\"MOD1W120000\") = 1",
                                               "memcmd_form3(\"V5\",2,0,0) = 1",
                                               "check_pfin(9) = 0",
                                               "get_qlnk_state() = 4",
                                               "cmd_unform(1,-3,null) = 0",
                                               "memcmd_form3(null,1,-2147483648,7) = 0",
                                               "move_abs(-1,-5) = 0"};
    EXPECT_EQ(callLog(), expected);
}

TEST_F(SimTest, AFullCallLogKeepsTheNewestCallsInOrder)
{
    openCom1();
    sim_clear_call_log();
    // The log keeps 20000 entries, and 20005 calls drop the five oldest: the first kept is n = 5,
    // index 10000 holds n = 10005 and the last holds n = 20004.
    constexpr int kKept = 20000;
    for (int n = 0; n < kKept + 5; ++n)
        move_abs(-1, n);
    std::vector<std::string> log = callLog();
    ASSERT_EQ(log.size(), size_t(kKept));
    EXPECT_EQ(log.front(), "move_abs(-1,5) = 0");
    EXPECT_EQ(log[kKept / 2], "move_abs(-1,10005) = 0");
    EXPECT_EQ(log.back(), "move_abs(-1,20004) = 0");

    // Clearing empties a full log as well, so the next call is its only entry.
    sim_clear_call_log();
    check_pfin(9);
    EXPECT_EQ(callLog(), std::vector<std::string> {"check_pfin(9) = 0"});
}

TEST_F(SimTest, EveryCallLeavesItsFramesWithin32Bytes)
{
    openCom1();
    int32_t v = 0;
    struct Case {
        std::function<void()> call;
        const char *tx, *rx;
    };
    // Some commands send numbers as 8 hex digits (MABS -2 as FFFFFFFE), others in decimal (MORG
    // -1). Axis 17 shows as "?", and calls not aimed at one axis show "-". Each byte outside
    // printable ASCII goes out as "?": the tab, DEL and the two bytes of é give four of them.
    const Case cases[] = {
        {[&] { read_svmem(1, 0x7400, &v); }, ">1 RMEM 00007400", "<1 OK 00000A6B"},
        {[&] { write_svmem(0, 0x6C05, &(v = 4)); }, ">0 WMEM 00006C05 00000004", "<0 OK"},
        {[] { move_point(0, 3); }, ">0 MPNT 3", "<0 NG"},
        {[] { check_status(7); }, ">7 STAT", "<7 --"},
        {[] { cmd_unform(0, 0, "T40000681E0", nullptr, nullptr); }, ">0 T40000681E0", "<0 OK"},
        {[] { cmd_unform(0, 0, "T4000068AB12345678 and much more text", nullptr, nullptr); },
         ">0 T4000068AB12345678 and much ", "<0 NG"},  // cut at 31 characters
        {[] { move_abs(0, -2); }, ">0 MABS FFFFFFFE", "<0 NG"},
        {[] { move_org(0, -1); }, ">0 MORG -1", "<0 NG"},
        {[] { memcmd_form3("", 0, 0, 0, nullptr, nullptr); }, ">0 MCMD ", "<0 NG"},
        {[] { cmd_unform(0, 0, "\tA\x7F\xC3\xA9 b", nullptr, nullptr); }, ">0 ?A??? b", "<0 NG"},
        {[] { cmd_unform(17, 0, "", nullptr, nullptr); }, ">? ", "<? --"},
        {[] { get_axes(nullptr); }, ">- SCAN", "<- OK AXES 0007"},
        {[] { close_qlnk_brk(); }, ">- CLOSE", "<- OK"},
    };
    // The buffers hold only the latest exchange, so each call's frames are read right after it.
    for (const Case &c : cases) {
        c.call();
        Buffers b = lastFrames();
        EXPECT_EQ(frameText(b.transmitted), c.tx);
        EXPECT_EQ(frameText(b.received), c.rx);
    }
}

TEST_F(SimTest, EachCallTakesItsTimeOnTheWire)
{
    writeBusFile("baud 9600\nport COM1\naxis 0 type 7\n");
    openCom1();
    sim_set_clock(-1);  // real time: the wire delay applies
    std::array<int32_t, 64> b = block();
    QElapsedTimer timer;
    timer.start();
    sim_clear_call_log();
    ASSERT_EQ(read_param(0, b.data()), 1);  // 256 data bytes and two frames at 960 bytes/s
    // The 256 data bytes alone take about 267 ms at 960 bytes/s, which is above this 260 ms bound.
    EXPECT_GE(timer.elapsed(), 260);
    EXPECT_LT(timer.elapsed(), 10000);  // no wait of its own beside the wire's, even on a loaded machine
    // The wire time of the logged calls alone, as modelled: what the frames take.
    const int32_t wire = sim_wire_time_us();
    EXPECT_GE(wire, 260000);
    // The modelled wire time, in microseconds, cannot exceed the real time measured around the
    // call.
    EXPECT_LE(wire, timer.nsecsElapsed() / 1000);
    sim_clear_call_log();
    // Clearing the log also resets the summed wire time.
    EXPECT_EQ(sim_wire_time_us(), 0);

    close_qlnk_brk();
    // With baud 0 no wire time is modelled, so twenty reads finish at once and add nothing to
    // sim_wire_time_us.
    writeBusFile("baud 0\nport COM1\naxis 0 type 7\n");
    openCom1();
    sim_clear_call_log();
    timer.restart();
    for (int i = 0; i < 20; ++i)
        read_param(0, b.data());
    EXPECT_LT(timer.elapsed(), 1000);  // on a wire, even at 38400 baud, they take 1.3 s
    EXPECT_EQ(sim_wire_time_us(), 0);
}
