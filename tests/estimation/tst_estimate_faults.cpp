// Faults of the estimate window that users met: a typed module filed under the wrong project, a
// name cut through a character, counts beyond the integer range, a connection that could not be
// opened, and summary boxes a screen reader could not tell apart.
#include "db/conclass.h"
#include "estimation/summary_frame.h"
#include "frm_estimators_driver.h"

#include <QAccessible>
#include <QSet>
#include <QSqlQuery>

using namespace quorva;

class TestEstimateFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typedModuleIsNotCarriedToAnotherProject();
    void limitedNameNeverHoldsHalfACharacter();
    void storedCountsBeyondTheIntegerRange_data();
    void storedCountsBeyondTheIntegerRange();
    void lockedDatabaseIsTriedAgainAtTheNextAction();
    void summaryBoxesHaveTheirOwnNames();

private:
    // The driver is built from *fixture_, so it has to be reset before the fixture, as cleanup
    // does.
    std::unique_ptr<GuiFixture> fixture_;
    std::unique_ptr<FrmEstimatorsDriver> driver_;
};

// Runs before every test, so each one starts with a new fixture and window driver and no rows left
// from an earlier test.
void TestEstimateFaults::init() {
    fixture_ = std::make_unique<GuiFixture>();
    driver_ = std::make_unique<FrmEstimatorsDriver>(*fixture_);
}

void TestEstimateFaults::cleanup() {
    // The driver holds a reference to the fixture, so it goes first.
    driver_.reset();
    fixture_.reset();
    // lockedDatabaseIsTriedAgainAtTheNextAction lowers the busy timeout to 50. Restoring 5000 here
    // keeps that value from reaching later tests, even if that test stops midway.
    ConClass::set_busy_timeout(5000);
}

void TestEstimateFaults::typedModuleIsNotCarriedToAnotherProject() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_project(QStringLiteral("P2"), QStringLiteral("Beta"));
    d.open();
    GuiDriver::type(d.module_box(), QStringLiteral("Billing of Alpha"));
    d.choose(QStringLiteral("cmb_projname"), QStringLiteral("Beta"));
    // Choosing another project empties the module box, so text typed for Alpha is not kept for
    // Beta.
    QCOMPARE(d.module_box()->text(), QString());

    GuiDriver::type(d.box(QStringLiteral("Txt_comp_Desc")), QStringLiteral("Invoice"));
    GuiDriver::type(d.box(QStringLiteral("txt_ftrs")), QStringLiteral("1"));
    GuiDriver::type(d.box(QStringLiteral("txt_dets")), QStringLiteral("4"));
    d.click(QStringLiteral("Cmd_Save"));
    // With the module box empty, saving is refused with the module message and no row reaches
    // tqmxv_component.
    QCOMPARE(d.messages.last_text(), QStringLiteral("Module Name is blank"));
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 0);
}

void TestEstimateFaults::limitedNameNeverHoldsHalfACharacter() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    QLineEdit* name = d.box(QStringLiteral("Txt_comp_Desc"));
    // The name box takes 50 UTF-16 units: 49 letters plus the face's two units would make 51, so
    // the face is refused.
    GuiDriver::type(name, QString(49, u'a'));
    name->insert(face); // as pasted: only one unit would fit
    // The whole character is dropped, not just its second unit.
    QCOMPARE(name->text(), QString(49, u'a'));
    GuiDriver::type(name, QString(48, u'b'));
    name->insert(face);
    // 48 letters plus two units is exactly 50, so the face fits whole.
    QCOMPARE(name->text(), QString(48, u'b') + face);

    // Saved, listed, loaded and deleted whole.
    GuiDriver::type(d.module_box(), QStringLiteral("M"));
    GuiDriver::type(d.box(QStringLiteral("txt_ftrs")), QStringLiteral("1"));
    GuiDriver::type(d.box(QStringLiteral("txt_dets")), QStringLiteral("4"));
    d.click(QStringLiteral("Cmd_Save"));
    // The stored name holds both units of the face.
    QCOMPARE(
        d.folder.value(QStringLiteral("select fqm_xv_comp_desc from tqmxv_component")).toString(),
        QString(48, u'b') + face);
    // Tab 1 shows the External Input list, and double-clicking its only row loads the saved
    // component back into the boxes.
    d.show_tab(QStringLiteral("SSTab1"), 1);
    d.double_click_row(QStringLiteral("Lvw_EI"), 0);
    QCOMPARE(d.text(QStringLiteral("Txt_comp_Desc")), QString(48, u'b') + face);
    // Deleting the loaded component removes its row from the table.
    d.click(QStringLiteral("cmd_delete"));
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 0);
}

// Counts written by another program beyond what a 32-bit integer holds are classified and saved
// as stored, or refused as too large; never taken as "blank or zero", never undefined behaviour.
void TestEstimateFaults::storedCountsBeyondTheIntegerRange_data() {
    QTest::addColumn<qint64>("ftrs");
    QTest::addColumn<qint64>("dets");
    QTest::addColumn<QString>("refusal");    // empty: saved
    QTest::addColumn<QString>("complexity"); // as saved
    // The External Output row inserted in the test gets Average for 3000000000 FTRs and 5 DETs.
    QTest::newRow("past 2^31") << qint64(3000000000) << qint64(5) << QString() << "Average";
    QTest::newRow("past 2^32 in DETs") << qint64(2) << qint64(5000000000) << QString() << "High";
    QTest::newRow("fifteen digits") << qint64(999999999999999) << qint64(20) << QString() << "High";
    // Ten to the fifteenth is one past the largest count accepted, so saving is refused and the
    // stored complexity stays at the inserted "Low".
    QTest::newRow("sixteen digits")
        << qint64(1000000000000000) << qint64(1)
        << QStringLiteral("The count in the FTRs box is too large.") << "Low";
    QTest::newRow("largest 64-bit DETs")
        << qint64(1) << std::numeric_limits<qint64>::max()
        << QStringLiteral("The count in the DETs box is too large.") << "Low";
}

// The row is inserted directly with its two counts bound as 64-bit values and complexity "Low",
// then loaded by double-clicking it in the External Output list on tab 2.
void TestEstimateFaults::storedCountsBeyondTheIntegerRange() {
    QFETCH(qint64, ftrs);
    QFETCH(qint64, dets);
    QFETCH(QString, refusal);
    QFETCH(QString, complexity);
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, "
                                 "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity, "
                                 "fqm_xv_ftrs, fqm_xv_dets) values ('P1', 'M', 'Big', "
                                 "'External Output', 'Low', ?, ?)"),
                  {ftrs, dets});
    d.open();
    d.show_tab(QStringLiteral("SSTab1"), 2);
    d.double_click_row(QStringLiteral("Lvw_EO"), 0);
    // The loaded boxes must show the full stored numbers, not clipped ones.
    QCOMPARE(d.text(QStringLiteral("txt_ftrs")), QString::number(ftrs));
    QCOMPARE(d.text(QStringLiteral("txt_dets")), QString::number(dets));
    d.click(QStringLiteral("Cmd_Save"));
    // On a refusal the stored complexity must still be the inserted "Low", which shows the row was
    // not rewritten.
    if (!refusal.isEmpty()) {
        QCOMPARE(d.messages.last_text(), refusal);
        QCOMPARE(d.folder
                     .value(QStringLiteral("select fqm_xv_comp_complexity from "
                                           "tqmxv_component"))
                     .toString(),
                 complexity);
        return;
    }
    // A save must show no message at all; the counts come back unchanged and the complexity is
    // recomputed, e.g. "High" for 2 FTRs and 5000000000 DETs.
    QVERIFY2(d.messages.shown().isEmpty(), qPrintable(d.messages.last_text()));
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_ftrs from tqmxv_component")).toLongLong(),
             ftrs);
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_dets from tqmxv_component")).toLongLong(),
             dets);
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_comp_complexity from tqmxv_component"))
                 .toString(),
             complexity);
}

// A window that could not open its connection (the file locked elsewhere) tries again at the
// user's next action; while it still cannot, it says why.
void TestEstimateFaults::lockedDatabaseIsTriedAgainAtTheNextAction() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    // A 50 ms timeout lets the window's attempt to open its connection give up quickly while the
    // lock is held.
    ConClass::set_busy_timeout(50);
    QSqlQuery lock(d.folder.db());
    // An exclusive transaction on the test's own connection keeps the window from opening its
    // connection.
    QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    d.open();
    // Opening shows exactly one message, which mentions the lock, and no project is loaded into
    // the combo.
    QCOMPARE(d.messages.shown().size(), 1);
    QVERIFY2(d.messages.last_text().contains(QStringLiteral("locked")),
             qPrintable(d.messages.last_text()));
    QCOMPARE(d.combo(QStringLiteral("cmb_projname"))->count(), 0);

    d.click(QStringLiteral("Save_Project")); // still locked: said again
    QCOMPARE(d.messages.shown().size(), 2);
    QVERIFY(d.messages.last_text().contains(QStringLiteral("locked")));
    // While the lock holds, the message must report the lock rather than a missing project.
    QVERIFY(!d.messages.last_text().contains(QStringLiteral("no project")));

    // Once the lock is released, the next click opens the connection without adding a message, and
    // the project combo then shows Alpha.
    QVERIFY(lock.exec(QStringLiteral("COMMIT")));
    d.click(QStringLiteral("Save_Project")); // opens now, and shows the project
    QCOMPARE(d.messages.shown().size(), 2);
    QCOMPARE(d.combo(QStringLiteral("cmb_projname"))->currentText(), QStringLiteral("Alpha"));
    // A component entered after the connection opens is saved with no new message.
    d.enter_component("M", "Order", "External Input", "1", "4");
    QCOMPARE(d.messages.shown().size(), 2);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
}

// Each of the twenty summary boxes, four per type in the order Low, Average, High and Total, must
// carry the accessible name of its type and column. For example, box 5 is kComponentTypes[1]
// followed by " Average".
void TestEstimateFaults::summaryBoxesHaveTheirOwnNames() {
    FrmEstimatorsDriver& d = *driver_;
    d.open();
    SummaryFrame* summary = d.window->findChild<SummaryFrame*>();
    QVERIFY(summary);
    QSet<QString> names;
    const QStringList columns{QStringLiteral("Low"), QStringLiteral("Average"),
                              QStringLiteral("High"), QStringLiteral("Total")};
    const std::array<QLineEdit*, 20> boxes{
        summary->Txt_Low,  summary->Txt_Avg,  summary->Txt_High,  summary->Txt_Total,
        summary->Txt_Low1, summary->Txt_Avg1, summary->Txt_High1, summary->Txt_Total1,
        summary->Txt_Low2, summary->Txt_Avg2, summary->Txt_High2, summary->Txt_Total2,
        summary->Txt_Low3, summary->Txt_Avg3, summary->Txt_High3, summary->Txt_Total3,
        summary->Txt_Low4, summary->Txt_Avg4, summary->Txt_High4, summary->Txt_Total4};
    for (int i = 0; i < int(boxes.size()); ++i) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(boxes[i]);
        QVERIFY(box);
        const QString name = box->text(QAccessible::Name);
        QCOMPARE(name, kComponentTypes[i / 4] + u' ' + columns[i % 4]);
        names.insert(name);
    }
    // Twenty entries in the set show that no two boxes share a name.
    QCOMPARE(names.size(), 20);
    // One name is spelled out in full, so the check does not rest only on kComponentTypes' texts.
    QCOMPARE(QAccessible::queryAccessibleInterface(summary->Txt_Avg)->text(QAccessible::Name),
             QStringLiteral("External Input Average"));
}

// QTEST_MAIN creates the application object that these widget tests need.
QTEST_MAIN(TestEstimateFaults)
#include "tst_estimate_faults.moc"
