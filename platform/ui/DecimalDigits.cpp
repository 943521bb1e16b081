/*
 * Stores a number as digits with the decimal point in front of the first one, moved right by
 * m_point: 49.5 is "495" with point 2, and 0.05 is "5" with point -1. The factories and the
 * rounding end in Trim, which keeps one form per value: no outer zeros, and zero as empty digits,
 * point 0 and no sign. The readers rely on that form and fill in zeros for positions outside the
 * stored digits.
 */
#include "platform/ui/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace qv {
namespace {

// Reads the "d.ddde+XX" text of std::to_chars in scientific form.
template <typename T>
void ParseScientific(T value, std::string& digits, int& point, bool& negative) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t i = 0;
    negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    digits.clear();
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') digits.push_back(text[i]);
    }
    int exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        // std::from_chars does not accept a leading '+', so the sign is skipped and applied by
        // hand.
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        if (negativeExponent) exponent = -exponent;
    }
    // Scientific form has one digit before the point, and m_point counts from in front of it:
    // 4.95e+01 gives 2.
    point = exponent + 1;
}

}  // namespace

DecimalDigits DecimalDigits::FromDouble(double value) {
    DecimalDigits d;
    ParseScientific(value, d.m_digits, d.m_point, d.m_negative);
    d.Trim();
    return d;
}

DecimalDigits DecimalDigits::FromFloat(float value) {
    DecimalDigits d;
    // Converted as a float, since widening first would turn 0.1f into 0.10000000149011612.
    ParseScientific(value, d.m_digits, d.m_point, d.m_negative);
    d.Trim();
    return d;
}

DecimalDigits DecimalDigits::FromUnsigned(unsigned long long value) {
    DecimalDigits d;
    d.m_digits = std::to_string(value);
    d.m_point = static_cast<int>(d.m_digits.size());
    d.Trim();
    return d;
}

DecimalDigits DecimalDigits::FromSigned(long long value) {
    // Negating the most negative value overflows: go through unsigned arithmetic.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    DecimalDigits d = FromUnsigned(magnitude);
    d.m_negative = value < 0;
    return d;
}

void DecimalDigits::Trim() {
    const std::size_t first = m_digits.find_first_not_of('0');
    if (first == std::string::npos) {
        m_digits.clear();
        m_point = 0;
        m_negative = false;
        return;
    }
    m_digits.erase(0, first);
    // Only leading zeros move the point; trailing ones carry no value, so 1200 becomes "12" with
    // point 4.
    m_point -= static_cast<int>(first);
    m_digits.erase(m_digits.find_last_not_of('0') + 1);
}

// Keeps the first `keep` digits. With keep 0 the first digit still decides: 0.6 to no decimals
// becomes 1. A negative keep means the value starts beyond the digit that decides, so it is zero.
void DecimalDigits::RoundAt(int keep) {
    if (keep >= static_cast<int>(m_digits.size())) return;
    if (keep < 0) {
        m_digits.clear();
        Trim();
        return;
    }
    // Working on the magnitude, rounding a 5 up is rounding away from zero.
    const bool up = m_digits[static_cast<std::size_t>(keep)] >= '5';
    m_digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && m_digits[static_cast<std::size_t>(i)] == '9') {
            m_digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // Every kept digit was a 9, or none was kept, so the carry adds a digit in front. 9.96 to
        // one decimal goes from "99" to "100" with point 2, which Trim shortens to "1", meaning
        // 10.
        if (i < 0) {
            m_digits.insert(m_digits.begin(), '1');
            ++m_point;
        } else {
            ++m_digits[static_cast<std::size_t>(i)];
        }
    }
    Trim();
}

void DecimalDigits::RoundToDecimals(int decimals) { RoundAt(m_point + decimals); }

void DecimalDigits::RoundToSignificant(int count) { RoundAt(std::max(count, 1)); }

void DecimalDigits::ShiftPoint(int places) {
    // Zero has to keep point 0, or IntegerDigits would write a '0' for each place shifted.
    if (!IsZero()) m_point += places;
}

std::string DecimalDigits::IntegerDigits(int minDigits) const {
    std::string out;
    for (int i = 0; i < m_point; ++i) {
        out.push_back(i < static_cast<int>(m_digits.size()) ? m_digits[static_cast<std::size_t>(i)] : '0');
    }
    if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
    return out;
}

std::string DecimalDigits::FractionDigits(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Negative for the zeros right after the point: 0.05 has point -1, so two digits read
        // indices -1 and 0 and give "05".
        const int index = m_point + i;
        out.push_back(
            index >= 0 && index < static_cast<int>(m_digits.size()) ? m_digits[static_cast<std::size_t>(index)] : '0');
    }
    return out;
}

int DecimalDigits::FractionLength() const { return std::max(0, static_cast<int>(m_digits.size()) - m_point); }

}  // namespace qv
