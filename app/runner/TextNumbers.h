#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// Strict number reading and fixed formatting for command lines and scripts: the
/// whole text must be the number ("12", "-0.5", "1e3"); no blanks, no trailing
/// characters, no "inf" or "nan".
struct TextNumbers {
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<std::int64_t> ParseInt(std::string_view text);
    /// Three decimals, with values that round to zero written as 0.000 (never -0.000).
    static std::string Fixed3(double value);
};

}  // namespace qv
