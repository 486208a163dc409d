#pragma once

#include <QString>
#include <optional>

namespace quorva {

// The database as the program finds it at start: a missing one is delivered afresh (an existing
// one is never touched), then the file in place is checked to be one of ours. Returns what to tell
// the user when something is wrong (the file named, what is wrong, and that it was left
// untouched), or nothing.
std::optional<QString> prepare_database_at_start(const QString& path);

} // namespace quorva
