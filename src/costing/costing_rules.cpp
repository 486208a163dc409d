/*
 * Builds what the costing window shows, from either a stored project row or the working cost
 * lines, and checks adds and saves. Figures pass between steps as texts and are read back with
 * read_number before each sum, so each step works on the number as shown. load_costing and
 * update_effort_cost carry the project cost as a running text, while show_cost_lines recomputes it
 * from the cost of effort and the lines.
 */
#include "costing/costing_rules.h"

#include "common/numbers.h"
#include "costing/cost_item_rules.h"
#include "costing/stored_value.h"

namespace quorva {

QString effort_text(const QVariant& effort) {
    if (!is_present(effort))
        return QStringLiteral("0");
    return format_number(round_half_even(stored_number(effort), 2));
}

CostingShown load_costing(const StoredCosting& stored) {
    CostingShown shown;
    CostFigures& figures = shown.figures;
    figures.effort = effort_text(stored.effort);
    figures.cost_per_pd =
        is_present(stored.cost_per_pd) ? stored_text(stored.cost_per_pd) : kDefaultCostPerPd;
    // Uses the effort as shown, already rounded: a stored 10.125 with 2500 gives 10.12 × 2500 =
    // 25300.
    figures.cost_of_effort =
        format_number(read_number(figures.effort) * read_number(figures.cost_per_pd));
    // The project cost starts as the cost of effort, and each present line's amount is added
    // below; e.g. 25000 plus a line of 2 × 100 gives 25200.
    figures.project_cost = format_number(read_number(figures.cost_of_effort));
    for (int k = 0; k < kCostLineCount; ++k) {
        const StoredLine& line = stored.lines[k];
        CostRow& row = shown.rows[k];
        // A cell whose column holds no value (Null, empty, or a zero number) shows empty.
        const auto shown_text = [](const QVariant& value) {
            return is_present(value) ? stored_text(value) : QStringLiteral("");
        };
        row.description = shown_text(line.description);
        row.quantity = shown_text(line.quantity);
        row.unit_rate = shown_text(line.unit_rate);
        // A line missing either value shows amount 0 and leaves the project cost alone, even when
        // its description is stored.
        if (is_present(line.quantity) && is_present(line.unit_rate)) {
            // Multiplied from the stored numbers, not from the shown cell texts.
            const double amount = stored_number(line.quantity) * stored_number(line.unit_rate);
            row.amount = format_number(amount);
            figures.project_cost = format_number(amount + read_number(figures.project_cost));
        } else {
            row.amount = QStringLiteral("0");
        }
    }
    return shown;
}

CostFigures update_effort_cost(const CostFigures& figures) {
    CostFigures updated = figures;
    // E.g. a project cost of 25200 with a cost of effort of 25000 leaves 200. A new cost per
    // person day of 3000 with an effort of 10 gives 30000, and the project cost becomes 30200.
    updated.project_cost =
        format_number(read_number(figures.project_cost) - read_number(figures.cost_of_effort));
    updated.cost_of_effort =
        format_number(read_number(figures.effort) * read_number(figures.cost_per_pd));
    updated.project_cost =
        format_number(read_number(updated.project_cost) + read_number(updated.cost_of_effort));
    return updated;
}

CostingShown show_cost_lines(const CostLines& lines, const CostFigures& figures) {
    CostingShown shown{figures, {}};
    for (int k = 0; k < kCostLineCount; ++k) {
        const CostLine& line = lines.slot[k];
        shown.rows[k] = CostRow{line.description, line.quantity, line.unit_rate,
                                format_money(line_amount(line))};
    }
    // The incoming project cost is not used; it is rebuilt from the cost of effort and all ten
    // lines.
    shown.figures.project_cost =
        format_number(read_number(figures.cost_of_effort) + lines_amount(lines));
    return shown;
}

CostLines lines_shown(const CostRows& rows) {
    // Slot 10 is left default-constructed, with empty texts.
    CostLines lines;
    for (int k = 0; k < kCostLineCount; ++k)
        lines.slot[k] = CostLine{rows[k].description, rows[k].quantity, rows[k].unit_rate};
    return lines;
}

std::optional<CostingRefusal> check_add_line(const CostLines& lines, const QString& item,
                                             const QString& quantity, const QString& unitCost) {
    // Checks run in this order and only the first failure is reported; only a blank quantity moves
    // the focus.
    if (item.isEmpty())
        return CostingRefusal{kCostItemBlank, std::nullopt};
    if (quantity.isEmpty())
        return CostingRefusal{kQuantityBlank, CostingField::Quantity};
    if (unitCost.isEmpty())
        return CostingRefusal{kUnitCostBlank, std::nullopt};
    if (lines_in_use(lines) >= kCostLineCount)
        return CostingRefusal{kTenLinesAtMost, std::nullopt};
    return std::nullopt;
}

std::optional<CostingRefusal> check_costing_save(const QString& costPerPd) {
    if (costPerPd.isEmpty())
        return CostingRefusal{kCostPerPdBlank, CostingField::CostPerPd};
    return std::nullopt;
}

} // namespace quorva
