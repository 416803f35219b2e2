// Arbitrary bus files, state files, journals and command texts for the simulated bus
// library: the parsers and a virtual actuator fed with them must never crash, a state file
// read back after writing gives the same data, and a journal gives back its last record.
#include "qlnkcom/Actuator.h"
#include "qlnkcom/BusFile.h"
#include "qlnkcom/Commands.h"
#include "qlnkcom/Journal.h"
#include "qlnkcom/StateFile.h"
#include "qlnkcom/TextUtil.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace qlnk;

namespace {

int32_t wordAt(std::string_view text, size_t i)
{
    uint32_t w = 0;
    for (size_t k = 0; k < 4; ++k)
        w = w << 8 | static_cast<unsigned char>(i + k < text.size() ? text[i + k] : 0);
    return int32_t(w);
}

// Each line is a direct command, a memory command, or (as raw bytes) a memory write,
// followed by moves and a staged move or homing; the clock moves on by a step taken from
// the text.
void drive(Actuator &a, std::string_view text)
{
    double now = 0;
    a.servoOn();
    a.home(0, now);
    size_t n = 0;
    for (std::string_view line : splitLines(text)) {
        if (++n > 64)
            break;
        if (auto c = parseDirectCommand(line))
            a.directCommand(*c);
        if (auto m = parseMemoryCommand(line))
            a.memoryCommand(*m);
        int32_t address = wordAt(line, 0) & 0x7FFF, value = wordAt(line, 4);
        a.writeWord(uint32_t(address < 0x20 ? address : 0x6C00 + (address & 7)), value, now);
        a.movePoint(wordAt(line, 8) & 0x1F, now);
        a.moveAbs(wordAt(line, 12), now);
        int32_t staged = wordAt(line, 24);
        if (a.stage({staged & 1 ? StagedMove::Homing : StagedMove::Point, (staged >> 1) & 0x1F}))
            a.startStaged(now);
        now += double(uint32_t(wordAt(line, 16)) % 100000);
        a.advance(now);
        int32_t v = 0;
        a.readWord(uint32_t(wordAt(line, 20)), now, v);
        a.statusBytes(now);
    }
}

void stateFileRoundTrip(std::string_view text)
{
    std::string problem;
    auto data = parseStateFile(text, problem);
    if (!data)
        return;
    auto again = parseStateFile(formatStateFile(*data, "fuzz"), problem);
    if (!again || !(*again == *data))
        std::abort();
}

// The text read as a journal, and as the last record of one with zeros after it (what a
// system that stopped may leave).
void journalRoundTrip(std::string_view text)
{
    lastJournalRecord(text);
    const std::string journal = journalRecord("first") + journalRecord(text) + std::string(7, '\0');
    std::optional<std::string> last = lastJournalRecord(journal);
    if (!last || *last != text)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view text(reinterpret_cast<const char *>(data), size);
    BusFileResult bus = parseBusText(text);
    stateFileRoundTrip(text);
    journalRoundTrip(text);
    int axes = 0;
    for (const auto &port : bus.config.ports)
        for (const AxisConfig &config : port.second.axes) {
            if (++axes > 4)
                return 0;
            Actuator a(config, defaultStoredData(config.type));
            drive(a, text);
        }
    if (axes == 0) {
        Actuator a(AxisConfig {}, defaultStoredData(int(size % 256)));
        drive(a, text);
    }
    return 0;
}
