#pragma once

#include <QString>
#include <optional>

// What a cost item must hold before the catalogue stores it, and the texts the catalogue window
// shows. Pure rules: no window and no database.
namespace quorva {

// Also the costing window's answer to an add with no item chosen.
inline const QString kCostItemBlank = QStringLiteral("Cost item Description is blank");
inline const QString kUnitRateBlank = QStringLiteral("Unit Rate is blank");
// The delete questions of both windows begin with this text, followed by the description.
inline const QString kDeletingPrefix = QStringLiteral("You are Deleting : ");

enum class CostItemField { Description, UnitCost };

// Why a save was refused: the message and the box that gets the focus.
struct CostItemRefusal {
    QString message;
    CostItemField focus;
    bool operator==(const CostItemRefusal&) const = default;
};

// A description and a unit cost are both required; only the empty text counts as missing (a
// description of blanks is a description).
std::optional<CostItemRefusal> check_cost_item(const QString& description, const QString& unitCost);

// The question asked before a delete.
QString deleting_question(const QString& description);

// The unit cost put into the entry box when a listed item is taken for editing: the cell read as a
// number, in the money pattern (0 gives ".00", 1200 gives "1200.00").
QString unit_cost_for_edit(const QString& cell);

} // namespace quorva
