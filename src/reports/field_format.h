#pragma once

#include <QString>
#include <QVariant>

// How a report field turns a stored value into the text it prints.
namespace quorva {

enum class FieldFormat {
    Plain, // as stored: numbers in the plain number form ("57", "0.5"), texts as they are
    Fixed2 // "0.00": at least one digit before the point and exactly two after it
};

// The text a field prints for a stored value. Null prints empty under every format. Under "0.00"
// a number is rounded to two decimals with halves away from zero (on its 15-digit decimal form,
// so 2.675 gives 2.68) and never prints "-0.00"; a text that reads wholly as a number is formatted
// as that number, any other text prints as it stands.
QString format_field(const QVariant& value, FieldFormat format);

} // namespace quorva
