// A second program on the simulated bus: opens the port, reads one axis's data set and
// prints it, one block per line of hexadecimal words:
//   P <32 parameter values>
//   <n> <32 values of point n>            for n = 0..15
//   X <word 0xFFD46> <word 0xFFD48>
// or "failed" when the port or a read fails.
//   transfer_reader <port> <axis>
//   transfer_reader hold <port>     opens the port, prints "state N", holds it until a
//                                   line arrives on stdin
#include "qlnkcom/QlnkcomApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool readBlock(int axis, int point, int32_t (&block)[64])
{
    for (int k = 0; k < 32; ++k)
        block[k] = k;
    return point < 0 ? read_param(axis, block) == 1 : read_point(axis, point, block) == 1;
}

void printBlock(const char *label, const int32_t (&block)[64])
{
    std::printf("%s", label);
    for (int k = 32; k < 64; ++k)
        std::printf(" %X", unsigned(block[k]));
    std::printf("\n");
}

int readAxis(int axis)
{
    int32_t block[64];
    if (!readBlock(axis, -1, block))
        return 1;
    printBlock("P", block);
    for (int n = 0; n < 16; ++n) {
        if (!readBlock(axis, n, block))
            return 1;
        char label[4];
        std::snprintf(label, sizeof label, "%d", n);
        printBlock(label, block);
    }
    int32_t wide = 0, narrow = 0;
    if (read_svmem(axis, 0xFFD46, &wide) != 1 || read_svmem(axis, 0xFFD48, &narrow) != 1)
        return 1;
    std::printf("X %X %X\n", unsigned(wide), unsigned(narrow));
    return 0;
}

}  // namespace

int hold(const char *port)
{
    init_qlnk_config(port, 20, 3, 0, 0, nullptr);
    std::printf("state %d\n", get_qlnk_state());
    std::fflush(stdout);
    char line[16];
    (void)!std::fgets(line, sizeof line, stdin);
    close_qlnk_brk();
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0)
        return hold(argv[2]);
    if (argc != 3) {
        std::fputs("usage: transfer_reader <port> <axis>\n", stderr);
        return 2;
    }
    sim_set_clock(0);  // no wire delay
    init_qlnk_config(argv[1], 20, 3, 0, 0, nullptr);
    int result = get_qlnk_state() == 4 ? readAxis(std::atoi(argv[2])) : 1;
    close_qlnk_brk();
    if (result != 0)
        std::puts("failed");
    return result;
}
