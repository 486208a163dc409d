#include "db/conclass.h"
#include "db/sql.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace quorva;

class TestConClass : public QObject {
    Q_OBJECT
private slots:
    void openCloseReopen();
    void connectionsAreIndependent();
    void missingFileIsReportedAndNotCreated();
    void fileThatIsNotADatabaseIsReported();
    void releaseGivesAFreshClosedConnection();
    void storeRowAddsThenUpdatesTheFirstMatch();
    void valuesWithApostrophesAreBound();
    void storeRowRefusesNamesThatAreNotIdentifiers();
};

void TestConClass::openCloseReopen() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(!con.is_open());
    QVERIFY(con.conopen());
    QVERIFY(con.is_open());
    QCOMPARE(select_value(con.cn(), QStringLiteral("PRAGMA journal_mode")).toString(),
             QStringLiteral("delete"));
    con.conclose();
    QVERIFY(!con.is_open());
    con.conclose(); // closing a closed connection does nothing
    QVERIFY(con.conopen());
    QVERIFY(con.conopen()); // reopening an open connection closes it first
    QCOMPARE(select_value(con.cn(), QStringLiteral("select count(*) from project")).toInt(), 0);
    QVERIFY(messages.shown().isEmpty());
}

void TestConClass::connectionsAreIndependent() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass first;
    ConClass second;
    QVERIFY(first.conopen());
    QVERIFY(second.conopen());
    QVERIFY(first.cn().connectionName() != second.cn().connectionName());
    QVERIFY(exec_sql(first.cn(),
                     QStringLiteral("insert into project (fqm_xv_project_id) values (?)"),
                     {QStringLiteral("P1")}));
    first.conclose();
    QVERIFY(second.is_open());
    QCOMPARE(select_value(second.cn(), QStringLiteral("select count(*) from project")).toInt(), 1);
}

void TestConClass::missingFileIsReportedAndNotCreated() {
    TestAppFolder folder;
    ScriptedMessages messages;
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("gone/Velmo.mdb"));
    ConClass con(missing);
    QVERIFY(!con.conopen());
    QVERIFY(!con.is_open());
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Plain);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Quorva"));
    QVERIFY(messages.last_text().contains(QStringLiteral("Velmo.mdb")));
    // The caller carries on: statements simply fail on the closed connection.
    SqlResult result;
    select_rows(con.cn(), QStringLiteral("select * from project"), {}, &result);
    QVERIFY(!result.ok);
}

void TestConClass::fileThatIsNotADatabaseIsReported() {
    TestAppFolder folder;
    ScriptedMessages messages;
    const QString bogus = QDir(folder.path()).filePath(QStringLiteral("bogus.mdb"));
    QFile file(bogus);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    ConClass con(bogus);
    QVERIFY(!con.conopen());
    QVERIFY(!con.is_open());
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(!messages.last_text().isEmpty());
}

void TestConClass::releaseGivesAFreshClosedConnection() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(con.conopen());
    const QString before = con.cn().connectionName();
    con.release();
    QVERIFY(!con.is_open());
    QVERIFY(!QSqlDatabase::contains(before));
    QVERIFY(!con.cn().isOpen());
    QVERIFY(con.conopen());
}

void TestConClass::storeRowAddsThenUpdatesTheFirstMatch() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(con.conopen());
    const QString table = QStringLiteral("tqmxv_VAF");
    const Columns key{{QStringLiteral("fqm_xv_projectid"), QStringLiteral("P1")}};
    QCOMPARE(store_row(con.cn(), table, key, {{QStringLiteral("fqm_xv_reuse"), 3}}),
             StoreOutcome::Added);
    QCOMPARE(store_row(con.cn(), table, key, {{QStringLiteral("fqm_xv_ou"), 2}}),
             StoreOutcome::Updated);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_vaf")), 1);
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_reuse + fqm_xv_ou from tqmxv_vaf")).toInt(),
             5);
    // With two matching rows, the first in stored order is the one changed.
    folder.exec(QStringLiteral("insert into tqmxv_vaf (fqm_xv_projectid) values ('P1')"));
    QCOMPARE(store_row(con.cn(), table, key, {{QStringLiteral("fqm_xv_reuse"), 5}}),
             StoreOutcome::Updated);
    QCOMPARE(
        folder.value(QStringLiteral("select fqm_xv_reuse from tqmxv_vaf order by rowid")).toInt(),
        5);
    QCOMPARE(folder.value(QStringLiteral("select fqm_xv_reuse from tqmxv_vaf order by rowid desc"))
                 .toInt(),
             0);
}

void TestConClass::valuesWithApostrophesAreBound() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(con.conopen());
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE project; --");
    const Columns key{{QStringLiteral("fqm_xv_projectid"), QStringLiteral("X")},
                      {QStringLiteral("fqm_xv_module"), hostile}};
    QCOMPARE(store_row(con.cn(), QStringLiteral("tqmxv_component"), key, {}), StoreOutcome::Added);
    QCOMPARE(store_row(con.cn(), QStringLiteral("tqmxv_component"), key,
                       {{QStringLiteral("fqm_xv_comp_desc"), hostile}}),
             StoreOutcome::Updated);
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_comp_desc from tqmxv_component where "
                                       "fqm_xv_module = ?"),
                        {hostile})
                 .toString(),
             hostile);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from project")), 0);
}

void TestConClass::storeRowRefusesNamesThatAreNotIdentifiers() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(con.conopen());
    QString error;
    QCOMPARE(store_row(con.cn(), QStringLiteral("project; drop table project"),
                       {{QStringLiteral("fqm_xv_project_id"), 1}}, {}, &error),
             StoreOutcome::Failed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(store_row(con.cn(), QStringLiteral("project"), {{QStringLiteral("a=1 or 1"), 1}}, {}),
             StoreOutcome::Failed);
}

QTEST_GUILESS_MAIN(TestConClass)
#include "tst_conclass.moc"
