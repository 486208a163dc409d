/*
 * Works on copies of the cost line buffer: each function takes the lines by const reference and
 * returns a changed copy. Whether a line is free is judged by its trimmed description. Clearing
 * matches the exact description and compacting the empty one, so a line of "0" counts as free but
 * compact does not move it.
 */
#include "costing/cost_lines.h"

#include "common/numbers.h"
#include "common/text.h"

namespace quorva {

namespace {

// A line of three empty texts, as a deleted or vacated row holds.
CostLine empty_line() {
    return CostLine{QStringLiteral(""), QStringLiteral(""), QStringLiteral("")};
}

} // namespace

bool is_free(const CostLine& line) {
    const QString description = trim_blanks(line.description);
    return description.isEmpty() || description == u'0';
}

int lines_in_use(const CostLines& lines) {
    int used = 0;
    for (int k = 0; k < kCostLineCount; ++k)
        if (!is_free(lines.slot[k]))
            ++used;
    return used;
}

std::optional<int> slot_for(const CostLines& lines, const QString& item) {
    // The count is checked first, so a full buffer refuses even an item that is already present.
    if (lines_in_use(lines) >= kCostLineCount)
        return std::nullopt;
    for (int k = 0; k < kCostLineCount; ++k)
        if (lines.slot[k].description == item)
            return k;
    for (int k = 0; k < kCostLineCount; ++k)
        if (is_free(lines.slot[k]))
            return k;
    return std::nullopt;
}

CostLines add_line(const CostLines& lines, const CostLine& line) {
    CostLines added = lines;
    if (const std::optional<int> index = slot_for(lines, line.description))
        added.slot[*index] = line;
    return added;
}

CostLines clear_lines(const CostLines& lines, const QString& description) {
    CostLines cleared = lines;
    for (int k = 0; k < kCostLineCount; ++k)
        if (cleared.slot[k].description == description)
            cleared.slot[k] = empty_line();
    return cleared;
}

CostLines compact(const CostLines& lines) {
    CostLines compacted = lines;
    auto& slot = compacted.slot;
    for (int k = 0; k < kCostLineCount; ++k) {
        if (slot[k].description.isEmpty()) {
            // k+1 is at most slot 10, the extra slot that stays empty. E.g. A, empty, B, C becomes
            // A, B, C, empty; but A, empty, empty, B gives A, empty, B, empty, since each slot is
            // looked at only once.
            slot[k] = slot[k + 1];
            slot[k + 1] = empty_line();
        }
    }
    return compacted;
}

CostLines delete_line(const CostLines& lines, const QString& description, bool confirmed) {
    return compact(confirmed ? clear_lines(lines, description) : lines);
}

double line_amount(const CostLine& line) {
    return read_number(line.quantity) * read_number(line.unit_rate);
}

double lines_amount(const CostLines& lines) {
    double total = 0.0;
    // Free lines are not skipped: their quantity and rate are read and multiplied like any other
    // line's.
    for (int k = 0; k < kCostLineCount; ++k)
        total += line_amount(lines.slot[k]);
    return total;
}

} // namespace quorva
