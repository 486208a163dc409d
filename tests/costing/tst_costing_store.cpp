/*
 * Tests CostingStore against a real database that a TestAppFolder builds for each test. Seed
 * helpers write projects and cost lines straight into the project table, a ConClass connection is
 * opened, and the store's project_names, find_costing and save_costing are called; costing_row
 * then reads back exactly what was written. The local choose helper mirrors what the window does
 * when a project is picked, so several tests pass through the costing rules (load_costing,
 * lines_shown, add_line, show_cost_lines) between reading and saving. Every store call returns a
 * Result, and its ok and error are checked before its value is used.
 */
#include "costing/cost_lines.h"
#include "costing/costing_rules.h"
#include "costing/costing_store.h"
#include "costing_seed.h"
#include "db/conclass.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;
using namespace costing_seed;

namespace {

// A project name made of single quotes shaped like an always-true condition. Lookups and saves
// must treat it as one literal name and match only the project that carries it.
const QString kHostile = QStringLiteral("a' or 'a'='a");
// How costing_row renders an unused cost line after a save: empty description, then 0 and 0. The
// trailing tags follow the same pattern as the stored lines in the expected rows below.
const QString kEmptyLine = QStringLiteral(",0,0,realreal");

// Flattens each shown row to "description|quantity|rate|amount" so that a whole table of rows can
// be compared in one QCOMPARE.
QStringList rows_of(const CostingShown& shown) {
    QStringList out;
    for (const CostRow& row : shown.rows)
        out << QStringList{row.description, row.quantity, row.unit_rate, row.amount}.join(u'|');
    return out;
}

// What the window shows after choosing a project: the stored row through the costing rules.
std::optional<CostingShown> choose(CostingStore& store, const QString& name) {
    // A failed lookup and a name that no project carries both end in nullopt, so a caller's
    // QVERIFY fails the same way in either case.
    const Result<std::optional<StoredCosting>> found = store.find_costing(name);
    if (!found.ok || !found.value)
        return std::nullopt;
    return load_costing(*found.value);
}

} // namespace

class TestCostingStore : public QObject {
    Q_OBJECT
private slots:
    void projectNamesInStoredOrder();
    void findsProjectByExactName_data();
    void findsProjectByExactName();
    void savesTheTenLinesAsShown();
    void storedLinesSurviveAnAddAndASave_data();
    void storedLinesSurviveAnAddAndASave();
    void linesNeverReachAnotherProject();
    void saveWritesOnlyTheNamedProject_data();
    void saveWritesOnlyTheNamedProject();
    void failuresGiveTheReason();
};

// With no projects at all, the store must answer ok with an empty list, not an error.
void TestCostingStore::projectNamesInStoredOrder() {
    TestAppFolder folder;
    ConClass con;
    QVERIFY(con.conopen());
    CostingStore store(con);
    const Result<QStringList> none = store.project_names();
    QVERIFY2(none.ok, qPrintable(none.error));
    QVERIFY(none.value.isEmpty());

    add_project(folder, "P1", QStringLiteral("Zeta"));
    add_project(folder, "P2", QStringLiteral("alpha"), QVariant(), QStringLiteral("Use Cases"));
    add_project(folder, "P3", QStringLiteral("Zeta"));
    add_project(folder, "P4", QVariant(QMetaType::fromType<QString>()));
    add_project(folder, "P5", QStringLiteral("Alpha"));
    add_project(folder, "P6", QStringLiteral("O'Brien's"));
    add_project(folder, "P7", QStringLiteral(""));
    // The expected list keeps the stored order with no sorting. A repeated name (the second Zeta)
    // appears once, at its first place. A Null name (P4) is left out. The empty name (P7) is kept.
    // Names that differ only in letter case are kept as separate entries.
    const Result<QStringList> names = store.project_names();
    QVERIFY2(names.ok, qPrintable(names.error));
    QCOMPARE(names.value, (QStringList{"Zeta", "alpha", "Alpha", "O'Brien's", ""}));
}

// Each row names the project expected back. Matching is exact: no trimming and no case folding,
// and a name is never read as query text.
void TestCostingStore::findsProjectByExactName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id"); // empty when no project has the name

    QTest::newRow("plain") << "Alpha"
                           << "P1";
    QTest::newRow("letter case") << "alpha"
                                 << "P2";
    QTest::newRow("hostile") << kHostile << "P3";
    QTest::newRow("apostrophe") << "O'Brien"
                                << "P4";
    QTest::newRow("first of a shared name") << "Twice"
                                            << "P5";
    QTest::newRow("trailing blank: none") << "Alpha "
                                          << "";
    QTest::newRow("unknown") << "Beta"
                             << "";
    QTest::newRow("a quote alone") << "'"
                                   << "";
}

void TestCostingStore::findsProjectByExactName() {
    QFETCH(QString, name);
    QFETCH(QString, id);
    TestAppFolder folder;
    // Each effort is the ID's number plus 2. This lets the check at the end confirm which row came
    // back: for "Twice", P5 gives 5 + 2 = 7, not P6's 8.
    add_project(folder, "P1", QStringLiteral("Alpha"), 3.0);
    add_project(folder, "P2", QStringLiteral("alpha"), 4.0);
    add_project(folder, "P3", kHostile, 5.0);
    add_project(folder, "P4", QStringLiteral("O'Brien"), 6.0);
    add_project(folder, "P5", QStringLiteral("Twice"), 7.0);
    add_project(folder, "P6", QStringLiteral("Twice"), 8.0);
    ConClass con;
    QVERIFY(con.conopen());
    CostingStore store(con);
    const Result<std::optional<StoredCosting>> found = store.find_costing(name);
    QVERIFY2(found.ok, qPrintable(found.error));
    // A project must be found exactly when the data row gives an ID.
    QCOMPARE(found.value.has_value(), !id.isEmpty());
    if (found.value) {
        QCOMPARE(found.value->id, id);
        // "P5".mid(1) is "5", so 5 + 2 = 7 must equal the stored effort.
        QCOMPARE(found.value->effort.toDouble(), id.mid(1).toDouble() + 2);
    }
}

// Reads a project through the costing rules, saves it, reads it back, and checks both the stored
// row and the figures shown again.
void TestCostingStore::savesTheTenLinesAsShown() {
    TestAppFolder folder;
    add_project(folder, "P1", QStringLiteral("Alpha"), 10.125);
    set_line(folder, "P1", 1, QStringLiteral("Travel"), 4, 250);
    set_line(folder, "P1", 2, QStringLiteral("Hotel"), QVariant(), 90); // no quantity
    ConClass con;
    QVERIFY(con.conopen());
    CostingStore store(con);

    const std::optional<CostingShown> shown = choose(store, QStringLiteral("Alpha"));
    QVERIFY(shown);
    // The figures match an effort of 10.12 rather than 10.125. The cost of effort is 10.12 × 2500
    // = 25300, and the project cost adds Travel's 4 × 250 = 1000 to give 26300.
    QCOMPARE(shown->figures.cost_per_pd, QStringLiteral("2500"));
    QCOMPARE(shown->figures.cost_of_effort, QStringLiteral("25300"));
    QCOMPARE(shown->figures.project_cost, QStringLiteral("26300"));
    // Every unused line shows empty cells and an amount of 0.
    QStringList rows(kCostLineCount, QStringLiteral("|||0"));
    rows[0] = QStringLiteral("Travel|4|250|1000");
    // Hotel was seeded without a quantity, so its amount is 0 and its quantity cell stays empty.
    rows[1] = QStringLiteral("Hotel||90|0");
    QCOMPARE(rows_of(*shown), rows);

    // Save as shown, with a line of "." quantity and a cost per person day that starts with a
    // number: numbers are stored as numbers, empty rows as the empty text and 0.
    CostLines lines = lines_shown(shown->rows);
    // add_line puts Pen into the first free slot, the third, after Travel and Hotel.
    lines = add_line(lines,
                     CostLine{QStringLiteral("Pen"), QStringLiteral("."), QStringLiteral("12.5")});
    // The cost per person day "3000.5x" has trailing text. The expected row below shows that only
    // the leading number, 3000.5, is stored.
    const Result<CostingSave> saved =
        store.save_costing(QStringLiteral("Alpha"), QStringLiteral("3000.5x"), lines);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QVERIFY(saved.value == CostingSave::Saved);
    // The stored row is the cost per person day followed by one entry per line, kCostLineCount
    // lines in all. Hotel's missing quantity and Pen's "." are both stored as 0.
    QStringList expected{QStringLiteral("3000.5 real"), QStringLiteral("Travel,4,250,realreal"),
                         QStringLiteral("Hotel,0,90,realreal"),
                         QStringLiteral("Pen,0,12.5,realreal")};
    while (expected.size() < 1 + kCostLineCount)
        expected << kEmptyLine;
    QCOMPARE(costing_row(folder, "P1"), expected);

    // Reopened: the figures and the lines come back.
    const std::optional<CostingShown> again = choose(store, QStringLiteral("Alpha"));
    QVERIFY(again);
    QCOMPARE(again->figures.cost_per_pd, QStringLiteral("3000.5"));
    // The effort is still 10.12: 10.12 × 3000.5 = 30005 + 360.06 = 30365.06.
    QCOMPARE(again->figures.cost_of_effort, QStringLiteral("30365.06"));
    // Zero quantities and rates count as no value: their cells show empty.
    rows[1] = QStringLiteral("Hotel||90|0");
    rows[2] = QStringLiteral("Pen||12.5|0");
    for (int k = 3; k < kCostLineCount; ++k)
        rows[k] = QStringLiteral("|||0");
    QCOMPARE(rows_of(*again), rows);
}

void TestCostingStore::storedLinesSurviveAnAddAndASave_data() {
    QTest::addColumn<QVariant>("unused"); // what rows 4 to 10 hold

    QTest::newRow("Null rows") << QVariant(QMetaType::fromType<QString>());
    QTest::newRow("empty rows") << QVariant(QStringLiteral(""));
    QTest::newRow("older 0 rows") << QVariant(QStringLiteral("0"));
}

void TestCostingStore::storedLinesSurviveAnAddAndASave() {
    QFETCH(QVariant, unused);
    TestAppFolder folder;
    add_project(folder, "P1", QStringLiteral("Alpha"), 2.0);
    set_line(folder, "P1", 1, QStringLiteral("Travel"), 4, 250);
    set_line(folder, "P1", 2, QStringLiteral("Hotel"), 2, 90);
    set_line(folder, "P1", 3, QStringLiteral("Taxi"), 3, 15);
    // These unused lines all store quantity 0 and rate 0, so only their description differs
    // between data rows.
    for (int k = 4; k <= 10; ++k)
        set_line(folder, "P1", k, unused, 0, 0);
    ConClass con;
    QVERIFY(con.conopen());
    CostingStore store(con);

    const std::optional<CostingShown> shown = choose(store, QStringLiteral("Alpha"));
    QVERIFY(shown);
    const CostLines before = lines_shown(shown->rows);
    QCOMPARE(lines_in_use(before), 3);
    // check_add_line gives nothing back for a line it accepts.
    QVERIFY(
        !check_add_line(before, QStringLiteral("Pen"), QStringLiteral("5"), QStringLiteral("2")));
    const CostLines after =
        add_line(before, CostLine{QStringLiteral("Pen"), QStringLiteral("5"), QStringLiteral("2")});
    QCOMPARE(show_cost_lines(after, shown->figures).figures.project_cost,
             QStringLiteral("6235")); // 5000 of effort, 1000 + 180 + 45 + 10 of lines
    // The shown cost per person day is saved back unchanged, so the row must begin with "2500
    // real".
    QVERIFY(store.save_costing(QStringLiteral("Alpha"), shown->figures.cost_per_pd, after).ok);

    const QStringList row = costing_row(folder, "P1");
    // Pen lands in slot 4, the first line not in use, after the three stored lines.
    QCOMPARE(row.mid(0, 5),
             (QStringList{"2500 real", "Travel,4,250,realreal", "Hotel,2,90,realreal",
                          "Taxi,3,15,realreal", "Pen,5,2,realreal"}));
}

// Lines are held in CostLines values that the test builds, not in the store. A line added to one
// project and never saved must not appear when another project is chosen and saved.
void TestCostingStore::linesNeverReachAnotherProject() {
    TestAppFolder folder;
    add_project(folder, "A", QStringLiteral("First"), 1.0);
    set_line(folder, "A", 1, QStringLiteral("Travel"), 4, 250);
    add_project(folder, "B", QStringLiteral("Second"), 1.0);
    set_line(folder, "B", 1, QStringLiteral("Licence"), 1, 900);
    const QStringList firstBefore = costing_row(folder, "A");
    ConClass con;
    QVERIFY(con.conopen());
    CostingStore store(con);

    // A line added to the first project and never saved, then the second project chosen.
    const std::optional<CostingShown> first = choose(store, QStringLiteral("First"));
    QVERIFY(first);
    const CostLines unsaved =
        add_line(lines_shown(first->rows), CostLine{QStringLiteral("Hotel"), "2", "90"});
    // Travel plus the unsaved Hotel make 2 lines in use, but this value is simply dropped.
    QCOMPARE(lines_in_use(unsaved), 2);

    const std::optional<CostingShown> second = choose(store, QStringLiteral("Second"));
    QVERIFY(second);
    // Taxi goes straight after Licence in slot 2. Hotel from the first project is nowhere in these
    // lines.
    const CostLines lines =
        add_line(lines_shown(second->rows), CostLine{QStringLiteral("Taxi"), "3", "15"});
    QVERIFY(store.save_costing(QStringLiteral("Second"), second->figures.cost_per_pd, lines).ok);

    QStringList expected{QStringLiteral("2500 real"), QStringLiteral("Licence,1,900,realreal"),
                         QStringLiteral("Taxi,3,15,realreal")};
    while (expected.size() < 1 + kCostLineCount)
        expected << kEmptyLine;
    QCOMPARE(costing_row(folder, "B"), expected);
    // The first project's row must be byte for byte what the seed wrote.
    QCOMPARE(costing_row(folder, "A"), firstBefore);
}

// Saving touches only the first project whose name matches exactly. A name with no exact match
// writes nothing, yet the save still reports ok.
void TestCostingStore::saveWritesOnlyTheNamedProject_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // ID of the row written; empty when none

    QTest::newRow("hostile name") << kHostile << "P2";
    QTest::newRow("apostrophe") << "O'Brien"
                                << "P3";
    QTest::newRow("first of a shared name") << "Twice"
                                            << "P4";
    QTest::newRow("letter case differs: none") << "ALPHA"
                                               << "";
    QTest::newRow("unknown: none") << "Beta"
                                   << "";
}

void TestCostingStore::saveWritesOnlyTheNamedProject() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    TestAppFolder folder;
    // Five projects, including two that share the name "Twice". Each is given a "Stored" line so
    // that an unwanted write would show.
    const QStringList ids{"P1", "P2", "P3", "P4", "P5"};
    add_project(folder, "P1", QStringLiteral("Alpha"));
    add_project(folder, "P2", kHostile);
    add_project(folder, "P3", QStringLiteral("O'Brien"));
    add_project(folder, "P4", QStringLiteral("Twice"));
    add_project(folder, "P5", QStringLiteral("Twice"));
    for (const QString& id : ids)
        set_line(folder, id, 1, QStringLiteral("Stored"), 1, 1);
    // Snapshot of every row before the save, so that rows which must not change can be compared
    // whole.
    QList<QStringList> before;
    for (const QString& id : ids)
        before << costing_row(folder, id);
    ConClass con;
    QVERIFY(con.conopen());
    CostingStore store(con);

    CostLines lines;
    // Only slot 0 is set before the save.
    lines.slot[0] = CostLine{QStringLiteral("New"), QStringLiteral("2"), QStringLiteral("3")};
    const Result<CostingSave> saved = store.save_costing(name, QStringLiteral("100"), lines);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    // ok with a value other than Saved means nothing matched and nothing was written.
    QCOMPARE(saved.value == CostingSave::Saved, !written.isEmpty());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QStringList row = costing_row(folder, ids[i]);
        if (ids[i] == written)
            QCOMPARE(row.mid(0, 3), (QStringList{"100 real", "New,2,3,realreal", kEmptyLine}));
        else
            QCOMPARE(row, before[i]);
    }
}

// Database failures must come back as Result errors that carry the driver's own message, and a
// failed save must leave the row untouched.
void TestCostingStore::failuresGiveTheReason() {
    TestAppFolder folder;
    add_project(folder, "P1", QStringLiteral("Alpha"), 2.0);
    set_line(folder, "P1", 1, QStringLiteral("Travel"), 4, 250);
    // This trigger makes every update of the project table abort with the given message, so
    // save_costing fails at its write.
    folder.exec(QStringLiteral("create trigger disk_full before update on project begin "
                               "select raise(abort, 'database or disk is full'); end"));
    const QStringList before = costing_row(folder, "P1");
    ConClass con;
    QVERIFY(con.conopen());
    CostingStore store(con);

    CostLines lines;
    lines.slot[0] = CostLine{QStringLiteral("Hotel"), QStringLiteral("2"), QStringLiteral("90")};
    const Result<CostingSave> saved = store.save_costing(QStringLiteral("Alpha"), "3000", lines);
    QVERIFY(!saved.ok);
    QVERIFY2(saved.error.contains(QStringLiteral("disk is full")), qPrintable(saved.error));
    // The abort rolls the statement back, so the stored row is unchanged.
    QCOMPARE(costing_row(folder, "P1"), before);

    // A project table that cannot be read says why.
    folder.exec(QStringLiteral("alter table project rename to moved_away"));
    const Result<QStringList> names = store.project_names();
    QVERIFY(!names.ok);
    QVERIFY2(names.error.contains(QStringLiteral("no such table")), qPrintable(names.error));
    // find_costing only has to fail with some error. project_names is the call checked for the
    // exact wording.
    const Result<std::optional<StoredCosting>> found = store.find_costing(QStringLiteral("Alpha"));
    QVERIFY(!found.ok);
    QVERIFY(!found.error.isEmpty());
    // A save also fails once the table cannot be found.
    QVERIFY(!store.save_costing(QStringLiteral("Alpha"), "3000", lines).ok);
}

// Runs without a GUI application object, since no widget is created here.
QTEST_GUILESS_MAIN(TestCostingStore)
#include "tst_costing_store.moc"
