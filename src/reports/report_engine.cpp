/*
 * Finds a report layout by name, writes the caller's captions into its labels, runs its data
 * command on the engine's connection and packs the layout, rows and caption for pagination. The
 * connection is opened on the first command that needs it, through ensure_open. Any failing step
 * returns a reason and no partial report.
 */
#include "reports/report_engine.h"

#include "reports/report_layouts.h"

#include <QSqlError>
#include <memory>

namespace quorva {

ReportEngine::ReportEngine() = default;

ReportEngine::ReportEngine(const QString& database_file) : con_(database_file) {}

// Opens the connection only if it is not already open. When opening fails with an empty error
// text, a fixed message stands in, so a failure always carries a reason.
SqlResult ReportEngine::ensure_open() {
    if (con_.is_open() || con_.conopen())
        return SqlResult::success();
    const QString reason = con_.cn().lastError().text();
    return SqlResult::failure(
        reason.isEmpty() ? QStringLiteral("The database file could not be opened.") : reason);
}

// The command is looked up before the connection is opened, so an unknown name fails without
// touching the database.
Result<ReportData> ReportEngine::run(const QString& command, const ParameterValues& parameters) {
    const DataCommand* found = find_command(command);
    if (!found)
        return Result<ReportData>::failure(
            QStringLiteral("There is no data command named %1.").arg(command));
    if (const SqlResult opened = ensure_open(); !opened)
        return Result<ReportData>::failure(opened);
    return run_command(con_.cn(), *found, parameters);
}

Result<PreparedReport> ReportEngine::prepare(const ReportRequest& request) {
    using Prepared = Result<PreparedReport>;
    std::optional<Layout> layout = find_layout(request.report);
    if (!layout)
        return Prepared::failure(
            QStringLiteral("There is no report named %1.").arg(request.report));
    // Captions are written into this call's own copy of the layout. Turning placeholders off makes
    // a run-time caption print literally. The first unknown section or label stops the whole
    // request.
    for (const LabelText& label : request.labels) {
        Section* section = layout->section(label.section);
        ReportItem* item = section ? section->label(label.label) : nullptr;
        if (!item)
            return Prepared::failure(QStringLiteral("The report %1 has no label %2 in section %3.")
                                         .arg(layout->name, label.label, label.section));
        item->text = label.text;
        item->placeholders = false;
    }
    Result<ReportData> data = run(layout->command, request.parameters);
    if (!data)
        return Prepared::failure(data);
    PreparedReport prepared;
    prepared.caption = request.caption.isEmpty() ? layout->caption : request.caption;
    // The layout is frozen and shared here, so the page model can keep the items its pages point
    // to alive.
    prepared.layout = std::make_shared<const Layout>(std::move(*layout));
    prepared.data = std::move(data.value);
    return Prepared::success(std::move(prepared));
}

} // namespace quorva
