// Compile-time check: every function the programs call through common/buslib has the type
// that libqlnkcom.so exports, and every pointer type the binder binds with is the type of
// an exported function. A mismatch stops the build here, not a call at run time.
#include "common/buslib/Qlnkcom.h"
#include "qlnkcom/QlnkcomApi.h"

#include <type_traits>

namespace {

namespace buslib = common::buslib;

// Compiles only when buslib declares an overload of exactly the exported type: a
// static_cast picks such an overload and converts to no other function type.
#define PLEXO_SAME_TYPE(fn)                                                                       \
    static_assert(std::is_same_v<decltype(&::fn), decltype(static_cast<decltype(&::fn)>(&buslib::fn))>, \
                  #fn)

PLEXO_SAME_TYPE(init_qlnk_config);
PLEXO_SAME_TYPE(get_qlnk_state);
PLEXO_SAME_TYPE(reopen_qlnk);
PLEXO_SAME_TYPE(close_qlnk_brk);
PLEXO_SAME_TYPE(get_axes);
PLEXO_SAME_TYPE(get_trx_buf);
PLEXO_SAME_TYPE(read_param);
PLEXO_SAME_TYPE(write_param);
PLEXO_SAME_TYPE(load_param);
PLEXO_SAME_TYPE(read_point);
PLEXO_SAME_TYPE(write_point);
PLEXO_SAME_TYPE(read_svmem);
PLEXO_SAME_TYPE(write_svmem);
PLEXO_SAME_TYPE(move_abs);
PLEXO_SAME_TYPE(move_point);
PLEXO_SAME_TYPE(hmove_point);
PLEXO_SAME_TYPE(move_org);
PLEXO_SAME_TYPE(hmove_org);
PLEXO_SAME_TYPE(start_preload_command);
PLEXO_SAME_TYPE(follow_position);
PLEXO_SAME_TYPE(check_status);
PLEXO_SAME_TYPE(get_status);
PLEXO_SAME_TYPE(check_run);
PLEXO_SAME_TYPE(check_org);
PLEXO_SAME_TYPE(check_pfin);
PLEXO_SAME_TYPE(set_son);
PLEXO_SAME_TYPE(set_soff);
PLEXO_SAME_TYPE(reset_alarm);
PLEXO_SAME_TYPE(cmd_unform);
PLEXO_SAME_TYPE(memcmd_form3);

#undef PLEXO_SAME_TYPE

// The binder's pointer types, each against an exported function of its shape. Which type
// binds which name is checked where it is bound (common/buslib/Qlnkcom.cpp).
static_assert(std::is_same_v<buslib::qlnk_init_qlnk_config_fn, decltype(&::init_qlnk_config)>);
static_assert(std::is_same_v<buslib::qlnk_void_fn, decltype(&::get_qlnk_state)>);
static_assert(std::is_same_v<buslib::qlnk_get_axes_fn, decltype(&::get_axes)>);
static_assert(std::is_same_v<buslib::qlnk_get_trx_buf_fn, decltype(&::get_trx_buf)>);
static_assert(std::is_same_v<buslib::qlnk_axis_fn, decltype(&::load_param)>);
static_assert(std::is_same_v<buslib::qlnk_axis_arg_fn, decltype(&::move_abs)>);
static_assert(std::is_same_v<buslib::qlnk_block_fn, decltype(&::read_param)>);
static_assert(std::is_same_v<buslib::qlnk_point_block_fn, decltype(&::read_point)>);
static_assert(std::is_same_v<buslib::qlnk_svmem_fn, decltype(&::read_svmem)>);
static_assert(std::is_same_v<buslib::qlnk_get_status_fn, decltype(&::get_status)>);
static_assert(std::is_same_v<buslib::qlnk_cmd_unform_fn, decltype(&::cmd_unform)>);
static_assert(std::is_same_v<buslib::qlnk_memcmd_form3_fn, decltype(&::memcmd_form3)>);

}  // namespace
