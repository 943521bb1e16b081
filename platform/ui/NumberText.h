#pragma once
#include <string>
#include <string_view>

#include "platform/ui/DecimalDigits.h"

namespace qv {

struct NumberCulture;

/// The building blocks Format puts numbers together from.
class NumberText {
public:
    /// Inserts `separator` every three digits from the right: "1500" -> "1,500".
    static std::string Group(std::string_view digits, std::string_view separator);
    /// Rounded to `decimals` places, optionally grouped; "-" only when the rounded value is not zero.
    static std::string Decimal(DecimalDigits value, int decimals, bool grouped, const NumberCulture& culture);
    /// Shortest text: plain digits, or "1.5E+21" style when the exponent is at least
    /// `scientificFrom` or below -5.
    static std::string General(const DecimalDigits& value, int scientificFrom, const NumberCulture& culture);
    /// "NaN", "Infinity", "-Infinity".
    static std::string NonFinite(double value);
};

}  // namespace qv
