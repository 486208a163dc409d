/*
 * Pure checks on a ProjectDetails: each returns the first rule broken, as a message plus the field
 * to focus, or nothing when the project passes. same_project_key compares two names or two IDs
 * while ignoring blanks and letter case.
 */
#include "projects/project_rules.h"

namespace quorva {

const QStringList& project_types() {
    static const QStringList types{
        QStringLiteral("Development"),   QStringLiteral("Testing & QA"),
        QStringLiteral("Maintenance"),   QStringLiteral("Conversion"),
        QStringLiteral("Reengineering"), QStringLiteral("Implementation"),
    };
    return types;
}

namespace {

ProjectRefusal refuse(const QString& message, std::optional<ProjectField> focus) {
    // Refusals made here never ask for the box to be emptied.
    return ProjectRefusal{message, focus, false};
}

} // namespace

std::optional<ProjectRefusal> check_new_project(const ProjectDetails& project) {
    // The placeholder is refused in exactly its own spelling; "addnew" is a name like any other.
    if (project.name.isEmpty() || project.name == kPlaceholderName)
        return refuse(QStringLiteral("Enter the Project Name"), ProjectField::Name);
    if (project.id.isEmpty())
        return refuse(QStringLiteral("Enter the Project ID"), ProjectField::Id);
    if (project.type.isEmpty())
        return refuse(QStringLiteral("Select the Project Type"), ProjectField::Type);
    // Equal dates, such as the two pickers both showing today as load() leaves them, are refused
    // just like reversed dates.
    if (project.start >= project.end)
        return refuse(QStringLiteral("End date should be greater than Start date"), std::nullopt);
    return std::nullopt;
}

std::optional<ProjectRefusal> check_copied_project(const ProjectDetails& project) {
    if (project.name.isEmpty())
        return refuse(QStringLiteral("Enter the New Project Name"), ProjectField::Name);
    if (project.id.isEmpty())
        return refuse(QStringLiteral("Enter the New Project ID"), ProjectField::Id);
    // Reversed dates get no focus field, while equal dates point the user at the end date picker.
    if (project.start > project.end)
        return refuse(QStringLiteral("Start date should be less than the end date"), std::nullopt);
    if (project.start == project.end)
        return refuse(QStringLiteral("End date should be greater than Start date"),
                      ProjectField::EndDate);
    return std::nullopt;
}

bool same_project_key(const QString& stored, const QString& typed) {
    // " Alpha " and "ALPHA" count as the same key, while "Alpha1" and "Alpha" do not.
    return trim_blanks(stored).toUpper() == trim_blanks(typed).toUpper();
}

} // namespace quorva
