/*
 * Turns typed count texts into whole numbers and checks a component entry field by field. It stops
 * at the first problem, returning its message and the box to focus. An entry that passes comes
 * back with its two counts parsed.
 */
#include "estimation/component_rules.h"

#include "common/numbers.h"

#include <cmath>

namespace quorva {

std::optional<qint64> read_count(const QString& text) {
    // trunc drops the fraction, so "12.9" becomes 12 and "0.5" becomes 0.
    const double number = std::trunc(read_number(text));
    // Written as !(number > 0) so that NaN also gives 0 and lands in the "blank or zero" refusal.
    if (!(number > 0))
        return 0; // nothing, zero or a negative number: no count
    // Too large is reported as nullopt rather than 0, so the user gets the "too large" message
    // instead of "blank or zero".
    if (number > double(kLargestCount))
        return std::nullopt;
    return qint64(number);
}

namespace {

EntryCheck refuse(const QString& message, EntryField field) {
    return EntryCheck{EntryRefusal{message, field}, {}};
}

} // namespace

EntryCheck check_component_entry(const ComponentEntry& entry) {
    if (entry.module.trimmed().isEmpty())
        return refuse(QStringLiteral("Module Name is blank"), EntryField::Module);
    if (entry.name.trimmed().isEmpty())
        return refuse(QStringLiteral("Function Point Name is blank"), EntryField::Name);
    const std::optional<qint64> firstCount = read_count(entry.firstCountText);
    if (!firstCount)
        return refuse(QStringLiteral("The count in the FTRs box is too large."),
                      EntryField::FirstCount);
    if (*firstCount <= 0)
        return refuse(QStringLiteral("FTRs box is blank or zero"), EntryField::FirstCount);
    const std::optional<qint64> dets = read_count(entry.detsText);
    if (!dets)
        return refuse(QStringLiteral("The count in the DETs box is too large."), EntryField::Dets);
    if (*dets <= 0)
        return refuse(QStringLiteral("DETs box is blank or zero"), EntryField::Dets);
    // Module, name and type go on as typed, untrimmed; only the counts are parsed.
    return EntryCheck{std::nullopt,
                      CheckedComponent{entry.module, entry.name, entry.type, *firstCount, *dets}};
}

} // namespace quorva
