#pragma once

#include "db/sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The catalogue of cost items (table tqmxv_cost_items): the organisation's price list of things
// other than effort that a project may pay for.
namespace quorva {

class ConClass;

// One item as the catalogue lists it: its description and its unit cost as text (a number in the
// general number form; a Null column gives the empty text).
struct CostItem {
    QString description;
    QString unit_cost;
    bool operator==(const CostItem&) const = default;
};

// Reads and writes the catalogue on a window's own connection. A description is an item's
// identity and is matched exactly: every character, blanks and letter case included.
class CostItemStore {
public:
    explicit CostItemStore(ConClass& connection) : con_(connection) {}

    // Every item, in stored order.
    Result<QList<CostItem>> items();

    // Every item's description, in stored order (what the costing window offers).
    Result<QStringList> descriptions();

    // The unit cost of the first item (in stored order) with this description, as text; nothing
    // when no item has it.
    Result<std::optional<QString>> unit_cost(const QString& description);

    // Stores the item: the first item with this description gets the unit cost, and an item is
    // added when none has it. The unit cost is the typed text read as a number ("." gives 0).
    Result<StoreOutcome> save_item(const QString& description, const QString& unitCost);

    // Deletes every item with this description. Gives the number of items deleted.
    Result<int> delete_item(const QString& description);

private:
    ConClass& con_;
};

} // namespace quorva
