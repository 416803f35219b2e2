// A second program on the simulated bus, for the tests that need two processes.
//   hold <port> [together]           open, print "state N" and a line of what the library
//                                    reported, wait for a line on stdin, close; with
//                                    "together", wait for a line on stdin before opening
//   read <port> <axis> <point>       print word 0 of the point, or "failed"
//   write <port> <axis> <point> <v>  set word 0 of the point to v; print "ok" or "failed"
//   write-hold <port> <axis> <point> <v>...  the same for each value in turn, then wait, the
//                                    port open, to be killed
//   write-each <port> <axis> <point> <v> <n>  set word 0 of the point to v, v+1, ... v+n-1,
//                                    printing "done <value>" for each store answered done
//                                    and "failed <value>" for one refused, then close
#include "qlnkcom/QlnkcomApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static int32_t open(const char *port)
{
    sim_set_clock(0);  // no wire delay
    init_qlnk_config(port, 20, 3, 0, 0, nullptr);
    return get_qlnk_state();
}

static int hold(const char *port, bool together)
{
    char line[16];
    sim_set_clock(0);  // loads the library before the start
    if (together)
        (void)!std::fgets(line, sizeof line, stdin);
    std::printf("state %d\n", open(port));
    char messages[4096] = {};
    sim_messages(messages, sizeof messages);
    std::string reported = messages;
    if (!reported.empty())
        reported.pop_back();  // the last line end
    for (char &c : reported)
        c = c == '\n' ? '|' : c;
    std::printf("%s\n", reported.c_str());
    std::fflush(stdout);
    (void)!std::fgets(line, sizeof line, stdin);
    close_qlnk_brk();
    return 0;
}

static int point(bool write, char **argv, bool hold = false)
{
    if (open(argv[2]) != 4)
        return std::puts("failed"), 1;
    int32_t block[64] = {};
    for (int k = 0; k < 32; ++k)
        block[k] = k;
    int axis = std::atoi(argv[3]), p = std::atoi(argv[4]);
    bool ok = read_point(axis, p, block) == 1;
    for (char **value = argv + 5; ok && write && *value; ++value) {
        block[32] = std::atoi(*value);
        ok = write_point(axis, p, block) == 1;
    }
    if (hold) {
        std::puts(ok ? "ok" : "failed");
        std::fflush(stdout);
        char line[16];
        (void)!std::fgets(line, sizeof line, stdin);
        std::_Exit(0);  // as killed: nothing more runs
    }
    close_qlnk_brk();
    if (!ok)
        return std::puts("failed"), 1;
    write ? std::puts("ok") : std::printf("%d\n", block[32]);
    return 0;
}

static int eachStore(char **argv)
{
    if (open(argv[2]) != 4)
        return std::puts("failed"), 1;
    int32_t block[64] = {};
    for (int k = 0; k < 32; ++k)
        block[k] = k;
    const int axis = std::atoi(argv[3]), p = std::atoi(argv[4]);
    const int first = std::atoi(argv[5]), count = std::atoi(argv[6]);
    if (read_point(axis, p, block) != 1)
        return std::puts("failed"), 1;
    for (int v = first; v < first + count; ++v) {
        block[32] = v;
        std::printf("%s %d\n", write_point(axis, p, block) == 1 ? "done" : "failed", v);
        std::fflush(stdout);
    }
    close_qlnk_brk();
    std::puts("closed");
    return 0;
}

int main(int argc, char **argv)
{
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "hold") == 0)
        return hold(argv[2], argc == 4 && std::strcmp(argv[3], "together") == 0);
    if (argc == 5 && std::strcmp(argv[1], "read") == 0)
        return point(false, argv);
    if (argc == 6 && std::strcmp(argv[1], "write") == 0)
        return point(true, argv);
    if (argc >= 6 && std::strcmp(argv[1], "write-hold") == 0)
        return point(true, argv, true);
    if (argc == 7 && std::strcmp(argv[1], "write-each") == 0)
        return eachStore(argv);
    std::fputs("usage: qlnkcom_helper hold|read|write|write-hold|write-each ...\n", stderr);
    return 2;
}
