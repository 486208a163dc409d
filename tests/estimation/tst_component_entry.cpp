// The estimate window's component entry: the window as it opens, project selection, entering,
// updating, listing, loading and deleting components.
#include "frm_estimators_driver.h"

#include "db/sql.h"
#include "estimation/entry_tab.h"
#include "estimation/summary_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

using namespace quorva;

namespace {

const QString kModule = QStringLiteral("cmb_module_name");
const QString kName = QStringLiteral("Txt_comp_Desc");
const QString kType = QStringLiteral("cbo_comp_Type");
const QString kFtrs = QStringLiteral("txt_ftrs");
const QString kDets = QStringLiteral("txt_dets");
const QString kSave = QStringLiteral("Cmd_Save");
const QString kDelete = QStringLiteral("cmd_delete");
// The tab widget holding the summary, the five component lists and the ratings, in that order;
// tests switch between lists by index into it.
const QString kTabs = QStringLiteral("SSTab1");

// The captions of a tab: "caption>control" for a caption that names a control, the bare caption
// for the others.
QSet<QString> captions(const QWidget* tab) {
    // A set, so the order of labels is ignored and two labels with the same text and buddy count
    // once.
    QSet<QString> texts;
    for (const QLabel* label : tab->findChildren<QLabel*>())
        texts << (label->buddy() ? label->text() + u'>' + label->buddy()->objectName()
                                 : label->text());
    return texts;
}

int components(FrmEstimatorsDriver& d) {
    // Counts rows of every project, not only the chosen one.
    return d.folder.count(QStringLiteral("select count(*) from tqmxv_component"));
}

} // namespace

// Each private slot is one Qt Test case; each _data slot feeds rows to the case of the same name,
// which reads them with QFETCH.
class TestComponentEntry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowAsItOpens();
    void projectSelectionFillsModulesAndProductivity();
    void componentsOfEachType_data();
    void componentsOfEachType();
    void sameNameAndModuleUpdatesAnotherModuleAdds();
    void validation_data();
    void validation();
    void pastedCountsAreJudgedAsStored_data();
    void pastedCountsAreJudgedAsStored();
    void enterPressesSave();
    void countLabelSwitch();
    void countBoxesTakeDigitsUpToTheirLimit();
    void listsShowOnlyTheirTypeNumberedInStoredOrder();
    void doubleClickLoadsAndReturnsToTheSummary();
    void deleteAsksAndOnlyOkDeletes();
    void renamedComponentIsNotDeleted();
    void clearEmptiesTheEntryAndHidesDelete();
    void namesWithApostrophes();
    void withoutProjectsNothingIsWritten();

private:
    // Rebuilt for every test by init, so each case starts from a new fixture and window.
    std::unique_ptr<GuiFixture> fixture_;
    // Built on *fixture_, so it must not outlive the fixture; cleanup releases it first.
    std::unique_ptr<FrmEstimatorsDriver> driver_;
};

void TestComponentEntry::init() {
    fixture_ = std::make_unique<GuiFixture>();
    driver_ = std::make_unique<FrmEstimatorsDriver>(*fixture_);
}

void TestComponentEntry::cleanup() {
    // The driver goes before the fixture it was built from, the reverse of the order in init.
    driver_.reset();
    fixture_.reset();
}

// Every text of the window as the estimate's description quotes it, and the window's state once
// loaded.
void TestComponentEntry::windowAsItOpens() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    QCOMPARE(d.window->windowTitle(), QStringLiteral("Function Points"));
    QSet<QString> aboveTabs;
    // Only labels placed directly on the window, not those inside the tabs, and each of them must
    // be disabled.
    for (const QLabel* label : d.window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        aboveTabs << label->text();
        QVERIFY(!label->isEnabled());
    }
    // Exactly one such label, with its trailing blank.
    QCOMPARE(aboveTabs, QSet<QString>{QStringLiteral("Effort Estimation Function Points ")});

    QTabWidget* tabs = d.tabs(kTabs);
    QStringList tabCaptions;
    // Captions must match exactly, including the leading blank on the first two tabs and its
    // absence on the rest.
    for (int i = 0; i < tabs->count(); ++i)
        tabCaptions << tabs->tabText(i);
    QCOMPARE(tabCaptions,
             (QStringList{" Estimate Summary", " EI", "EO", "EQ", "ILF", "EIF", "VAF"}));
    // The summary tab is current on opening.
    QCOMPARE(tabs->currentIndex(), 0);

    // Tab 0: the entry frame and the summary.
    QCOMPARE(captions(tabs->widget(0)),
             (QSet<QString>{" Function Points Estimate - Summary Sheet",
                            "Project Name>cmb_projname",
                            "Module name>cmb_module_name",
                            "Enter Function Point Name>Txt_comp_Desc",
                            "Function Point Type>cbo_comp_Type",
                            "FTRs>txt_ftrs",
                            "DETs>txt_dets",
                            "Type Of Component",
                            "Low",
                            "Average",
                            "High",
                            "  Total",
                            "External Input>Txt_Low",
                            "External_Output>Txt_Low1",
                            "External Query>Txt_Low2",
                            "Internal Logical Files>Txt_Low3",
                            "  External Interface Files>Txt_Low4",
                            "Total No Of Unadjusted FP>Txt_total_UFP",
                            "Value Adjustment Factor>Txt_VAF",
                            "Total adjusted FP>Txt_Adj_FP",
                            " Productivity FP/PD>Txt_Productivity",
                            "Estimated  Effort In Person Days>Txt_Per_Days"}));
    // Group box titles from the whole of tab 0 name the two frames.
    QSet<QString> frames;
    for (const QGroupBox* frame : tabs->widget(0)->findChildren<QGroupBox*>())
        frames << frame->title();
    QCOMPARE(frames, (QSet<QString>{"Estimate Entry", "Summary"}));
    // Label31 is the caption of the FTRs box (see countLabelSwitch) and shares its tooltip.
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label31"))->toolTip(),
             QStringLiteral("No. of File Types Referenced"));
    QCOMPARE(d.box(kFtrs)->toolTip(), QStringLiteral("No. of File Types Referenced"));
    QCOMPARE(d.box(kDets)->toolTip(), QStringLiteral("No. of Data Elements"));
    // Every label reading DETs on tab 0 must carry the tooltip; the captions check above proves at
    // least one exists.
    for (const QLabel* label : tabs->widget(0)->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("DETs"))
            QCOMPARE(label->toolTip(), QStringLiteral("No. of Data Elements"));
    // Type entries in order; index 0, External Input, is the one the window selects on load.
    QCOMPARE(d.entries(kType), (QStringList{"External Input", "External Output", "External Query",
                                            "Internal Logical File", "External Interface File"}));
    QCOMPARE(d.button(kSave)->text(), QStringLiteral("Save"));
    QCOMPARE(d.button(QStringLiteral("cmd_clear"))->text(), QStringLiteral("Clear"));
    QCOMPARE(d.button(kDelete)->text(), QStringLiteral("Delete"));
    QCOMPARE(d.button(QStringLiteral("Save_Project"))->text(), QStringLiteral("Save project"));
    QCOMPARE(d.button(QStringLiteral("cmd_Cancel"))->text(), QStringLiteral("Close Project"));

    // Tabs 1 to 5: the component lists.
    struct ListSpec {
        const char* name;
        const char* heading;
        QStringList columns;
    };
    // Entry i describes tab i + 1, because tab 0 holds the summary. Headings and column titles
    // differ in blanks and letter case from list to list, and each must match as written.
    const QList<ListSpec> lists{
        {"Lvw_EI", "External Inputs ", {"S.No", "Module Name", "Component", "Complexity"}},
        {"Lvw_EO", " External Outputs ", {"S.No", "Module name", "Component", "Complexity"}},
        {"Lvw_EQ", "External Queries ", {"S.No.", "Module name", "Component", "Complexity"}},
        {"Lvw_ILF", "Internal Logical Files", {"S.No", "Module Name", "Component", "Complexity"}},
        {"Lvw_EIF",
         "External Interface Files ",
         {"S.No", "Module Name", "Component", "Complexity"}},
    };
    for (int i = 0; i < lists.size(); ++i) {
        QTreeWidget* list = d.list(QString::fromLatin1(lists[i].name));
        // Each list sits directly on its own tab.
        QCOMPARE(list->parentWidget(), tabs->widget(i + 1));
        // A list tab's only label is its heading.
        QCOMPARE(captions(tabs->widget(i + 1)), QSet<QString>{lists[i].heading});
        QCOMPARE(GuiDriver::headers(list), lists[i].columns);
        QCOMPARE(list->toolTip(), QStringLiteral("Double Click to Edit/Delete"));
    }

    // Tab 6: the ratings.
    QCOMPARE(captions(tabs->widget(6)),
             (QSet<QString>{"Value Adjustment Factor", "System  Chracteristic",
                            "VAF-Value Adjustment Factor>Txt_Ep_Vaf", "GSC>cmb_gsc",
                            "Degree of Influence>cmb_deg_inf"}));
    QCOMPARE(d.combo(QStringLiteral("cmb_gsc"))->toolTip(),
             QStringLiteral("Select General System Characteristic"));
    QCOMPARE(d.combo(QStringLiteral("cmb_deg_inf"))->toolTip(),
             QStringLiteral("Select appropriate degree of influence of the GSC"));
    QCOMPARE(d.button(QStringLiteral("cmd_Vsave"))->text(), QStringLiteral("Save"));
    // The ratings list's tooltip offers only editing, unlike the five component lists.
    QCOMPARE(GuiDriver::headers(d.list(QStringLiteral("Lvw_vaf"))),
             (QStringList{"S.No", "Value of GSC", "General System Characteristic"}));
    QCOMPARE(d.list(QStringLiteral("Lvw_vaf"))->toolTip(), QStringLiteral("Double Click to Edit"));

    // The state once loaded: the first type chosen, the limits of the boxes, "Delete" hidden.
    QCOMPARE(d.combo(kType)->currentIndex(), 0);
    // The name takes 50 characters, FTRs 2 digits and DETs 3; countBoxesTakeDigitsUpToTheirLimit
    // relies on the last two limits.
    QCOMPARE(d.box(kName)->maxLength(), 50);
    QCOMPARE(d.box(kFtrs)->maxLength(), 2);
    QCOMPARE(d.box(kDets)->maxLength(), 3);
    QVERIFY(d.button(kDelete)->isHidden());
    // Save is the default button, which is how Enter in the entry boxes reaches it in
    // enterPressesSave.
    QVERIFY(d.button(kSave)->isDefault());
    // Opening with a project must not raise any message.
    QVERIFY(d.messages.shown().isEmpty());
}

void TestComponentEntry::projectSelectionFillsModulesAndProductivity() {
    FrmEstimatorsDriver& d = *driver_;
    // P2 gets productivity 0.5 and P3 an empty one; P1 is given none.
    d.add_project(QStringLiteral("P2"), QStringLiteral("beta"), 0.5);
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_project(QStringLiteral("P3"), QStringLiteral("Cost tool"), QStringLiteral(""));
    // Four inputs for P2 under three distinct modules, with billing twice, in unsorted order.
    for (const char* module : {"billing", "Accounts", "reports", "billing"})
        d.add_component(QStringLiteral("P2"), QString::fromLatin1(module), QStringLiteral("c"),
                        QStringLiteral("External Input"), QStringLiteral("Low"));
    d.add_component(QStringLiteral("P1"), QStringLiteral("Other"), QStringLiteral("c"),
                    QStringLiteral("External Input"), QStringLiteral("Low"));
    d.open();

    // Sorted, letter case ignored; the first project is chosen.
    QCOMPARE(d.entries(QStringLiteral("cmb_projname")),
             (QStringList{"Alpha", "beta", "Cost tool"}));
    // Alpha sorts first even though P2 was added first, so P1 is the chosen project.
    QCOMPARE(d.window->project_id(), QStringLiteral("P1"));
    // P1 was added without a productivity and shows 0.65, the same figure an empty productivity
    // gives further down.
    QCOMPARE(d.text(QStringLiteral("Txt_Productivity")), QStringLiteral("0.65"));

    d.choose(QStringLiteral("cmb_projname"), QStringLiteral("beta"));
    QCOMPARE(d.window->project_id(), QStringLiteral("P2"));
    // Shown as stored, with no padding to two decimals.
    QCOMPARE(d.text(QStringLiteral("Txt_Productivity")), QStringLiteral("0.5"));
    // Only the distinct modules of the chosen project, sorted ignoring case: billing appears once
    // and P1's Other is absent.
    QCOMPARE(d.entries(kModule), (QStringList{"Accounts", "billing", "reports"}));
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Accounts"));
    // All four P2 components are low inputs, so the low input count is 4.
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("4"));

    // A project without components and with an empty productivity.
    d.choose(QStringLiteral("cmb_projname"), QStringLiteral("Cost tool"));
    // No components means an empty module list and no current text.
    QCOMPARE(d.combo(kModule)->count(), 0);
    QCOMPARE(d.combo(kModule)->currentText(), QString());
    QCOMPARE(d.text(QStringLiteral("Txt_Productivity")), QStringLiteral("0.65"));
    // A project without components shows 0, unlike the empty box seen when there is no project at
    // all (see withoutProjectsNothingIsWritten).
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("0"));
}

// Each row gives a type and its two counts, the complexity they should yield, the grid box
// expected to read 1, and that type's total box with its points.
void TestComponentEntry::componentsOfEachType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ftrs");
    QTest::addColumn<QString>("dets");
    QTest::addColumn<QString>("complexity");
    QTest::addColumn<QString>("gridBox");
    QTest::addColumn<QString>("totalBox");
    QTest::addColumn<QString>("total");
    struct Case {
        const char* row;
        const char* type;
        const char* ftrs;
        const char* dets;
        const char* complexity;
        const char* gridBox;
        const char* totalBox;
        const char* total;
    };
    // Each total is one component's weight: 3 for a low input, 6 for a high input, 5 for an
    // average output, 6 for a high query, 10 for an average internal file, and 5 and 10 for a low
    // and a high interface file. One FTR with 15 DETs keeps an input Low, while 2 with 16 make it
    // High. The last row pads its counts with zeros, which must still read as 6 and 20.
    const Case cases[] = {
        {"EI low", "External Input", "1", "15", "Low", "Txt_Low", "Txt_Total", "3"},
        {"EI high", "External Input", "2", "16", "High", "Txt_High", "Txt_Total", "6"},
        {"EO average", "External Output", "3", "6", "Average", "Txt_Avg1", "Txt_Total1", "5"},
        {"EQ high", "External Query", "4", "6", "High", "Txt_High2", "Txt_Total2", "6"},
        {"ILF average", "Internal Logical File", "1", "51", "Average", "Txt_Avg3", "Txt_Total3",
         "10"},
        {"EIF low", "External Interface File", "5", "19", "Low", "Txt_Low4", "Txt_Total4", "5"},
        {"EIF high, leading zero", "External Interface File", "06", "020", "High", "Txt_High4",
         "Txt_Total4", "10"},
    };
    for (const Case& c : cases)
        QTest::newRow(c.row) << QString::fromLatin1(c.type) << QString::fromLatin1(c.ftrs)
                             << QString::fromLatin1(c.dets) << QString::fromLatin1(c.complexity)
                             << QString::fromLatin1(c.gridBox) << QString::fromLatin1(c.totalBox)
                             << QString::fromLatin1(c.total);
}

void TestComponentEntry::componentsOfEachType() {
    QFETCH(QString, type);
    QFETCH(QString, ftrs);
    QFETCH(QString, dets);
    QFETCH(QString, complexity);
    QFETCH(QString, gridBox);
    QFETCH(QString, totalBox);
    QFETCH(QString, total);
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    // enter_component fills the entry and saves; P1 is the only project, so it is the chosen one.
    d.enter_component(QStringLiteral("Orders"), QStringLiteral("Order entry"), type, ftrs, dets);

    // On failure the message texts are printed, since any message means the save was refused.
    QVERIFY2(d.messages.shown().isEmpty(), qPrintable(d.messages.texts().join(u'\n')));
    // Reads the raw columns, so the check covers what was stored and not what the window shows.
    const Result<QList<QSqlRecord>> rows = select_rows(
        d.folder.db(),
        QStringLiteral(
            "select fqm_xv_projectid, fqm_xv_module, fqm_xv_comp_desc, fqm_xv_comp_type, "
            "fqm_xv_comp_complexity, fqm_xv_ftrs, fqm_xv_dets, fqm_xv_recno from tqmxv_component"));
    QVERIFY2(rows, qPrintable(rows.error));
    QCOMPARE(rows.value.size(), 1);
    const QSqlRecord& row = rows.value[0];
    QCOMPARE(row.value(0).toString(), QStringLiteral("P1"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("Orders"));
    QCOMPARE(row.value(2).toString(), QStringLiteral("Order entry"));
    QCOMPARE(row.value(3).toString(), type);
    QCOMPARE(row.value(4).toString(), complexity);
    // Counts are compared as numbers, so the zero-padded row must have stored 6 and 20.
    QCOMPARE(row.value(5).toInt(), ftrs.toInt());
    QCOMPARE(row.value(6).toInt(), dets.toInt());
    // The record number column stays null for a new component.
    QVERIFY(row.isNull(7));

    // The grid shows the one component; the entry is emptied, module and type stay.
    QCOMPARE(d.text(gridBox), QStringLiteral("1"));
    // The type's total box and the unadjusted total agree, since this is the only component.
    QCOMPARE(d.text(totalBox), total);
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), total);
    // Every other count box must read 0, which catches a count landing in the wrong cell.
    const auto boxes = d.window->entry_tab->summary->count_boxes();
    for (const QLineEdit* box : boxes)
        if (box->objectName() != gridBox)
            QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(d.text(kName), QString());
    QCOMPARE(d.text(kFtrs), QString());
    QCOMPARE(d.text(kDets), QString());
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Orders"));
    QCOMPARE(d.combo(kType)->currentText(), type);
    // The report row holds the count and the totals as numbers.
    const auto cell = std::find_if(boxes.begin(), boxes.end(), [&](const QLineEdit* box) {
        return box->objectName() == gridBox;
    });
    const QString column = kCountColumns[cell - boxes.begin()];
    // The save also writes a report_fp row for P1 holding that count.
    QCOMPARE(
        d.folder
            .value(QStringLiteral("select %1 from report_fp where projectid = 'P1'").arg(column))
            .toDouble(),
        1.0);
    // No project filter here; with a single project, the value read is P1's.
    QCOMPARE(d.folder.value(QStringLiteral("select T_UnadjFP from report_fp")).toDouble(),
             total.toDouble());
}

void TestComponentEntry::sameNameAndModuleUpdatesAnotherModuleAdds() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_project(QStringLiteral("P2"), QStringLiteral("Beta"));
    // P2 holds the same module and name; the last check expects its DETs to still read 1.
    d.add_component(QStringLiteral("P2"), QStringLiteral("Orders"), QStringLiteral("Order entry"),
                    QStringLiteral("External Input"), QStringLiteral("Low"));
    d.open();
    // The second entry with the same module and name replaces the first, leaving one P1 row with
    // 16 DETs and High.
    d.enter_component("Orders", "Order entry", "External Input", "2", "4");
    d.enter_component("Orders", "Order entry", "External Input", "2", "16");
    // Joins DETs and complexity into one string, ordered by rowid so that the first stored Orders
    // row is the one read.
    const QString select =
        QStringLiteral("select fqm_xv_dets || '/' || fqm_xv_comp_complexity from tqmxv_component "
                       "where fqm_xv_projectid = 'P1' and fqm_xv_module = ? order by rowid");
    const QString ofP1 =
        QStringLiteral("select count(*) from tqmxv_component where fqm_xv_projectid = 'P1'");
    QCOMPARE(d.folder.count(ofP1), 1);
    QCOMPARE(d.folder.value(select, {QStringLiteral("Orders")}).toString(),
             QStringLiteral("16/High"));
    // The grid shows only the new complexity; the earlier Low is replaced, not counted twice.
    QCOMPARE(d.text(QStringLiteral("Txt_High")), QStringLiteral("1"));
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("0"));

    // Another module, and a name differing only in letter case, each add a component.
    d.enter_component("Billing", "Order entry", "External Input", "1", "1");
    d.enter_component("Orders", "order entry", "External Input", "1", "1");
    // Three P1 rows: the updated one plus the two new ones.
    QCOMPARE(d.folder.count(ofP1), 3);
    QCOMPARE(d.folder.value(select, {QStringLiteral("Orders")}).toString(),
             QStringLiteral("16/High"));
    // Both additions have 1 FTR and 1 DET, so both count as low inputs.
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("2"));
    // The other project's component of the same module and name is untouched.
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_dets from tqmxv_component where "
                                       "fqm_xv_projectid = 'P2'"))
                 .toInt(),
             1);
}

// Each row leaves one entry blank or zero and names the expected message and the widget that must
// take focus. The first row leaves everything empty yet expects only the module message, so the
// module is checked before the other fields.
void TestComponentEntry::validation_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ftrs");
    QTest::addColumn<QString>("dets");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A module made only of blanks is refused as blank.
    QTest::newRow("module of blanks") << "   "
                                      << ""
                                      << "External Input"
                                      << ""
                                      << ""
                                      << "Module Name is blank" << kModule;
    QTest::newRow("name of blanks") << "Orders"
                                    << "  "
                                    << "External Input"
                                    << "1"
                                    << "1"
                                    << "Function Point Name is blank" << kName;
    QTest::newRow("FTRs empty") << "Orders"
                                << "Entry"
                                << "External Input"
                                << ""
                                << "1"
                                << "FTRs box is blank or zero" << kFtrs;
    // On an internal logical file the box is captioned RETs, yet the expected message still names
    // FTRs; "00" reads as zero.
    QTest::newRow("RETs zero") << "Orders"
                               << "Entry"
                               << "Internal Logical File"
                               << "00"
                               << "1"
                               << "FTRs box is blank or zero" << kFtrs;
    QTest::newRow("DETs zero") << "Orders"
                               << "Entry"
                               << "External Query"
                               << "3"
                               << "0"
                               << "DETs box is blank or zero" << kDets;
    QTest::newRow("DETs empty") << "Orders"
                                << "Entry"
                                << "External Query"
                                << "3"
                                << ""
                                << "DETs box is blank or zero" << kDets;
}

void TestComponentEntry::validation() {
    QFETCH(QString, module);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, ftrs);
    QFETCH(QString, dets);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.enter_component(module, name, type, ftrs, dets);

    // Exactly one message, an information box titled Quorva.
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Information);
    QCOMPARE(d.messages.shown()[0].title, QStringLiteral("Quorva"));
    QCOMPARE(d.messages.last_text(), message);
    // The module is a combo and the other fields are line edits, hence the two lookups.
    QWidget* expected = focus == kModule ? static_cast<QWidget*>(d.combo(kModule))
                                         : static_cast<QWidget*>(d.box(focus));
    QCOMPARE(GuiDriver::focused(), expected);
    // Nothing reaches either table when the save is refused.
    QCOMPARE(components(d), 0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
    // Nothing typed is lost.
    QCOMPARE(d.text(kName), name);
    QCOMPARE(d.text(kFtrs), ftrs);
    QCOMPARE(d.text(kDets), dets);
}

// Both pastes hold characters the count boxes' key filter would drop. "0.5" stores as a whole 0
// and "-3" is below one, so each gets the blank-or-zero message.
void TestComponentEntry::pastedCountsAreJudgedAsStored_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    QTest::newRow("a fraction of one DET") << kDets << "0.5"
                                           << "DETs box is blank or zero";
    QTest::newRow("a negative FTR count") << kFtrs << "-3"
                                          << "FTRs box is blank or zero";
}

// Pasted text passes no key filter: the save judges the whole number that would be stored.
void TestComponentEntry::pastedCountsAreJudgedAsStored() {
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    // type_component fills the entry without saving, with valid counts 2 and 3.
    d.type_component(QStringLiteral("Orders"), QStringLiteral("Entry"),
                     QStringLiteral("External Input"), QStringLiteral("2"), QStringLiteral("3"));
    // Ctrl+V pastes from the system clipboard over the selected text.
    QApplication::clipboard()->setText(pasted);
    d.box(box)->setFocus();
    d.box(box)->selectAll();
    QTest::keyClick(d.box(box), Qt::Key_V, Qt::ControlModifier);
    // The pasted text is kept as is, which shows the key filter did not run.
    QCOMPARE(d.text(box), pasted);
    d.click(kSave);
    QCOMPARE(d.messages.texts(), QStringList{message});
    // Focus returns to the offending box, and its text is left as pasted.
    QCOMPARE(GuiDriver::focused(), d.box(box));
    QCOMPARE(d.text(box), pasted);
    QCOMPARE(components(d), 0);
}

void TestComponentEntry::enterPressesSave() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.type_component(QStringLiteral("Orders"), QStringLiteral("Order entry"),
                     QStringLiteral("External Input"), QStringLiteral("1"), QStringLiteral("3"));
    // Return in the DETs box saves through the default button.
    GuiDriver::press(Qt::Key_Return, d.box(kDets));
    QCOMPARE(components(d), 1);
    QCOMPARE(d.text(kName), QString());
    // Enter in the module box with the rest empty reaches "Save" too.
    GuiDriver::press(Qt::Key_Return, d.module_box());
    // The module box still holds Orders from the first save, so the module check passes and the
    // save stops at the blank name.
    QCOMPARE(d.messages.last_text(), QStringLiteral("Function Point Name is blank"));
    QCOMPARE(d.combo(kModule)->count(), 0); // a typed module joins the list only later
}

void TestComponentEntry::countLabelSwitch() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    // Label31 is the caption bound to the FTRs box.
    QLabel* label = d.find<QLabel>(QStringLiteral("Label31"));
    QCOMPARE(label->text(), QStringLiteral("FTRs"));
    QCOMPARE(label->buddy(), d.box(kFtrs));
    d.type(kFtrs, QStringLiteral("7"));
    // Internal and external files count record element types instead, so the caption and both
    // tooltips switch while the typed number stays.
    d.choose(kType, QStringLiteral("Internal Logical File"));
    QCOMPARE(label->text(), QStringLiteral("RETs"));
    QCOMPARE(label->toolTip(), QStringLiteral("Record Element Types"));
    QCOMPARE(d.box(kFtrs)->toolTip(), QStringLiteral("Record Element Types"));
    QCOMPARE(d.text(kFtrs), QStringLiteral("7"));
    d.choose(kType, QStringLiteral("External Interface File"));
    QCOMPARE(label->text(), QStringLiteral("RETs"));
    // Going back to a transaction type restores the FTRs caption and tooltips.
    d.choose(kType, QStringLiteral("External Query"));
    QCOMPARE(label->text(), QStringLiteral("FTRs"));
    QCOMPARE(label->toolTip(), QStringLiteral("No. of File Types Referenced"));
    QCOMPARE(d.box(kFtrs)->toolTip(), QStringLiteral("No. of File Types Referenced"));
}

void TestComponentEntry::countBoxesTakeDigitsUpToTheirLimit() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    // Only digits pass, and the two-digit limit keeps 1 and 2 out of 1, 2 and 3.
    d.type(kFtrs, QStringLiteral("a-1.+23"));
    QCOMPARE(d.text(kFtrs), QStringLiteral("12"));
    GuiDriver::press(Qt::Key_Backspace, d.box(kFtrs));
    QCOMPARE(d.text(kFtrs), QStringLiteral("1"));
    // Blanks and commas are dropped too; of 9, 8, 7 and 6, the three-digit limit keeps 987.
    d.type(kDets, QStringLiteral("9x8 7,6"));
    QCOMPARE(d.text(kDets), QStringLiteral("987"));

    // Entering a box selects its text without the surrounding blanks, so typing replaces it.
    d.type(kName, QStringLiteral("Order entry  "));
    // Leaving and then re-entering the name box triggers the selection made on entry.
    d.box(kFtrs)->setFocus();
    d.box(kName)->setFocus();
    QCOMPARE(d.box(kName)->selectedText(), QStringLiteral("Order entry"));
}

void TestComponentEntry::listsShowOnlyTheirTypeNumberedInStoredOrder() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_project(QStringLiteral("P2"), QStringLiteral("Beta"));
    // Added out of module order and mixed with another type and another project, so the list must
    // keep stored order and filter by both project and type.
    d.add_component("P1", "Zeta", "Find order", "External Query", "High");
    d.add_component("P1", "Alpha", "Order file", "Internal Logical File", "Low");
    d.add_component("P2", "Alpha", "Other project", "External Query", "Low");
    d.add_component("P1", "Alpha", "Find customer", "External Query", "Low");
    d.add_component("P1", "Mid", "Find invoice", "External Query", "Average");
    d.open();

    // Tab 3 holds the query list.
    d.show_tab(kTabs, 3);
    QCOMPARE(d.window->current_list_type(), QStringLiteral("External Query"));
    // Rows read "number|module|component|complexity", numbered from 1 in the order they were added
    // rather than sorted by module.
    QCOMPARE(d.rows(QStringLiteral("Lvw_EQ")),
             (QStringList{"1|Zeta|Find order|High", "2|Alpha|Find customer|Low",
                          "3|Mid|Find invoice|Average"}));
    // The input list stays empty, since no component of that type exists.
    QCOMPARE(d.rows(QStringLiteral("Lvw_EI")), QStringList());

    // A list is filled again each time its tab becomes current.
    d.add_component("P1", "Alpha", "Find payment", "External Query", "Low");
    d.show_tab(kTabs, 4);
    QCOMPARE(d.rows(QStringLiteral("Lvw_ILF")), QStringList{"1|Alpha|Order file|Low"});
    d.show_tab(kTabs, 3);
    // Back on tab 3, the new component shows as the fourth row.
    QCOMPARE(d.rows(QStringLiteral("Lvw_EQ")).size(), 4);
    QCOMPARE(d.rows(QStringLiteral("Lvw_EQ")).last(), QStringLiteral("4|Alpha|Find payment|Low"));
}

void TestComponentEntry::doubleClickLoadsAndReturnsToTheSummary() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    // Two outputs; Billing sorts first, so it is the module shown on opening.
    d.add_component("P1", "Billing", "Invoice print", "External Output", "Average", 3, 12);
    d.add_component("P1", "Shipping", "Labels", "External Output", "Low", 1, 2);
    d.open();
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Billing"));
    d.show_tab(kTabs, 2);
    // Row 1 is the second row, the Shipping component.
    d.double_click_row(QStringLiteral("Lvw_EO"), 1);

    // Loading switches back to the summary tab and fills every entry field from the row.
    QCOMPARE(d.tabs(kTabs)->currentIndex(), 0);
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Shipping"));
    QCOMPARE(d.text(kName), QStringLiteral("Labels"));
    QCOMPARE(d.text(kFtrs), QStringLiteral("1"));
    QCOMPARE(d.text(kDets), QStringLiteral("2"));
    QCOMPARE(d.combo(kType)->currentText(), QStringLiteral("External Output"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label31"))->text(), QStringLiteral("FTRs"));
    // A loaded component shows Delete.
    QVERIFY(!d.button(kDelete)->isHidden());

    // Saving the loaded component with new counts updates it and hides "Delete".
    d.type(kDets, QStringLiteral("20"));
    // With 1 FTR and 20 DETs, the output becomes Average.
    d.click(kSave);
    QVERIFY(d.button(kDelete)->isHidden());
    // Still two rows: the save updated Labels rather than adding a new one.
    QCOMPARE(components(d), 2);
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_comp_complexity from tqmxv_component "
                                       "where fqm_xv_comp_desc = 'Labels'"))
                 .toString(),
             QStringLiteral("Average"));
}

void TestComponentEntry::deleteAsksAndOnlyOkDeletes() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice file", "Internal Logical File", "High", 6, 20);
    d.add_component("P1", "Billing", "Rates", "External Interface File", "Low", 1, 1);
    d.open();
    // The high internal file is counted in the grid before the delete.
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("1"));
    d.show_tab(kTabs, 4);
    d.double_click_row(QStringLiteral("Lvw_ILF"), 0);
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label31"))->text(), QStringLiteral("RETs"));

    // The next question is answered No.
    d.messages.answer(false);
    d.click(kDelete);
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Question);
    QCOMPARE(d.messages.shown()[0].title, QStringLiteral("Quorva"));
    // The question names the component after "You are Deleting :".
    QCOMPARE(d.messages.last_text(), QStringLiteral("You are Deleting :Invoice file"));
    // Answering No leaves the row, the entry and the Delete button as they were.
    QCOMPARE(components(d), 2);
    QVERIFY(!d.button(kDelete)->isHidden());
    QCOMPARE(d.text(kName), QStringLiteral("Invoice file"));

    d.click(kDelete); // answered OK
    // A second question was asked, and this time the row goes.
    QCOMPARE(d.messages.shown().size(), 2);
    QCOMPARE(components(d), 1);
    QCOMPARE(
        d.folder.value(QStringLiteral("select fqm_xv_comp_desc from tqmxv_component")).toString(),
        QStringLiteral("Rates"));
    // After the delete, the entry empties and Delete hides, as after a clear.
    QVERIFY(d.button(kDelete)->isHidden());
    QCOMPARE(d.text(kName), QString());
    QCOMPARE(d.text(kFtrs), QString());
    QCOMPARE(d.text(kDets), QString());
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("0"));
    // Only Rates is left, a low interface file worth 5.
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("5"));
    // A delete writes no figures.
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
}

void TestComponentEntry::renamedComponentIsNotDeleted() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice", "External Input", "Low");
    d.open();
    d.show_tab(kTabs, 1);
    d.double_click_row(QStringLiteral("Lvw_EI"), 0);
    // Delete matches on the name in the box, so renaming it first leaves the stored Invoice
    // untouched.
    d.type(kName, QStringLiteral("Invoices"));
    d.click(kDelete);
    // The question still appears, showing the typed name.
    QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("You are Deleting :Invoices")});
    QCOMPARE(components(d), 1);
    // Delete hides even though nothing was deleted.
    QVERIFY(d.button(kDelete)->isHidden());

    // "Delete" with an empty name only hides itself.
    d.show_tab(kTabs, 1);
    d.double_click_row(QStringLiteral("Lvw_EI"), 0);
    d.type(kName, QStringLiteral("  "));
    d.click(kDelete);
    QVERIFY(d.button(kDelete)->isHidden());
    // Still one message, so no question was asked this time.
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(components(d), 1);
}

void TestComponentEntry::clearEmptiesTheEntryAndHidesDelete() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice", "External Query", "Low", 2, 3);
    d.open();
    d.show_tab(kTabs, 3);
    d.double_click_row(QStringLiteral("Lvw_EQ"), 0);
    // Clear empties only the name and the counts; it asks nothing and deletes nothing.
    d.click(QStringLiteral("cmd_clear"));
    QCOMPARE(d.text(kName), QString());
    QCOMPARE(d.text(kFtrs), QString());
    QCOMPARE(d.text(kDets), QString());
    QVERIFY(d.button(kDelete)->isHidden());
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Billing"));
    QCOMPARE(d.combo(kType)->currentText(), QStringLiteral("External Query"));
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(components(d), 1);
}

void TestComponentEntry::namesWithApostrophes() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    // Quotes and a trailing comment marker must be stored and matched literally.
    const QString module = QStringLiteral("O'Brien's desk");
    const QString name = QStringLiteral("Customer's orders') --");
    d.enter_component(module, name, "External Input", "1", "1");
    d.enter_component(module, name, "External Input", "3", "5"); // updates the same row
    // Neither save raises a message.
    QVERIFY(d.messages.shown().isEmpty());
    // Bound parameters look up the row, so this check does not depend on quoting.
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                           "fqm_xv_module = ? and fqm_xv_comp_desc = ?"),
                            {module, name}),
             1);
    d.show_tab(kTabs, 1);
    // Three FTRs and 5 DETs make this input High.
    QCOMPARE(d.rows(QStringLiteral("Lvw_EI")), QStringList{"1|" + module + "|" + name + "|High"});
    d.double_click_row(QStringLiteral("Lvw_EI"), 0);
    QCOMPARE(d.text(kName), name);
    QCOMPARE(d.combo(kModule)->currentText(), module);
    QCOMPARE(d.text(kDets), QStringLiteral("5"));
    d.click(kDelete);
    // The question names the component exactly, quotes included, and the row is then removed.
    QCOMPARE(d.messages.last_text(), QStringLiteral("You are Deleting :") + name);
    QCOMPARE(components(d), 0);
}

void TestComponentEntry::withoutProjectsNothingIsWritten() {
    FrmEstimatorsDriver& d = *driver_;
    // No project is added, so the window opens with none.
    d.open();
    QCOMPARE(d.combo(QStringLiteral("cmb_projname"))->count(), 0);
    QVERIFY(!d.window->has_project());
    // Count boxes stay empty rather than showing 0 when there is no project.
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QString());
    // The save is refused with one information message that mentions having no project.
    d.enter_component("Orders", "Order entry", "External Input", "1", "1");
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Information);
    QVERIFY(d.messages.last_text().contains(QStringLiteral("no project")));
    QCOMPARE(d.text(kName), QStringLiteral("Order entry")); // nothing typed is lost

    // Saving the project, visiting the input and ratings tabs, saving a rating and returning to
    // the summary together raise two more messages.
    d.click(QStringLiteral("Save_Project"));
    d.show_tab(kTabs, 1);
    d.show_tab(kTabs, 6);
    d.click(QStringLiteral("cmd_Vsave"));
    d.show_tab(kTabs, 0);
    QCOMPARE(d.messages.shown().size(), 3);
    // None of the four tables gains a row.
    for (const char* table : {"tqmxv_component", "report_fp", "tqmxv_VAF", "project"})
        QCOMPARE(d.folder.count(QStringLiteral("select count(*) from %1").arg(table)), 0);
}

// Builds a main that creates the application object and runs every slot of the test class.
QTEST_MAIN(TestComponentEntry)
#include "tst_component_entry.moc"
