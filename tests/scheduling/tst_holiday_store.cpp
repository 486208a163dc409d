/*
 * Tests the store of holiday dates kept as text rows in tqmxv_holidays. Each test seeds rows
 * straight into the table through TestAppFolder, opens a ConClass connection and drives
 * HolidayStore. The tests expect adding to keep each day once in the order added and deleting to
 * remove every row of a day, including rows stored with a time of day. They expect the calendar to
 * be a sorted, de-duplicated list of the valid dates. Faults set up with triggers or a renamed
 * table must come back as errors that carry the database's reason and leave the rows as they were.
 */
#include "db/conclass.h"
#include "scheduling/holiday_store.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;

namespace {

// Binds each value as a parameter, so nulls and texts that are not dates can be seeded as well.
// One insert per value, in list order, so the rowid order matches the order of the list.
void store_raw(TestAppFolder& folder, const QVariantList& stored) {
    for (const QVariant& value : stored)
        folder.exec(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"),
                    {value});
}

// The rows as stored, in stored order.
QStringList stored_rows(TestAppFolder& folder) {
    // Rows are read in rowid order, so the list shows insertion order. A null reads as "<null>" so
    // that it cannot be mistaken for an empty string.
    QStringList rows;
    const Result<QList<QSqlRecord>> read = select_rows(
        folder.db(), QStringLiteral("select fqm_xv_holiday from tqmxv_holidays order by rowid"));
    for (const QSqlRecord& row : read.value)
        rows << (row.isNull(0) ? QStringLiteral("<null>") : row.value(0).toString());
    return rows;
}

// The text raised by the tests' triggers; errors are checked to contain it.
const QString kDiskFull = QStringLiteral("database or disk is full");

} // namespace

class TestHolidayStore : public QObject {
    Q_OBJECT
private slots:
    void addKeepsEachDateOnceInTheOrderAdded();
    void deleteRemovesEveryRowOfTheDate_data();
    void deleteRemovesEveryRowOfTheDate();
    void calendarIsASortedSnapshotOfTheDates();
    void failuresCarryTheReasonAndChangeNothing_data();
    void failuresCarryTheReasonAndChangeNothing();
};

// The row of 25 December 2005 carries a time of day, yet adding that day reports AlreadyAHoliday:
// days are matched by date, not by stored text. New dates are appended and are not sorted.
void TestHolidayStore::addKeepsEachDateOnceInTheOrderAdded() {
    TestAppFolder folder;
    store_raw(folder, {QStringLiteral("2005-12-25 00:00:00")}); // written by another program
    ConClass con;
    QVERIFY(con.conopen());
    HolidayStore store(con);
    for (const QDate& date : {QDate(2006, 8, 15), QDate(2006, 1, 26), QDate(2006, 10, 2)}) {
        const Result<HolidayAdd> added = store.add_holiday(date);
        QVERIFY2(added.ok, qPrintable(added.error));
        QCOMPARE(added.value, HolidayAdd::Added);
    }
    for (const QDate& date : {QDate(2006, 1, 26), QDate(2005, 12, 25)}) {
        const Result<HolidayAdd> again = store.add_holiday(date);
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.value, HolidayAdd::AlreadyAHoliday);
    }
    // Rows written by the store have no time part; the row seeded by the test keeps its own text.
    QCOMPARE(stored_rows(folder),
             (QStringList{"2005-12-25 00:00:00", "2006-08-15", "2006-01-26", "2006-10-02"}));
    // holidays() returns the rows in stored order, unlike calendar(), which sorts them.
    const Result<QList<QDate>> listed = store.holidays();
    QVERIFY2(listed.ok, qPrintable(listed.error));
    QCOMPARE(listed.value,
             (QList<QDate>{{2005, 12, 25}, {2006, 8, 15}, {2006, 1, 26}, {2006, 10, 2}}));
    // A date that is not one is refused with a reason.
    const Result<HolidayAdd> invalid = store.add_holiday(QDate());
    QVERIFY(!invalid.ok);
    QVERIFY(!invalid.error.isEmpty());
    QCOMPARE(stored_rows(folder).size(), 4);
}

// Columns: the seeded rows, the date to delete, the expected count of deleted rows and the texts
// left. An invalid QDate must match nothing, not even null or unreadable rows.
void TestHolidayStore::deleteRemovesEveryRowOfTheDate_data() {
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("one row") << QVariantList{"2006-08-15", "2006-01-26"} << QDate(2006, 1, 26) << 1
                             << QStringList{"2006-08-15"};
    QTest::newRow("duplicates go together")
        << QVariantList{"2006-01-26", "2006-08-15", "2006-01-26"} << QDate(2006, 1, 26) << 2
        << QStringList{"2006-08-15"};
    QTest::newRow("the same day stored with a time")
        << QVariantList{"2006-01-26 00:00:00", "2006-01-26"} << QDate(2006, 1, 26) << 2
        << QStringList{};
    QTest::newRow("a date no longer stored")
        << QVariantList{"2006-08-15"} << QDate(2006, 1, 26) << 0 << QStringList{"2006-08-15"};
    QTest::newRow("no date matches no row, not even rows without a date")
        << QVariantList{"not a date", QVariant(), "2006-08-15"} << QDate() << 0
        << QStringList{"not a date", "<null>", "2006-08-15"};
}

void TestHolidayStore::deleteRemovesEveryRowOfTheDate() {
    QFETCH(QVariantList, stored);
    QFETCH(QDate, date);
    QFETCH(int, deleted);
    QFETCH(QStringList, left);
    TestAppFolder folder;
    store_raw(folder, stored);
    ConClass con;
    QVERIFY(con.conopen());
    // The value is the number of rows removed: 2 for the duplicate and time-of-day cases.
    const Result<int> result = HolidayStore(con).delete_holiday(date);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.value, deleted);
    QCOMPARE(stored_rows(folder), left);
}

// Of the eight seeded rows the calendar keeps three dates. It drops "not a date", the null, the
// empty text and 30 February, which does not exist. It also merges the two rows of 26 January and
// sorts the result ascending.
void TestHolidayStore::calendarIsASortedSnapshotOfTheDates() {
    TestAppFolder folder;
    store_raw(folder, {"2006-10-02", "not a date", QVariant(), "", "2006-01-26 00:00:00",
                       "2006-08-15", "2006-01-26", "2006-02-30"});
    ConClass con;
    QVERIFY(con.conopen());
    HolidayStore store(con);
    const Result<HolidayCalendar> calendar = store.calendar();
    QVERIFY2(calendar.ok, qPrintable(calendar.error));
    QCOMPARE(calendar.value.dates(), (QList<QDate>{{2006, 1, 26}, {2006, 8, 15}, {2006, 10, 2}}));
    // The list keeps every row, a row without a date as no date.
    const Result<QList<QDate>> listed = store.holidays();
    QVERIFY2(listed.ok, qPrintable(listed.error));
    QCOMPARE(listed.value.size(), 8);
    // Row 1 holds "not a date", so it is listed as an invalid QDate. Row 4 holds "2006-01-26
    // 00:00:00", which reads as 26 January.
    QVERIFY(!listed.value[1].isValid());
    QCOMPARE(listed.value[4], QDate(2006, 1, 26));
}

// The delete trigger lets the first of the two 26 January rows go while three rows remain, then
// aborts on the second. Since all three rows must still be there afterwards, the store has to undo
// the first deletion.
void TestHolidayStore::failuresCarryTheReasonAndChangeNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fault"); // SQL run on the test's connection first
    QTest::addColumn<QString>("reason");
    const QString insertFails =
        QStringLiteral("create trigger full before insert on tqmxv_holidays begin "
                       "select raise(abort, 'database or disk is full'); end");
    // The second of the two rows of 26 January cannot go.
    const QString secondDeleteFails =
        QStringLiteral("create trigger full before delete on tqmxv_holidays "
                       "when (select count(*) from tqmxv_holidays) < 3 begin "
                       "select raise(abort, 'database or disk is full'); end");
    // Renaming the table makes every operation fail with "no such table" while the three rows
    // survive under the name "gone".
    const QString noTable = QStringLiteral("alter table tqmxv_holidays rename to gone");
    QTest::newRow("add") << "add" << insertFails << kDiskFull;
    QTest::newRow("delete: all or none") << "delete" << secondDeleteFails << kDiskFull;
    QTest::newRow("add without the table") << "add" << noTable << "no such table";
    QTest::newRow("delete without the table") << "delete" << noTable << "no such table";
    QTest::newRow("list without the table") << "list" << noTable << "no such table";
    QTest::newRow("calendar without the table") << "calendar" << noTable << "no such table";
}

void TestHolidayStore::failuresCarryTheReasonAndChangeNothing() {
    QFETCH(QString, operation);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    TestAppFolder folder;
    store_raw(folder, {"2006-01-26", "2006-08-15", "2006-01-26"});
    folder.exec(fault);
    ConClass con;
    QVERIFY(con.conopen());
    HolidayStore store(con);
    // Each operation's own Result is assigned to a SqlResult; only ok and error are checked.
    SqlResult result;
    if (operation == u"add")
        result = store.add_holiday(QDate(2006, 10, 2));
    else if (operation == u"delete")
        result = store.delete_holiday(QDate(2006, 1, 26));
    else if (operation == u"list")
        result = store.holidays();
    else
        result = store.calendar();
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // With the table renamed its rows can only be counted under "gone".
    if (!fault.startsWith(u"alter"))
        QCOMPARE(stored_rows(folder), (QStringList{"2006-01-26", "2006-08-15", "2006-01-26"}));
    else
        QCOMPARE(folder.count(QStringLiteral("select count(*) from gone")), 3);
    // The connection is usable afterwards.
    folder.exec(fault.startsWith(u"alter")
                    ? QStringLiteral("alter table gone rename to tqmxv_holidays")
                    : QStringLiteral("drop trigger full"));
    // Once the fault is undone the same store deletes both rows of 26 January, so the failed call
    // has left it able to write.
    const Result<int> deleted = store.delete_holiday(QDate(2006, 1, 26));
    QVERIFY2(deleted.ok, qPrintable(deleted.error));
    QCOMPARE(deleted.value, 2);
}

// No widgets are used, so no GUI application is created.
QTEST_GUILESS_MAIN(TestHolidayStore)
#include "tst_holiday_store.moc"
