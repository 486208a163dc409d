/*
 * Converts each detailed plan row into an export row, field by field and in order. Only the
 * predecessor needs work: it turns from a QVariant into a typed spreadsheet cell.
 */
#include "scheduling/export_plan_rows.h"

#include <QMetaType>

namespace quorva {

namespace {

XlsxCell predecessor_cell(const QVariant& predecessor) {
    if (!predecessor.isValid() || predecessor.isNull())
        return {};
    if (predecessor.typeId() == QMetaType::QString) {
        const QString text = predecessor.toString();
        return text.isEmpty() ? XlsxCell() : XlsxCell(text);
    }
    // A predecessor that is not text becomes a number when it converts, so the int 27 gives the
    // cell 27.0. Anything else falls back to its text.
    bool number = false;
    const double value = predecessor.toDouble(&number);
    return number ? XlsxCell(value) : XlsxCell(predecessor.toString());
}

} // namespace

QList<ExportRow> export_rows(const QList<DetailedRow>& plan) {
    QList<ExportRow> rows;
    rows.reserve(plan.size());
    for (const DetailedRow& row : plan)
        rows.append({row.activity, row.duration, row.start, row.end,
                     predecessor_cell(row.predecessor), row.resources});
    return rows;
}

} // namespace quorva
