/*
 * Maps a column's QVariant to presence, display text or a number: the six numeric types go by
 * their double value, any other type by its text, and an invalid or Null value gives false, the
 * empty text or 0.
 */
#include "costing/stored_value.h"

#include "common/numbers.h"

#include <QMetaType>

namespace quorva {

namespace {

// Bool, Char and numeric texts are not listed here, so they take the text route in the functions
// below.
bool is_numeric(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

bool is_present(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return false;
    // A numeric 0 counts as absent, but the text "0" is present, since only a text's emptiness is
    // tested.
    return is_numeric(value) ? value.toDouble() != 0 : !value.toString().isEmpty();
}

QString stored_text(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QStringLiteral("");
    if (is_numeric(value))
        return format_number(value.toDouble());
    return value.toString();
}

double stored_number(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return 0.0;
    if (is_numeric(value))
        return value.toDouble();
    return read_number(value.toString());
}

} // namespace quorva
