#pragma once
#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace qv {

/// Separators used when numbers are shown to the player. The default is the
/// invariant culture; the desktop program may switch to the device's at start-up.
struct NumberCulture {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
};

/// One value for Format::Composite: a number (integer, float or double), a bool or text.
class FormatArg {
public:
    using Value = std::variant<long long, unsigned long long, double, float, bool, std::string>;

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            m_value = static_cast<long long>(value);
        } else {
            m_value = static_cast<unsigned long long>(value);
        }
    }
    FormatArg(bool value) : m_value(value) {}
    FormatArg(char value) : m_value(std::string(1, value)) {}
    FormatArg(float value) : m_value(value) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(const char* value) : m_value(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : m_value(std::string(value)) {}
    FormatArg(const std::string& value) : m_value(value) {}

    const Value& value() const { return m_value; }
    bool IsNumber() const { return m_value.index() < 4; }
    bool IsInteger() const { return m_value.index() < 2; }

private:
    Value m_value;
};

/// Turns numbers into the text the HUD and menus show.
///
/// Rounding, wherever digits are dropped ("n0", fixed decimals, custom patterns),
/// is half away from zero on the decimal digits the value reads as: 49.5 -> "50",
/// -49.5 -> "-50", 0.125 at two decimals -> "0.13". A result that rounds to zero
/// shows no minus sign. Group and decimal separators come from the current culture.
///
/// Composite formats follow the usual placeholder rules: "{index[,width][:format]}",
/// "{{" and "}}" for literal braces. Formats: n/N (grouped, default 2 decimals),
/// f/F (fixed, default 2), d/D (integers only, minimum digits), p/P (times 100,
/// "n %"), g/G (significant digits), x/X (integers, hex), and custom patterns
/// made of '0', '#', '.', ',' (grouping; trailing commas divide by 1000), '%',
/// quoted or backslash-escaped literals before or after the digits ("0.0",
/// "0.", "#,##0", "00", "0.0#' ms'"). A placeholder that cannot be filled (no
/// closing brace, index out of range, unknown format) is copied as written and one
/// warning per format string is logged until the next Engine::Reset.
class Format {
public:
    /// Grouped with no decimals: 1500 -> "1,500", -1500 -> "-1,500".
    template <typename T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)static std::string N0(T value) {
        return Numeric(FormatArg(value), 0, true);
    }
    /// Grouped with `decimals` digits after the point ("n2").
    template <typename T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)static std::string Number(T value, int decimals) {
        return Numeric(FormatArg(value), decimals, true);
    }
    /// Ungrouped with exactly `decimals` digits after the point ("f2").
    template <typename T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)static std::string Fixed(T value, int decimals) {
        return Numeric(FormatArg(value), decimals, false);
    }

    /// Fills "{0}", "{1:0.0}" ... with the arguments: Composite("{0:0.0} ms", 16.66) -> "16.7 ms".
    template <typename... Args>
    static std::string Composite(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return CompositeList(format, list);
    }
    static std::string CompositeList(std::string_view format, std::span<const FormatArg> args);

    /// One value with one format (as after the ':' of a placeholder); nothing when the format does not apply.
    static std::optional<std::string> Value(const FormatArg& value, std::string_view formatText);

    static const NumberCulture& culture();
    /// Set it at start-up, on the main thread.
    static void SetCulture(NumberCulture culture);
    /// Forgets which bad format strings were already reported.
    static void ResetWarnings();

    /// Decimals beyond this are clamped (a format like "f99" still prints).
    static constexpr int kMaxDecimals = 30;

private:
    static std::string Numeric(const FormatArg& value, int decimals, bool grouped);
};

}  // namespace qv
