// The statement helpers every store is built on: bound values, the find-or-add store of a row,
// the name check, and results that carry the database's reason.
#include "db/sql.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;

namespace {

// kVaf names the table passed to the helpers, while the raw queries below spell it "tqmxv_vaf";
// both reach the same table because SQLite matches table names regardless of case.
const QString kVaf = QStringLiteral("tqmxv_VAF");
const QString kProjectId = QStringLiteral("fqm_xv_projectid");
const QString kReuse = QStringLiteral("fqm_xv_reuse");

// Refuses every insert or update of a table, as a full disk would.
void refuse(TestAppFolder& folder, const QString& kind, const QString& table) {
    // The trigger fires before each insert or update of the table and aborts that statement with
    // the message "disk full". failuresCarryTheDatabasesReason looks for that text in the helpers'
    // errors. The kind goes into the trigger name, so one insert trigger and one update trigger
    // can exist on the same table.
    folder.exec(QStringLiteral("create trigger refuse_%1 before %1 on %2 begin "
                               "select raise(abort, 'disk full'); end")
                    .arg(kind, table));
}

} // namespace

// Each private slot is one QTest case, and the slots ending in _data supply the rows for the slot
// of the same name. init and cleanup give every case, and every data row, a database of its own.
class TestSql : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storeRowAddsThenUpdatesTheFirstMatch();
    void storeRowMatchesNullKeys();
    void insertRowAppendsInStoredOrder();
    void valuesWithApostrophesAreBound();
    void bindTextNeverGivesNull_data();
    void bindTextNeverGivesNull();
    void identifiers_data();
    void identifiers();
    void namesThatAreNotIdentifiersAreRefused_data();
    void namesThatAreNotIdentifiersAreRefused();
    void failuresCarryTheDatabasesReason_data();
    void failuresCarryTheDatabasesReason();
    void readsReturnRowsInQueryOrder();

private:
    // This is a pointer so that init can build a new folder and cleanup can destroy it around each
    // case. Rows written by one case therefore never reach the next.
    std::unique_ptr<TestAppFolder> folder_;
};

void TestSql::init() {
    folder_ = std::make_unique<TestAppFolder>();
}

void TestSql::cleanup() {
    folder_.reset();
}

void TestSql::storeRowAddsThenUpdatesTheFirstMatch() {
    TestAppFolder& folder = *folder_;
    const Columns key{{kProjectId, QStringLiteral("P1")}};
    // The table has no row for P1 yet, so this first call has to add one.
    Result<StoreOutcome> stored = store_row(folder.db(), kVaf, key, {{kReuse, 3}});
    QVERIFY2(stored, qPrintable(stored.error));
    QCOMPARE(stored.value, StoreOutcome::Added);
    // The same key now finds the row added above. Only fqm_xv_ou is set here, so fqm_xv_reuse
    // keeps the 3 from the first call.
    stored = store_row(folder.db(), kVaf, key, {{QStringLiteral("fqm_xv_ou"), 2}});
    QVERIFY2(stored, qPrintable(stored.error));
    QCOMPARE(stored.value, StoreOutcome::Updated);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_vaf")), 1);
    // The sum is 3 + 2 = 5 because both calls wrote to one row.
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_reuse + fqm_xv_ou from tqmxv_vaf")).toInt(),
             5);

    // With two matching rows, the first in stored order is the one changed.
    folder.exec(QStringLiteral("insert into tqmxv_vaf (fqm_xv_projectid) values ('P1')"));
    // Two rows now match P1. The update must touch only the earlier one by rowid, which ends up
    // with 5. The later row keeps its default of 0, as the next two checks read.
    stored = store_row(folder.db(), kVaf, key, {{kReuse, 5}});
    QCOMPARE(stored.value, StoreOutcome::Updated);
    QCOMPARE(
        folder.value(QStringLiteral("select fqm_xv_reuse from tqmxv_vaf order by rowid")).toInt(),
        5);
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_reuse from tqmxv_vaf order by rowid desc"))
                 .toInt(),
             0);

    // A key only: the row is found (or added) and nothing else changes.
    stored = store_row(folder.db(), kVaf, key, {});
    // With an empty value list, finding the row still counts as Updated, and the count of 2 shows
    // that nothing was added.
    QCOMPARE(stored.value, StoreOutcome::Updated);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_vaf")), 2);
}

void TestSql::storeRowMatchesNullKeys() {
    // A key column that is Null in the table finds that row instead of adding another.
    TestAppFolder& folder = *folder_;
    folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, "
                               "fqm_xv_comp_desc) values ('P1', null, 'Old')"));
    // The default QVariant is a null value. In SQL, "= null" matches no row, so this test expects
    // store_row to compare a null key with "is null"; otherwise it would add a second row.
    const Columns key{{kProjectId, QStringLiteral("P1")}, {QStringLiteral("fqm_xv_module"), {}}};
    const Result<StoreOutcome> stored =
        store_row(folder.db(), QStringLiteral("tqmxv_component"), key,
                  {{QStringLiteral("fqm_xv_comp_desc"), QStringLiteral("New")}});
    QCOMPARE(stored.value, StoreOutcome::Updated);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_comp_desc from tqmxv_component")),
             QVariant(QStringLiteral("New")));
}

void TestSql::insertRowAppendsInStoredOrder() {
    TestAppFolder& folder = *folder_;
    // The ids go in out of alphabetical order so that reading them back "order by rowid" proves
    // the insert order is kept rather than sorted.
    for (const QString& id : {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}) {
        const SqlResult added = insert_row(folder.db(), kVaf, {{kProjectId, id}, {kReuse, 4}});
        QVERIFY2(added, qPrintable(added.error));
    }
    const Result<QList<QSqlRecord>> rows = select_rows(
        folder.db(), QStringLiteral("select fqm_xv_projectid, fqm_xv_reuse, fqm_xv_ou from "
                                    "tqmxv_vaf order by rowid"));
    QVERIFY(rows);
    QStringList read;
    for (const QSqlRecord& row : rows.value)
        read << QStringLiteral("%1 %2 %3")
                    .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString());
    QCOMPARE(read, (QStringList{"B 4 0", "A 4 0", "C 4 0"})); // unset columns take their default
}

void TestSql::valuesWithApostrophesAreBound() {
    TestAppFolder& folder = *folder_;
    // The text holds apostrophes and a second statement. Pasted into SQL it would end the literal
    // early, so every helper below must pass it as a bound value.
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE project; --");
    const QString table = QStringLiteral("tqmxv_component");
    const Columns key{{kProjectId, QStringLiteral("X")},
                      {QStringLiteral("fqm_xv_module"), hostile}};
    // First a row is added with the text as a key, then the same key finds that row and the text
    // is written as a value.
    QCOMPARE(store_row(folder.db(), table, key, {}).value, StoreOutcome::Added);
    QCOMPARE(
        store_row(folder.db(), table, key, {{QStringLiteral("fqm_xv_comp_desc"), hostile}}).value,
        StoreOutcome::Updated);
    QVERIFY(insert_row(folder.db(), table, {{kProjectId, hostile}}));
    QVERIFY(exec_sql(folder.db(),
                     QStringLiteral("update tqmxv_component set fqm_xv_dets = 7 where "
                                    "fqm_xv_comp_desc = ?"),
                     {hostile}));

    const Result<QVariant> found =
        select_value(folder.db(),
                     QStringLiteral("select fqm_xv_comp_desc || '|' || fqm_xv_dets from "
                                    "tqmxv_component where fqm_xv_module = ?"),
                     {hostile});
    QVERIFY(found);
    // The concatenation reads back the stored description, a "|" and the 7 set by exec_sql.
    // Together they show that the text was stored unchanged and found again by the bound "where".
    QCOMPARE(found.value.toString(), hostile + QStringLiteral("|7"));
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                         "fqm_xv_projectid = ?"),
                          {hostile}),
             1);
    // This count only succeeds because the project table still exists.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project")), 0);
}

// Both the null QString and the empty one expect "text:". So bind_text gives empty text rather
// than SQL null, while blanks and apostrophes pass through as they are.
void TestSql::bindTextNeverGivesNull_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("null text") << QString() << "text:";
    QTest::newRow("empty text") << QStringLiteral("") << "text:";
    QTest::newRow("blanks kept") << QStringLiteral("  ") << "text:  ";
    QTest::newRow("apostrophe") << QStringLiteral("it's") << "text:it's";
}

void TestSql::bindTextNeverGivesNull() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    TestAppFolder& folder = *folder_;
    QVERIFY(insert_row(folder.db(), QStringLiteral("Tqmxv_CompanyDetails"),
                       {{QStringLiteral("fqm_xv_companyname"), bind_text(text)},
                        {QStringLiteral("fqm_xv_address"), bind_text(text)}}));
    // typeof gives "null" for a null column and coalesce then shows "?". An empty text therefore
    // reads "text:" and a null would read "null:?".
    QCOMPARE(folder
                 .value(QStringLiteral("select typeof(fqm_xv_companyname) || ':' || "
                                       "coalesce(fqm_xv_companyname, '?') from "
                                       "Tqmxv_CompanyDetails"))
                 .toString(),
             stored);
    // The second column went through bind_text as well, so it must not be null either.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from Tqmxv_CompanyDetails where "
                                         "fqm_xv_address is null")),
             0);
    // The same text also finds the row it stored.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from Tqmxv_CompanyDetails where "
                                         "fqm_xv_companyname = ?"),
                          {bind_text(text)}),
             1);
}

// The rows accept only names made of ASCII letters, digits and underscores that do not start with
// a digit. Empty names, spaces, punctuation, quotes, accented letters and a trailing line break
// are all refused.
void TestSql::identifiers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("table") << "project" << true;
    QTest::newRow("mixed case") << "Tqmxv_CompanyDetails" << true;
    QTest::newRow("leading underscore") << "_x1" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading digit") << "1abc" << false;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("statement") << "project; drop table project" << false;
    QTest::newRow("expression") << "a=1 or 1" << false;
    QTest::newRow("dash") << "a-b" << false;
    QTest::newRow("quoted") << "\"project\"" << false;
    QTest::newRow("accented letter") << "caf\u00e9" << false;
    QTest::newRow("trailing line break") << "project\n" << false;
}

void TestSql::identifiers() {
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(is_identifier(name), plain);
}

// Each row puts a bad name in just one place (the table, the key column or the value column), so
// each place is checked on its own.
void TestSql::namesThatAreNotIdentifiersAreRefused_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("valueColumn");
    QTest::newRow("table") << "project; drop table project"
                           << "fqm_xv_project_id"
                           << "fqm_xv_project_name";
    QTest::newRow("key column") << "project"
                                << "a=1 or 1"
                                << "fqm_xv_project_name";
    QTest::newRow("value column") << "project"
                                  << "fqm_xv_project_id"
                                  << "fqm_xv_project_name = 'x', fqm_xv_project_type";
}

void TestSql::namesThatAreNotIdentifiersAreRefused() {
    QFETCH(QString, table);
    QFETCH(QString, keyColumn);
    QFETCH(QString, valueColumn);
    TestAppFolder& folder = *folder_;
    // This row is the only one before the calls. If either helper ran any statement, the count
    // would change or its name would stop being null.
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id) values ('P1')"));
    const Result<StoreOutcome> stored =
        store_row(folder.db(), table, {{keyColumn, QStringLiteral("P1")}},
                  {{valueColumn, QStringLiteral("x")}});
    QVERIFY(!stored);
    QVERIFY(!stored.error.isEmpty());
    const SqlResult added =
        insert_row(folder.db(), table,
                   {{keyColumn, QStringLiteral("P2")}, {valueColumn, QStringLiteral("x")}});
    QVERIFY(!added);
    QVERIFY(!added.error.isEmpty());
    // Nothing ran.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project")), 1);
    QVERIFY(folder.value(QStringLiteral("select fqm_xv_project_name from project")).isNull());
}

// The first column picks which helper to call in the test below. The second is a piece of SQLite's
// own message that the helper's error must contain.
void TestSql::failuresCarryTheDatabasesReason_data() {
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("reason");
    QTest::newRow("select_rows, no such table") << "select_rows"
                                                << "no such table";
    QTest::newRow("select_value, syntax") << "select_value"
                                          << "syntax error";
    QTest::newRow("exec_sql, refused") << "exec_sql"
                                       << "disk full";
    QTest::newRow("insert_row, refused") << "insert_row"
                                         << "disk full";
    QTest::newRow("store_row adding, refused") << "store_row add"
                                               << "disk full";
    QTest::newRow("store_row updating, refused") << "store_row update"
                                                 << "disk full";
    QTest::newRow("store_row finding, no such column") << "store_row find"
                                                       << "no such column";
}

void TestSql::failuresCarryTheDatabasesReason() {
    QFETCH(QString, helper);
    QFETCH(QString, reason);
    TestAppFolder& folder = *folder_;
    // The OLD row with reuse 1 is written before the triggers exist. The last two checks then
    // prove that no helper changed it or added another row.
    folder.exec(QStringLiteral("insert into tqmxv_vaf (fqm_xv_projectid, fqm_xv_reuse) values "
                               "('OLD', 1)"));
    refuse(folder, QStringLiteral("insert"), kVaf);
    refuse(folder, QStringLiteral("update"), kVaf);
    const QSqlDatabase db = folder.db();

    // Each branch leaves its outcome here, so the checks after the branches apply to every helper.
    SqlResult result;
    if (helper == QLatin1String("select_rows")) {
        const auto read = select_rows(db, QStringLiteral("select * from no_such_table"));
        // On failure, a read gives back no rows, and select_value below gives an invalid QVariant.
        QVERIFY(read.value.isEmpty());
        result = read;
    } else if (helper == QLatin1String("select_value")) {
        const auto read = select_value(db, QStringLiteral("select from where"));
        QVERIFY(!read.value.isValid());
        result = read;
    } else if (helper == QLatin1String("exec_sql")) {
        result = exec_sql(db, QStringLiteral("update tqmxv_vaf set fqm_xv_reuse = 2"));
    } else if (helper == QLatin1String("insert_row")) {
        result = insert_row(db, kVaf, {{kProjectId, QStringLiteral("NEW")}});
    } else if (helper == QLatin1String("store_row add")) {
        // No row has the key NEW, so store_row goes on to insert, and the insert trigger refuses
        // it.
        result = store_row(db, kVaf, {{kProjectId, QStringLiteral("NEW")}}, {{kReuse, 2}});
    } else if (helper == QLatin1String("store_row update")) {
        // OLD exists, so store_row reaches the update, and the update trigger refuses it.
        result = store_row(db, kVaf, {{kProjectId, QStringLiteral("OLD")}}, {{kReuse, 2}});
    } else {
        // The unknown key column makes the find step fail before any write is tried.
        result = store_row(db, kVaf, {{QStringLiteral("no_such_column"), 1}}, {{kReuse, 2}});
    }
    QVERIFY(!result);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_vaf")), 1);
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_reuse from tqmxv_vaf")).toInt(), 1);
}

void TestSql::readsReturnRowsInQueryOrder() {
    TestAppFolder& folder = *folder_;
    // The ids go in as C, A, B, so a result that had been sorted would show up as different.
    for (const char* id : {"C", "A", "B"})
        folder.exec(QStringLiteral("insert into project (fqm_xv_project_id) values (?)"),
                    {QString::fromLatin1(id)});
    const Result<QList<QSqlRecord>> rows = select_rows(
        folder.db(), QStringLiteral("select fqm_xv_project_id from project order by rowid"));
    QVERIFY(rows);
    QStringList ids;
    for (const QSqlRecord& row : rows.value)
        ids << row.value(0).toString();
    QCOMPARE(ids, (QStringList{"C", "A", "B"}));

    // An empty result is a success with nothing in it, told apart from a failure.
    const Result<QVariant> none =
        select_value(folder.db(), QStringLiteral("select fqm_xv_project_id from project where 0"));
    QVERIFY(none);
    QVERIFY(!none.value.isValid());
    const Result<QList<QSqlRecord>> empty =
        select_rows(folder.db(), QStringLiteral("select * from project where 0"));
    QVERIFY(empty);
    QVERIFY(empty.value.isEmpty());
}

// The tests run without a GUI application, since they use no widgets.
QTEST_GUILESS_MAIN(TestSql)
#include "tst_sql.moc"
