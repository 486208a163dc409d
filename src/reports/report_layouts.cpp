/*
 * Defines the program's report data commands and builds its four banded layouts in code, each
 * drawn on a 520-point content width. find_command and find_layout match names ignoring case.
 * find_layout builds a fresh Layout on each call, so a caller may change what it gets. Fields name
 * columns of their layout's command rows. Labels given no caption here stay blank unless a request
 * supplies their text.
 */
#include "reports/report_layouts.h"

#include <array>

namespace quorva {

namespace {

// Every layout is drawn on a content width that fits A4 and Letter with half-inch margins.
constexpr double kWidth = 520;

const FontSpec kBody{};
// kSmall sets dates and page numbers, and kOrganisation sets the empty organisation label at the
// top of each report header.
const FontSpec kSmall{QStringLiteral("Arial"), 9, false, false};
const FontSpec kBold{QStringLiteral("Arial"), 10, true, false};
const FontSpec kTitle{QStringLiteral("Arial"), 12, true, false};
const FontSpec kOrganisation{QStringLiteral("Arial"), 14, true, false};

// Keeps section lists short; the items are moved into the new section.
Section section(const QString& name, SectionKind kind, double height,
                QList<ReportItem> items = {}) {
    return Section{name, kind, height, std::move(items)};
}

// "Page %p Of" and "%P" at the top right of a report header.
QList<ReportItem> page_of_pages(const QString& page_label, const QString& pages_label) {
    // The two labels sit side by side. The right-aligned "Page %p Of" ends at x 492 and "%P"
    // starts at 496, ending at 520, so they read as one phrase with a 4-point gap.
    return {
        make_label(page_label, QStringLiteral("Page %p Of"), QRectF(400, 0, 92, 12), Align::Right,
                   kSmall),
        make_label(pages_label, QStringLiteral("%P"), QRectF(496, 0, 24, 12), Align::Left, kSmall)};
}

} // namespace

// The function-local static is built once, on the first call, and is then returned by reference.
// Pointers from find_command therefore stay valid for the rest of the program.
const QList<DataCommand>& report_commands() {
    // Ordering by rowid fixes the order of otherwise unsorted rows. In the grouped command,
    // sorting by module COLLATE NOCASE alone could interleave "abc" and "ABC" rows by type.
    // Because group_rows compares exactly, that interleaving would give three groups for "abc",
    // "ABC", "abc", so the plain module key that follows keeps each spelling contiguous.
    static const QList<DataCommand> commands = {
        {kAllProjectsCommand, {}, QStringLiteral("select * from project order by rowid"), {}, {}},
        {kProjectSummaryCommand,
         {},
         QStringLiteral("SELECT Report_FP.* FROM Report_FP \n"
                        "WHERE  (Report_FP.ProjectId = ?) ORDER BY Report_FP.rowid"),
         {QStringLiteral("param1")},
         {}},
        // Text sorts without regard to letter case; modules that differ only in case stay
        // apart, so that each prints as one group.
        {kDetailedListCommand,
         kDetailedListGrouping,
         QStringLiteral("SELECT fqm_xv_comp_complexity, fqm_xv_comp_Desc, fqm_xv_comp_type, "
                        "fqm_xv_dets, fqm_xv_ftrs, fqm_xv_module, fqm_xv_projectid "
                        "FROM tqmxv_Component WHERE (fqm_xv_projectid = ?) "
                        "ORDER BY fqm_xv_module COLLATE NOCASE, fqm_xv_module, "
                        "fqm_xv_comp_type COLLATE NOCASE, fqm_xv_comp_Desc COLLATE NOCASE, rowid"),
         {QStringLiteral("param1")},
         QStringLiteral("fqm_xv_module")},
        {kCostCommand,
         {},
         QStringLiteral("select * from Report_costing where fqm_xv_project_id= ? order by rowid"),
         {QStringLiteral("fqm_xv_project_id")},
         {}},
    };
    return commands;
}

// Returns the first command whose answers_to accepts the name. Returns nullptr when none does,
// which run reports as "no data command named".
const DataCommand* find_command(const QString& name) {
    for (const DataCommand& command : report_commands())
        if (command.answers_to(name))
            return &command;
    return nullptr;
}

// Prints one detail band per project row, with size and effort to two decimals. The date is at the
// top right of the report header. "Page %p of %P" is in the page header, so it repeats on every
// page.
Layout all_projects_layout() {
    Layout layout;
    layout.name = kAllProjectsReport;
    layout.caption = QStringLiteral("Summary Report of All project Estimates");
    layout.command = kAllProjectsCommand;
    // Each section's height covers its lowest item. The header rule at 60 ends at 60.75 within 66,
    // the page-header rule at 32 fits within 36, and the detail fields, from 1 to 15, fit within
    // 16. Label5 has no caption and prints blank unless given one. The zero-height report footer
    // takes no space.
    layout.sections = {
        section(QStringLiteral("Section4"), SectionKind::ReportHeader, 66,
                {make_label(QStringLiteral("Label8"), QStringLiteral("%d"), QRectF(400, 0, 120, 12),
                            Align::Right, kSmall),
                 make_label(QStringLiteral("Label5"), {}, QRectF(0, 14, kWidth, 20), Align::Centre,
                            kOrganisation, kBlue),
                 make_label(QStringLiteral("Label6"),
                            QStringLiteral("Summary Report Of All Project Estimates"),
                            QRectF(0, 38, kWidth, 18), Align::Centre, kTitle),
                 make_rule(QStringLiteral("Line1"), 0, 60, kWidth)}),
        section(QStringLiteral("Section2"), SectionKind::PageHeader, 36,
                {make_label(QStringLiteral("Label4"), QStringLiteral("Page %p"),
                            QRectF(400, 0, 60, 12), Align::Right, kSmall),
                 make_label(QStringLiteral("Label7"), QStringLiteral("of"), QRectF(464, 0, 16, 12),
                            Align::Centre, kSmall),
                 make_label(QStringLiteral("Label9"), QStringLiteral("%P"), QRectF(484, 0, 36, 12),
                            Align::Left, kSmall),
                 make_label(QStringLiteral("Label1"), QStringLiteral("Project Name"),
                            QRectF(0, 16, 280, 14), Align::Left, kBold, kOrange),
                 make_label(QStringLiteral("Label2"), QStringLiteral("Project Size"),
                            QRectF(290, 16, 110, 14), Align::Right, kBold, kOrange),
                 make_label(QStringLiteral("Label3"), QStringLiteral("Person Days"),
                            QRectF(410, 16, 110, 14), Align::Right, kBold, kOrange),
                 make_rule(QStringLiteral("Line1"), 0, 32, kWidth)}),
        section(QStringLiteral("Section1"), SectionKind::Detail, 16,
                {make_field(QStringLiteral("Text1"), QStringLiteral("fqm_xv_project_name"),
                            QRectF(0, 1, 280, 14)),
                 make_field(QStringLiteral("Text2"), QStringLiteral("fqm_xv_est_size"),
                            QRectF(290, 1, 110, 14), Align::Right, FieldFormat::Fixed2),
                 make_field(QStringLiteral("Text3"), QStringLiteral("fqm_xv_est_effort"),
                            QRectF(410, 1, 110, 14), Align::Right, FieldFormat::Fixed2)}),
        section(QStringLiteral("Section3"), SectionKind::PageFooter, 8,
                {make_rule(QStringLiteral("Line2"), 0, 4, kWidth)}),
        section(QStringLiteral("Section5"), SectionKind::ReportFooter, 0),
    };
    return layout;
}

// One detail band holds the whole function point grid for a row. It has five component-type lines
// with Low, Average, High and Total fields, then five figure lines with a field only in the Total
// column.
Layout project_summary_layout() {
    // The grid: a heading column and the Low, Average, High and Total columns.
    const std::array<double, 5> x = {0, 210, 290, 370, 450};
    const std::array<double, 5> w = {200, 70, 70, 70, 70};
    // The first line starts at 26, below the heading labels (4 to 18) and the rule at 21.
    constexpr double kRowHeight = 18;
    constexpr double kFirstRow = 26;

    QList<ReportItem> grid;
    const QStringList headings = {QStringLiteral("Type Of Component"), QStringLiteral("Low"),
                                  QStringLiteral("Average"), QStringLiteral("High"),
                                  QStringLiteral("Total")};
    // Headings become Label10 to Label14. The number columns are right-aligned to sit over their
    // right-aligned fields.
    for (int c = 0; c < 5; ++c)
        grid << make_label(QStringLiteral("Label%1").arg(10 + c), headings[c],
                           QRectF(x[c], 4, w[c], 14), c == 0 ? Align::Left : Align::Right, kBold,
                           kOrange);
    grid << make_rule(QStringLiteral("Line2"), 0, 21, kWidth);

    struct TypeRow {
        QString heading;
        QString prefix;
    };
    const QList<TypeRow> types = {
        {QStringLiteral("External Input"), QStringLiteral("EI")},
        {QStringLiteral("External Output"), QStringLiteral("EO")},
        {QStringLiteral("External Query"), QStringLiteral("EQ")},
        {QStringLiteral("Internal Logical Files"), QStringLiteral("ILF")},
        {QStringLiteral("External Interface Files"), QStringLiteral("EIF")}};
    const QStringList suffixes = {QStringLiteral("Low"), QStringLiteral("Avg"),
                                  QStringLiteral("High"), QStringLiteral("Total")};
    // row carries on from the type lines into the figure lines, so the type lines sit at y 26, 44,
    // 62, 80 and 98 and the figures continue at 116 to 188. The label names run on from Label20 to
    // Label29 in the same way.
    int row = 0;
    for (const TypeRow& type : types) {
        const double y = kFirstRow + kRowHeight * row;
        grid << make_label(QStringLiteral("Label%1").arg(20 + row), type.heading,
                           QRectF(x[0], y, w[0], 14));
        for (int c = 0; c < 4; ++c) {
            // The prefix and suffix join to name both the column and the item. EI with Low gives
            // the column EILow and the field txtEILow.
            const QString column = type.prefix + suffixes[c];
            grid << make_field(QStringLiteral("txt") + column, column,
                               QRectF(x[c + 1], y, w[c + 1], 14), Align::Right);
        }
        ++row;
    }
    struct FigureRow {
        QString heading;
        QString column;
        FieldFormat format;
    };
    const QList<FigureRow> figures = {
        {QStringLiteral("Total No. Of Unadjusted FP"), QStringLiteral("T_UnadjFP"),
         FieldFormat::Plain},
        {QStringLiteral("Multipled VAF"), QStringLiteral("VAF_Total"), FieldFormat::Fixed2},
        {QStringLiteral("Total Adjusted FP"), QStringLiteral("T_AdjFP"), FieldFormat::Fixed2},
        {QStringLiteral("Productivity FP/PD"), QStringLiteral("FP_PD"), FieldFormat::Fixed2},
        {QStringLiteral("Effort in Person Days"), QStringLiteral("PerDays"), FieldFormat::Fixed2},
    };
    for (const FigureRow& figure : figures) {
        const double y = kFirstRow + kRowHeight * row;
        grid << make_label(QStringLiteral("Label%1").arg(20 + row), figure.heading,
                           QRectF(x[0], y, w[0], 14));
        // Figure fields sit only in the Total column, at x 450.
        grid << make_field(QStringLiteral("txt") + figure.column, figure.column,
                           QRectF(x[4], y, w[4], 14), Align::Right, figure.format);
        ++row;
    }
    // After both loops row is 10, so the closing rule is at 26 + 18 × 10 = 206. The detail height
    // of 212 leaves room below the 0.75-point rule.
    grid << make_rule(QStringLiteral("Line3"), 0, kFirstRow + kRowHeight * row, kWidth);

    Layout layout;
    layout.name = kProjectSummaryReport;
    layout.command = kProjectSummaryCommand;
    // The organisation label is 396 wide, so it stops short of the page labels, which start at
    // 400.
    QList<ReportItem> header = {make_label(QStringLiteral("Label8"), {}, QRectF(0, 0, 396, 20),
                                           Align::Left, kOrganisation)};
    header << page_of_pages(QStringLiteral("Label1"), QStringLiteral("Label4"));
    header << make_label(QStringLiteral("Label2"),
                         QStringLiteral("Summary of function Point Estimate"),
                         QRectF(0, 24, kWidth, 18), Align::Left, kTitle)
           << make_label(QStringLiteral("Label3"), QStringLiteral("Project Id :"),
                         QRectF(0, 46, 80, 14), Align::Left, kBold)
           << make_label(QStringLiteral("Label7"), {}, QRectF(84, 46, 436, 14))
           << make_rule(QStringLiteral("Line1"), 0, 66, kWidth);
    // The zero-height page header and footers take no space, so a page holds only the report
    // header and grid bands. No layout caption is set, so a request without a caption yields an
    // empty one.
    layout.sections = {
        section(QStringLiteral("ReportHeader"), SectionKind::ReportHeader, 72, header),
        section(QStringLiteral("PageHeader"), SectionKind::PageHeader, 0),
        section(QStringLiteral("Command2_Detail"), SectionKind::Detail,
                kFirstRow + kRowHeight * row + 6, grid),
        section(QStringLiteral("PageFooter"), SectionKind::PageFooter, 0),
        section(QStringLiteral("ReportFooter"), SectionKind::ReportFooter, 0),
    };
    return layout;
}

// Groups components by module. A group header shows the module name and a group footer draws a
// rule after the group's last row.
Layout detailed_list_layout() {
    // Column gaps vary, but the last column still ends at 474 + 46 = 520.
    const std::array<double, 5> x = {0, 196, 342, 414, 474};
    const std::array<double, 5> w = {190, 140, 70, 56, 46};
    const QStringList headings = {
        QStringLiteral("Function Point Name"), QStringLiteral("Function Point Type"),
        QStringLiteral("Complexity"), QStringLiteral("FTRs/RETs"), QStringLiteral("DETs")};
    const QStringList columns = {QStringLiteral("fqm_xv_comp_Desc"),
                                 QStringLiteral("fqm_xv_comp_type"),
                                 QStringLiteral("fqm_xv_comp_complexity"),
                                 QStringLiteral("fqm_xv_ftrs"), QStringLiteral("fqm_xv_dets")};

    QList<ReportItem> page_header = {make_rule(QStringLiteral("Line1"), 0, 2, kWidth)};
    QList<ReportItem> detail;
    // Each heading is built in the same pass as its column's field, so both share x and width. The
    // headings are Label10 to Label14 and the fields are Text1 to Text5.
    for (int c = 0; c < 5; ++c) {
        const Align align = c < 3 ? Align::Left : Align::Right; // counts are numbers
        page_header << make_label(QStringLiteral("Label%1").arg(10 + c), headings[c],
                                  QRectF(x[c], 6, w[c], 14), align, kBold);
        detail << make_field(QStringLiteral("Text%1").arg(c + 1), columns[c],
                             QRectF(x[c], 1, w[c], 14), align);
    }
    // Rules at 2 and 22 bracket the headings, which run from 6 to 20, inside the 26-point page
    // header.
    page_header << make_rule(QStringLiteral("Line2"), 0, 22, kWidth);

    QList<ReportItem> header = {make_label(QStringLiteral("Label8"), {}, QRectF(0, 0, 396, 20),
                                           Align::Left, kOrganisation)};
    header << page_of_pages(QStringLiteral("Label3"), QStringLiteral("Label4"));
    header << make_label(QStringLiteral("Label1"), QStringLiteral("Detailed Function Point List"),
                         QRectF(0, 24, kWidth, 18), Align::Left, kTitle)
           << make_label(QStringLiteral("Label2"), QStringLiteral("Project Id :"),
                         QRectF(0, 46, 80, 14), Align::Left, kBold)
           << make_label(QStringLiteral("Label7"), {}, QRectF(84, 46, 436, 14));

    Layout layout;
    layout.name = kDetailedListReport;
    layout.caption = QStringLiteral("Detailed Function Point List");
    layout.command = kDetailedListGrouping;
    // Following paginate, the group header is kept on the page of its group's first row. The
    // group-header rule at 19.75 fits within its 22 points.
    layout.sections = {
        section(QStringLiteral("Section4"), SectionKind::ReportHeader, 64, header),
        section(QStringLiteral("Section2"), SectionKind::PageHeader, 26, page_header),
        section(QStringLiteral("Section6"), SectionKind::GroupHeader, 22,
                {make_label(QStringLiteral("Label5"), QStringLiteral("Module Name :"),
                            QRectF(0, 3, 84, 14), Align::Left, kBold),
                 make_field(QStringLiteral("Text6"), QStringLiteral("fqm_xv_module"),
                            QRectF(88, 3, 432, 14), Align::Left, FieldFormat::Plain, kBold),
                 make_rule(QStringLiteral("Line3"), 0, 19, kWidth)}),
        section(QStringLiteral("Section1"), SectionKind::Detail, 16, detail),
        section(QStringLiteral("Section7"), SectionKind::GroupFooter, 8,
                {make_rule(QStringLiteral("Line4"), 0, 3, kWidth)}),
        section(QStringLiteral("Section3"), SectionKind::PageFooter, 8,
                {make_rule(QStringLiteral("Line5"), 0, 4, kWidth)}),
        section(QStringLiteral("Section5"), SectionKind::ReportFooter, 0),
    };
    return layout;
}

// One detail band per row holds an estimated-effort line, ten numbered cost lines, and a total
// between two rules.
Layout cost_report_layout() {
    const std::array<double, 4> x = {0, 230, 330, 430};
    const std::array<double, 4> w = {220, 90, 90, 90};
    constexpr double kLineHeight = 16;

    QList<ReportItem> page_header = {make_rule(QStringLiteral("Line1"), 0, 2, kWidth)};
    const QStringList headings = {QStringLiteral("Cost Item"), QStringLiteral("Quantity"),
                                  QStringLiteral("Unit Rate"), QStringLiteral("Amount")};
    for (int c = 0; c < 4; ++c)
        page_header << make_label(QStringLiteral("Label%1").arg(c + 1), headings[c],
                                  QRectF(x[c], 6, w[c], 14), c == 0 ? Align::Left : Align::Right,
                                  kBold);
    page_header << make_rule(QStringLiteral("Line2"), 0, 22, kWidth);

    // Captures the column tables by reference. For example, cell(2, 2) gives QRectF(330, 2, 90,
    // 14).
    const auto cell = [&](int c, double y) { return QRectF(x[c], y, w[c], 14); };
    QList<ReportItem> detail = {
        make_label(QStringLiteral("Label5"), QStringLiteral("Estimated Effort"), cell(0, 2)),
        make_field(QStringLiteral("txtEstime"), QStringLiteral("fqm_xv_estime"), cell(1, 2),
                   Align::Right),
        make_field(QStringLiteral("txtPdCost"), QStringLiteral("fqm_xv_pd_cost"), cell(2, 2),
                   Align::Right),
        make_field(QStringLiteral("txtEffCost"), QStringLiteral("fqm_xv_eff_cost"), cell(3, 2),
                   Align::Right, FieldFormat::Fixed2)};
    // With y = 2 + 16k, the ten lines sit at 18 to 162. Line k reads columns such as fqm_xv_cost1
    // through fqm_xv_amt10 into items named txtCost1 and so on.
    for (int k = 1; k <= 10; ++k) {
        const double y = 2 + kLineHeight * k;
        const QString n = QString::number(k);
        detail << make_field(QStringLiteral("txtCost") + n, QStringLiteral("fqm_xv_cost") + n,
                             cell(0, y))
               << make_field(QStringLiteral("txtQt") + n, QStringLiteral("fqm_xv_qt") + n,
                             cell(1, y), Align::Right)
               << make_field(QStringLiteral("txtUtrt") + n, QStringLiteral("fqm_xv_utrt") + n,
                             cell(2, y), Align::Right)
               << make_field(QStringLiteral("txtAmt") + n, QStringLiteral("fqm_xv_amt") + n,
                             cell(3, y), Align::Right, FieldFormat::Fixed2);
    }
    // total_y = 2 + 16 × 11 + 6 = 184. The rule sits at 181, the total from 184 to 198, and the
    // closing rule at 201. The band height of 184 + 22 = 206 holds that rule's 0.75 points.
    const double total_y = 2 + kLineHeight * 11 + 6;
    detail << make_rule(QStringLiteral("Line3"), 0, total_y - 3, kWidth)
           << make_label(QStringLiteral("Label6"), QStringLiteral("Total project Cost"),
                         cell(0, total_y), Align::Left, kBold)
           << make_field(QStringLiteral("txtTotCost"), QStringLiteral("fqm_xv_tot_cost"),
                         cell(3, total_y), Align::Right, FieldFormat::Fixed2, kBold)
           << make_rule(QStringLiteral("Line4"), 0, total_y + 17, kWidth);

    QList<ReportItem> header = {make_label(QStringLiteral("Label8"), {}, QRectF(0, 0, 396, 20),
                                           Align::Left, kOrganisation)};
    // Label12 spans the full width with no caption and prints blank unless given one.
    header << page_of_pages(QStringLiteral("Label10"), QStringLiteral("Label11"));
    header << make_label(QStringLiteral("Label9"), QStringLiteral("Cost Estimation Report"),
                         QRectF(0, 24, kWidth, 18), Align::Left, kTitle)
           << make_label(QStringLiteral("Label12"), {}, QRectF(0, 46, kWidth, 14), Align::Left,
                         kBold);

    Layout layout;
    layout.name = kCostReport;
    layout.command = kCostCommand;
    // The page header repeats the column headings on every page, while the zero-height page footer
    // takes no space.
    layout.sections = {
        section(QStringLiteral("Section4"), SectionKind::ReportHeader, 64, header),
        section(QStringLiteral("Section2"), SectionKind::PageHeader, 26, page_header),
        section(QStringLiteral("Section1"), SectionKind::Detail, total_y + 22, detail),
        section(QStringLiteral("Section3"), SectionKind::PageFooter, 0),
        section(QStringLiteral("Section5"), SectionKind::ReportFooter, 0),
    };
    return layout;
}

// Builds each layout in turn and returns the first whose name matches. Later layouts are built
// only when earlier names miss, and each call returns an independent copy.
std::optional<Layout> find_layout(const QString& name) {
    for (Layout (*make)() :
         {all_projects_layout, project_summary_layout, detailed_list_layout, cost_report_layout}) {
        Layout layout = make();
        if (layout.name.compare(name, Qt::CaseInsensitive) == 0)
            return layout;
    }
    return std::nullopt;
}

} // namespace quorva
