// The estimate's data access: components found by exact keys, rating rows, the recount, and the
// plans of the component reads.
#include "db/conclass.h"
#include "estimation/estimate_store.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QSqlDriver>
#include <QTest>
#include <memory>
#include <sqlite3.h>

using namespace quorva;

namespace {

// Records every statement a connection runs, its bound values written into the text.
class StatementLog {
public:
    // Takes the raw sqlite3 pointer out of the driver's handle variant; the type-name check comes
    // first because the variant holds a sqlite3* only when the connection uses the SQLite driver,
    // and the cast below would read the wrong thing otherwise.
    explicit StatementLog(const QSqlDatabase& db) {
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            qFatal("The connection is not an SQLite connection");
        handle_ = *static_cast<sqlite3* const*>(handle.constData());
        // From here on, each statement the connection starts calls trace with this object as its
        // context. That is why copying is deleted and why the object must stay alive until its
        // destructor removes the callback.
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementLog::trace, this);
    }
    // A zero mask with a null callback turns tracing off, so no later statement on the connection
    // reaches a destroyed log.
    ~StatementLog() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // One entry per statement started on the connection while the log lives, in run order, with
    // each bound value written in as a literal.
    QStringList statements;

private:
    // With only SQLITE_TRACE_STMT registered, the event code needs no check; text is the
    // statement's unexpanded SQL, or a "--" comment for statements run inside a trigger.
    static int trace(unsigned, void* context, void* statement, void* text) {
        // Statements run by a trigger are reported as comments; only the program's own count.
        if (qstrncmp(static_cast<const char*>(text), "--", 2) == 0)
            return 0;
        // sqlite3_expanded_sql returns a copy that SQLite allocates, so it is copied into a
        // QString first and only then released with sqlite3_free.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        static_cast<StatementLog*>(context)->statements << QString::fromUtf8(sql);
        sqlite3_free(sql);
        return 0;
    }

    // Kept so the destructor can unregister the callback on the same connection.
    sqlite3* handle_ = nullptr;
};

// Builds the component in the member order module, name, type, first count, DETs; the type
// defaults to an External Input, so most calls describe an input.
CheckedComponent component(const QString& module, const QString& name, qint64 firstCount,
                           qint64 dets, const QString& type = QStringLiteral("External Input")) {
    return {module, name, type, firstCount, dets};
}

// The id doubles as the project's name; a component saved without this row is reported as
// ProjectRow::Missing and is not stored.
void add_project(TestAppFolder& folder, const QString& id) {
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name) "
                               "values (?, ?)"),
                {id, id});
}

} // namespace

// Each slot runs against a fresh application folder and connection that init builds and cleanup
// tears down.
class TestEstimateStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void componentsAreFoundByExactProjectModuleAndName();
    void componentSaveReturnsWhatItStored();
    void ratingRowIsAddedWithZerosAndUnknownPositionsSetNoDegree();
    void recountIsOneGroupedQueryCountingLikeTheRows();
    void componentReadsUseTheProjectIndex();

private:
    // cleanup releases these in the reverse of init's order, so the store goes before the
    // connection it was built from.
    std::unique_ptr<TestAppFolder> folder_;
    std::unique_ptr<ScriptedMessages> messages_;
    std::unique_ptr<ConClass> con_;
    std::unique_ptr<EstimateStore> store_;
};

void TestEstimateStore::init() {
    folder_ = std::make_unique<TestAppFolder>();
    messages_ = std::make_unique<ScriptedMessages>();
    con_ = std::make_unique<ConClass>();
    // Every slot needs an open connection; if it fails here, the slot is abandoned before the
    // store exists.
    QVERIFY(con_->conopen());
    store_ = std::make_unique<EstimateStore>(*con_);
}

// Any message box shown during a slot fails it, with every shown text in the failure output,
// before the objects are released.
void TestEstimateStore::cleanup() {
    QVERIFY2(messages_->shown().isEmpty(), qPrintable(messages_->texts().join(u'\n')));
    store_.reset();
    con_.reset();
    messages_.reset();
    folder_.reset();
}

// Keys match exactly: "orders" differs in case, "Entry " has a trailing space and P2 is another
// project, so those saves add rows and only the fifth save, with the same key as the first,
// updates one.
void TestEstimateStore::componentsAreFoundByExactProjectModuleAndName() {
    TestAppFolder& folder = *folder_;
    EstimateStore& store = *store_;
    add_project(folder, QStringLiteral("P1"));
    add_project(folder, QStringLiteral("P2"));
    // In the next slot, the last two arguments act as factor and productivity: with 0.95 and 0.5,
    // 19 unadjusted points become 18.05 adjusted and 36.1 person days.
    const auto save = [&store](const QString& project, const CheckedComponent& c) {
        const Result<ComponentSaved> saved = store.save_component(project, c, "1", "1");
        QVERIFY2(saved, qPrintable(saved.error));
        QCOMPARE(saved.value.project, ProjectRow::Found);
    };
    save("P1", component("Orders", "Entry", 1, 4));
    save("P1", component("orders", "Entry", 2, 16));
    save("P1", component("Orders", "Entry ", 3, 5));
    save("P2", component("Orders", "Entry", 3, 5));
    save("P1", component("Orders", "Entry", 2, 5)); // updates the first
    // Five saves, one of them an update, leave four rows.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 4);
    const Result<QStringList> modules = store.module_names("P1");
    QVERIFY(modules);
    // "Orders" and "orders" both count, since module names are compared exactly.
    QCOMPARE(modules.value.size(), 2);

    const Result<std::optional<StoredComponent>> found =
        store.find_component("P1", "Orders", "Entry");
    QVERIFY(found);
    QVERIFY(found.value);
    // The updated values 2 and 5 replace the first save's 1 and 4.
    QCOMPARE(found.value->firstCount.toInt(), 2);
    QCOMPARE(found.value->dets.toInt(), 5);
    const Result<std::optional<StoredComponent>> otherCase =
        store.find_component("P1", "ORDERS", "Entry");
    QVERIFY(otherCase);
    // A key that differs only in case finds nothing, and that is a success with an empty value.
    QVERIFY(!otherCase.value);
    // 2 FTRs and 5 DETs give "Average"; the two other components of P1 are "High".
    const Result<CountTable> counts = store.recount("P1");
    QVERIFY(counts);
    // The row index is the type (0 is External Input) and the column is the complexity (1 Average,
    // 2 High); P2's identical component is not counted.
    QCOMPARE(counts.value.at(0, 1), 1);
    QCOMPARE(counts.value.at(0, 2), 2);

    // A name differing only in case deletes nothing and reports false rather than an error.
    const Result<bool> notThere = store.delete_component("P1", "Orders", "entry");
    QVERIFY(notThere);
    QVERIFY(!notThere.value);
    const Result<bool> deleted = store.delete_component("P1", "Orders", "Entry");
    QVERIFY(deleted);
    QVERIFY(deleted.value);
    // Both other P1 rows and the P2 row remain.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 3);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                         "fqm_xv_projectid = 'P2'")),
             1);
}

// The file saved first has 6 and 20, which makes it High; the input that follows has 2 and 5,
// which makes it Average, so the counts hold one of each.
void TestEstimateStore::componentSaveReturnsWhatItStored() {
    TestAppFolder& folder = *folder_;
    EstimateStore& store = *store_;
    add_project(folder, QStringLiteral("P1"));
    QVERIFY(store.save_component("P1", component("M", "Order file", 6, 20, "Internal Logical File"),
                                 "0.95", "0.5"));
    const Result<ComponentSaved> saved =
        store.save_component("P1", component("M", "Order entry", 2, 5), "0.95", "0.5");
    QVERIFY2(saved, qPrintable(saved.error));
    // The counts handed back equal a fresh recount, so the window needs no second read.
    QCOMPARE(saved.value.counts, store.recount("P1").value);
    QCOMPARE(saved.value.counts.at(0, 1), 1);
    QCOMPARE(saved.value.counts.at(3, 2), 1);
    // 19 is 4 for the Average input plus 15 for the High file; 19 × 0.95 = 18.05, and 18.05 / 0.5
    // = 36.1.
    QCOMPARE(saved.value.summary.unadjusted, QStringLiteral("19"));
    QCOMPARE(saved.value.summary.adjusted, QStringLiteral("18.05"));
    QCOMPARE(saved.value.summary.personDays, QStringLiteral("36.1"));
    // What the window is given back is what the database holds.
    QCOMPARE(folder
                 .value(QStringLiteral("select fqm_xv_est_size || '|' || fqm_xv_est_effort || "
                                       "'|' || fqm_xv_productivity from project"))
                 .toString(),
             QStringLiteral("18.05|36.1|0.5"));
    // These report_fp columns hold reals, so the concatenation shows 1.0 where the counts are 1.
    QCOMPARE(folder
                 .value(QStringLiteral("select eiavg || '|' || ilfhigh || '|' || T_UnadjFP || "
                                       "'|' || VAF_Total || '|' || PerDays from report_fp"))
                 .toString(),
             QStringLiteral("1.0|1.0|19.0|0.95|36.1"));

    // Without its project row nothing is stored.
    const Result<ComponentSaved> orphan =
        store.save_component("P9", component("M", "Lost", 1, 1), "1", "1");
    // A missing project is a successful result that carries Missing, not an error.
    QVERIFY(orphan);
    QCOMPARE(orphan.value.project, ProjectRow::Missing);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                         "fqm_xv_projectid = 'P9'")),
             0);
    // The one report row still comes from P1's saves; P9 adds none.
    QCOMPARE(folder.count(QStringLiteral("select count(*) from report_fp")), 1);
}

void TestEstimateStore::ratingRowIsAddedWithZerosAndUnknownPositionsSetNoDegree() {
    TestAppFolder& folder = *folder_;
    EstimateStore& store = *store_;
    // With no rating row yet, the result is a success with no value.
    const Result<std::optional<Rating>> none = store.rating("P1");
    QVERIFY(none);
    QVERIFY(!none.value);

    // An out-of-range position still adds the row with all degrees 0, and the factor is 0.65 +
    // 0.01 × 0 = 0.65.
    const Result<Rating> unknown = store.save_degree("P1", -1, 4);
    QVERIFY2(unknown, qPrintable(unknown.error));
    QCOMPARE(unknown.value.degrees, Degrees{});
    QCOMPARE(unknown.value.factor, 0.65);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);
    // One past the last position is out of range too and changes no degree.
    QVERIFY(store.save_degree("P1", kCharacteristicCount, 4));
    QCOMPARE(store.rating("P1").value->degrees, Degrees{});

    // Position 7 at degree 4 gives 0.65 + 0.04 = 0.69; the same single row is updated, and
    // report_fp takes the new factor.
    const Result<Rating> one = store.save_degree("P1", characteristic_index("Online Update"), 4);
    QVERIFY(one);
    QCOMPARE(one.value.degrees[7], 4);
    QCOMPARE(one.value.factor, 0.69);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);
    QCOMPARE(folder.value(QStringLiteral("select VAF_Total from report_fp")).toDouble(), 0.69);

    // A degree left Null by another tool reads as 0.
    folder.exec(QStringLiteral("update tqmxv_VAF set fqm_xv_reuse = null"));
    // Position 9 is the degree held in fqm_xv_reuse.
    QCOMPARE(store.rating("P1").value->degrees[9], 0);
}

// The recount asks the database once for the counts by type and complexity; the table it gives
// is the one counting the rows one by one gives, unknown texts skipped.
void TestEstimateStore::recountIsOneGroupedQueryCountingLikeTheRows() {
    TestAppFolder& folder = *folder_;
    // The last four entries (wrong case, trailing space, empty, null) are texts the count does not
    // know; 7 and 9 share no factor, so (i × 7) % 9 visits every entry.
    const QVariantList types{"External Input",
                             "External Output",
                             "External Query",
                             "Internal Logical File",
                             "External Interface File",
                             "external input",
                             "External Input ",
                             "",
                             QVariant()};
    // "low", "Medium", empty and null are complexities that get skipped; for example, i = 10 takes
    // type index 7 (empty) and complexity (30 + 1) % 7 = 3, "low".
    const QVariantList complexities{"Low", "Average", "High", "low", "Medium", "", QVariant()};
    // Putting the 700 inserts in one transaction commits them once instead of 700 times.
    folder.exec(QStringLiteral("begin"));
    // Every fifth row (i % 5 == 4) goes to P2, so P1 gets 560 rows.
    for (int i = 0; i < 700; ++i)
        folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_projectid, "
                                   "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity) "
                                   "values (?, ?, ?, ?)"),
                    {i % 5 == 4 ? QStringLiteral("P2") : QStringLiteral("P1"), QString::number(i),
                     types[(i * 7) % types.size()], complexities[(i * 3 + i / 9) % 7]});
    folder.exec(QStringLiteral("commit"));

    // The reference table is built on the folder's own connection by counting each of P1's rows,
    // independent of the store.
    const Result<QList<QSqlRecord>> rows = select_rows(
        folder.db(), QStringLiteral("select fqm_xv_comp_type, fqm_xv_comp_complexity from "
                                    "tqmxv_component where fqm_xv_projectid = 'P1'"));
    QVERIFY(rows);
    QList<ComponentKind> kinds;
    for (const QSqlRecord& row : rows.value)
        kinds.append({row.value(0).toString(), row.value(1).toString()});
    const CountTable oneByOne = count_components(kinds);
    int known = 0;
    for (const auto& type : oneByOne.cells)
        for (int cell : type)
            known += cell;
    // P1 has 560 rows, so the known count must lie above 100 and below 560.
    QVERIFY(known > 100 && known < rows.value.size()); // both kinds of rows are there

    Result<CountTable> grouped;
    QStringList statements;
    {
        // Only the store's connection is traced, and the block ends the trace before the
        // statements are checked.
        StatementLog log(con_->cn());
        grouped = store_->recount("P1");
        statements = log.statements;
    }
    QVERIFY2(grouped, qPrintable(grouped.error));
    QCOMPARE(grouped.value, oneByOne);
    QCOMPARE(statements.size(), 1);
    QVERIFY2(statements[0].contains(QStringLiteral("GROUP BY"), Qt::CaseInsensitive),
             qPrintable(statements[0]));
    // A project with no rows gives the default, all-zero table, not an error.
    QCOMPARE(store_->recount("P3").value, CountTable{});
}

// Every read of the component table that the store runs finds a project's rows through an index
// led by the project, never by reading the whole table; a read of one named component goes
// straight to it through all three columns of its key, never walking the project's rows.
void TestEstimateStore::componentReadsUseTheProjectIndex() {
    TestAppFolder& folder = *folder_;
    EstimateStore& store = *store_;
    // The saves below need P1's project row to store anything.
    add_project(folder, QStringLiteral("P1"));
    folder.exec(QStringLiteral("begin"));
    // Fifty rows spread five to each of P0 to P9, so a plan that read the whole table would pass
    // over other projects' rows; P1's rows are named 1, 11, 21, 31 and 41.
    for (int i = 0; i < 50; ++i)
        folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, "
                                   "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity) "
                                   "values (?, 'M', ?, 'External Input', 'Low')"),
                    {QStringLiteral("P%1").arg(i % 10), QString::number(i)});
    folder.exec(QStringLiteral("commit"));

    QStringList statements;
    {
        StatementLog log(con_->cn());
        QVERIFY(store.save_component("P1", component("M", "New", 1, 1), "1", "1"));
        // Same key as the save before, so this one updates.
        QVERIFY(store.save_component("P1", component("M", "New", 2, 9), "1", "1"));
        QVERIFY(store.module_names("P1"));
        QVERIFY(store.find_component("P1", "M", "1").value);
        QVERIFY(store.components_of_type("P1", "External Input"));
        QVERIFY(store.recount("P1"));
        QVERIFY(store.delete_component("P1", "M", "New").value);
        statements = log.statements;
    }
    QStringList reads;
    // Only reads of the component table are kept; the log's writes and reads of other tables are
    // dropped.
    for (const QString& sql : statements)
        if (sql.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) &&
            sql.contains(QStringLiteral("FROM tqmxv_component"), Qt::CaseInsensitive))
            reads << sql;
    // The save's lookup and recount (twice), the modules, the find, the list, the recount and
    // the delete's lookup.
    QVERIFY2(reads.size() >= 9, qPrintable(reads.join(u'\n')));
    for (const QString& sql : reads) {
        // The log's texts already carry their values as literals, so each can be explained as it
        // stands on the folder's connection.
        const Result<QList<QSqlRecord>> plan =
            select_rows(folder.db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        QVERIFY2(plan, qPrintable(plan.error));
        QStringList details;
        for (const QSqlRecord& step : plan.value)
            details << step.value(QStringLiteral("detail")).toString();
        const QString text = details.join(QStringLiteral("; "));
        // Each plan must reach the table through an index whose name starts with tqmxv_component_.
        QVERIFY2(text.contains(QStringLiteral("INDEX tqmxv_component_")),
                 qPrintable(sql + QStringLiteral(" -> ") + text));
        if (sql.contains(QStringLiteral("fqm_xv_comp_desc IS ?"), Qt::CaseInsensitive))
            QVERIFY2(text.contains(QStringLiteral("fqm_xv_comp_desc=?")),
                     qPrintable(sql + QStringLiteral(" -> ") + text));
        // This text also appears in a plan that walks a whole index ("SCAN tqmxv_component USING
        // INDEX"), so such plans fail as well as plain table scans.
        QVERIFY2(!text.contains(QStringLiteral("SCAN tqmxv_component")),
                 qPrintable(sql + QStringLiteral(" -> ") + text));
    }
}

// No widgets are made, so a core application is enough.
QTEST_GUILESS_MAIN(TestEstimateStore)
#include "tst_estimate_store.moc"
