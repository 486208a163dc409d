#pragma once

#include "reports/report_data.h"
#include "reports/report_layout.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

// Pagination of a report into a page model: where every band and item lands on which page, with
// every text filled in. Done for one paper size; a device with another paper is paginated anew.
namespace quorva {

// The paper and the margins the report keeps inside it, in points.
struct PageGeometry {
    QSizeF paper;
    QMarginsF margins;

    static PageGeometry a4();
    static PageGeometry letter();
    // The paper with the report's usual margins (half an inch on every side).
    static PageGeometry with_paper(const QSizeF& paper);
    double content_top() const { return margins.top(); }
    double content_bottom() const { return paper.height() - margins.bottom(); }
};

struct PageModel;

// A report that lays out its own pages (a chart, say) instead of bands of rows.
class PageSource {
public:
    virtual ~PageSource() = default;
    // The pages on paper of that geometry.
    virtual PageModel pages(const PageGeometry& geometry) const = 0;
};

// A layout with the data to print and the caption of its window, ready to paginate.
struct PreparedReport {
    std::shared_ptr<const Layout> layout;
    ReportData data;
    QString caption;
    // When set, it lays out the pages; the layout then only names the report.
    std::shared_ptr<const PageSource> source;
    bool landscape = false; // shown and exported across the paper's long side
};

// One section printed once: which section, the row it shows (-1 for none) and where its top is.
struct PlacedBand {
    int section = -1;
    int row = -1;
    double top = 0;
};

// One item as it prints: its layout item, its place on the paper and its text.
struct PlacedItem {
    const ReportItem* item = nullptr; // points into the model's layout
    const Section* section = nullptr;
    QRectF rect;
    QString text;
};

struct ReportPage {
    QList<PlacedBand> bands;
    QList<PlacedItem> items;
};

struct PageModel {
    std::shared_ptr<const Layout> layout; // keeps the items the pages point to
    QString caption;
    PageGeometry geometry;
    QList<ReportPage> pages;

    int page_count() const { return static_cast<int>(pages.size()); }
};

// Lays the report out on pages of the given geometry. The first pass places the bands: the report
// header at the top of the first page only, the page header on every page, group headers (kept on
// the same page as their group's first row), details, group footers and the report footer, each
// moving to a new page when it would reach into the page footer, which sits at the bottom of
// every page. A band taller than an empty page is placed anyway. The second pass fills the texts:
// fields from their rows, and "%p", "%P" and "%d" (today by the program's clock) in labels.
// A report with its own page source is laid out by it.
PageModel paginate(const PreparedReport& report, const PageGeometry& geometry);

// A label's caption with "%p", "%P" and "%d" replaced.
QString fill_placeholders(const QString& caption, int page, int pages, const QString& date);

} // namespace quorva
