#pragma once

#include "db/sql.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the report windows read before a report is generated: the organisation that heads every
// report and the project chosen by name.
namespace quorva {

class ConClass;

struct ProjectKey {
    QString id;
    QString name;
};

class ReportStore {
public:
    explicit ReportStore(ConClass& connection) : con_(connection) {}

    // The organisation's name from the first organisation row; empty when there is no row.
    Result<QString> organisation_name();

    // Every project name once, whatever the project's technique, in the order the database
    // returns them; a project without a name is left out.
    Result<QStringList> project_names();

    // The first project (in stored order) of exactly that name (as a list shows it), else of that
    // name with the blanks around it removed; nothing when no project has the name any more.
    Result<std::optional<ProjectKey>> project_by_name(const QString& name);

private:
    ConClass& con_;
};

} // namespace quorva
