#pragma once

#include "db/sql.h"
#include "estimation/characteristics.h"
#include "estimation/component_rules.h"
#include "estimation/counting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace quorva {

class ConClass;

// A project chosen by name: its ID and its stored productivity (Null when it has none).
struct ProjectChoice {
    QString id;
    QVariant productivity;
};

// One row of a component list.
struct ListedComponent {
    QString module;
    QString name;
    QString complexity;
};

// The stored counts of one component (each Null when never written).
struct StoredComponent {
    QVariant firstCount; // FTRs or RETs
    QVariant dets;
};

// The figures of the estimate as the window shows them; what is stored is the number each text
// reads as.
struct EstimateFigures {
    SummaryTexts summary; // the fifteen counts, five row totals, unadjusted, adjusted, person days
    QString factor;       // value adjustment factor
    QString productivity; // function points per person day
};

// A project's ratings: the fourteen degrees and the factor they give.
struct Rating {
    Degrees degrees{};
    double factor = 0;
};

// What a save that needs the project row found.
enum class ProjectRow { Found, Missing };

// What a component save stored: the project's counts and summary after it.
struct ComponentSaved {
    ProjectRow project = ProjectRow::Found; // Missing: nothing was stored
    CountTable counts;
    SummaryTexts summary;
};

// Everything the estimate window reads from and writes to the database: projects, components,
// ratings, guidance texts, the project's figures and its report row. Works on the window's own
// connection, taken afresh for each statement. Every value is a bound parameter. Each call returns
// what it read or did with the database's reason when it failed; a save that writes several rows
// writes all of them or none.
class EstimateStore {
public:
    explicit EstimateStore(ConClass& connection) : con_(connection) {}

    // ---- Projects
    // Every project name, in stored order, duplicates included.
    Result<QStringList> project_names_in_stored_order();
    // The first project of that exact name.
    Result<std::optional<ProjectChoice>> find_project(const QString& name);

    // ---- Components
    // The distinct module names of a project's components.
    Result<QStringList> module_names(const QString& projectId);
    // The component found by project, module and name, all compared exactly.
    Result<std::optional<StoredComponent>>
    find_component(const QString& projectId, const QString& module, const QString& name);
    // Stores a component (added, or the one of the same project, module and name updated: type,
    // counts and the complexity classified from them), recounts the project's components,
    // computes the summary from the counts, the factor and the productivity texts, and writes the
    // project's size, effort and productivity and its report row: all of it or nothing. When the
    // project row is gone nothing is stored.
    Result<ComponentSaved> save_component(const QString& projectId,
                                          const CheckedComponent& component,
                                          const QString& factorText,
                                          const QString& productivityText);
    // Deletes the component found by project, module and name; true when one was.
    Result<bool> delete_component(const QString& projectId, const QString& module,
                                  const QString& name);
    // A project's components of one type, in stored order.
    Result<QList<ListedComponent>> components_of_type(const QString& projectId,
                                                      const QString& type);
    // Counts a project's components by their stored type and complexity.
    Result<CountTable> recount(const QString& projectId);

    // ---- Ratings
    // The characteristic names of the guidance table, each once, in ascending order.
    Result<QStringList> characteristic_names();
    // The guidance texts of one characteristic, in stored order (degree 0 first).
    Result<QStringList> guidance_texts(const QString& characteristicName);
    // The project's ratings, or nothing when it has no rating row.
    Result<std::optional<Rating>> rating(const QString& projectId);
    // Stores a degree of the characteristic at this position (0-13; any other stores no degree),
    // adding the rating row with every degree 0 first when there is none, and writes the factor
    // the fourteen degrees give into the report row: all of it or nothing. Returns the ratings as
    // stored.
    Result<Rating> save_degree(const QString& projectId, int characteristic, int degree);

    // ---- Figures
    // "Save project": size, effort and productivity into the project row, and the five summary
    // figures (not the counts and row totals) into the report row. Writes nothing when the project
    // row is gone.
    Result<ProjectRow> save_estimate_figures(const QString& projectId,
                                             const EstimateFigures& figures);

private:
    ConClass& con_;
};

} // namespace quorva
