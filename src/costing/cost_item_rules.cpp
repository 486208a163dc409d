/*
 * Applies the catalogue's save check, description before unit cost, and builds the delete question
 * and the unit cost text shown for editing from the shared texts and number helpers.
 */
#include "costing/cost_item_rules.h"

#include "common/numbers.h"

namespace quorva {

std::optional<CostItemRefusal> check_cost_item(const QString& description,
                                               const QString& unitCost) {
    if (description.isEmpty())
        return CostItemRefusal{kCostItemBlank, CostItemField::Description};
    if (unitCost.isEmpty())
        return CostItemRefusal{kUnitRateBlank, CostItemField::UnitCost};
    return std::nullopt;
}

QString deleting_question(const QString& description) {
    return kDeletingPrefix + description;
}

QString unit_cost_for_edit(const QString& cell) {
    return format_money(read_number(cell));
}

} // namespace quorva
