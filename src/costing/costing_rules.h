#pragma once

#include "costing/cost_lines.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// The figures and list rows the project costing window shows, worked out from a project's stored
// row and from the cost lines, and the checks before an add and a save. Every figure is a text:
// the window shows it as it stands, and a figure is read back with read_number. Pure rules: no
// window and no database.
namespace quorva {

// The cost per person day of a project that has none.
inline const QString kDefaultCostPerPd = QStringLiteral("2500");

inline const QString kQuantityBlank = QStringLiteral("Quantity is blank");
inline const QString kUnitCostBlank = QStringLiteral("Unit cost is blank");
inline const QString kTenLinesAtMost =
    QStringLiteral("You can enter maximum of only ten materials per Category Item");
inline const QString kSaveReminder =
    QStringLiteral("You need to Save project Costing for the changes to take effect");
inline const QString kCostPerPdBlank = QStringLiteral("Cost Per PD Canot Be Blank...!");
// A chosen project that has no row any more, when chosen and when saved.
inline const QString kWrongProjectOnSelect = QStringLiteral("Wrong Project Name");
inline const QString kWrongProjectOnSave = QStringLiteral("Wrong project Name");

// One cost line as stored in the project row; any value may be Null.
struct StoredLine {
    QVariant description;
    QVariant quantity;
    QVariant unit_rate;
};

// What the costing reads of a project's row.
struct StoredCosting {
    QString id;
    QVariant effort;      // person days
    QVariant cost_per_pd; // cost per person day
    std::array<StoredLine, kCostLineCount> lines;
};

// The four figures of the window, as their boxes show them.
struct CostFigures {
    QString effort;
    QString cost_per_pd;
    QString cost_of_effort;
    QString project_cost;
    bool operator==(const CostFigures&) const = default;
};

// The cells of one list row after its number.
struct CostRow {
    QString description;
    QString quantity;
    QString unit_rate;
    QString amount;
    bool operator==(const CostRow&) const = default;
};

using CostRows = std::array<CostRow, kCostLineCount>;

// Everything the window shows of a project's costing.
struct CostingShown {
    CostFigures figures;
    CostRows rows;
};

// The effort as shown: rounded to two decimals, halves to the even neighbour (10.125 gives
// "10.12"); "0" when the row holds none.
QString effort_text(const QVariant& effort);

// The window filled from a project's row. The cost per person day is the stored one, or 2500 when
// it is missing or 0; the cost of effort is the effort as shown times the cost per person day. A
// line's amount is quantity times unit rate in the general number form, added to the project cost,
// when both are stored, and "0" otherwise.
CostingShown load_costing(const StoredCosting& stored);

// The cost of effort and the project cost after the cost per person day changed: the old cost of
// effort is taken out of the project cost and the new one put in, leaving the cost lines' share
// as it was.
CostFigures update_effort_cost(const CostFigures& figures);

// The window after an add or a delete: the ten rows from the lines, each amount in the money
// pattern (a row without a line shows ".00"), and the project cost recomputed as the cost of effort
// plus the lines' amounts.
CostingShown show_cost_lines(const CostLines& lines, const CostFigures& figures);

// The lines the rows shown hold: where every add and every delete starts.
CostLines lines_shown(const CostRows& rows);

enum class CostingField { Quantity, CostPerPd };

// Why an add or a save was refused: the message and the box that gets the focus, if any.
struct CostingRefusal {
    QString message;
    std::optional<CostingField> focus;
    bool operator==(const CostingRefusal&) const = default;
};

// Checks an add of the chosen item with the typed quantity and the item's unit cost to the lines
// shown: an item, a quantity and a unit cost are needed, and an eleventh line is refused even
// when the item is already one of the ten.
std::optional<CostingRefusal> check_add_line(const CostLines& lines, const QString& item,
                                             const QString& quantity, const QString& unitCost);

// Checks a save: the cost per person day must not be the empty text.
std::optional<CostingRefusal> check_costing_save(const QString& costPerPd);

} // namespace quorva
