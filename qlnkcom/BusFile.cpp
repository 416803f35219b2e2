/*
 * Reads the text that says which simulated axes answer on which serial port, line by line, into a
 * bus configuration and a list of problems, and supplies a default text. Each line loses
 * everything after '#', is split into words and is dispatched on its first word, which is
 * uppercased before matching. A port line sets the port that the axis lines after it add to. A bad
 * line is reported with its number and otherwise left out, so parsing always runs to the end of
 * the text.
 */
#include "BusFile.h"

#include "TextUtil.h"

#include <algorithm>

namespace qlnk {

const AxisConfig *PortConfig::axis(int number) const
{
    // Linear search; nullptr when the port has no axis with that number.
    for (const AxisConfig &a : axes)
        if (a.axis == number)
            return &a;
    return nullptr;
}

const PortConfig *BusConfig::port(int number) const
{
    auto it = ports.find(number);
    return it == ports.end() ? nullptr : &it->second;
}

int portNumber(std::string_view name)
{
    // Only the names COM1 to COM9 give a port number; COM0, COM10 and any other name give 0, which
    // the parser treats as no port.
    if (name.size() != 4 || upper(name.substr(0, 3)) != "COM")
        return 0;
    char c = name[3];
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

std::string defaultBusText()
{
    return "# Simulated Plexo-BUS: which axes answer on which port.\n"
           "#   baud <bits per second>   wire speed of every call (0 = no delay)\n"
           "#   port COM<1-9>            the axes below answer on this port\n"
           "#   axis <0-F> type <0-255> [model <4 hex digits>] [firmware <4 hex digits>]\n"
           "#        [ppr <pulses per motor revolution>]\n"
           "# A port that is not listed does not answer: opening it fails.\n"
           "baud 38400\n"
           "\n"
           "port COM1\n"
           "axis 0 type 7 model 3008 firmware 0037 ppr 800\n"
           "axis 1 type 1 model 3008 firmware 0037 ppr 800\n"
           "axis 2 type 91 model 3008 firmware 0037 ppr 800\n";
}

namespace {

struct Parser {
    BusFileResult result;
    int currentPort = 0;
    int lineNo = 0;

    void problem(const std::string &what) { result.problems.push_back("line " + std::to_string(lineNo) + ": " + what); }

    void baudLine(const std::vector<std::string> &t)
    {
        long v = 0;
        if (t.size() != 2 || !parseDecimal(t[1], 0, 10000000, v))
            return problem("expected \"baud <0-10000000>\"");
        result.config.baud = int(v);
    }

    void portLine(const std::vector<std::string> &t)
    {
        int n = t.size() == 2 ? portNumber(t[1]) : 0;
        if (n == 0) {
            // A bad port line also clears the current port, so the axis lines after it are
            // reported and are not added to the previous port.
            currentPort = 0;
            return problem("expected \"port COM1\" .. \"port COM9\"");
        }
        currentPort = n;
        result.config.ports[n];  // a port without axes opens, but no axis answers
    }

    // The key arrives uppercased; model and firmware need exactly four hex digits and ppr must be
    // 1 to 1000000; a false return rejects the whole axis line.
    bool axisOption(AxisConfig &a, const std::string &key, const std::string &value)
    {
        long v = 0;
        if (key == "TYPE" && parseDecimal(value, 0, 255, v))
            a.type = int(v);
        else if (key == "MODEL" && value.size() == 4 && parseHex(value, v))
            a.model = uint16_t(v);
        else if (key == "FIRMWARE" && value.size() == 4 && parseHex(value, v))
            a.firmware = uint16_t(v);
        else if (key == "PPR" && parseDecimal(value, 1, 1000000, v))
            a.ppr = int(v);
        else
            return false;
        return true;
    }

    void axisLine(const std::vector<std::string> &t)
    {
        if (currentPort == 0)
            return problem("an axis line needs a port line before it");
        long n = 0;
        if (t.size() < 2 || t[1].size() != 1 || !parseHex(t[1], n))
            return problem("expected \"axis <0-F>\"");
        // The keyword and the axis number make two words, so an even count means every option has
        // a value: "axis 0 type 7 ppr 800" has six words.
        if (t.size() % 2 != 0)
            return problem("each option of an axis needs a value");
        AxisConfig a;
        a.axis = int(n);
        bool hasType = false;
        for (size_t i = 2; i + 1 < t.size(); i += 2) {
            std::string key = upper(t[i]);
            if (!axisOption(a, key, t[i + 1]))
                return problem("bad option \"" + t[i] + " " + t[i + 1] + "\"");
            hasType = hasType || key == "TYPE";
        }
        if (!hasType)
            return problem("an axis needs \"type <0-255>\"");
        PortConfig &port = result.config.ports[currentPort];
        // The same axis number twice on one port is refused, but it may appear on another port.
        if (port.axis(a.axis))
            return problem("axis " + t[1] + " is listed twice");
        port.axes.push_back(a);
        // Axes stay sorted by number after each insertion.
        std::sort(port.axes.begin(), port.axes.end(),
                  [](const AxisConfig &x, const AxisConfig &y) { return x.axis < y.axis; });
    }

    void line(std::string_view text)
    {
        ++lineNo;
        // A line holding only blanks or a comment gives no words and is skipped without a problem;
        // lineNo still advances, so later problems keep their true line numbers.
        std::vector<std::string> t = splitWords(text.substr(0, text.find('#')));
        if (t.empty())
            return;
        std::string key = upper(t[0]);
        if (key == "BAUD")
            baudLine(t);
        else if (key == "PORT")
            portLine(t);
        else if (key == "AXIS")
            axisLine(t);
        else
            problem("unknown keyword \"" + t[0] + "\"");
    }
};

}  // namespace

BusFileResult parseBusText(std::string_view text)
{
    Parser p;
    for (std::string_view line : splitLines(text))
        p.line(line);
    return std::move(p.result);
}

}  // namespace qlnk
