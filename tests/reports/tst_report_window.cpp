/*
 * Tests the report window Frm_Report, where the user chooses a kind of report, a project and a
 * report type, then generates one of three reports into a shared ReportPreviews. Each test seeds
 * its own folder, opens the window and drives it through GuiDriver by control name. Message boxes
 * and the file chooser are scripted by the GuiFixture, so their texts can be compared. Previews
 * are read either as placed page items or, after export through their own button, as PDF text, and
 * the cases run from captions and tab order through refused choices, failing queries, database
 * events and a late connection to a full run ending with the cost report.
 */
#include "costing/frm_cost_estimation.h"
#include "db/conclass.h"
#include "db/database_events.h"
#include "report_seed.h"
#include "reports/cost_report_print.h"
#include "reports/frm_report.h"
#include "reports/report_preview.h"
#include "reports/report_previews.h"
#include "support/gui_driver.h"
#include "support/pdf_text.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace quorva;
using namespace report_seed;

namespace {

const QString kOrg = QStringLiteral("Acme Software Ltd");
// The report names of the three previews this window opens: the summary of all projects, a
// project's function point summary and its detailed list.
const QStringList kThreeReports = {QStringLiteral("DataReport9"), QStringLiteral("DataReport2"),
                                   QStringLiteral("DataReport16")};

// The items of a page of a preview as "name=text", in the order they print.
QStringList page_items(const ReportPreview* preview, int page = 0) {
    QStringList items;
    for (const PlacedItem& placed : preview->page_model().pages.value(page).items)
        items << placed.item->name + u'=' + placed.text;
    return items;
}

// The text of the first item of that name on the first page.
QString item_text(const ReportPreview* preview, const QString& name) {
    for (const PlacedItem& placed : preview->page_model().pages.value(0).items)
        if (placed.item->name == name)
            return placed.text;
    return QStringLiteral("<no %1>").arg(name);
}

// Fails the test unless every expected line is part of one line of the text.
void expect_lines(const QString& text, const QStringList& expected) {
    // A phrase split across lines of the extracted text counts as missing; the failure message
    // shows the whole text.
    const QStringList lines = text.split(u'\n');
    for (const QString& line : expected) {
        const bool found = std::any_of(lines.begin(), lines.end(),
                                       [&](const QString& got) { return got.contains(line); });
        QVERIFY2(
            found,
            qPrintable(QStringLiteral("\"%1\" is not in the PDF's text:\n%2").arg(line, text)));
    }
}

// A stored number as a report prints it: plain, or with two decimals ("0.00"); Null prints empty.
// The figures seeded here have no half to round.
QString printed(const QVariant& value, bool two_decimals = false) {
    // Both branches read the value as a double. With two decimals, 12.5 prints "12.50". Plain,
    // QString::number keeps at most six significant digits and drops trailing zeros, so 3000
    // prints "3000" and 12.34 prints "12.34".
    if (value.isNull())
        return QString();
    return two_decimals ? QString::number(value.toDouble(), 'f', 2)
                        : QString::number(value.toDouble());
}

QList<QSqlRecord> rows_of(TestAppFolder& folder, const QString& sql) {
    // Aborts the run on a failing query, since expected lines are built from the rows it returns.
    const Result<QList<QSqlRecord>> rows = select_rows(folder.db(), sql);
    if (!rows)
        qFatal("%s: %s", qPrintable(sql), qPrintable(rows.error));
    return rows.value;
}

} // namespace

class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsAndControls();
    void kindChange_data();
    void kindChange();
    void refusesAnIncompleteChoice_data();
    void refusesAnIncompleteChoice();
    void generatesTheChosenReport_data();
    void generatesTheChosenReport();
    void sameReportTwiceShowsTheSecondProject();
    void vanishedProjectPrintsNothingUnderItsName();
    void failingDataCommandWarnsAndShowsNoReport_data();
    void failingDataCommandWarnsAndShowsNoReport();
    void followsTheDatabaseEvents_data();
    void followsTheDatabaseEvents();
    void connectionOpenedAtNextAction();
    void asAUserWould();

private:
    Frm_Report* open_window();
    // Chooses a report of a project and generates it.
    void generate_for(const QString& project, const QString& type);
    ReportPreview* preview(const QString& report) const { return previews_->preview(report); }
    QString export_pdf(ReportPreview* shown, const QString& file);

    // Fixture with the test folder, the driver, and the scripted message boxes and file chooser.
    std::unique_ptr<GuiFixture> f_;
    std::unique_ptr<QWidget> host_;
    // Owned by host_ as a Qt child and only borrowed here.
    ReportPreviews* previews_ = nullptr;
    // Empty until open_window builds the window on previews_.
    std::unique_ptr<Frm_Report> window_;
};

void TestReportWindow::init() {
    f_ = std::make_unique<GuiFixture>();
    host_ = std::make_unique<QWidget>();
    previews_ = new ReportPreviews(host_.get());
}

void TestReportWindow::cleanup() {
    // The window goes first because it was built on a reference to the previews that host_ owns.
    window_.reset();
    host_.reset(); // with the previews it owns
    previews_ = nullptr;
    f_.reset();
}

// Sizes the window and makes it the driver's root before showing it active, so named lookups start
// from it.
Frm_Report* TestReportWindow::open_window() {
    window_ = std::make_unique<Frm_Report>(*previews_);
    window_->resize(800, 500);
    f_->driver.set_root(window_.get());
    GuiDriver::show_active(window_.get());
    return window_.get();
}

// The kind is chosen first because choosing it refills the project and type lists, as kindChange
// shows; only then can the project and the type be picked.
void TestReportWindow::generate_for(const QString& project, const QString& type) {
    GuiDriver& d = f_->driver;
    d.set_root(window_.get());
    d.choose(QStringLiteral("cmb_projTech"), Frm_Report::kForAProject);
    d.choose(QStringLiteral("cmb_projName"), project);
    d.choose(QStringLiteral("cmb_ProjIndividualName"), type);
    d.click(QStringLiteral("cmdOk"));
}

// Exports the report shown through its preview's button and the scripted file chooser.
QString TestReportWindow::export_pdf(ReportPreview* shown, const QString& file) {
    const QString path = f_->folder.path() + u'/' + file;
    f_->files.answer(path);
    GuiDriver(shown).click(QStringLiteral("cmdExportPdf"));
    return QFile::exists(path) ? pdf_text(path) : QStringLiteral("<no %1>").arg(file);
}

void TestReportWindow::quotedTextsAndControls() {
    add_project(f_->folder, QStringLiteral("P1"), QStringLiteral("Payroll"));
    Frm_Report* window = open_window();
    GuiDriver& d = f_->driver;

    QCOMPARE(window->windowTitle(), QStringLiteral("Report Generation"));
    // Captions and lists pair up by position: Label3 goes with cmb_projTech, Label4 with
    // cmb_projName and Label5 with cmb_ProjIndividualName, each caption being the buddy of its
    // list.
    const QList<std::pair<QString, QString>> captions = {{"Label3", "Type of Report"},
                                                         {"Label4", "Project Name Details"},
                                                         {"Label5", "Report Type"}};
    const QStringList lists = {"cmb_projTech", "cmb_projName", "cmb_ProjIndividualName"};
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* label = d.find<QLabel>(captions[i].first);
        QCOMPARE(label->text(), captions[i].second);
        QCOMPARE(label->buddy(), d.combo(lists[i]));
        QVERIFY(!d.combo(lists[i])->isEditable());
    }
    QCOMPARE(d.entries(QStringLiteral("cmb_projTech")),
             (QStringList{"Summery Of All Projects", "For a Project"}));
    QCOMPARE(d.button(QStringLiteral("cmdOk"))->text(), QStringLiteral("&Generate"));
    QCOMPARE(d.button(QStringLiteral("Command1"))->text(), QStringLiteral("&Close"));
    // The report types are listed only once the kind is For a Project.
    d.choose(QStringLiteral("cmb_projTech"), QStringLiteral("For a Project"));
    QCOMPARE(d.entries(QStringLiteral("cmb_ProjIndividualName")),
             (QStringList{"Summary Report", "Detailed Report"}));

    // Every control sits in Frame1 and is reached with Tab, in order from the kind list.
    auto* frame = d.find<QFrame>(QStringLiteral("Frame1"));
    const QStringList order = {"cmb_projTech", "cmb_projName", "cmb_ProjIndividualName", "cmdOk",
                               "Command1"};
    // Focus starts on the kind list; each Tab must land on the next name in the order, and every
    // control must sit inside Frame1.
    d.combo(QStringLiteral("cmb_projTech"))->setFocus();
    for (const QString& name : order) {
        QVERIFY2(frame->isAncestorOf(d.find<QWidget>(name)), qPrintable(name));
        QCOMPARE(GuiDriver::focused_name(), name);
        GuiDriver::press(Qt::Key_Tab);
    }

    // "&Close" closes the window.
    d.click(QStringLiteral("Command1"));
    QVERIFY(!window->isVisible());
}

void TestReportWindow::kindChange_data() {
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("names"); // the project list for a project, in this order
    QTest::newRow("empty project table") << false << QStringList{};
    // Every project once, whatever its technique, in stored order.
    QTest::newRow("filled project table") << true << QStringList{"Payroll", "Ledger", "Tom's tool"};
}

void TestReportWindow::kindChange() {
    QFETCH(bool, filled);
    QFETCH(QStringList, names);
    if (filled) {
        seed_sample(f_->folder);
        // A second project named Payroll; the expected list still shows Payroll once, so equal
        // names are listed only once.
        add_project(f_->folder, QStringLiteral("P9"), QStringLiteral("Payroll"));
    }
    open_window();
    GuiDriver& d = f_->driver;
    QComboBox* kind = d.combo(QStringLiteral("cmb_projTech"));
    QComboBox* project = d.combo(QStringLiteral("cmb_projName"));
    QComboBox* type = d.combo(QStringLiteral("cmb_ProjIndividualName"));
    // Checks the project and type lists together: their enabled state, their entries and their
    // current text. The current text is the first entry, or empty for an empty list, since
    // value(0) then returns an empty string; Generate must stay enabled in every state.
    const auto lower_lists = [&](bool enabled, const QStringList& projects,
                                 const QStringList& types) {
        QCOMPARE(project->isEnabled(), enabled);
        QCOMPARE(type->isEnabled(), enabled);
        QCOMPARE(GuiDriver::entries(project), projects);
        QCOMPARE(project->currentText(), projects.value(0));
        QCOMPARE(GuiDriver::entries(type), types);
        QCOMPARE(type->currentText(), types.value(0));
        QVERIFY(d.button(QStringLiteral("cmdOk"))->isEnabled());
    };
    // Report types are offered only when there are projects to report on.
    const QStringList types =
        filled ? QStringList{"Summary Report", "Detailed Report"} : QStringList{};

    // The window opens on the summary of all projects, with the lower lists disabled and empty.
    QCOMPARE(kind->currentText(), QStringLiteral("Summery Of All Projects"));
    lower_lists(false, {}, {});

    d.choose(kind, QStringLiteral("For a Project"));
    lower_lists(true, names, types);

    // Choosing the kind again starts the lists afresh.
    if (filled) {
        // Tom's tool and Detailed Report move both lists off their first entries, so the check
        // after the kind is chosen again shows the reset.
        d.choose(project, QStringLiteral("Tom's tool"));
        d.choose(type, QStringLiteral("Detailed Report"));
        d.choose(kind, QStringLiteral("For a Project"));
        lower_lists(true, names, types);
    }

    d.choose(kind, QStringLiteral("Summery Of All Projects"));
    lower_lists(false, {}, {});
}

void TestReportWindow::refusesAnIncompleteChoice_data() {
    QTest::addColumn<bool>("noKind"); // the kind list shows no text (a program could leave it so)
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no kind of report") << true << "Select Project Technique "
                                       << "cmb_projTech";
    QTest::newRow("no project to choose") << false << "Select Project Name from the list"
                                          << "cmb_projName";
}

void TestReportWindow::refusesAnIncompleteChoice() {
    QFETCH(bool, noKind);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // A company but no project: For a Project then leaves the project list empty, which is the
    // second refusal.
    add_company(f_->folder, kOrg);
    open_window();
    GuiDriver& d = f_->driver;
    if (noKind)
        d.combo(QStringLiteral("cmb_projTech"))->setCurrentIndex(-1);
    else
        d.choose(QStringLiteral("cmb_projTech"), Frm_Report::kForAProject);
    d.click(QStringLiteral("cmdOk"));

    // One information message with the row's text, focus moved to the list to fix, and no preview
    // opened for any of the three reports.
    QCOMPARE(f_->messages.shown().size(), 1);
    const ScriptedMessages::Shown& shown = f_->messages.shown().first();
    QCOMPARE(shown.kind, ScriptedMessages::Kind::Information);
    QCOMPARE(shown.title, QStringLiteral("Information"));
    QCOMPARE(shown.text, message);
    QCOMPARE(GuiDriver::focused_name(), focus);
    for (const QString& report : kThreeReports)
        QCOMPARE(preview(report), nullptr);
}

void TestReportWindow::generatesTheChosenReport_data() {
    QTest::addColumn<QString>("project"); // empty: the summary of all projects
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("organisation"); // whether there is an organisation row
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items"); // "name=text" on the first page

    QTest::newRow("summary of all projects")
        << ""
        << "" << true << "DataReport9"
        << "Summary Report of All project Estimates" << QStringList{"Label5=Acme Software Ltd",
                                                                    "Text1=Payroll",
                                                                    "Text2=60.99",
                                                                    "Text3=10.13",
                                                                    "Text1=Ledger",
                                                                    "Text1=Tom's tool",
                                                                    "Text2=12.50",
                                                                    "Text3=0.50"};
    QTest::newRow("function point summary")
        << "Payroll"
        << "Summary Report" << true << "DataReport2"
        << "REPORT ON PAYROLL"
        << QStringList{"Label7=Payroll",  "Label8=Acme Software Ltd", "txtEILow=2",
                       "txtT_UnadjFP=57", "txtVAF_Total=1.07",        "txtPerDays=12.35"};
    QTest::newRow("detailed function point list")
        << "Tom's tool"
        << "Detailed Report" << true << "DataReport16"
        << "Detailed Function Point List"
        << QStringList{"Label7=Tom's tool", "Label8=Acme Software Ltd", "Text6=Other",
                       "Text1=Not in Payroll", "Text2=External Query"};
    // Another tool may store a name with blanks around it: the list shows it so, and it is that
    // project's report, not Payroll's, that opens.
    QTest::newRow("a name with blanks around it")
        << " Payroll "
        << "Detailed Report" << true << "DataReport16"
        << "Detailed Function Point List" << QStringList{"Label7= Payroll ", "Text1=Only here"};
    QTest::newRow("no organisation row: an empty name")
        << "Payroll"
        << "Summary Report" << false << "DataReport2"
        << "REPORT ON PAYROLL" << QStringList{"Label7=Payroll", "Label8=", "txtT_UnadjFP=57"};
}

void TestReportWindow::generatesTheChosenReport() {
    QFETCH(QString, project);
    QFETCH(QString, type);
    QFETCH(bool, organisation);
    QFETCH(QString, report);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    seed_sample(f_->folder);
    // P7 is named " Payroll " and its only component is "Only here", so finding that text on the
    // page shows that P7's list was printed rather than Payroll's.
    add_project(f_->folder, QStringLiteral("P7"), QStringLiteral(" Payroll "));
    add_component(f_->folder, QStringLiteral("P7"), QStringLiteral("Extra"),
                  QStringLiteral("External Input"), QStringLiteral("Only here"));
    // With the company row deleted, Label8 prints empty, as the last data row expects.
    if (!organisation)
        f_->folder.exec(QStringLiteral("delete from Tqmxv_CompanyDetails"));
    open_window();
    // An empty project column means Generate with the default kind, which is the summary of all
    // projects.
    if (project.isEmpty())
        f_->driver.click(QStringLiteral("cmdOk"));
    else
        generate_for(project, type);

    // No message may have been shown. The expected preview must be visible with its caption and
    // hold each listed item, and the other two reports must stay unopened.
    QCOMPARE(f_->messages.texts(), QStringList());
    ReportPreview* shown = preview(report);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->windowTitle(), caption);
    const QStringList page = page_items(shown);
    for (const QString& item : items)
        QVERIFY2(page.contains(item),
                 qPrintable(item + QStringLiteral(" not in ") + page.join(QStringLiteral(", "))));
    for (const QString& other : kThreeReports)
        if (other != report)
            QCOMPARE(preview(other), nullptr);
}

// The same report for another project: the preview already open shows the new project.
void TestReportWindow::sameReportTwiceShowsTheSecondProject() {
    seed_sample(f_->folder);
    open_window();
    generate_for(QStringLiteral("Payroll"), Frm_Report::kSummaryReport);
    ReportPreview* first = preview(QStringLiteral("DataReport2"));
    QVERIFY(first);
    // Payroll's summary row gives 57 unadjusted points before the second project replaces it.
    QCOMPARE(item_text(first, QStringLiteral("txtT_UnadjFP")), QStringLiteral("57"));

    generate_for(QStringLiteral("Tom's tool"), Frm_Report::kSummaryReport);
    QCOMPARE(preview(QStringLiteral("DataReport2")), first);
    QCOMPARE(first->windowTitle(), QStringLiteral("REPORT ON TOM'S TOOL"));
    QCOMPARE(item_text(first, QStringLiteral("Label7")), QStringLiteral("Tom's tool"));
    // Tom's tool has no summary row: the header alone, none of Payroll's figures.
    QCOMPARE(item_text(first, QStringLiteral("txtT_UnadjFP")), QStringLiteral("<no txtT_UnadjFP>"));
    QCOMPARE(f_->messages.texts(), QStringList());
}

// A project that went after the list was filled: nothing prints under its name (the previous
// project's figures least of all), the list is read again and the user chooses anew.
void TestReportWindow::vanishedProjectPrintsNothingUnderItsName() {
    seed_sample(f_->folder);
    open_window();
    // Generating Tom's tool first opens DataReport2, so the test can show that the refused attempt
    // leaves that preview as it was.
    generate_for(QStringLiteral("Tom's tool"), Frm_Report::kSummaryReport);
    f_->driver.choose(QStringLiteral("cmb_projName"), QStringLiteral("Payroll"));
    // The project is deleted behind the window after Payroll was chosen from the list that was
    // already filled.
    f_->folder.exec(QStringLiteral("delete from project where fqm_xv_project_id = 'P1'"));
    f_->driver.click(QStringLiteral("cmdOk"));

    QCOMPARE(f_->messages.shown().size(), 1);
    QCOMPARE(f_->messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(f_->messages.shown().first().title, QStringLiteral("Information"));
    QCOMPARE(f_->messages.last_text(), QStringLiteral("Select Project Name from the list"));
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("cmb_projName"));
    // The list is read again without Payroll, and focus goes there for a new choice.
    QCOMPARE(f_->driver.entries(QStringLiteral("cmb_projName")),
             (QStringList{"Ledger", "Tom's tool"}));
    ReportPreview* shown = preview(QStringLiteral("DataReport2"));
    QCOMPARE(shown->windowTitle(), QStringLiteral("REPORT ON TOM'S TOOL"));
    QCOMPARE(item_text(shown, QStringLiteral("Label7")), QStringLiteral("Tom's tool"));
}

void TestReportWindow::failingDataCommandWarnsAndShowsNoReport_data() {
    QTest::addColumn<QString>("project"); // empty: the summary of all projects
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("table"); // renamed before the report is generated
    QTest::addColumn<QString>("report");
    QTest::newRow("summary of all projects") << ""
                                             << ""
                                             << "project"
                                             << "DataReport9";
    QTest::newRow("function point summary") << "Payroll"
                                            << "Summary Report"
                                            << "report_fp"
                                            << "DataReport2";
    QTest::newRow("detailed function point list") << "Payroll"
                                                  << "Detailed Report"
                                                  << "tqmxv_component"
                                                  << "DataReport16";
}

void TestReportWindow::failingDataCommandWarnsAndShowsNoReport() {
    QFETCH(QString, project);
    QFETCH(QString, type);
    QFETCH(QString, table);
    QFETCH(QString, report);
    seed_sample(f_->folder);
    open_window();
    GuiDriver& d = f_->driver;
    if (!project.isEmpty()) {
        d.choose(QStringLiteral("cmb_projTech"), Frm_Report::kForAProject);
        d.choose(QStringLiteral("cmb_projName"), project);
        d.choose(QStringLiteral("cmb_ProjIndividualName"), type);
    }
    // The table is renamed after the choices, so the lists were filled from an intact database and
    // only the report's own query meets the missing table.
    f_->folder.exec(QStringLiteral("alter table %1 rename to %1_gone").arg(table));
    d.click(QStringLiteral("cmdOk"));

    // A single warning titled Quorva carrying the database's error, and no preview for that
    // report.
    QCOMPARE(f_->messages.shown().size(), 1);
    const ScriptedMessages::Shown& shown = f_->messages.shown().first();
    QCOMPARE(shown.kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(shown.title, QStringLiteral("Quorva"));
    QVERIFY2(shown.text.contains(QStringLiteral("no such table")), qPrintable(shown.text));
    QCOMPARE(preview(report), nullptr);
}

void TestReportWindow::followsTheDatabaseEvents_data() {
    QTest::addColumn<bool>("replaced"); // database replaced, else projects changed
    QTest::addColumn<QString>("organisation");
    // The organisation's name is read once per opening; a replaced database is read anew.
    QTest::newRow("projects changed") << false << "Acme Software Ltd";
    QTest::newRow("database replaced") << true << "Beta Ltd";
}

void TestReportWindow::followsTheDatabaseEvents() {
    QFETCH(bool, replaced);
    QFETCH(QString, organisation);
    seed_sample(f_->folder);
    open_window();
    GuiDriver& d = f_->driver;
    d.choose(QStringLiteral("cmb_projTech"), Frm_Report::kForAProject);
    d.choose(QStringLiteral("cmb_projName"), QStringLiteral("Tom's tool"));
    d.choose(QStringLiteral("cmb_ProjIndividualName"), Frm_Report::kDetailedReport);

    // Both changes are made behind the window before the event is raised: a new project and a new
    // company name.
    add_project(f_->folder, QStringLiteral("P4"), QStringLiteral("Billing"));
    f_->folder.exec(QStringLiteral("update Tqmxv_CompanyDetails set fqm_xv_companyname = ?"),
                    {QStringLiteral("Beta Ltd")});
    if (replaced)
        DatabaseEvents::instance().raise_database_replaced();
    else
        DatabaseEvents::instance().raise_projects_changed();

    // Both events re-read the project list, with Billing appended, and keep the project and type
    // already chosen.
    QCOMPARE(d.entries(QStringLiteral("cmb_projName")),
             (QStringList{"Payroll", "Ledger", "Tom's tool", "Billing"}));
    QCOMPARE(d.combo(QStringLiteral("cmb_projName"))->currentText(), QStringLiteral("Tom's tool"));
    QCOMPARE(d.combo(QStringLiteral("cmb_ProjIndividualName"))->currentText(),
             QStringLiteral("Detailed Report"));
    d.click(QStringLiteral("cmdOk"));
    ReportPreview* shown = preview(QStringLiteral("DataReport16"));
    QVERIFY(shown);
    // Label8 shows whether the company name was read again; only the replaced database gives Beta
    // Ltd.
    QCOMPARE(item_text(shown, QStringLiteral("Label8")), organisation);
}

// A connection that could not be opened is tried again when the user next chooses.
void TestReportWindow::connectionOpenedAtNextAction() {
    seed_sample(f_->folder);
    const QString file = f_->folder.database_file();
    // With the database file moved away, opening the window fails, and the connection's one
    // message is the only one allowed.
    QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
    open_window();
    QCOMPARE(f_->messages.shown().size(), 1); // the connection's own message
    QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));

    // Choosing the kind opens the connection again without a further message and fills the project
    // list.
    f_->driver.choose(QStringLiteral("cmb_projTech"), Frm_Report::kForAProject);
    QCOMPARE(f_->messages.shown().size(), 1);
    QCOMPARE(f_->driver.entries(QStringLiteral("cmb_projName")),
             (QStringList{"Payroll", "Ledger", "Tom's tool"}));
    // With the defaults Payroll and Summary Report, Generate opens DataReport2.
    f_->driver.click(QStringLiteral("cmdOk"));
    ReportPreview* shown = preview(QStringLiteral("DataReport2"));
    QVERIFY(shown);
    QCOMPARE(item_text(shown, QStringLiteral("Label8")), kOrg);
}

// As a user would: with an estimate in the database, each of the four reports is opened (the cost
// report from the costing window, after the project is costed there), the long detailed list is
// paged through, and each report is exported as PDF, whose text holds the database's figures.
void TestReportWindow::asAUserWould() {
    TestAppFolder& db = f_->folder;
    add_company(db, kOrg);
    // PAY and LIB get size and effort figures; BIG gets 120 components for a three-page list.
    add_project(db, QStringLiteral("PAY"), QStringLiteral("Payroll"), 60.99, 12.34);
    add_project(db, QStringLiteral("LIB"), QStringLiteral("Library"), 12.5, 3.1);
    add_project(db, QStringLiteral("BIG"), QStringLiteral("Big one"));
    add_summary(db, QStringLiteral("PAY"));
    add_component(db, QStringLiteral("PAY"), QStringLiteral("Payments"),
                  QStringLiteral("External Output"), QStringLiteral("Payslip"),
                  QStringLiteral("Average"), 2, 12);
    add_many_components(db, QStringLiteral("BIG"), 120);
    // An extra cost item with a rate of 1500, for the costing window to pick.
    db.exec(QStringLiteral("insert into tqmxv_cost_items (fqm_xv_cst_itm_desc, "
                           "fqm_xv_cst_itm_utrt) values ('Server licence', 1500)"));
    open_window();
    GuiDriver& d = f_->driver;

    // The summary of all projects: every project's name, size and effort.
    d.click(QStringLiteral("cmdOk"));
    QString text = export_pdf(preview(QStringLiteral("DataReport9")), QStringLiteral("all.pdf"));
    QStringList expected = {kOrg, QStringLiteral("Summary Report Of All Project Estimates")};
    // Expected lines come from the database in insertion order by rowid. A Null figure prints
    // empty and trimmed() drops the trailing blanks, so such a project's line is its name alone.
    for (const QSqlRecord& row : rows_of(db, QStringLiteral("select fqm_xv_project_name, "
                                                            "fqm_xv_est_size, fqm_xv_est_effort "
                                                            "from project order by rowid")))
        expected << QStringList{row.value(0).toString(), printed(row.value(1), true),
                                printed(row.value(2), true)}
                        .join(u' ')
                        .trimmed();
    expect_lines(text, expected);

    // The function point summary of Payroll: the grid of its summary row.
    generate_for(QStringLiteral("Payroll"), Frm_Report::kSummaryReport);
    text = export_pdf(preview(QStringLiteral("DataReport2")), QStringLiteral("summary.pdf"));
    const QSqlRecord summary =
        rows_of(db, QStringLiteral("select * from report_fp where projectid = 'PAY'")).value(0);
    expected = {QStringLiteral("Project Id : Payroll")};
    // Each heading pairs with a column prefix of report_fp; for example, External Input reads
    // EILow, EIAvg, EIHigh and EITotal, each printed plain.
    const QList<std::pair<QString, QString>> grid = {{"External Input", "EI"},
                                                     {"External Output", "EO"},
                                                     {"External Query", "EQ"},
                                                     {"Internal Logical Files", "ILF"},
                                                     {"External Interface Files", "EIF"}};
    for (const auto& [heading, prefix] : grid) {
        QStringList line = {heading};
        for (const QString& column : {QStringLiteral("Low"), QStringLiteral("Avg"),
                                      QStringLiteral("High"), QStringLiteral("Total")})
            line << printed(summary.value(prefix + column));
        expected << line.join(u' ');
    }
    // The unadjusted total prints plain; the other four figures print with two decimals.
    expected << QStringLiteral("Total No. Of Unadjusted FP ") + printed(summary.value("T_UnadjFP"))
             << QStringLiteral("Multipled VAF ") + printed(summary.value("VAF_Total"), true)
             << QStringLiteral("Total Adjusted FP ") + printed(summary.value("T_AdjFP"), true)
             << QStringLiteral("Productivity FP/PD ") + printed(summary.value("FP_PD"), true)
             << QStringLiteral("Effort in Person Days ") + printed(summary.value("PerDays"), true);
    expect_lines(text, expected);

    // The detailed list of the big project runs over three pages.
    generate_for(QStringLiteral("Big one"), Frm_Report::kDetailedReport);
    ReportPreview* list = preview(QStringLiteral("DataReport16"));
    GuiDriver pages(list);
    auto* page = pages.find<QLabel>(QStringLiteral("lblPage"));
    QCOMPARE(page->text(), QStringLiteral("Page 1 of 3"));
    pages.click(QStringLiteral("cmdNext"));
    QCOMPARE(page->text(), QStringLiteral("Page 2 of 3"));
    // page_items counts pages from 0, so index 1 is the page shown as "Page 2 of 3".
    QVERIFY(page_items(list, 1).contains(QStringLiteral("Text1=Component 045")));
    pages.click(QStringLiteral("cmdLast"));
    QCOMPARE(page->text(), QStringLiteral("Page 3 of 3"));
    QVERIFY(page_items(list, 2).contains(QStringLiteral("Text1=Component 119")));
    pages.click(QStringLiteral("cmdFirst"));
    QCOMPARE(list->current_page(), 1);
    text = export_pdf(list, QStringLiteral("list.pdf"));
    // One form feed for each of the three pages.
    QCOMPARE(text.count(u'\f'), 3);
    expected = {QStringLiteral("Project Id : Big one")};
    QString module;
    for (const QSqlRecord& row :
         rows_of(db, QStringLiteral("select fqm_xv_module, fqm_xv_comp_desc, fqm_xv_comp_type, "
                                    "fqm_xv_comp_complexity, fqm_xv_ftrs, fqm_xv_dets from "
                                    "tqmxv_component where fqm_xv_projectid = 'BIG'"))) {
        // A module heading is expected whenever the module changes between consecutive rows, so
        // this relies on the query returning the rows grouped by module in the order the report
        // prints them.
        if (row.value(0).toString() != module) {
            module = row.value(0).toString();
            expected << QStringLiteral("Module Name : ") + module;
        }
        expected << QStringList{row.value(1).toString(), row.value(2).toString(),
                                row.value(3).toString(), printed(row.value(4)),
                                printed(row.value(5))}
                        .join(u' ');
    }
    expect_lines(text, expected);

    // The cost report, printed from the costing window once Payroll is costed and saved there.
    {
        // The costing window lives only in this block and is destroyed before the cost report is
        // checked.
        auto costing = std::make_unique<frm_cost_estimation>();
        costing->resize(1000, 700);
        GuiDriver c(costing.get());
        GuiDriver::show_active(costing.get());
        // Costs Payroll at 3000 per person day and picks two Server licences, then clicks savematl
        // and Command1.
        c.choose(QStringLiteral("cmb_proj_name"), QStringLiteral("Payroll"));
        c.type(QStringLiteral("txt_cost_pd"), QStringLiteral("3000"));
        GuiDriver::press(Qt::Key_Tab, c.box(QStringLiteral("txt_cost_pd")));
        c.choose(QStringLiteral("txt_costitem"), QStringLiteral("Server licence"));
        c.type(QStringLiteral("txt_qty"), QStringLiteral("2"));
        c.click(QStringLiteral("savematl"));
        c.click(QStringLiteral("Command1"));
        // "Print Cost Report" as the costing window does it.
        ConClass connection;
        // show_message puts any failure into the scripted message boxes, which the check after the
        // block requires to be empty.
        const CostReportOutcome outcome =
            show_cost_report(*previews_, connection, costing->cmb_proj_name->currentText());
        outcome.show_message();
    }
    QCOMPARE(f_->messages.texts(), QStringList());
    ReportPreview* cost = preview(QStringLiteral("DataReport15"));
    QVERIFY(cost);
    QCOMPARE(cost->windowTitle(), QStringLiteral("REPORT ON PROJECT COSTING"));
    text = export_pdf(cost, QStringLiteral("cost.pdf"));
    const QSqlRecord costed = rows_of(db, QStringLiteral("select * from Report_costing")).value(0);
    // The costing row must belong to PAY and carry the rate typed in the window.
    QCOMPARE(costed.value("fqm_xv_project_id").toString(), QStringLiteral("PAY"));
    QCOMPARE(costed.value("fqm_xv_pd_cost").toDouble(), 3000.0);
    // Each cost line is description, quantity, rate and amount; effort, quantity and rate print
    // plain, amounts with two decimals.
    expected = {
        kOrg,
        QStringLiteral("Cost Estimation Report"),
        QStringLiteral("Payroll"),
        QStringLiteral("Estimated Effort ") + printed(costed.value("fqm_xv_estime")) + u' ' +
            printed(costed.value("fqm_xv_pd_cost")) + u' ' +
            printed(costed.value("fqm_xv_eff_cost"), true),
        costed.value("fqm_xv_cost1").toString() + u' ' + printed(costed.value("fqm_xv_qt1")) +
            u' ' + printed(costed.value("fqm_xv_utrt1")) + u' ' +
            printed(costed.value("fqm_xv_amt1"), true),
        QStringLiteral("Total project Cost ") + printed(costed.value("fqm_xv_tot_cost"), true)};
    expect_lines(text, expected);
    // Worked through: 12.34 person days × 3000 = 37020.00, and two licences at 1500 add 3000, so
    // the total is 40020.00.
    QCOMPARE(expected.at(3), QStringLiteral("Estimated Effort 12.34 3000 37020.00"));
    QCOMPARE(expected.last(), QStringLiteral("Total project Cost 40020.00"));
}

QTEST_MAIN(TestReportWindow)
#include "tst_report_window.moc"
