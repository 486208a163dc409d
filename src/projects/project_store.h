#pragma once

#include "db/sql.h"
#include "projects/project_rules.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// The project rows the Add New Project window reads and writes.
namespace quorva {

// What the copy tab shows of the project it copies from.
struct SourceProject {
    QString id;
    QString type;
    QDate start; // invalid when the row holds no date
    QDate end;
};

// Every project name once, whatever the project's technique, in alphabetical order.
QStringList project_names(const QSqlDatabase& db, SqlResult* result = nullptr);

// The first project (in stored order) carrying exactly this name.
std::optional<SourceProject> find_project_by_name(const QSqlDatabase& db, const QString& name,
                                                  SqlResult* result = nullptr);

// Stores a project of the New Project tab: the row with exactly this ID and name is updated in
// place (type, dates, technique), any other combination adds a row.
StoreOutcome save_project(const QSqlDatabase& db, const ProjectDetails& project,
                          QString* error = nullptr);

// Refuses a copied project whose name, or else whose ID, some project already has, letter case
// and blanks around aside. The refusal empties the box concerned.
std::optional<ProjectRefusal> check_project_is_new(const QSqlDatabase& db,
                                                   const ProjectDetails& project,
                                                   SqlResult* result = nullptr);

// Adds the project row of a copy and copies the estimate of sourceId into it, in one
// transaction: on failure nothing of it remains.
SqlResult add_copied_project(const QSqlDatabase& db, const ProjectDetails& project,
                             const QString& sourceId);

} // namespace quorva
