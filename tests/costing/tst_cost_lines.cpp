/*
 * Exercises the ten-line list of cost lines: check_add_line and add_line decide which slot a new
 * line takes, and delete_line empties a line and closes gaps. Slots are built by lines_of from
 * lists of descriptions and compared as pipe-joined texts, so every slot, the one past the tenth
 * included, is checked. Only these pure functions are involved, with no database.
 */
#include "costing/cost_lines.h"
#include "costing/costing_rules.h"

#include <QTest>

using namespace quorva;

namespace {

// Lines with these descriptions in rows 1, 2, ...; a row with a description carries the quantity
// "k" and the unit rate "10" (so its texts can be followed when it moves).
CostLines lines_of(const QStringList& descriptions) {
    CostLines lines;
    for (int k = 0; k < kCostSlotCount; ++k) {
        // Slots past the given list get empty texts, so every slot is set, not only the first
        // descriptions.size().
        const QString description = k < descriptions.size() ? descriptions[k] : QString("");
        const bool empty = description.isEmpty();
        // With k counted from 0 the quantity text is k + 1, so the third slot carries 3, as in
        // C|3|10 below.
        lines.slot[k] = CostLine{description, empty ? QString("") : QString::number(k + 1),
                                 empty ? QString("") : QStringLiteral("10")};
    }
    return lines;
}

// Every slot as "description|quantity|unit rate", for readable comparisons.
QStringList texts(const CostLines& lines) {
    QStringList out;
    for (const CostLine& line : lines.slot)
        out << QStringList{line.description, line.quantity, line.unit_rate}.join(u'|');
    return out;
}

// Pads to kCostLineCount with empty descriptions; the slots beyond it are left empty by lines_of.
QStringList ten(const QStringList& first) {
    QStringList all = first;
    while (all.size() < kCostLineCount)
        all << QString("");
    return all;
}

} // namespace

class TestCostLines : public QObject {
    Q_OBJECT
private slots:
    void addChoosesSlotWithinTenLines_data();
    void addChoosesSlotWithinTenLines();
    void deleteEmptiesAndCompacts_data();
    void deleteEmptiesAndCompacts();
};

void TestCostLines::addChoosesSlotWithinTenLines_data() {
    QTest::addColumn<QStringList>("shown"); // descriptions of the rows shown
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("slot"); // row (from 0) that takes the line; -1 when refused

    const QStringList nine{"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    QTest::newRow("empty list: first row") << ten({}) << "Travel" << 0;
    QTest::newRow("three stored lines are kept: fourth row")
        << ten({"A", "B", "C"}) << "Travel" << 3;
    QTest::newRow("item already a line: replaced in place") << ten({"A", "B", "C"}) << "B" << 1;
    QTest::newRow("letter case differs: a new line") << ten({"Travel"}) << "travel" << 1;
    QTest::newRow("trailing blank differs: a new line") << ten({"Travel"}) << "Travel " << 1;
    QTest::newRow("gap in stored rows: first free row") << ten({"A", "", "C"}) << "Travel" << 1;
    // A description of 0 counts as a free row, so the new line takes slot 1 here rather than any
    // later 0 row.
    QTest::newRow("older rows hold 0: first of them")
        << QStringList{"A", "0", "0", "0", "0", "0", "0", "0", "0", "0"} << "Travel" << 1;
    QTest::newRow("0 with blanks around is free") << ten({"A", " 0 ", "C"}) << "Travel" << 1;
    QTest::newRow("blanks only are free") << ten({"A", "   ", "C"}) << "Travel" << 1;
    // Only those forms count as free: 00 and 0.0 are descriptions, so the first free row is slot
    // 2.
    QTest::newRow("00 is a description") << ten({"00", "0.0"}) << "Travel" << 2;
    // The tenth row, slot 9, is free when it holds 0 just as when it is empty.
    QTest::newRow("nine lines and a 0 row: the 0 row") << nine + QStringList{"0"} << "J" << 9;
    QTest::newRow("nine lines and an empty row") << nine + QStringList{""} << "J" << 9;
    QTest::newRow("ten lines: refused") << nine + QStringList{"J"} << "K" << -1;
    // With all ten rows holding descriptions the list is full even when the item is already a
    // line, so no in-place replace happens.
    QTest::newRow("ten lines, item among them: still refused")
        << nine + QStringList{"J"} << "C" << -1;
}

void TestCostLines::addChoosesSlotWithinTenLines() {
    QFETCH(QStringList, shown);
    QFETCH(QString, item);
    QFETCH(int, slot);
    const CostLines lines = lines_of(shown);
    // The added line's quantity and rate differ from the seeded ones, so the slot that took it is
    // plain in the texts.
    const CostLine added{item, QStringLiteral("2"), QStringLiteral("99.5")};
    const std::optional<CostingRefusal> refusal =
        check_add_line(lines, item, added.quantity, added.unit_rate);
    // A refusal names kTenLinesAtMost with no field to focus, and add_line then returns the lines
    // unchanged.
    if (slot < 0) {
        QVERIFY(refusal.has_value());
        QCOMPARE(refusal->message, kTenLinesAtMost);
        QVERIFY(!refusal->focus.has_value());
        QCOMPARE(texts(add_line(lines, added)), texts(lines));
        return;
    }
    QVERIFY2(!refusal.has_value(), qPrintable(refusal ? refusal->message : QString()));
    // Every other slot, 0 rows included, must be left as it was.
    CostLines expected = lines;
    expected.slot[slot] = added;
    QCOMPARE(texts(add_line(lines, added)), texts(expected));
}

void TestCostLines::deleteEmptiesAndCompacts_data() {
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("expected"); // every slot, the eleventh included

    const QString none("||");
    const auto rest = [&none](int count) { return QStringList(count, none); };
    // Expected lists run to eleven entries, one per slot: four lines and seven empties here.
    QTest::newRow("third of five") << ten({"A", "B", "C", "D", "E"}) << "C" << true
                                   << QStringList{"A|1|10", "B|2|10", "D|4|10", "E|5|10"} + rest(7);
    // Unconfirmed, the line stays, and with no gap there is nothing to move.
    QTest::newRow("third of five, cancelled: nothing to close")
        << ten({"A", "B", "C", "D", "E"}) << "C" << false
        << QStringList{"A|1|10", "B|2|10", "C|3|10", "D|4|10", "E|5|10"} + rest(6);
    // Compaction runs even when the delete is cancelled: the empty second row is closed.
    QTest::newRow("cancelled still closes a stored gap")
        << ten({"A", "", "C"}) << "A" << false << QStringList{"A|1|10", "C|3|10"} + rest(9);
    QTest::newRow("last of ten") << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}
                                 << "J" << true
                                 << QStringList{"A|1|10", "B|2|10", "C|3|10", "D|4|10", "E|5|10",
                                                "F|6|10", "G|7|10", "H|8|10", "I|9|10"} +
                                        rest(2);
    // Deleting the first of ten moves the rest up one; each keeps its own quantity, so J still
    // shows 10.
    QTest::newRow("first of ten: the last row comes free")
        << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"} << "A" << true
        << QStringList{"B|2|10", "C|3|10", "D|4|10", "E|5|10", "F|6|10",
                       "G|7|10", "H|8|10", "I|9|10", "J|10|10"} +
               rest(2);
    // Only the line with exactly this description goes; case and trailing blank make the others
    // distinct lines.
    QTest::newRow("exact description only")
        << ten({"Travel", "travel", "Travel "}) << "travel" << true
        << QStringList{"Travel|1|10", "Travel |3|10"} + rest(9);
    // The 0 row is kept as a line and moves up with the others after B goes, rather than being
    // closed like a gap.
    QTest::newRow("older 0 rows stay where they are")
        << ten({"A", "B", "0", "D"}) << "B" << true
        << QStringList{"A|1|10", "0|3|10", "D|4|10"} + rest(8);
}

void TestCostLines::deleteEmptiesAndCompacts() {
    QFETCH(QStringList, shown);
    QFETCH(QString, deleted);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, expected);
    // The texts are checked for all slots; for a confirmed delete lines_in_use must also drop by
    // exactly one.
    const CostLines after = delete_line(lines_of(shown), deleted, confirmed);
    QCOMPARE(texts(after), expected);
    // A line freed by the delete is open to the next add.
    if (confirmed)
        QCOMPARE(lines_in_use(after), lines_in_use(lines_of(shown)) - 1);
}

QTEST_GUILESS_MAIN(TestCostLines)
#include "tst_cost_lines.moc"
