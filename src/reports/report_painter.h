#pragma once

#include "reports/pagination.h"

#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// One way of painting report pages, for the preview, the printer and PDF files alike.
namespace quorva {

// Paints one page of a model, the paper's top-left corner at the painter's origin, at `scale`
// device pixels to a point. The page's background is left to the caller.
void paint_page(QPainter& painter, const PageModel& model, int page, double scale);

// Paints items at their own places moved by `origin` (points), at `scale` device pixels to a
// point: labels show their captions as they stand, fields nothing. With a `within` rectangle
// (in the items' own coordinates), items entirely outside it are skipped.
void paint_items(QPainter& painter, const QList<ReportItem>& items, const QPointF& origin,
                 double scale, const QRectF& within = QRectF());

// The report's geometry on the paper of a page layout.
PageGeometry page_geometry(const QPageLayout& layout);

// The paper a report is first shown on: Letter where the locale measures in US units, else A4.
QPageLayout default_page_layout();

// Paginates the report for the device's paper and paints its pages (those of the device's page
// ranges, when it has any). False when painting could not start.
bool paint_report(QPagedPaintDevice& device, const PreparedReport& report);

struct ExportOutcome {
    bool ok = false;
    QString error;
};

// Writes the report as a PDF file on the given paper. The file appears only once it is whole.
ExportOutcome export_pdf(const PreparedReport& report, const QPageLayout& paper,
                         const QString& path);

} // namespace quorva
