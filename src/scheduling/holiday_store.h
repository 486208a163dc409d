#pragma once

#include "db/sql.h"
#include "scheduling/working_days.h"

#include <QDate>
#include <QList>

// The rows of the holiday table: the list the Maintain Holidays window shows, its add and delete,
// and the snapshot every schedule computation takes.
namespace quorva {

class ConClass;

enum class HolidayAdd { Added, AlreadyAHoliday };

class HolidayStore {
public:
    explicit HolidayStore(ConClass& connection) : con_(connection) {}

    // Every row's date in stored order; a row that holds no date gives an invalid date.
    Result<QList<QDate>> holidays();

    // Adds the date unless a row already holds that day (dates compared as calendar days, however
    // they are stored). An invalid date is refused with a reason and nothing is stored.
    Result<HolidayAdd> add_holiday(const QDate& date);

    // Deletes every row holding that day, all or none in one transaction, and says how many went
    // (0 when the day is not stored, or the date is invalid).
    Result<int> delete_holiday(const QDate& date);

    // The holiday table read once: its dates sorted, each once, rows that hold no date ignored.
    Result<HolidayCalendar> calendar();

private:
    ConClass& con_;
};

} // namespace quorva
