/*
 * Pins the colours for the counts 0 to 32 and the tint step that produces them. The expected
 * numbers follow from a grey of 0.9 that is tinted once per prime factor, after which the largest
 * channel, or each of several tied ones, becomes 1. Some tests fill a list through LoadColorList
 * and compare it with literal values, while others call change_color directly, where no final
 * adjustment takes place. Comparisons on bit patterns make the order of the float multiplications
 * part of what is checked. The guarded lookup is tested last, at and beyond the edges of the list.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "Palette.h"

namespace {

// One row of the expected palette. The floats are compared bit for bit; hex is checked as well, so
// the two forms cannot drift apart. For example 0.72 * 255 = 183.6 rounds to 184, which is B8.
struct Expected {
    int count;
    float r, g, b;
    std::uint32_t hex;  // the 8-bit rounding, for reading
};

// The palette as the game shows it, count by count (factors in the comments).
// clang-format off
constexpr Expected kPalette[] = {
    {0, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // -
    {1, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // -
    {2, 1.0f, 0.71999997f, 0.71999997f, 0xFFB8B8},  // 2
    {3, 0.71999997f, 1.0f, 0.71999997f, 0xB8FFB8},  // 3
    {4, 1.0f, 0.57599998f, 0.57599998f, 0xFF9393},  // 2×2
    {5, 0.71999997f, 0.71999997f, 1.0f, 0xB8B8FF},  // 5
    {6, 1.0f, 1.0f, 0.57599998f, 0xFFFF93},  // 2×3
    {7, 0.44999999f, 0.89999998f, 1.0f, 0x73E5FF},  // 7
    {8, 1.0f, 0.46079999f, 0.46079999f, 0xFF7676},  // 2×2×2
    {9, 0.57599998f, 1.0f, 0.57599998f, 0x93FF93},  // 3×3
    {10, 1.0f, 0.57599998f, 1.0f, 0xFF93FF},  // 2×5
    {11, 0.27000001f, 0.44999999f, 1.0f, 0x4573FF},  // 11
    {12, 1.0f, 0.69120002f, 0.46079999f, 0xFFB076},  // 2×2×3
    {13, 1.0f, 1.0f, 0.44999999f, 0xFFFF73},  // 13
    {14, 0.54000002f, 0.71999997f, 1.0f, 0x8AB8FF},  // 2×7
    {15, 0.57599998f, 1.0f, 1.0f, 0x93FFFF},  // 3×5
    {16, 1.0f, 0.36864001f, 0.36864001f, 0xFF5E5E},  // 2×2×2×2
    {17, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // 17
    {18, 0.69120002f, 1.0f, 0.46079999f, 0xB0FF76},  // 2×3×3
    {19, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // 19
    {20, 1.0f, 0.46079999f, 0.69120002f, 0xFF76B0},  // 2×2×5
    {21, 0.35999998f, 1.0f, 0.86400002f, 0x5CFFDC},  // 3×7
    {22, 0.32400003f, 0.35999998f, 1.0f, 0x535CFF},  // 2×11
    {23, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // 23
    {24, 1.0f, 0.55296004f, 0.36864001f, 0xFF8D5E},  // 2×2×2×3
    {25, 0.57599998f, 0.57599998f, 1.0f, 0x9393FF},  // 5×5
    {26, 1.0f, 0.71999997f, 0.35999998f, 0xFFB85C},  // 2×13
    {27, 0.46079999f, 1.0f, 0.46079999f, 0x76FF76},  // 3×3×3
    {28, 0.64800006f, 0.57599998f, 1.0f, 0xA593FF},  // 2×2×7
    {29, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // 29
    {30, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // 2×3×5
    {31, 1.0f, 1.0f, 1.0f, 0xFFFFFF},  // 31
    {32, 1.0f, 0.29491201f, 0.29491201f, 0xFF4B4B},  // 2×2×2×2×2
};
// clang-format on

std::uint32_t bits(float f) {
    // Comparing the raw bits makes a difference in the last binary place fail, which a tolerance
    // would let through.
    return std::bit_cast<std::uint32_t>(f);
}
int to8(float f) {
    // The product is formed in double so that float rounding cannot push a channel across a half
    // before lround picks the integer.
    return static_cast<int>(std::lround(static_cast<double>(f) * 255.0));
}

TEST(PaletteTest, EveryColourIsBitExact) {
    std::vector<engine::Color> list;
    Palette::LoadColorList(list);
    // An assertion that ends the test, because the loop below indexes the list by count and would
    // read past the end of a shorter one.
    ASSERT_EQ(list.size(), 33u);
    ASSERT_EQ(std::size(kPalette), 33u);
    for (const Expected& e : kPalette) {
        SCOPED_TRACE("count " + std::to_string(e.count));
        const engine::Color& c = list[e.count];
        EXPECT_EQ(bits(c.r), bits(e.r)) << c.r;
        EXPECT_EQ(bits(c.g), bits(e.g)) << c.g;
        EXPECT_EQ(bits(c.b), bits(e.b)) << c.b;
        EXPECT_EQ(bits(c.a), bits(1.0f));
        // Packs the rounded channels as red, green, blue from the high byte down, the layout of
        // the hex column.
        EXPECT_EQ((to8(c.r) << 16) | (to8(c.g) << 8) | to8(c.b), static_cast<int>(e.hex));
    }
}

TEST(PaletteTest, TiesAndClampsAtTheTellingCounts) {
    std::vector<engine::Color> list;
    Palette::LoadColorList(list);
    // Three tied channels give white: 30 = 2x3x5, 1 and the primes above 13.
    for (int n : {1, 17, 19, 23, 29, 30, 31}) EXPECT_EQ(list[n], engine::Color(1, 1, 1, 1)) << n;
    // Two tied channels both go to full.
    EXPECT_EQ(list[6], engine::Color(1, 1, 0.57599998f, 1));
    // 7: blue passes 1 and is clamped; green stays at the base grey.
    EXPECT_EQ(list[7], engine::Color(0.44999999f, 0.89999998f, 1, 1));
    // 21: green 1.08 is clamped and is the only maximum.
    EXPECT_EQ(list[21], engine::Color(0.35999998f, 1, 0.86400002f, 1));
}

TEST(PaletteTest, LoadingAppendsWithoutClearing) {
    // The grey entry placed here first must survive both loads, so a caller that wants a plain
    // palette has to pass an empty list.
    std::vector<engine::Color> list{engine::Color(0.5f, 0.5f, 0.5f, 1)};
    Palette::LoadColorList(list);
    Palette::LoadColorList(list);
    // One entry plus two loads of 33 makes 67. The first palette starts at index 1 and the second
    // at 34, so both sides of the last comparison are the colour for count 8.
    ASSERT_EQ(list.size(), 67u);
    EXPECT_EQ(list[0], engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(list[1 + 8], list[34 + 8]);
}

// change_color multiplies the factor's own channel by 1.2 and the other two by 0.8, once for each
// time the factor divides the number. Zero needs a guard of its own, since it stays divisible
// however often it is divided.
TEST(PaletteTest, TintStepPerFactor) {
    struct Case {
        int number, factor;
        float r, g, b;
    };
    const float base = 0.9f;
    // The products are written out in the order in which the steps apply them; a regrouped product
    // could round differently and fail the bit comparison. For -8 the passes go -8, -4, -2, -1,
    // which makes three.
    const Case cases[] = {
        {12, 2, base * 1.2f * 1.2f, base * 0.8f * 0.8f, base * 0.8f * 0.8f},  // 2 divides 12 twice
        {12, 3, base * 0.8f, base * 1.2f, base * 0.8f},
        {12, 5, base, base, base},  // 5 does not divide 12
        {12, 4, base, base, base},  // 4 has no tint
        {0, 2, base, base, base},   // nothing divides away from 0
        {12, 0, base, base, base},  // no factor 0 (and no division by it)
        {12, 1, base, base, base},  // no tint for 1
        {-8, 2, base * 1.2f * 1.2f * 1.2f, base * 0.8f * 0.8f * 0.8f, base * 0.8f * 0.8f * 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " by " + std::to_string(c.factor));
        // The channels are passed by reference and changed in place, so each case has to start
        // again from the base grey.
        float r = base, g = base, b = base;
        Palette::change_color(c.number, c.factor, r, g, b);
        EXPECT_EQ(bits(r), bits(c.r));
        EXPECT_EQ(bits(g), bits(c.g));
        EXPECT_EQ(bits(b), bits(c.b));
    }
}

TEST(PaletteTest, TintStepOnTheLargestPowerOfTwo) {
    // INT_MIN is minus 2 to the 31st: 31 passes and no overflow on the way down.
    float r = 0.9f, g = 0.9f, b = 0.9f;
    Palette::change_color(INT_MIN, 2, r, g, b);
    // Repeats the 31 multiplications one at a time, since a single power could round differently.
    // Red ends near 256, which shows that the tint step itself does not clamp.
    float er = 0.9f, eg = 0.9f, eb = 0.9f;
    for (int i = 0; i < 31; ++i) er *= 1.2f, eg *= 0.8f, eb *= 0.8f;
    EXPECT_EQ(bits(r), bits(er));
    EXPECT_EQ(bits(g), bits(eg));
    EXPECT_EQ(bits(b), bits(eb));
}

TEST(PaletteTest, GuardedLookupGivesBlackOutsideTheList) {
    std::vector<engine::Color> list;
    Palette::LoadColorList(list);
    // The valid indices are 0 to 32, so -1 and 33 are the nearest misses on each side. Black here
    // is opaque, with alpha 1, and an empty list gives it even for index 0.
    EXPECT_EQ(Palette::colorOrBlack(list, -1), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(Palette::colorOrBlack(list, 33), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(Palette::colorOrBlack(list, INT_MIN), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(Palette::colorOrBlack(list, 32), list[32]);
    EXPECT_EQ(Palette::colorOrBlack({}, 0), engine::Color(0, 0, 0, 1));
}

}  // namespace
