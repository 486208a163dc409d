#pragma once

#include <QString>
#include <QVariant>

// How a value read from a column shows in a box or a list cell, and the number it stands for. The
// columns are typed, but another program may have written a Null or a text into any of them.
namespace quorva {

// Whether a column holds a value: neither Null, nor the empty text, nor the number zero.
bool is_present(const QVariant& value);

// The text a stored value shows as: a number in the general number form, a text as stored, Null
// as the empty text.
QString stored_text(const QVariant& value);

// The number a stored value stands for: a number as it is, a text read as a number, Null as 0.
double stored_number(const QVariant& value);

} // namespace quorva
