#include "common/clock.h"
#include "reports/pagination.h"

#include <QTest>

using namespace quorva;

namespace {

// A page 400 points high without margins. With the report header (100) and page header (20) the
// first page has 260 points for bands above the page footer (20), the next pages 360: five rows
// of 52 fill the first page exactly, six the next ones with 48 to spare.
const PageGeometry kPage{QSizeF(200, 400), QMarginsF(0, 0, 0, 0)};

Layout fixture_layout(bool grouped, double report_footer) {
    Layout layout;
    layout.name = QStringLiteral("Fixture");
    layout.sections = {
        {QStringLiteral("RH"),
         SectionKind::ReportHeader,
         100,
         {make_label(QStringLiteral("Date"), QStringLiteral("%d"), QRectF(0, 0, 100, 12))}},
        {QStringLiteral("PH"),
         SectionKind::PageHeader,
         20,
         {make_label(QStringLiteral("Pages"), QStringLiteral("Page %p of %P"),
                     QRectF(0, 0, 100, 12))}},
        {QStringLiteral("D"),
         SectionKind::Detail,
         52,
         {make_field(QStringLiteral("Name"), QStringLiteral("name"), QRectF(0, 0, 100, 12))}},
        {QStringLiteral("PF"), SectionKind::PageFooter, 20, {}},
        {QStringLiteral("RF"), SectionKind::ReportFooter, report_footer, {}},
    };
    if (grouped) {
        layout.sections.insert(2, Section{QStringLiteral("GH"),
                                          SectionKind::GroupHeader,
                                          20,
                                          {make_field(QStringLiteral("Key"), QStringLiteral("KEY"),
                                                      QRectF(0, 0, 100, 12))}});
        layout.sections.insert(4, Section{QStringLiteral("GF"), SectionKind::GroupFooter, 10, {}});
    }
    return layout;
}

// Rows named r1, r2, ... whose keys are the given letters (one row per letter).
PreparedReport fixture_report(const QString& keys, bool grouped, double report_footer,
                              double detail_height = 52) {
    Layout layout = fixture_layout(grouped, report_footer);
    layout.section(QStringLiteral("D"))->height = detail_height;
    PreparedReport report;
    report.layout = std::make_shared<const Layout>(layout);
    report.data.rows.columns = {QStringLiteral("key"), QStringLiteral("name")};
    for (int i = 0; i < keys.size(); ++i)
        report.data.rows.rows.append({QString(keys[i]), QStringLiteral("r%1").arg(i + 1)});
    if (grouped) {
        report.data.grouped = true;
        report.data.groups = group_rows(report.data.rows, 0);
    }
    return report;
}

// Each page as its bands: the section name, the row shown (if any) and the top.
QStringList band_lines(const PageModel& model) {
    QStringList pages;
    for (const ReportPage& page : model.pages) {
        QStringList bands;
        for (const PlacedBand& band : page.bands) {
            QString text = model.layout->sections[band.section].name;
            if (band.row >= 0 &&
                model.layout->sections[band.section].kind != SectionKind::ReportFooter &&
                model.layout->sections[band.section].kind != SectionKind::ReportHeader)
                text += QString::number(band.row + 1);
            bands << text + u'@' + QString::number(band.top);
        }
        pages << bands.join(u' ');
    }
    return pages;
}

// Each page's texts of one item, in page order.
QStringList texts_of(const PageModel& model, const QString& item) {
    QStringList texts;
    for (const ReportPage& page : model.pages)
        for (const PlacedItem& placed : page.items)
            if (placed.item->name == item)
                texts << placed.text;
    return texts;
}

} // namespace

class TestPagination : public QObject {
    Q_OBJECT
private slots:
    void init() { set_fixed_now(QDateTime(QDate(2024, 3, 15), QTime(10, 0))); }
    void cleanup() { set_fixed_now({}); }
    void placesBands_data();
    void placesBands();
    void fillsFieldsFromTheirRows();
    void paginatesForThePaper();
};

void TestPagination::placesBands_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<double>("reportFooter");
    QTest::addColumn<double>("detailHeight");
    QTest::addColumn<QStringList>("pages");

    QTest::newRow("no rows: the headers on one page")
        << "" << false << 0.0 << 52.0 << QStringList{"RH@0 PH@100 RF@120 PF@380"};
    QTest::newRow("rows that exactly fill the first page")
        << "aaaaa" << false << 0.0 << 52.0
        << QStringList{"RH@0 PH@100 D1@120 D2@172 D3@224 D4@276 D5@328 RF@380 PF@380"};
    QTest::newRow("one row more: page header, no report header on page 2")
        << "aaaaaa" << false << 0.0 << 52.0
        << QStringList{"RH@0 PH@100 D1@120 D2@172 D3@224 D4@276 D5@328 PF@380",
                       "PH@0 D6@20 RF@72 PF@380"};
    QTest::newRow("a report footer that does not fit spills onto its own page")
        << "aaaaa" << false << 60.0 << 52.0
        << QStringList{"RH@0 PH@100 D1@120 D2@172 D3@224 D4@276 D5@328 PF@380",
                       "PH@0 RF@20 PF@380"};
    // Group B's header would fit at 358 but its first row would not: both go to page 2.
    QTest::newRow("a group header at the bottom of a page moves with its first row")
        << "aaaab" << true << 0.0 << 52.0
        << QStringList{"RH@0 PH@100 GH1@120 D1@140 D2@192 D3@244 D4@296 GF4@348 PF@380",
                       "PH@0 GH5@20 D5@40 GF5@92 RF@102 PF@380"};
    QTest::newRow("a group footer that does not fit goes to the next page")
        << "aaaaab" << true << 0.0 << 47.0
        << QStringList{"RH@0 PH@100 GH1@120 D1@140 D2@187 D3@234 D4@281 D5@328 PF@380",
                       "PH@0 GF5@20 GH6@30 D6@50 GF6@97 RF@107 PF@380"};
    QTest::newRow("a row taller than a page still prints, one to a page")
        << "aa" << false << 0.0 << 500.0
        << QStringList{"RH@0 PH@100 D1@120 PF@380", "PH@0 D2@20 PF@380", "PH@0 RF@20 PF@380"};
}

void TestPagination::placesBands() {
    QFETCH(QString, keys);
    QFETCH(bool, grouped);
    QFETCH(double, reportFooter);
    QFETCH(double, detailHeight);
    QFETCH(QStringList, pages);

    const PageModel model =
        paginate(fixture_report(keys, grouped, reportFooter, detailHeight), kPage);
    QCOMPARE(band_lines(model), pages);

    // The second pass knows the number of pages on every page.
    QStringList numbers;
    for (int p = 1; p <= pages.size(); ++p)
        numbers << QStringLiteral("Page %1 of %2").arg(p).arg(pages.size());
    QCOMPARE(texts_of(model, QStringLiteral("Pages")), numbers);
    QCOMPARE(texts_of(model, QStringLiteral("Date")), QStringList{"15/03/2024"});
}

void TestPagination::fillsFieldsFromTheirRows() {
    const PageModel model = paginate(fixture_report(QStringLiteral("aab"), true, 0), kPage);
    QCOMPARE(texts_of(model, QStringLiteral("Name")), (QStringList{"r1", "r2", "r3"}));
    // A group header shows its group's value, read from a column named in any case.
    QCOMPARE(texts_of(model, QStringLiteral("Key")), (QStringList{"a", "b"}));
    // Items are placed on the paper: the band's top plus the item's own offset and the margin.
    const PageModel margined = paginate(fixture_report(QStringLiteral("a"), false, 0),
                                        PageGeometry{QSizeF(300, 500), QMarginsF(10, 30, 10, 30)});
    QList<QRectF> places;
    for (const PlacedItem& placed : margined.pages[0].items)
        if (placed.item->name == QStringLiteral("Name"))
            places << placed.rect;
    QCOMPARE(places, QList<QRectF>{QRectF(10, 150, 100, 12)});
}

void TestPagination::paginatesForThePaper() {
    // The same rows fill more pages on shorter paper, and "%P" follows.
    // A4 holds 20 rows of 30 points on the first page and 24 on the next; Letter 19 and 22.
    const PreparedReport report = fixture_report(QString(43, u'a'), false, 0, 30);
    const PageModel a4 = paginate(report, PageGeometry::a4());
    const PageModel letter = paginate(report, PageGeometry::letter());
    QCOMPARE(a4.page_count(), 2);
    QCOMPARE(letter.page_count(), 3);
    QCOMPARE(texts_of(letter, QStringLiteral("Pages")).last(), QStringLiteral("Page 3 of 3"));
}

QTEST_GUILESS_MAIN(TestPagination)
#include "tst_pagination.moc"
