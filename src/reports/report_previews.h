#pragma once

#include "db/sql.h"
#include "reports/report_engine.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The previews of the whole program: at most one per report. Generating a report that is already
// open shows the new data in its preview and brings it forward.
namespace quorva {

class ReportPreview;

class ReportPreviews : public QObject {
    Q_OBJECT
public:
    // Previews are top-level windows owned by the host (the main window).
    explicit ReportPreviews(QWidget* host);

    // Generates the report afresh and shows it. On failure nothing is shown or changed, and the
    // result carries the reason for the caller to show.
    Result<ReportPreview*> generate(const ReportRequest& request);

    // Shows a prepared report in its preview, opening one when the report has none.
    ReportPreview* show(PreparedReport report);

    // The open preview of a report (by name, ignoring case); nullptr when it is not open.
    ReportPreview* preview(const QString& report) const;

    ReportEngine& engine() { return engine_; }

private:
    QWidget* host_;
    ReportEngine engine_;
    QHash<QString, QPointer<ReportPreview>> previews_;
};

} // namespace quorva
