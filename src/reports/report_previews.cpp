/*
 * Keeps one preview window per report layout name, ignoring case, made on first use and reused
 * after. generate prepares the report through engine_ and passes a failure on unchanged; show
 * finds or makes the window. Each entry is a QPointer, which turns null once its window closes and
 * deletes itself, so the next show makes a new one.
 */
#include "reports/report_previews.h"

#include "reports/report_preview.h"

#include <QWidget>

namespace quorva {

ReportPreviews::ReportPreviews(QWidget* host) : QObject(host), host_(host) {}

Result<ReportPreview*> ReportPreviews::generate(const ReportRequest& request) {
    Result<PreparedReport> prepared = engine_.prepare(request);
    if (!prepared)
        return Result<ReportPreview*>::failure(prepared);
    return Result<ReportPreview*>::success(show(std::move(prepared.value)));
}

ReportPreview* ReportPreviews::show(PreparedReport report) {
    // Reports without a layout share the empty key and one window.
    const QString key = report.layout ? report.layout->name.toLower() : QString();
    QPointer<ReportPreview>& preview = previews_[key];
    if (!preview)
        preview = new ReportPreview(host_);
    preview->show_report(std::move(report));
    return preview;
}

ReportPreview* ReportPreviews::preview(const QString& report) const {
    // Null for a name never shown or a window since closed.
    return previews_.value(report.toLower()).data();
}

} // namespace quorva
