#pragma once

#include <QString>
#include <optional>

// What a component must satisfy before it is stored. Pure rules: no window and no database.
namespace quorva {

// A component as the entry frame holds it: the texts as typed.
struct ComponentEntry {
    QString module;
    QString name;
    QString type;
    QString firstCountText; // FTRs or RETs
    QString detsText;
};

// The box a refused save points the user to.
enum class EntryField { Module, Name, FirstCount, Dets };

struct EntryRefusal {
    QString message;
    EntryField field;
};

// A component that passed the checks: its texts as typed and its two counts as whole numbers.
struct CheckedComponent {
    QString module;
    QString name;
    QString type;
    qint64 firstCount = 0;
    qint64 dets = 0;
};

// The largest count a component can carry: fifteen digits, every one of them exact.
inline constexpr qint64 kLargestCount = 999'999'999'999'999;

// A count box's text as the whole number that is stored: the number the text starts with, its
// fraction dropped (a pasted "0.5" is no count). Nothing when the number exceeds kLargestCount.
std::optional<qint64> read_count(const QString& text);

// The checks of a component save, in order: a module, a name (neither blank once trimmed), and
// the two counts above zero and not too large. Returns the refusal, or the checked component.
struct EntryCheck {
    std::optional<EntryRefusal> refusal;
    CheckedComponent component; // when not refused
};
EntryCheck check_component_entry(const ComponentEntry& entry);

} // namespace quorva
