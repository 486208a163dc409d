// The Function Points window follows the projects that other windows save while it is open: the
// list shows them at once, a window without a project takes the first, and the project shown and
// everything typed stay.
#include "frm_estimators_driver.h"

#include "common/clock.h"
#include "projects/frm_addnew_project.h"

#include <QComboBox>
#include <QDateEdit>

using namespace quorva;

namespace {

const QString kProjects = QStringLiteral("cmb_projname");

} // namespace

class TestProjectsChanged : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void projectCreatedElsewhereCanBeEstimatedAtOnce_data();
    void projectCreatedElsewhereCanBeEstimatedAtOnce();
    void projectShownAndTypedEntryStay();

private:
    // Opens an Add New Project window and saves a project from the tab given: "New Project" (0)
    // or "Copy From Existing Project" (1), copying the project listed first.
    void save_project_elsewhere(int tab, const QString& id, const QString& name);

    std::unique_ptr<GuiFixture> fixture_;
    std::unique_ptr<FrmEstimatorsDriver> driver_;
    // Kept as a member, so the add window outlives its own OK click. A later call replaces it, and
    // that destroys the previous window.
    std::unique_ptr<Frm_AddNew_Project> addNew_;
};

void TestProjectsChanged::init() {
    fixture_ = std::make_unique<GuiFixture>();
    driver_ = std::make_unique<FrmEstimatorsDriver>(*fixture_);
}

void TestProjectsChanged::cleanup() {
    // The add window goes first because it was shown through the fixture's driver, and the fixture
    // must outlive it.
    addNew_.reset();
    driver_.reset();
    fixture_.reset();
}

void TestProjectsChanged::save_project_elsewhere(int tab, const QString& id, const QString& name) {
    addNew_ = std::make_unique<Frm_AddNew_Project>(Frm_AddNew_Project::kMenuCaption);
    GuiDriver& ui = fixture_->driver;
    // set_root makes the fixture's driver look up the names below inside the add window.
    ui.set_root(addNew_.get());
    GuiDriver::show_active(addNew_.get());
    if (tab == 0) {
        ui.type(QStringLiteral("Txt_prjname"), name);
        ui.type(QStringLiteral("txtprjid"), id);
        // The due date is set a week past today's date as the program's clock gives it.
        ui.date(QStringLiteral("DTPicker2"))->setDate(today().addDays(7));
        ui.click(QStringLiteral("cmdok"));
    } else {
        // The copy tab has its own name, id and date boxes and its own OK button.
        ui.show_tab(QStringLiteral("SSTab_New"), 1);
        ui.type(QStringLiteral("txt_new_prjname"), name);
        ui.type(QStringLiteral("txt_new_prjid"), id);
        ui.date(QStringLiteral("DTPicker6"))->setDate(today().addDays(7));
        ui.click(QStringLiteral("cmd_ext_ok"));
    }
    // Both paths must end in the success message and a closed window; otherwise the checks on the
    // Function Points window would test nothing.
    QCOMPARE(fixture_->messages.last_text(), QStringLiteral("Project saved"));
    QVERIFY(!addNew_->isVisible());
}

void TestProjectsChanged::projectCreatedElsewhereCanBeEstimatedAtOnce_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("new project") << 0;
    QTest::newRow("copied project") << 1;
}

// The first start: an empty database, the Function Points window without a project, a project
// created with New Project, and back to the Function Points window.
void TestProjectsChanged::projectCreatedElsewhereCanBeEstimatedAtOnce() {
    QFETCH(int, tab);
    FrmEstimatorsDriver& d = *driver_;
    d.open();
    // On an empty database the list is empty and the window has no project.
    QCOMPARE(d.entries(kProjects), QStringList());
    QVERIFY(!d.window->has_project());

    save_project_elsewhere(tab, QStringLiteral("P1"), QStringLiteral("Alpha"));
    // Back to the Function Points window before checking that it has taken up the new project.
    GuiDriver::show_active(d.window.get());
    // The only project is also selected, because a window without a project takes the first.
    QCOMPARE(d.entries(kProjects), QStringList{"Alpha"});
    QCOMPARE(d.combo(kProjects)->currentText(), QStringLiteral("Alpha"));
    QVERIFY(d.window->has_project());
    QCOMPARE(d.window->project_id(), QStringLiteral("P1"));
    // A new project starts with no points and a productivity of 0.65.
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("0"));
    QCOMPARE(d.text(QStringLiteral("Txt_Productivity")), QStringLiteral("0.65"));

    // 2 files and 7 elements make an external output Average, worth 5 unadjusted points, as the
    // report row shows.
    d.enter_component("Orders", "Order entry", "External Output", "2", "7");
    QCOMPARE(d.messages.texts(), QStringList{"Project saved"});
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                           "fqm_xv_projectid = 'P1' and "
                                           "fqm_xv_comp_complexity = 'Average'")),
             1);
    QCOMPARE(d.text(QStringLiteral("Txt_Avg1")), QStringLiteral("1"));
    QCOMPARE(d.folder
                 .value(QStringLiteral("select T_UnadjFP from report_fp where projectid = "
                                       "'P1'"))
                 .toDouble(),
             5.0);
    // The component save also stores the default productivity on the project row.
    QCOMPARE(d.folder.value(QStringLiteral("select fqm_xv_productivity from project")).toDouble(),
             0.65);

    // A second project joins the list; the first stays the one shown.
    save_project_elsewhere(0, QStringLiteral("P0"), QStringLiteral("Aardvark"));
    // Aardvark is listed before Alpha though it was saved later, so the list is not in the order
    // projects were made, and the selection stays on Alpha.
    QCOMPARE(d.entries(kProjects), (QStringList{"Aardvark", "Alpha"}));
    QCOMPARE(d.combo(kProjects)->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(d.window->project_id(), QStringLiteral("P1"));
    // Alpha's summary is kept, not reloaded for another project.
    QCOMPARE(d.text(QStringLiteral("Txt_Avg1")), QStringLiteral("1"));
}

void TestProjectsChanged::projectShownAndTypedEntryStay() {
    FrmEstimatorsDriver& d = *driver_;
    d.add_project(QStringLiteral("P1"), QStringLiteral("Alpha"), 1.0);
    d.add_project(QStringLiteral("P2"), QStringLiteral("Beta"), 1.0);
    d.add_ratings(QStringLiteral("P2"), 35);
    d.add_component("P2", "Billing", "Invoice", "External Input", "Low");
    d.open();
    // Alpha is listed first and shown on opening, so choosing Beta is a real change of project.
    d.choose(kProjects, QStringLiteral("Beta"));
    d.type_component(QStringLiteral("New module"), QStringLiteral("Find order"),
                     QStringLiteral("External Query"), QStringLiteral("4"), QStringLiteral("6"));
    d.type(QStringLiteral("Txt_Productivity"), QStringLiteral("3"));
    // Tab commits the productivity, so the summary boxes reflect it before they are captured.
    GuiDriver::press(Qt::Key_Tab, d.box(QStringLiteral("Txt_Productivity")));
    // Reads the project shown, the frame's entries and the summary, once before and once after the
    // other window saves.
    const auto typed = [&d] {
        QStringList texts{d.combo(kProjects)->currentText(), d.module_box()->text(),
                          d.combo(QStringLiteral("cmb_module_name"))->currentText()};
        for (const char* box : {"Txt_comp_Desc", "txt_ftrs", "txt_dets", "Txt_Productivity",
                                "Txt_Low", "Txt_total_UFP", "Txt_VAF", "Txt_Per_Days"})
            texts << d.text(QString::fromLatin1(box));
        return texts << d.combo(QStringLiteral("cbo_comp_Type"))->currentText();
    };
    const QStringList before = typed();
    // Beta's one Low input; Alpha has no components.
    QCOMPARE(d.text(QStringLiteral("Txt_Low")), QStringLiteral("1")); // the summary of Beta

    save_project_elsewhere(0, QStringLiteral("P0"), QStringLiteral("Aardvark"));
    QCOMPARE(d.entries(kProjects), (QStringList{"Aardvark", "Alpha", "Beta"}));
    // Refreshing the list resets neither the entry, nor the productivity, nor the figures.
    QCOMPARE(typed(), before);
    QCOMPARE(d.window->project_id(), QStringLiteral("P2"));

    // The entry is saved into the project shown, with the productivity typed.
    GuiDriver::show_active(d.window.get());
    // The save goes to P2 even though P0 now heads the list.
    d.click(QStringLiteral("Cmd_Save"));
    QCOMPARE(d.messages.texts(), QStringList{"Project saved"});
    QCOMPARE(d.folder.count(QStringLiteral("select count(*) from tqmxv_component where "
                                           "fqm_xv_projectid = 'P2' and fqm_xv_comp_desc = "
                                           "'Find order' and fqm_xv_module = 'New module'")),
             1);
    QCOMPARE(d.folder
                 .value(QStringLiteral("select fqm_xv_productivity from project where "
                                       "fqm_xv_project_id = 'P2'"))
                 .toDouble(),
             3.0);
    // 3 for Beta's Low input plus 6 for the new query, which 4 files and 6 elements make High.
    QCOMPARE(d.text(QStringLiteral("Txt_total_UFP")), QStringLiteral("9"));
}

QTEST_MAIN(TestProjectsChanged)
#include "tst_projects_changed.moc"
