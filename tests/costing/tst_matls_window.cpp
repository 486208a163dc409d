/*
 * Drives the cost item window (matls) through a GuiDriver and checks what the user sees together
 * with what lands in the tqmxv_cost_items catalogue. Each test gets a fresh GuiFixture from init,
 * which supplies the application folder with its database, the driver, and scripted message boxes
 * that record each message and give a chosen answer. A test seeds the catalogue, opens the window
 * with open_window, types, clicks and presses keys by object name, then compares the listed rows,
 * the catalogue rows from costing_seed, the messages shown and where focus ended. The window lives
 * in a local unique_ptr, so it is destroyed at the end of each test, before cleanup releases the
 * fixture it was rooted in.
 */
#include "common/numbers.h"
#include "costing/cost_item_rules.h"
#include "costing/matls.h"
#include "costing_seed.h"
#include "db/database_events.h"
#include "support/gui_driver.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using namespace quorva;
using namespace costing_seed;

namespace {

// Items written straight into the catalogue: a description and a unit cost, either may be Null.
using Items = QList<std::pair<QVariant, QVariant>>;

// A description made of single quotes shaped like an always-true condition. Saves, deletes and
// lookups must treat it as one literal description.
const QString kHostile = QStringLiteral("a' or 'a'='a");
// A Null string, not an empty one. It lets a description be seeded as Null while QVariant() seeds
// a Null unit cost.
const QVariant kNullText = QVariant(QMetaType::fromType<QString>());

// Writes each item in list order. The window is expected to list the items in that same stored
// order.
void add_items(TestAppFolder& folder, const Items& items) {
    for (const auto& [description, cost] : items)
        add_item(folder, description, cost);
}

} // namespace

class TestMatlsWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsAndSettings();
    void savesTypedItem_data();
    void savesTypedItem();
    void blankEntryRefused_data();
    void blankEntryRefused();
    void doubleClickTakesItem_data();
    void doubleClickTakesItem();
    void enterOnSelectedRowTakesItem();
    void unitCostKeyFilter_data();
    void unitCostKeyFilter();
    void descriptionBoxStopsAtFiftyAndSelectsOnFocus();
    void listsStoredOrderWithNullsEmpty();
    void deleteAsksThenRefills_data();
    void deleteAsksThenRefills();
    void failedWriteWarnsAndKeepsEntry_data();
    void failedWriteWarnsAndKeepsEntry();
    void reloadsWhenDatabaseReplaced();
    void connectionOpenedAtNextAction();

private:
    // Creates and shows a fresh window. The driver is rooted at it so that the lookups by object
    // name below find its children.
    std::unique_ptr<matls> open_window();
    QLineEdit* description() const { return f_->driver.box(QStringLiteral("cmb_matdesc")); }
    QLineEdit* unit_cost() const { return f_->driver.box(QStringLiteral("matrate")); }
    QStringList list_rows() const { return f_->driver.rows(QStringLiteral("matlist1")); }
    void select_row(int row) const;

    // Created by init and released by cleanup, so no folder, database or scripted answer carries
    // over between tests.
    std::unique_ptr<GuiFixture> f_;
};

void TestMatlsWindow::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestMatlsWindow::cleanup() {
    f_.reset();
}

std::unique_ptr<matls> TestMatlsWindow::open_window() {
    auto window = std::make_unique<matls>();
    // A fixed size, so that rows have on-screen rectangles to click.
    window->resize(800, 600);
    f_->driver.set_root(window.get());
    // The tests check keyboard focus and send key presses, so the window is shown through
    // show_active before it is returned.
    GuiDriver::show_active(window.get());
    return window;
}

// Selects a row with a single click, as the user does before a delete.
void TestMatlsWindow::select_row(int row) const {
    QTreeWidget* list = f_->driver.list(QStringLiteral("matlist1"));
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY(item);
    // Clicks the centre of the row's visual rectangle on the viewport, the way a user picks a row.
    // A QVERIFY failing here returns only from this helper, but the test is still marked failed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QVERIFY(item->isSelected());
}

// Checks the window's fixed texts, the label buddies and the column headers. Then it raises each
// kind of message once and checks their texts, titles and kinds.
void TestMatlsWindow::quotedTextsAndSettings() {
    add_items(f_->folder, {{QStringLiteral("Travel"), 250.0}});
    auto window = open_window();
    GuiDriver& d = f_->driver;
    QCOMPARE(window->windowTitle(), QStringLiteral("Maintain Cost Items"));
    QCOMPARE(d.find<QGroupBox>(QStringLiteral("Frame1"))->title(),
             QStringLiteral("Maintain Cost Items"));
    const QList<std::pair<QString, QString>> labels{
        {QStringLiteral("Label1"), QStringLiteral("Cost Item Description (50 characters)")},
        {QStringLiteral("Label2"), QStringLiteral("Item cost per unit")},
        {QStringLiteral("Label3"), QStringLiteral("List of Existing Cost Items")}};
    const QStringList buddies{QStringLiteral("cmb_matdesc"), QStringLiteral("matrate"),
                              QStringLiteral("matlist1")};
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* label = d.find<QLabel>(labels[i].first);
        QCOMPARE(label->text(), labels[i].second);
        QCOMPARE(label->buddy()->objectName(), buddies[i]);
    }
    QCOMPARE(GuiDriver::headers(d.list(QStringLiteral("matlist1"))),
             (QStringList{"Sl. NO", "Material Description", "Unit Cost of Material"}));
    // Typing is capped at 50 characters, matching the label's "(50 characters)".
    QCOMPARE(d.box(QStringLiteral("cmb_matdesc"))->maxLength(), 50);
    // The save and delete buttons are the down and up triangles with "Save" and "Delete" tips.
    QCOMPARE(d.button(QStringLiteral("savematl"))->text(), QStringLiteral("\u25BC"));
    QCOMPARE(d.button(QStringLiteral("savematl"))->toolTip(), QStringLiteral("Save"));
    QCOMPARE(d.button(QStringLiteral("matlcancel"))->text(), QStringLiteral("\u25B2"));
    QCOMPARE(d.button(QStringLiteral("matlcancel"))->toolTip(), QStringLiteral("Delete"));

    // The messages, each with the application's title.
    d.click(QStringLiteral("savematl"));
    d.type(QStringLiteral("cmb_matdesc"), QStringLiteral("Pen"));
    d.click(QStringLiteral("savematl"));
    select_row(0);
    f_->messages.answer(false);
    d.click(QStringLiteral("matlcancel"));
    QCOMPARE(f_->messages.texts(),
             (QStringList{"Cost item Description is blank", "Unit Rate is blank",
                          "You are Deleting : Travel"}));
    // Every message must carry the application's title.
    for (const ScriptedMessages::Shown& shown : f_->messages.shown())
        QCOMPARE(shown.title, QStringLiteral("Quorva"));
    // The blank warnings are information boxes, while the delete confirmation is a question.
    QCOMPARE(f_->messages.shown().at(0).kind, ScriptedMessages::Kind::Information);
    QCOMPARE(f_->messages.shown().at(2).kind, ScriptedMessages::Kind::Question);
}

// Each data row gives the items seeded first, what is typed, the listed rows afterwards
// ("number|description|cost"), and the catalogue rows afterwards ("description|cost|type").
void TestMatlsWindow::savesTypedItem_data() {
    QTest::addColumn<Items>("existing");
    QTest::addColumn<QString>("description"); // typed
    QTest::addColumn<QString>("unitCost");    // typed
    QTest::addColumn<QStringList>("rows");    // the list afterwards
    QTest::addColumn<QStringList>("catalogue");

    QTest::newRow("new item") << Items{} << "Travel"
                              << "250" << QStringList{"1|Travel|250"}
                              << QStringList{"Travel|250|real"};
    // A saved description that is already present replaces that item's unit cost in place, and the
    // list keeps its order and numbering.
    QTest::newRow("existing description: its unit cost changes, no row added")
        << Items{{"Travel", 250.0}, {"Hotel", 90.0}} << "Travel"
        << "1200" << QStringList{"1|Travel|1200", "2|Hotel|90"}
        << QStringList{"Travel|1200|real", "Hotel|90|real"};
    QTest::newRow("0 is accepted") << Items{} << "Pen"
                                   << "0" << QStringList{"1|Pen|0"} << QStringList{"Pen|0|real"};
    // A unit cost of "." alone is read as 0, and "12.50" is stored and listed as 12.5.
    QTest::newRow(". alone is stored as 0")
        << Items{} << "Pen"
        << "." << QStringList{"1|Pen|0"} << QStringList{"Pen|0|real"};
    QTest::newRow("a fraction is stored as a number")
        << Items{} << "Pen"
        << "12.50" << QStringList{"1|Pen|12.5"} << QStringList{"Pen|12.5|real"};
    QTest::newRow("hostile description changes only itself")
        << Items{{"Travel", 250.0}, {kHostile, 5.0}, {"a", 1.0}} << kHostile << "7"
        << QStringList{"1|Travel|250", "2|" + kHostile + "|7", "3|a|1"}
        << QStringList{"Travel|250|real", kHostile + "|7|real", "a|1|real"};
    QTest::newRow("apostrophe") << Items{{"O'Brien", 2.0}} << "O'Brien's fee"
                                << "3" << QStringList{"1|O'Brien|2", "2|O'Brien's fee|3"}
                                << QStringList{"O'Brien|2|real", "O'Brien's fee|3|real"};
    // Matching is exact: "travel" does not match "Travel", and a description of blanks is not
    // trimmed to nothing.
    QTest::newRow("another letter case is another item")
        << Items{{"Travel", 250.0}} << "travel"
        << "1" << QStringList{"1|Travel|250", "2|travel|1"}
        << QStringList{"Travel|250|real", "travel|1|real"};
    QTest::newRow("blanks are a description")
        << Items{} << "  "
        << "5" << QStringList{"1|  |5"} << QStringList{"  |5|real"};
}

// After a good save, the boxes are emptied and focus returns to the description, ready for the
// next item. No message is shown.
void TestMatlsWindow::savesTypedItem() {
    QFETCH(Items, existing);
    QFETCH(QString, description);
    QFETCH(QString, unitCost);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, catalogue);
    add_items(f_->folder, existing);
    auto window = open_window();
    f_->driver.type(QStringLiteral("cmb_matdesc"), description);
    f_->driver.type(QStringLiteral("matrate"), unitCost);
    f_->driver.click(QStringLiteral("savematl"));

    QCOMPARE(costing_seed::catalogue(f_->folder), catalogue);
    QCOMPARE(list_rows(), rows);
    QVERIFY(f_->messages.shown().isEmpty());
    QCOMPARE(this->description()->text(), QString());
    QCOMPARE(unit_cost()->text(), QString());
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("cmb_matdesc"));
}

// The description is checked before the unit cost. When both are blank, only the description
// message is shown, and focus goes to the first blank box.
void TestMatlsWindow::blankEntryRefused_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("no description") << ""
                                    << "5" << kCostItemBlank << "cmb_matdesc";
    QTest::newRow("no description and no unit cost") << ""
                                                     << "" << kCostItemBlank << "cmb_matdesc";
    QTest::newRow("no unit cost") << "Travel"
                                  << "" << kUnitRateBlank << "matrate";
}

// A refused entry writes nothing and keeps what was typed, so the user only has to fill in the
// blank box.
void TestMatlsWindow::blankEntryRefused() {
    QFETCH(QString, description);
    QFETCH(QString, unitCost);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    add_items(f_->folder, {{QStringLiteral("Hotel"), 90.0}});
    auto window = open_window();
    f_->driver.type(QStringLiteral("cmb_matdesc"), description);
    f_->driver.type(QStringLiteral("matrate"), unitCost);
    f_->driver.click(QStringLiteral("savematl"));

    QCOMPARE(f_->messages.texts(), QStringList{message});
    QCOMPARE(f_->messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(GuiDriver::focused_name(), focus);
    QCOMPARE(costing_seed::catalogue(f_->folder), QStringList{"Hotel|90|real"});
    QCOMPARE(this->description()->text(), description);
    QCOMPARE(unit_cost()->text(), unitCost);
}

// The listed cost shows the stored value as it is. The cost box shows it with two decimals and no
// leading zero before the point: 0 becomes ".00" and 0.5 becomes ".50". 2.345 becomes "2.35",
// halves going away from zero. A Null cost or a non-number becomes ".00", while the list shows it
// as empty or as the stored word.
void TestMatlsWindow::doubleClickTakesItem_data() {
    QTest::addColumn<QVariant>("description"); // stored
    QTest::addColumn<QVariant>("cost");        // stored
    QTest::addColumn<QString>("row");          // as listed
    QTest::addColumn<QString>("costBox");      // after the double-click

    QTest::newRow("1200") << QVariant("Travel") << QVariant(1200.0) << "2|Travel|1200"
                          << "1200.00";
    QTest::newRow("0") << QVariant("Pen") << QVariant(0.0) << "2|Pen|0"
                       << ".00";
    QTest::newRow("a half") << QVariant("Pen") << QVariant(0.5) << "2|Pen|0.5"
                            << ".50";
    QTest::newRow("halves away from zero") << QVariant("Pen") << QVariant(2.345) << "2|Pen|2.345"
                                           << "2.35";
    QTest::newRow("Null unit cost") << QVariant("Pen") << QVariant() << "2|Pen|"
                                    << ".00";
    QTest::newRow("a word written by another program")
        << QVariant("Pen") << QVariant("twelve") << "2|Pen|twelve"
        << ".00";
    QTest::newRow("hostile description")
        << QVariant(kHostile) << QVariant(3.0) << "2|" + kHostile + "|3"
        << "3.00";
    // A 60-character description is longer than the 50 that can be typed, yet double-clicking must
    // put all of it in the box.
    const QString longer(60, u'x');
    QTest::newRow("a longer description is taken in full")
        << QVariant(longer) << QVariant(1.0) << "2|" + longer + "|1"
        << "1.00";
}

void TestMatlsWindow::doubleClickTakesItem() {
    QFETCH(QVariant, description);
    QFETCH(QVariant, cost);
    QFETCH(QString, row);
    QFETCH(QString, costBox);
    add_items(f_->folder, {{QStringLiteral("Other"), 1.0}, {description, cost}});
    auto window = open_window();
    // The double-clicked item is seeded second, so it is row 1 and is numbered 2.
    QCOMPARE(list_rows(), (QStringList{"1|Other|1", row}));
    f_->driver.double_click_row(QStringLiteral("matlist1"), 1);

    QCOMPARE(this->description()->text(), description.toString());
    QCOMPARE(unit_cost()->text(), costBox);
    QVERIFY(f_->messages.shown().isEmpty());

    // Saving with the description unchanged changes that item, whatever its length.
    f_->driver.click(QStringLiteral("savematl"));
    QCOMPARE(f_->folder.count(QStringLiteral("select count(*) from tqmxv_cost_items")), 2);
    QCOMPARE(f_->folder.value(QStringLiteral("select fqm_xv_cst_itm_utrt from tqmxv_cost_items "
                                             "where fqm_xv_cst_itm_desc = ?"),
                              {description}),
             QVariant(read_number(costBox)));
}

// Enter on the list takes the current row into the boxes, the same as a double-click.
void TestMatlsWindow::enterOnSelectedRowTakesItem() {
    add_items(f_->folder, {{QStringLiteral("Travel"), 250.0}, {QStringLiteral("Hotel"), 90.0}});
    auto window = open_window();
    QTreeWidget* list = f_->driver.list(QStringLiteral("matlist1"));
    // Without a selected row Enter does nothing.
    list->setFocus();
    GuiDriver::press(Qt::Key_Return, list);
    QCOMPARE(description()->text(), QString());

    // Clicking selects Travel, and Down moves the selection to Hotel before Enter is pressed.
    select_row(0);
    GuiDriver::press(Qt::Key_Down, list);
    GuiDriver::press(Qt::Key_Return, list);
    QCOMPARE(description()->text(), QStringLiteral("Hotel"));
    QCOMPARE(unit_cost()->text(), QStringLiteral("90.00"));
}

// Each data row gives the keys typed into the empty unit cost box and the text that must remain.
// Only digits, one point and Backspace get through.
void TestMatlsWindow::unitCostKeyFilter_data() {
    QTest::addColumn<QString>("keys"); // typed into the empty box; "\b" is Backspace
    QTest::addColumn<QString>("text");

    QTest::newRow("digits and one point") << "12.5"
                                          << "12.5";
    QTest::newRow("a second point is dropped") << "12.5."
                                               << "12.5";
    QTest::newRow("a point first") << "..5"
                                   << ".5";
    QTest::newRow("letters, blank, signs and comma dropped") << "1a2 -3+4,5e"
                                                             << "12345";
    // Backspace removes "5" and then the point, leaving "12". The point is then accepted again:
    // "12" + ".7" = "12.7".
    QTest::newRow("Backspace passes; a point may come again once gone") << "12.5\b\b.7"
                                                                        << "12.7";
}

void TestMatlsWindow::unitCostKeyFilter() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    auto window = open_window();
    unit_cost()->setFocus();
    QTest::keyClicks(unit_cost(), keys);
    QCOMPARE(unit_cost()->text(), text);
}

// Typing 50 "d"s and then an "e" leaves only the 50 "d"s.
void TestMatlsWindow::descriptionBoxStopsAtFiftyAndSelectsOnFocus() {
    auto window = open_window();
    const QString fiftyOne = QString(50, u'd') + u'e';
    f_->driver.type(QStringLiteral("cmb_matdesc"), fiftyOne);
    QCOMPARE(description()->text(), QString(50, u'd'));

    // Coming back to the box selects its whole text, so typing replaces it.
    unit_cost()->setFocus();
    // Backtab from the unit cost box returns focus to the description box, and that focus change
    // selects its whole text.
    GuiDriver::press(Qt::Key_Backtab, unit_cost());
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("cmb_matdesc"));
    QCOMPARE(description()->selectedText(), QString(50, u'd'));
    QTest::keyClicks(description(), QStringLiteral("Hotel"));
    QCOMPARE(description()->text(), QStringLiteral("Hotel"));
}

// Items are listed in stored order, unsorted. A Null description or a Null cost shows as an empty
// cell, and the boxes start empty.
void TestMatlsWindow::listsStoredOrderWithNullsEmpty() {
    add_items(f_->folder, {{QStringLiteral("Zeta"), 5.0},
                           {kNullText, 3.0},
                           {QStringLiteral("Alpha"), QVariant()},
                           {QStringLiteral("Mid"), 7.25}});
    auto window = open_window();
    QCOMPARE(list_rows(), (QStringList{"1|Zeta|5", "2||3", "3|Alpha|", "4|Mid|7.25"}));
    QCOMPARE(description()->text(), QString());
    QCOMPARE(unit_cost()->text(), QString());
}

// Each data row gives the row to select (-1 for none), the answer to the question, the question
// expected, the rows afterwards, and whether the typed "Typed"/"9" boxes were emptied.
void TestMatlsWindow::deleteAsksThenRefills_data() {
    QTest::addColumn<Items>("existing");
    QTest::addColumn<int>("selected"); // -1: no row selected
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("boxesEmptied");

    const Items five{{"A", 1.0}, {"B", 2.0}, {"C", 3.0}, {"D", 4.0}, {"E", 5.0}};
    // Deleting C renumbers the rows that follow, so D becomes 3 and E becomes 4.
    QTest::newRow("third of five: numbered without gaps")
        << five << 2 << true << "You are Deleting : C"
        << QStringList{"1|A|1", "2|B|2", "3|D|4", "4|E|5"} << true;
    // Answering Cancel still clears the boxes, even though the catalogue keeps all five items.
    QTest::newRow("Cancel deletes nothing but empties the boxes")
        << five << 1 << false << "You are Deleting : B"
        << QStringList{"1|A|1", "2|B|2", "3|C|3", "4|D|4", "5|E|5"} << true;
    QTest::newRow("hostile description goes alone")
        << Items{{"Travel", 1.0}, {kHostile, 2.0}, {"a", 3.0}} << 1 << true
        << "You are Deleting : " + kHostile << QStringList{"1|Travel|1", "2|a|3"} << true;
    // A delete removes every item with the selected row's description: both Travel items go, and
    // only Hotel is left as row 1.
    QTest::newRow("every item of the description goes")
        << Items{{"Travel", 1.0}, {"Hotel", 2.0}, {"Travel", 3.0}} << 0 << true
        << "You are Deleting : Travel" << QStringList{"1|Hotel|2"} << true;
    // With no selected row, no question is asked, nothing is deleted, and the typed text stays.
    QTest::newRow("no row selected: nothing happens")
        << five << -1 << true << "" << QStringList{"1|A|1", "2|B|2", "3|C|3", "4|D|4", "5|E|5"}
        << false;
    QTest::newRow("empty list: nothing happens")
        << Items{} << -1 << true << "" << QStringList{} << false;
}

void TestMatlsWindow::deleteAsksThenRefills() {
    QFETCH(Items, existing);
    QFETCH(int, selected);
    QFETCH(bool, ok);
    QFETCH(QString, question);
    QFETCH(QStringList, rows);
    QFETCH(bool, boxesEmptied);
    add_items(f_->folder, existing);
    auto window = open_window();
    f_->driver.type(QStringLiteral("cmb_matdesc"), QStringLiteral("Typed"));
    f_->driver.type(QStringLiteral("matrate"), QStringLiteral("9"));
    if (selected >= 0)
        select_row(selected);
    f_->messages.answer(ok);
    f_->driver.click(QStringLiteral("matlcancel"));

    QCOMPARE(f_->messages.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(list_rows(), rows);
    // The catalogue count must equal the listed row count, so the list never shows rows that are
    // not stored.
    QCOMPARE(f_->folder.count(QStringLiteral("select count(*) from tqmxv_cost_items")),
             rows.size());
    QCOMPARE(description()->text(), boxesEmptied ? QString() : QStringLiteral("Typed"));
    QCOMPARE(unit_cost()->text(), boxesEmptied ? QString() : QStringLiteral("9"));
    if (boxesEmptied)
        QCOMPARE(GuiDriver::focused_name(), QStringLiteral("cmb_matdesc"));
}

// Each data row names the catalogue event that the trigger aborts and what is typed. "Pen" is new,
// so saving it inserts. "Hotel" exists, so saving it updates. A delete removes the selected Hotel
// row.
void TestMatlsWindow::failedWriteWarnsAndKeepsEntry_data() {
    QTest::addColumn<QString>("trigger"); // raises on this event of the catalogue
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("deleting");

    QTest::newRow("save of a new item") << "before insert"
                                        << "Pen" << false;
    QTest::newRow("save of an existing item") << "before update"
                                              << "Hotel" << false;
    QTest::newRow("delete") << "before delete"
                            << "Pen" << true;
}

void TestMatlsWindow::failedWriteWarnsAndKeepsEntry() {
    QFETCH(QString, trigger);
    QFETCH(QString, description);
    QFETCH(bool, deleting);
    add_items(f_->folder, {{QStringLiteral("Travel"), 250.0}, {QStringLiteral("Hotel"), 90.0}});
    // The trigger aborts the chosen event with the given message, so the window's write fails with
    // a real driver error.
    f_->folder.exec(QStringLiteral("create trigger disk_full %1 on tqmxv_cost_items begin "
                                   "select raise(abort, 'database or disk is full'); end")
                        .arg(trigger));
    auto window = open_window();
    f_->driver.type(QStringLiteral("cmb_matdesc"), description);
    f_->driver.type(QStringLiteral("matrate"), QStringLiteral("3"));
    if (deleting) {
        select_row(1);
        f_->driver.click(QStringLiteral("matlcancel"));
    } else {
        f_->driver.click(QStringLiteral("savematl"));
    }

    // The failure is the last message shown: a warning with the application's title that quotes
    // the driver's reason.
    const ScriptedMessages::Shown& warning = f_->messages.shown().last();
    QCOMPARE(warning.kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(warning.title, QStringLiteral("Quorva"));
    QVERIFY2(warning.text.contains(QStringLiteral("database or disk is full")),
             qPrintable(warning.text));
    // Nothing in the catalogue or in the list changes.
    QCOMPARE(costing_seed::catalogue(f_->folder),
             (QStringList{"Travel|250|real", "Hotel|90|real"}));
    QCOMPARE(list_rows(), (QStringList{"1|Travel|250", "2|Hotel|90"}));
    // Unlike a good save or delete, a failed write keeps what was typed, so the user can try
    // again.
    QCOMPARE(this->description()->text(), description);
    QCOMPARE(unit_cost()->text(), QStringLiteral("3"));
}

void TestMatlsWindow::reloadsWhenDatabaseReplaced() {
    add_items(f_->folder, {{QStringLiteral("Travel"), 250.0}});
    auto window = open_window();
    // This item is written behind the window's back and is not listed until the replacement event
    // arrives.
    add_items(f_->folder, {{QStringLiteral("Hotel"), 90.0}});
    // Raising the database-replaced event makes the open window reload its list from the
    // catalogue.
    DatabaseEvents::instance().raise_database_replaced();
    QCOMPARE(list_rows(), (QStringList{"1|Travel|250", "2|Hotel|90"}));
}

// A window opened while the database could not be reached opens it at the user's next action.
void TestMatlsWindow::connectionOpenedAtNextAction() {
    add_items(f_->folder, {{QStringLiteral("Travel"), 250.0}});
    const QString file = f_->folder.database_file();
    // The database file is renamed away before the window opens, so its connection cannot be
    // reached.
    QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
    auto window = open_window();
    QCOMPARE(f_->messages.shown().size(), 1); // the connection's own message
    QCOMPARE(list_rows(), QStringList());

    QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
    f_->driver.type(QStringLiteral("cmb_matdesc"), QStringLiteral("Pen"));
    f_->driver.type(QStringLiteral("matrate"), QStringLiteral("2"));
    f_->driver.click(QStringLiteral("savematl"));
    // The save succeeded without a second message, so the connection was opened again at this
    // click. The list is refilled from the catalogue, including the Travel item that was not
    // listed before.
    QCOMPARE(f_->messages.shown().size(), 1);
    QCOMPARE(list_rows(), (QStringList{"1|Travel|250", "2|Pen|2"}));
}

// Runs with a full application object, which the window and its widgets need.
QTEST_MAIN(TestMatlsWindow)
#include "tst_matls_window.moc"
