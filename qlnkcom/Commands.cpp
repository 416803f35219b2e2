/*
 * Turns the command texts of cmd_unform and memcmd_form3 into typed commands. parseDirectCommand
 * first tries the three fixed-frame forms, each a prefix, two upper-case hex digits and a suffix,
 * and then falls back to the T4 register form. parseMemoryCommand knows only "V5".
 */
#include "Commands.h"

#include "TextUtil.h"

namespace qlnk {

namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// prefix + two hex digits + suffix
std::optional<uint32_t> framedByte(std::string_view text, std::string_view prefix, std::string_view suffix)
{
    uint32_t v = 0;
    // The exact length is checked first, so the substrings that follow never run short. For
    // example "MOD1W3A0000" must be 5 + 2 + 4 = 11 characters, and the two digits "3A" become
    // 0x3A.
    if (text.size() != prefix.size() + 2 + suffix.size() || !startsWith(text, prefix) ||
        text.substr(prefix.size() + 2) != suffix || !parseUpperHex(text.substr(prefix.size(), 2), v))
        return std::nullopt;
    return v;
}

std::optional<DirectCommand> registerCommand(std::string_view text)
{
    // The length of 11 to 18 allows "T4", then 8 address digits, then 1 to 8 value digits. "T4"
    // followed by ten characters is the shortest form accepted.
    if (!startsWith(text, "T4") || text.size() < 11 || text.size() > 18)
        return std::nullopt;
    DirectCommand c {DirectCommand::SetRegister};
    // The address takes exactly characters 2 to 9, and whatever follows, up to eight characters,
    // is the value.
    if (!parseUpperHex(text.substr(2, 8), c.address) || !parseUpperHex(text.substr(10), c.value))
        return std::nullopt;
    return c;
}

}  // namespace

std::optional<DirectCommand> parseDirectCommand(std::string_view text)
{
    if (auto b = framedByte(text, "MOD1W", "0000"))
        return DirectCommand {DirectCommand::LeadByte1, 0, *b};
    if (auto b = framedByte(text, "MOD2W", "0000"))
        return DirectCommand {DirectCommand::LeadByte2, 0, *b};
    if (auto b = framedByte(text, "W4ORGRET", "Z"))
        return DirectCommand {DirectCommand::OrgReturn, 0, *b};
    return registerCommand(text);
}

std::optional<MemoryCommand> parseMemoryCommand(std::string_view name)
{
    if (name == "V5")
        return MemoryCommand::Commit;
    return std::nullopt;
}

}  // namespace qlnk
