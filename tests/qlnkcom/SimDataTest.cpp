// Parameter and point blocks, memory words and the commands of a virtual actuator.
#include "SimFixture.h"

using namespace simtest;

namespace {

// Gives 32 distinct values rising from base in steps of 1000, with every third item (k = 0, 3, 6,
// ...) lowered by 70000 so that some are negative. For example, ramp(5) begins -69995, 1005, 2005,
// -66995.
std::array<int32_t, 32> ramp(int32_t base)
{
    std::array<int32_t, 32> v {};
    for (int k = 0; k < 32; ++k)
        v[size_t(k)] = base + k * 1000 - (k % 3 == 0 ? 70000 : 0);
    return v;
}

int32_t command(int axis, const char *text)
{
    // r1 and r2 take the command's replies and are thrown away; only cmd_unform's result is
    // returned.
    int32_t r1 = 99, r2 = 99;
    return cmd_unform(axis, 0, text, &r1, &r2);
}

int32_t commit(int axis)
{
    int32_t r1 = 0, r2 = 0;
    // "V5" through memcmd_form3 is the commit step that follows direct commands;
    // DirectCommandsAreCheckedAndUnknownOnesRefused shows only that exact name is accepted.
    return memcmd_form3("V5", axis, 0, 0, &r1, &r2);
}

// The editor's download of the extra word followed by the parameters, then its upload.
int32_t downloadThenUpload(int axis, int32_t type, int32_t extParam)
{
    char text[16];
    uint32_t x = uint32_t(extParam);
    // Types 1 to 88 carry one byte of the extra word, its top byte, in MOD1W; other types carry
    // bits 8 to 15 in MOD1W and bits 16 to 23 in MOD2W. With ext 0x01020304, type 1 sends
    // MOD1W010000, while type 0 sends MOD1W030000 and then MOD2W020000.
    bool oneByte = type >= 1 && type <= 88;
    std::snprintf(text, sizeof text, "MOD1W%02X0000", oneByte ? x >> 24 : (x >> 8) & 0xFF);
    EXPECT_EQ(command(axis, text), 1);
    if (!oneByte) {
        std::snprintf(text, sizeof text, "MOD2W%02X0000", (x >> 16) & 0xFF);
        EXPECT_EQ(command(axis, text), 1);
    }
    EXPECT_EQ(commit(axis), 1);
    std::array<int32_t, 32> params = ramp(5);
    // Item 23 of the parameters holds the axis type, so the download also sets the type.
    params[23] = type;
    std::array<int32_t, 64> b = block(params);
    EXPECT_EQ(write_param(axis, b.data()), 1);

    std::array<int32_t, 64> up = block();
    EXPECT_EQ(read_param(axis, up.data()), 1);
    // The word is read at the address fitting the type read back: 0xFFD48 for types 1 to 88,
    // 0xFFD46 otherwise.
    int32_t upType = up[32 + 23];
    int32_t word = 0;
    EXPECT_EQ(read_svmem(axis, upType >= 1 && upType <= 88 ? 0xFFD48 : 0xFFD46, &word), 1);
    return word;
}

}  // namespace

TEST_F(SimTest, BlocksRoundTripAndOnlyTheAddressedPointChanges)
{
    openCom1();
    std::array<int32_t, 64> params = block(ramp(-3));
    ASSERT_EQ(write_param(1, params.data()), 1);
    std::array<int32_t, 64> back = block();
    ASSERT_EQ(read_param(1, back.data()), 1);
    // Equality covers both halves of the block: the item numbers 0 to 31 and the values.
    EXPECT_EQ(back, params);

    // Point 6 is read before point 5 is written, so it can show that the write left its neighbour
    // alone.
    std::array<int32_t, 64> before = block();
    ASSERT_EQ(read_point(1, 6, before.data()), 1);
    std::array<int32_t, 64> point = block(ramp(123456));
    ASSERT_EQ(write_point(1, 5, point.data()), 1);
    std::array<int32_t, 64> got = block();
    ASSERT_EQ(read_point(1, 5, got.data()), 1);
    EXPECT_EQ(got, point);
    ASSERT_EQ(read_point(1, 6, got.data()), 1);
    EXPECT_EQ(got, before);
}

TEST_F(SimTest, ItemNumbersAddressTheWordsAndBadOnesAreRefused)
{
    openCom1();
    std::array<int32_t, 64> stored = block(ramp(7));
    ASSERT_EQ(write_param(0, stored.data()), 1);
    std::array<int32_t, 64> reversed = block();
    // The first half chooses which item fills each slot. With 31 - k, slot 0 receives item 31 and
    // slot 31 receives item 0, as the two checks show.
    for (int k = 0; k < 32; ++k)
        reversed[size_t(k)] = 31 - k;
    ASSERT_EQ(read_param(0, reversed.data()), 1);
    EXPECT_EQ(reversed[32], stored[32 + 31]);
    EXPECT_EQ(reversed[63], stored[32]);

    // An item number outside 0 to 31 makes the whole call fail, and so do point numbers 16 and -1.
    // The final read shows that no refused write reached the stored block.
    for (int32_t bad : {-1, 32}) {
        std::array<int32_t, 64> b = block(ramp(99));
        b[4] = bad;
        EXPECT_EQ(write_param(0, b.data()), 0);
        EXPECT_EQ(write_point(0, 2, b.data()), 0);
        EXPECT_EQ(read_point(0, 2, b.data()), 0);
    }
    EXPECT_EQ(read_point(0, 16, block().data()), 0);
    EXPECT_EQ(read_point(0, -1, block().data()), 0);
    std::array<int32_t, 64> after = block();
    read_param(0, after.data());
    EXPECT_EQ(after, stored);
}

TEST_F(SimTest, StoredParametersComeIntoUseWithLoadParam)
{
    openCom1();
    // write_param only stores item 8; the live word at address 8 keeps its old value until
    // load_param brings the stored value into use.
    const int32_t fpio = word(0, 8);
    std::array<int32_t, 64> b = block();
    ASSERT_EQ(read_param(0, b.data()), 1);
    b[32 + 8] = fpio ^ 0x08;
    ASSERT_EQ(write_param(0, b.data()), 1);
    EXPECT_EQ(word(0, 8), fpio);
    ASSERT_EQ(load_param(0), 1);
    EXPECT_EQ(word(0, 8), fpio ^ 0x08);
}

TEST_F(SimTest, MemoryWordsReadAndWriteAsTheProgramsUseThem)
{
    openCom1();
    std::array<int32_t, 64> p = block();
    ASSERT_EQ(read_point(0, 3, p.data()), 1);
    // 0x400 reads the first value of point 3, and 0x7806 reads live parameter 6.
    EXPECT_EQ(word(0, 0x400), p[32]);
    EXPECT_EQ(word(0, 0x6800), 0x30080037);
    EXPECT_EQ(word(0, 0x7806), state(0).liveParams[6]);
    EXPECT_LT(word(0, 0x6C04), 0);                // no recording pending
    EXPECT_EQ(word(1, 0xFFD46) >> 8 & 0xFF, 36);  // rotary lead multiplier
    EXPECT_EQ(word(0, 0x7009), 0);

    struct Write {
        int32_t address, value, result;
    };
    // Only 22, 0x6C02 and 0x6C03 accept writes here. 0x6C03 takes 255 but refuses 256 and -1, and
    // every other address listed is refused.
    const Write writes[] = {
        {22, 0x8F, 1},  {0x6C02, 0x7400, 1}, {0x6C03, 255, 1}, {0x6C03, 256, 0}, {0x6C03, -1, 0}, {0x6C05, 3, 0},
        {0x6C04, 1, 0}, {0x6800, 1, 0},      {0x7400, 1, 0},   {0xFFD48, 1, 0},  {0x7C00, 1, 0},  {0x12345, 1, 0},
    };
    for (const Write &w : writes) {
        int32_t v = w.value;
        EXPECT_EQ(write_svmem(0, w.address, &v), w.result) << std::hex << w.address << " " << w.value;
    }
    EXPECT_EQ(word(0, 22), 0x8F);
    EXPECT_EQ(word(0, 0x6C02), 0x7400);
    EXPECT_EQ(word(0, 0x6C03), 255);
    int32_t v = 0;
    EXPECT_EQ(read_svmem(0, 0x12345, &v), 0);
    // Reads also refuse unknown addresses and a null result pointer.
    EXPECT_EQ(read_svmem(0, 0x10000000 + 1200, &v), 0);
    EXPECT_EQ(read_svmem(0, 0x7400, nullptr), 0);
}

TEST_F(SimTest, TheExtraWordBytesComeBackFromAnUpload)
{
    // Axis 0 is of type 7, axis 2 of type 91: the type a download brings may differ.
    struct Case {
        int axis;
        int32_t type;
        int32_t ext;
        uint32_t mask;
    };
    // Each mask marks the bits that the case's type carries: the top byte for types 1 to 88, bits
    // 8 to 23 otherwise. Types 0 and 89 lie just outside the one-byte range.
    const Case cases[] = {
        {0, 1, 0x01020304, 0xFF000000}, {0, 88, int32_t(0xFEDCBA98), 0xFF000000}, {2, 7, 0x7F000000, 0xFF000000},
        {0, 0, 0x01020304, 0x00FFFF00}, {0, 89, int32_t(0xA1B2C3D4), 0x00FFFF00}, {2, 120, 0x00ABCD00, 0x00FFFF00},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh simulation, as SetUp would give it, so an earlier download
        // cannot leave its bytes behind.
        sim_reset();
        QDir(simFolder()).removeRecursively();
        sim_set_clock(0);
        openCom1();
        int32_t before = word(c.axis, c.type >= 1 && c.type <= 88 ? 0xFFD48 : 0xFFD46);
        int32_t got = downloadThenUpload(c.axis, c.type, c.ext);
        EXPECT_EQ(uint32_t(got) & c.mask, uint32_t(c.ext) & c.mask) << "type " << c.type;
        // Bits outside the mask must keep the value read before the download.
        EXPECT_EQ(uint32_t(got) & ~c.mask, uint32_t(before) & ~c.mask) << "type " << c.type;
    }
}

TEST_F(SimTest, DirectCommandsAreCheckedAndUnknownOnesRefused)
{
    openCom1();
    struct Case {
        const char *text;
        int32_t result;
    };
    // Direct commands are matched exactly, case included. MODnW needs two upper-case hex digits
    // and four zeros. T4000068 is accepted with three or ten hex digits, and W4ORGRET needs 00,
    // 40, 80 or C0 and a final Z. A leading space, an empty string, null or "V5" are refused.
    const Case cases[] = {
        {"MOD1W120000", 1},
        {"MOD2WAB0000", 1},
        {"T40000681E0", 1},
        {"T4000068AB12345678", 1},
        {"W4ORGRET80Z", 1},
        {"MOD1W1200", 0},
        {"MOD1W12000000", 0},
        {"MOD1w120000", 0},
        {"MOD1W1G0000", 0},
        {"MOD1Wab0000", 0},
        {"mod1w120000", 0},
        {"T4", 0},
        {"T40000681E", 0},
        {"T40000681EG", 0},
        {"T40000681E123456789", 0},
        {"W4ORGRET8Z", 0},
        {"W4ORGRETC0", 0},
        {"", 0},
        {"V5", 0},
        {" MOD1W120000", 0},
        {nullptr, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(command(0, c.text), c.result) << (c.text ? c.text : "null");

    int32_t r1 = 0, r2 = 0;
    EXPECT_EQ(memcmd_form3("V5", 0, 0, 0, &r1, &r2), 1);
    for (const char *name : {"V6", "v5", "", static_cast<const char *>(nullptr)})
        EXPECT_EQ(memcmd_form3(name, 0, 0, 0, &r1, &r2), 0) << (name ? name : "null");
}

TEST_F(SimTest, TheTurnoverCommandSetsTheSelectionBits)
{
    openCom1();
    // The byte 00, 40, 80 or C0 selects entry 0 to 3 in the top two bits of word 0xFFD4B, while
    // its low 24 bits stay as they were.
    const char *texts[] = {"W4ORGRET00Z", "W4ORGRET40Z", "W4ORGRET80Z", "W4ORGRETC0Z"};
    const int32_t low = word(0, 0xFFD4B) & 0x00FFFFFF;
    for (int entry = 0; entry < 4; ++entry) {
        ASSERT_EQ(command(0, texts[entry]), 1);
        EXPECT_EQ(uint32_t(word(0, 0xFFD4B)) >> 30, uint32_t(entry));
        EXPECT_EQ(word(0, 0xFFD4B) & 0x00FFFFFF, low);
    }
}
