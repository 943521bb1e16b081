#pragma once
#include <string>

namespace qv {

/// A finite number held as its decimal digits, so number formatting rounds what
/// the player would read ("0.125", "49.5") rather than the nearest binary value.
/// Doubles and floats start from their shortest round-trip digits.
class DecimalDigits {
public:
    static DecimalDigits FromDouble(double value);
    static DecimalDigits FromFloat(float value);
    static DecimalDigits FromSigned(long long value);
    static DecimalDigits FromUnsigned(unsigned long long value);

    bool negative() const { return m_negative; }
    bool IsZero() const { return m_digits.empty(); }
    /// Position of the first significant digit as a power of ten (0 for 1..9.99, -1 for 0.1..0.99).
    int exponent() const { return m_point - 1; }
    /// Significant digits, without leading or trailing zeros; empty for zero.
    const std::string& digits() const { return m_digits; }

    /// Rounds to `decimals` digits after the point, halves away from zero.
    void RoundToDecimals(int decimals);
    /// Rounds to `count` significant digits, halves away from zero.
    void RoundToSignificant(int count);
    /// Multiplies by 10^places (percent is +2, thousands scaling -3).
    void ShiftPoint(int places);
    /// The integer part, at least `minDigits` long (zero padded); "" for a zero value with minDigits 0.
    std::string IntegerDigits(int minDigits) const;
    /// Exactly `count` digits after the point (zero padded, no rounding).
    std::string FractionDigits(int count) const;
    /// How many digits after the point are not trailing zeros.
    int FractionLength() const;

private:
    void Trim();
    void RoundAt(int keep);

    std::string m_digits;
    int m_point = 0;
    bool m_negative = false;
};

}  // namespace qv
