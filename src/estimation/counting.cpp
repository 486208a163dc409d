/*
 * Holds the function point arithmetic. It looks up types and complexities by name and rates a
 * component's complexity from its two counts. It tallies components into a type-by-complexity
 * table and turns the fourteen degrees into the value adjustment factor. compute_summary combines
 * counts, weights, factor and productivity into texts. It reads each step back from its formatted
 * text, so every later figure is computed from the number as shown.
 */
#include "estimation/counting.h"

#include "common/numbers.h"

namespace quorva {

int component_type_index(const QString& type) {
    for (int i = 0; i < kTypeCount; ++i)
        if (kComponentTypes[i] == type)
            return i;
    // -1 for an unknown type: count_components then skips the component, and classify_complexity
    // falls back to the file matrix.
    return -1;
}

int complexity_index(const QString& complexity) {
    for (int i = 0; i < kComplexityCount; ++i)
        if (kComplexities[i] == complexity)
            return i;
    return -1;
}

// Built once. The order is the count columns, the total columns, then unadjusted, factor,
// adjusted, productivity and person days.
const QStringList& report_figure_columns() {
    static const QStringList columns = [] {
        QStringList list(kCountColumns.begin(), kCountColumns.end());
        list << QStringList(kTotalColumns.begin(), kTotalColumns.end());
        list << kUnadjustedColumn << kFactorColumn << kAdjustedColumn << kProductivityColumn
             << kPersonDaysColumn;
        return list;
    }();
    return columns;
}

bool is_file_type(const QString& type) {
    const int index = component_type_index(type);
    // Only the fourth and fifth entries of kComponentTypes count as file types.
    return index == 3 || index == 4;
}

namespace {

// One matrix: the first-count row is chosen by the two upper bounds of its first two rows, the
// column by the two DET bounds (below low, low to high inclusive, above high).
struct Matrix {
    int firstRowMax;  // first row: F up to this
    int secondRowMax; // second row: F up to this
    int detLow;       // D below this is the first column
    int detHigh;      // D above this is the third column
};

constexpr Matrix kInputMatrix{1, 2, 5, 15};
constexpr Matrix kOutputMatrix{1, 3, 6, 19};
constexpr Matrix kFileMatrix{1, 5, 20, 50};

// Rows are the first-count band and columns the DET band; each cell is an index into
// kComplexities.
constexpr int kGrid[3][3] = {{0, 0, 1}, {0, 1, 2}, {1, 2, 2}};

QString classify(const Matrix& m, qint64 first, qint64 dets) {
    // Input example: first 2 and dets 16 give row 1 (2 ≤ 2) and column 2 (16 > 15), so kGrid[1][2]
    // = 2, the third complexity.
    const int row = first <= m.firstRowMax ? 0 : first <= m.secondRowMax ? 1 : 2;
    const int column = dets < m.detLow ? 0 : dets <= m.detHigh ? 1 : 2;
    return kComplexities[kGrid[row][column]];
}

} // namespace

QString classify_complexity(const QString& type, qint64 firstCount, qint64 dets) {
    // Index 0 uses the input matrix and 1 and 2 the output matrix. Every other index, including -1
    // for an unknown type, uses the file matrix.
    switch (component_type_index(type)) {
    case 0:
        return classify(kInputMatrix, firstCount, dets);
    case 1:
    case 2:
        return classify(kOutputMatrix, firstCount, dets);
    default:
        return classify(kFileMatrix, firstCount, dets);
    }
}

CountTable count_components(const QList<ComponentKind>& components) {
    CountTable table;
    for (const ComponentKind& component : components) {
        const int type = component_type_index(component.type);
        const int complexity = complexity_index(component.complexity);
        // A component with an unknown type or complexity is left out of the table without any
        // error.
        if (type >= 0 && complexity >= 0)
            ++table.cells[type][complexity];
    }
    return table;
}

double compute_vaf(const std::array<int, kCharacteristicCount>& degrees) {
    int total = 0;
    for (int degree : degrees)
        total += degree;
    // Each degree point adds 0.01 to the base of 0.65; fourteen degrees of 3 total 42 and give
    // 1.07.
    return 0.65 + total / 100.0;
}

SummaryTexts compute_summary(const CountTable& counts, const QString& factorText,
                             const QString& productivityText) {
    SummaryTexts summary;
    for (int type = 0; type < kTypeCount; ++type)
        for (int complexity = 0; complexity < kComplexityCount; ++complexity)
            summary.counts[type * kComplexityCount + complexity] =
                QString::number(counts.at(type, complexity));

    double unadjusted = 0.0;
    for (int type = 0; type < kTypeCount; ++type) {
        double total = 0.0;
        for (int complexity = 0; complexity < kComplexityCount; ++complexity)
            total += read_number(summary.counts[type * kComplexityCount + complexity]) *
                     kWeights[type][complexity];
        summary.rowTotals[type] = format_number(total);
        // Sums the formatted row totals, so any rounding by format_number carries into the
        // unadjusted figure.
        unadjusted += read_number(summary.rowTotals[type]);
    }
    summary.unadjusted = format_number(unadjusted);
    // The factor and productivity come in as typed text and are read the same way as the figures
    // computed here.
    summary.adjusted = format_number(read_number(summary.unadjusted) * read_number(factorText));
    summary.personDays = format_number(
        effort_in_person_days(read_number(summary.adjusted), read_number(productivityText)));
    return summary;
}

double effective_productivity(double productivity) {
    // A zero or negative productivity falls back to the default, so effort never divides by zero.
    return productivity > 0 ? productivity : kDefaultProductivity; // NaN is not above 0 either
}

QString productivity_text_after_rule(const QString& text) {
    // Keeps the user's text when it reads as positive; otherwise the default is shown in formatted
    // form.
    return read_number(text) > 0 ? text : format_number(kDefaultProductivity);
}

QString productivity_text_from_stored(const QVariant& stored) {
    // A Null or empty stored value gives the default; any other value is read as a number and
    // reformatted.
    if (stored.isNull() || stored.toString().isEmpty())
        return format_number(kDefaultProductivity);
    return format_number(stored.toDouble());
}

double effort_in_person_days(double adjustedSize, double productivity) {
    // For example, an adjusted size of 200 with a productivity of 0 is divided by
    // kDefaultProductivity.
    return adjustedSize / effective_productivity(productivity);
}

} // namespace quorva
