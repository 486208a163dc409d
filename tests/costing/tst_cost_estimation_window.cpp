/*
 * Tests of the project cost estimation window, run through a GuiFixture whose folder, driver and
 * message record every test uses. Each test writes its projects, lines and catalogue straight into
 * the database with the costing_seed helpers and then calls open_window. It then drives widgets by
 * object name and compares the four figures, the ten list rows, the messages shown and, through
 * costing_row, what was stored. QtTest calls init before and cleanup after each slot, so every
 * test starts from a new fixture. Each slot ending in _data supplies the rows of the test with the
 * same name.
 */
#include "costing/cost_item_rules.h"
#include "costing/costing_rules.h"
#include "costing/frm_cost_estimation.h"
#include "costing/matls.h"
#include "costing_seed.h"
#include "db/database_events.h"
#include "estimation/frm_estimators.h"
#include "support/gui_driver.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using namespace quorva;
using namespace costing_seed;

namespace {

// A name holding apostrophes and a quoted comparison; hostileNamesSavedAlone uses it as both a
// project name and a cost item description, to check that choosing it, finding its unit cost and
// saving touch only its own project row.
const QString kHostile = QStringLiteral("a' or 'a'='a");

// Writes cost lines 1, 2, ... of a project, each given as "description|quantity|unit rate"; an
// empty field is Null, quantities and unit rates are numbers.
void seed_lines(TestAppFolder& folder, const QString& id, const QStringList& lines) {
    const auto value = [](const QString& field, bool number) {
        if (field.isEmpty())
            return QVariant();
        return number ? QVariant(field.toDouble()) : QVariant(field);
    };
    // Line k of the list becomes cost line k + 1 of the project; every line must hold at least two
    // "|" so that fields[0] to fields[2] exist.
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QStringList fields = lines[k].split(u'|');
        set_line(folder, id, int(k + 1), value(fields[0], false), value(fields[1], true),
                 value(fields[2], true));
    }
}

// The ten rows of the list: the rows given ("description|quantity|unit rate|amount"), numbered,
// then rows without a line, whose amount is "0" after loading and ".00" after an add or delete.
QStringList ten_rows(const QStringList& lines, const QString& emptyAmount) {
    // For example, ten_rows({"Travel|2|250|500"}, "0") gives "1|Travel|2|250|500", then "2||||0"
    // through "10||||0": the sequence number, four empty columns joined by "|", and the empty
    // row's amount.
    QStringList rows;
    for (int k = 0; k < 10; ++k)
        rows << QString::number(k + 1) + u'|' +
                    (k < lines.size() ? lines[k] : QStringLiteral("|||") + emptyAmount);
    return rows;
}

// The catalogue of most tests, in stored order.
void seed_catalogue(TestAppFolder& folder) {
    // Travel is first, so after a successful add or delete the tests expect the item list back on
    // "Travel" with unit cost "250".
    add_item(folder, QStringLiteral("Travel"), 250.0);
    add_item(folder, QStringLiteral("Licence"), 900.0);
    add_item(folder, QStringLiteral("Pen"), 5.0);
}

} // namespace

// Each private slot is one test, and each slot ending in _data supplies the rows for the slot of
// the same name; the private helpers all act on the window held by the driver's root.
class TestCostEstimationWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Captions, buddies, enabled states and, in one pass, every message the window can show.
    void quotedTextsAndSettings();
    void opensOnFirstProjectAndFirstItem();
    void loadsFigures_data();
    void loadsFigures();
    void costPerPdLeftRecomputesBothFigures_data();
    void costPerPdLeftRecomputesBothFigures();
    void amountsGeneralAfterLoadMoneyAfterChange_data();
    void amountsGeneralAfterLoadMoneyAfterChange();
    void addsLine_data();
    void addsLine();
    void deletesLine_data();
    void deletesLine();
    void unitCostBlankAfterDeleteUntilItemChosen();
    void storedLinesSurviveAnAddAndASave();
    void lineNeverReachesAnotherProject();
    void hostileNamesSavedAlone();
    void emptyTablesAnswerWithTheirMessages_data();
    void emptyTablesAnswerWithTheirMessages();
    void vanishedProjectKeepsWhatIsShown();
    void failedSaveWarnsAndKeepsEverything();
    void followsProjectsChangedKeepingWhatIsShown();
    void reloadsWhenDatabaseReplaced();
    void printCostReportOnceAPrinterIsGiven();
    void connectionOpenedAtNextAction();
    void acceptanceThroughTheWindows();

private:
    // Creates the window, makes it the driver's root so that lookups by name find its widgets, and
    // shows it; the caller owns it and closes it by dropping the pointer.
    std::unique_ptr<frm_cost_estimation> open_window();
    QStringList figures() const;
    // Rows of the cost list as texts, one per top-level row, compared against ten_rows.
    QStringList list_rows() const { return f_->driver.rows(QStringLiteral("lvw_cost")); }
    QString text(const QString& box) const { return f_->driver.box(box)->text(); }
    void add(const QString& item, const QString& quantity) const;
    void select_row(int row) const;
    void leave_cost_per_pd(const QString& typed) const;

    // Rebuilt in init and dropped in cleanup, so nothing held by the fixture passes from one test
    // to the next.
    std::unique_ptr<GuiFixture> f_;
};

// Runs before every test slot, data rows included.
void TestCostEstimationWindow::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestCostEstimationWindow::cleanup() {
    f_.reset();
}

// Tests that must check the database after the window is gone put this call in its own braces, so
// the window closes at the brace.
std::unique_ptr<frm_cost_estimation> TestCostEstimationWindow::open_window() {
    auto window = std::make_unique<frm_cost_estimation>();
    window->resize(1000, 700);
    // Any later open_window moves the root to the new window, so name lookups then reach only that
    // one.
    f_->driver.set_root(window.get());
    GuiDriver::show_active(window.get());
    return window;
}

// Effort, cost per person day, cost of effort, project cost.
QStringList TestCostEstimationWindow::figures() const {
    // Order matters: tests compare against lists such as {"4", "2500", "10000", "10500"}, meaning
    // effort, cost per person day, their product, then that product plus all line amounts.
    return {text(QStringLiteral("txt_pd")), text(QStringLiteral("txt_cost_pd")),
            text(QStringLiteral("txt_cost_eff")), text(QStringLiteral("txt_amt"))};
}

// The "▼" button, savematl, adds the chosen item with the typed quantity as a line; it is also
// what raises the blank-quantity, blank-unit-cost and ten-lines messages.
void TestCostEstimationWindow::add(const QString& item, const QString& quantity) const {
    f_->driver.choose(QStringLiteral("txt_costitem"), item);
    f_->driver.type(QStringLiteral("txt_qty"), quantity);
    f_->driver.click(QStringLiteral("savematl"));
}

// Selects by a real mouse click on the centre of the row, so the window's own click handling runs
// as it would for a user.
void TestCostEstimationWindow::select_row(int row) const {
    QTreeWidget* list = f_->driver.list(QStringLiteral("lvw_cost"));
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QVERIFY(item->isSelected());
}

// Types a cost per person day and leaves the box with Tab.
void TestCostEstimationWindow::leave_cost_per_pd(const QString& typed) const {
    // The window recomputes its figures on leaving this box, so the Tab press is what triggers the
    // recalculation that costPerPdLeftRecomputesBothFigures checks.
    f_->driver.type(QStringLiteral("txt_cost_pd"), typed);
    GuiDriver::press(Qt::Key_Tab, f_->driver.box(QStringLiteral("txt_cost_pd")));
    // Confirms focus really left the box; if it had not, the recomputation would not have run.
    QVERIFY(GuiDriver::focused_name() != QStringLiteral("txt_cost_pd"));
}

// The second half performs actions whose messages must appear in exactly the order listed in the
// comparison at the end.
void TestCostEstimationWindow::quotedTextsAndSettings() {
    add_project(f_->folder, "A", QStringLiteral("Alpha"), 2.0);
    add_project(f_->folder, "F", QStringLiteral("Full"), 1.0);
    QStringList ten;
    for (int k = 0; k < 10; ++k)
        ten << QStringLiteral("Item %1|1|1").arg(k);
    seed_lines(f_->folder, "F", ten);
    add_item(f_->folder, QStringLiteral("Travel"), 250.0);
    auto window = open_window();
    GuiDriver& d = f_->driver;

    QCOMPARE(window->windowTitle(), QStringLiteral("Project Cost Estimation"));
    QCOMPARE(d.find<QGroupBox>(QStringLiteral("Frame1"))->title(),
             QStringLiteral("Project Cost Estimation"));
    // Each entry is the label's object name, its caption and the object name of the widget it is
    // buddy to.
    const QList<std::tuple<QString, QString, QString>> labels{
        {"Label1", "Select  Project", "cmb_proj_name"},
        {"Label2", "Effort in PD", "txt_pd"},
        {"Label3", "Cost per PD", "txt_cost_pd"},
        {"Label9", "Project Cost", "txt_amt"},
        {"Label4", "Cost of Effort", "txt_cost_eff"},
        {"Label8", "Cost item Description", "txt_costitem"},
        {"Label7", "Quantity", "txt_qty"},
        {"Label6", "Unit cost", "txt_utrt"}};
    for (const auto& [name, caption, buddy] : labels) {
        auto* label = d.find<QLabel>(name);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->buddy()->objectName(), buddy);
    }
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("Other Cost Items"));
    QVERIFY(d.find<QLabel>(QStringLiteral("Label5"))->font().bold());
    QVERIFY(d.find<QLabel>(QStringLiteral("Label4"))->font().bold());
    QCOMPARE(d.find<QFrame>(QStringLiteral("Line1"))->frameShape(), QFrame::HLine);
    QCOMPARE(d.button(QStringLiteral("Command1"))->text(), QStringLiteral("Save Project Costing"));
    QCOMPARE(d.button(QStringLiteral("cmd_prntcost"))->text(), QStringLiteral("Print Cost Report"));
    QVERIFY(!d.button(QStringLiteral("cmd_prntcost"))->isEnabled());
    QCOMPARE(d.button(QStringLiteral("savematl"))->text(), QStringLiteral("\u25BC"));
    QCOMPARE(d.button(QStringLiteral("savematl"))->toolTip(), QStringLiteral("Save"));
    QCOMPARE(d.button(QStringLiteral("Command2"))->text(), QStringLiteral("\u25B2"));
    QCOMPARE(d.button(QStringLiteral("Command2"))->toolTip(), QStringLiteral("Delete"));
    QCOMPARE(GuiDriver::headers(d.list(QStringLiteral("lvw_cost"))),
             (QStringList{"Sl. NO", "Cost item Description", "Quantity", "Unit Rate", "Amount"}));
    // Effort, cost of effort, project cost and unit cost are only displayed; among the boxes only
    // the cost per person day is enabled.
    for (const char* shownOnly : {"txt_pd", "txt_cost_eff", "txt_amt", "txt_utrt"})
        QVERIFY2(!d.box(QLatin1String(shownOnly))->isEnabled(), shownOnly);
    QVERIFY(d.box(QStringLiteral("txt_cost_pd"))->isEnabled());
    QVERIFY(!d.combo(QStringLiteral("cmb_proj_name"))->isEditable());
    QVERIFY(!d.combo(QStringLiteral("txt_costitem"))->isEditable());

    // Every message, each with the application's title.
    leave_cost_per_pd(QString());
    // With the cost per person day just cleared, saving gives "Cost Per PD Canot Be Blank...!".
    d.click(QStringLiteral("Command1"));
    d.type(QStringLiteral("txt_cost_pd"), QStringLiteral("2500"));
    // An add without a quantity gives "Quantity is blank"; the next add succeeds silently and
    // creates the Travel line deleted below.
    add(QStringLiteral("Travel"), QString());
    add(QStringLiteral("Travel"), QStringLiteral("1"));
    // The delete asks "You are Deleting : Travel" and then reminds that only a save keeps the
    // change; afterwards the unit cost box is empty, so the next add gives "Unit cost is blank".
    select_row(0);
    d.click(QStringLiteral("Command2"));
    d.type(QStringLiteral("txt_qty"), QStringLiteral("1"));
    d.click(QStringLiteral("savematl"));
    d.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Full"));
    add(QStringLiteral("Travel"), QStringLiteral("1"));
    // Renames every project, so the name picked next matches no row: choosing it and saving each
    // give their own "Wrong ... Name" message, with different capitals.
    f_->folder.exec(QStringLiteral("update project set fqm_xv_project_name = 'Gone'"));
    GuiDriver::press(Qt::Key_Up, d.combo(QStringLiteral("cmb_proj_name"))); // back to "Alpha"
    d.click(QStringLiteral("Command1"));
    // With the catalogue empty, a new window has no item to choose, so its add gives "Cost item
    // Description is blank".
    f_->folder.exec(QStringLiteral("delete from tqmxv_cost_items"));
    {
        // This window becomes the driver's root, and the braces close it before the messages are
        // compared.
        auto noItems = open_window();
        d.click(QStringLiteral("savematl"));
    }
    QCOMPARE(
        f_->messages.texts(),
        (QStringList{
            "Cost Per PD Canot Be Blank...!", "Quantity is blank", "You are Deleting : Travel",
            "You need to Save project Costing for the changes to take effect", "Unit cost is blank",
            "You can enter maximum of only ten materials per Category Item", "Wrong Project Name",
            "Wrong project Name", "Cost item Description is blank"}));
    // Every message carries the application title "Quorva"; only the delete confirmation is a
    // question, all others are information.
    for (const ScriptedMessages::Shown& shown : f_->messages.shown()) {
        QCOMPARE(shown.title, QStringLiteral("Quorva"));
        QCOMPARE(shown.kind, shown.text.startsWith(QStringLiteral("You are Deleting : "))
                                 ? ScriptedMessages::Kind::Question
                                 : ScriptedMessages::Kind::Information);
    }
}

// Zeta has effort 4 at the default 2500 per person day, giving 10000, plus its stored line of 2 x
// 250 = 500, giving a project cost of 10500.
void TestCostEstimationWindow::opensOnFirstProjectAndFirstItem() {
    // Projects in stored order, whatever their technique; each name once.
    add_project(f_->folder, "Z", QStringLiteral("Zeta"), 4.0);
    add_project(f_->folder, "A", QStringLiteral("Alpha"), 8.0);
    add_project(f_->folder, "U", QStringLiteral("Mid"), 1.0, QStringLiteral("Use Case Points"));
    // A second project also named "Zeta" must not add a fourth entry, and "Mid" is listed although
    // its technique is Use Case Points.
    add_project(f_->folder, "Z2", QStringLiteral("Zeta"), 5.0);
    seed_lines(f_->folder, "Z", {"Travel|2|250"});
    add_item(f_->folder, QStringLiteral("Pen"), 5.0);
    add_item(f_->folder, QStringLiteral("Licence"), 900.0);
    add_item(f_->folder, QStringLiteral("Hotel"), 90.0);
    auto window = open_window();
    GuiDriver& d = f_->driver;

    // Stored order, not alphabetical; the duplicate name appears once.
    QCOMPARE(d.entries(QStringLiteral("cmb_proj_name")), (QStringList{"Zeta", "Alpha", "Mid"}));
    QCOMPARE(d.combo(QStringLiteral("cmb_proj_name"))->currentText(), QStringLiteral("Zeta"));
    QCOMPARE(figures(), (QStringList{"4", "2500", "10000", "10500"}));
    QCOMPARE(list_rows(), ten_rows({"Travel|2|250|500"}, "0"));
    QCOMPARE(d.entries(QStringLiteral("txt_costitem")), (QStringList{"Pen", "Licence", "Hotel"}));
    QCOMPARE(d.combo(QStringLiteral("txt_costitem"))->currentText(), QStringLiteral("Pen"));
    QCOMPARE(text(QStringLiteral("txt_utrt")), QStringLiteral("5"));
    QCOMPARE(text(QStringLiteral("txt_qty")), QString());
    QVERIFY(f_->messages.shown().isEmpty());

    // Choosing an item shows its unit cost; choosing a project shows its figures and rows.
    d.choose(QStringLiteral("txt_costitem"), QStringLiteral("Hotel"));
    QCOMPARE(text(QStringLiteral("txt_utrt")), QStringLiteral("90"));
    // Mid has effort 1 and no lines, so cost of effort and project cost are both 1 x 2500.
    d.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Mid"));
    QCOMPARE(figures(), (QStringList{"1", "2500", "2500", "2500"}));
    QCOMPARE(list_rows(), ten_rows({}, "0"));
    // project_name follows the project chosen in the list.
    QCOMPARE(window->project_name(), QStringLiteral("Mid"));
}

// Each row gives the stored effort and cost per person day, where a Null QVariant stands for a
// Null column, and the four figures the window must show.
void TestCostEstimationWindow::loadsFigures_data() {
    QTest::addColumn<QVariant>("effort");
    QTest::addColumn<QVariant>("costPerPd");
    QTest::addColumn<QStringList>("figures");

    const QVariant null;
    // Effort 10.125 is shown as "10.12" and the cost of effort uses the shown value: 10.12 x 2500
    // = 25300, not 25312.5.
    QTest::newRow("10.125 shows 10.12; at 2500 the cost of effort is 25300")
        << QVariant(10.125) << null << QStringList{"10.12", "2500", "25300", "25300"};
    QTest::newRow("a cost per PD of 0 is 2500")
        << QVariant(8.0) << QVariant(0.0) << QStringList{"8", "2500", "20000", "20000"};
    QTest::newRow("stored cost per PD")
        << QVariant(8.0) << QVariant(1800.5) << QStringList{"8", "1800.5", "14404", "14404"};
    // A Null effort shows "0" and makes both costs 0, whatever the cost per person day.
    QTest::newRow("no effort") << null << QVariant(3000.0) << QStringList{"0", "3000", "0", "0"};
    QTest::newRow("effort 0") << QVariant(0.0) << null << QStringList{"0", "2500", "0", "0"};
}

// The project cost equals the cost of effort in every row, since no line is stored.
void TestCostEstimationWindow::loadsFigures() {
    QFETCH(QVariant, effort);
    QFETCH(QVariant, costPerPd);
    QFETCH(QStringList, figures);
    add_project(f_->folder, "P", QStringLiteral("Alpha"), effort);
    // The update has no where clause, which is fine because the test stores only one project.
    f_->folder.exec(QStringLiteral("update project set fqm_xv_pd_cost = ?"), {costPerPd});
    auto window = open_window();
    QCOMPARE(this->figures(), figures);
    QCOMPARE(list_rows(), ten_rows({}, "0"));
}

// Starting figures: effort "10.12" at 2500 gives 25300, plus the one line of 4 x 250 = 1000,
// giving 26300.
void TestCostEstimationWindow::costPerPdLeftRecomputesBothFigures_data() {
    QTest::addColumn<QString>("typed"); // over 2500
    QTest::addColumn<QStringList>("figures");

    // Effort 10.125 shows 10.12; one stored line of 4 x 250.
    QTest::newRow("3000: both up by 10.12 x 500")
        << "3000" << QStringList{"10.12", "3000", "30360", "31360"};
    // 10.12 x 1000.5 = 10125.06, and adding the 1000 of the line gives 11125.06.
    QTest::newRow("lowered") << "1000.5" << QStringList{"10.12", "1000.5", "10125.06", "11125.06"};
    // The box keeps the typed "abc", but it reads as 0, so cost of effort is 0 and project cost is
    // just the line's 1000.
    QTest::newRow("no leading number reads as 0")
        << "abc" << QStringList{"10.12", "abc", "0", "1000"};
}

void TestCostEstimationWindow::costPerPdLeftRecomputesBothFigures() {
    QFETCH(QString, typed);
    QFETCH(QStringList, figures);
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 10.125);
    seed_lines(f_->folder, "P", {"Travel|4|250"});
    auto window = open_window();
    // Before anything is typed, the default 2500 applies.
    QCOMPARE(this->figures(), (QStringList{"10.12", "2500", "25300", "26300"}));

    leave_cost_per_pd(typed);
    QCOMPARE(this->figures(), figures);
    QCOMPARE(list_rows(), ten_rows({"Travel|4|250|1000"}, "0"));
}

// Effort 2 at 500 per person day gives 1000 for effort. After an add or delete, amounts show two
// decimals and a zero amount shows ".00".
void TestCostEstimationWindow::amountsGeneralAfterLoadMoneyAfterChange_data() {
    QTest::addColumn<bool>("deleting"); // else adding
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("projectCost");

    // Adding Licence x 1 gives 1000 + 1000 + 0 + 10 + 900 = 2910; the Hotel line keeps its empty
    // quantity and a 0 amount.
    QTest::newRow("add") << false
                         << QStringList{"Travel|4|250|1000.00", "Hotel||90|.00", "Pen|2|5|10.00",
                                        "Licence|1|900|900.00"}
                         << "2910";
    // Deleting the selected third row, Pen, leaves 1000 + 1000 + 0 = 2000.
    QTest::newRow("delete") << true << QStringList{"Travel|4|250|1000.00", "Hotel||90|.00"}
                            << "2000";
}

// A stored line loads with its amount in the general form and shows the money form after any add
// or delete; a line without a quantity counts 0 and keeps each stored value in its own column.
void TestCostEstimationWindow::amountsGeneralAfterLoadMoneyAfterChange() {
    QFETCH(bool, deleting);
    QFETCH(QStringList, after);
    QFETCH(QString, projectCost);
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 2.0);
    f_->folder.exec(QStringLiteral("update project set fqm_xv_pd_cost = 500"));
    seed_lines(f_->folder, "P", {"Travel|4|250", "Hotel||90", "Pen|2|5"});
    seed_catalogue(f_->folder);
    auto window = open_window();
    QCOMPARE(list_rows(), ten_rows({"Travel|4|250|1000", "Hotel||90|0", "Pen|2|5|10"}, "0"));
    // 2 x 500 = 1000, plus line amounts 1000 + 0 + 10, gives 2010.
    QCOMPARE(figures(), (QStringList{"2", "500", "1000", "2010"}));

    // Row 2 is the Pen line.
    if (deleting) {
        select_row(2);
        f_->driver.click(QStringLiteral("Command2"));
    } else {
        add(QStringLiteral("Licence"), QStringLiteral("1"));
    }
    // After the change, the rows beyond the lines show ".00" instead of the loaded "0".
    QCOMPARE(list_rows(), ten_rows(after, ".00"));
    QCOMPARE(text(QStringLiteral("txt_amt")), projectCost);
}

// Each row gives the stored lines, the item chosen, the keys typed as quantity, the lines expected
// afterwards and the expected message, which is empty when the add succeeds.
void TestCostEstimationWindow::addsLine_data() {
    QTest::addColumn<QStringList>("stored"); // description|quantity|unit rate
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keys"); // typed into the quantity box
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message"); // empty when added

    QTest::newRow("after the stored lines")
        << QStringList{"Travel|4|250", "Pen|2|5"} << "Licence"
        << "2" << QStringList{"Travel|4|250|1000.00", "Pen|2|5|10.00", "Licence|2|900|1800.00"}
        << "";
    QTest::newRow("an item already a line is replaced in place")
        << QStringList{"Pen|2|5", "Travel|4|250", "Licence|1|900"} << "Travel"
        << "6" << QStringList{"Pen|2|5|10.00", "Travel|6|250|1500.00", "Licence|1|900|900.00"}
        << "";
    // Ten stored lines, nine of them zeros, still leave room: Pen takes the second row, and every
    // zero row keeps its description but loses its quantity and unit rate.
    QTest::newRow("older rows of 0 are free")
        << QStringList{"Travel|4|250", "0|0|0", " 0 |0|0", "0|0|0", "0|0|0",
                       "0|0|0",        "0|0|0", "0|0|0",   "0|0|0", "0|0|0"}
        << "Pen"
        << "3"
        << QStringList{"Travel|4|250|1000.00",
                       "Pen|3|5|15.00",
                       " 0 |||.00",
                       "0|||.00",
                       "0|||.00",
                       "0|||.00",
                       "0|||.00",
                       "0|||.00",
                       "0|||.00",
                       "0|||.00"}
        << "";
    // Letters and the second point are not accepted, so the keys "1a.5.-" leave "1.5" in the box,
    // and 1.5 x 5 = 7.50.
    QTest::newRow("the quantity box takes digits and one point")
        << QStringList{} << "Pen"
        << "1a.5.-" << QStringList{"Pen|1.5|5|7.50"} << "";
    // The box keeps ".", the amount is 0 and so is shown as ".00".
    QTest::newRow("a quantity of . alone reads as 0") << QStringList{} << "Pen"
                                                      << "." << QStringList{"Pen|.|5|.00"} << "";
    // Nine filler lines, then Pen, make ten stored lines.
    QStringList ten;
    for (int k = 0; k < 9; ++k)
        ten << QStringLiteral("Item %1|1|1").arg(k);
    QStringList tenShown;
    for (int k = 0; k < 9; ++k)
        tenShown << QStringLiteral("Item %1|1|1|1").arg(k);
    // With ten lines the add is refused and the rows stay in their loaded form.
    QTest::newRow("an eleventh line is refused")
        << (ten + QStringList{"Pen|1|5"}) << "Licence"
        << "1" << (tenShown + QStringList{"Pen|1|5|5"}) << kTenLinesAtMost;
    // The limit is checked before the in-place replacement, so even an item that is already a line
    // is refused.
    QTest::newRow("also when the item is one of the ten")
        << (ten + QStringList{"Pen|1|5"}) << "Pen"
        << "4" << (tenShown + QStringList{"Pen|1|5|5"}) << kTenLinesAtMost;
    // An empty quantity is refused before anything else; the test also expects focus back on the
    // quantity box.
    QTest::newRow("no quantity") << QStringList{"Pen|2|5"} << "Travel"
                                 << "" << QStringList{"Pen|2|5|10"} << kQuantityBlank;
}

void TestCostEstimationWindow::addsLine() {
    QFETCH(QStringList, stored);
    QFETCH(QString, item);
    QFETCH(QString, keys);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 1.0);
    seed_lines(f_->folder, "P", stored);
    seed_catalogue(f_->folder);
    auto window = open_window();
    add(item, keys);

    // Exactly one message when one is expected, none otherwise.
    QCOMPARE(f_->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // Nothing changed; the rows keep the form they were loaded in.
        QCOMPARE(list_rows(), ten_rows(rows, "0"));
        // Only the blank-quantity refusal moves focus to the quantity box.
        if (message == kQuantityBlank)
            QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txt_qty"));
        return;
    }
    // On success the rows switch to the two-decimal amount form.
    QCOMPARE(list_rows(), ten_rows(rows, ".00"));
    // The item list is back on its first item with its unit cost; the quantity box is empty.
    QCOMPARE(f_->driver.combo(QStringLiteral("txt_costitem"))->currentText(),
             QStringLiteral("Travel"));
    QCOMPARE(text(QStringLiteral("txt_utrt")), QStringLiteral("250"));
    QCOMPARE(text(QStringLiteral("txt_qty")), QString());
    // After a successful add, focus goes to the item list, ready for the next line.
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txt_costitem"));
}

// Each row gives the stored lines, the row to select (-1 for none), the answer to the delete
// question, the lines left, and the project cost with effort 1 at 1000 per person day.
void TestCostEstimationWindow::deletesLine_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("selected"); // -1: no row selected
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("rows"); // after
    QTest::addColumn<QString>("projectCost");

    const QStringList five{"A|1|1", "B|1|2", "C|1|3", "D|1|4", "E|1|5"};
    // Removing C leaves 1 + 2 + 4 + 5 = 12, plus 1000 for effort.
    QTest::newRow("third of five")
        << five << 2 << true << QStringList{"A|1|1|1.00", "B|1|2|2.00", "D|1|4|4.00", "E|1|5|5.00"}
        << "1012";
    // Answering No removes nothing, but the empty second line still drops out and the rows close
    // up: 1 + 3 + 1000 = 1004.
    QTest::newRow("Cancel still compacts the rows")
        << QStringList{"A|1|1", "||", "C|1|3"} << 0 << false
        << QStringList{"A|1|1|1.00", "C|1|3|3.00"} << "1004";
    // Both A lines go although only the first was selected, leaving B: 2 + 1000 = 1002.
    QTest::newRow("every line of the description goes")
        << QStringList{"A|1|1", "B|1|2", "A|2|1"} << 0 << true << QStringList{"B|1|2|2.00"}
        << "1002";
    // Without a selection no question is asked and the rows keep their loaded form: 1 + 2 + 3 + 4
    // + 5 + 1000 = 1015.
    QTest::newRow("no row selected: nothing happens")
        << five << -1 << true << QStringList{"A|1|1|1", "B|1|2|2", "C|1|3|3", "D|1|4|4", "E|1|5|5"}
        << "1015";
}

void TestCostEstimationWindow::deletesLine() {
    QFETCH(QStringList, stored);
    QFETCH(int, selected);
    QFETCH(bool, ok);
    QFETCH(QStringList, rows);
    QFETCH(QString, projectCost);
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 1.0);
    f_->folder.exec(QStringLiteral("update project set fqm_xv_pd_cost = 1000"));
    seed_lines(f_->folder, "P", stored);
    seed_catalogue(f_->folder);
    auto window = open_window();
    // Stored state before the delete; the delete must not change it.
    const QStringList before = costing_row(f_->folder, "P");
    // An item and quantity are set first, so the test can show that a delete resets them.
    f_->driver.choose(QStringLiteral("txt_costitem"), QStringLiteral("Pen"));
    f_->driver.type(QStringLiteral("txt_qty"), QStringLiteral("7"));
    if (selected >= 0)
        select_row(selected);
    // Sets the answer given to the "You are Deleting" question.
    f_->messages.answer(ok);
    f_->driver.click(QStringLiteral("Command2"));

    QCOMPARE(text(QStringLiteral("txt_amt")), projectCost);
    // The delete changes only what is shown; nothing reaches the database until "Save Project
    // Costing".
    QCOMPARE(costing_row(f_->folder, "P"), before); // saved only by "Save Project Costing"
    // Without a selection the typed quantity stays and nothing is asked.
    if (selected < 0) {
        QVERIFY(f_->messages.shown().isEmpty());
        QCOMPARE(list_rows(), ten_rows(rows, "0"));
        QCOMPARE(text(QStringLiteral("txt_qty")), QStringLiteral("7"));
        return;
    }
    // The question names the description of the selected line, the text before the first "|".
    const QString description = stored[selected].section(u'|', 0, 0);
    QCOMPARE(f_->messages.texts(),
             (QStringList{"You are Deleting : " + description, kSaveReminder}));
    QCOMPARE(list_rows(), ten_rows(rows, ".00"));
    // The item list is on its first item; the quantity and unit cost boxes are empty.
    QCOMPARE(f_->driver.combo(QStringLiteral("txt_costitem"))->currentText(),
             QStringLiteral("Travel"));
    QCOMPARE(text(QStringLiteral("txt_qty")), QString());
    QCOMPARE(text(QStringLiteral("txt_utrt")), QString());
}

// Deleting the Pen line leaves the item list on Travel with the unit cost box empty, and the box
// stays empty until an item is chosen.
void TestCostEstimationWindow::unitCostBlankAfterDeleteUntilItemChosen() {
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 1.0);
    seed_lines(f_->folder, "P", {"Pen|2|5", "Travel|1|250"});
    seed_catalogue(f_->folder);
    auto window = open_window();
    // Row 0 holds the Pen line.
    select_row(0);
    f_->driver.click(QStringLiteral("Command2"));
    f_->messages.clear();

    // Adding with the item list on Travel but no unit cost shown is refused; the Travel line is
    // not replaced.
    f_->driver.type(QStringLiteral("txt_qty"), QStringLiteral("3"));
    f_->driver.click(QStringLiteral("savematl"));
    QCOMPARE(f_->messages.texts(), QStringList{kUnitCostBlank});
    QCOMPARE(list_rows(), ten_rows({"Travel|1|250|250.00"}, ".00"));

    // Taking the item shown again fills the unit cost.
    f_->driver.choose(QStringLiteral("txt_costitem"), QStringLiteral("Travel"));
    // Choosing Travel again, although it is already shown, fills the unit cost, and the quantity 3
    // left in the box replaces the Travel line: 3 x 250 = 750. The message list still holds only
    // the earlier refusal, because no new message is shown.
    f_->driver.click(QStringLiteral("savematl"));
    QCOMPARE(f_->messages.texts(), QStringList{kUnitCostBlank});
    QCOMPARE(list_rows(), ten_rows({"Travel|3|250|750.00"}, ".00"));
}

// Lines stored earlier are part of the rows an add starts from, and so of what is saved.
void TestCostEstimationWindow::storedLinesSurviveAnAddAndASave() {
    // Three lines are stored before the window opens; the add must build on them rather than start
    // from an empty list.
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 2.0);
    seed_lines(f_->folder, "P", {"Travel|4|250", "Hotel|2|90", "Pen|3|5"});
    seed_catalogue(f_->folder);
    {
        auto window = open_window();
        add(QStringLiteral("Licence"), QStringLiteral("1"));
        f_->driver.click(QStringLiteral("Command1"));
        QVERIFY(f_->messages.shown().isEmpty());
    }
    // costing_row gives the cost per person day with its type, then each line as
    // "description,quantity,unit rate,types".
    const QStringList row = costing_row(f_->folder, "P");
    // Lines are saved as reals, the default 2500 is saved as the cost per person day, and an
    // unused line is saved as an empty description with zeros.
    QCOMPARE(row.mid(0, 6),
             (QStringList{"2500 real", "Travel,4,250,realreal", "Hotel,2,90,realreal",
                          "Pen,3,5,realreal", "Licence,1,900,realreal", ",0,0,realreal"}));

    auto reopened = open_window();
    QCOMPARE(list_rows().mid(0, 4), (QStringList{"1|Travel|4|250|1000", "2|Hotel|2|90|180",
                                                 "3|Pen|3|5|15", "4|Licence|1|900|900"}));
    // 2 x 2500 = 5000, plus 1000 + 180 + 15 + 900, gives 7095.
    QCOMPARE(figures(), (QStringList{"2", "2500", "5000", "7095"}));
}

// An unsaved line must be dropped when another project is chosen, and saving the second project
// must leave the first one's stored row untouched.
void TestCostEstimationWindow::lineNeverReachesAnotherProject() {
    add_project(f_->folder, "A", QStringLiteral("First"), 1.0);
    seed_lines(f_->folder, "A", {"Travel|4|250"});
    add_project(f_->folder, "B", QStringLiteral("Second"), 1.0);
    seed_lines(f_->folder, "B", {"Licence|1|900"});
    seed_catalogue(f_->folder);
    const QStringList firstBefore = costing_row(f_->folder, "A");
    auto window = open_window();
    // The add is not saved, so choosing another project must discard it.
    add(QStringLiteral("Pen"), QStringLiteral("2"));
    QCOMPARE(list_rows().mid(0, 2), (QStringList{"1|Travel|4|250|1000.00", "2|Pen|2|5|10.00"}));

    // Another project starts from its own rows; the unsaved line of the first is gone.
    f_->driver.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Second"));
    QCOMPARE(list_rows(), ten_rows({"Licence|1|900|900"}, "0"));
    add(QStringLiteral("Travel"), QStringLiteral("1"));
    f_->driver.click(QStringLiteral("Command1"));
    // Second is saved with its stored Licence line followed by the added Travel line; the line
    // after them stays empty.
    QCOMPARE(costing_row(f_->folder, "B").mid(1, 3),
             (QStringList{"Licence,1,900,realreal", "Travel,1,250,realreal", ",0,0,realreal"}));
    QCOMPARE(costing_row(f_->folder, "A"), firstBefore);

    f_->driver.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("First"));
    QCOMPARE(list_rows(), ten_rows({"Travel|4|250|1000"}, "0"));
}

// Names and descriptions with apostrophes are chosen, found and saved alone.
void TestCostEstimationWindow::hostileNamesSavedAlone() {
    // Project "a" and item "a" are simple names that a quote-breaking comparison would also match,
    // so the untouched checks below would catch a save that spread.
    add_project(f_->folder, "A", QStringLiteral("a"), 1.0);
    add_project(f_->folder, "H", kHostile, 3.0);
    add_project(f_->folder, "O", QStringLiteral("O'Brien"), 5.0);
    add_item(f_->folder, QStringLiteral("a"), 1.0);
    add_item(f_->folder, kHostile, 7.0);
    // Taken before any save; O, which also has no costing saved, must still match it at the end.
    const QStringList untouched = costing_row(f_->folder, "A");
    auto window = open_window();
    f_->driver.choose(QStringLiteral("cmb_proj_name"), kHostile);
    // Effort 3 x 2500 = 7500, with no lines.
    QCOMPARE(figures(), (QStringList{"3", "2500", "7500", "7500"}));
    add(kHostile, QStringLiteral("2"));
    // The line uses the item's own unit cost 7, giving 2 x 7 = 14.00.
    QCOMPARE(list_rows().first(), "1|" + kHostile + "|2|7|14.00");
    f_->driver.click(QStringLiteral("Command1"));

    // Only project H gets the cost per person day and the line.
    QCOMPARE(costing_row(f_->folder, "H").mid(0, 2),
             (QStringList{"2500 real", kHostile + ",2,7,realreal"}));
    QCOMPARE(costing_row(f_->folder, "A"), untouched);
    QCOMPARE(costing_row(f_->folder, "O"), untouched);
    f_->driver.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("O'Brien"));
    QCOMPARE(figures(), (QStringList{"5", "2500", "12500", "12500"}));
    QVERIFY(f_->messages.shown().isEmpty());
}

// Each row says which tables hold a row, the messages an add with quantity 2 must give, and the
// messages a save gives before and after 2500 is typed.
void TestCostEstimationWindow::emptyTablesAnswerWithTheirMessages_data() {
    QTest::addColumn<bool>("projects");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QStringList>("addAnswer");  // to an add with a quantity of 2
    QTest::addColumn<QStringList>("saveAnswer"); // to a save, then to one with 2500 typed

    // With no project the cost per person day box is empty, so the first save gives the blank
    // message and the second finds no project by name.
    QTest::newRow("no projects and no items") << false << false << QStringList{kCostItemBlank}
                                              << QStringList{kCostPerPdBlank, kWrongProjectOnSave};
    QTest::newRow("no projects: a line can be added, not saved")
        << false << true << QStringList{} << QStringList{kCostPerPdBlank, kWrongProjectOnSave};
    // With a project present the save succeeds silently and writes its cost per person day.
    QTest::newRow("no items") << true << false << QStringList{kCostItemBlank} << QStringList{};
}

void TestCostEstimationWindow::emptyTablesAnswerWithTheirMessages() {
    QFETCH(bool, projects);
    QFETCH(bool, items);
    QFETCH(QStringList, addAnswer);
    QFETCH(QStringList, saveAnswer);
    if (projects)
        add_project(f_->folder, "P", QStringLiteral("Alpha"), 1.0);
    if (items)
        add_item(f_->folder, QStringLiteral("Pen"), 5.0);
    auto window = open_window();
    GuiDriver& d = f_->driver;
    // An empty table leaves its list with no current entry.
    QCOMPARE(d.combo(QStringLiteral("cmb_proj_name"))->currentIndex(), projects ? 0 : -1);
    QCOMPARE(d.combo(QStringLiteral("txt_costitem"))->currentIndex(), items ? 0 : -1);
    // The ten rows exist only once a project is loaded, and with no project all four figures are
    // empty.
    QCOMPARE(list_rows().size(), projects ? 10 : 0);
    if (!projects)
        QCOMPARE(figures(), (QStringList{"", "", "", ""}));

    // Delete without a selected row does nothing.
    d.click(QStringLiteral("Command2"));
    QVERIFY(f_->messages.shown().isEmpty());

    // In the no-projects row with items this add succeeds, although the list has no rows.
    d.type(QStringLiteral("txt_qty"), QStringLiteral("2"));
    d.click(QStringLiteral("savematl"));
    QCOMPARE(f_->messages.texts(), addAnswer);
    f_->messages.clear();

    d.click(QStringLiteral("Command1"));
    // Only without projects does the first save stop at the blank cost per person day and put
    // focus there.
    if (!projects) {
        QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txt_cost_pd"));
        d.type(QStringLiteral("txt_cost_pd"), QStringLiteral("2500"));
        d.click(QStringLiteral("Command1"));
    }
    QCOMPARE(f_->messages.texts(), saveAnswer);
    // A project's cost per person day is written only when the save succeeds.
    QCOMPARE(f_->folder.count(QStringLiteral("select count(*) from project where "
                                             "fqm_xv_pd_cost is not null")),
             projects ? 1 : 0);
}

// A project that another program renamed away: choosing it or saving it says so and changes
// nothing; the figures and rows stay those of the project still named.
void TestCostEstimationWindow::vanishedProjectKeepsWhatIsShown() {
    // Project A is shown first, with effort 1 and one line of 4 x 250, so its figures are 2500 and
    // 3500.
    add_project(f_->folder, "A", QStringLiteral("First"), 1.0);
    seed_lines(f_->folder, "A", {"Travel|4|250"});
    add_project(f_->folder, "B", QStringLiteral("Second"), 2.0);
    seed_catalogue(f_->folder);
    auto window = open_window();
    const QStringList shown = list_rows();
    // Another program renames B, so the name still in the list no longer matches any row.
    f_->folder.exec(QStringLiteral("update project set fqm_xv_project_name = 'Elsewhere' where "
                                   "fqm_xv_project_id = 'B'"));
    // Down moves the list from First to Second, which is no longer found.
    GuiDriver::press(Qt::Key_Down, f_->driver.combo(QStringLiteral("cmb_proj_name")));
    QCOMPARE(f_->messages.texts(), QStringList{kWrongProjectOnSelect});
    // The refused choice leaves First's figures and rows, and the list returns to "First".
    QCOMPARE(figures(), (QStringList{"1", "2500", "2500", "3500"}));
    QCOMPARE(list_rows(), shown);
    QCOMPARE(f_->driver.combo(QStringLiteral("cmb_proj_name"))->currentText(),
             QStringLiteral("First"));

    f_->messages.clear();
    // Now the shown project itself is renamed away, so saving it finds no row by name.
    f_->folder.exec(QStringLiteral("update project set fqm_xv_project_name = 'Moved' where "
                                   "fqm_xv_project_id = 'A'"));
    const QStringList before = costing_row(f_->folder, "A");
    f_->driver.click(QStringLiteral("Command1"));
    QCOMPARE(f_->messages.texts(), QStringList{kWrongProjectOnSave});
    QCOMPARE(costing_row(f_->folder, "A"), before);
    // B was never saved: its cost per person day is Null, whose SQLite type is "null".
    QCOMPARE(costing_row(f_->folder, "B").first(), QStringLiteral("<null> null"));
}

// Makes every update of the project table fail, so that the window's save fails, shows the
// database's error and leaves all it shows unchanged.
void TestCostEstimationWindow::failedSaveWarnsAndKeepsEverything() {
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 2.0);
    seed_lines(f_->folder, "P", {"Travel|4|250"});
    seed_catalogue(f_->folder);
    // The trigger aborts any update on project with the given error text, which must appear in the
    // warning.
    f_->folder.exec(QStringLiteral("create trigger disk_full before update on project begin "
                                   "select raise(abort, 'database or disk is full'); end"));
    const QStringList before = costing_row(f_->folder, "P");
    auto window = open_window();
    // A changed cost per person day, an added line and a retyped quantity must all survive the
    // failed save.
    leave_cost_per_pd(QStringLiteral("3000"));
    add(QStringLiteral("Pen"), QStringLiteral("2"));
    f_->driver.type(QStringLiteral("txt_qty"), QStringLiteral("5"));
    const QStringList rows = list_rows();
    const QStringList shownFigures = figures();
    f_->driver.click(QStringLiteral("Command1"));

    // The failed save gives exactly one message, a warning with the application title.
    QCOMPARE(f_->messages.shown().size(), 1);
    const ScriptedMessages::Shown& warning = f_->messages.shown().first();
    QCOMPARE(warning.kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(warning.title, QStringLiteral("Quorva"));
    QVERIFY2(warning.text.contains(QStringLiteral("database or disk is full")),
             qPrintable(warning.text));
    QCOMPARE(costing_row(f_->folder, "P"), before);
    QCOMPARE(list_rows(), rows);
    QCOMPARE(figures(), shownFigures);
    QCOMPARE(text(QStringLiteral("txt_qty")), QStringLiteral("5"));
}

// Another window added a project: the list offers it, and the project shown, its unsaved rows and
// the typed figures stay.
void TestCostEstimationWindow::followsProjectsChangedKeepingWhatIsShown() {
    // Project B is chosen, its cost per person day changed and a line added before another project
    // appears.
    add_project(f_->folder, "A", QStringLiteral("First"), 1.0);
    add_project(f_->folder, "B", QStringLiteral("Second"), 1.0);
    seed_catalogue(f_->folder);
    auto window = open_window();
    f_->driver.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Second"));
    leave_cost_per_pd(QStringLiteral("3000"));
    add(QStringLiteral("Pen"), QStringLiteral("2"));
    const QStringList rows = list_rows();
    add_project(f_->folder, "C", QStringLiteral("Third"), 1.0);
    // Announces the new project as another window would; the window must refresh its project list
    // without reloading the chosen project.
    DatabaseEvents::instance().raise_projects_changed();

    QCOMPARE(f_->driver.entries(QStringLiteral("cmb_proj_name")),
             (QStringList{"First", "Second", "Third"}));
    QCOMPARE(f_->driver.combo(QStringLiteral("cmb_proj_name"))->currentText(),
             QStringLiteral("Second"));
    QCOMPARE(list_rows(), rows);
    QCOMPARE(figures(), (QStringList{"1", "3000", "3000", "3010"}));
}

// After a restore the window shows the restored rows, on the project and item it showed.
void TestCostEstimationWindow::reloadsWhenDatabaseReplaced() {
    // Unlike a projects change, a replaced database makes the window reload figures and rows from
    // the database while keeping the chosen project and item.
    add_project(f_->folder, "A", QStringLiteral("First"), 1.0);
    add_project(f_->folder, "B", QStringLiteral("Second"), 2.0);
    seed_catalogue(f_->folder);
    auto window = open_window();
    f_->driver.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Second"));
    // The existing comment's "gone" holds because the reload reads the rows stored for B, which
    // never included Pen.
    add(QStringLiteral("Pen"), QStringLiteral("2")); // unsaved: gone with the restore
    f_->driver.choose(QStringLiteral("txt_costitem"), QStringLiteral("Licence"));
    // Both projects get 100 as cost per person day, and B gets a Hotel line, Licence a new unit
    // cost and a third project appears, all before the event.
    f_->folder.exec(QStringLiteral("update project set fqm_xv_pd_cost = 100"));
    seed_lines(f_->folder, "B", {"Hotel|2|90"});
    f_->folder.exec(QStringLiteral("update tqmxv_cost_items set fqm_xv_cst_itm_utrt = 1 where "
                                   "fqm_xv_cst_itm_desc = 'Licence'"));
    f_->folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name) "
                                   "values ('C', 'Third')"));
    DatabaseEvents::instance().raise_database_replaced();

    QCOMPARE(f_->driver.entries(QStringLiteral("cmb_proj_name")),
             (QStringList{"First", "Second", "Third"}));
    QCOMPARE(f_->driver.combo(QStringLiteral("cmb_proj_name"))->currentText(),
             QStringLiteral("Second"));
    // 2 x 100 = 200, plus Hotel 2 x 90 = 180, gives 380.
    QCOMPARE(figures(), (QStringList{"2", "100", "200", "380"}));
    QCOMPARE(list_rows(), ten_rows({"Hotel|2|90|180"}, "0"));
    // The item chosen before stays chosen, and its unit cost is read again as 1.
    QCOMPARE(f_->driver.combo(QStringLiteral("txt_costitem"))->currentText(),
             QStringLiteral("Licence"));
    QCOMPARE(text(QStringLiteral("txt_utrt")), QStringLiteral("1"));
}

// The cost report is shown by whoever made the window; until then "Print Cost Report" is disabled.
void TestCostEstimationWindow::printCostReportOnceAPrinterIsGiven() {
    // The button stays disabled until set_cost_report_printer gives it something to call.
    add_project(f_->folder, "A", QStringLiteral("First"), 1.0);
    add_project(f_->folder, "B", QStringLiteral("Second"), 1.0);
    auto window = open_window();
    QPushButton* print = f_->driver.button(QStringLiteral("cmd_prntcost"));
    QVERIFY(!print->isEnabled());
    QStringList printed;
    // The callback records the project name it receives and whether the connection it is handed is
    // open.
    window->set_cost_report_printer([&printed](ConClass& connection, const QString& name) {
        printed << name + (connection.is_open() ? QStringLiteral(" open") : QString());
    });
    QVERIFY(print->isEnabled());
    f_->driver.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Second"));
    f_->driver.click(print);
    // One click gives one call, with the chosen project's name and an open connection.
    QCOMPARE(printed, QStringList{"Second open"});
}

// The database file is moved away before the window opens and moved back afterwards; the first
// user action must then open the connection and load the window.
void TestCostEstimationWindow::connectionOpenedAtNextAction() {
    add_project(f_->folder, "P", QStringLiteral("Alpha"), 1.0);
    seed_catalogue(f_->folder);
    const QString file = f_->folder.database_file();
    // With the file gone, opening the window shows one message and loads no rows.
    QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
    auto window = open_window();
    QCOMPARE(f_->messages.shown().size(), 1); // the connection's own message
    QCOMPARE(list_rows(), QStringList());

    // The next action opens the connection and loads the window; the user then acts on it.
    QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
    // Moving the file back is not enough on its own: this add is the next action. No new message
    // appears and, as ten_rows({}, "0") shows, the click loads the window without adding a line.
    f_->driver.type(QStringLiteral("txt_qty"), QStringLiteral("2"));
    f_->driver.click(QStringLiteral("savematl"));
    QCOMPARE(f_->messages.shown().size(), 1);
    QCOMPARE(list_rows(), ten_rows({}, "0"));
    QCOMPARE(figures(), (QStringList{"1", "2500", "2500", "2500"}));
    // After loading, the item list is on Travel, the first catalogue item, with unit cost 250.
    QCOMPARE(text(QStringLiteral("txt_utrt")), QStringLiteral("250"));
}

// As a user would: two cost items made in the catalogue, a project estimated, its costing made
// and saved, and everything back when the window is opened again.
void TestCostEstimationWindow::acceptanceThroughTheWindows() {
    // Each window below gets its own braces, so it closes before the next becomes the driver's
    // root.
    GuiDriver& d = f_->driver;
    {
        // The catalogue window adds each item from its description and unit cost boxes and the
        // savematl button.
        auto catalogue = std::make_unique<matls>();
        d.set_root(catalogue.get());
        GuiDriver::show_active(catalogue.get());
        for (const auto& [description, cost] :
             {std::pair{"Server licence", "1500"}, std::pair{"Training day", "420.5"}}) {
            d.type(QStringLiteral("cmb_matdesc"), QLatin1String(description));
            d.type(QStringLiteral("matrate"), QLatin1String(cost));
            d.click(QStringLiteral("savematl"));
        }
    }
    // The project is stored with a Null effort; the estimate window then computes its effort and
    // saves it.
    add_project(f_->folder, "LIB", QStringLiteral("Library system"));
    {
        // One average External Input (4 function points) saved with the estimate window.
        auto estimate = std::make_unique<Frm_Estimators>();
        estimate->resize(1000, 750);
        d.set_root(estimate.get());
        GuiDriver::show_active(estimate.get());
        GuiDriver::type(d.combo(QStringLiteral("cmb_module_name"))->lineEdit(),
                        QStringLiteral("Loans"));
        d.type(QStringLiteral("Txt_comp_Desc"), QStringLiteral("Borrow a book"));
        d.choose(QStringLiteral("cbo_comp_Type"), QStringLiteral("External Input"));
        d.type(QStringLiteral("txt_ftrs"), QStringLiteral("2"));
        d.type(QStringLiteral("txt_dets"), QStringLiteral("10"));
        d.click(QStringLiteral("Cmd_Save"));
        // One characteristic rated 5: a value adjustment factor of 0.70.
        d.show_tab(QStringLiteral("SSTab1"), 6);
        d.choose(QStringLiteral("cmb_gsc"), d.entries(QStringLiteral("cmb_gsc")).first());
        d.choose(QStringLiteral("cmb_deg_inf"), d.entries(QStringLiteral("cmb_deg_inf")).at(5));
        d.click(QStringLiteral("cmd_Vsave"));
        d.show_tab(QStringLiteral("SSTab1"), 0);
        d.click(QStringLiteral("Save_Project"));
    }
    // 4 x 0.70 = 2.8 adjusted function points at 0.65 function points per person day.
    QCOMPARE(f_->folder.value(QStringLiteral("select fqm_xv_est_effort from project")).toDouble(),
             2.8 / 0.65);

    // Amounts are 2 x 1500 = 3000 and 3 x 420.5 = 1261.50.
    const QStringList lines{"Server licence|2|1500|3000.00", "Training day|3|420.5|1261.50"};
    {
        auto window = open_window();
        // Effort 2.8 / 0.65 is about 4.3077, shown as "4.31", and 4.31 x 2500 = 10775.
        QCOMPARE(figures(), (QStringList{"4.31", "2500", "10775", "10775"}));
        leave_cost_per_pd(QStringLiteral("3000"));
        add(QStringLiteral("Server licence"), QStringLiteral("2"));
        add(QStringLiteral("Training day"), QStringLiteral("3"));
        QCOMPARE(list_rows(), ten_rows(lines, ".00"));
        // 4.31 x 3000 = 12930, plus 3000 + 1261.5, gives 17191.5.
        QCOMPARE(figures(), (QStringList{"4.31", "3000", "12930", "17191.5"}));
        d.click(QStringLiteral("Command1"));
    }
    QVERIFY(f_->messages.shown().isEmpty());
    // The saved row: cost per person day 3000 as real, the two lines, then eight empty lines.
    QStringList row{"3000 real", "Server licence,2,1500,realreal", "Training day,3,420.5,realreal"};
    for (int k = 3; k <= 10; ++k)
        row << QStringLiteral(",0,0,realreal");
    QCOMPARE(costing_row(f_->folder, "LIB"), row);

    auto reopened = open_window();
    // Reopening shows the saved figures, and the loaded amounts return to the general form
    // ("1261.5", not "1261.50").
    QCOMPARE(figures(), (QStringList{"4.31", "3000", "12930", "17191.5"}));
    QCOMPARE(list_rows().mid(0, 2),
             (QStringList{"1|Server licence|2|1500|3000", "2|Training day|3|420.5|1261.5"}));
}

// Creates the application object and runs every private slot of the class, with init and cleanup
// around each one.
QTEST_MAIN(TestCostEstimationWindow)
#include "tst_cost_estimation_window.moc"
