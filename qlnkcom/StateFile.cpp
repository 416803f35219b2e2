/*
 * Turns an actuator's stored data into a line-based text and back. formatStateFile writes a title
 * comment, four param lines of eight hex words, four lines for each of the 16 points, the three
 * device words and an end line. parseStateFile reads such text line by line and hands each
 * keyword's line to a helper, which fills a StoredData and marks the words given in a Coverage.
 * The result is accepted only when every word and the end line were given. Keywords and word names
 * are read in any case, and text after a '#' is ignored.
 */
#include "StateFile.h"

#include "TextUtil.h"

#include <bitset>

namespace qlnk {

namespace {

// With kWords at 32 a block takes four lines, starting at words 00, 08, 10 and 18 in hex.
constexpr int kPerLine = 8;

void appendWords(std::string &out, const Words &w, int first)
{
    for (int i = first; i < first + kPerLine; ++i)
        out += " " + hex8(w[size_t(i)]);
    out += "\n";
}

// Tracks which words a state file has given, so that a short file is caught.
struct Coverage {
    // One bit per parameter word given.
    std::bitset<kWords> params;
    // Bit p * kWords + i stands for word i of point p.
    std::bitset<kWords * kPoints> points;
    // Bits 0, 1 and 2 stand for FFD46, FFD48 and FFD4B.
    std::bitset<3> words;
    bool ended = false;
    bool complete() const { return params.all() && points.all() && words.all() && ended; }
};

bool readEight(const std::vector<std::string> &t, size_t from, Words &w, int first)
{
    // Exactly eight words must follow the leading tokens, so a line with one more or one less
    // fails.
    if (t.size() != from + kPerLine)
        return false;
    for (int i = 0; i < kPerLine; ++i) {
        long v = 0;
        if (t[from + size_t(i)].size() != 8 || !parseHex(t[from + size_t(i)], v))
            return false;
        // Goes through uint32_t so that FFFFFFFF reads back as -1.
        w[size_t(first + i)] = int32_t(uint32_t(v));
    }
    return true;
}

bool blockStart(const std::string &text, int &first)
{
    long v = 0;
    // Only 00, 08, 10 and 18 pass: 0C fails because 12 is no multiple of 8, and 20 fails because
    // it is 32.
    if (text.size() != 2 || !parseHex(text, v) || v % kPerLine != 0 || v >= kWords)
        return false;
    first = int(v);
    return true;
}

bool paramLine(const std::vector<std::string> &t, StoredData &d, Coverage &c)
{
    int first = 0;
    if (t.size() < 2 || !blockStart(t[1], first) || !readEight(t, 2, d.params, first))
        return false;
    for (int i = first; i < first + kPerLine; ++i)
        c.params.set(size_t(i));
    return true;
}

bool pointLine(const std::vector<std::string> &t, StoredData &d, Coverage &c)
{
    long p = 0;
    int first = 0;
    // The point number is one hex digit, so p is 0..15 and d.points[p] stays in range.
    if (t.size() < 3 || t[1].size() != 1 || !parseHex(t[1], p) || !blockStart(t[2], first))
        return false;
    if (!readEight(t, 3, d.points[size_t(p)], first))
        return false;
    // Point A, block 10, marks bits 336..343.
    for (int i = first; i < first + kPerLine; ++i)
        c.points.set(size_t(p * kWords + i));
    return true;
}

bool wordLine(const std::vector<std::string> &t, StoredData &d, Coverage &c)
{
    long v = 0;
    if (t.size() != 3 || t[2].size() != 8 || !parseHex(t[2], v))
        return false;
    std::string name = upper(t[1]);
    int32_t word = int32_t(uint32_t(v));
    if (name == "FFD46")
        d.leadWord = word, c.words.set(0);
    else if (name == "FFD48")
        d.extWord = word, c.words.set(1);
    else if (name == "FFD4B")
        d.orgRetWord = word, c.words.set(2);
    else
        return false;
    return true;
}

}  // namespace

std::string formatStateFile(const StoredData &data, std::string_view title)
{
    std::string out = "# " + std::string(title) + "\n";
    for (int first = 0; first < kWords; first += kPerLine) {
        out += "param " + hexDigits(uint32_t(first), 2);
        appendWords(out, data.params, first);
    }
    for (int p = 0; p < kPoints; ++p)
        for (int first = 0; first < kWords; first += kPerLine) {
            out += "point " + hexDigits(uint32_t(p), 1) + " " + hexDigits(uint32_t(first), 2);
            appendWords(out, data.points[size_t(p)], first);
        }
    out += "word FFD46 " + hex8(data.leadWord) + "\n";
    out += "word FFD48 " + hex8(data.extWord) + "\n";
    out += "word FFD4B " + hex8(data.orgRetWord) + "\n";
    out += "end\n";
    return out;
}

std::optional<StoredData> parseStateFile(std::string_view text, std::string &problem)
{
    StoredData d;
    Coverage c;
    int lineNo = 0;
    for (std::string_view line : splitLines(text)) {
        ++lineNo;
        std::vector<std::string> t = splitWords(line.substr(0, line.find('#')));
        if (t.empty())
            continue;
        std::string key = upper(t[0]);
        // Nothing may follow end; the END case sets ended inside the condition, and only for a
        // bare end.
        bool ok = !c.ended &&
            ((key == "PARAM" && paramLine(t, d, c)) || (key == "POINT" && pointLine(t, d, c)) ||
             (key == "WORD" && wordLine(t, d, c)) || (key == "END" && t.size() == 1 && (c.ended = true)));
        if (!ok) {
            // Blank and comment lines are counted too, so the number is the line's place in the
            // text.
            problem = "line " + std::to_string(lineNo) + " is not understood";
            return std::nullopt;
        }
    }
    // A later line for the same block or word overwrites the earlier one without error; only a gap
    // fails here.
    if (!c.complete()) {
        problem = "the file is incomplete";
        return std::nullopt;
    }
    return d;
}

}  // namespace qlnk
