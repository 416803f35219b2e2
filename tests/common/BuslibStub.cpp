// A bus library that lacks most functions, for the binder's tests.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t get_qlnk_state(void)
{
    return 3;
}
