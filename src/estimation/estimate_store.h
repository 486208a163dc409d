#pragma once

#include "estimation/characteristics.h"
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

// The figures of the estimate summary as its boxes show them; what is stored is the number each
// text reads as.
struct EstimateFigures {
    SummaryTexts summary; // the fifteen counts, five row totals, unadjusted, adjusted, person days
    QString factor;       // value adjustment factor
    QString productivity; // function points per person day
};

// Everything the estimate window reads from and writes to the database: projects, components,
// ratings, guidance texts, the project's figures and its report row. Works on the window's own
// connection, taken afresh for each statement. Every value is a bound parameter. Reads that fail
// give empty results; writes that fail return false, and last_error() tells why.
class EstimateStore {
public:
    explicit EstimateStore(ConClass& connection) : con_(connection) {}

    // ---- Projects
    // Every project name, in stored order, duplicates included.
    QStringList project_names();
    // The first project of that exact name.
    std::optional<ProjectChoice> find_project(const QString& name);

    // ---- Components
    // The distinct module names of a project's components.
    QStringList module_names(const QString& projectId);
    // The component found by project, module and name, all compared exactly.
    std::optional<StoredComponent> find_component(const QString& projectId, const QString& module,
                                                  const QString& name);
    // Adds the component, or updates the one of the same project, module and name: type, counts
    // and the complexity classified from them.
    bool save_component(const QString& projectId, const QString& module, const QString& name,
                        const QString& type, int firstCount, int dets);
    // Deletes the component found by project, module and name. Sets *deleted to whether one was.
    bool delete_component(const QString& projectId, const QString& module, const QString& name,
                          bool* deleted = nullptr);
    // A project's components of one type, in stored order.
    QList<ListedComponent> components_of_type(const QString& projectId, const QString& type);
    // Counts a project's components by their stored type and complexity.
    CountTable recount(const QString& projectId);

    // ---- Ratings
    // The characteristic names of the guidance table, each once, in ascending order.
    QStringList characteristic_names();
    // The guidance texts of one characteristic, in stored order (degree 0 first).
    QStringList guidance_texts(const QString& characteristicName);
    // The project's fourteen degrees, or nothing when it has no rating row.
    std::optional<Degrees> degrees(const QString& projectId);
    // Stores a degree for the named characteristic (no column when the name is none of the
    // fourteen), adding the rating row with every degree 0 first when there is none. Returns the
    // fourteen degrees as stored afterwards.
    std::optional<Degrees> save_degree(const QString& projectId, const QString& characteristic,
                                       int degree);
    // Writes the factor into the project's report row, adding the row when there is none.
    bool write_factor(const QString& projectId, double factor);

    // ---- Figures
    // After a component save: size, effort and productivity into the project row (when the row is
    // there), and every figure into the report row (added when missing).
    bool write_component_save_figures(const QString& projectId, const EstimateFigures& figures);

    enum class ProjectSave { Saved, NoProjectRow, Failed };
    // "Save project": size, effort and productivity into the project row, and the five summary
    // figures (not the counts and row totals) into the report row. Writes nothing when the project
    // row is gone.
    ProjectSave save_project(const QString& projectId, const EstimateFigures& figures);

    QString last_error() const { return error_; }

private:
    QVariant first_rowid(const QString& table, const QString& keyColumn, const QString& key,
                         bool* ok);
    bool write_project_row(const QVariant& rowid, const EstimateFigures& figures);
    bool fail(const QString& error);

    ConClass& con_;
    QString error_;
};

} // namespace quorva
