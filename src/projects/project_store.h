#pragma once

#include "db/sql.h"
#include "projects/project_rules.h"

#include <QDate>
#include <QStringList>
#include <optional>

// The project rows the Add New Project window reads and writes.
namespace quorva {

class ConClass;

// What the copy tab shows of the project it copies from.
struct SourceProject {
    QString id;
    QString type;
    QDate start; // invalid when the row holds no date
    QDate end;
};

class ProjectStore {
public:
    explicit ProjectStore(ConClass& connection) : con_(connection) {}

    // Every project name once, whatever the project's technique, in alphabetical order (letter
    // case aside).
    Result<QStringList> distinct_project_names();

    // The first project (in stored order) carrying exactly this name; nothing when none does.
    Result<std::optional<SourceProject>> find_by_name(const QString& name);

    // Stores a project of the New Project tab: the row with exactly this ID and name is updated in
    // place (type, dates, technique), any other combination adds a row.
    Result<StoreOutcome> save_new_project(const ProjectDetails& project);

    // Refuses a copied project whose name, or else whose ID, some project already has, letter
    // case and blanks around aside. The refusal empties the box concerned.
    Result<std::optional<ProjectRefusal>> check_is_new(const ProjectDetails& project);

    // Adds the project row of a copy and copies the estimate of sourceId into it, in one
    // transaction: on failure nothing of it remains.
    SqlResult add_copied_project(const ProjectDetails& project, const QString& sourceId);

private:
    Result<bool> key_taken(const QString& query, const QString& typed);

    ConClass& con_;
};

} // namespace quorva
