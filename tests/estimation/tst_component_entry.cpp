// The estimate window's component entry: the window as it opens, project selection, entering,
// updating, listing, loading and deleting components.
#include "estimator_driver.h"

#include "db/sql.h"

#include <algorithm>

using namespace quorva;

namespace {
const QString kModule = QStringLiteral("cmb_module_name");
const QString kName = QStringLiteral("Txt_comp_Desc");
const QString kFtrs = QStringLiteral("txt_ftrs");
const QString kDets = QStringLiteral("txt_dets");
const QString kSave = QStringLiteral("Cmd_Save");
const QString kDelete = QStringLiteral("cmd_delete");
} // namespace

class TestComponentEntry : public QObject {
    Q_OBJECT
private slots:
    void windowAsItOpens();
    void projectSelectionFillsModulesAndProductivity();
    void componentsOfEachType_data();
    void componentsOfEachType();
    void sameNameAndModuleUpdatesAnotherModuleAdds();
    void validation_data();
    void validation();
    void pastedFractionIsNotACount();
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
};

void TestComponentEntry::windowAsItOpens() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    QCOMPARE(d.window->windowTitle(), QStringLiteral("Function Points"));
    QCOMPARE(d.window->heading->text(), QStringLiteral("Effort Estimation Function Points "));
    QVERIFY(!d.window->heading->isEnabled());

    const QStringList captions{QStringLiteral(" Estimate Summary"),
                               QStringLiteral(" EI"),
                               QStringLiteral("EO"),
                               QStringLiteral("EQ"),
                               QStringLiteral("ILF"),
                               QStringLiteral("EIF"),
                               QStringLiteral("VAF")};
    QCOMPARE(d.tabs()->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(d.tabs()->tabText(i), captions[i]);
    QCOMPARE(d.tabs()->currentIndex(), 0);
    QCOMPARE(d.window->entry_tab->heading->text(),
             QStringLiteral(" Function Points Estimate - Summary Sheet"));
    QCOMPARE(d.window->entry_tab->Fr_Data_Entry->title(), QStringLiteral("Estimate Entry"));

    QStringList types;
    for (int i = 0; i < d.combo(QStringLiteral("cbo_comp_Type"))->count(); ++i)
        types << d.combo(QStringLiteral("cbo_comp_Type"))->itemText(i);
    QCOMPARE(types, (QStringList{"External Input", "External Output", "External Query",
                                 "Internal Logical File", "External Interface File"}));
    QCOMPARE(d.combo(QStringLiteral("cbo_comp_Type"))->currentIndex(), 0);
    QCOMPARE(d.box(kName)->maxLength(), 50);
    QCOMPARE(d.box(kDets)->toolTip(), QStringLiteral("No. of Data Elements"));
    QVERIFY(d.button(kDelete)->isHidden());
    QCOMPARE(d.button(kSave)->text(), QStringLiteral("Save"));
    QCOMPARE(d.button(QStringLiteral("cmd_clear"))->text(), QStringLiteral("Clear"));
    QCOMPARE(d.button(kDelete)->text(), QStringLiteral("Delete"));
    QCOMPARE(d.button(QStringLiteral("Save_Project"))->text(), QStringLiteral("Save project"));
    QCOMPARE(d.button(QStringLiteral("cmd_Cancel"))->text(), QStringLiteral("Close Project"));

    struct ListSpec {
        const char* name;
        const char* heading;
        QStringList columns;
    };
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
        QTreeWidget* tree = d.list(QString::fromLatin1(lists[i].name));
        QCOMPARE(d.window->list_tabs[i]->heading->text(), QString::fromLatin1(lists[i].heading));
        QStringList headers;
        for (int c = 0; c < tree->columnCount(); ++c)
            headers << tree->headerItem()->text(c);
        QCOMPARE(headers, lists[i].columns);
        QCOMPARE(tree->toolTip(), QStringLiteral("Double Click to Edit/Delete"));
    }
}

void TestComponentEntry::projectSelectionFillsModulesAndProductivity() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P2"), QStringLiteral("beta"), 0.5);
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_project(QStringLiteral("P3"), QStringLiteral("Cost tool"), QStringLiteral(""));
    for (const char* module : {"billing", "Accounts", "reports", "billing"})
        d.add_component(QStringLiteral("P2"), QString::fromLatin1(module), QStringLiteral("c"),
                        QStringLiteral("External Input"), QStringLiteral("Low"));
    d.add_component(QStringLiteral("P1"), QStringLiteral("Other"), QStringLiteral("c"),
                    QStringLiteral("External Input"), QStringLiteral("Low"));
    d.open();

    QComboBox* projects = d.combo(QStringLiteral("cmb_projname"));
    QCOMPARE(projects->count(), 3);
    QCOMPARE(projects->itemText(0), QStringLiteral("Alpha")); // sorted, letter case ignored
    QCOMPARE(projects->itemText(1), QStringLiteral("beta"));
    QCOMPARE(d.window->project_id(), QStringLiteral("P1"));
    QCOMPARE(d.text(QStringLiteral("Txt_Productivity")), QStringLiteral("0.65"));

    d.choose(QStringLiteral("cmb_projname"), QStringLiteral("beta"));
    QCOMPARE(d.window->project_id(), QStringLiteral("P2"));
    QCOMPARE(d.text(QStringLiteral("Txt_Productivity")), QStringLiteral("0.5"));
    QComboBox* modules = d.combo(kModule);
    QCOMPARE(modules->count(), 3);
    QCOMPARE(modules->itemText(0), QStringLiteral("Accounts"));
    QCOMPARE(modules->itemText(1), QStringLiteral("billing"));
    QCOMPARE(modules->itemText(2), QStringLiteral("reports"));
    QCOMPARE(modules->currentText(), QStringLiteral("Accounts"));
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("4"));

    // A project without components and with an empty productivity.
    d.choose(QStringLiteral("cmb_projname"), QStringLiteral("Cost tool"));
    QCOMPARE(d.combo(kModule)->count(), 0);
    QCOMPARE(d.combo(kModule)->currentText(), QString());
    QCOMPARE(d.text(QStringLiteral("Txt_Productivity")), QStringLiteral("0.65"));
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("0"));
}

void TestComponentEntry::componentsOfEachType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ftrs");
    QTest::addColumn<QString>("dets");
    QTest::addColumn<QString>("complexity");
    QTest::addColumn<QString>("gridBox");
    QTest::addColumn<QString>("totalBox");
    QTest::addColumn<QString>("total");
    QTest::newRow("EI low") << "External Input"
                            << "1"
                            << "15"
                            << "Low"
                            << "Txt_Low"
                            << "Txt_Total"
                            << "3";
    QTest::newRow("EI high") << "External Input"
                             << "2"
                             << "16"
                             << "High"
                             << "Txt_High"
                             << "Txt_Total"
                             << "6";
    QTest::newRow("EO average") << "External Output"
                                << "3"
                                << "6"
                                << "Average"
                                << "Txt_Avg1"
                                << "Txt_Total1"
                                << "5";
    QTest::newRow("EQ high") << "External Query"
                             << "4"
                             << "6"
                             << "High"
                             << "Txt_High2"
                             << "Txt_Total2"
                             << "6";
    QTest::newRow("ILF average") << "Internal Logical File"
                                 << "1"
                                 << "51"
                                 << "Average"
                                 << "Txt_Avg3"
                                 << "Txt_Total3"
                                 << "10";
    QTest::newRow("EIF low") << "External Interface File"
                             << "5"
                             << "19"
                             << "Low"
                             << "Txt_Low4"
                             << "Txt_Total4"
                             << "5";
    QTest::newRow("EIF high, leading zero") << "External Interface File"
                                            << "06"
                                            << "020"
                                            << "High"
                                            << "Txt_High4"
                                            << "Txt_Total4"
                                            << "10";
}

void TestComponentEntry::componentsOfEachType() {
    QFETCH(QString, type);
    QFETCH(QString, ftrs);
    QFETCH(QString, dets);
    QFETCH(QString, complexity);
    QFETCH(QString, gridBox);
    QFETCH(QString, totalBox);
    QFETCH(QString, total);
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.enter_component(QStringLiteral("Orders"), QStringLiteral("Order entry"), type, ftrs, dets);

    QVERIFY2(d.messages.shown().isEmpty(), qPrintable(d.messages.texts().join(u'\n')));
    const auto rows = select_rows(
        d.folder.db(),
        QStringLiteral(
            "select fqm_xv_projectid, fqm_xv_module, fqm_xv_comp_desc, fqm_xv_comp_type, "
            "fqm_xv_comp_complexity, fqm_xv_ftrs, fqm_xv_dets, fqm_xv_recno from tqmxv_component"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value(0).toString(), QStringLiteral("P1"));
    QCOMPARE(rows[0].value(1).toString(), QStringLiteral("Orders"));
    QCOMPARE(rows[0].value(2).toString(), QStringLiteral("Order entry"));
    QCOMPARE(rows[0].value(3).toString(), type);
    QCOMPARE(rows[0].value(4).toString(), complexity);
    QCOMPARE(rows[0].value(5).toInt(), ftrs.toInt());
    QCOMPARE(rows[0].value(6).toInt(), dets.toInt());
    QVERIFY(rows[0].isNull(7));

    // The grid shows the one component; the entry is emptied, module and type stay.
    QCOMPARE(d.text(gridBox), QStringLiteral("1"));
    QCOMPARE(d.text(totalBox), total);
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), total);
    for (const QLineEdit* box : d.window->entry_tab->summary->count_boxes())
        if (box->objectName() != gridBox)
            QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(d.text(kName), QString());
    QCOMPARE(d.text(kFtrs), QString());
    QCOMPARE(d.text(kDets), QString());
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Orders"));
    QCOMPARE(d.combo(QStringLiteral("cbo_comp_Type"))->currentText(), type);
    // The report row holds the count and the totals as numbers.
    const auto boxes = d.window->entry_tab->summary->count_boxes();
    const auto cell = std::find_if(boxes.begin(), boxes.end(), [&](const QLineEdit* box) {
        return box->objectName() == gridBox;
    });
    const QString column = kCountColumns[cell - boxes.begin()];
    QCOMPARE(
        d.folder
            .value(QStringLiteral("select %1 from report_fp where projectid = 'P1'").arg(column))
            .toDouble(),
        1.0);
    QCOMPARE(d.folder.value(QStringLiteral("select T_UnadjFP from report_fp")).toDouble(),
             total.toDouble());
}

void TestComponentEntry::sameNameAndModuleUpdatesAnotherModuleAdds() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_project(QStringLiteral("P2"), QStringLiteral("Beta"));
    d.add_component(QStringLiteral("P2"), QStringLiteral("Orders"), QStringLiteral("Order entry"),
                    QStringLiteral("External Input"), QStringLiteral("Low"));
    d.open();
    d.enter_component("Orders", "Order entry", "External Input", "2", "4");
    d.enter_component("Orders", "Order entry", "External Input", "2", "16");
    const QString select =
        QStringLiteral("select fqm_xv_dets || '/' || fqm_xv_comp_complexity from tqmxv_component "
                       "where fqm_xv_projectid = 'P1' and fqm_xv_module = ? order by rowid");
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                           "fqm_xv_projectid = 'P1'")),
             1);
    QCOMPARE(d.folder.value(select, {QStringLiteral("Orders")}).toString(),
             QStringLiteral("16/High"));
    QCOMPARE(d.text(QStringLiteral("Txt_High")), QStringLiteral("1"));
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("0"));

    // Another module, and a name differing only in letter case, each add a component.
    d.enter_component("Billing", "Order entry", "External Input", "1", "1");
    d.enter_component("Orders", "order entry", "External Input", "1", "1");
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                           "fqm_xv_projectid = 'P1'")),
             3);
    QCOMPARE(d.folder.value(select, {QStringLiteral("Orders")}).toString(),
             QStringLiteral("16/High"));
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("2"));
    // The other project's component of the same module and name is untouched.
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_dets from tqmxv_component where "
                                       "fqm_xv_projectid = 'P2'"))
                 .toInt(),
             1);
}

void TestComponentEntry::validation_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ftrs");
    QTest::addColumn<QString>("dets");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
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
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.enter_component(module, name, type, ftrs, dets);

    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Information);
    QCOMPARE(d.messages.shown()[0].title, QStringLiteral("Quorva"));
    QCOMPARE(d.messages.last_text(), message);
    QWidget* expected = focus == kModule ? static_cast<QWidget*>(d.combo(kModule))
                                         : static_cast<QWidget*>(d.box(focus));
    QCOMPARE(d.focused(), expected);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 0);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
    // Nothing typed is lost.
    QCOMPARE(d.text(kName), name);
    QCOMPARE(d.text(kDets), dets);
}

void TestComponentEntry::pastedFractionIsNotACount() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    EstimatorDriver::type_into(d.combo(kModule)->lineEdit(), QStringLiteral("Orders"));
    d.type(kName, QStringLiteral("Entry"));
    d.type(kFtrs, QStringLiteral("2"));
    d.box(kDets)->selectAll();
    d.box(kDets)->insert(QStringLiteral("0.5")); // pasted: the key filter never sees it
    d.click(QStringLiteral("Cmd_Save"));
    QCOMPARE(d.messages.last_text(), QStringLiteral("DETs box is blank or zero"));
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 0);
}

void TestComponentEntry::enterPressesSave() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    EstimatorDriver::type_into(d.combo(kModule)->lineEdit(), QStringLiteral("Orders"));
    d.type(kName, QStringLiteral("Order entry"));
    d.type(kFtrs, QStringLiteral("1"));
    d.type(kDets, QStringLiteral("3"));
    QTest::keyClick(d.box(kDets), Qt::Key_Return);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    QCOMPARE(d.text(kName), QString());
    // Enter in the module box with the rest empty reaches "Save" too.
    QTest::keyClick(d.combo(kModule)->lineEdit(), Qt::Key_Return);
    QCOMPARE(d.messages.last_text(), QStringLiteral("Function Point Name is blank"));
    QCOMPARE(d.combo(kModule)->count(), 0); // a typed module joins the list only later
}

void TestComponentEntry::countLabelSwitch() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    QLabel* label = d.find<QLabel>(QStringLiteral("Label31"));
    QCOMPARE(label->text(), QStringLiteral("FTRs"));
    QCOMPARE(label->buddy(), d.box(kFtrs));
    d.type(kFtrs, QStringLiteral("7"));
    d.choose(QStringLiteral("cbo_comp_Type"), QStringLiteral("Internal Logical File"));
    QCOMPARE(label->text(), QStringLiteral("RETs"));
    QCOMPARE(label->toolTip(), QStringLiteral("Record Element Types"));
    QCOMPARE(d.box(kFtrs)->toolTip(), QStringLiteral("Record Element Types"));
    QCOMPARE(d.text(kFtrs), QStringLiteral("7"));
    d.choose(QStringLiteral("cbo_comp_Type"), QStringLiteral("External Interface File"));
    QCOMPARE(label->text(), QStringLiteral("RETs"));
    d.choose(QStringLiteral("cbo_comp_Type"), QStringLiteral("External Query"));
    QCOMPARE(label->text(), QStringLiteral("FTRs"));
    QCOMPARE(label->toolTip(), QStringLiteral("No. of File Types Referenced"));
    QCOMPARE(d.box(kFtrs)->toolTip(), QStringLiteral("No. of File Types Referenced"));
}

void TestComponentEntry::countBoxesTakeDigitsUpToTheirLimit() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    d.type(kFtrs, QStringLiteral("a-1.+23"));
    QCOMPARE(d.text(kFtrs), QStringLiteral("12"));
    QTest::keyClick(d.box(kFtrs), Qt::Key_Backspace);
    QCOMPARE(d.text(kFtrs), QStringLiteral("1"));
    d.type(kDets, QStringLiteral("9x8 7,6"));
    QCOMPARE(d.text(kDets), QStringLiteral("987"));

    // Entering a box selects its text without the surrounding blanks, so typing replaces it.
    d.box(kName)->setText(QStringLiteral("Order entry"));
    d.box(kFtrs)->setFocus();
    d.box(kName)->setFocus();
    QCOMPARE(d.box(kName)->selectedText(), QStringLiteral("Order entry"));
}

void TestComponentEntry::listsShowOnlyTheirTypeNumberedInStoredOrder() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_project(QStringLiteral("P2"), QStringLiteral("Beta"));
    d.add_component("P1", "Zeta", "Find order", "External Query", "High");
    d.add_component("P1", "Alpha", "Order file", "Internal Logical File", "Low");
    d.add_component("P2", "Alpha", "Other project", "External Query", "Low");
    d.add_component("P1", "Alpha", "Find customer", "External Query", "Low");
    d.add_component("P1", "Mid", "Find invoice", "External Query", "Average");
    d.open();

    d.show_tab(3);
    QCOMPARE(d.window->current_list_type(), QStringLiteral("External Query"));
    QCOMPARE(d.rows(QStringLiteral("Lvw_EQ")),
             (QStringList{"1|Zeta|Find order|High", "2|Alpha|Find customer|Low",
                          "3|Mid|Find invoice|Average"}));
    QCOMPARE(d.list(QStringLiteral("Lvw_EI"))->topLevelItemCount(), 0);

    // A list is filled again each time its tab becomes current.
    d.add_component("P1", "Alpha", "Find payment", "External Query", "Low");
    d.show_tab(4);
    QCOMPARE(d.rows(QStringLiteral("Lvw_ILF")), QStringList{"1|Alpha|Order file|Low"});
    d.show_tab(3);
    QCOMPARE(d.rows(QStringLiteral("Lvw_EQ")).size(), 4);
    QCOMPARE(d.rows(QStringLiteral("Lvw_EQ")).last(), QStringLiteral("4|Alpha|Find payment|Low"));
}

void TestComponentEntry::doubleClickLoadsAndReturnsToTheSummary() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice print", "External Output", "Average", 3, 12);
    d.add_component("P1", "Shipping", "Labels", "External Output", "Low", 1, 2);
    d.open();
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Billing"));
    d.show_tab(2);
    d.double_click_row(QStringLiteral("Lvw_EO"), 1);

    QCOMPARE(d.tabs()->currentIndex(), 0);
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Shipping"));
    QCOMPARE(d.text(kName), QStringLiteral("Labels"));
    QCOMPARE(d.text(kFtrs), QStringLiteral("1"));
    QCOMPARE(d.text(kDets), QStringLiteral("2"));
    QCOMPARE(d.combo(QStringLiteral("cbo_comp_Type"))->currentText(),
             QStringLiteral("External Output"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label31"))->text(), QStringLiteral("FTRs"));
    QVERIFY(!d.button(kDelete)->isHidden());

    // Saving the loaded component with new counts updates it and hides "Delete".
    d.type(kDets, QStringLiteral("20"));
    d.click(kSave);
    QVERIFY(d.button(kDelete)->isHidden());
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 2);
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_comp_complexity from tqmxv_component "
                                       "where fqm_xv_comp_desc = 'Labels'"))
                 .toString(),
             QStringLiteral("Average"));
}

void TestComponentEntry::deleteAsksAndOnlyOkDeletes() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice file", "Internal Logical File", "High", 6, 20);
    d.add_component("P1", "Billing", "Rates", "External Interface File", "Low", 1, 1);
    d.open();
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("1"));
    d.show_tab(4);
    d.double_click_row(QStringLiteral("Lvw_ILF"), 0);
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label31"))->text(), QStringLiteral("RETs"));

    d.messages.answer(false);
    d.click(kDelete);
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Question);
    QCOMPARE(d.messages.shown()[0].title, QStringLiteral("Quorva"));
    QCOMPARE(d.messages.last_text(), QStringLiteral("You are Deleting :Invoice file"));
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 2);
    QVERIFY(!d.button(kDelete)->isHidden());
    QCOMPARE(d.text(kName), QStringLiteral("Invoice file"));

    d.click(kDelete); // answered OK
    QCOMPARE(d.messages.shown().size(), 2);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    QCOMPARE(
        d.folder.value(QStringLiteral("select fqm_xv_comp_desc from tqmxv_component")).toString(),
        QStringLiteral("Rates"));
    QVERIFY(d.button(kDelete)->isHidden());
    QCOMPARE(d.text(kName), QString());
    QCOMPARE(d.text(kFtrs), QString());
    QCOMPARE(d.text(kDets), QString());
    QCOMPARE(d.text(QStringLiteral("Txt_High3")), QStringLiteral("0"));
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("5"));
    // A delete writes no figures.
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from report_fp")), 0);
}

void TestComponentEntry::renamedComponentIsNotDeleted() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice", "External Input", "Low");
    d.open();
    d.show_tab(1);
    d.double_click_row(QStringLiteral("Lvw_EI"), 0);
    d.type(kName, QStringLiteral("Invoices"));
    d.click(kDelete);
    QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("You are Deleting :Invoices")});
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
    QVERIFY(d.button(kDelete)->isHidden());

    // "Delete" with an empty name only hides itself.
    d.show_tab(1);
    d.double_click_row(QStringLiteral("Lvw_EI"), 0);
    d.type(kName, QStringLiteral("  "));
    d.click(kDelete);
    QVERIFY(d.button(kDelete)->isHidden());
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
}

void TestComponentEntry::clearEmptiesTheEntryAndHidesDelete() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.add_component("P1", "Billing", "Invoice", "External Query", "Low", 2, 3);
    d.open();
    d.show_tab(3);
    d.double_click_row(QStringLiteral("Lvw_EQ"), 0);
    d.click(QStringLiteral("cmd_clear"));
    QCOMPARE(d.text(kName), QString());
    QCOMPARE(d.text(kFtrs), QString());
    QCOMPARE(d.text(kDets), QString());
    QVERIFY(d.button(kDelete)->isHidden());
    QCOMPARE(d.combo(kModule)->currentText(), QStringLiteral("Billing"));
    QCOMPARE(d.combo(QStringLiteral("cbo_comp_Type"))->currentText(),
             QStringLiteral("External Query"));
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 1);
}

void TestComponentEntry::namesWithApostrophes() {
    EstimatorDriver d;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"));
    d.open();
    const QString module = QStringLiteral("O'Brien's desk");
    const QString name = QStringLiteral("Customer's orders') --");
    d.enter_component(module, name, "External Input", "1", "1");
    d.enter_component(module, name, "External Input", "3", "5"); // updates the same row
    QVERIFY(d.messages.shown().isEmpty());
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                           "fqm_xv_module = ? and fqm_xv_comp_desc = ?"),
                            {module, name}),
             1);
    d.show_tab(1);
    QCOMPARE(d.rows(QStringLiteral("Lvw_EI")), QStringList{"1|" + module + "|" + name + "|High"});
    d.double_click_row(QStringLiteral("Lvw_EI"), 0);
    QCOMPARE(d.text(kName), name);
    QCOMPARE(d.combo(kModule)->currentText(), module);
    QCOMPARE(d.text(kDets), QStringLiteral("5"));
    d.click(kDelete);
    QCOMPARE(d.messages.last_text(), QStringLiteral("You are Deleting :") + name);
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component")), 0);
}

void TestComponentEntry::withoutProjectsNothingIsWritten() {
    EstimatorDriver d;
    d.open();
    QCOMPARE(d.combo(QStringLiteral("cmb_projname"))->count(), 0);
    QVERIFY(!d.window->has_project());
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QString());
    d.enter_component("Orders", "Order entry", "External Input", "1", "1");
    QCOMPARE(d.messages.shown().size(), 1);
    QCOMPARE(d.messages.shown()[0].kind, ScriptedMessages::Kind::Information);
    QVERIFY(d.messages.last_text().contains(QStringLiteral("no project")));
    QCOMPARE(d.text(kName), QStringLiteral("Order entry")); // nothing typed is lost

    d.click(QStringLiteral("Save_Project"));
    d.show_tab(1);
    d.show_tab(6);
    d.click(QStringLiteral("cmd_Vsave"));
    d.show_tab(0);
    QCOMPARE(d.messages.shown().size(), 3);
    for (const char* table : {"tqmxv_component", "report_fp", "tqmxv_VAF", "project"})
        QCOMPARE(d.folder.count(QStringLiteral("select count(*) from %1").arg(table)), 0);
}

QTEST_MAIN(TestComponentEntry)
#include "tst_component_entry.moc"
