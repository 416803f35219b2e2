#pragma once
// The bus library QLNKCOM as the programs call it. Every function is bound by name at its
// first call from the library file (QLNKCOM_LIBRARY, else libqlnkcom.so in the program's
// folder), with the type that the library's list of calls declares (qlnkcom/QlnkcomCalls.def);
// the build checks that every call of that list has its function here, of exactly that type.
// Arguments are 32 bits wide (blocks, buffers and out-values by address, texts as
// NUL-terminated ANSI strings); every result is a 32-bit integer, 1 meaning success.
//
// When the library or a function cannot be bound the call does nothing and fails: it
// returns 0, get_qlnk_state returns 2 ("opening failed") so that no opening loop can run
// on, and get_axes reports that no axis answered. lastBindError() says what is missing;
// the program shows it once (bindErrorReported) - the binder itself shows nothing.
#include "common/ActuatorData.h"
#include "common/buslib/Binder.h"

#include <QString>

#include <cstdint>

namespace common::buslib {

// Results and sizes the programs rely on.
constexpr int32_t kOk = 1;
constexpr int32_t kStateOpenFailed = 2;
constexpr int32_t kStateReady = 4;
constexpr int kAxisFlagCount = 17;    // init_qlnk_config: entries 0..15 -1, or 0 for a requested axis
constexpr int kAnswerCount = 17;      // get_axes: entry i 0 when axis i answered
constexpr int kFrameBufferSize = 32;  // get_trx_buf: each buffer, NUL-padded
constexpr int kStatusByteCount = 4;   // get_status: PIO outputs, PIO inputs, alarm code, state bits

// ---- Opening, scan and frames
int32_t init_qlnk_config(const char *port, int32_t a, int32_t b, int32_t c, int32_t d, int32_t *axisFlags);
int32_t get_qlnk_state();
int32_t reopen_qlnk();
int32_t close_qlnk_brk();
int32_t get_axes(int16_t *answers);
int32_t get_trx_buf(char *received, char *transmitted);

// ---- Blocks (32 item numbers followed by 32 values) and memory words
int32_t read_param(int32_t axis, int32_t *block);
int32_t write_param(int32_t axis, int32_t *block);
int32_t load_param(int32_t axis);
int32_t read_point(int32_t axis, int32_t point, int32_t *block);
int32_t write_point(int32_t axis, int32_t point, int32_t *block);
int32_t read_svmem(int32_t axis, int32_t address, int32_t *value);
int32_t write_svmem(int32_t axis, int32_t address, int32_t *value);
int32_t read_param(int32_t axis, common::ParamBlock &block);
int32_t write_param(int32_t axis, common::ParamBlock &block);
int32_t read_point(int32_t axis, int32_t point, common::PointBlock &block);
int32_t write_point(int32_t axis, int32_t point, common::PointBlock &block);

// ---- Motion, servo and alarm
int32_t move_abs(int32_t axis, int32_t target);
int32_t move_point(int32_t axis, int32_t point);
int32_t hmove_point(int32_t axis, int32_t point);
int32_t move_org(int32_t axis, int32_t code);
int32_t hmove_org(int32_t axis, int32_t code);
int32_t start_preload_command(int32_t axis);
int32_t follow_position(int32_t axis);
int32_t set_son(int32_t axis);
int32_t set_soff(int32_t axis);
int32_t reset_alarm(int32_t axis);

// ---- Status: check_status 1 when the axis answers; the three checks -1 when set
int32_t check_status(int32_t axis);
int32_t get_status(int32_t axis, uint8_t *status);
int32_t check_run(int32_t axis);
int32_t check_org(int32_t axis);
int32_t check_pfin(int32_t axis);

// ---- Raw command texts
int32_t cmd_unform(int32_t axis, int32_t zero, const char *text, int32_t *reply1, int32_t *reply2);
int32_t memcmd_form3(const char *name, int32_t axis, int32_t a, int32_t b, int32_t *reply1, int32_t *reply2);

}  // namespace common::buslib
