/*
 * Checks the pure costing rules that turn a stored costing into shown texts: load_costing formats
 * effort, cost per PD and line cells, update_effort_cost recomputes after cost per PD is typed
 * over, add_line, delete_line and show_cost_lines redo the amounts, and the check functions choose
 * refusal messages and the field to focus. The figures follow one chain: effort is rounded to two
 * decimals, cost of effort is that rounded effort times cost per PD, and project cost adds every
 * line amount to it. Results are compared as texts, so formatting is tested along with arithmetic.
 */
#include "costing/cost_item_rules.h"
#include "costing/cost_lines.h"
#include "costing/costing_rules.h"

#include <QTest>

using namespace quorva;

namespace {

// Joins the four cells with the amount last, so a value in the wrong column changes the text.
QStringList texts(const CostRows& rows) {
    QStringList out;
    for (const CostRow& row : rows)
        out << QStringList{row.description, row.quantity, row.unit_rate, row.amount}.join(u'|');
    return out;
}

QStringList figures_of(const CostFigures& f) {
    return {f.effort, f.cost_per_pd, f.cost_of_effort, f.project_cost};
}

// Leaves the lines at their defaults, which load as empty rows with amount 0.
StoredCosting stored(const QVariant& effort, const QVariant& costPerPd) {
    StoredCosting costing;
    costing.id = QStringLiteral("P1");
    costing.effort = effort;
    costing.cost_per_pd = costPerPd;
    return costing;
}

// A Null double QVariant, unlike QVariant(0.0), which holds a value.
const QVariant kNull = QVariant(QMetaType::fromType<double>());

} // namespace

class TestCostingRules : public QObject {
    Q_OBJECT
private slots:
    void loadsFigures_data();
    void loadsFigures();
    void loadsLineCells_data();
    void loadsLineCells();
    void costPerPdChangeMovesBothFigures_data();
    void costPerPdChangeMovesBothFigures();
    void amountsTakeMoneyFormAfterAddOrDelete();
    void addAndSaveRefusals_data();
    void addAndSaveRefusals();
    void catalogueEntry_data();
    void catalogueEntry();
};

void TestCostingRules::loadsFigures_data() {
    QTest::addColumn<QVariant>("effort");
    QTest::addColumn<QVariant>("costPerPd");
    QTest::addColumn<QStringList>("figures"); // effort, cost per PD, cost of effort, project cost

    // Null, 0 and empty text all fall back to 2500; 8 x 2500 = 20000, and with no lines the
    // project cost equals the cost of effort.
    QTest::newRow("Null cost per PD: 2500")
        << QVariant(8.0) << kNull << QStringList{"8", "2500", "20000", "20000"};
    QTest::newRow("0 cost per PD: 2500")
        << QVariant(8.0) << QVariant(0.0) << QStringList{"8", "2500", "20000", "20000"};
    QTest::newRow("empty text cost per PD: 2500")
        << QVariant(8.0) << QVariant(QString("")) << QStringList{"8", "2500", "20000", "20000"};
    // A stored cost shows in its short form: 8 x 1800.5 = 14404.
    QTest::newRow("stored cost per PD in general form")
        << QVariant(8.0) << QVariant(1800.5) << QStringList{"8", "1800.5", "14404", "14404"};
    // Cost of effort uses the shown effort: 10.12 x 2500 = 25300, where 10.125 would give 25312.5.
    QTest::newRow("effort rounded to two decimals, halves to even")
        << QVariant(10.125) << kNull << QStringList{"10.12", "2500", "25300", "25300"};
    QTest::newRow("effort 10.135 is below the half in binary")
        << QVariant(10.135) << QVariant(100.0) << QStringList{"10.13", "100", "1013", "1013"};
    // Null effort shows 0 and gets no fallback; only cost per PD falls back to 2500.
    QTest::newRow("Null effort") << kNull << QVariant(3000.0) << QStringList{"0", "3000", "0", "0"};
    QTest::newRow("0 effort") << QVariant(0.0) << kNull << QStringList{"0", "2500", "0", "0"};
    // qlonglong values are read as numbers and multiply like doubles: 12 x 2000 = 24000.
    QTest::newRow("integer columns read as numbers")
        << QVariant(qlonglong(12)) << QVariant(qlonglong(2000))
        << QStringList{"12", "2000", "24000", "24000"};
}

void TestCostingRules::loadsFigures() {
    QFETCH(QVariant, effort);
    QFETCH(QVariant, costPerPd);
    QFETCH(QStringList, figures);
    const CostingShown shown = load_costing(stored(effort, costPerPd));
    QCOMPARE(figures_of(shown.figures), figures);
    // With no stored lines each of the ten rows is empty with amount 0.
    QCOMPARE(texts(shown.rows), QStringList(kCostLineCount, QStringLiteral("|||0")));
}

void TestCostingRules::loadsLineCells_data() {
    QTest::addColumn<QVariant>("description");
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QVariant>("unitRate");
    QTest::addColumn<QString>("row");         // the row's cells as loaded
    QTest::addColumn<QString>("projectCost"); // 1000 of effort and 1 of row 9 included

    // 4 x 250 = 1000, so the project cost is 1000 + 1000 + 1 = 2001.
    QTest::newRow("4 x 250 in the general form")
        << QVariant("Travel") << QVariant(4.0) << QVariant(250.0) << "Travel|4|250|1000"
        << "2001";
    // 0.5 x 3 = 1.5, and 1000 + 1.5 + 1 = 1002.5; cells keep their short form.
    QTest::newRow("fractions") << QVariant("Hotel") << QVariant(0.5) << QVariant(3.0)
                               << "Hotel|0.5|3|1.5"
                               << "1002.5";
    // A missing factor leaves its cell empty and makes the amount 0 rather than failing.
    QTest::newRow("no quantity: amount 0, nothing added")
        << QVariant("Travel") << kNull << QVariant(250.0) << "Travel||250|0"
        << "1001";
    QTest::newRow("no unit rate: amount 0, nothing added")
        << QVariant("Travel") << QVariant(4.0) << kNull << "Travel|4||0"
        << "1001";
    QTest::newRow("Null description shows empty")
        << QVariant(QMetaType::fromType<QString>()) << QVariant(2.0) << QVariant(5.0) << "|2|5|10"
        << "1011";
    // A row with description 0 and zero factors shows those factors as empty cells and adds
    // nothing.
    QTest::newRow("older empty row: 0 and zeros")
        << QVariant("0") << QVariant(0.0) << QVariant(0.0) << "0|||0"
        << "1001";
    // Text in a number column is shown as stored and counts as 0 in the amount.
    QTest::newRow("text in a number column shows as stored")
        << QVariant("Taxi") << QVariant("two") << QVariant(30.0) << "Taxi|two|30|0"
        << "1001";
    QTest::newRow("apostrophes kept") << QVariant("Customer's fee") << QVariant(1.0)
                                      << QVariant(99.95) << "Customer's fee|1|99.95|99.95"
                                      << "1100.95";
}

void TestCostingRules::loadsLineCells() {
    QFETCH(QVariant, description);
    QFETCH(QVariant, quantity);
    QFETCH(QVariant, unitRate);
    QFETCH(QString, row);
    QFETCH(QString, projectCost);
    // The line in row 4 and a 1 x 1 line in row 9 around it show that each stored value stays in
    // its own row and column.
    StoredCosting costing = stored(10.0, 100.0);
    // Row 4 is slot 3; effort 10 at 100 per PD gives the 1000 checked below.
    costing.lines[3] = StoredLine{description, quantity, unitRate};
    costing.lines[8] = StoredLine{QVariant("Pen"), QVariant(1.0), QVariant(1.0)};
    const CostingShown shown = load_costing(costing);
    // Every other row must stay empty, so no value leaks into a neighbouring row.
    QStringList expected(kCostLineCount, QStringLiteral("|||0"));
    expected[3] = row;
    expected[8] = QStringLiteral("Pen|1|1|1");
    QCOMPARE(texts(shown.rows), expected);
    QCOMPARE(shown.figures.cost_of_effort, QStringLiteral("1000"));
    QCOMPARE(shown.figures.project_cost, projectCost);
}

void TestCostingRules::costPerPdChangeMovesBothFigures_data() {
    QTest::addColumn<QString>("costPerPd"); // typed over 2500
    QTest::addColumn<QString>("costOfEffort");
    QTest::addColumn<QString>("projectCost");

    // Effort 10.125 shows as 10.12; one line of 4 x 250.
    QTest::newRow("2500 kept") << "2500"
                               << "25300"
                               << "26300";
    // 10.12 x 3000 = 30360, and the project cost keeps the line's 1000 on top: 31360.
    QTest::newRow("3000: both up by 10.12 x 500") << "3000"
                                                  << "30360"
                                                  << "31360";
    // 10.12 x 1000.5 = 10125.06, shown with its two decimals.
    QTest::newRow("lowered") << "1000.5"
                             << "10125.06"
                             << "11125.06";
    // Only the leading number counts: 12abc reads as 12, so 10.12 x 12 = 121.44.
    QTest::newRow("starts with a number") << "12abc"
                                          << "121.44"
                                          << "1121.44";
    // Cost of effort falls to 0 and the project cost to the line amount alone.
    QTest::newRow("no number reads as 0") << "abc"
                                          << "0"
                                          << "1000";
    QTest::newRow("emptied reads as 0") << ""
                                        << "0"
                                        << "1000";
}

void TestCostingRules::costPerPdChangeMovesBothFigures() {
    QFETCH(QString, costPerPd);
    QFETCH(QString, costOfEffort);
    QFETCH(QString, projectCost);
    StoredCosting costing = stored(10.125, kNull);
    costing.lines[0] = StoredLine{QVariant("Travel"), QVariant(4.0), QVariant(250.0)};
    const CostingShown loaded = load_costing(costing);
    QCOMPARE(figures_of(loaded.figures), (QStringList{"10.12", "2500", "25300", "26300"}));

    // Only cost_per_pd changes, as when the box is typed over; the other figures come from the
    // load.
    CostFigures typed = loaded.figures;
    typed.cost_per_pd = costPerPd;
    const CostFigures updated = update_effort_cost(typed);
    // The typed text is kept as typed, 12abc included; only the two derived figures change.
    QCOMPARE(figures_of(updated), (QStringList{"10.12", costPerPd, costOfEffort, projectCost}));
    // Leaving the box again changes nothing more.
    QCOMPARE(figures_of(update_effort_cost(updated)), figures_of(updated));
}

void TestCostingRules::amountsTakeMoneyFormAfterAddOrDelete() {
    // Effort 2 at 100 per PD gives 200; with 4 x 250 and 2 x 90 the project cost is 200 + 1000 +
    // 180 = 1380.
    StoredCosting costing = stored(2.0, 100.0);
    costing.lines[0] = StoredLine{QVariant("Travel"), QVariant(4.0), QVariant(250.0)};
    costing.lines[1] = StoredLine{QVariant("Hotel"), QVariant(2.0), QVariant(90.0)};
    const CostingShown loaded = load_costing(costing);
    QCOMPARE(loaded.rows[0].amount, QStringLiteral("1000"));
    QCOMPARE(loaded.figures.project_cost, QStringLiteral("1380"));

    // An add starts from the rows shown, so the stored lines stay.
    const CostLines added = add_line(lines_shown(loaded.rows),
                                     CostLine{"Pen", QStringLiteral("."), QStringLiteral("3")});
    // show_cost_lines redoes the amounts in money form, two decimals with no leading zero, so 180
    // becomes 180.00 and 0 becomes .00.
    const CostingShown afterAdd = show_cost_lines(added, loaded.figures);
    QStringList rows(kCostLineCount, QStringLiteral("|||.00"));
    rows[0] = QStringLiteral("Travel|4|250|1000.00");
    rows[1] = QStringLiteral("Hotel|2|90|180.00");
    // A quantity of . reads as 0, so Pen adds nothing and the project cost stays 1380.
    rows[2] = QStringLiteral("Pen|.|3|.00");
    QCOMPARE(texts(afterAdd.rows), rows);
    // Effort and cost per PD keep their short form; only line amounts take money form.
    QCOMPARE(figures_of(afterAdd.figures), (QStringList{"2", "100", "200", "1380"}));

    // Pen is already a line, so this add replaces row 2 in place: 0.5 x 1 = .50.
    const CostLines halves = add_line(added, CostLine{"Pen", QStringLiteral("0.5"), "1"});
    rows[2] = QStringLiteral("Pen|0.5|1|.50");
    QCOMPARE(texts(show_cost_lines(halves, loaded.figures).rows), rows);

    // Deleting the first line moves the others up.
    const CostingShown afterDelete =
        show_cost_lines(delete_line(lines_shown(afterAdd.rows), "Travel", true), loaded.figures);
    // The delete ran on the rows shown after the first add, so Pen keeps its . quantity; Hotel and
    // Pen move up and the rest are empty.
    rows = QStringList(kCostLineCount, QStringLiteral("|||.00"));
    rows[0] = QStringLiteral("Hotel|2|90|180.00");
    rows[1] = QStringLiteral("Pen|.|3|.00");
    QCOMPARE(texts(afterDelete.rows), rows);
    // 1380 less Travel's 1000 leaves 200 + 180 = 380.
    QCOMPARE(afterDelete.figures.project_cost, QStringLiteral("380"));
}

void TestCostingRules::addAndSaveRefusals_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<int>("linesInUse");
    QTest::addColumn<QString>("message"); // empty when accepted
    QTest::addColumn<bool>("focusOnQuantity");

    QTest::newRow("accepted") << "Travel"
                              << "4"
                              << "250" << 0 << "" << false;
    // A . quantity is not blank, and nine lines still leave room for one more.
    QTest::newRow("a quantity of . alone") << "Travel"
                                           << "."
                                           << "250" << 9 << "" << false;
    QTest::newRow("no item") << ""
                             << "4"
                             << "250" << 0 << kCostItemBlank << false;
    // With everything blank and the list full, the blank item is reported first.
    QTest::newRow("no item comes before a full list") << ""
                                                      << ""
                                                      << "" << 10 << kCostItemBlank << false;
    // Only a blank quantity asks for focus on the quantity field.
    QTest::newRow("no quantity") << "Travel"
                                 << ""
                                 << "250" << 0 << kQuantityBlank << true;
    // A blank unit cost, as the box holds after a delete, is refused without moving focus to the
    // quantity.
    QTest::newRow("no unit cost after a delete") << "Travel"
                                                 << "4"
                                                 << "" << 0 << kUnitCostBlank << false;
    QTest::newRow("ten lines") << "Travel"
                               << "4"
                               << "250" << 10 << kTenLinesAtMost << false;
}

void TestCostingRules::addAndSaveRefusals() {
    QFETCH(QString, item);
    QFETCH(QString, quantity);
    QFETCH(QString, unitCost);
    QFETCH(int, linesInUse);
    QFETCH(QString, message);
    QFETCH(bool, focusOnQuantity);
    // Fills the first linesInUse slots with Item 0, Item 1 and so on, none of which is the item
    // under test.
    CostLines lines;
    for (int k = 0; k < linesInUse; ++k)
        lines.slot[k] = CostLine{QStringLiteral("Item %1").arg(k), "1", "1"};
    const std::optional<CostingRefusal> refusal = check_add_line(lines, item, quantity, unitCost);
    if (message.isEmpty()) {
        QVERIFY(!refusal.has_value());
    } else {
        QVERIFY(refusal.has_value());
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->focus == CostingField::Quantity, focusOnQuantity);
    }

    // The save needs a cost per person day; any text will do, only the empty one is refused.
    QVERIFY(!check_costing_save(QStringLiteral("0")).has_value());
    // A blank is text, not empty, so it passes.
    QVERIFY(!check_costing_save(QStringLiteral(" ")).has_value());
    const std::optional<CostingRefusal> save = check_costing_save(QString(""));
    QVERIFY(save.has_value());
    QCOMPARE(save->message, QStringLiteral("Cost Per PD Canot Be Blank...!"));
    QVERIFY(save->focus == CostingField::CostPerPd);
}

void TestCostingRules::catalogueEntry_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("unitCost");
    QTest::addColumn<QString>("message");  // empty when accepted
    QTest::addColumn<bool>("focusOnCost"); // else on the description
    QTest::addColumn<QString>("edited");   // the unit cost box after a double-click on the cell

    // The edited column is unit_cost_for_edit of the typed cost: two decimals with no leading
    // zero.
    QTest::newRow("1200") << "Travel"
                          << "1200"
                          << "" << false << "1200.00";
    // 0 passes the check, and its edit text is .00.
    QTest::newRow("0 is accepted") << "Travel"
                                   << "0"
                                   << "" << false << ".00";
    QTest::newRow("a half") << "Travel"
                            << "0.5"
                            << "" << false << ".50";
    // 12.345 is expected to edit as 12.35.
    QTest::newRow("rounded half away from zero") << "Travel"
                                                 << "12.345"
                                                 << "" << false << "12.35";
    QTest::newRow(". alone") << "Travel"
                             << "."
                             << "" << false << ".00";
    // Only the empty description is refused; blanks pass.
    QTest::newRow("blanks are a description") << "  "
                                              << "5"
                                              << "" << false << "5.00";
    QTest::newRow("no description") << ""
                                    << "5"
                                    << "Cost item Description is blank" << false << "5.00";
    // The description check comes first, so the missing cost is not what is reported.
    QTest::newRow("no description and no cost")
        << ""
        << ""
        << "Cost item Description is blank" << false << ".00";
    // The refusal asks for focus on the unit cost field, and an empty cost edits as .00.
    QTest::newRow("no unit cost") << "Travel"
                                  << ""
                                  << "Unit Rate is blank" << true << ".00";
}

void TestCostingRules::catalogueEntry() {
    QFETCH(QString, description);
    QFETCH(QString, unitCost);
    QFETCH(QString, message);
    QFETCH(bool, focusOnCost);
    QFETCH(QString, edited);
    const std::optional<CostItemRefusal> refusal = check_cost_item(description, unitCost);
    if (message.isEmpty()) {
        QVERIFY(!refusal.has_value());
    } else {
        QVERIFY(refusal.has_value());
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->focus == CostItemField::UnitCost, focusOnCost);
    }
    // The edit text is checked for every row, refused entries included.
    QCOMPARE(unit_cost_for_edit(unitCost), edited);
    // The question appends the description as given, with no trimming, so blanks and empty text
    // come through unchanged.
    QCOMPARE(deleting_question(description), QStringLiteral("You are Deleting : ") + description);
}

QTEST_GUILESS_MAIN(TestCostingRules)
#include "tst_costing_rules.moc"
