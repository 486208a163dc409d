/*
 * Checks the arithmetic behind an estimate, from a component's counts to the days it costs.
 * classify_complexity turns a type, its first count and its DETs into Low, Average or High.
 * count_components tallies type and complexity pairs into a five-by-three CountTable.
 * compute_summary then turns that table, a factor text and a productivity text into the summary
 * texts, from cell counts through row totals and the unadjusted and adjusted totals to person
 * days. compute_vaf, effort_in_person_days and the productivity text rules are also checked on
 * their own, and a productivity that is zero, negative or not a number is expected to be replaced
 * by 0.65.
 */
#include "common/numbers.h"
#include "estimation/counting.h"

#include <QTest>
#include <limits>

using namespace quorva;

// Each slot ending in _data adds rows, and its namesake runs once per row, fetching that row's
// columns.
class TestCounting : public QObject {
    Q_OBJECT
private slots:
    void classification_data();
    void classification();
    void oneComponentWeighsItsCell_data();
    void oneComponentWeighsItsCell();
    void fifteenComponentsGiveNinetySix();
    void unknownTextsAreNotCounted();
    void emptyProjectGivesZeros();
    void factor_data();
    void factor();
    void summaryChain_data();
    void summaryChain();
    void productivityRule_data();
    void productivityRule();
    void storedProductivity_data();
    void storedProductivity();
    void effort_data();
    void effort();
};

// Rows sit on both sides of each expected boundary. For example, an External Input with 2 FTRs is
// Low at 4 DETs, Average from 5 to 15 and High at 16, while 40 FTRs with a single DET is still
// only Average.
void TestCounting::classification_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("dets");
    QTest::addColumn<QString>("complexity");
    // f is a row's first count and d its DETs.
    struct Case {
        const char* type;
        int f;
        int d;
        const char* result;
    };
    const Case cases[] = {
        {"External Input", 1, 15, "Low"},
        {"External Input", 1, 16, "Average"},
        {"External Input", 2, 4, "Low"},
        {"External Input", 2, 5, "Average"},
        {"External Input", 2, 15, "Average"},
        {"External Input", 2, 16, "High"},
        {"External Input", 3, 4, "Average"},
        {"External Input", 3, 5, "High"},
        {"External Input", 40, 1, "Average"},
        {"External Input", 1, 1, "Low"},
        {"External Output", 1, 19, "Low"},
        {"External Output", 1, 20, "Average"},
        {"External Output", 2, 5, "Low"},
        {"External Output", 2, 6, "Average"},
        {"External Output", 2, 19, "Average"},
        {"External Output", 2, 20, "High"},
        {"External Output", 3, 5, "Low"},
        {"External Output", 3, 6, "Average"},
        {"External Output", 3, 19, "Average"},
        {"External Output", 3, 20, "High"},
        {"External Output", 4, 5, "Average"},
        {"External Output", 4, 6, "High"},
        {"External Query", 1, 19, "Low"},
        {"External Query", 1, 20, "Average"},
        {"External Query", 2, 5, "Low"},
        {"External Query", 2, 6, "Average"},
        {"External Query", 2, 19, "Average"},
        {"External Query", 2, 20, "High"},
        {"External Query", 3, 20, "High"},
        {"External Query", 4, 5, "Average"},
        {"External Query", 99, 999, "High"},
        {"Internal Logical File", 1, 50, "Low"},
        {"Internal Logical File", 1, 51, "Average"},
        {"Internal Logical File", 5, 19, "Low"},
        {"Internal Logical File", 5, 20, "Average"},
        {"Internal Logical File", 5, 50, "Average"},
        {"Internal Logical File", 5, 51, "High"},
        {"Internal Logical File", 6, 19, "Average"},
        {"Internal Logical File", 6, 20, "High"},
        {"External Interface File", 1, 50, "Low"},
        {"External Interface File", 1, 51, "Average"},
        {"External Interface File", 2, 20, "Average"},
        {"External Interface File", 5, 51, "High"},
        {"External Interface File", 6, 19, "Average"},
        {"External Interface File", 6, 20, "High"},
    };
    // Each row's name carries its type and both counts, e.g. "External Input F2 D5", so a failing
    // row identifies its own case.
    for (const Case& c : cases)
        QTest::addRow("%s F%d D%d", c.type, c.f, c.d)
            << QString::fromLatin1(c.type) << c.f << c.d << QString::fromLatin1(c.result);
}

void TestCounting::classification() {
    QFETCH(QString, type);
    QFETCH(int, first);
    QFETCH(int, dets);
    QFETCH(QString, complexity);
    QCOMPARE(classify_complexity(type, first, dets), complexity);
}

// Each of the fifteen cells on its own: a single component of that type and complexity totals the
// cell's IFPUG weight, so no two weights can be swapped unnoticed.
void TestCounting::oneComponentWeighsItsCell_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("complexity");
    QTest::addColumn<QString>("weight");
    // Rows are indexed like kComponentTypes and columns like kComplexities (Low, Average, High).
    // Row 3, which summaryChain fills with Internal Logical Files, weighs 7, 10 and 15.
    const int weights[kTypeCount][kComplexityCount] = {
        {3, 4, 6}, {4, 5, 7}, {3, 4, 6}, {7, 10, 15}, {5, 7, 10}};
    for (int t = 0; t < kTypeCount; ++t)
        for (int c = 0; c < kComplexityCount; ++c)
            QTest::addRow("%s %s", qPrintable(kTypeShortForms[t]), qPrintable(kComplexities[c]))
                << t << c << QString::number(weights[t][c]);
}

void TestCounting::oneComponentWeighsItsCell() {
    QFETCH(int, type);
    QFETCH(int, complexity);
    QFETCH(QString, weight);
    // A single component of the row's type and complexity is tallied.
    const CountTable table = count_components({{kComponentTypes[type], kComplexities[complexity]}});
    // A factor and productivity of "1" keep the adjusted total equal to the unadjusted one, so the
    // cell weight appears unchanged in the row total and the unadjusted total.
    const SummaryTexts summary = compute_summary(table, "1", "1");
    // counts is flat and type-major: the index is type × kComplexityCount + complexity, so type 3
    // at High is index 11.
    QCOMPARE(summary.counts[type * kComplexityCount + complexity], QStringLiteral("1"));
    QCOMPARE(summary.rowTotals[type], weight);
    QCOMPARE(summary.unadjusted, weight);
}

// One component of every type and complexity puts 1 in each cell. A row's weights add to its total
// (3 + 4 + 6 = 13 for row 0), and the five totals 13, 16, 13, 32 and 22 add to 96.
void TestCounting::fifteenComponentsGiveNinetySix() {
    QList<ComponentKind> components;
    for (const QString& type : kComponentTypes)
        for (const QString& complexity : kComplexities)
            components.append({type, complexity});
    const CountTable table = count_components(components);
    for (int t = 0; t < kTypeCount; ++t)
        for (int c = 0; c < kComplexityCount; ++c)
            QCOMPARE(table.at(t, c), 1);
    const SummaryTexts summary = compute_summary(table, "1", "1");
    QCOMPARE(summary.rowTotals, (std::array<QString, 5>{"13", "16", "13", "32", "22"}));
    QCOMPARE(summary.unadjusted, QStringLiteral("96"));
    QCOMPARE(summary.adjusted, QStringLiteral("96"));
}

// Only exact texts count. Lower-case "low", "External input" with a small i, the unknown "Logical
// File" and the empty pair are skipped. That leaves one External Input Low in cell [0][0], and the
// repeated External Interface File High adds up to 2 in cell [4][2].
void TestCounting::unknownTextsAreNotCounted() {
    const CountTable table = count_components({{"External Input", "low"},
                                               {"External input", "Low"},
                                               {"Logical File", "High"},
                                               {"", ""},
                                               {"External Input", "Low"},
                                               {"External Interface File", "High"},
                                               {"External Interface File", "High"}});
    // Cells not set here keep a new CountTable's values, and QCOMPARE checks the whole table, so a
    // stray count in any cell fails.
    CountTable expected;
    expected.cells[0][0] = 1;
    expected.cells[4][2] = 2;
    QCOMPARE(table, expected);
}

// With no components every text is "0", person days included: a zero total stays zero whatever the
// factor and productivity.
void TestCounting::emptyProjectGivesZeros() {
    const SummaryTexts summary = compute_summary(count_components({}), "1.35", "0.5");
    for (const QString& count : summary.counts)
        QCOMPARE(count, QStringLiteral("0"));
    for (const QString& total : summary.rowTotals)
        QCOMPARE(total, QStringLiteral("0"));
    QCOMPARE(summary.unadjusted, QStringLiteral("0"));
    QCOMPARE(summary.adjusted, QStringLiteral("0"));
    QCOMPARE(summary.personDays, QStringLiteral("0"));
}

// The total degree is the sum of every rating. The expected factors follow 0.65 plus 0.01 per
// point, so a total of 0 gives 0.65 and a total of 2 gives 0.67.
void TestCounting::factor_data() {
    QTest::addColumn<int>("degree"); // every characteristic rated the same
    QTest::addColumn<int>("extra");  // added to the first characteristic
    QTest::addColumn<QString>("factor");
    QTest::newRow("TDI 0") << 0 << 0 << "0.65";
    QTest::newRow("TDI 2") << 0 << 2 << "0.67";
    QTest::newRow("TDI 30") << 2 << 2 << "0.95";
    QTest::newRow("TDI 70") << 5 << 0 << "1.35";
}

void TestCounting::factor() {
    QFETCH(int, degree);
    QFETCH(int, extra);
    QFETCH(QString, factor);
    std::array<int, kCharacteristicCount> degrees;
    degrees.fill(degree);
    degrees[0] += extra;
    // The double goes through format_number, so the row checks the text that would be shown, e.g.
    // "0.67".
    QCOMPARE(format_number(compute_vaf(degrees)), factor);
}

// Average inputs weigh 4 and high internal files 15 each. For example, 25 inputs give 100, times
// 0.95 gives 95, and divided by 0.65 gives 146.153846153846, written to fifteen significant
// digits.
void TestCounting::summaryChain_data() {
    QTest::addColumn<int>("averageInputs"); // weight 4 each
    QTest::addColumn<int>("highFiles");     // internal logical files, weight 15 each
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("productivity");
    QTest::addColumn<QString>("unadjusted");
    QTest::addColumn<QString>("adjusted");
    QTest::addColumn<QString>("personDays");
    QTest::newRow("100 x 0.95 / 0.65") << 25 << 0 << "0.95"
                                       << "0.65"
                                       << "100"
                                       << "95"
                                       << "146.153846153846";
    // 4 + 15 = 19 stays 19 at factor 1, and 19 / 0.5 = 38.
    QTest::newRow("one average EI, one high ILF") << 1 << 1 << "1"
                                                  << "0.5"
                                                  << "19"
                                                  << "19"
                                                  << "38";
    // An empty factor text reads as 0, so the adjusted total and the days are 0 even though the
    // unadjusted total is still 100.
    QTest::newRow("empty factor text") << 25 << 0 << ""
                                       << "0.65"
                                       << "100"
                                       << "0"
                                       << "0";
    // Zero, negative and non-numeric productivities all divide by 0.65 instead; in the last of
    // these rows, 15 / 0.65 = 23.0769230769231.
    QTest::newRow("productivity 0 takes 0.65") << 25 << 0 << "0.95"
                                               << "0"
                                               << "100"
                                               << "95"
                                               << "146.153846153846";
    QTest::newRow("negative productivity takes 0.65") << 25 << 0 << "0.95"
                                                      << "-2"
                                                      << "100"
                                                      << "95"
                                                      << "146.153846153846";
    QTest::newRow("non-numeric productivity takes 0.65") << 0 << 1 << "1"
                                                         << "x"
                                                         << "15"
                                                         << "15"
                                                         << "23.0769230769231";
    // The chain carries 15 digits: 3 x 0.67 / 0.65 from the texts, not from full precision.
    QTest::newRow("factor read from its text") << 0 << 1 << "0.67"
                                               << "0.65"
                                               << "15"
                                               << "10.05"
                                               << "15.4615384615385";
}

void TestCounting::summaryChain() {
    QFETCH(int, averageInputs);
    QFETCH(int, highFiles);
    QFETCH(QString, factor);
    QFETCH(QString, productivity);
    QList<ComponentKind> components;
    for (int i = 0; i < averageInputs; ++i)
        components.append(ComponentKind{"External Input", "Average"});
    for (int i = 0; i < highFiles; ++i)
        components.append(ComponentKind{"Internal Logical File", "High"});
    const SummaryTexts summary =
        compute_summary(count_components(components), factor, productivity);
    QTEST(summary.unadjusted, "unadjusted");
    QTEST(summary.adjusted, "adjusted");
    QTEST(summary.personDays, "personDays");
    // counts[1] is type 0 at Average and counts[11] is type 3 at High, the two cells the loops
    // above fill.
    QCOMPARE(summary.counts[1], QString::number(averageInputs));
    QCOMPARE(summary.counts[11], QString::number(highFiles));
}

// The productivity box's rule on what it holds when it is left or saved from.
void TestCounting::productivityRule_data() {
    // Every text that is empty, not above zero or has no leading number becomes "0.65". A positive
    // text is kept exactly as typed, trailing zeros and letters included, e.g. "1.50" and "1.5x".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << ""
                           << "0.65";
    QTest::newRow("zero") << "0"
                          << "0.65";
    QTest::newRow("zero with decimals") << "0.00"
                                        << "0.65";
    QTest::newRow("negative") << "-1"
                              << "0.65";
    QTest::newRow("a letter") << "x"
                              << "0.65";
    QTest::newRow("a point alone") << "."
                                   << "0.65";
    QTest::newRow("two") << "2"
                         << "2";
    QTest::newRow("kept as typed") << "1.50"
                                   << "1.50";
    QTest::newRow("a number then a letter") << "1.5x"
                                            << "1.5x";
    QTest::newRow("tiny but positive") << ".001"
                                       << ".001";
}

// Both checks must agree: for "x", effective_productivity(read_number("x")) must equal
// read_number("0.65"), while ".001" is positive and passes through both unchanged.
void TestCounting::productivityRule() {
    QFETCH(QString, text);
    QFETCH(QString, after);
    QCOMPARE(productivity_text_after_rule(text), after);
    // The number the rule leaves is the one every effort is computed with.
    QCOMPARE(effective_productivity(read_number(text)), read_number(after));
}

// A missing stored value or an empty string gives "0.65". A stored double is written without
// trailing zeros or rounding to the box's width, so 2.0 gives "2" and 0.6666667 keeps all seven
// decimals.
void TestCounting::storedProductivity_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QVariant() << "0.65";
    QTest::newRow("empty text") << QVariant(QString("")) << "0.65";
    QTest::newRow("half") << QVariant(0.5) << "0.5";
    QTest::newRow("longer than the box") << QVariant(0.6666667) << "0.6666667";
    QTest::newRow("whole") << QVariant(2.0) << "2";
}

void TestCounting::storedProductivity() {
    QFETCH(QVariant, stored);
    QTEST(productivity_text_from_stored(stored), "text");
}

// effort_in_person_days divides the adjusted total by the productivity. Zero, negative and NaN
// productivities use 0.65, giving 15 / 0.65 = 23.0769230769231, while 0.001 is positive and kept,
// giving 1 / 0.001 = 1000.
void TestCounting::effort_data() {
    QTest::addColumn<double>("adjusted");
    QTest::addColumn<double>("productivity");
    QTest::addColumn<QString>("effort");
    QTest::newRow("95 at 0.65") << 95.0 << 0.65 << "146.153846153846";
    QTest::newRow("19 at 0.5") << 19.0 << 0.5 << "38";
    QTest::newRow("nothing to do") << 0.0 << 0.65 << "0";
    QTest::newRow("zero takes 0.65") << 15.0 << 0.0 << "23.0769230769231";
    QTest::newRow("negative takes 0.65") << 15.0 << -2.0 << "23.0769230769231";
    QTest::newRow("not a number takes 0.65")
        << 15.0 << std::numeric_limits<double>::quiet_NaN() << "23.0769230769231";
    QTest::newRow("tiny stays") << 1.0 << 0.001 << "1000";
}

void TestCounting::effort() {
    QFETCH(double, adjusted);
    QFETCH(double, productivity);
    QTEST(format_number(effort_in_person_days(adjusted, productivity)), "effort");
}

// No widgets are built here, so QTEST_APPLESS_MAIN runs without an application object.
QTEST_APPLESS_MAIN(TestCounting)
#include "tst_counting.moc"
