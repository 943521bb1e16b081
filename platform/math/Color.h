#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct Color;

/// An 8-bit-per-channel color as stored in textures, vertex colors and save files.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t rValue, std::uint8_t gValue, std::uint8_t bValue, std::uint8_t aValue = 255)
        : r(rValue), g(gValue), b(bValue), a(aValue) {}

    /// Channel / 255.
    constexpr Color ToColor() const;
    /// Parses "#rrggbb" or "#rrggbbaa" (any case, '#' optional); nothing for anything else.
    static std::optional<Color32> FromHex(std::string_view text);
    /// "#RRGGBBAA", upper case.
    std::string ToHex() const;

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

/// A linear RGBA color with float channels, nominally 0..1 (HDR values above 1 are kept).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float rValue, float gValue, float bValue, float aValue = 1.0f)
        : r(rValue), g(gValue), b(bValue), a(aValue) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// Transparent black.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Each channel clamped to 0..1 and rounded to the nearest of 0..255.
    constexpr Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    static constexpr Color FromColor32(Color32 c) { return c.ToColor(); }
    /// Parses "#rrggbb" or "#rrggbbaa" (any case, '#' optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    /// "#RRGGBBAA", upper case, after ToColor32.
    std::string ToHex() const { return ToColor32().ToHex(); }

    /// Same color with alpha replaced (fades).
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// a..b by t, with t clamped to 0..1.
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(x, y, t);
    }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    /// Component-wise product (tinting).
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

private:
    static constexpr std::uint8_t ToByte(float v) {
        // NaN and negatives fail the first test and give 0.
        const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
};

constexpr Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace qv
