/*
 * Qt Test cases for the database that deliver_database writes, reached through the TestAppFolder
 * that each case creates. They pin down the contract other code reads against: table and column
 * names that answer in any letter case, columns at fixed positions, zero defaults, seeded guidance
 * and activity rows, numeric conversion on write, and the component indexes that a project's
 * queries use. They also check that delivery never overwrites an existing file, and how
 * split_sql_statements treats quotes and comments.
 */
#include "db/conclass.h"
#include "db/delivery.h"
#include "db/sql.h"
#include "support/test_app_folder.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

using namespace quorva;

namespace {
// Fourteen names in the order of the guidance rows; with six rows each they account for all 84
// rows.
const QStringList kCharacteristics = {"Data Communications", "Distributed Data Processing",
                                      "Performance",         "Heavily Used Configuration",
                                      "Transaction Rate",    "Online Data Entry",
                                      "End-User Efficiency", "Online Update",
                                      "Complex Processing",  "Reusability",
                                      "Installation Ease",   "Operational Ease",
                                      "Multiple Sites",      "Facilitate Change"};
}

class TestDeliveredDatabase : public QObject {
    Q_OBJECT
private slots:
    void tablesAndColumnsAnswerInAnyCase_data();
    void tablesAndColumnsAnswerInAnyCase();
    void positionalColumnsComeSecond();
    void degreesAndResourcesDefaultToZero();
    void guidanceTextsSixPerCharacteristic();
    void activityTemplateHoldsFiftyFourRows();
    void numericTextIsConvertedOnWrite();
    void distinctReturnsEachNameOnce();
    void componentsAreIndexedByProject();
    void existingFileIsNeverOverwritten();
    void splitterKeepsQuotedSemicolons();
};

void TestDeliveredDatabase::tablesAndColumnsAnswerInAnyCase_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // Ten numbered columns for each of three prefixes: ",fqm_xv_cost1" through ",fqm_xv_utrt10",
    // thirty in all, each with its leading comma.
    QString costs;
    for (const char* prefix : {"fqm_xv_cost", "fqm_xv_qt", "fqm_xv_utrt"})
        for (int i = 1; i <= 10; ++i)
            costs += QStringLiteral(",%1%2").arg(QLatin1String(prefix)).arg(i);
    QString amounts;
    for (int i = 1; i <= 10; ++i)
        amounts += QStringLiteral(",fqm_xv_amt%1").arg(i);
    // The table and column names are spelled in mixed case on purpose; the test lowercases the
    // table and tries each column three ways.
    QTest::newRow("project") << "Project"
                             << "fqm_xv_project_id,fqm_xv_project_name,fqm_xv_project_type,"
                                "fqm_xv_project_start_date,fqm_xv_project_end_date,fqm_et_est_tech,"
                                "fqm_xv_est_size,fqm_xv_est_effort,fqm_xv_productivity,"
                                "fqm_xv_pd_cost" +
                                    costs;
    QTest::newRow("component") << "tqmxv_Component"
                               << "fqm_xv_recno,fqm_xv_projectid,fqm_xv_module,fqm_xv_comp_Desc,"
                                  "fqm_xv_comp_type,fqm_xv_comp_complexity,fqm_xv_ftrs,fqm_xv_dets";
    QTest::newRow("ratings") << "TQMXV_VAF"
                             << "fqm_xv_projectid,fqm_xv_data_comm,fqm_xv_distri_data_proc,"
                                "fqm_xv_performance,fqm_xv_config,fqm_xv_trans_rate,fqm_xv_old,"
                                "fqm_xv_eue,fqm_xv_ou,fqm_xv_complex_proc,fqm_xv_reuse,"
                                "fqm_xv_inst_ease,fqm_xv_ops_ease,fqm_xv_multi_sites,"
                                "fqm_xv_facil_chng";
    QTest::newRow("guidance") << "tqmxv_vaf_aid"
                              << "fqm_xv_gsc,fqm_xv_desc";
    QTest::newRow("summary")
        << "Report_FP"
        << "ProjectId,eilow,eiavg,eihigh,eolow,eoavg,eohigh,eqlow,eqavg,eqhigh,"
           "ilflow,ilfavg,ilfhigh,eiflow,eifavg,eifhigh,eitotal,eototal,"
           "eqtotal,ilftotal,eiftotal,T_UnadjFP,VAF_Total,T_AdjFP,FP_PD,"
           "PerDays";
    QTest::newRow("cost items") << "tqmxv_cost_items"
                                << "fqm_xv_cst_itm_desc,fqm_xv_cst_itm_utrt";
    QTest::newRow("cost report") << "report_costing"
                                 << "fqm_xv_project_id" + costs + amounts +
                                        ",fqm_xv_pd_cost,fqm_xv_estime,fqm_xv_eff_cost,"
                                        "fqm_xv_tot_cost";
    QTest::newRow("organisation") << "Tqmxv_companydetails"
                                  << "fqm_xv_companyname,fqm_xv_address";
    QTest::newRow("holidays") << "TQMXV_HOLIDAYS"
                              << "fqm_xv_holiday";
    QTest::newRow("schedule") << "Schedule"
                              << "fqm_xv_project_id,fqm_xv_kickoff,fqm_xv_reqs,fqm_xv_design,"
                                 "fqm_xv_const,fqm_xv_test,fqm_xv_docs,fqm_xv_trg,fqm_xv_close,"
                                 "fqm_xv_prj_stdt,fqm_xv_anals,fqm_xv_pgmrs,fqm_xv_eff_pd";
    QTest::newRow("activities") << "tqmxv_SCHED_master"
                                << "fqm_xv_task,fqm_xv_percentage";
}

void TestDeliveredDatabase::tablesAndColumnsAnswerInAnyCase() {
    QFETCH(QString, table);
    QFETCH(QString, columns);
    TestAppFolder folder;
    for (const QString& column : columns.split(u',')) {
        // Each column is tried as written, upper-cased and lower-cased, and all three must select
        // without error.
        for (const QString& spelling : {column, column.toUpper(), column.toLower()}) {
            const auto read = select_rows(
                folder.db(), QStringLiteral("select %1 from %2").arg(spelling, table.toLower()));
            // The failure message names the table, the spelling that failed and SQLite's error.
            QVERIFY2(read.ok, qPrintable(table + "." + spelling + ": " + read.error));
        }
    }
}

void TestDeliveredDatabase::positionalColumnsComeSecond() {
    TestAppFolder folder;
    folder.exec("insert into tqmxv_cost_items (fqm_xv_cst_itm_desc, fqm_xv_cst_itm_utrt) "
                "values ('Licence', 2500)");
    // An INSERT with no column list succeeds only when the table has exactly two columns, and it
    // puts the address second.
    folder.exec("insert into Tqmxv_CompanyDetails values ('Acme', 'Street 1')");
    const auto items = select_rows(folder.db(), "select * from tqmxv_cost_items").value;
    // The description of a cost item comes back at position 1 of select *, so a column stands
    // before it in the table.
    QCOMPARE(items.first().value(1).toString(), QStringLiteral("Licence"));
    const auto org = select_rows(folder.db(), "select * from tqmxv_companydetails").value;
    QCOMPARE(org.first().value(1).toString(), QStringLiteral("Street 1"));
}

void TestDeliveredDatabase::degreesAndResourcesDefaultToZero() {
    TestAppFolder folder;
    folder.exec("insert into tqmxv_VAF (fqm_xv_projectid) values ('P1')");
    const QSqlRecord vaf = select_rows(folder.db(), "select * from tqmxv_vaf").value.first();
    // The project id plus fourteen degree columns, one per characteristic.
    QCOMPARE(vaf.count(), 15);
    // Index 0 is the project id; every degree column after it must hold 0, not NULL.
    for (int i = 1; i < vaf.count(); ++i) {
        QVERIFY2(!vaf.value(i).isNull(), qPrintable(vaf.fieldName(i)));
        QCOMPARE(vaf.value(i).toInt(), 0);
    }
    folder.exec("insert into schedule (fqm_xv_project_id, fqm_xv_reqs) values ('P1', 3)");
    QCOMPARE(folder.value("select fqm_xv_anals from schedule").toDouble(), 0.0);
    QCOMPARE(folder.value("select fqm_xv_pgmrs from schedule").toDouble(), 0.0);
    // The resource counts default to 0, while dates such as the kickoff stay NULL.
    QVERIFY(folder.value("select fqm_xv_kickoff from schedule").isNull());
    folder.exec("insert into tqmxv_component (fqm_xv_projectid) values ('P1')");
    // fqm_xv_recno is not filled in automatically on insert.
    QVERIFY(folder.value("select fqm_xv_recno from tqmxv_component").isNull());
}

void TestDeliveredDatabase::guidanceTextsSixPerCharacteristic() {
    TestAppFolder folder;
    const auto rows = select_rows(folder.db(), "select * from tqmxv_vaf_aid order by rowid").value;
    QCOMPARE(rows.size(), 84);
    for (int i = 0; i < rows.size(); ++i) {
        // Integer division maps rows 0 to 5 to the first characteristic; row 83 gives 83 / 6 = 13,
        // the last one.
        QCOMPARE(rows[i].value(0).toString(), kCharacteristics[i / 6]);
        // Each guidance text is longer than 20 characters.
        QVERIFY(rows[i].value(1).toString().size() > 20);
    }
}

void TestDeliveredDatabase::activityTemplateHoldsFiftyFourRows() {
    TestAppFolder folder;
    const auto rows =
        select_rows(folder.db(), "select * from tqmxv_sched_master order by rowid").value;
    QCOMPARE(rows.size(), 54);
    // Rows 1 to 52 must each have a name and a positive percentage; the first and last of the 54
    // rows are not checked here.
    for (int i = 1; i < 53; ++i) {
        QVERIFY(!rows[i].value(0).toString().isEmpty());
        QVERIFY2(rows[i].value(1).toDouble() > 0, qPrintable(rows[i].value(0).toString()));
    }
}

void TestDeliveredDatabase::numericTextIsConvertedOnWrite() {
    TestAppFolder folder;
    folder.exec("insert into tqmxv_cost_items (fqm_xv_cst_itm_desc, fqm_xv_cst_itm_utrt) "
                "values (?, ?)",
                {QStringLiteral("Server"), QStringLiteral("2500")});
    // Reading back "real" shows that the column's REAL affinity converted the numeric text when it
    // was written.
    QCOMPARE(folder.value("select typeof(fqm_xv_cst_itm_utrt) from tqmxv_cost_items").toString(),
             QStringLiteral("real"));
}

void TestDeliveredDatabase::distinctReturnsEachNameOnce() {
    TestAppFolder folder;
    for (const char* id : {"A1", "A2", "B1"})
        folder.exec("insert into project (fqm_xv_project_id, fqm_xv_project_name) values (?, ?)",
                    {QString::fromLatin1(id), QString::fromLatin1(id).left(1)});
    QCOMPARE(
        select_rows(folder.db(), "select distinct(fqm_xv_project_name) from project").value.size(),
        2);
}

void TestDeliveredDatabase::componentsAreIndexedByProject() {
    TestAppFolder folder;
    for (const ComponentIndex& index : component_indexes()) {
        QCOMPARE(folder
                     .value("select tbl_name from sqlite_master where type = 'index' and name = ?",
                            {index.name})
                     .toString(),
                 QStringLiteral("tqmxv_component"));
        // Each leads with the project, so that one project's components are found without a scan.
        QCOMPARE(folder.value("select name from pragma_index_info(?) where seqno = 0", {index.name})
                     .toString(),
                 QStringLiteral("fqm_xv_projectid"));
    }
    // A project's components, as every list, recount and save reads them, go through one.
    const auto plan = select_rows(folder.db(),
                                  "explain query plan select count(*) from tqmxv_component where "
                                  "fqm_xv_projectid = ? group by fqm_xv_comp_type",
                                  {QStringLiteral("P1")});
    QVERIFY(plan);
    QStringList steps;
    for (const QSqlRecord& step : plan.value)
        steps << step.value(QStringLiteral("detail")).toString();
    QVERIFY2(steps.join(u'\n').contains(kComponentIndex), qPrintable(steps.join(u'\n')));
}

void TestDeliveredDatabase::existingFileIsNeverOverwritten() {
    TestAppFolder folder;
    folder.exec("insert into project (fqm_xv_project_id) values ('KEEP')");
    // Delivering onto the folder's existing file succeeds, but reports that nothing was created.
    const DeliveryResult again = deliver_database(folder.database_file());
    QVERIFY(again.ok);
    QVERIFY(!again.created);
    // The project row inserted before is still there, so the file was not replaced.
    QCOMPARE(folder.count("select count(*) from project"), 1);

    // The sub folder does not exist yet, so delivery must create it along with the file.
    const QString fresh = QDir(folder.path()).filePath(QStringLiteral("sub/Velmo.mdb"));
    const DeliveryResult made = deliver_database(fresh);
    QVERIFY(made.ok);
    QVERIFY(made.created);
    // The new folder holds only the database file, with no journal or other file beside it.
    QCOMPARE(QDir(folder.path() + "/sub").entryList(QDir::Files), QStringList{"Velmo.mdb"});
}

void TestDeliveredDatabase::splitterKeepsQuotedSemicolons() {
    // The first line is a comment, so its semicolon starts no statement. Inside quotes, ';' and
    // '--' are plain text, and '' is an escaped quote.
    const QStringList statements =
        split_sql_statements("-- a comment; with a semicolon\n"
                             "insert into t values ('a;b', 'it''s -- not a comment');\n"
                             "insert into t values (1);  \n  \n");
    // The trailing semicolon, the spaces and the blank lines yield no third, empty statement.
    QCOMPARE(statements.size(), 2);
    QCOMPARE(statements[0],
             QStringLiteral("insert into t values ('a;b', 'it''s -- not a comment')"));
    QCOMPARE(statements[1], QStringLiteral("insert into t values (1)"));
}

QTEST_GUILESS_MAIN(TestDeliveredDatabase)
#include "tst_delivered_database.moc"
