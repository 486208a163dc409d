// The estimate window's ratings of the General System Characteristics, its summary, the
// productivity box, "Save project" and "Close Project".
#include "estimator_driver.h"

#include "db/sql.h"
#include "estimation/characteristics.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace quorva;

namespace {

const QString kGsc = QStringLiteral("cmb_gsc");
const QString kDegree = QStringLiteral("cmb_deg_inf");
const QString kProductivity = QStringLiteral("Txt_Productivity");

// A rating row whose fourteen degrees add up to the total given (each at most 5).
void add_ratings(EstimatorDriver& d, const QString& project, int total) {
    d.folder.exec(QStringLiteral("insert into tqmxv_VAF (fqm_xv_projectid) values (?)"), {project});
    for (const Characteristic& c : kCharacteristics) {
        const int degree = std::min(total, 5);
        total -= degree;
        d.folder.exec(
            QStringLiteral("update tqmxv_VAF set %1 = ? where fqm_xv_projectid = ?").arg(c.column),
            {degree, project});
    }
}

// Chooses a characteristic and the degree at the position given, and presses "Save".
void rate(EstimatorDriver& d, const QString& characteristic, int degree) {
    d.choose(kGsc, characteristic);
    d.choose(kDegree, d.combo(kDegree)->itemText(degree));
    d.click(QStringLiteral("cmd_Vsave"));
}

QVariant report(EstimatorDriver& d, const QString& column) {
    return d.folder.value(
        QStringLiteral("select %1 from report_fp where projectid = 'P1'").arg(column));
}

QVariant project_column(EstimatorDriver& d, const QString& column) {
    return d.folder.value(
        QStringLiteral("select %1 from project where fqm_xv_project_id = 'P1'").arg(column));
}

} // namespace

class TestEstimateSummary : public QObject {
    Q_OBJECT
private slots:
    void ratingTabAsItOpens();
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
};

void TestEstimateSummary::ratingTabAsItOpens() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.show_tab(6);
    VafTab* tab = d.window->vaf_tab;
    QCOMPARE(tab->heading->text(), QStringLiteral("Value Adjustment Factor"));
    QVERIFY(!d.box(QStringLiteral("Txt_Ep_Vaf"))->isEnabled());
    QCOMPARE(d.combo(kGsc)->toolTip(), QStringLiteral("Select General System Characteristic"));
    QCOMPARE(d.combo(kDegree)->toolTip(),
             QStringLiteral("Select appropriate degree of influence of the GSC"));
    QCOMPARE(d.button(QStringLiteral("cmd_Vsave"))->text(), QStringLiteral("Save"));
    QTreeWidget* list = d.list(QStringLiteral("Lvw_vaf"));
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("S.No"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Value of GSC"));
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("General System Characteristic"));
    QCOMPARE(list->toolTip(), QStringLiteral("Double Click to Edit"));
    QStringList captions;
    for (const QLabel* label : tab->findChildren<QLabel*>())
        captions << label->text();
    for (const char* caption :
         {"System  Chracteristic", "VAF-Value Adjustment Factor", "GSC", "Degree of Influence"})
        QVERIFY2(captions.contains(QString::fromLatin1(caption)), caption);

    // The fourteen characteristics in ascending order of name, the first chosen.
    QStringList names;
    for (int i = 0; i < d.combo(kGsc)->count(); ++i)
        names << d.combo(kGsc)->itemText(i);
    QStringList expected;
    for (const Characteristic& c : kCharacteristics)
        expected << c.name;
    expected.sort();
    QCOMPARE(names, expected);
    QCOMPARE(d.combo(kGsc)->currentIndex(), 0);
    QCOMPARE(d.combo(kDegree)->count(), 6);
}

void TestEstimateSummary::firstRatingSaveAddsTheRowAndWritesTheFactor() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice", "External Input", "Average");
    d.open();
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QString());
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("0"));
    d.show_tab(6);
    QCOMPARE(d.list(QStringLiteral("Lvw_vaf"))->topLevelItemCount(), 0);
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QString());

    rate(d, QStringLiteral("Performance"), 2);
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);
    QStringList expectedRows;
    for (int i = 0; i < kCharacteristicCount; ++i) {
        const int stored =
            d.folder
                .value(QStringLiteral("select %1 from tqmxv_VAF").arg(kCharacteristics[i].column))
                .toInt();
        QCOMPARE(stored, i == 2 ? 2 : 0);
        expectedRows
            << QStringLiteral("%1|%2|%3").arg(i + 1).arg(stored).arg(kCharacteristics[i].name);
    }
    QCOMPARE(d.rows(QStringLiteral("Lvw_vaf")), expectedRows);
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.67"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.67); // exactly
    QVERIFY(report(d, QStringLiteral("eiavg")).isNull());
    QVERIFY(project_column(d, QStringLiteral("fqm_xv_est_size")).isNull());

    // The summary keeps the earlier factor until tab 0 is shown again.
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QString());
    d.show_tab(0);
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QStringLiteral("0.67"));
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("2.68"));

    // A later save changes one degree of the same row.
    d.show_tab(6);
    rate(d, QStringLiteral("Reusability"), 5);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_VAF")), 1);
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_performance * 10 + fqm_xv_reuse "
                                       "from tqmxv_VAF"))
                 .toInt(),
             25);
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.72"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.72);
}

void TestEstimateSummary::allCharacteristicsAtFive() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.show_tab(6);
    for (const Characteristic& c : kCharacteristics)
        rate(d, c.name, 5);
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("1.35"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 1.35);
    for (const Characteristic& c : kCharacteristics)
        rate(d, c.name, 0);
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.65"));
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.65);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 1);
}

void TestEstimateSummary::choosingACharacteristicOffersItsGuidance() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    add_ratings(d, QStringLiteral("P1"), 0);
    d.folder.exec(QStringLiteral("update tqmxv_VAF set fqm_xv_performance = 3"));
    d.open();
    d.show_tab(6);
    d.choose(kGsc, QStringLiteral("Performance"));
    QStringList guidance;
    for (const QSqlRecord& row :
         select_rows(d.folder.db(), QStringLiteral("select fqm_xv_desc from tqmxv_vaf_aid "
                                                   "where fqm_xv_gsc = 'Performance' "
                                                   "order by rowid")))
        guidance << row.value(0).toString();
    QCOMPARE(guidance.size(), 6);
    QStringList offered;
    for (int i = 0; i < d.combo(kDegree)->count(); ++i)
        offered << d.combo(kDegree)->itemText(i);
    QCOMPARE(offered, guidance);
    QCOMPARE(d.combo(kDegree)->currentIndex(), 0); // not the stored degree
    QCOMPARE(d.rows(QStringLiteral("Lvw_vaf")).at(2), QStringLiteral("3|3|Performance"));
    QCOMPARE(d.text(QStringLiteral("Txt_Ep_Vaf")), QStringLiteral("0.68"));

    // Coming back to the tab starts again from the first characteristic.
    d.show_tab(0);
    d.show_tab(6);
    QCOMPARE(d.combo(kGsc)->currentIndex(), 0);
}

void TestEstimateSummary::projectWithoutRatingsOrComponents() {
    EstimatorDriver d;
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
    for (const QLineEdit* box : summary->findChildren<QLineEdit*>())
        QCOMPARE(box->isEnabled(), box->objectName() == kProductivity);
}

void TestEstimateSummary::oneAverageInputAndOneHighFile() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 0.5);
    add_ratings(d, QStringLiteral("P1"), 35);
    d.open();
    QCOMPARE(d.text(QStringLiteral("Txt_VAF")), QStringLiteral("1"));
    d.enter_component("Orders", "Order entry", "External Input", "2", "5");
    d.enter_component("Orders", "Order file", "Internal Logical File", "6", "20");
    QVERIFY(d.messages.shown().isEmpty());

    QCOMPARE(d.text(QStringLiteral("Txt_Avg")), QStringLiteral("1"));
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("1"));
    QCOMPARE(d.text(QStringLiteral("Txt_Total")), QStringLiteral("4"));
    QCOMPARE(d.text(QStringLiteral("Txt_Total3")), QStringLiteral("15"));
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("19"));
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("19"));
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("38"));
    QCOMPARE(d.text(kProductivity), QStringLiteral("0.5"));

    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_est_size")).toDouble(), 19.0);
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_est_effort")).toDouble(), 38.0);
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 0.5);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 1);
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
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    add_ratings(d, QStringLiteral("P1"), 35);
    d.add_component("P1", "Files", "Order file", "Internal Logical File", "High");
    d.open();
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("15"));

    QLineEdit* box = d.box(kProductivity);
    QCOMPARE(box->maxLength(), 5);
    box->setFocus();
    QCOMPARE(box->selectedText(), QStringLiteral("1")); // entering selects the whole text
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("15")); // not while typing
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());

    QCOMPARE(box->text(), shown);
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), effort);
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("15"));
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("1"));
    QVERIFY(d.messages.shown().isEmpty());
    // Nothing is written until a save.
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 1.0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
}

void TestEstimateSummary::productivityZeroAtASaveByEnter() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    add_ratings(d, QStringLiteral("P1"), 35);
    d.open();
    EstimatorDriver::type_into(d.combo(QStringLiteral("cmb_module_name"))->lineEdit(),
                               QStringLiteral("Files"));
    d.type(QStringLiteral("Txt_comp_Desc"), QStringLiteral("Order file"));
    d.choose(QStringLiteral("cbo_comp_Type"), QStringLiteral("Internal Logical File"));
    d.type(QStringLiteral("txt_ftrs"), QStringLiteral("6"));
    d.type(QStringLiteral("txt_dets"), QStringLiteral("51"));
    d.type(kProductivity, QStringLiteral("0"));
    QTest::keyClick(d.box(kProductivity), Qt::Key_Return); // "Save" without leaving the box
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    QCOMPARE(d.text(QStringLiteral("Txt_Adj_FP")), QStringLiteral("15"));
    QCOMPARE(d.text(QStringLiteral("Txt_Per_Days")), QStringLiteral("23.0769230769231"));
    QCOMPARE(report(d, QStringLiteral("PerDays")).toDouble(), 23.0769230769231);
    // The box's rule holds for the save too: the stored productivity is the one used.
    QCOMPARE(d.text(kProductivity), QStringLiteral("0.65"));
    QCOMPARE(report(d, QStringLiteral("FP_PD")).toDouble(), 0.65);
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_productivity from project")).toDouble(),
             0.65);
}

void TestEstimateSummary::storedProductivityIsKeptInFull() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 0.6666667);
    add_ratings(d, QStringLiteral("P1"), 35);
    d.open();
    QCOMPARE(d.text(kProductivity), QStringLiteral("0.6666667"));
    d.click(QStringLiteral("Save_Project"));
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_productivity from project")).toDouble(),
             0.6666667);
    // Typing is still held to five characters.
    d.type(kProductivity, QStringLiteral("1.234567"));
    QCOMPARE(d.text(kProductivity), QStringLiteral("1.234"));
}

void TestEstimateSummary::saveProjectKeepsTheCountsOfTheLastComponentSave() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    add_ratings(d, QStringLiteral("P1"), 35);
    d.open();
    d.enter_component("Orders", "Order entry", "External Input", "2", "5");
    d.enter_component("Orders", "Order file", "Internal Logical File", "6", "20");
    d.show_tab(4);
    d.double_click_row(QStringLiteral("Lvw_ILF"), 0);
    d.click(QStringLiteral("cmd_delete"));
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("4"));
    QCOMPARE(report(d, QStringLiteral("T_UnadjFP")).toDouble(), 19.0); // a delete writes nothing
    d.type(kProductivity, QStringLiteral("2"));
    QTest::keyClick(d.box(kProductivity), Qt::Key_Tab);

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
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Orders", "Order entry", "External Output", "High");
    d.open();
    d.click(QStringLiteral("Save_Project"));
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 1);
    QCOMPARE(report(d, QStringLiteral("T_UnadjFP")).toDouble(), 7.0);
    QCOMPARE(report(d, QStringLiteral("VAF_Total")).toDouble(), 0.0); // no ratings yet
    QCOMPARE(report(d, QStringLiteral("FP_PD")).toDouble(), 0.65);
    QVERIFY(report(d, QStringLiteral("eohigh")).isNull());
    QVERIFY(report(d, QStringLiteral("eototal")).isNull());
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 0.65);
}

void TestEstimateSummary::saveProjectForAProjectThatIsGone() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Orders", "Order entry", "External Output", "High");
    d.open();
    d.folder.exec(QStringLiteral("delete from project"));
    d.click(QStringLiteral("Save_Project"));
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Information);
    QVERIFY(d.messages.last_text().contains(QStringLiteral("no longer exists")));
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from project")), 0);
}

void TestEstimateSummary::closeProjectClosesWithoutAsking() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    QMdiArea area;
    area.resize(1100, 800);
    area.show();
    auto* window = new Frm_Estimators;
    QPointer<QMdiSubWindow> frame = area.addSubWindow(window);
    QPointer<Frm_Estimators> alive(window);
    frame->showMaximized();
    EstimatorDriver::type_into(window->findChild<QLineEdit*>(kProductivity), QStringLiteral("3"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmd_Cancel")),
                      Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(frame.isNull());
    QVERIFY(alive.isNull());
    QVERIFY(area.subWindowList().isEmpty());
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(project_column(d, QStringLiteral("fqm_xv_productivity")).toDouble(), 1.0);
}

QTEST_MAIN(TestEstimateSummary)
#include "tst_estimate_summary.moc"
