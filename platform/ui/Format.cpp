/*
 * Fills "{index,width:format}" placeholders in text. CompositeList scans the string and hands the
 * inside of each placeholder to FillItem, which picks the argument, has Format::Value turn it into
 * text and pads it. Value tries a standard one-letter format first and a custom pattern second. An
 * empty optional from any of these steps means the placeholder cannot be filled; CompositeList
 * then copies it to the output unchanged and reports the format string. The culture and the set of
 * reported formats are shared by all calls.
 */
#include "platform/ui/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>

#include "platform/services/Log.h"
#include "platform/ui/CustomNumberPattern.h"
#include "platform/ui/DecimalDigits.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/UiRuntime.h"

namespace qv {
namespace {

NumberCulture g_culture;

// A HUD formats the same text every frame: report each bad format string once.
constexpr std::size_t kMaxRemembered = 256;
std::mutex g_warnedMutex;
// The transparent comparator lets find take a string_view without building a string.
std::set<std::string, std::less<>> g_warned;

// Remembered by the whole format string, so a second bad placeholder in the same string is not
// reported separately.
void WarnBadFormat(std::string_view format, std::string_view placeholder, std::size_t argCount) {
    UiRuntime::Ensure();
    {
        // The lock ends before logging, so a log listener that itself formats bad text would not
        // deadlock on this mutex.
        const std::lock_guard<std::mutex> lock(g_warnedMutex);
        if (g_warned.find(format) != g_warned.end()) return;
        // Bounds the memory for formats built at run time; after the clear, earlier ones can be
        // reported again.
        if (g_warned.size() >= kMaxRemembered) g_warned.clear();
        g_warned.emplace(format);
    }
    Log::Warning("Format: cannot fill " + std::string(placeholder) + " in \"" + std::string(format) + "\" (" +
                 std::to_string(argCount) + (argCount == 1 ? " value" : " values") +
                 " given); it is shown as written. Check the placeholder index and format.");
}

// A number prepared for formatting. When finite is false, digits is still zero and only raw holds
// the value, so callers have to test finite before using digits.
struct Numberish {
    DecimalDigits digits;
    bool integer = false;
    bool isFloat = false;
    double raw = 0.0;
    bool finite = true;
};

Numberish ToNumber(const FormatArg& arg) {
    Numberish n;
    // A string or bool matches no branch and leaves the defaults, which read as a finite,
    // non-integer zero.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, long long>) {
                n.digits = DecimalDigits::FromSigned(v);
                n.integer = true;
            } else if constexpr (std::is_same_v<T, unsigned long long>) {
                n.digits = DecimalDigits::FromUnsigned(v);
                n.integer = true;
            } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
                n.raw = v;
                n.isFloat = std::is_same_v<T, float>;
                n.finite = std::isfinite(v);
                if (n.finite) n.digits = n.isFloat ? DecimalDigits::FromFloat(v) : DecimalDigits::FromDouble(v);
            }
        },
        arg.value());
    return n;
}

std::string Hex(const FormatArg& arg, int minDigits, bool upper) {
    unsigned long long bits = 0;
    // A negative value is shown as its two's complement bits, so -1 gives a row of f digits
    // without a sign.
    if (const auto* s = std::get_if<long long>(&arg.value())) bits = static_cast<unsigned long long>(*s);
    if (const auto* u = std::get_if<unsigned long long>(&arg.value())) bits = *u;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
    std::string out(buffer, end);
    if (upper) std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
    return out;
}

// "n2", "F", "D3": one letter and up to two digits.
bool IsStandardFormat(std::string_view formatText, char& letter, int& precision) {
    // This test runs before the custom pattern parser, so a short text such as "x0" is read as
    // hexadecimal and not as a literal x before a digit.
    if (formatText.empty() || formatText.size() > 3 || !std::isalpha(static_cast<unsigned char>(formatText[0])))
        return false;
    // -1 means no precision was written, which StandardFormat treats differently from "F0".
    precision = -1;
    if (formatText.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < formatText.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(formatText[i]))) return false;
            precision = precision * 10 + (formatText[i] - '0');
        }
    }
    letter = formatText[0];
    return true;
}

std::optional<std::string> StandardFormat(const FormatArg& arg, Numberish& n, char letter, int precision) {
    const NumberCulture& culture = g_culture;
    const int decimals = std::min(precision < 0 ? 2 : precision, Format::kMaxDecimals);
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // Whole-number formats reject floats and doubles, even ones with a whole value such as 2.0.
    if ((lower == 'd' || lower == 'x') && !n.integer) return std::nullopt;
    if (!n.finite && lower != 'd' && lower != 'x') return NumberText::NonFinite(n.raw);
    switch (lower) {
        case 'n': return NumberText::Decimal(n.digits, decimals, true, culture);
        case 'f': return NumberText::Decimal(n.digits, decimals, false, culture);
        // 0.125 with "P1" is shifted to 12.5 before it is rounded.
        case 'p': n.digits.ShiftPoint(2); return NumberText::Decimal(n.digits, decimals, true, culture) + " %";
        case 'd': {
            // At least one digit, so that zero prints "0" and not an empty string. The sign is
            // added outside the padding: -7 with "D3" is "-007".
            const std::string digits = n.digits.IntegerDigits(std::clamp(precision, 1, Format::kMaxDecimals));
            return (n.digits.negative() ? "-" : "") + digits;
        }
        case 'x': return Hex(arg, std::clamp(precision, 1, Format::kMaxDecimals), letter == 'X');
        case 'g':
        case 'r':
            // "G0" counts as no precision, and R ignores any precision; both pass the digits on
            // unrounded.
            if (precision > 0 && lower == 'g') {
                n.digits.RoundToSignificant(std::min(precision, Format::kMaxDecimals));
                return NumberText::General(n.digits, precision, culture);
            }
            return NumberText::General(n.digits, n.isFloat ? 7 : 15, culture);
        default: return std::nullopt;
    }
}

// Pads to `width` code points: right-aligned when positive, left-aligned when negative.
void Align(std::string& text, int width) {
    const std::size_t target = static_cast<std::size_t>(width < 0 ? -width : width);
    // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as é counts once. Text
    // already wide enough is left whole, never cut.
    const std::size_t length = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (length >= target) return;
    const std::string pad(target - length, ' ');
    text = width < 0 ? text + pad : pad + text;
}

// Allows spaces around the number but nothing else: the parse has to use up the remaining text, so
// "1x" fails.
bool ParseInt(std::string_view text, int& out) {
    std::size_t start = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (start == std::string_view::npos) return false;
    text = text.substr(start, end - start + 1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Formats the inside of one placeholder ("0", "1,-6", "0:0.0"); nothing when it cannot be filled.
std::optional<std::string> FillItem(std::string_view item, std::span<const FormatArg> args) {
    // Split at the colon before looking for the comma, otherwise the comma in "0:#,##0" would be
    // taken for the width.
    const std::size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::string_view formatText = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    const std::size_t comma = head.find(',');
    const std::string_view indexText = head.substr(0, comma);
    // Stricter than ParseInt: the index has to start with a digit, so "{ 0}" is refused while "{0
    // }" works.
    if (indexText.empty() || !std::isdigit(static_cast<unsigned char>(indexText[0]))) return std::nullopt;
    int index = 0;
    if (!ParseInt(indexText, index) || index < 0 || static_cast<std::size_t>(index) >= args.size()) return std::nullopt;
    int width = 0;
    if (comma != std::string_view::npos) {
        // The limit caps the padding and keeps the negation in Align from overflowing.
        if (!ParseInt(head.substr(comma + 1), width) || width > 1000 || width < -1000) return std::nullopt;
    }
    std::optional<std::string> text = Format::Value(args[static_cast<std::size_t>(index)], formatText);
    if (text) Align(*text, width);
    return text;
}

}  // namespace

std::optional<std::string> Format::Value(const FormatArg& value, std::string_view formatText) {
    // Strings and bools ignore the format text, so even a malformed one does not make them fail.
    if (const auto* text = std::get_if<std::string>(&value.value())) return *text;
    if (const auto* flag = std::get_if<bool>(&value.value())) return std::string(*flag ? "True" : "False");
    Numberish n = ToNumber(value);
    if (formatText.empty()) {
        if (!n.finite) return NumberText::NonFinite(n.raw);
        if (n.integer) return NumberText::Decimal(n.digits, 0, false, g_culture);
        return NumberText::General(n.digits, n.isFloat ? 7 : 15, g_culture);
    }
    char letter = 0;
    int precision = -1;
    // A standard format that fails is final: "D" on a double is not tried as a custom pattern.
    if (IsStandardFormat(formatText, letter, precision)) return StandardFormat(value, n, letter, precision);
    const std::optional<CustomNumberPattern> pattern = CustomNumberPattern::Parse(formatText);
    // Checked before the non-finite case, so a bad pattern is reported for NaN as well.
    if (!pattern) return std::nullopt;
    if (!n.finite) return NumberText::NonFinite(n.raw);
    return pattern->Apply(n.digits, g_culture);
}

std::string Format::CompositeList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::string_view firstBad;
    // Copies the piece as written and goes on, so one bad placeholder does not spoil the rest.
    // Only the first is kept for the warning.
    auto bad = [&](std::string_view placeholder) {
        if (firstBad.empty()) firstBad = placeholder;
        out += placeholder;
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // A doubled brace stands for one literal brace, so "{{0}}" prints "{0}"; a lone '}' is
        // reported as bad.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                bad(format.substr(i, 1));
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Stops at the next brace of either kind, even inside quotes, so a custom pattern cannot
        // contain a literal brace.
        const std::size_t end = format.find_first_of("{}", i + 1);
        if (end == std::string_view::npos) {
            bad(format.substr(i));
            break;
        }
        if (format[end] == '{') {
            // "{0{1}": the first brace never closes before the next opens.
            bad(format.substr(i, end - i));
            i = end;
            continue;
        }
        const std::string_view placeholder = format.substr(i, end - i + 1);
        if (std::optional<std::string> text = FillItem(format.substr(i + 1, end - i - 1), args)) {
            // Inserted text is not scanned again, so braces inside an argument appear as they are.
            out += *text;
        } else {
            bad(placeholder);
        }
        i = end + 1;
    }
    if (!firstBad.empty()) WarnBadFormat(format, firstBad, args.size());
    return out;
}

std::string Format::Numeric(const FormatArg& value, int decimals, bool grouped) {
    Numberish n = ToNumber(value);
    if (!n.finite) return NumberText::NonFinite(n.raw);
    return NumberText::Decimal(n.digits, std::clamp(decimals, 0, kMaxDecimals), grouped, g_culture);
}

// Refers to the live setting, so a reference held across SetCulture shows the new values.
const NumberCulture& Format::culture() { return g_culture; }

void Format::SetCulture(NumberCulture culture) { g_culture = std::move(culture); }

// Lets formats that were already reported be reported once more.
void Format::ResetWarnings() {
    const std::lock_guard<std::mutex> lock(g_warnedMutex);
    g_warned.clear();
}

}  // namespace qv
