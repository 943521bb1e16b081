/*
 * Builds number text out of DecimalDigits, with separators taken from the caller's culture.
 * Decimal rounds first, then groups the integer digits and puts the sign in front, while General
 * picks plain or scientific form from the exponent.
 */
#include "platform/ui/NumberText.h"

#include <cmath>
#include <cstdlib>

#include "platform/ui/Format.h"

namespace qv {

// Expects bare digits: a sign would count as one, turning "-150" into "-,150".
std::string NumberText::Group(std::string_view digits, std::string_view separator) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in when a multiple of three digits remains: "12345" breaks at i = 2.
        // The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string NumberText::Decimal(DecimalDigits value, int decimals, bool grouped, const NumberCulture& culture) {
    value.RoundToDecimals(decimals);
    std::string integer = value.IntegerDigits(1);
    if (grouped) integer = Group(integer, culture.groupSeparator);
    std::string out = value.negative() ? "-" : "";
    out += integer;
    if (decimals > 0) {
        out += culture.decimalSeparator;
        out += value.FractionDigits(decimals);
    }
    return out;
}

std::string NumberText::General(const DecimalDigits& value, int scientificFrom, const NumberCulture& culture) {
    if (value.IsZero()) return "0";
    std::string out = value.negative() ? "-" : "";
    const int exponent = value.exponent();
    const std::string& digits = value.digits();
    if (exponent >= scientificFrom || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += culture.decimalSeparator;
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        // Pads the exponent to two digits, so 7 gives "E+07".
        if (e.size() < 2) out += '0';
        out += e;
        return out;
    }
    out += value.IntegerDigits(1);
    if (const int fraction = value.FractionLength(); fraction > 0) {
        out += culture.decimalSeparator;
        out += value.FractionDigits(fraction);
    }
    return out;
}

std::string NumberText::NonFinite(double value) {
    // NaN must be tested first, as it compares false with 0 and would print "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace qv
