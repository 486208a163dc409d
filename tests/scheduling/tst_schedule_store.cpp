/*
 * Tests ScheduleStore against a real database kept in a TestAppFolder. Each test fills the
 * project, schedule or template tables with raw SQL, opens a ConClass connection and hands it to a
 * new ScheduleStore, then calls one store method. The Result or SqlResult that comes back is
 * checked for its ok flag and error text before its value is used. Writes are judged by reading
 * the schedule table back cell by cell through schedule_rows, so the expected strings follow the
 * table's column order. Faults are made with aborting triggers or by renaming a table, to show
 * that a failing call carries the database's reason and leaves the rows as they were.
 */
#include "db/conclass.h"
#include "scheduling/schedule_figures.h"
#include "scheduling/schedule_store.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;

namespace {

// Inserts one project with the estimating technique fixed. The id, name and effort may each be a
// null QVariant, which is how the tests make projects without an id, a name or an effort.
void add_project(TestAppFolder& folder, const QVariant& id, const QVariant& name,
                 const QVariant& effort = QVariant()) {
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                               "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
                {id, name, QStringLiteral("Function Points"), effort});
}

// A schedule table as another program may have made it: no column defaults.
void schedule_without_defaults(TestAppFolder& folder) {
    // The recreated table keeps the delivered column order: id, eight phase efforts, start date,
    // analysts, programmers, total. This matters because the expected row strings compare columns
    // by position.
    folder.exec(QStringLiteral("drop table schedule"));
    folder.exec(QStringLiteral(
        "create table schedule (fqm_xv_project_id TEXT, fqm_xv_kickoff REAL, fqm_xv_reqs REAL, "
        "fqm_xv_design REAL, fqm_xv_const REAL, fqm_xv_test REAL, fqm_xv_docs REAL, "
        "fqm_xv_trg REAL, fqm_xv_close REAL, fqm_xv_prj_stdt DATE, fqm_xv_anals REAL, "
        "fqm_xv_pgmrs REAL, fqm_xv_eff_pd REAL)"));
}

// The schedule rows, every column as text, in stored order.
QStringList schedule_rows(TestAppFolder& folder) {
    QStringList rows;
    const Result<QList<QSqlRecord>> read =
        select_rows(folder.db(), QStringLiteral("select * from schedule order by rowid"));
    for (const QSqlRecord& row : read.value) {
        // Null cells become <null> so they stay apart from empty text, and rowid order gives the
        // rows in the order they were inserted.
        QStringList cells;
        for (int i = 0; i < row.count(); ++i)
            cells << (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

// These are efforts as a user might type them. 7.3f and 0.1f have no exact float value, so the
// tests can see whether the store writes the decimal as typed or the longer widened float.
const PhaseEfforts kTyped = {3, 7.3f, 25, 35, 20, 0.1f, 5, 5};

QList<float> list_of(const PhaseEfforts& efforts) {
    // Copies the efforts into a QList so QCOMPARE can compare all phases at once and print them on
    // a mismatch.
    return QList<float>(efforts.begin(), efforts.end());
}

} // namespace

class TestScheduleStore : public QObject {
    Q_OBJECT
private slots:
    void projectNamesAsReturned();
    void projectByName_data();
    void projectByName();
    void phaseEffortsAddTheRowThenUpdateIt_data();
    void phaseEffortsAddTheRowThenUpdateIt();
    void saveScheduleCompletesAnExistingRowOnly();
    void noProjectWritesNothing();
    void storedRowReadsBack();
    void templateRowsInStoredOrder();
    void failuresCarryTheReasonAndChangeNothing_data();
    void failuresCarryTheReasonAndChangeNothing();
};

// Four projects are stored, two sharing the name Payroll and one without a name. Each name comes
// back once and nameless projects are left out. They come in the order first stored (P2 before
// P1), not sorted by name or by id.
void TestScheduleStore::projectNamesAsReturned() {
    TestAppFolder folder;
    add_project(folder, "P2", "Payroll");
    add_project(folder, "P1", "Billing");
    add_project(folder, "P3", "Payroll");
    add_project(folder, "P4", QVariant());
    ConClass con;
    QVERIFY(con.conopen());
    const Result<QStringList> names = ScheduleStore(con).project_names();
    QVERIFY2(names.ok, qPrintable(names.error));
    QCOMPARE(names.value, (QStringList{"Payroll", "Billing"}));
}

// One fixed set of projects is looked up by name. The match is exact in letter case and blanks,
// and of the two Alpha rows the first stored wins. The effort reads as 0 when it is null, negative
// or no number, and is parsed from text such as "12.5". A null id comes back as an empty string.
void TestScheduleStore::projectByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("effort");
    QTest::newRow("the first of two rows") << "Alpha" << true << "P1" << 100.5;
    QTest::newRow("letter case counts") << "alpha" << false << "" << 0.0;
    QTest::newRow("blanks count") << "Alpha " << false << "" << 0.0;
    QTest::newRow("an apostrophe, no effort") << "O'Brien" << true << "P3" << 0.0;
    QTest::newRow("a negative effort") << "Negative" << true << "P4" << 0.0;
    QTest::newRow("an effort stored as text") << "Text" << true << "P5" << 12.5;
    QTest::newRow("an effort that is no number") << "Junk" << true << "P6" << 0.0;
    QTest::newRow("a project without an id") << "Nameless" << true << "" << 7.0;
    QTest::newRow("no such project") << "Missing" << false << "" << 0.0;
}

void TestScheduleStore::projectByName() {
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QString, id);
    QFETCH(double, effort);
    TestAppFolder folder;
    add_project(folder, "P1", "Alpha", 100.5);
    add_project(folder, "P2", "Alpha", 5);
    add_project(folder, "P3", "O'Brien");
    add_project(folder, "P4", "Negative", -3);
    add_project(folder, "P5", "Text", "12.5");
    add_project(folder, "P6", "Junk", "abc");
    add_project(folder, QVariant(), "Nameless", 7);
    ConClass con;
    QVERIFY(con.conopen());
    const Result<std::optional<ScheduleProject>> project = ScheduleStore(con).project_by_name(name);
    QVERIFY2(project.ok, qPrintable(project.error));
    QCOMPARE(project.value.has_value(), found);
    if (!found)
        return;
    QCOMPARE(project.value->id, id);
    QCOMPARE(project.value->estimated_effort, effort);
}

// Runs on the delivered table and on one without column defaults, so the zeros for analysts and
// programmers in a new row cannot come from a column default.
void TestScheduleStore::phaseEffortsAddTheRowThenUpdateIt_data() {
    QTest::addColumn<bool>("defaults");
    QTest::newRow("delivered table") << true;
    QTest::newRow("table without column defaults") << false;
}

void TestScheduleStore::phaseEffortsAddTheRowThenUpdateIt() {
    QFETCH(bool, defaults);
    TestAppFolder folder;
    if (!defaults)
        schedule_without_defaults(folder);
    ConClass con;
    QVERIFY(con.conopen());
    ScheduleStore store(con);
    // default_efforts(100) gives 3, 15, 25, 35, 20, 5, 5, 5. With no row for P1 the store inserts
    // one, leaving the start date and total null.
    const SqlResult added = store.save_phase_efforts("P1", default_efforts(100));
    QVERIFY2(added.ok, qPrintable(added.error));
    // A new row counts 0 analysts and 0 programmers, never Null.
    QCOMPARE(schedule_rows(folder), QStringList{"P1|3|15|25|35|20|5|5|5|<null>|0|0|<null>"});

    // The second save for P1 updates the same single row rather than adding another.
    const SqlResult updated = store.save_phase_efforts("P1", kTyped);
    QVERIFY2(updated.ok, qPrintable(updated.error));
    QCOMPARE(schedule_rows(folder), QStringList{"P1|3|7.3|25|35|20|0.1|5|5|<null>|0|0|<null>"});
    // Stored as typed: the column holds 7.3 itself, and reads back as the same effort.
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_reqs from schedule")).toDouble(), 7.3);
    const Result<std::optional<StoredSchedule>> read = store.schedule_row("P1");
    QVERIFY2(read.ok, qPrintable(read.error));
    QVERIFY(read.value.has_value());
    QCOMPARE(list_of(read.value->efforts), list_of(kTyped));
    QCOMPARE(format_figure(read.value->efforts[kRequirements]), QStringLiteral("7.3"));

    // Another project gets its own row; a second row of a project is never touched.
    folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id, fqm_xv_kickoff) values "
                               "('P1', 99)"));
    QVERIFY(store.save_phase_efforts("P2", kTyped));
    // With 10 person days the defaults become 3, 2, 2, 4, 2, 0, 5, 5. Kick-off, training and
    // close-out keep the 3, 5 and 5 they had at 100, while the other phases shrink with the
    // effort.
    QVERIFY(store.save_phase_efforts("P1", default_efforts(10)));
    QCOMPARE(schedule_rows(folder).size(), 3);
    // Only the first P1 row by rowid takes the new efforts. The second still starts with its
    // kick-off of 99, and P2's own row is the third.
    QCOMPARE(schedule_rows(folder)[0], QStringLiteral("P1|3|2|2|4|2|0|5|5|<null>|0|0|<null>"));
    QVERIFY(schedule_rows(folder)[1].startsWith(QStringLiteral("P1|99|")));
}

// save_schedule never inserts: with no row for P1 it succeeds with value false, and the table
// stays empty. Once save_phase_efforts has made the row, the same call writes the start date,
// analysts, programmers and the "101" total next to the efforts.
void TestScheduleStore::saveScheduleCompletesAnExistingRowOnly() {
    TestAppFolder folder;
    ConClass con;
    QVERIFY(con.conopen());
    ScheduleStore store(con);
    const ScheduleSave save{QDate(2006, 1, 2), kTyped, 2, 4, QStringLiteral("101")};
    const Result<bool> withoutRow = store.save_schedule("P1", save);
    QVERIFY2(withoutRow.ok, qPrintable(withoutRow.error));
    QVERIFY(!withoutRow.value);
    QVERIFY(schedule_rows(folder).isEmpty());

    QVERIFY(store.save_phase_efforts("P1", default_efforts(100)));
    const Result<bool> saved = store.save_schedule("P1", save);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QVERIFY(saved.value);
    QCOMPARE(schedule_rows(folder), QStringList{"P1|3|7.3|25|35|20|0.1|5|5|2006-01-02|2|4|101"});
    const Result<std::optional<StoredSchedule>> read = store.schedule_row("P1");
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.value->start, QDate(2006, 1, 2));
    QCOMPARE(read.value->analysts, 2.0);
    QCOMPARE(read.value->programmers, 4.0);
}

// An empty project id makes each call succeed without effect: no write, and no row found.
void TestScheduleStore::noProjectWritesNothing() {
    TestAppFolder folder;
    // Even a row with an empty id, left by an earlier version, is not found or touched.
    folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id, fqm_xv_kickoff) values "
                               "('', 1)"));
    ConClass con;
    QVERIFY(con.conopen());
    ScheduleStore store(con);
    QVERIFY(store.save_phase_efforts(QString(), default_efforts(100)));
    const Result<bool> saved =
        store.save_schedule(QString(), {QDate(2006, 1, 2), kTyped, 2, 4, QStringLiteral("101")});
    QVERIFY(saved.ok);
    QVERIFY(!saved.value);
    const Result<std::optional<StoredSchedule>> read = store.schedule_row(QString());
    QVERIFY(read.ok);
    QVERIFY(!read.value.has_value());
    // The 0|0 shows that the delivered table defaults analysts and programmers to 0, since the
    // insert above gave neither.
    QCOMPARE(schedule_rows(folder), QStringList{"|1|<null>|<null>|<null>|<null>|<null>|<null>|"
                                                "<null>|<null>|0|0|<null>"});
}

// Reads rows written into a table without defaults. An all-null row reads as zero efforts, zero
// resources and an invalid start date. In the other row, 'many' reads as 0, the text '3' as 3, a
// date with a time part as that date, and 1e12 survives as a float.
void TestScheduleStore::storedRowReadsBack() {
    TestAppFolder folder;
    schedule_without_defaults(folder);
    folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id) values ('EMPTY')"));
    folder.exec(QStringLiteral(
        "insert into schedule (fqm_xv_project_id, fqm_xv_kickoff, fqm_xv_reqs, fqm_xv_close, "
        "fqm_xv_prj_stdt, fqm_xv_anals, fqm_xv_pgmrs) values "
        "('OTHER', 2.5, 'many', 1e12, '2006-01-02 00:00:00', '3', -2)"));
    ConClass con;
    QVERIFY(con.conopen());
    ScheduleStore store(con);

    const Result<std::optional<StoredSchedule>> empty = store.schedule_row("EMPTY");
    QVERIFY2(empty.ok, qPrintable(empty.error));
    QVERIFY(empty.value.has_value());
    QCOMPARE(list_of(empty.value->efforts), QList<float>(kPhaseCount, 0.0f));
    QCOMPARE(empty.value->analysts, 0.0);
    QCOMPARE(empty.value->programmers, 0.0);
    QVERIFY(!empty.value->start.isValid());

    const Result<std::optional<StoredSchedule>> other = store.schedule_row("OTHER");
    QVERIFY2(other.ok, qPrintable(other.error));
    QCOMPARE(other.value->efforts[kKickOff], 2.5f);
    QCOMPARE(other.value->efforts[kRequirements], 0.0f);
    QCOMPARE(other.value->efforts[kCloseOut], 1e12f);
    QCOMPARE(other.value->start, QDate(2006, 1, 2));
    QCOMPARE(other.value->analysts, 3.0);
    QCOMPARE(other.value->programmers, -2.0); // shown as stored; the plan counts it as none

    // A project with no row gives ok with an empty optional, not an error.
    const Result<std::optional<StoredSchedule>> none = store.schedule_row("NONE");
    QVERIFY(none.ok);
    QVERIFY(!none.value.has_value());
}

// The delivered template is checked first: kActivityCount rows from kick-off to close-out. It is
// then replaced and read back in stored order. Numeric text is parsed, and a leading number is
// taken from "18.75 days". Empty, null or junk shares become 0, and a null task becomes an empty
// name.
void TestScheduleStore::templateRowsInStoredOrder() {
    TestAppFolder folder;
    ConClass con;
    QVERIFY(con.conopen());
    ScheduleStore store(con);
    const Result<QList<TemplateRow>> delivered = store.template_rows();
    QVERIFY2(delivered.ok, qPrintable(delivered.error));
    QCOMPARE(delivered.value.size(), kActivityCount);
    QCOMPARE(delivered.value.first().task, kPhaseNames[kKickOff]);
    QCOMPARE(delivered.value.last().task, kPhaseNames[kCloseOut]);

    folder.exec(QStringLiteral("delete from tqmxv_sched_master"));
    const QList<std::pair<QVariant, QVariant>> stored = {
        {"Second first", 12},     {"Text share", "6.25"}, {"Empty share", ""},
        {"No share", QVariant()}, {"Junk share", "abc"},  {QVariant(), "18.75 days"},
        {"Tiny share", 1e-5}};
    for (const auto& [task, share] : stored)
        folder.exec(QStringLiteral("insert into tqmxv_sched_master (fqm_xv_task, "
                                   "fqm_xv_percentage) values (?, ?)"),
                    {task, share});
    const Result<QList<TemplateRow>> read = store.template_rows();
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.value, (QList<TemplateRow>{{"Second first", 12},
                                             {"Text share", 6.25},
                                             {"Empty share", 0},
                                             {"No share", 0},
                                             {"Junk share", 0},
                                             {"", 18.75},
                                             {"Tiny share", 1e-5}}));
}

// Each row names the operation, a fault applied after the starting rows are in place, and the text
// the error must contain. A before-insert trigger only matters when P1 has no row yet, so that
// case sets rowFirst false; the update triggers need the row to exist.
void TestScheduleStore::failuresCarryTheReasonAndChangeNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("rowFirst"); // whether P1 has its schedule row beforehand
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    const QString disk = QStringLiteral("database or disk is full");
    const QString insertFails =
        QStringLiteral("create trigger full before insert on schedule begin "
                       "select raise(abort, 'database or disk is full'); end");
    const QString updateFails =
        QStringLiteral("create trigger full before update on schedule begin "
                       "select raise(abort, 'database or disk is full'); end");
    QTest::newRow("efforts of a new row") << "efforts" << false << insertFails << disk;
    QTest::newRow("efforts of a stored row") << "efforts" << true << updateFails << disk;
    QTest::newRow("save schedule") << "save" << true << updateFails << disk;
    QTest::newRow("schedule row without the table")
        << "row" << true << "alter table schedule rename to gone"
        << "no such table";
    QTest::newRow("names without the project table")
        << "names" << true << "alter table project rename to gone"
        << "no such table";
    QTest::newRow("project without the project table")
        << "project" << true << "alter table project rename to gone"
        << "no such table";
    QTest::newRow("template without its table")
        << "template" << true << "alter table tqmxv_sched_master rename to gone"
        << "no such table";
}

// Takes the schedule rows before the fault, applies the fault, runs the chosen operation and
// expects it to fail with the database's reason.
void TestScheduleStore::failuresCarryTheReasonAndChangeNothing() {
    QFETCH(QString, operation);
    QFETCH(bool, rowFirst);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    TestAppFolder folder;
    add_project(folder, "P1", "Alpha", 100);
    ConClass con;
    QVERIFY(con.conopen());
    ScheduleStore store(con);
    if (rowFirst)
        QVERIFY(store.save_phase_efforts("P1", default_efforts(100)));
    const QStringList before = schedule_rows(folder);
    folder.exec(fault);
    // Every operation's result is assigned to this one SqlResult, so each is checked through the
    // same ok flag and error text.
    SqlResult result;
    if (operation == u"efforts")
        result = store.save_phase_efforts("P1", kTyped);
    else if (operation == u"save")
        result = store.save_schedule("P1", {QDate(2006, 1, 2), kTyped, 2, 4, "101"});
    else if (operation == u"row")
        result = store.schedule_row("P1");
    else if (operation == u"names")
        result = store.project_names();
    else if (operation == u"project")
        result = store.project_by_name("Alpha");
    else
        result = store.template_rows();
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // Once the schedule table is renamed it cannot be read, so that case skips the comparison of
    // rows.
    if (!fault.startsWith(u"alter table schedule"))
        QCOMPARE(schedule_rows(folder), before);
}

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestScheduleStore)
#include "tst_schedule_store.moc"
