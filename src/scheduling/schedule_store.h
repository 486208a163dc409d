#pragma once

#include "db/sql.h"
#include "scheduling/detailed_plan.h"
#include "scheduling/phase_plan.h"

#include <QDate>
#include <QStringList>
#include <optional>

// The rows the Schedule a Project window reads and writes: the projects, their schedule rows and
// the activity template. With no project (an empty project id) nothing is ever written.
namespace quorva {

class ConClass;

// The project a schedule is made for.
struct ScheduleProject {
    QString id; // empty when the row holds none: then there is no project to schedule
    double estimated_effort = 0; // person days; 0 when the row holds no number or a negative one
};

// A project's stored schedule row.
struct StoredSchedule {
    PhaseEfforts efforts{}; // a column holding no number reads as 0
    double analysts = 0;    // likewise
    double programmers = 0; // likewise
    QDate start;            // invalid when the row holds no date
};

// What "Save Schedule" stores.
struct ScheduleSave {
    QDate start;
    PhaseEfforts efforts{};
    double analysts = 0;
    double programmers = 0;
    QString total; // the total scheduled person days, as shown
};

class ScheduleStore {
public:
    explicit ScheduleStore(ConClass& connection) : con_(connection) {}

    // Every project name once, in the order the database returns them; rows without a name are
    // left out.
    Result<QStringList> project_names();

    // The first project (in stored order) carrying exactly this name; nothing when none does.
    Result<std::optional<ScheduleProject>> project_by_name(const QString& name);

    // The project's first schedule row; nothing when it has none or the id is empty.
    Result<std::optional<StoredSchedule>> schedule_row(const QString& projectId);

    // Writes the eight efforts into the project's schedule row, adding the row (with 0 analysts
    // and 0 programmers) when it has none. An empty project id writes nothing.
    SqlResult save_phase_efforts(const QString& projectId, const PhaseEfforts& efforts);

    // Writes the start date, the efforts, the resources and the total into the project's schedule
    // row. Says false, having written nothing, when the project has no row or the id is empty.
    Result<bool> save_schedule(const QString& projectId, const ScheduleSave& save);

    // The activity template in stored order. A percentage stored as text is read as the number it
    // starts with; one holding no number reads as 0, a row without a name as the empty name.
    Result<QList<TemplateRow>> template_rows();

private:
    ConClass& con_;
};

} // namespace quorva
