// The exported bus functions: each locks the library and hands its arguments to it.
#include "HotPath.h"
#include "Library.h"
#include "QlnkcomApi.h"
#include "TextUtil.h"

#include <cstring>

using namespace qlnk;

namespace {

// 32 words of 8 digits make 256; each block call passes this count to Reply::done as its third
// argument.
constexpr size_t kBlockBytes = 32 * 8;  // 32 words of 8 hexadecimal digits on the line

Library &lib()
{
    return Library::instance();
}

// Gives the text for a call's log line: a non-null text comes back wrapped in double quotes, and a
// null pointer comes back as the bare word null, so a null from the caller stays distinct from an
// empty string.
std::string quoted(const char *text)
{
    return text ? "\"" + std::string(text) + "\"" : "null";
}

// The flag convention of the check calls: -1 when the condition holds and 0 when it does not.
std::string_view flagText(bool set)
{
    return set ? "-1" : "0";
}

// Pairs that number with the same digits as reply text, so check_run on a running axis yields -1
// with the text "-1".
QLNK_HOT Reply flagReply(bool set)
{
    return Reply::value(set ? -1 : 0, flagText(set));
}

// Each pointer is checked on its own, so a caller may pass null for either reply.
void clearReplies(int32_t *reply1, int32_t *reply2)
{
    if (reply1)
        *reply1 = 0;
    if (reply2)
        *reply2 = 0;
}

}  // namespace

// The guard lives until the exported function returns. The lambda handed to axisCall therefore
// also runs with the library mutex held, and two calls from different threads never interleave.
#define LOCKED std::lock_guard<std::mutex> guard(lib().mutex())

// Defined with C linkage, as QlnkcomCalls.def declares them: a definition of another type
// does not compile ("conflicting declaration of C function"), and a call of the list that
// is not defined here fails the link.
extern "C" {

int32_t init_qlnk_config(const char *port, int32_t, int32_t, int32_t, int32_t, int32_t *)
{
    LOCKED;
    return lib().open(port);
}

int32_t get_qlnk_state(void)
{
    LOCKED;
    return lib().state();
}

int32_t reopen_qlnk(void)
{
    LOCKED;
    return lib().reopen();
}

int32_t close_qlnk_brk(void)
{
    LOCKED;
    return lib().close();
}

int32_t get_axes(int16_t *answers)
{
    LOCKED;
    return lib().scan(answers);
}

QLNK_HOT int32_t get_trx_buf(char *received, char *transmitted)
{
    LOCKED;
    return lib().frames(received, transmitted);
}

int32_t read_param(int32_t axis, int32_t *block)
{
    LOCKED;
    // If block is null, the && stops before readParams runs, and the call reports failure without
    // touching the actuator.
    return lib().axisCall("read_param", axis, CallArgs {axis}, "RPRM", [&](Actuator &a, double) {
        return Reply::done(block && a.readParams(block), {}, kBlockBytes);
    });
}

int32_t write_param(int32_t axis, int32_t *block)
{
    LOCKED;
    return lib().axisCall("write_param", axis, CallArgs {axis}, "WPRM", [&](Actuator &a, double) {
        return Reply::done(block && a.writeParams(block), {}, kBlockBytes);
    });
}

int32_t load_param(int32_t axis)
{
    LOCKED;
    return lib().axisCall("load_param", axis, CallArgs {axis}, "LPRM", [](Actuator &a, double) {
        a.loadParams();
        return Reply::done(true);
    });
}

int32_t read_point(int32_t axis, int32_t point, int32_t *block)
{
    LOCKED;
    // The point number goes into the frame text in decimal after the four-letter code. It is also
    // logged as the second number, so read_point(1,5) shows as "read_point(1,5)".
    return lib().axisCall(
        "read_point", axis, CallArgs {axis, point}, FrameText("RPNT").thenDecimal(point),
        [&](Actuator &a, double) { return Reply::done(block && a.readPoint(point, block), {}, kBlockBytes); });
}

int32_t write_point(int32_t axis, int32_t point, int32_t *block)
{
    LOCKED;
    return lib().axisCall(
        "write_point", axis, CallArgs {axis, point}, FrameText("WPNT").thenDecimal(point),
        [&](Actuator &a, double) { return Reply::done(block && a.writePoint(point, block), {}, kBlockBytes); });
}

QLNK_HOT int32_t read_svmem(int32_t axis, int32_t address, int32_t *value)
{
    LOCKED;
    // The address goes into the frame text as eight hex digits. The result goes through value only
    // after readWord succeeds, so a failed read leaves the caller's value as it was.
    return lib().axisCall("read_svmem", axis, CallArgs {axis, address}, FrameText("RMEM").thenHex8(address),
                          [&](Actuator &a, double now) {
                              int32_t v = 0;
                              if (!value || !a.readWord(uint32_t(address), now, v))
                                  return Reply::done(false);
                              *value = v;
                              return Reply::done(true, FrameText().appendHex8(v));
                          });
}

int32_t write_svmem(int32_t axis, int32_t address, int32_t *value)
{
    LOCKED;
    // The value is read before the call so that both the log line and the frame text can show it.
    // A null value logs as 0, and the lambda's value && then reports failure without writing.
    int32_t v = value ? *value : 0;
    return lib().axisCall(
        "write_svmem", axis, CallArgs {axis, address, v}, FrameText("WMEM").thenHex8(address).thenHex8(v),
        [&](Actuator &a, double now) { return Reply::done(value && a.writeWord(uint32_t(address), v, now)); });
}

int32_t move_abs(int32_t axis, int32_t target)
{
    LOCKED;
    return lib().axisCall("move_abs", axis, CallArgs {axis, target}, FrameText("MABS").thenHex8(target),
                          [&](Actuator &a, double now) { return Reply::done(a.moveAbs(target, now)); });
}

int32_t move_point(int32_t axis, int32_t point)
{
    LOCKED;
    return lib().axisCall("move_point", axis, CallArgs {axis, point}, FrameText("MPNT").thenDecimal(point),
                          [&](Actuator &a, double now) { return Reply::done(a.movePoint(point, now)); });
}

int32_t hmove_point(int32_t axis, int32_t point)
{
    LOCKED;
    return lib().axisCall("hmove_point", axis, CallArgs {axis, point}, FrameText("HPNT").thenDecimal(point),
                          [&](Actuator &a, double) {
                              // Records a Point move on the actuator instead of moving now, so no
                              // clock reading is needed. start_preload_command later hands the
                              // axis to startStaged.
                              return Reply::done(a.stage({StagedMove::Point, point}));
                          });
}

int32_t move_org(int32_t axis, int32_t code)
{
    LOCKED;
    return lib().axisCall("move_org", axis, CallArgs {axis, code}, FrameText("MORG").thenDecimal(code),
                          [&](Actuator &a, double now) { return Reply::done(a.home(code, now)); });
}

int32_t hmove_org(int32_t axis, int32_t code)
{
    LOCKED;
    return lib().axisCall("hmove_org", axis, CallArgs {axis, code}, FrameText("HORG").thenDecimal(code),
                          [&](Actuator &a, double) {
                              return Reply::done(a.stage({StagedMove::Homing, code}));
                          });
}

int32_t start_preload_command(int32_t axis)
{
    LOCKED;
    // Goes straight to startStaged rather than through axisCall.
    return lib().startStaged(axis);
}

int32_t follow_position(int32_t axis)
{
    LOCKED;
    return lib().axisCall("follow_position", axis, CallArgs {axis}, "FOLW", [](Actuator &a, double now) {
        a.followPosition(now);
        return Reply::done(true);
    });
}

QLNK_HOT int32_t check_status(int32_t axis)
{
    LOCKED;
    return lib().axisCall("check_status", axis, CallArgs {axis}, "STAT",
                          [](Actuator &, double) { return Reply::done(true); });
}

QLNK_HOT int32_t get_status(int32_t axis, uint8_t *status)
{
    LOCKED;
    // Zeroing happens before axisCall, so if the lambda is never reached the caller still finds
    // four zero bytes rather than stale ones.
    if (status)
        std::memset(status, 0, 4);
    return lib().axisCall("get_status", axis, CallArgs {axis}, "GSTS", [&](Actuator &a, double now) {
        if (!status)
            return Reply::done(false);
        std::array<uint8_t, 4> bytes = a.statusBytes(now);
        std::memcpy(status, bytes.data(), 4);
        // bytes[0] is the low byte, so bytes {0x01, 0x02, 0x03, 0x04} give 0x04030201, which the
        // reply text shows as eight hex digits.
        uint32_t word = uint32_t(bytes[3]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0];
        return Reply::done(true, FrameText().appendHex8(int32_t(word)));
    });
}

QLNK_HOT int32_t check_run(int32_t axis)
{
    LOCKED;
    return lib().axisCall("check_run", axis, CallArgs {axis}, "CRUN",
                          [](Actuator &a, double) { return flagReply(a.run()); });
}

QLNK_HOT int32_t check_org(int32_t axis)
{
    LOCKED;
    return lib().axisCall("check_org", axis, CallArgs {axis}, "CORG",
                          [](Actuator &a, double) { return flagReply(a.homed()); });
}

QLNK_HOT int32_t check_pfin(int32_t axis)
{
    LOCKED;
    return lib().axisCall("check_pfin", axis, CallArgs {axis}, "CPFN",
                          [](Actuator &a, double) { return flagReply(a.pfin()); });
}

int32_t set_son(int32_t axis)
{
    LOCKED;
    return lib().axisCall("set_son", axis, CallArgs {axis}, "SON",
                          [](Actuator &a, double) { return Reply::done(a.servoOn()); });
}

int32_t set_soff(int32_t axis)
{
    LOCKED;
    return lib().axisCall("set_soff", axis, CallArgs {axis}, "SOFF", [](Actuator &a, double now) {
        a.servoOff(now);
        return Reply::done(true);
    });
}

int32_t reset_alarm(int32_t axis)
{
    LOCKED;
    return lib().axisCall("reset_alarm", axis, CallArgs {axis}, "ARST", [](Actuator &a, double) {
        a.resetAlarm();
        return Reply::done(true);
    });
}

int32_t cmd_unform(int32_t axis, int32_t zero, const char *text, int32_t *reply1, int32_t *reply2)
{
    LOCKED;
    clearReplies(reply1, reply2);
    // A null text becomes an empty command, so the frame text stays valid. In that case the
    // lambda's text && makes the result a failure whatever the parser makes of the empty string.
    std::string command = text ? text : "";
    // textLast puts the numbers before the quoted text, e.g. cmd_unform(1,0,"MOD1W3A0000").
    return lib().axisCall("cmd_unform", axis, CallArgs::textLast({axis, zero}, quoted(text)), command,
                          [&](Actuator &a, double) {
                              // Parsing happens inside the lambda, so a text the actuator does not
                              // know still reaches axisCall and gets logged, and only the result
                              // shows the failure.
                              auto parsed = parseDirectCommand(command);
                              return Reply::done(text && parsed && a.directCommand(*parsed));
                          });
}

int32_t memcmd_form3(const char *name, int32_t axis, int32_t a, int32_t b, int32_t *reply1, int32_t *reply2)
{
    LOCKED;
    clearReplies(reply1, reply2);
    std::string command = name ? name : "";
    // textFirst puts the quoted name ahead of the numbers, e.g. memcmd_form3("V5",1,0,0). The
    // frame text appends the raw name after "MCMD".
    return lib().axisCall("memcmd_form3", axis, CallArgs::textFirst(quoted(name), {axis, a, b}),
                          FrameText("MCMD").then(command), [&](Actuator &act, double) {
                              auto parsed = parseMemoryCommand(command);
                              return Reply::done(name && parsed && act.memoryCommand(*parsed));
                          });
}

}  // extern "C"
