/*
 * Reads, adds and deletes holiday dates in the tqmxv_holidays table through the connection in
 * con_. stored_days lists every row's rowid with its date parsed by stored_date. holidays,
 * add_holiday and delete_holiday build on that list, while calendar reads only the dates in its
 * own query. Dates are always compared as QDate, never as stored text.
 */
#include "scheduling/holiday_store.h"

#include "common/dates.h"
#include "db/conclass.h"
#include "db/transaction.h"

#include <QSqlError>
#include <algorithm>

namespace quorva {

namespace {

const QString kTable = QStringLiteral("tqmxv_holidays");

// The number of the digits at text[from .. from + count), or -1 when one is no digit.
int digits_at(const QString& text, qsizetype from, qsizetype count) {
    // The caller must make sure text holds count characters from index from on.
    int number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// The stored holiday as from_db_date reads it, taking the usual ISO text ("yyyy-MM-dd", possibly
// followed by a time) straight from its digits.
QDate stored_date(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        // Only the first ten characters are parsed, so a time after the date is ignored.
        if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
            const int year = digits_at(text, 0, 4);
            const int month = digits_at(text, 5, 2);
            const int day = digits_at(text, 8, 2);
            // A month or day that QDate rejects, such as month 00, falls through to from_db_date
            // instead.
            if (year > 0 && month >= 0 && day >= 0) {
                const QDate date(year, month, day);
                if (date.isValid())
                    return date;
            }
        }
    }
    return from_db_date(value);
}

// Every row's rowid and date, in stored order.
Result<QList<std::pair<qint64, QDate>>> stored_days(const QSqlDatabase& db) {
    using Read = Result<QList<std::pair<qint64, QDate>>>;
    const Result<QList<QSqlRecord>> rows = select_rows(
        db, QStringLiteral("SELECT rowid, fqm_xv_holiday FROM tqmxv_holidays ORDER BY rowid"));
    if (!rows)
        return Read::failure(rows);
    QList<std::pair<qint64, QDate>> days;
    days.reserve(rows.value.size());
    for (const QSqlRecord& row : rows.value)
        days.append({row.value(0).toLongLong(), stored_date(row.value(1))});
    return Read::success(std::move(days));
}

} // namespace

Result<QList<QDate>> HolidayStore::holidays() {
    const auto days = stored_days(con_.cn());
    if (!days)
        return Result<QList<QDate>>::failure(days);
    QList<QDate> dates;
    dates.reserve(days.value.size());
    for (const auto& day : days.value)
        dates << day.second;
    return Result<QList<QDate>>::success(std::move(dates));
}

Result<HolidayAdd> HolidayStore::add_holiday(const QDate& date) {
    // An invalid date is an error here, while delete_holiday treats it as nothing to delete.
    if (!date.isValid())
        return Result<HolidayAdd>::failure(QStringLiteral("Not a valid date."));
    const QSqlDatabase db = con_.cn();
    const auto days = stored_days(db);
    if (!days)
        return Result<HolidayAdd>::failure(days);
    // A date already stored is reported as AlreadyAHoliday and nothing is inserted.
    if (std::any_of(days.value.cbegin(), days.value.cend(),
                    [&date](const auto& day) { return day.second == date; }))
        return Result<HolidayAdd>::success(HolidayAdd::AlreadyAHoliday);
    const SqlResult added =
        insert_row(db, kTable, {{QStringLiteral("fqm_xv_holiday"), to_db_date(date)}});
    return added ? Result<HolidayAdd>::success(HolidayAdd::Added)
                 : Result<HolidayAdd>::failure(added);
}

Result<int> HolidayStore::delete_holiday(const QDate& date) {
    // Returns a count of 0 without touching the database.
    if (!date.isValid())
        return Result<int>::success(0);
    const QSqlDatabase db = con_.cn();
    ScopedTransaction transaction(db);
    if (const SqlResult begun = transaction.begun(); !begun)
        return Result<int>::failure(begun);
    const auto days = stored_days(db);
    if (!days)
        return Result<int>::failure(days);
    int deleted = 0;
    // Every row matching the date is deleted, so a date stored more than once is removed
    // completely and the count reflects that.
    for (const auto& [rowid, day] : days.value) {
        if (day != date)
            continue;
        const SqlResult gone =
            exec_sql(db, QStringLiteral("DELETE FROM tqmxv_holidays WHERE rowid = ?"), {rowid});
        // A failed delete returns before the commit.
        if (!gone)
            return Result<int>::failure(gone);
        ++deleted;
    }
    if (const SqlResult committed = transaction.commit(); !committed)
        return Result<int>::failure(committed);
    return Result<int>::success(deleted);
}

Result<HolidayCalendar> HolidayStore::calendar() {
    // Walked straight off the query: this read is part of every schedule computation.
    QSqlQuery query(con_.cn());
    if (const SqlResult read =
            run_sql(query, QStringLiteral("SELECT fqm_xv_holiday FROM tqmxv_holidays"));
        !read)
        return Result<HolidayCalendar>::failure(read);
    std::vector<qint64> days;
    while (query.next()) {
        const QDate date = stored_date(query.value(0));
        // Rows whose date cannot be read are left out of the calendar.
        if (date.isValid())
            days.push_back(date.toJulianDay());
    }
    // Once next() returns false, the last error tells an error apart from the true end of the
    // rows.
    if (query.lastError().isValid())
        return Result<HolidayCalendar>::failure(query.lastError().text());
    return Result<HolidayCalendar>::success(HolidayCalendar::from_julian_days(std::move(days)));
}

} // namespace quorva
