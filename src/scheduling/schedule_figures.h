#pragma once

#include <QString>
#include <QtGlobal>

// Efforts and durations of a schedule are kept in single precision. These helpers move them
// between single precision, the double the user typed and the text shown, so that 7.3 shows as
// "7.3" and stores and reads back as 7.3.
namespace quorva {

// The nearest single-precision number; beyond single range the largest finite one of that sign,
// not-a-number 0.
float to_single(double value);

// The double of the shortest decimal text that reads back as this single-precision number:
// 7.3f gives 7.3, not 7.30000019073486.
double decimal_value(float value);

// The text of an effort or duration: the shortest decimal form of decimal_value ("7.3", "8",
// "0.5").
QString format_figure(float value);

// The whole days a duration counts for in date arithmetic: its whole part, and 0 for a negative
// duration or not-a-number. Very large durations are capped far beyond any calendar.
qint64 whole_days(double duration);

} // namespace quorva
