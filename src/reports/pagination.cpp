/*
 * Lays a prepared report out on pages in two passes. In the first pass, place_bands drives
 * BandPlacer: the report header goes on the first page, the page header on each page, then detail
 * bands per row or per group, then the report footer. A new page starts when the next band would
 * pass the space above the page footer. In the second pass, paginate turns each placed band into
 * placed items, moving item rectangles by the left margin and the band's top, filling label
 * placeholders and formatting field values. A report with its own source skips both passes.
 */
#include "reports/pagination.h"

#include "common/clock.h"
#include "common/dates.h"

namespace quorva {

namespace {

constexpr double kInch = 72.0;
constexpr double kTolerance = 1e-6; // bands that exactly fill a page still fit

// First pass: places bands on pages.
class BandPlacer {
public:
    BandPlacer(const Layout& layout, const PageGeometry& geometry, int first_row)
        : layout_(layout), geometry_(geometry), first_row_(first_row),
          report_header_(layout.section_index(SectionKind::ReportHeader)),
          page_header_(layout.section_index(SectionKind::PageHeader)),
          page_footer_(layout.section_index(SectionKind::PageFooter)) {
        // Missing sections have index -1 and height 0, so without a page footer the limit is the
        // content bottom itself.
        limit_ = geometry_.content_bottom() - height(page_footer_);
    }

    void start_page() {
        pages_.append(ReportPage{});
        y_ = geometry_.content_top();
        has_body_ = false;
        // Only the first page gets the report header, showing row 0 when there are rows, else -1.
        if (pages_.size() == 1)
            put(report_header_, first_row_);
        put(page_header_, -1);
    }

    // Places a section showing a row; `keep` is the height of what must follow on the same page.
    void place(int section, int row, double keep = 0) {
        if (section < 0)
            return;
        // A page breaks only once a body band is on it, so a band taller than the page is put on a
        // fresh page instead of breaking forever. keep reserves room for what must follow. For
        // example, with limit 770, y 700, a 20-point group header and keep 60: 780 > 770, so the
        // page breaks before the header.
        if (has_body_ && y_ + height(section) + keep > limit_ + kTolerance) {
            finish_page();
            start_page();
        }
        put(section, row);
        has_body_ = true;
    }

    void finish_page() {
        // The page footer sits at limit_, not at y_, so it lands in the same place on every page
        // however full the page is.
        if (page_footer_ >= 0)
            pages_.last().bands.append({page_footer_, -1, limit_});
    }

    QList<ReportPage> take_pages() { return std::move(pages_); }

private:
    double height(int section) const {
        return section < 0 ? 0.0 : layout_.sections[section].height;
    }
    void put(int section, int row) {
        if (section < 0)
            return;
        pages_.last().bands.append({section, row, y_});
        y_ += height(section);
    }

    const Layout& layout_;
    const PageGeometry& geometry_;
    const int first_row_;
    const int report_header_;
    const int page_header_;
    const int page_footer_;
    double limit_ = 0;
    double y_ = 0;
    bool has_body_ = false;
    QList<ReportPage> pages_;
};

QList<ReportPage> place_bands(const Layout& layout, const ReportData& data,
                              const PageGeometry& geometry) {
    const int detail = layout.section_index(SectionKind::Detail);
    const int group_header = layout.section_index(SectionKind::GroupHeader);
    const int group_footer = layout.section_index(SectionKind::GroupFooter);
    const int report_footer = layout.section_index(SectionKind::ReportFooter);
    const double detail_height = detail < 0 ? 0.0 : layout.sections[detail].height;
    const int rows = static_cast<int>(data.rows.rows.size());

    BandPlacer placer(layout, geometry, rows > 0 ? 0 : -1);
    placer.start_page();
    if (data.grouped) {
        for (const RowGroup& group : data.groups) {
            // A group header keeps one detail band's height free after it, so it is not left alone
            // at the foot of a page. Without a detail section nothing is kept.
            placer.place(group_header, group.first, detail < 0 ? 0.0 : detail_height);
            for (int row = group.first; row <= group.last(); ++row)
                placer.place(detail, row);
            // The group footer shows the group's last row.
            placer.place(group_footer, group.last());
        }
    } else {
        for (int row = 0; row < rows; ++row)
            placer.place(detail, row);
    }
    // The report footer shows the last row, which is -1 when there are no rows.
    placer.place(report_footer, rows - 1);
    // Only the last page is closed here, because earlier pages got their footer when place broke
    // them.
    placer.finish_page();
    return placer.take_pages();
}

} // namespace

PageGeometry PageGeometry::with_paper(const QSizeF& paper) {
    // The margins are half an inch, 36 points, on every side.
    const double half = kInch / 2;
    return {paper, QMarginsF(half, half, half, half)};
}

PageGeometry PageGeometry::a4() {
    return with_paper(QSizeF(595.2756, 841.8898));
}

PageGeometry PageGeometry::letter() {
    return with_paper(QSizeF(612, 792));
}

// %p becomes the page number, %P the page count and %d the date. Any other pair after a % and a
// trailing % are kept as they stand. For example, "Page %p of %P" on page 2 of 5 gives "Page 2 of
// 5".
QString fill_placeholders(const QString& caption, int page, int pages, const QString& date) {
    if (!caption.contains(u'%'))
        return caption;
    QString text;
    text.reserve(caption.size() + 8);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == u'%' && i + 1 < caption.size()) {
            const QChar next = caption[i + 1];
            if (next == u'p') {
                text += QString::number(page);
                ++i;
                continue;
            }
            if (next == u'P') {
                text += QString::number(pages);
                ++i;
                continue;
            }
            if (next == u'd') {
                text += date;
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

PageModel paginate(const PreparedReport& report, const PageGeometry& geometry) {
    // A report with its own source builds its pages itself, and only the caption is set here.
    if (report.source) {
        PageModel model = report.source->pages(geometry);
        model.caption = report.caption;
        return model;
    }
    PageModel model;
    model.layout = report.layout;
    model.caption = report.caption;
    model.geometry = geometry;
    // Without a layout the model has no pages.
    if (!report.layout)
        return model;
    const Layout& layout = *report.layout;
    model.pages = place_bands(layout, report.data, geometry);

    // The column of every field, found once.
    QList<QList<int>> columns;
    for (const Section& section : layout.sections) {
        QList<int> of_section;
        for (const ReportItem& item : section.items)
            of_section << (item.kind == ItemKind::Field ? report.data.rows.column(item.text) : -1);
        columns << of_section;
    }

    // The date is read once, so every page of one run shows the same date.
    const QString date = format_short_date(today());
    const int pages = model.page_count();
    const double left = geometry.margins.left();
    for (int p = 0; p < pages; ++p) {
        ReportPage& page = model.pages[p];
        for (const PlacedBand& band : page.bands) {
            const Section& section = layout.sections[band.section];
            for (int i = 0; i < section.items.size(); ++i) {
                const ReportItem& item = section.items[i];
                // Item rectangles are relative to their band: each is moved right by the left
                // margin and down by the band's top, which already includes the top margin.
                PlacedItem placed{&item, &section, item.rect.translated(left, band.top), {}};
                if (item.kind == ItemKind::Label)
                    placed.text = item.placeholders
                                      ? fill_placeholders(item.text, p + 1, pages, date)
                                      : item.text;
                else if (item.kind == ItemKind::Field)
                    placed.text = format_field(
                        report.data.rows.value(band.row, columns[band.section][i]), item.format);
                page.items.append(std::move(placed));
            }
        }
    }
    return model;
}

} // namespace quorva
