// The call wrappers: bind by name, call, or fail as an unbound call fails.
#include "Qlnkcom.h"

#include "Binder.h"

#include <algorithm>
#include <type_traits>

namespace common::buslib {

namespace {

constexpr int32_t kFailed = 0;

// Binds the name with the pointer type Fn, which must take exactly the wrapper's own
// parameters (the exported types are checked against the wrappers' at compile time).
template <class Fn, class... Args>
int32_t call(const char *name, Args... args)
{
    static_assert(std::is_same_v<Fn, int32_t (*)(Args...)>, "bound with a type other than the declared one");
    Fn f = binder::bind<Fn>(name);
    return f ? f(args...) : kFailed;
}

int32_t *words(common::DataBlock &block) { return block.item.data(); }

}  // namespace

int32_t init_qlnk_config(const char *port, int32_t a, int32_t b, int32_t c, int32_t d,
                         int32_t *axisFlags)
{
    return call<qlnk_init_qlnk_config_fn>("init_qlnk_config", port, a, b, c, d, axisFlags);
}

int32_t get_qlnk_state()
{
    auto f = binder::bind<qlnk_void_fn>("get_qlnk_state");
    return f ? f() : kStateOpenFailed;
}

int32_t reopen_qlnk() { return call<qlnk_void_fn>("reopen_qlnk"); }
int32_t close_qlnk_brk() { return call<qlnk_void_fn>("close_qlnk_brk"); }

int32_t get_axes(int16_t *answers)
{
    auto f = binder::bind<qlnk_get_axes_fn>("get_axes");
    if (f)
        return f(answers);
    if (answers)
        std::fill(answers, answers + kAnswerCount, int16_t(-1));
    return kFailed;
}

int32_t get_trx_buf(char *received, char *transmitted)
{
    return call<qlnk_get_trx_buf_fn>("get_trx_buf", received, transmitted);
}

int32_t read_param(int32_t axis, int32_t *block) { return call<qlnk_block_fn>("read_param", axis, block); }
int32_t write_param(int32_t axis, int32_t *block) { return call<qlnk_block_fn>("write_param", axis, block); }
int32_t load_param(int32_t axis) { return call<qlnk_axis_fn>("load_param", axis); }

int32_t read_point(int32_t axis, int32_t point, int32_t *block)
{
    return call<qlnk_point_block_fn>("read_point", axis, point, block);
}

int32_t write_point(int32_t axis, int32_t point, int32_t *block)
{
    return call<qlnk_point_block_fn>("write_point", axis, point, block);
}

int32_t read_param(int32_t axis, common::ParamBlock &block) { return read_param(axis, words(block)); }
int32_t write_param(int32_t axis, common::ParamBlock &block) { return write_param(axis, words(block)); }

int32_t read_point(int32_t axis, int32_t point, common::PointBlock &block)
{
    return read_point(axis, point, words(block));
}

int32_t write_point(int32_t axis, int32_t point, common::PointBlock &block)
{
    return write_point(axis, point, words(block));
}

int32_t read_svmem(int32_t axis, int32_t address, int32_t *value)
{
    return call<qlnk_svmem_fn>("read_svmem", axis, address, value);
}

int32_t write_svmem(int32_t axis, int32_t address, int32_t *value)
{
    return call<qlnk_svmem_fn>("write_svmem", axis, address, value);
}

int32_t move_abs(int32_t axis, int32_t target) { return call<qlnk_axis_arg_fn>("move_abs", axis, target); }
int32_t move_point(int32_t axis, int32_t point) { return call<qlnk_axis_arg_fn>("move_point", axis, point); }
int32_t hmove_point(int32_t axis, int32_t point) { return call<qlnk_axis_arg_fn>("hmove_point", axis, point); }
int32_t move_org(int32_t axis, int32_t code) { return call<qlnk_axis_arg_fn>("move_org", axis, code); }
int32_t hmove_org(int32_t axis, int32_t code) { return call<qlnk_axis_arg_fn>("hmove_org", axis, code); }
int32_t start_preload_command(int32_t axis) { return call<qlnk_axis_fn>("start_preload_command", axis); }
int32_t follow_position(int32_t axis) { return call<qlnk_axis_fn>("follow_position", axis); }
int32_t set_son(int32_t axis) { return call<qlnk_axis_fn>("set_son", axis); }
int32_t set_soff(int32_t axis) { return call<qlnk_axis_fn>("set_soff", axis); }
int32_t reset_alarm(int32_t axis) { return call<qlnk_axis_fn>("reset_alarm", axis); }
int32_t check_status(int32_t axis) { return call<qlnk_axis_fn>("check_status", axis); }

int32_t get_status(int32_t axis, uint8_t *status)
{
    return call<qlnk_get_status_fn>("get_status", axis, status);
}

int32_t check_run(int32_t axis) { return call<qlnk_axis_fn>("check_run", axis); }
int32_t check_org(int32_t axis) { return call<qlnk_axis_fn>("check_org", axis); }
int32_t check_pfin(int32_t axis) { return call<qlnk_axis_fn>("check_pfin", axis); }

int32_t cmd_unform(int32_t axis, int32_t zero, const char *text, int32_t *reply1, int32_t *reply2)
{
    return call<qlnk_cmd_unform_fn>("cmd_unform", axis, zero, text, reply1, reply2);
}

int32_t memcmd_form3(const char *name, int32_t axis, int32_t a, int32_t b, int32_t *reply1,
                     int32_t *reply2)
{
    return call<qlnk_memcmd_form3_fn>("memcmd_form3", name, axis, a, b, reply1, reply2);
}

}  // namespace common::buslib
