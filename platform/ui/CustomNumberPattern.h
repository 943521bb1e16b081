#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/DecimalDigits.h"

namespace qv {

struct NumberCulture;

/// A custom numeric pattern such as "0.0", "#,##0" or "0.0#' ms'": literals
/// before and after one run of digit placeholders. See Format for the rules.
class CustomNumberPattern {
public:
    /// Nothing when the pattern has no digit placeholder or uses what we do not
    /// support (sections with ';', exponents, literals between digits).
    static std::optional<CustomNumberPattern> Parse(std::string_view pattern);

    std::string Apply(DecimalDigits value, const NumberCulture& culture) const;

private:
    std::string m_prefix;
    std::string m_suffix;
    int m_minIntegerDigits = 0;
    bool m_grouping = false;
    int m_thousandsScaling = 0;
    int m_percent = 0;
    int m_minFraction = 0;
    int m_maxFraction = 0;
};

}  // namespace qv
