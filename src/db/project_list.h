#pragma once

#include "db/sql.h"

#include <QSqlDatabase>
#include <QStringList>

// The project names the windows list. Every window lists the projects of the whole file, whatever
// their technique (sibling tools store theirs in the same table); a Null name cannot be chosen and
// is left out.
namespace quorva {

// Each name once, in the order the table first holds it.
Result<QStringList> distinct_project_names(const QSqlDatabase& db);

// Every name in stored order, a name that several rows carry as often as it stands.
Result<QStringList> project_names_in_stored_order(const QSqlDatabase& db);

} // namespace quorva
