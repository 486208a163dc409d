// The estimate's data access: components found by exact keys, and rating rows.
#include "db/conclass.h"
#include "estimation/estimate_store.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QTest>

using namespace quorva;

class TestEstimateStore : public QObject {
    Q_OBJECT
private slots:
    void componentsAreFoundByExactProjectModuleAndName();
    void ratingRowIsAddedWithZerosAndUnknownNamesSetNoDegree();
};

void TestEstimateStore::componentsAreFoundByExactProjectModuleAndName() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(con.conopen());
    EstimateStore store(con);
    const QString type = QStringLiteral("External Input");
    QVERIFY(store.save_component("P1", "Orders", "Entry", type, 1, 4));
    QVERIFY(store.save_component("P1", "orders", "Entry", type, 2, 16));
    QVERIFY(store.save_component("P1", "Orders", "Entry ", type, 3, 5));
    QVERIFY(store.save_component("P2", "Orders", "Entry", type, 3, 5));
    QVERIFY(store.save_component("P1", "Orders", "Entry", type, 2, 5)); // updates the first
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 4);
    QCOMPARE(store.module_names("P1").size(), 2);

    const std::optional<StoredComponent> found = store.find_component("P1", "Orders", "Entry");
    QVERIFY(found);
    QCOMPARE(found->firstCount.toInt(), 2);
    QCOMPARE(found->dets.toInt(), 5);
    QVERIFY(!store.find_component("P1", "ORDERS", "Entry"));
    // 2 FTRs and 5 DETs give "Average"; the two other components of P1 are "High".
    QCOMPARE(store.recount("P1").at(0, 1), 1);
    QCOMPARE(store.recount("P1").at(0, 2), 2);

    bool deleted = true;
    QVERIFY(store.delete_component("P1", "Orders", "entry", &deleted));
    QVERIFY(!deleted);
    QVERIFY(store.delete_component("P1", "Orders", "Entry", &deleted));
    QVERIFY(deleted);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component")), 3);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                         "fqm_xv_projectid = 'P2'")),
             1);
}

void TestEstimateStore::ratingRowIsAddedWithZerosAndUnknownNamesSetNoDegree() {
    TestAppFolder folder;
    ScriptedMessages messages;
    ConClass con;
    QVERIFY(con.conopen());
    EstimateStore store(con);
    QVERIFY(!store.degrees("P1"));

    const std::optional<Degrees> none = store.save_degree("P1", "Not a characteristic", 4);
    QVERIFY(none);
    QCOMPARE(*none, Degrees{});
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);

    const std::optional<Degrees> one = store.save_degree("P1", "Online Update", 4);
    QVERIFY(one);
    QCOMPARE((*one)[7], 4);
    QCOMPARE(folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);

    // A degree left Null by another tool reads as 0.
    folder.exec(QStringLiteral("update tqmxv_VAF set fqm_xv_reuse = null"));
    QCOMPARE(store.degrees("P1")->at(9), 0);
    QVERIFY(messages.shown().isEmpty());
}

QTEST_GUILESS_MAIN(TestEstimateStore)
#include "tst_estimate_store.moc"
