#pragma once
// The bus file: which axes answer on which port, each one's actuator type, model and
// firmware, and the wire speed. Plain text that a person can edit (README.md, "The bus").
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qlnk {

struct AxisConfig {
    int axis = 0;
    int type = 0;
    uint16_t model = 0x3008;
    uint16_t firmware = 0x0037;
    int ppr = 800;  // encoder pulses per motor revolution
};

struct PortConfig {
    std::vector<AxisConfig> axes;  // in axis order
    const AxisConfig *axis(int number) const;
};

struct BusConfig {
    int baud = 38400;                 // 0 = no wire delay
    std::map<int, PortConfig> ports;  // COM1..COM9 by number
    const PortConfig *port(int number) const;
};

struct BusFileResult {
    BusConfig config;
    std::vector<std::string> problems;  // one text per line that was skipped
};

BusFileResult parseBusText(std::string_view text);
std::string defaultBusText();

// "COM1".."COM9" (any case) to 1..9; 0 for anything else.
int portNumber(std::string_view name);

}  // namespace qlnk
