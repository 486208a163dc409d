#pragma once

#include <QString>

// The number text form every figure of an estimate passes through, the money pattern and the
// rounding rule.
namespace quorva {

// Shortest plain decimal text with at most 15 significant digits: no exponent, no thousands
// separators, "." as the point, "0" before the point below 1, no trailing zeros ("0", "95",
// "0.65", "146.153846153846"). Not-a-number gives "0"; infinities are taken as the largest
// finite double of their sign.
QString format_number(double value);

// Reads the number at the start of a text: blanks anywhere are ignored, then an optional sign,
// digits and at most one decimal point; reading stops at the first character that cannot continue
// the number. No leading number (the empty text included) reads as 0. A number too large for a
// double reads as the largest finite double of its sign.
double read_number(const QString& text);

// The money pattern "#####.00": two decimals, halves away from zero (on the value's 15-digit
// decimal form, so 1.005 gives 1.01), no "0" before the point ("1000.00", ".50", ".00").
QString format_money(double value);

// Rounds to the nearest multiple of 10^-decimals, an exact half going to the even neighbour,
// on the binary value as computed (2.5 -> 2, 3.5 -> 4, 0.125 -> 0.12, 90 * 0.35 -> 31).
double round_half_even(double value, int decimals = 0);

} // namespace quorva
