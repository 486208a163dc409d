/*
 * Tests that copy one project's estimate into a new project through
 * ProjectStore::add_copied_project, or into an existing one through copy_project_estimate, against
 * the database of a fresh TestAppFolder. Each test seeds rows with the project_seed helpers, runs
 * the copy on the ConClass connection, and reads the results back as text with row_texts or the
 * folder's count and value queries. The cases cover which tables follow the source's ratings, how
 * record numbers continue from the largest, the 32-bit limit on them, which source row supplies
 * the figures, and that a failed copy leaves every table as it was.
 */
#include "db/conclass.h"
#include "db/sql.h"
#include "project_seed.h"
#include "projects/project_copy.h"
#include "projects/project_store.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QTest>
#include <memory>

using namespace quorva;
using namespace project_seed;

namespace {

// The twelve figure columns of a project row, so the new project's figures can be compared with
// the source's, or checked to be all Null, in one query.
const QString kFigures = QStringLiteral(
    "select fqm_xv_est_size, fqm_xv_est_effort, fqm_xv_productivity, fqm_xv_pd_cost, "
    "fqm_xv_cost1, fqm_xv_qt1, fqm_xv_utrt1, fqm_xv_cost2, fqm_xv_cost10, fqm_xv_qt10, "
    "fqm_xv_utrt10, fqm_xv_cost5 from project where fqm_xv_project_id = ?");

// Runs the query and turns each row into one string, with its fields joined by '|' and Null
// written as "<null>", so Null and empty text compare differently. For example, a row of "New one"
// and Null gives "New one|<null>". A failed query ends the whole run through qFatal rather than
// returning an empty list.
QStringList row_texts(TestAppFolder& folder, const QString& sql, const QVariantList& values) {
    QStringList texts;
    const Result<QList<QSqlRecord>> rows = select_rows(folder.db(), sql, values);
    if (!rows)
        qFatal("%s", qPrintable(rows.error));
    for (const QSqlRecord& row : rows.value) {
        QStringList fields;
        for (int i = 0; i < row.count(); ++i)
            fields << (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
        texts << fields.join(u'|');
    }
    return texts;
}

// Details for the copied project, with a fixed type and dates that copiesAsFarAsTheRatingsAllow
// expects to read back from the new project row.
ProjectDetails copy_details(const QString& id, const QString& name) {
    return {id, name, QStringLiteral("Maintenance"), QDate(2024, 5, 1), QDate(2024, 6, 28)};
}

} // namespace

class TestProjectCopy : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copiesAsFarAsTheRatingsAllow_data();
    void copiesAsFarAsTheRatingsAllow();
    void recordNumbersFollowTheLargest_data();
    void recordNumbersFollowTheLargest();
    void recordNumbersStayWithin32Bits();
    void figuresComeFromTheFirstProjectRowOfTheSource();
    void failureLeavesNothingBehind_data();
    void failureLeavesNothingBehind();

private:
    // Rebuilt by init before each test function and each data row, so every row starts with its
    // own database.
    std::unique_ptr<TestAppFolder> folder_;
    std::unique_ptr<ScriptedMessages> messages_;
    std::unique_ptr<ConClass> con_;
};

void TestProjectCopy::init() {
    folder_ = std::make_unique<TestAppFolder>();
    messages_ = std::make_unique<ScriptedMessages>();
    con_ = std::make_unique<ConClass>();
    // A failed open fails init, and the test body is not run.
    QVERIFY(con_->conopen());
}

// No step of a copy shows a message: failures come back to the window that asked.
void TestProjectCopy::cleanup() {
    QVERIFY2(messages_->shown().isEmpty(), qPrintable(messages_->texts().join(u'\n')));
    // Released in the reverse order of their creation in init.
    con_.reset();
    messages_.reset();
    folder_.reset();
}

void TestProjectCopy::copiesAsFarAsTheRatingsAllow_data() {
    QTest::addColumn<bool>("ratings");
    QTest::addColumn<bool>("summary");
    QTest::newRow("ratings and summary") << true << true;
    QTest::newRow("no ratings: components only") << false << true;
    QTest::newRow("ratings but no summary") << true << false;
}

void TestProjectCopy::copiesAsFarAsTheRatingsAllow() {
    QFETCH(bool, ratings);
    QFETCH(bool, summary);
    TestAppFolder& folder = *folder_;
    // OTHER gets its own component, ratings and summary, so a copy that did not filter on the
    // source ID would show extra rows.
    add_project(folder, QStringLiteral("SRC"), QStringLiteral("Source"));
    set_figures(folder, QStringLiteral("SRC"));
    add_project(folder, QStringLiteral("OTHER"), QStringLiteral("Other"));
    add_component(folder, QStringLiteral("SRC"), QStringLiteral("Billing"),
                  QStringLiteral("Enter invoice"));
    add_component(folder, QStringLiteral("OTHER"), QStringLiteral("Other"),
                  QStringLiteral("Not mine"));
    // Stored values travel as they are: an empty module, a name with an apostrophe, a Null count.
    add_component(folder, QStringLiteral("SRC"), QString(""), QStringLiteral("Customer's file"),
                  QVariant(), QVariant(), 12);
    add_ratings(folder, QStringLiteral("OTHER"), 3);
    add_summary(folder, QStringLiteral("OTHER"), 500);
    if (ratings) {
        add_ratings(folder, QStringLiteral("SRC"), 1);
        // The two SRC ratings rows differ (1 and 4), so comparing against the first one by rowid
        // proves which one was taken.
        add_ratings(folder, QStringLiteral("SRC"), 4); // only the first ratings row is copied
    }
    if (summary) {
        add_summary(folder, QStringLiteral("SRC"), 10);
        add_summary(folder, QStringLiteral("SRC"), 40); // every summary row is copied
    }
    ConClass& con = *con_;
    // Creates project NEW from the given details and copies SRC's estimate into it in one call.
    const SqlResult result = ProjectStore(con).add_copied_project(
        copy_details(QStringLiteral("NEW"), QStringLiteral("New one")), QStringLiteral("SRC"));
    QVERIFY2(result.ok, qPrintable(result.error));

    // Besides the given details, the new row must carry "Function Points" in fqm_et_est_tech,
    // which copy_details does not supply.
    QCOMPARE(
        row_texts(folder,
                  QStringLiteral("select fqm_xv_project_name, fqm_xv_project_type, "
                                 "fqm_xv_project_start_date, fqm_xv_project_end_date, "
                                 "fqm_et_est_tech from project where fqm_xv_project_id = ?"),
                  {QStringLiteral("NEW")}),
        QStringList{QStringLiteral("New one|Maintenance|2024-05-01|2024-06-28|Function Points")});
    // typeof(fqm_xv_ftrs) is selected so that a Null count must stay Null, not turn into 0 or
    // empty text; ordering by rowid also checks that rows keep their source order.
    const QString components = QStringLiteral(
        "select fqm_xv_module, fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity, "
        "fqm_xv_ftrs, typeof(fqm_xv_ftrs), fqm_xv_dets from tqmxv_component "
        "where fqm_xv_projectid = ? order by rowid");
    QCOMPARE(row_texts(folder, components, {QStringLiteral("NEW")}),
             row_texts(folder, components, {QStringLiteral("SRC")}));
    // 5 rows: the two of SRC, the one of OTHER and the two copied to NEW.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 5);

    // Only the first SRC ratings row by rowid is compared, matching the single row the copy
    // writes.
    const QString vaf = QStringLiteral("select * from tqmxv_VAF where fqm_xv_projectid = ? "
                                       "order by rowid limit 1");
    const QString summaries =
        QStringLiteral("select * from report_fp where projectid = ? order by rowid");
    // Drops the text up to the first '|', that is the first column, so rows of NEW and SRC compare
    // equal when all other fields match.
    const auto without_project = [](QStringList rows) {
        for (QString& row : rows)
            row = row.section(u'|', 1);
        return rows;
    };
    if (ratings) {
        QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_VAF where "
                                             "fqm_xv_projectid = 'NEW'")),
                 1);
        QCOMPARE(without_project(row_texts(folder, vaf, {QStringLiteral("NEW")})),
                 without_project(row_texts(folder, vaf, {QStringLiteral("SRC")})));
        // Both SRC summary rows, 10 and 40, must appear for NEW in the same order.
        QCOMPARE(without_project(row_texts(folder, summaries, {QStringLiteral("NEW")})),
                 without_project(row_texts(folder, summaries, {QStringLiteral("SRC")})));
        QCOMPARE(row_texts(folder, kFigures, {QStringLiteral("NEW")}),
                 row_texts(folder, kFigures, {QStringLiteral("SRC")}));
    } else {
        // The ratings decide: no ratings, no summary and no figures.
        QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_VAF where "
                                             "fqm_xv_projectid = 'NEW'")),
                 0);
        QCOMPARE(folder.count(QStringLiteral("select count(*) from report_fp where "
                                             "projectid = 'NEW'")),
                 0);
        // With no ratings, all twelve figures of the new project stay Null.
        QCOMPARE(row_texts(folder, kFigures, {QStringLiteral("NEW")}),
                 QStringList{QStringLiteral("<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
                                            "<null>|<null>|<null>|<null>|<null>")});
    }
    // The source is left as it was.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                         "fqm_xv_projectid = 'SRC'")),
             2);
}

void TestProjectCopy::recordNumbersFollowTheLargest_data() {
    // The rows are added under project OLD, which has no project row, so the numbering must look
    // at the whole table and not at one project.
    QTest::addColumn<QVariantList>("existing"); // record numbers of other projects' rows
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("empty table starts at 1") << QVariantList{} << QList<qint64>{1, 2, 3};
    QTest::newRow("only rows without numbers")
        << QVariantList{QVariant(), QVariant()} << QList<qint64>{1, 2, 3};
    // The largest number present (9) is used, and the Null in the last row is skipped: 10, 11 and
    // 12.
    QTest::newRow("last row has no number")
        << QVariantList{4, 9, QVariant()} << QList<qint64>{10, 11, 12};
    // The largest, 40000, comes before 7 in the table, so the numbering cannot simply follow the
    // last row.
    QTest::newRow("largest is not the last")
        << QVariantList{40000, 7} << QList<qint64>{40001, 40002, 40003};
    // An empty text value counts as no number, so numbering continues from 5.
    QTest::newRow("empty text is no number")
        << QVariantList{5, QString()} << QList<qint64>{6, 7, 8};
}

void TestProjectCopy::recordNumbersFollowTheLargest() {
    QFETCH(QVariantList, existing);
    QFETCH(QList<qint64>, expected);
    TestAppFolder& folder = *folder_;
    add_project(folder, QStringLiteral("SRC"), QStringLiteral("Source"));
    add_project(folder, QStringLiteral("NEW"), QStringLiteral("New"));
    for (const QVariant& recno : existing)
        add_component(folder, QStringLiteral("OLD"), QStringLiteral("M"),
                      QStringLiteral("Old %1").arg(recno.toString()), recno);
    for (const char* name : {"First", "Second", "Third"})
        add_component(folder, QStringLiteral("SRC"), QStringLiteral("M"), QLatin1String(name));
    ConClass& con = *con_;
    // Copies into the existing project NEW without going through ProjectStore, so only the
    // estimate tables are written.
    const SqlResult result =
        copy_project_estimate(con.cn(), QStringLiteral("SRC"), QStringLiteral("NEW"));
    QVERIFY2(result.ok, qPrintable(result.error));
    QList<qint64> numbers;
    QStringList names;
    const Result<QList<QSqlRecord>> rows = select_rows(
        folder.db(), QStringLiteral("select fqm_xv_recno, fqm_xv_comp_desc from tqmxv_component "
                                    "where fqm_xv_projectid = 'NEW' order by rowid"));
    for (const QSqlRecord& row : rows.value) {
        numbers << row.value(0).toLongLong();
        names << row.value(1).toString();
    }
    QCOMPARE(numbers, expected);
    // The names show that the three numbers went to the three source rows in source order.
    QCOMPARE(names, (QStringList{"First", "Second", "Third"}));
}

void TestProjectCopy::recordNumbersStayWithin32Bits() {
    TestAppFolder& folder = *folder_;
    add_project(folder, QStringLiteral("SRC"), QStringLiteral("Source"));
    // 2147483646 is one below the largest 32-bit signed integer, so exactly one more number,
    // 2147483647, can be given.
    add_component(folder, QStringLiteral("OLD"), QStringLiteral("M"), QStringLiteral("Old"),
                  2147483646);
    add_component(folder, QStringLiteral("SRC"), QStringLiteral("M"), QStringLiteral("A"));
    ConClass& con = *con_;
    // One number is left: one component fits, two do not.
    QVERIFY(ProjectStore(con).add_copied_project(
        copy_details(QStringLiteral("N1"), QStringLiteral("N1")), QStringLiteral("SRC")));
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_recno from tqmxv_component where "
                                       "fqm_xv_projectid = 'N1'"))
                 .toLongLong(),
             2147483647LL);
    // The second copy would need 2147483648, which is past 32 bits, so it must fail with an error
    // instead of writing a number.
    const SqlResult full = ProjectStore(con).add_copied_project(
        copy_details(QStringLiteral("N2"), QStringLiteral("N2")), QStringLiteral("SRC"));
    QVERIFY(!full.ok);
    QVERIFY(!full.error.isEmpty());
    // The failure also removes the project row for N2, not only its components.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project where "
                                         "fqm_xv_project_id = 'N2'")),
             0);
    // 3 components: OLD's, SRC's and the one copied to N1.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 3);
}

void TestProjectCopy::figuresComeFromTheFirstProjectRowOfTheSource() {
    // Two projects may share an ID; the estimate keeps its figures in the first of them.
    TestAppFolder& folder = *folder_;
    add_project(folder, QStringLiteral("SRC"), QStringLiteral("Source"));
    // A second project row with the same ID SRC and a different name, whose est_size stays unset.
    add_project(folder, QStringLiteral("SRC"), QStringLiteral("Same ID, other name"));
    folder.exec(QStringLiteral("update project set fqm_xv_est_size = ? where fqm_xv_project_id "
                               "= 'SRC' and fqm_xv_project_name = 'Source'"),
                {77.5});
    // Ratings are needed for the figures to be copied at all, as copiesAsFarAsTheRatingsAllow
    // shows.
    add_ratings(folder, QStringLiteral("SRC"));
    add_project(folder, QStringLiteral("NEW"), QStringLiteral("New"));
    ConClass& con = *con_;
    QVERIFY(copy_project_estimate(con.cn(), QStringLiteral("SRC"), QStringLiteral("NEW")));
    // 77.5 is only in the first SRC row, so reading it back proves that row supplied the figures.
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_est_size from project where "
                                       "fqm_xv_project_id = 'NEW'"))
                 .toDouble(),
             77.5);
}

void TestProjectCopy::failureLeavesNothingBehind_data() {
    QTest::addColumn<QString>("failingTable");
    // One row per table, so the failure is raised in each table the copy writes.
    QTest::newRow("components") << "tqmxv_component";
    QTest::newRow("ratings") << "tqmxv_VAF";
    QTest::newRow("summary") << "report_fp";
}

void TestProjectCopy::failureLeavesNothingBehind() {
    QFETCH(QString, failingTable);
    TestAppFolder& folder = *folder_;
    add_project(folder, QStringLiteral("SRC"), QStringLiteral("Source"));
    set_figures(folder, QStringLiteral("SRC"));
    add_component(folder, QStringLiteral("SRC"), QStringLiteral("M"), QStringLiteral("A"));
    add_component(folder, QStringLiteral("SRC"), QStringLiteral("M"), QStringLiteral("B"));
    add_ratings(folder, QStringLiteral("SRC"));
    add_summary(folder, QStringLiteral("SRC"));
    // The disk fills up while the copy writes its second row of the table.
    folder.exec(QStringLiteral("create trigger disk_full before insert on %1 when "
                               "(select count(*) from %1) >= 1 begin "
                               "select raise(abort, 'database or disk is full'); end")
                    .arg(failingTable));
    // Row counts of the four tables the copy touches, in a fixed order, for comparison before and
    // after.
    const auto count_all = [&folder] {
        QList<int> counts;
        for (const char* table : {"project", "tqmxv_component", "tqmxv_VAF", "report_fp"})
            counts << folder.count(QStringLiteral("select count(*) from %1").arg(table));
        return counts;
    };
    const QList<int> before = count_all();
    ConClass& con = *con_;
    const SqlResult result = ProjectStore(con).add_copied_project(
        copy_details(QStringLiteral("NEW"), QStringLiteral("New")), QStringLiteral("SRC"));
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("disk is full")), qPrintable(result.error));
    // Equal counts in all four tables show that rows written before the failing insert, including
    // the new project row, were undone.
    QCOMPARE(count_all(), before);

    // The estimate alone, into an existing project: the same all or nothing.
    add_project(folder, QStringLiteral("NEW"), QStringLiteral("New"));
    const QList<int> withProject = count_all();
    // The same failure through copy_project_estimate into a project that already exists.
    QVERIFY(!copy_project_estimate(con.cn(), QStringLiteral("SRC"), QStringLiteral("NEW")).ok);
    QCOMPARE(count_all(), withProject);
    // The figures written to NEW before the failure must be undone too, so est_size stays Null.
    QVERIFY(folder
                .value(QStringLiteral("select fqm_xv_est_size from project where "
                                      "fqm_xv_project_id = 'NEW'"))
                .isNull());
    // The connection is usable afterwards.
    folder.exec(QStringLiteral("drop trigger disk_full"));
    // With the trigger gone, the same copy on the same connection must now succeed.
    QVERIFY(copy_project_estimate(con.cn(), QStringLiteral("SRC"), QStringLiteral("NEW")));
}

// Builds a main that runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestProjectCopy)
#include "tst_project_copy.moc"
