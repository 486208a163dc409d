#pragma once

#include "common/text.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What a new project must satisfy before it is stored, and the texts the Add New Project window
// shows. Pure rules: no window and no database.
namespace quorva {

// The word put into an empty project name box; it is never accepted as a name.
inline const QString kPlaceholderName = QStringLiteral("AddNew");
// The estimation technique of every project this system creates.
inline const QString kFunctionPoints = QStringLiteral("Function Points");
inline const QString kProjectSaved = QStringLiteral("Project saved");

// The project types, in list order.
const QStringList& project_types();

// A project as the window stores it. Texts are already trimmed.
struct ProjectDetails {
    QString id;
    QString name;
    QString type;
    QDate start;
    QDate end;
};

// The entry a refused save points the user to.
enum class ProjectField { Name, Id, Type, EndDate };

// Why a save was refused: the message to show, the entry that gets the focus (none when unset),
// and whether that entry is emptied.
struct ProjectRefusal {
    QString message;
    std::optional<ProjectField> focus;
    bool empty_box = false;
};

// Checks of the New Project tab: a name other than the placeholder, an ID, a type, and a start
// date strictly before the end date.
std::optional<ProjectRefusal> check_new_project(const ProjectDetails& project);

// Checks of the Copy From Existing Project tab that need no database: a name, an ID, and a start
// date strictly before the end date.
std::optional<ProjectRefusal> check_copied_project(const ProjectDetails& project);

// Whether two names (or two IDs) stand for the same project: equal once their blanks around are
// removed, whatever their letter case.
bool same_project_key(const QString& stored, const QString& typed);

} // namespace quorva
