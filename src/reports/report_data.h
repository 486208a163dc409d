#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows a data command returned, held in memory for one report, and their groups.
namespace quorva {

struct RowSet {
    QStringList columns;      // as the command named them
    QList<QVariantList> rows; // in the order the command returned them

    // Index of a column, its name matched ignoring case; -1 when there is none.
    int column(const QString& name) const;
    // The value of a column in a row; an invalid QVariant for a row or column out of range.
    QVariant value(int row, int column) const;
};

// A run of consecutive rows that share the value of the grouping column.
struct RowGroup {
    int first = 0;
    int count = 0;
    int last() const { return first + count - 1; }
    bool operator==(const RowGroup&) const = default;
};

// What a data command gives a report: its rows and, for a grouped command, their groups.
struct ReportData {
    RowSet rows;
    QList<RowGroup> groups; // empty for a command without grouping
    bool grouped = false;
};

// Groups consecutive rows whose values in the column are equal (Null equals only Null). A
// value met again after another one starts a new group, as the rows arrive.
QList<RowGroup> group_rows(const RowSet& rows, int column);

} // namespace quorva
