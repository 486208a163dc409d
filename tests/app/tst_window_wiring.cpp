// The main window's commands open the working windows, and an estimate runs from a new project to
// its saved figures through them.
#include "app/estimator.h"
#include "estimation/frm_estimators.h"
#include "projects/frm_addnew_project.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace quorva;

namespace {

template <typename T> T* control(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("No control named %s", name);
    return child;
}

void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

QList<QWidget*> windows_of(const Estimator& frame, const QString& caption) {
    QList<QWidget*> found;
    for (QMdiSubWindow* sub : frame.mdi_area()->subWindowList())
        if (sub->widget() && sub->widget()->windowTitle() == caption)
            found << sub->widget();
    return found;
}

QStringList entries(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

class TestWindowWiring : public QObject {
    Q_OBJECT
private slots:
    void newProjectOpensAnotherWindowEachTime();
    void toolbarNewShowsTheSharedWindowWithThePlaceholder();
    void openProjectShowsOneEstimateWindowWithoutReloading();
    void anEstimateRunsFromNewProjectToSavedFigures();
};

void TestWindowWiring::newProjectOpensAnotherWindowEachTime() {
    TestAppFolder folder;
    ScriptedMessages messages;
    Estimator frame;
    QVERIFY(frame.action(Command::NewProject)->isEnabled());
    frame.action(Command::NewProject)->trigger();
    frame.action(Command::NewProject)->trigger();
    const QList<QWidget*> opened = windows_of(frame, QStringLiteral("Add New Project "));
    QCOMPARE(opened.size(), 2);
    QVERIFY(qobject_cast<Frm_AddNew_Project*>(opened[0]));
    QVERIFY(opened[0] != opened[1]);
    QVERIFY(qobject_cast<QMdiSubWindow*>(opened[1]->parentWidget())->isMaximized());
}

void TestWindowWiring::toolbarNewShowsTheSharedWindowWithThePlaceholder() {
    TestAppFolder folder;
    ScriptedMessages messages;
    Estimator frame;
    frame.show();
    QAction* newButton = frame.toolbar_action(QStringLiteral("New"));
    newButton->trigger();
    QWidget* shared = frame.mdi_area()->activeSubWindow()->widget();
    QCOMPARE(shared->windowTitle(), QStringLiteral("Add New Project"));
    auto* name = control<QLineEdit>(shared, "Txt_prjname");
    QCOMPARE(name->text(), QStringLiteral("AddNew"));
    retype(name, QStringLiteral("Payroll"));
    frame.action(Command::NewProject)->trigger(); // another window comes in front
    newButton->trigger();
    QCOMPARE(frame.mdi_area()->activeSubWindow()->widget(), shared);
    QCOMPARE(name->text(), QStringLiteral("AddNew"));
    QCOMPARE(windows_of(frame, QStringLiteral("Add New Project")).size(), 1);
}

void TestWindowWiring::openProjectShowsOneEstimateWindowWithoutReloading() {
    TestAppFolder folder;
    ScriptedMessages messages;
    folder.exec(
        "insert into project (fqm_xv_project_id, fqm_xv_project_name) values ('P1', 'One')");
    Estimator frame;
    frame.show();
    QWidget* estimate = frame.run(Command::OpenProject);
    QVERIFY(qobject_cast<Frm_Estimators*>(estimate));
    QCOMPARE(estimate->windowTitle(), QStringLiteral("Function Points"));
    QVERIFY(qobject_cast<QMdiSubWindow*>(estimate->parentWidget())->isMaximized());
    auto* projects = control<QComboBox>(estimate, "cmb_projname");
    QCOMPARE(entries(projects), QStringList{"One"});

    folder.exec(
        "insert into project (fqm_xv_project_id, fqm_xv_project_name) values ('P2', 'Two')");
    frame.action(Command::NewProject)->trigger();
    QCOMPARE(frame.run(Command::OpenProject), estimate);
    QCOMPARE(frame.mdi_area()->activeSubWindow()->widget(), estimate);
    QCOMPARE(entries(projects), QStringList{"One"}); // kept as it was, not reloaded

    // Minimised, it comes back maximised as it was.
    auto* frameOfEstimate = qobject_cast<QMdiSubWindow*>(estimate->parentWidget());
    frameOfEstimate->showMinimized();
    QCOMPARE(frame.run(Command::OpenProject), estimate);
    QVERIFY(frameOfEstimate->isMaximized());
    QVERIFY(!frameOfEstimate->isMinimized());

    // Closed and opened again, it loads afresh.
    control<QPushButton>(estimate, "cmd_Cancel")->click();
    QTRY_VERIFY(windows_of(frame, QStringLiteral("Function Points")).isEmpty());
    QWidget* again = frame.run(Command::OpenProject);
    QCOMPARE(entries(control<QComboBox>(again, "cmb_projname")), (QStringList{"One", "Two"}));
}

void TestWindowWiring::anEstimateRunsFromNewProjectToSavedFigures() {
    TestAppFolder folder;
    ScriptedMessages messages;
    Estimator frame;
    frame.show();
    QApplication::setActiveWindow(&frame);

    // A new project, saved from File > New Project.
    QWidget* add = frame.run(Command::NewProject);
    retype(control<QLineEdit>(add, "Txt_prjname"), QStringLiteral("Payroll"));
    retype(control<QLineEdit>(add, "txtprjid"), QStringLiteral("PAY-1"));
    auto* ends = control<QDateEdit>(add, "DTPicker2");
    ends->setDate(ends->date().addDays(1));
    control<QPushButton>(add, "cmdok")->click();
    QVERIFY2(messages.texts().contains(QStringLiteral("Project saved")),
             qPrintable(messages.texts().join(" / ")));
    QCOMPARE(
        folder.count("select count(*) from project where fqm_xv_project_id = 'PAY-1' and "
                     "fqm_xv_project_name = 'Payroll' and fqm_et_est_tech = 'Function Points'"),
        1);

    // Ratings as an earlier session left them: Performance at 2 gives the factor 0.67.
    folder.exec("insert into tqmxv_VAF (fqm_xv_projectid, fqm_xv_performance) values ('PAY-1', 2)");

    // It is listed by the estimate window and by the copy tab of another Add New Project window.
    QWidget* estimate = frame.run(Command::OpenProject);
    auto* projects = control<QComboBox>(estimate, "cmb_projname");
    QVERIFY(entries(projects).contains(QStringLiteral("Payroll")));
    QWidget* copy = frame.run(Command::NewProject);
    control<QTabWidget>(copy, "SSTab_New")->setCurrentIndex(1);
    QVERIFY(entries(control<QComboBox>(copy, "cmb_ext_prjname")).contains("Payroll"));
    copy->close();
    frame.run(Command::OpenProject);

    // One Average External Input (2 FTRs, 5 DETs) and one High Internal Logical File (6 RETs,
    // 20 DETs), factor 0.67, productivity 0.5: 19 UFP, 12.73 AFP, 25.46 person days.
    projects->setCurrentIndex(projects->findText(QStringLiteral("Payroll")));
    auto enter = [&](const QString& name, const QString& type, const QString& f, const QString& d) {
        retype(control<QComboBox>(estimate, "cmb_module_name")->lineEdit(), QStringLiteral("Core"));
        retype(control<QLineEdit>(estimate, "Txt_comp_Desc"), name);
        auto* types = control<QComboBox>(estimate, "cbo_comp_Type");
        types->setCurrentIndex(types->findText(type));
        retype(control<QLineEdit>(estimate, "txt_ftrs"), f);
        retype(control<QLineEdit>(estimate, "txt_dets"), d);
        control<QPushButton>(estimate, "Cmd_Save")->click();
    };
    enter(QStringLiteral("Add employee"), QStringLiteral("External Input"), "2", "5");
    enter(QStringLiteral("Employee file"), QStringLiteral("Internal Logical File"), "6", "20");
    auto* productivity = control<QLineEdit>(estimate, "Txt_Productivity");
    retype(productivity, QStringLiteral("0.5"));
    control<QPushButton>(estimate, "Save_Project")->setFocus();
    control<QPushButton>(estimate, "Save_Project")->click();

    QCOMPARE(folder.count("select count(*) from tqmxv_component where fqm_xv_projectid = 'PAY-1'"),
             2);
    QCOMPARE(folder
                 .value("select fqm_xv_comp_complexity from tqmxv_component where "
                        "fqm_xv_comp_desc = 'Employee file'")
                 .toString(),
             QStringLiteral("High"));
    QCOMPARE(folder.value("select fqm_xv_est_size from project where fqm_xv_project_id = 'PAY-1'")
                 .toDouble(),
             12.73);
    QCOMPARE(folder
                 .value("select fqm_xv_est_effort from project where fqm_xv_project_id = "
                        "'PAY-1'")
                 .toDouble(),
             25.46);
    QCOMPARE(folder
                 .value("select fqm_xv_productivity from project where fqm_xv_project_id = "
                        "'PAY-1'")
                 .toDouble(),
             0.5);
    QCOMPARE(folder
                 .value("select T_UnadjFP || '/' || VAF_Total || '/' || T_AdjFP || '/' || "
                        "FP_PD || '/' || PerDays || '/' || eiavg || '/' || ilfhigh from "
                        "report_fp where projectid = 'PAY-1'")
                 .toString(),
             QStringLiteral("19.0/0.67/12.73/0.5/25.46/1.0/1.0"));
}

QTEST_MAIN(TestWindowWiring)
#include "tst_window_wiring.moc"
