/*
 * Converts colors to and from hex text, with Color parsing through Color32 so both accept the same
 * forms.
 */
#include "platform/math/Color.h"

namespace qv {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color32> Color32::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    // Six or eight digits also guarantee an even length, so text[i + 1] below stays in range.
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255 and keeps that value when only six digits are given.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // "#FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0.
        channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color32::ToHex() const {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (const std::uint8_t v : {r, g, b, a}) {
        out += kDigits[v >> 4];
        out += kDigits[v & 0xF];
    }
    return out;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    const std::optional<Color32> c = Color32::FromHex(text);
    if (!c) {
        return std::nullopt;
    }
    return c->ToColor();
}

}  // namespace qv
