/*
 * Checks CostItemStore against a real catalogue table. Each test builds a fresh TestAppFolder,
 * seeds rows straight into it with add_item, then opens a ConClass connection and hands it to the
 * store. Saves and deletes are judged by reading the table back through costing_seed::catalogue,
 * which lists every row in stored order as pipe-joined texts, so a write that touched the wrong
 * row or column shows up. Reads are judged through the store's own items, descriptions and
 * unit_cost. The failure test changes the table under an open store to reach the error path of
 * each write and read.
 */
#include "costing/cost_item_store.h"
#include "costing_seed.h"
#include "db/conclass.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;
using namespace costing_seed;

namespace {

using Items = QList<std::pair<QString, double>>;

// Seeds in list order, so the order in a data row is the stored order the expectations count on.
void add_items(TestAppFolder& folder, const Items& items) {
    for (const auto& [description, cost] : items)
        add_item(folder, description, cost);
}

// Its quotes would end a quoted SQL literal and add a condition true for every row if spliced into
// query text; the rows using it expect it to match only a row holding exactly this text.
const QString kHostile = QStringLiteral("a' or 'a'='a");

} // namespace

// Each data-driven test is paired with its _data slot, and Qt runs the test once per row added
// there.
class TestCostItemStore : public QObject {
    Q_OBJECT
private slots:
    void savesByDescription_data();
    void savesByDescription();
    void deletesByDescription_data();
    void deletesByDescription();
    void readsInStoredOrderWithNullsEmpty();
    void failuresGiveTheReason_data();
    void failuresGiveTheReason();
};

// Rows give the seeded catalogue, the text saved and the whole catalogue expected afterwards;
// added says whether save_item reported Added rather than a change to an existing row.
void TestCostItemStore::savesByDescription_data() {
    QTest::addColumn<Items>("existing");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("unitCost"); // as typed
    QTest::addColumn<bool>("added");
    QTest::addColumn<QStringList>("catalogue");

    QTest::newRow("new item") << Items{} << "Travel"
                              << "250" << true << QStringList{"Travel|250|real"};
    // A description already present keeps its place in the list; only its cost changes, and the
    // outcome is not Added.
    QTest::newRow("existing description changes its unit cost")
        << Items{{"Travel", 250}, {"Hotel", 90}} << "Travel"
        << "1200" << false << QStringList{"Travel|1200|real", "Hotel|90|real"};
    QTest::newRow("0 is stored") << Items{} << "Pen"
                                 << "0" << true << QStringList{"Pen|0|real"};
    QTest::newRow(". alone stores 0") << Items{} << "Pen"
                                      << "." << true << QStringList{"Pen|0|real"};
    QTest::newRow("fraction") << Items{} << "Pen"
                              << "12.5" << true << QStringList{"Pen|12.5|real"};
    // Text with no number still saves, as 0, with the same real tag as the numeric rows.
    QTest::newRow("pasted word stores its number") << Items{} << "Pen"
                                                   << "abc" << true << QStringList{"Pen|0|real"};
    // Matching is exact: neither letter case nor trailing blanks are folded, so both rows add a
    // second item.
    QTest::newRow("letter case differs: another item")
        << Items{{"Travel", 250}} << "travel"
        << "1" << true << QStringList{"Travel|250|real", "travel|1|real"};
    QTest::newRow("blanks kept as typed")
        << Items{{"Travel", 250}} << "Travel "
        << "3" << true << QStringList{"Travel|250|real", "Travel |3|real"};
    // With two rows of one description only the first in stored order is changed; the second keeps
    // 2.
    QTest::newRow("shared description: the first is changed")
        << Items{{"Dup", 1}, {"Dup", 2}} << "Dup"
        << "5" << false << QStringList{"Dup|5|real", "Dup|2|real"};
    QTest::newRow("hostile description is an item of its own")
        << Items{{"a", 1}, {"b", 2}} << kHostile << "9" << true
        << QStringList{"a|1|real", "b|2|real", kHostile + "|9|real"};
    // The hostile text sits between two plain rows, so a match that spread to other rows would
    // show in a or b.
    QTest::newRow("hostile description changes only itself")
        << Items{{"a", 1}, {kHostile, 2}, {"b", 3}} << kHostile << "9" << false
        << QStringList{"a|1|real", kHostile + "|9|real", "b|3|real"};
    QTest::newRow("apostrophe") << Items{{"Customer's fee", 10}} << "Customer's fee"
                                << "20" << false << QStringList{"Customer's fee|20|real"};
}

void TestCostItemStore::savesByDescription() {
    QFETCH(Items, existing);
    QFETCH(QString, description);
    QFETCH(QString, unitCost);
    QFETCH(bool, added);
    QFETCH(QStringList, catalogue);
    TestAppFolder folder;
    add_items(folder, existing);
    ConClass con;
    QVERIFY(con.conopen());
    CostItemStore store(con);
    const Result<StoreOutcome> saved = store.save_item(description, unitCost);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QCOMPARE(saved.value == StoreOutcome::Added, added);
    // The whole catalogue is compared, not just the saved row, so a change to any other row fails
    // the test.
    QCOMPARE(costing_seed::catalogue(folder), catalogue);
}

void TestCostItemStore::deletesByDescription_data() {
    QTest::addColumn<Items>("existing");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("remaining"); // descriptions in stored order

    // Deleting from the middle must leave the survivors in their original order.
    QTest::newRow("middle of three: the rest in order")
        << Items{{"A", 1}, {"B", 2}, {"C", 3}} << "B" << 1 << QStringList{"A", "C"};
    // Delete removes every row with the description and counts each one, 2 here.
    QTest::newRow("every item of the description goes")
        << Items{{"A", 1}, {"B", 2}, {"A", 3}} << "A" << 2 << QStringList{"B"};
    QTest::newRow("hostile description deletes only itself")
        << Items{{"a", 1}, {kHostile, 2}, {"b", 3}} << kHostile << 1 << QStringList{"a", "b"};
    QTest::newRow("apostrophe") << Items{{"Customer's fee", 1}, {"Customer", 2}} << "Customer's fee"
                                << 1 << QStringList{"Customer"};
    // Exact match again: nothing is deleted, the count is 0, and the result is still ok.
    QTest::newRow("letter case differs: nothing goes")
        << Items{{"Travel", 1}} << "TRAVEL" << 0 << QStringList{"Travel"};
    // An empty table is no failure: ok with 0 deleted.
    QTest::newRow("empty catalogue") << Items{} << "Travel" << 0 << QStringList{};
}

void TestCostItemStore::deletesByDescription() {
    QFETCH(Items, existing);
    QFETCH(QString, description);
    QFETCH(int, deleted);
    QFETCH(QStringList, remaining);
    TestAppFolder folder;
    add_items(folder, existing);
    ConClass con;
    QVERIFY(con.conopen());
    CostItemStore store(con);
    const Result<int> result = store.delete_item(description);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.value, deleted);
    // What survived is read back through the store itself rather than the seed helper.
    const Result<QStringList> descriptions = store.descriptions();
    QVERIFY(descriptions.ok);
    QCOMPARE(descriptions.value, remaining);
}

// Seeds a Null description, a Null cost, text in the cost column and a repeated description, then
// checks that items, descriptions and unit_cost read them back in stored order.
void TestCostItemStore::readsInStoredOrderWithNullsEmpty() {
    TestAppFolder folder;
    add_item(folder, QStringLiteral("Travel"), 1200.0);
    add_item(folder, QVariant(QMetaType::fromType<QString>()), 5.0); // written by another program
    add_item(folder, QStringLiteral("Hotel"), QVariant(QMetaType::fromType<double>()));
    add_item(folder, QStringLiteral("Pen"), 0.5);
    add_item(folder, QStringLiteral("Ink"), QStringLiteral("n/a"));
    add_item(folder, QStringLiteral("Travel"), 99.0);
    ConClass con;
    QVERIFY(con.conopen());
    CostItemStore store(con);

    const Result<QList<CostItem>> items = store.items();
    QVERIFY2(items.ok, qPrintable(items.error));
    // Costs come back as text: doubles in their short form (1200.0 as 1200), a Null as empty, and
    // n/a unchanged; the Null description reads as empty.
    const QList<CostItem> expected{{"Travel", "1200"}, {"", "5"},      {"Hotel", ""},
                                   {"Pen", "0.5"},     {"Ink", "n/a"}, {"Travel", "99"}};
    QCOMPARE(items.value.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(items.value[i].description, expected[i].description);
        QCOMPARE(items.value[i].unit_cost, expected[i].unit_cost);
    }
    const Result<QStringList> descriptions = store.descriptions();
    QVERIFY(descriptions.ok);
    QCOMPARE(descriptions.value, (QStringList{"Travel", "", "Hotel", "Pen", "Ink", "Travel"}));

    const auto cost_of = [&store](const QString& description) {
        const Result<std::optional<QString>> cost = store.unit_cost(description);
        if (!cost.ok)
            return QStringLiteral("<error>");
        return cost.value ? *cost.value : QStringLiteral("<none>");
    };
    QCOMPARE(cost_of("Travel"), QStringLiteral("1200")); // the first of two
    QCOMPARE(cost_of("Hotel"), QStringLiteral(""));
    QCOMPARE(cost_of("Pen"), QStringLiteral("0.5"));
    QCOMPARE(cost_of("travel"), QStringLiteral("<none>"));
    QCOMPARE(cost_of(kHostile), QStringLiteral("<none>"));
    QCOMPARE(cost_of(""), QStringLiteral("<none>")); // a Null description is no empty one
}

void TestCostItemStore::failuresGiveTheReason_data() {
    QTest::addColumn<QString>("trigger"); // raises on this event of the catalogue
    QTest::addColumn<QString>("operation");

    // Each trigger aborts one kind of write on the catalogue table, so the store's insert, update
    // or delete fails with the text given to raise.
    QTest::newRow("save of a new item") << "before insert"
                                        << "save new";
    // Hotel exists, so this save takes the update path and meets the before-update trigger.
    QTest::newRow("save of an existing item") << "before update"
                                              << "save existing";
    QTest::newRow("delete") << "before delete"
                            << "delete";
}

void TestCostItemStore::failuresGiveTheReason() {
    QFETCH(QString, trigger);
    QFETCH(QString, operation);
    TestAppFolder folder;
    add_items(folder, {{"Travel", 250}, {"Hotel", 90}});
    // raise(abort, ...) makes the statement fail with that text and undoes its own changes, so the
    // catalogue must read as it did before.
    folder.exec(QStringLiteral("create trigger disk_full %1 on tqmxv_cost_items begin "
                               "select raise(abort, 'database or disk is full'); end")
                    .arg(trigger));
    // Taken after the trigger is in place and before the store acts, to compare with the table
    // after the failed write.
    const QStringList before = costing_seed::catalogue(folder);
    ConClass con;
    QVERIFY(con.conopen());
    CostItemStore store(con);
    // The results of save_item and delete_item are both assigned to one SqlResult, so the same ok
    // and error checks cover all three operations.
    SqlResult result;
    if (operation == "save new")
        result = store.save_item(QStringLiteral("Pen"), QStringLiteral("3"));
    else if (operation == "save existing")
        result = store.save_item(QStringLiteral("Hotel"), QStringLiteral("3"));
    else
        result = store.delete_item(QStringLiteral("Travel"));
    QVERIFY(!result.ok);
    // The error must carry the text raised by the trigger, so the reason reaches the caller.
    QVERIFY2(result.error.contains(QStringLiteral("disk is full")), qPrintable(result.error));
    QCOMPARE(costing_seed::catalogue(folder), before);

    // A catalogue that cannot be read says why, and so does every read.
    folder.exec(QStringLiteral("alter table tqmxv_cost_items rename to moved_away"));
    // Renaming the table under the open connection makes every read fail; items must report the
    // database's no such table message.
    const Result<QList<CostItem>> items = store.items();
    QVERIFY(!items.ok);
    QVERIFY2(items.error.contains(QStringLiteral("no such table")), qPrintable(items.error));
    QVERIFY(!store.descriptions().ok);
    QVERIFY(!store.unit_cost(QStringLiteral("Travel")).ok);
}

QTEST_GUILESS_MAIN(TestCostItemStore)
#include "tst_cost_item_store.moc"
