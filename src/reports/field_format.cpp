/*
 * Turns a stored value into the text a field prints. Null and invalid values print empty. The
 * plain format prints whole numbers as they are and other numbers in the plain number form. The
 * two-decimal format goes through the money pattern, with a missing leading zero put back.
 */
#include "reports/field_format.h"

#include "common/numbers.h"

#include <cmath>

namespace quorva {

namespace {

bool is_whole_number_type(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool is_number_type(const QVariant& value) {
    return is_whole_number_type(value) || value.typeId() == QMetaType::Double ||
           value.typeId() == QMetaType::Float;
}

// "0.00" of a number: the money pattern's rounding, with the "0" before the point.
QString fixed_two(double value) {
    QString text = format_money(value);
    // A bare point gets its zero back, so ".50" becomes "0.50" and "-.25" becomes "-0.25".
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    else if (text.startsWith(QStringLiteral("-.")))
        text.insert(1, u'0');
    return text;
}

} // namespace

QString format_field(const QVariant& value, FieldFormat format) {
    if (!value.isValid() || value.isNull())
        return {};
    if (format == FieldFormat::Plain) {
        if (is_whole_number_type(value)) {
            const qlonglong whole = value.toLongLong();
            // Whole numbers within 15 digits print as they are, like format_number does.
            if (whole > -1000000000000000LL && whole < 1000000000000000LL)
                return QString::number(whole);
            // Whole numbers at or beyond 15 digits, such as 10^15, go through format_number as a
            // double.
            return format_number(value.toDouble());
        }
        if (is_number_type(value))
            return format_number(value.toDouble());
        return value.toString();
    }
    if (is_number_type(value))
        return fixed_two(value.toDouble());
    // Under the two-decimal format a text is tried as a number once its blanks are trimmed. A
    // reading that is not finite, such as an infinity, prints the text as stored.
    QString text = value.toString();
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(number))
        return fixed_two(number);
    return text;
}

} // namespace quorva
