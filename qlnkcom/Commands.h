#pragma once
// The direct command texts an actuator understands (cmd_unform) and the memory
// commands (memcmd_form3).
#include <cstdint>
#include <optional>
#include <string_view>

namespace qlnk {

struct DirectCommand {
    enum Kind {
        LeadByte1,    // "MOD1W" + 2 hex digits + "0000": first byte of the extra word
        LeadByte2,    // "MOD2W" + 2 hex digits + "0000": second byte
        SetRegister,  // "T4" + 8 hex digits (address) + 1..8 hex digits (value)
        OrgReturn,    // "W4ORGRET" + 2 hex digits + "Z": turnover selection byte
    };
    Kind kind;
    uint32_t address = 0;
    uint32_t value = 0;
};

// The command, or nothing when the text is not one the actuator knows. Hex digits are
// upper case, as the programs write them.
std::optional<DirectCommand> parseDirectCommand(std::string_view text);

enum class MemoryCommand { Commit };  // "V5": store the pending lead bytes
std::optional<MemoryCommand> parseMemoryCommand(std::string_view name);

}  // namespace qlnk
