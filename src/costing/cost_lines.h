#pragma once

#include <QString>
#include <array>
#include <optional>

// The cost lines of a project as the costing window works on them: up to ten lines, each a cost
// item with a quantity and a unit rate, all held as the texts the list shows. Pure values and
// functions: no window and no database.
namespace quorva {

// Lines a project holds, shown as list rows 1 to 10.
inline constexpr int kCostLineCount = 10;
// The slots of the line buffer: the ten lines and one more that always stays empty, read as the
// slot after the last line when the buffer is compacted.
inline constexpr int kCostSlotCount = kCostLineCount + 1;

struct CostLine {
    QString description;
    QString quantity;
    QString unit_rate;
    bool operator==(const CostLine&) const = default;
};

// The line buffer. Every add and every delete starts from the ten rows shown, so the buffer always
// belongs to the project on screen.
struct CostLines {
    std::array<CostLine, kCostSlotCount> slot{};
    bool operator==(const CostLines&) const = default;
};

// Whether a slot is free for a new line: its description is empty or "0" (older stored rows)
// once the blanks around it are removed.
bool is_free(const CostLine& line);

// How many of the ten lines are not free.
int lines_in_use(const CostLines& lines);

// The slot (0 to 9) an add of this item fills: the first line whose description is exactly the
// item, else the first free line. Nothing when all ten lines are in use, even when the item is
// already one of them.
std::optional<int> slot_for(const CostLines& lines, const QString& item);

// The lines with the new line put into its slot; unchanged when there is no slot for it.
CostLines add_line(const CostLines& lines, const CostLine& line);

// Empties every line whose description is exactly this one.
CostLines clear_lines(const CostLines& lines, const QString& description);

// One pass over the ten lines in order: a line with the empty description takes the next slot's
// texts and empties that slot. One emptied line thus moves every later line up by one row.
CostLines compact(const CostLines& lines);

// A delete: the lines of that description emptied when the user confirmed, then compacted
// whether or not.
CostLines delete_line(const CostLines& lines, const QString& description, bool confirmed);

// Quantity times unit rate, both read as numbers.
double line_amount(const CostLine& line);

// The sum of the ten lines' amounts.
double lines_amount(const CostLines& lines);

} // namespace quorva
