/*
 * Checks colour parsing, the conversion between float and byte channels, and colour arithmetic.
 * Hex text is parsed into both forms, and the float form must convert back to the same bytes.
 * Values are clamped when they become bytes, while sums and products of float colours may go above
 * 1.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/math/Color.h"

using qv::Color;
using qv::Color32;

TEST(MathColor, HexParsing) {
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    // The leading # is optional, digits may be of either case, and there must be exactly six or
    // eight of them. Six digits give alpha 255. Spaces are not trimmed, and 0x1234 fails although
    // it has six characters, because x is not a hex digit.
    const Case cases[] = {
        {"#ff8000", Color32{255, 128, 0, 255}},
        {"FF800080", Color32{255, 128, 0, 128}},
        {"#AbCdEf", Color32{0xAB, 0xCD, 0xEF, 255}},
        {"00000000", Color32{0, 0, 0, 0}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#123456789", std::nullopt},
        {"#gg0000", std::nullopt},
        {"##ff0000", std::nullopt},
        {" ff0000", std::nullopt},
        {"ff0000 ", std::nullopt},
        {"0x1234", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color32::FromHex(c.text), c.expected) << '"' << c.text << '"';
        const std::optional<Color> color = Color::FromHex(c.text);
        ASSERT_EQ(color.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (color) {
            EXPECT_EQ(color->ToColor32(), *c.expected) << '"' << c.text << '"';
        }
    }
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80. Alpha is always written out, here as FF.
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f).ToHex(), "#FF8000FF");
    EXPECT_EQ(Color::FromHex(Color(0.2f, 0.4f, 0.6f, 0.8f).ToHex())->ToHex(), "#336699CC");
}

TEST(MathColor, ConversionRoundsAndClamps) {
    struct Case {
        float channel;
        std::uint8_t byte;
    };
    // Channels are scaled by 255 and rounded to the nearest byte, so 100.4 gives 100 and 100.6
    // gives 101; cutting off the fraction would give 100 for both. Values outside 0..1 are clamped
    // and NaN becomes 0.
    const Case cases[] = {{0.0f, 0},
                          {1.0f, 255},
                          {0.5f, 128},
                          {100.4f / 255.0f, 100},
                          {100.6f / 255.0f, 101},
                          {1.2f, 255},
                          {-0.1f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color(c.channel, 0, 0, c.channel).ToColor32(), (Color32{c.byte, 0, 0, c.byte})) << c.channel;
    }
    // Each byte value must survive the trip through float, or saving and loading a colour could
    // shift it.
    for (int v = 0; v < 256; ++v) {
        const Color32 c{static_cast<std::uint8_t>(v), 0, 0, 255};
        ASSERT_EQ(c.ToColor().ToColor32(), c);
    }
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color32().a, 255);
}

TEST(MathColor, ArithmeticIsComponentWise) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Yellow() * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.0f, 0.5f));
    // Alpha is added like the other channels and nothing is clamped, so two opaque colours give
    // alpha 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1.0f, 0.0f, 1.0f, 2.0f));
    EXPECT_EQ(Color::Gray() * 2.0f, Color(1.0f, 1.0f, 1.0f, 2.0f));
    EXPECT_EQ(Color::Cyan().WithAlpha(0.25f), Color(0.0f, 1.0f, 1.0f, 0.25f));
}
