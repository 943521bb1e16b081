/*
 * Parse reads a pattern once from left to right, moving only forward through prefix, integer,
 * fraction and suffix, and stores the result as counts and literals. Apply then scales, rounds and
 * pads a number by those counts, so the pattern text is no longer needed.
 */
#include "platform/ui/CustomNumberPattern.h"

#include <algorithm>

#include "platform/ui/Format.h"
#include "platform/ui/NumberText.h"

namespace qv {

std::optional<CustomNumberPattern> CustomNumberPattern::Parse(std::string_view pattern) {
    enum class Part { Prefix, Integer, Fraction, Suffix };
    CustomNumberPattern p;
    Part part = Part::Prefix;
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;
    int lastFractionZero = 0;
    // Commas seen since the last integer placeholder. Their meaning depends on what follows:
    // another placeholder makes them grouping, the end of the integer part makes each one a
    // division by a thousand. So "#,##0" groups, while "0,," shows 1234567 as 1.
    int pendingCommas = 0;

    // Any literal after the first placeholder, even an empty quoted one, ends the digits; a later
    // placeholder then rejects the pattern.
    auto literal = [&](std::string_view text) {
        if (part == Part::Prefix) {
            p.m_prefix += text;
        } else {
            if (part == Part::Integer) p.m_thousandsScaling += pendingCommas;
            pendingCommas = 0;
            part = Part::Suffix;
            p.m_suffix += text;
        }
    };

    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            literal(pattern.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size()) return std::nullopt;
            literal(pattern.substr(++i, 1));
        } else if (c == '0' || c == '#') {
            if (part == Part::Suffix) return std::nullopt;
            if (part == Part::Prefix) part = Part::Integer;
            if (part == Part::Integer) {
                if (pendingCommas > 0) p.m_grouping = true;
                pendingCommas = 0;
                if (c == '0' && firstIntegerZero < 0) firstIntegerZero = integerPlaceholders;
                ++integerPlaceholders;
            } else {
                ++p.m_maxFraction;
                if (c == '0') lastFractionZero = p.m_maxFraction;
            }
        } else if (c == '.') {
            if (part == Part::Fraction) return std::nullopt;
            if (part == Part::Suffix) {
                literal(".");
                continue;
            }
            p.m_thousandsScaling += pendingCommas;
            pendingCommas = 0;
            part = Part::Fraction;
        } else if (c == ',') {
            if (part == Part::Integer) {
                ++pendingCommas;
            } else if (part != Part::Fraction) {
                literal(",");
            }
        } else if (c == '%') {
            ++p.m_percent;
            literal("%");
        } else if (c == ';') {
            return std::nullopt;
        } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '+' || pattern[i + 1] == '-' || pattern[i + 1] == '0')) {
            return std::nullopt;
        } else {
            literal(pattern.substr(i, 1));
        }
    }
    if (part == Part::Integer) p.m_thousandsScaling += pendingCommas;
    if (integerPlaceholders + p.m_maxFraction == 0) return std::nullopt;
    // Counts the placeholders from the first '0' on: "#,##0" has four with the zero last, so at
    // least 1 digit is shown.
    p.m_minIntegerDigits = firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero;
    // In "0.0#" the last '0' is the first of two decimals, so one to two decimals are shown: 1.5
    // stays "1.5" and 1.256 becomes "1.26".
    p.m_minFraction = lastFractionZero;
    return p;
}

std::string CustomNumberPattern::Apply(DecimalDigits value, const NumberCulture& culture) const {
    // Scaling comes before rounding, so the decimals apply to the number as displayed.
    value.ShiftPoint(2 * m_percent - 3 * m_thousandsScaling);
    value.RoundToDecimals(m_maxFraction);
    std::string integer = value.IntegerDigits(m_minIntegerDigits);
    if (m_grouping) integer = NumberText::Group(integer, culture.groupSeparator);
    const int fractionLength = std::clamp(value.FractionLength(), m_minFraction, m_maxFraction);

    std::string out;
    // Read after rounding, which drops the sign of a value that became zero: -0.04 under "0.0" has
    // no minus. The sign goes before the prefix.
    if (value.negative()) out += '-';
    out += m_prefix;
    out += integer;
    if (fractionLength > 0) {
        out += culture.decimalSeparator;
        out += value.FractionDigits(fractionLength);
    }
    out += m_suffix;
    return out;
}

}  // namespace qv
