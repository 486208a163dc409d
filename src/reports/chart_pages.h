#pragma once

#include "reports/pagination.h"
#include "reports/report_layout.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

// Charts as report pages: a drawing with a column of row labels at its left and an axis along its
// top, both kept in view (on screen) or repeated (on paper) while its body runs wider and taller
// than the view or the page. All places are in points.
namespace quorva {

struct ChartDrawing {
    double label_width = 0;   // the column of row labels
    double header_height = 0; // the axis along the top
    QSizeF body_size;         // the part beside the labels and under the axis
    QList<ReportItem> corner; // above the labels, from the drawing's top-left corner
    QList<ReportItem> header; // x as in the body, y from the drawing's top
    QList<ReportItem> labels; // x from the drawing's left, y as in the body
    QList<ReportItem> body;   // from the body's top-left corner
    // Where a page may end down the body (the bottoms of its rows), ascending.
    QList<double> row_bottoms;
    // A page shows a whole number of these across the body (the chart's smallest time unit).
    double column_step = 1;

    QSizeF size() const {
        return {label_width + body_size.width(), header_height + body_size.height()};
    }
};

// What heads every page of a printed chart, beside the date.
struct ChartHeading {
    QString organisation;
    QString title;
};

// The pages of a chart on paper of that geometry. Each page holds the heading (the organisation,
// the title and the date), the labels of its rows, the axis over its span of the body, that part
// of the body, and "Page n of N" at its foot. The body is cut between rows and at whole column
// steps; pages run across the body first, then down. Items cut by a page's edge are clipped to
// it; texts that would keep only a sliver are left out.
PageModel paginate_chart(const ChartDrawing& drawing, const ChartHeading& heading,
                         const QString& name, const PageGeometry& geometry);

// A report named `name` whose pages are the chart's, shown on landscape paper.
PreparedReport chart_report(std::shared_ptr<const ChartDrawing> drawing,
                            const ChartHeading& heading, const QString& name,
                            const QString& caption);

// Short ways of drawing a chart. Texts print as they stand ("%p" is not a page number).
ReportItem chart_fill(const QString& name, const QRectF& rect, unsigned colour);
ReportItem chart_text(const QString& name, const QString& text, const QRectF& rect, Align align,
                      const FontSpec& font, unsigned colour = kBlack);
ReportItem chart_polygon(const QString& name, const QList<QPointF>& corners, unsigned colour);
ReportItem chart_polyline(const QString& name, const QList<QPointF>& points, unsigned colour);

} // namespace quorva
