/*
 * Converts dates between ISO text in the database and the system's short format on screen; an
 * invalid date becomes empty text whenever it is written out.
 */
#include "common/dates.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace quorva {

QString to_db_date(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate from_db_date(const QVariant& stored) {
    if (stored.isNull())
        return {};
    if (stored.metaType().id() == QMetaType::QDate)
        return stored.toDate();
    if (stored.metaType().id() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    const QString text = stored.toString().trimmed();
    // Only the first ten characters are parsed, so an ISO date-time text is cut to its yyyy-MM-dd
    // part; any other text gives an invalid date.
    QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date;
}

QString short_date_format() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A system format such as "d/M/yy" becomes "d/M/yyyy"; a format that already has "yyyy" is
    // left as it is.
    if (!format.contains(QStringLiteral("yyyy"))) {
        static const QRegularExpression years(QStringLiteral("y+"));
        format.replace(years, QStringLiteral("yyyy"));
    }
    return format;
}

QString format_short_date(const QDate& date) {
    return date.isValid() ? date.toString(short_date_format()) : QString();
}

} // namespace quorva
