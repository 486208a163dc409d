// The main window's commands open the working windows as the program wires them, and an estimate
// runs from a new project to its saved figures through them.
#include "admin/frm_company_details.h"
#include "app/main_window.h"
#include "app/window_wiring.h"
#include "estimation/frm_estimators.h"
#include "projects/frm_addnew_project.h"
#include "support/gui_driver.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace quorva;

namespace {

QList<QWidget*> windows_of(const Estimator& frame, const QString& caption) {
    QList<QWidget*> found;
    for (QMdiSubWindow* sub : frame.mdi_area()->subWindowList())
        if (sub->widget() && sub->widget()->windowTitle() == caption)
            found << sub->widget();
    return found;
}

QMdiSubWindow* frame_of(QWidget* window) {
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

} // namespace

class TestWindowWiring : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wiredCommandsAreEnabled();
    void newProjectOpensAnotherWindowEachTime();
    void toolbarNewShowsTheSharedWindowWithThePlaceholder();
    void openProjectShowsOneEstimateWindowWithoutReloading();
    void organisationDetailsOpenFromToolsAtTheirOwnSize();
    void newProjectIsListedAtOnceByOpenWindows();
    void anEstimateRunsFromNewProjectToSavedFigures();

private:
    // A main window wired as the program wires it, shown and active.
    std::unique_ptr<Estimator> open_main_window();
    // Saves a project from a new Add New Project window (File > New Project).
    void save_new_project(Estimator& frame, const QString& name, const QString& id);

    std::unique_ptr<GuiFixture> f_;
};

void TestWindowWiring::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestWindowWiring::cleanup() {
    f_.reset();
}

std::unique_ptr<Estimator> TestWindowWiring::open_main_window() {
    auto frame = std::make_unique<Estimator>();
    wire_windows(*frame);
    GuiDriver::show_active(frame.get());
    if (!frame->isActiveWindow())
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    return frame;
}

void TestWindowWiring::save_new_project(Estimator& frame, const QString& name, const QString& id) {
    GuiDriver& d = f_->driver;
    QPointer<QWidget> window = frame.run(Command::NewProject);
    d.set_root(window);
    d.type(QStringLiteral("Txt_prjname"), name);
    d.type(QStringLiteral("txtprjid"), id);
    QDateEdit* ends = d.date(QStringLiteral("DTPicker2"));
    ends->setDate(ends->date().addDays(1));
    d.click(QStringLiteral("cmdok"));
    d.set_root(nullptr);
    // Saved, the window closes and goes.
    QTRY_VERIFY(!window);
}

void TestWindowWiring::wiredCommandsAreEnabled() {
    Estimator frame;
    QVERIFY(!frame.action(Command::OpenProject)->isEnabled()); // the bare frame knows no window
    wire_windows(frame);
    for (Command command : {Command::NewProject, Command::OpenProject, Command::OrganisationDetails,
                            Command::DefineNewProject}) {
        QVERIFY(frame.has_window_opener(command));
        QVERIFY(frame.action(command)->isEnabled());
    }
    QVERIFY(frame.toolbar_action(QStringLiteral("New"))->isEnabled());
}

void TestWindowWiring::newProjectOpensAnotherWindowEachTime() {
    auto frame = open_main_window();
    frame->action(Command::NewProject)->trigger();
    frame->action(Command::NewProject)->trigger();
    const QList<QWidget*> opened = windows_of(*frame, QStringLiteral("Add New Project "));
    QCOMPARE(opened.size(), 2);
    QVERIFY(qobject_cast<Frm_AddNew_Project*>(opened[0]));
    QVERIFY(opened[0] != opened[1]);
    QVERIFY(frame_of(opened[1])->isMaximized());
}

void TestWindowWiring::toolbarNewShowsTheSharedWindowWithThePlaceholder() {
    auto frame = open_main_window();
    QAction* newButton = frame->toolbar_action(QStringLiteral("New"));
    newButton->trigger();
    QWidget* shared = frame->mdi_area()->activeSubWindow()->widget();
    QCOMPARE(shared->windowTitle(), QStringLiteral("Add New Project"));
    GuiDriver& d = f_->driver;
    d.set_root(shared);
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("AddNew"));
    d.type(QStringLiteral("Txt_prjname"), QStringLiteral("Payroll"));
    frame->action(Command::NewProject)->trigger(); // another window comes in front
    newButton->trigger();
    QCOMPARE(frame->mdi_area()->activeSubWindow()->widget(), shared);
    QCOMPARE(d.box(QStringLiteral("Txt_prjname"))->text(), QStringLiteral("AddNew"));
    QCOMPARE(windows_of(*frame, QStringLiteral("Add New Project")).size(), 1);
}

void TestWindowWiring::openProjectShowsOneEstimateWindowWithoutReloading() {
    f_->folder.exec(
        "insert into project (fqm_xv_project_id, fqm_xv_project_name) values ('P1', 'One')");
    auto frame = open_main_window();
    QWidget* estimate = frame->run(Command::OpenProject);
    QVERIFY(qobject_cast<Frm_Estimators*>(estimate));
    QCOMPARE(estimate->windowTitle(), QStringLiteral("Function Points"));
    QVERIFY(frame_of(estimate)->isMaximized());
    GuiDriver& d = f_->driver;
    d.set_root(estimate);
    QCOMPARE(d.entries(QStringLiteral("cmb_projname")), QStringList{"One"});

    // A project written behind the window's back (by a sibling tool) is not seen until the
    // window loads again.
    f_->folder.exec(
        "insert into project (fqm_xv_project_id, fqm_xv_project_name) values ('P2', 'Two')");
    frame->action(Command::NewProject)->trigger();
    QCOMPARE(frame->run(Command::OpenProject), estimate);
    QCOMPARE(frame->mdi_area()->activeSubWindow()->widget(), estimate);
    QCOMPARE(d.entries(QStringLiteral("cmb_projname")), QStringList{"One"});

    // Minimised, it comes back maximised as it was.
    QMdiSubWindow* estimateFrame = frame_of(estimate);
    estimateFrame->showMinimized();
    QCOMPARE(frame->run(Command::OpenProject), estimate);
    QVERIFY(estimateFrame->isMaximized());
    QVERIFY(!estimateFrame->isMinimized());

    // Closed and opened again, it loads afresh.
    d.click(QStringLiteral("cmd_Cancel"));
    QTRY_VERIFY(windows_of(*frame, QStringLiteral("Function Points")).isEmpty());
    d.set_root(frame->run(Command::OpenProject));
    QCOMPARE(d.entries(QStringLiteral("cmb_projname")), (QStringList{"One", "Two"}));
}

void TestWindowWiring::organisationDetailsOpenFromToolsAtTheirOwnSize() {
    auto frame = open_main_window();
    frame->action(Command::OrganisationDetails)->trigger();
    QMdiSubWindow* sub = frame->mdi_area()->activeSubWindow();
    QVERIFY(sub);
    QVERIFY(qobject_cast<Frm_CompanyDetails*>(sub->widget()));
    QCOMPARE(sub->windowTitle(), QStringLiteral("CompanyDetails"));
    QVERIFY(!sub->isMaximized());

    // One window of its kind.
    frame->action(Command::OrganisationDetails)->trigger();
    QCOMPARE(frame->mdi_area()->subWindowList().size(), 1);

    // Esc in the window closes it and its frame.
    QPointer<QMdiSubWindow> watched(sub);
    GuiDriver& d = f_->driver;
    d.set_root(sub->widget());
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Not kept"));
    GuiDriver::press(Qt::Key_Escape);
    QTRY_VERIFY(!watched);
    QCOMPARE(f_->folder.count("select count(*) from Tqmxv_CompanyDetails"), 0);
}

void TestWindowWiring::newProjectIsListedAtOnceByOpenWindows() {
    // After the first login the Function Points window opens on an empty database.
    auto frame = open_main_window();
    QWidget* estimate = frame->run(Command::OpenProject);
    GuiDriver& d = f_->driver;
    d.set_root(estimate);
    QCOMPARE(d.entries(QStringLiteral("cmb_projname")), QStringList());
    QWidget* copy = frame->run(Command::NewProject);
    d.set_root(copy);
    d.show_tab(QStringLiteral("SSTab_New"), 1);
    QCOMPARE(d.entries(QStringLiteral("cmb_ext_prjname")), QStringList());

    // A project saved from New Project is listed at once by the windows already open, and the
    // Function Points window, which showed none, takes it.
    save_new_project(*frame, QStringLiteral("Payroll"), QStringLiteral("PAY-1"));
    QCOMPARE(f_->messages.texts(), QStringList{"Project saved"});
    d.set_root(copy);
    QCOMPARE(d.entries(QStringLiteral("cmb_ext_prjname")), QStringList{"Payroll"});
    d.set_root(estimate);
    QCOMPARE(d.entries(QStringLiteral("cmb_projname")), QStringList{"Payroll"});
    QCOMPARE(d.combo(QStringLiteral("cmb_projname"))->currentText(), QStringLiteral("Payroll"));

    // Another project saved meanwhile joins the list; the project shown and what is typed stay.
    frame->run(Command::OpenProject);
    d.type(QStringLiteral("Txt_comp_Desc"), QStringLiteral("Add employee"));
    save_new_project(*frame, QStringLiteral("Audit"), QStringLiteral("AUD-1"));
    d.set_root(estimate);
    QCOMPARE(d.entries(QStringLiteral("cmb_projname")), (QStringList{"Audit", "Payroll"}));
    QCOMPARE(d.combo(QStringLiteral("cmb_projname"))->currentText(), QStringLiteral("Payroll"));
    QCOMPARE(d.box(QStringLiteral("Txt_comp_Desc"))->text(), QStringLiteral("Add employee"));

    // The project can be estimated at once, without reopening the window.
    frame->run(Command::OpenProject);
    d.type(d.combo(QStringLiteral("cmb_module_name"))->lineEdit(), QStringLiteral("Core"));
    d.type(QStringLiteral("Txt_comp_Desc"), QStringLiteral("Add employee"));
    d.choose(QStringLiteral("cbo_comp_Type"), QStringLiteral("External Input"));
    d.type(QStringLiteral("txt_ftrs"), QStringLiteral("2"));
    d.type(QStringLiteral("txt_dets"), QStringLiteral("5"));
    d.click(QStringLiteral("Cmd_Save"));
    QCOMPARE(f_->messages.texts(), (QStringList{"Project saved", "Project saved"}));
    QCOMPARE(f_->folder.count("select count(*) from tqmxv_component where fqm_xv_projectid = "
                              "'PAY-1' and fqm_xv_comp_desc = 'Add employee'"),
             1);
    // Until a first rating is saved the factor is empty and the adjusted size 0.
    QCOMPARE(f_->folder
                 .value("select T_UnadjFP || '/' || eiavg || '/' || T_AdjFP from report_fp "
                        "where projectid = 'PAY-1'")
                 .toString(),
             QStringLiteral("4.0/1.0/0.0"));
}

void TestWindowWiring::anEstimateRunsFromNewProjectToSavedFigures() {
    auto frame = open_main_window();

    // A new project, saved from File > New Project.
    save_new_project(*frame, QStringLiteral("Payroll"), QStringLiteral("PAY-1"));
    QVERIFY2(f_->messages.texts().contains(QStringLiteral("Project saved")),
             qPrintable(f_->messages.texts().join(" / ")));
    QCOMPARE(
        f_->folder.count("select count(*) from project where fqm_xv_project_id = 'PAY-1' and "
                         "fqm_xv_project_name = 'Payroll' and fqm_et_est_tech = 'Function Points'"),
        1);

    // Ratings as an earlier session left them: Performance at 2 gives the factor 0.67.
    f_->folder.exec(
        "insert into tqmxv_VAF (fqm_xv_projectid, fqm_xv_performance) values ('PAY-1', 2)");

    // It is listed by the estimate window and by the copy tab of another Add New Project window.
    GuiDriver& d = f_->driver;
    QWidget* estimate = frame->run(Command::OpenProject);
    d.set_root(estimate);
    QVERIFY(d.entries(QStringLiteral("cmb_projname")).contains(QStringLiteral("Payroll")));
    QWidget* copy = frame->run(Command::NewProject);
    d.set_root(copy);
    d.show_tab(QStringLiteral("SSTab_New"), 1);
    QVERIFY(d.entries(QStringLiteral("cmb_ext_prjname")).contains("Payroll"));
    copy->close();
    frame->run(Command::OpenProject);

    // One Average External Input (2 FTRs, 5 DETs) and one High Internal Logical File (6 RETs,
    // 20 DETs), factor 0.67, productivity 0.5: 19 UFP, 12.73 AFP, 25.46 person days.
    d.set_root(estimate);
    d.choose(QStringLiteral("cmb_projname"), QStringLiteral("Payroll"));
    auto enter = [&](const QString& name, const QString& type, const QString& f,
                     const QString& d2) {
        d.type(d.combo(QStringLiteral("cmb_module_name"))->lineEdit(), QStringLiteral("Core"));
        d.type(QStringLiteral("Txt_comp_Desc"), name);
        d.choose(QStringLiteral("cbo_comp_Type"), type);
        d.type(QStringLiteral("txt_ftrs"), f);
        d.type(QStringLiteral("txt_dets"), d2);
        d.click(QStringLiteral("Cmd_Save"));
    };
    enter(QStringLiteral("Add employee"), QStringLiteral("External Input"), "2", "5");
    enter(QStringLiteral("Employee file"), QStringLiteral("Internal Logical File"), "6", "20");
    d.type(QStringLiteral("Txt_Productivity"), QStringLiteral("0.5"));
    d.click(QStringLiteral("Save_Project"));

    TestAppFolder& folder = f_->folder;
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
