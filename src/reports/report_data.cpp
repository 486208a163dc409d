/*
 * Looks up columns and values in fetched rows and splits the rows into runs that share a grouping
 * column's value. Any out-of-range lookup gives an invalid QVariant, which the grouping then
 * treats as Null.
 */
#include "reports/report_data.h"

namespace quorva {

int RowSet::column(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RowSet::value(int row, int column) const {
    if (row < 0 || row >= rows.size())
        return {};
    const QVariantList& values = rows[row];
    if (column < 0 || column >= values.size())
        return {};
    return values[column];
}

namespace {

// Invalid and null values count as equal, so a missing column puts every row in one group. For
// example, the values A, null, invalid give the groups {0,1} and {1,2}.
bool same_value(const QVariant& a, const QVariant& b) {
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    return a == b;
}

} // namespace

QList<RowGroup> group_rows(const RowSet& rows, int column) {
    QList<RowGroup> groups;
    for (int row = 0; row < rows.rows.size(); ++row) {
        // Each row is compared with the current group's first row; the value only has to match
        // that row, since every row of the group equals it.
        if (!groups.isEmpty() &&
            same_value(rows.value(groups.last().first, column), rows.value(row, column)))
            ++groups.last().count;
        else
            groups.append({row, 1});
    }
    return groups;
}

} // namespace quorva
