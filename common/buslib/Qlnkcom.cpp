// The call wrappers: bind by name with the type the library declares, call, or fail as an
// unbound call fails.
#include "common/buslib/Qlnkcom.h"

#include "common/buslib/Binder.h"
#include "qlnkcom/QlnkcomApi.h"

#include <algorithm>
#include <type_traits>

namespace common::buslib {

namespace {

constexpr int32_t kFailed = 0;

// A function's name as a template argument: each name keeps its own binding.
template <size_t N> struct Name {
    char text[N];
    constexpr Name(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// The pointer type of each function of the library, from its declaration. Only the names of
// the list of calls have one; binding any other name stops the build (the condition is
// false for every name).
template <Name name> struct Declared {
    static_assert(sizeof(name) == 0, "a bus call is bound by a name that qlnkcom/QlnkcomCalls.def does not declare");
};

// Compiles only for a function of exactly the type Fn.
template <class Fn> constexpr bool hasType(Fn)
{
    return true;
}

// For each call of the list: its declared type, and the check that Qlnkcom.h has its wrapper
// of exactly that type (a call without one, or with one of another type, stops the build).
#define QLNK_CALL(result, fn, params)                                                                                  \
    template <> struct Declared<#fn> {                                                                                 \
        using type = decltype(&::fn);                                                                                  \
    };                                                                                                                 \
    static_assert(hasType<Declared<#fn>::type>(&buslib::fn), "no wrapper of the call's declared type in Qlnkcom.h");
#include "qlnkcom/QlnkcomCalls.def"
#undef QLNK_CALL

template <Name name> auto bound()
{
    static binder::Binding binding;
    return binder::bind<typename Declared<name>::type>(name.text, binding);
}

// Calls the function with the wrapper's own parameters, which must be exactly the declared
// ones: no argument is converted on the way.
template <Name name, class... Args> int32_t call(Args... args)
{
    static_assert(std::is_same_v<typename Declared<name>::type, int32_t (*)(Args...)>,
                  "a bus call's wrapper passes other types than qlnkcom/QlnkcomCalls.def declares");
    auto f = bound<name>();
    return f ? f(args...) : kFailed;
}

int32_t *words(common::DataBlock &block)
{
    return block.item.data();
}

}  // namespace

int32_t init_qlnk_config(const char *port, int32_t a, int32_t b, int32_t c, int32_t d, int32_t *axisFlags)
{
    return call<"init_qlnk_config">(port, a, b, c, d, axisFlags);
}

int32_t get_qlnk_state()
{
    auto f = bound<"get_qlnk_state">();
    return f ? f() : kStateOpenFailed;
}

int32_t reopen_qlnk()
{
    return call<"reopen_qlnk">();
}
int32_t close_qlnk_brk()
{
    return call<"close_qlnk_brk">();
}

int32_t get_axes(int16_t *answers)
{
    auto f = bound<"get_axes">();
    if (f)
        return f(answers);
    if (answers)
        std::fill(answers, answers + kAnswerCount, int16_t(-1));
    return kFailed;
}

int32_t get_trx_buf(char *received, char *transmitted)
{
    return call<"get_trx_buf">(received, transmitted);
}

int32_t read_param(int32_t axis, int32_t *block)
{
    return call<"read_param">(axis, block);
}
int32_t write_param(int32_t axis, int32_t *block)
{
    return call<"write_param">(axis, block);
}
int32_t load_param(int32_t axis)
{
    return call<"load_param">(axis);
}

int32_t read_point(int32_t axis, int32_t point, int32_t *block)
{
    return call<"read_point">(axis, point, block);
}

int32_t write_point(int32_t axis, int32_t point, int32_t *block)
{
    return call<"write_point">(axis, point, block);
}

int32_t read_param(int32_t axis, common::ParamBlock &block)
{
    return read_param(axis, words(block));
}
int32_t write_param(int32_t axis, common::ParamBlock &block)
{
    return write_param(axis, words(block));
}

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
    return call<"read_svmem">(axis, address, value);
}

int32_t write_svmem(int32_t axis, int32_t address, int32_t *value)
{
    return call<"write_svmem">(axis, address, value);
}

int32_t move_abs(int32_t axis, int32_t target)
{
    return call<"move_abs">(axis, target);
}
int32_t move_point(int32_t axis, int32_t point)
{
    return call<"move_point">(axis, point);
}
int32_t hmove_point(int32_t axis, int32_t point)
{
    return call<"hmove_point">(axis, point);
}
int32_t move_org(int32_t axis, int32_t code)
{
    return call<"move_org">(axis, code);
}
int32_t hmove_org(int32_t axis, int32_t code)
{
    return call<"hmove_org">(axis, code);
}
int32_t start_preload_command(int32_t axis)
{
    return call<"start_preload_command">(axis);
}
int32_t follow_position(int32_t axis)
{
    return call<"follow_position">(axis);
}
int32_t set_son(int32_t axis)
{
    return call<"set_son">(axis);
}
int32_t set_soff(int32_t axis)
{
    return call<"set_soff">(axis);
}
int32_t reset_alarm(int32_t axis)
{
    return call<"reset_alarm">(axis);
}
int32_t check_status(int32_t axis)
{
    return call<"check_status">(axis);
}

int32_t get_status(int32_t axis, uint8_t *status)
{
    return call<"get_status">(axis, status);
}

int32_t check_run(int32_t axis)
{
    return call<"check_run">(axis);
}
int32_t check_org(int32_t axis)
{
    return call<"check_org">(axis);
}
int32_t check_pfin(int32_t axis)
{
    return call<"check_pfin">(axis);
}

int32_t cmd_unform(int32_t axis, int32_t zero, const char *text, int32_t *reply1, int32_t *reply2)
{
    return call<"cmd_unform">(axis, zero, text, reply1, reply2);
}

int32_t memcmd_form3(const char *name, int32_t axis, int32_t a, int32_t b, int32_t *reply1, int32_t *reply2)
{
    return call<"memcmd_form3">(name, axis, a, b, reply1, reply2);
}

}  // namespace common::buslib
