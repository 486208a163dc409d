#pragma once

#include "costing/cost_lines.h"
#include "costing/costing_rules.h"
#include "db/sql.h"

#include <QString>
#include <QStringList>
#include <optional>

// The project rows the costing window reads and writes: a project's effort, its cost per person
// day and its ten cost lines (table project).
namespace quorva {

class ConClass;

enum class CostingSave { Saved, NoProject };

// Works on a window's own connection. A project is found by its name, matched exactly; when
// several rows share a name, the first in stored order is the one read and written.
class CostingStore {
public:
    explicit CostingStore(ConClass& connection) : con_(connection) {}

    // Every project name once, whatever the project's technique, in stored order (where each name
    // first appears). A row without a name is no choice and is left out.
    Result<QStringList> project_names();

    // The costing of the project with this name; nothing when no project has it.
    Result<std::optional<StoredCosting>> find_costing(const QString& name);

    // Writes the cost per person day and the ten lines into the project's row in one statement:
    // the cost per person day, each quantity and each unit rate read as numbers, each description
    // as the text shown (an empty line stores the empty text and 0, 0). Writes nothing and says
    // so when no project has the name.
    Result<CostingSave> save_costing(const QString& name, const QString& costPerPd,
                                     const CostLines& lines);

private:
    ConClass& con_;
};

} // namespace quorva
