// The call wrappers: bind by name, call, or fail as an unbound call fails.
#include "Qlnkcom.h"

#include "Binder.h"

#include <algorithm>
#include <type_traits>

namespace common::buslib {

namespace {

constexpr int32_t kFailed = 0;

// A function's name as a template argument: each name keeps its own binding.
template <size_t N>
struct Name {
    char text[N];
    constexpr Name(const char (&name)[N]) { std::copy_n(name, N, text); }
};

template <Name name, class Fn>
Fn bound()
{
    static binder::Binding binding;
    return binder::bind<Fn>(name.text, binding);
}

// Binds the name with the pointer type Fn, which must take exactly the wrapper's own
// parameters (the exported types are checked against the wrappers' at compile time).
template <Name name, class Fn, class... Args>
int32_t call(Args... args)
{
    static_assert(std::is_same_v<Fn, int32_t (*)(Args...)>, "bound with a type other than the declared one");
    Fn f = bound<name, Fn>();
    return f ? f(args...) : kFailed;
}

int32_t *words(common::DataBlock &block) { return block.item.data(); }

}  // namespace

int32_t init_qlnk_config(const char *port, int32_t a, int32_t b, int32_t c, int32_t d,
                         int32_t *axisFlags)
{
    return call<"init_qlnk_config", qlnk_init_qlnk_config_fn>(port, a, b, c, d, axisFlags);
}

int32_t get_qlnk_state()
{
    auto f = bound<"get_qlnk_state", qlnk_void_fn>();
    return f ? f() : kStateOpenFailed;
}

int32_t reopen_qlnk() { return call<"reopen_qlnk", qlnk_void_fn>(); }
int32_t close_qlnk_brk() { return call<"close_qlnk_brk", qlnk_void_fn>(); }

int32_t get_axes(int16_t *answers)
{
    auto f = bound<"get_axes", qlnk_get_axes_fn>();
    if (f)
        return f(answers);
    if (answers)
        std::fill(answers, answers + kAnswerCount, int16_t(-1));
    return kFailed;
}

int32_t get_trx_buf(char *received, char *transmitted)
{
    return call<"get_trx_buf", qlnk_get_trx_buf_fn>(received, transmitted);
}

int32_t read_param(int32_t axis, int32_t *block) { return call<"read_param", qlnk_block_fn>(axis, block); }
int32_t write_param(int32_t axis, int32_t *block) { return call<"write_param", qlnk_block_fn>(axis, block); }
int32_t load_param(int32_t axis) { return call<"load_param", qlnk_axis_fn>(axis); }

int32_t read_point(int32_t axis, int32_t point, int32_t *block)
{
    return call<"read_point", qlnk_point_block_fn>(axis, point, block);
}

int32_t write_point(int32_t axis, int32_t point, int32_t *block)
{
    return call<"write_point", qlnk_point_block_fn>(axis, point, block);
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
    return call<"read_svmem", qlnk_svmem_fn>(axis, address, value);
}

int32_t write_svmem(int32_t axis, int32_t address, int32_t *value)
{
    return call<"write_svmem", qlnk_svmem_fn>(axis, address, value);
}

int32_t move_abs(int32_t axis, int32_t target) { return call<"move_abs", qlnk_axis_arg_fn>(axis, target); }
int32_t move_point(int32_t axis, int32_t point) { return call<"move_point", qlnk_axis_arg_fn>(axis, point); }
int32_t hmove_point(int32_t axis, int32_t point) { return call<"hmove_point", qlnk_axis_arg_fn>(axis, point); }
int32_t move_org(int32_t axis, int32_t code) { return call<"move_org", qlnk_axis_arg_fn>(axis, code); }
int32_t hmove_org(int32_t axis, int32_t code) { return call<"hmove_org", qlnk_axis_arg_fn>(axis, code); }
int32_t start_preload_command(int32_t axis) { return call<"start_preload_command", qlnk_axis_fn>(axis); }
int32_t follow_position(int32_t axis) { return call<"follow_position", qlnk_axis_fn>(axis); }
int32_t set_son(int32_t axis) { return call<"set_son", qlnk_axis_fn>(axis); }
int32_t set_soff(int32_t axis) { return call<"set_soff", qlnk_axis_fn>(axis); }
int32_t reset_alarm(int32_t axis) { return call<"reset_alarm", qlnk_axis_fn>(axis); }
int32_t check_status(int32_t axis) { return call<"check_status", qlnk_axis_fn>(axis); }

int32_t get_status(int32_t axis, uint8_t *status)
{
    return call<"get_status", qlnk_get_status_fn>(axis, status);
}

int32_t check_run(int32_t axis) { return call<"check_run", qlnk_axis_fn>(axis); }
int32_t check_org(int32_t axis) { return call<"check_org", qlnk_axis_fn>(axis); }
int32_t check_pfin(int32_t axis) { return call<"check_pfin", qlnk_axis_fn>(axis); }

int32_t cmd_unform(int32_t axis, int32_t zero, const char *text, int32_t *reply1, int32_t *reply2)
{
    return call<"cmd_unform", qlnk_cmd_unform_fn>(axis, zero, text, reply1, reply2);
}

int32_t memcmd_form3(const char *name, int32_t axis, int32_t a, int32_t b, int32_t *reply1,
                     int32_t *reply2)
{
    return call<"memcmd_form3", qlnk_memcmd_form3_fn>(name, axis, a, b, reply1, reply2);
}

}  // namespace common::buslib
