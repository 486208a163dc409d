// The estimate window's ratings of the General System Characteristics, its summary, the
// productivity box, "Save project" and "Close Project".
#include "frm_estimators_driver.h"

#include "db/sql.h"
#include "estimation/entry_tab.h"
#include "estimation/summary_frame.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace quorva;

namespace {

// Object names the driver looks widgets up by: the characteristic combo, the degree combo, the
// productivity box and the tab widget.
const QString kGsc = QStringLiteral("cmb_gsc");
const QString kDegree = QStringLiteral("cmb_deg_inf");
const QString kProductivity = QStringLiteral("Txt_Productivity");
const QString kTabs = QStringLiteral("SSTab1");

// The column name is pasted into the SQL text, so it must be a plain column of report_fp; only
// P1's row is read.
QVariant report(FrmEstimatorsDriver& d, const QString& column) {
    return d.folder.value(
        QStringLiteral("select %1 from report_fp where projectid = 'P1'").arg(column));
}

// Same as report, for P1's row of the project table.
QVariant project_column(FrmEstimatorsDriver& d, const QString& column) {
    return d.folder.value(
        QStringLiteral("select %1 from project where fqm_xv_project_id = 'P1'").arg(column));
}

} // namespace

class TestEstimateSummary : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ratingTabListsTheCharacteristics();
    void firstRatingSaveAddsTheRowAndWritesTheFactor();
    void allCharacteristicsAtFive();
    void choosingACharacteristicOffersItsGuidance();
    void projectWithoutRatingsOrComponents();
    void oneAverageInputAndOneHighFile();
    void productivityBox_data();
    void productivityBox();
    void productivityZeroAtASaveByEnter();
    void storedProductivityIsKeptInFull();
    void saveProjectKeepsTheCountsOfTheLastComponentSave();
    void saveProjectAddsAMissingReportRow();
    void saveProjectForAProjectThatIsGone();
    void closeProjectClosesWithoutAsking();

private:
    std::unique_ptr<GuiFixture> fixture_;
    std::unique_ptr<FrmEstimatorsDriver> driver_;
};

// Each slot gets a new fixture and a driver built on it, so no slot sees another's rows or
// windows.
void TestEstimateSummary::init() {
    fixture_ = std::make_unique<GuiFixture>();
    driver_ = std::make_unique<FrmEstimatorsDriver>(*fixture_);
}

// The driver goes first because it was built on the fixture.
void TestEstimateSummary::cleanup() {
    driver_.reset();
    fixture_.reset();
}

// Tab 6 is the rating tab, and the factor box on it can't be edited.
void TestEstimateSummary::ratingTabListsTheCharacteristics() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.show_tab(kTabs, 6);
    QVERIFY(!d.box(QStringLiteral("Txt_Ep_Vaf"))->isEnabled());
    // The fourteen characteristics in ascending order of name, the first chosen with its six
    // degrees.
    QStringList expected;
    for (const Characteristic& c : kCharacteristics)
        expected << c.name;
    // QStringList::sort compares case-sensitively, and the combo must follow that same order.
    expected.sort();
    QCOMPARE(d.entries(kGsc), expected);
    QCOMPARE(d.combo(kGsc)->currentIndex(), 0);
    QCOMPARE(d.combo(kDegree)->count(), 6);
    QCOMPARE(d.combo(kDegree)->currentIndex(), 0);
}

// Before any rating, the summary leaves the factor empty and shows 0 adjusted points even though a
// component exists.
void TestEstimateSummary::firstRatingSaveAddsTheRowAndWritesTheFactor() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice", "External Input", "Average");
    d.open();
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QString());
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("0"));
    d.show_tab(kTabs, 6);
    QCOMPARE(d.rows(QStringLiteral("Lvw_vaf")), QStringList());
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QString());

    // Performance sits at position 2, so after the save that column holds 2 and every other column
    // holds 0.
    d.rate(QStringLiteral("Performance"), 2);
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);
    QStringList expectedRows;
    for (int i = 0; i < kCharacteristicCount; ++i) {
        const int stored =
            d.folder
                .value(QStringLiteral("select %1 from tqmxv_VAF").arg(kCharacteristics[i].column))
                .toInt();
        QCOMPARE(stored, i == 2 ? 2 : 0);
        // Each list row reads as position (from 1), stored degree and name.
        expectedRows
            << QStringLiteral("%1|%2|%3").arg(i + 1).arg(stored).arg(kCharacteristics[i].name);
    }
    QCOMPARE(d.rows(QStringLiteral("Lvw_vaf")), expectedRows);
    // 0.65 + 0.01 × 2 = 0.67.
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.67"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.67); // exactly
    // A rating save writes only the factor: the report's counts and the project's size stay null.
    QVERIFY(report(d, QStringLiteral("eiavg")).isNull());
    QVERIFY(project_column(d, QStringLiteral("fqm_xv_est_size")).isNull());

    // The summary keeps the earlier factor until tab 0 is shown again.
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QString());
    d.show_tab(kTabs, 0);
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QStringLiteral("0.67"));
    // One Average input is 4 points, and 4 × 0.67 = 2.68.
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("2.68"));

    // A later save changes one degree of the same row.
    d.show_tab(kTabs, 6);
    d.rate(QStringLiteral("Reusability"), 5);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);
    // Performance × 10 + reuse = 25 shows both degrees (2 and 5) in one row.
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_performance * 10 + fqm_xv_reuse "
                                       "from tqmxv_VAF"))
                 .toInt(),
             25);
    // 0.65 + 0.01 × (2 + 5) = 0.72.
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.72"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.72);
}

void TestEstimateSummary::allCharacteristicsAtFive() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.show_tab(kTabs, 6);
    for (const Characteristic& c : kCharacteristics)
        d.rate(c.name, 5);
    // Fourteen degrees of 5 add to 70, and 0.65 + 0.70 = 1.35.
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("1.35"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 1.35);
    for (const Characteristic& c : kCharacteristics)
        d.rate(c.name, 0);
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.65"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.65);
    // All 28 rating saves share one report row.
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 1);
}

void TestEstimateSummary::choosingACharacteristicOffersItsGuidance() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_ratings(QStringLiteral("P1"), 0);
    // The stored degree 3 for Performance is set straight in the table, beneath the window.
    d.folder.exec(QStringLiteral("update tqmxv_VAF set fqm_xv_performance = 3"));
    d.open();
    d.show_tab(kTabs, 6);
    d.choose(kGsc, QStringLiteral("Performance"));
    QStringList guidance;
    const Result<QList<QSqlRecord>> rows =
        select_rows(d.folder.db(), QStringLiteral("select fqm_xv_desc from tqmxv_vaf_aid "
                                                  "where fqm_xv_gsc = 'Performance' "
                                                  "order by rowid"));
    // The six guidance texts for a characteristic, in insertion order, must be exactly what the
    // degree combo offers.
    for (const QSqlRecord& row : rows.value)
        guidance << row.value(0).toString();
    QCOMPARE(guidance.size(), 6);
    QCOMPARE(d.entries(kDegree), guidance);
    QCOMPARE(d.combo(kDegree)->currentIndex(), 0); // not the stored degree
    // Performance is third in the list, and its stored 3 appears there, while the combo stays on
    // its first entry.
    QCOMPARE(d.rows(QStringLiteral("Lvw_vaf")).at(2), QStringLiteral("3|3|Performance"));
    // 0.65 + 0.01 × 3 = 0.68.
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.68"));

    // Coming back to the tab starts again from the first characteristic.
    d.show_tab(kTabs, 0);
    d.show_tab(kTabs, 6);
    QCOMPARE(d.combo(kGsc)->currentIndex(), 0);
}

// With neither ratings nor components, every count and total box reads 0, the factor stays empty
// and days read 0.
void TestEstimateSummary::projectWithoutRatingsOrComponents() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    SummaryFrame* summary = d.window->entry_tab->summary;
    for (const QLineEdit* box : summary->count_boxes())
        QCOMPARE(box->text(), QStringLiteral("0"));
    for (const QLineEdit* box : summary->total_boxes())
        QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("0"));
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QString());
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("0"));
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("0"));
    // Of the summary's boxes, only productivity takes input.
    for (const QLineEdit* box : summary->findChildren<QLineEdit*>())
        QCOMPARE(box->isEnabled(), box->objectName() == kProductivity);
}

// The project's productivity is 0.5, and its rating makes the summary factor 1 (0.65 + 0.35).
void TestEstimateSummary::oneAverageInputAndOneHighFile() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 0.5);
    d.add_ratings(QStringLiteral("P1"), 35);
    d.open();
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QStringLiteral("1"));
    d.enter_component("Orders", "Order entry", "External Input", "2", "5");
    d.enter_component("Orders", "Order file", "Internal Logical File", "6", "20");
    QVERIFY(d.messages.shown().isEmpty());

    // Txt_Avg counts Average inputs and Txt_High3 counts High files; their totals are 4 and 15.
    QCOMPARE(d.text(QStringLiteral("Txt_Avg")), QStringLiteral("1"));
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("1"));
    QCOMPARE(d.text(QStringLiteral("Txt_Total")), QStringLiteral("4"));
    QCOMPARE(d.text(QStringLiteral("Txt_Total3")), QStringLiteral("15"));
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("19"));
    // 19 × 1 = 19 adjusted points, and 19 / 0.5 = 38 person days.
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("19"));
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("38"));
    QCOMPARE(d.text(kProductivity), QStringLiteral("0.5"));

    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_est_size")).toDouble(), 19.0);
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_est_effort")).toDouble(), 38.0);
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 0.5);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 1);
    // Counts by type and complexity come first, then each type's weighted total, then unadjusted
    // points, factor, adjusted points, productivity and days; a component save must write every
    // one of them, leaving none null.
    const QStringList columns{"eilow",     "eiavg",     "eihigh",  "eolow",    "eoavg",
                              "eohigh",    "eqlow",     "eqavg",   "eqhigh",   "ilflow",
                              "ilfavg",    "ilfhigh",   "eiflow",  "eifavg",   "eifhigh",
                              "eitotal",   "eototal",   "eqtotal", "ilftotal", "eiftotal",
                              "T_UnadjFP", "VAF_Total", "T_AdjFP", "FP_PD",    "PerDays"};
    const QList<double> expected{0, 1, 0, 0, 0, 0,  0, 0,  0, 0,  0,   1, 0,
                                 0, 0, 4, 0, 0, 15, 0, 19, 1, 19, 0.5, 38};
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant value = report(d, columns[i]);
        QVERIFY2(!value.isNull(), qPrintable(columns[i]));
        QCOMPARE(value.toDouble(), expected[i]);
    }
}

void TestEstimateSummary::productivityBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("effort");
    // An empty, zero, negative or non-numeric entry turns into 0.65, so the 15 points give 15 /
    // 0.65 days.
    QTest::newRow("empty") << ""
                           << "0.65"
                           << "23.0769230769231";
    QTest::newRow("zero") << "0"
                          << "0.65"
                          << "23.0769230769231";
    QTest::newRow("negative") << "-1"
                              << "0.65"
                              << "23.0769230769231";
    QTest::newRow("a letter") << "x"
                              << "0.65"
                              << "23.0769230769231";
    // 15 / 2 = 7.5 and 15 / 1.5 = 10.
    QTest::newRow("two") << "2"
                         << "2"
                         << "7.5";
    QTest::newRow("a decimal") << "1.5"
                               << "1.5"
                               << "10";
}

void TestEstimateSummary::productivityBox() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, effort);
    FrmEstimatorsDriver& d = *driver_;
    // One High file gives 15 points; with factor 1 and productivity 1.0 that is 15 days.
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    d.add_ratings(QStringLiteral("P1"), 35);
    d.add_component("P1", "Files", "Order file", "Internal Logical File", "High");
    d.open();
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("15"));

    QLineEdit* box = d.box(kProductivity);
    QCOMPARE(box->maxLength(), 5);
    box->setFocus();
    QCOMPARE(box->selectedText(), QStringLiteral("1")); // entering selects the whole text
    GuiDriver::press(Qt::Key_Delete, box);
    // The delete key clears the selected text, so the typed value replaces the old one rather than
    // adding to it.
    GuiDriver::type_more(box, typed);
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("15")); // not while typing
    // Days are recomputed only when focus leaves the box.
    GuiDriver::press(Qt::Key_Tab, box);
    QVERIFY(!box->hasFocus());

    QCOMPARE(box->text(), shown);
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), effort);
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("15"));
    // Leaving the box changes only the days; the points and counts stay as they were.
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("1"));
    QVERIFY(d.messages.shown().isEmpty());
    // Nothing is written until a save.
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 1.0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
}

void TestEstimateSummary::productivityZeroAtASaveByEnter() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_ratings(QStringLiteral("P1"), 35);
    d.open();
    // 6 and 51 make the file High, worth 15 points with the factor of 1.
    d.type_component(QStringLiteral("Files"), QStringLiteral("Order file"),
                     QStringLiteral("Internal Logical File"), QStringLiteral("6"),
                     QStringLiteral("51"));
    d.type(kProductivity, QStringLiteral("0"));
    // The save reads the box as the box itself would: 0 becomes 0.65 before the days are computed
    // and stored.
    GuiDriver::press(Qt::Key_Return, d.box(kProductivity)); // "Save" without leaving the box
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("15"));
    // 15 / 0.65.
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("23.0769230769231"));
    QCOMPARE(report(d, QStringLiteral("PerDays")).toDouble(), 23.0769230769231);
    // The box's rule holds for the save too: the stored productivity is the one used.
    QCOMPARE(d.text(kProductivity), QStringLiteral("0.65"));
    QCOMPARE(report(d, QStringLiteral("FP_PD")).toDouble(), 0.65);
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 0.65);
}

void TestEstimateSummary::storedProductivityIsKeptInFull() {
    FrmEstimatorsDriver& d = *driver_;
    // The stored value has more than five characters.
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 0.6666667);
    d.add_ratings(QStringLiteral("P1"), 35);
    d.open();
    // Loading shows the stored value whole, and Save_Project writes it back without shortening it.
    QCOMPARE(d.text(kProductivity), QStringLiteral("0.6666667"));
    d.click(QStringLiteral("Save_Project"));
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 0.6666667);
    // Typing is still held to five characters.
    d.type(kProductivity, QStringLiteral("1.234567"));
    // The typed text stops at five characters.
    QCOMPARE(d.text(kProductivity), QStringLiteral("1.234"));
}

void TestEstimateSummary::saveProjectKeepsTheCountsOfTheLastComponentSave() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    d.add_ratings(QStringLiteral("P1"), 35);
    d.open();
    // The two components make 4 + 15 = 19 points, and that total is written with the second save.
    d.enter_component("Orders", "Order entry", "External Input", "2", "5");
    d.enter_component("Orders", "Order file", "Internal Logical File", "6", "20");
    d.show_tab(kTabs, 4);
    // Tab 4 lists the files; opening the High file and deleting it asks one question and leaves 4
    // points.
    d.double_click_row(QStringLiteral("Lvw_ILF"), 0);
    d.click(QStringLiteral("cmd_delete"));
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("4"));
    QCOMPARE(report(d, QStringLiteral("T_UnadjFP")).toDouble(), 19.0); // a delete writes nothing
    d.type(kProductivity, QStringLiteral("2"));
    GuiDriver::press(Qt::Key_Tab, d.box(kProductivity));

    // Save_Project writes the window's totals: size 4 and effort 4 / 2 = 2. The report's count
    // columns keep what the last component save wrote, so ilfhigh is still 1 and ilftotal still
    // 15.
    d.click(QStringLiteral("Save_Project"));
    QCOMPARE(d.messages.shown().size(), 1); // only the delete question
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_est_size")).toDouble(), 4.0);
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_est_effort")).toDouble(), 2.0);
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 2.0);
    QCOMPARE(report(d, QStringLiteral("T_UnadjFP")).toDouble(), 4.0);
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 1.0);
    QCOMPARE(report(d, QStringLiteral("T_AdjFP")).toDouble(), 4.0);
    QCOMPARE(report(d, QStringLiteral("FP_PD")).toDouble(), 2.0);
    QCOMPARE(report(d, QStringLiteral("PerDays")).toDouble(), 2.0);
    QCOMPARE(report(d, QStringLiteral("ilfhigh")).toDouble(), 1.0);
    QCOMPARE(report(d, QStringLiteral("ilftotal")).toDouble(), 15.0);
    QCOMPARE(report(d, QStringLiteral("eiavg")).toDouble(), 1.0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 1);
}

void TestEstimateSummary::saveProjectAddsAMissingReportRow() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    // A High output is 7 points.
    d.add_component("P1", "Orders", "Order entry", "External Output", "High");
    d.open();
    // With no report row yet, Save_Project adds one that holds only the project totals; the
    // per-type counts stay null.
    d.click(QStringLiteral("Save_Project"));
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 1);
    QCOMPARE(report(d, QStringLiteral("T_UnadjFP")).toDouble(), 7.0);
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.0); // no ratings yet
    // The project was added without a productivity, and 0.65 is what gets written.
    QCOMPARE(report(d, QStringLiteral("FP_PD")).toDouble(), 0.65);
    QVERIFY(report(d, QStringLiteral("eohigh")).isNull());
    QVERIFY(report(d, QStringLiteral("eototal")).isNull());
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 0.65);
}

void TestEstimateSummary::saveProjectForAProjectThatIsGone() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Orders", "Order entry", "External Output", "High");
    d.open();
    // The project row is removed while the window still has it open.
    d.folder.exec(QStringLiteral("delete from project"));
    d.click(QStringLiteral("Save_Project"));
    // The save finds no project and says so once, as information, writing nothing to either table.
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Information);
    QVERIFY(d.messages.last_text().contains(QStringLiteral("no longer exists")));
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from project")), 0);

    // A component save for it stores nothing either.
    d.enter_component("Orders", "Order file", "Internal Logical File", "1", "1");
    QCOMPARE(d.messages.shown().size(), 2);
    QVERIFY(d.messages.last_text().contains(QStringLiteral("no longer exists")));
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
    QCOMPARE(d.text(QStringLiteral("Txt_comp_Desc")), QStringLiteral("Order file"));
}

void TestEstimateSummary::closeProjectClosesWithoutAsking() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    d.open();
    d.type(kProductivity, QStringLiteral("3"));
    // Closing hides the window without asking, and the typed productivity of 3 is never written.
    d.click(QStringLiteral("cmd_Cancel"));
    QVERIFY(!d.window->isVisible());
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 1.0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
}

// Widgets are created here, so a full application is needed rather than a core one.
QTEST_MAIN(TestEstimateSummary)
#include "tst_estimate_summary.moc"
