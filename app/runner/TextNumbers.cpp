/*
 * Reads numbers with std::from_chars, which ignores the locale, and prints them with three
 * decimals.
 */
#include "app/runner/TextNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qv {

std::optional<double> TextNumbers::ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "1s" stops before the end, "1e999" sets ec, and "inf" parses but is not finite; all three
    // are refused.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> TextNumbers::ParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "1.5" stops at the point and a value beyond 64 bits sets ec, so neither is rounded or
    // clamped.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string TextNumbers::Fixed3(double value) {
    // Without this, -0.0004 would print as "-0.000".
    if (std::fabs(value) < 0.0005) value = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

}  // namespace qv
