// The schedule export driven through the scheduling window as a user drives it: a project chosen,
// the "Detailed Schedule" tab opened, "Export Schedule" pressed, a drive and a folder chosen in
// the lists, the second "Export Schedule" pressed; then the file, the folder around it and the
// messages checked. Every workbook exported is read back here and handed to the independent
// reader (openpyxl) that CTest runs afterwards.
#include "common/dates.h"
#include "common/folder_chooser.h"
#include "common/volumes.h"
#include "scheduling/detailed_schedule_tab.h"
#include "scheduling/export_controls.h"
#include "scheduling/export_schedule.h"
#include "scheduling/export_template.h"
#include "scheduling/phase_plan.h"
#include "scheduling/schedule.h"
#include "scheduling/xlsx_writer.h"
#include "support/chooser_clicks.h"
#include "support/gui_driver.h"
#include "support/scripted_volumes.h"
#include "support/test_files.h"
#include "tst_xlsx_support.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QFileSystemModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorva;
using namespace xlsx_test;

namespace {

const QString kTabs = QStringLiteral("Schedule");
const QString kProjects = QStringLiteral("cmb_proj_name");
const QString kActivities = QStringLiteral("lvw_det_sch");
const QString kWrongDrive = QStringLiteral("Wrong Drive Selected");
const QString kInvalidDrive = QStringLiteral("Invalid Drive Selected");
const QString kNotExported = QStringLiteral("The schedule was not exported.");
const QStringList kHeading{QStringLiteral("Activity"),    QStringLiteral("Duration"),
                           QStringLiteral("Start Date"),  QStringLiteral("End Date"),
                           QStringLiteral("Predecessor"), QStringLiteral("Resources")};

// The cells a row of the list stands for in the sheet, read from what the list shows: the
// activity, the duration as a number, the dates as texts, the predecessor as a number when it is
// one and as a text otherwise, the resources; an empty text is an empty cell.
QMap<QString, XlsxCell> cells_of_list_row(const QStringList& shown, int sheet_row) {
    QMap<QString, XlsxCell> cells;
    for (int column = 1; column <= kXlsxColumns; ++column) {
        const QString text = shown.at(column); // shown.at(0) is "Sl. NO", not written
        if (text.isEmpty())
            continue;
        bool number = false;
        const double value = text.toDouble(&number);
        const bool numeric_column = column == 2 || column == 5;
        cells.insert(cell_ref(sheet_row, column),
                     numeric_column && number ? XlsxCell(value) : XlsxCell(text));
    }
    return cells;
}

// What the exported file must hold: the delivered template's heading, then the rows of the list.
Expected expected_from_list(const QTreeWidget* list) {
    Expected expected;
    for (int c = 0; c < kHeading.size(); ++c) {
        expected.cells.insert(cell_ref(1, c + 1), kHeading.at(c));
        expected.bold << cell_ref(1, c + 1);
    }
    const QStringList rows = GuiDriver::rows(list);
    for (int k = 0; k < rows.size(); ++k)
        expected.cells.insert(cells_of_list_row(rows.at(k).split(u'|'), k + 2));
    expected.freeze_panes = QStringLiteral("A2");
    return expected;
}

enum class Fault {
    MissingTemplate,
    TemplateWithoutRoom,
    FolderNotWritable,
    DriveGone,
    RefusedName,
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestExportWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsOpenAndClose();
    void exportNamesTheFileAfterTheProject_data();
    void exportNamesTheFileAfterTheProject();
    void failuresKeepTheOlderFile_data();
    void failuresKeepTheOlderFile();
    void unreadableDriveIsRefused();
    void noProjectSelectedWritesNothing();
    void acceptanceThroughTheWindow();
    void exportsThePlanOfTheLastTabChange();

private:
    void add_project(const QString& id, const QString& name);
    void open_window();
    // "Detailed Schedule", then "Export Schedule": the choice opens.
    void open_choice();
    // Clicks a folder of the tree as a user does, opening the folders above it first.
    void choose_folder(const QString& path);
    // The whole road: the tab, the choice, the folder, the second button.
    void export_to(const QString& folder);
    QString last_message(ScriptedMessages::Kind kind) const;
    // The drive list, the folder tree and the second button shown, the first button hidden.
    bool choice_open() const;
    // The first button alone.
    bool choice_closed() const;
    void hand_over(const QString& name, const QString& file);

    std::unique_ptr<GuiFixture> f_;
    std::unique_ptr<ScriptedDisk> disk_;
    std::unique_ptr<Schedule> window_;
};

void TestExportWindow::initTestCase() {
    start_reader_folder(QStringLiteral("tst_export_window"));
}

void TestExportWindow::init() {
    f_ = std::make_unique<GuiFixture>();
    const TemplateDelivery delivered = deliver_export_template(export_template_path());
    QVERIFY2(delivered.ok && delivered.created, qPrintable(delivered.error));
    disk_ = std::make_unique<ScriptedDisk>(QStringLiteral("Plans"));
    QVERIFY(disk_->made);
}

void TestExportWindow::cleanup() {
    window_.reset();
    disk_.reset();
    f_.reset();
}

// A project with the worked example's plan saved: 100 person days, 2 analysts, 4 programmers
// from Monday 2 January 2006.
void TestExportWindow::add_project(const QString& id, const QString& name) {
    f_->folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                   "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
                    {id, name, QStringLiteral("Function Points"), 100});
    const QStringList columns(kEffortColumns.begin(), kEffortColumns.end());
    QVariantList values{id};
    for (const float effort : default_efforts(100))
        values << double(effort);
    values << 2 << 4 << to_db_date(QDate(2006, 1, 2));
    f_->folder.exec(QStringLiteral("insert into schedule (fqm_xv_project_id, %1, fqm_xv_anals, "
                                   "fqm_xv_pgmrs, fqm_xv_prj_stdt) values (?%2, ?, ?, ?)")
                        .arg(columns.join(u','), QStringLiteral(", ?").repeated(kPhaseCount)),
                    values);
}

void TestExportWindow::open_window() {
    window_ = std::make_unique<Schedule>();
    window_->resize(1100, 800);
    f_->driver.set_root(window_.get());
    GuiDriver::show_active(window_.get());
}

void TestExportWindow::open_choice() {
    if (window_->schedule_tabs->currentIndex() != Schedule::kDetailedTab)
        f_->driver.show_tab(kTabs, Schedule::kDetailedTab);
    f_->driver.click(QStringLiteral("cmd_exp_sch"));
    QCoreApplication::processEvents(); // the lists take their place in the tab
}

void TestExportWindow::choose_folder(const QString& path) {
    click_folder(f_->driver.find<QTreeView>(QStringLiteral("Dir1")), path);
    QCOMPARE(window_->detailed->export_controls->folder(), path);
}

void TestExportWindow::export_to(const QString& folder) {
    open_choice();
    choose_folder(folder);
    f_->driver.click(QStringLiteral("cmd_exp_go"));
}

QString TestExportWindow::last_message(ScriptedMessages::Kind kind) const {
    const auto& shown = f_->messages.shown();
    if (shown.isEmpty() || shown.last().kind != kind || shown.last().title != kAppTitle)
        return QStringLiteral("<no such message; last: %1>").arg(f_->messages.last_text());
    return shown.last().text;
}

bool TestExportWindow::choice_open() const {
    const ScheduleExportControls* controls = window_->detailed->export_controls;
    return controls->Drive1->isVisible() && controls->Dir1->isVisible() &&
           controls->cmd_exp_go->isVisible() && !controls->cmd_exp_sch->isVisible();
}

bool TestExportWindow::choice_closed() const {
    const ScheduleExportControls* controls = window_->detailed->export_controls;
    return !controls->Drive1->isVisible() && !controls->Dir1->isVisible() &&
           !controls->cmd_exp_go->isVisible() && controls->cmd_exp_sch->isVisible();
}

void TestExportWindow::hand_over(const QString& name, const QString& file) {
    const QByteArray written = read_file(file);
    const Expected expected = expected_from_list(f_->driver.list(kActivities));
    const ReadSheet sheet = read_sheet(written, expected.sheet_part);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    const QString differences = compare_values(sheet, expected.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    hand_to_reader(name, written, expected);
}

void TestExportWindow::controlsOpenAndClose() {
    add_project(QStringLiteral("P1"), QStringLiteral("Payroll"));
    open_window();
    f_->driver.show_tab(kTabs, Schedule::kDetailedTab);
    const ScheduleExportControls* controls = window_->detailed->export_controls;
    QCOMPARE(controls->cmd_exp_sch->text(), QStringLiteral("Export Schedule"));
    QCOMPARE(controls->cmd_exp_go->text(), QStringLiteral("Export Schedule"));
    QVERIFY(!controls->Drive1->accessibleName().isEmpty());
    QVERIFY(!controls->Dir1->accessibleName().isEmpty());
    QVERIFY(choice_closed());

    // The keyboard reaches the first button from the list, and the lists open on the folders.
    window_->detailed->lvw_det_sch->setFocus();
    GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), controls->cmd_exp_sch);
    GuiDriver::press(Qt::Key_Return);
    QVERIFY(choice_open());
    QCOMPARE(GuiDriver::focused(), controls->Dir1);
    GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), controls->Drive1);
    GuiDriver::press(Qt::Key_Tab);
    QCOMPARE(GuiDriver::focused(), controls->cmd_exp_go);

    // Enter on the second button exports into the folder shown (the home folder at first), and
    // the first button comes back alone.
    GuiDriver::press(Qt::Key_Return);
    QCOMPARE(last_message(ScriptedMessages::Kind::Information),
             QStringLiteral("Excel file is created at - ") + disk_->home +
                 QStringLiteral("/Payroll.xlsx"));
    QVERIFY(choice_closed());
    QCOMPARE(GuiDriver::focused(), controls->cmd_exp_sch);
    QCOMPARE(f_->messages.shown().size(), 1);
}

void TestExportWindow::exportNamesTheFileAfterTheProject_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QString>("file");
    QTest::newRow("blanks around the project's name")
        << QStringLiteral(" Payroll ") << QStringLiteral("Plans") << QStringLiteral("Payroll.xlsx");
    QTest::newRow("a folder ending in a blank")
        << QStringLiteral("Payroll") << QStringLiteral("Plans ") << QStringLiteral("Payroll.xlsx");
    QTest::newRow("a blank and points inside the name")
        << QStringLiteral("Pay roll v1.2") << QStringLiteral("Plans")
        << QStringLiteral("Pay roll v1.2.xlsx");
}

void TestExportWindow::exportNamesTheFileAfterTheProject() {
    QFETCH(QString, project);
    QFETCH(QString, subfolder);
    QFETCH(QString, file);
    add_project(QStringLiteral("P1"), project);
    const QString folder = disk_->home + u'/' + subfolder;
    QVERIFY(QDir().mkpath(folder));
    open_window();
    export_to(folder);

    const QString path = folder + u'/' + file;
    QCOMPARE(f_->messages.texts(),
             QStringList{QStringLiteral("Excel file is created at - ") + path});
    QCOMPARE(last_message(ScriptedMessages::Kind::Information),
             QStringLiteral("Excel file is created at - ") + path);
    QVERIFY(choice_closed());
    // The one file, nowhere else.
    QStringList written = snapshot(disk_->path()).keys().filter(QStringLiteral(".xlsx"));
    QCOMPARE(written, QStringList{QDir(disk_->path()).relativeFilePath(path)});
    hand_over(QStringLiteral("window_name_") + QString::fromLatin1(QTest::currentDataTag()), path);
}

void TestExportWindow::failuresKeepTheOlderFile_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("warning"); // else information
    QTest::addColumn<QString>("message");
    const auto failure = [](const char* tag, Fault fault, const QString& reason) {
        QTest::newRow(tag) << fault << QStringLiteral("Payroll") << true << reason;
    };
    failure("missing template", Fault::MissingTemplate, QStringLiteral("is missing"));
    failure("a template without room", Fault::TemplateWithoutRoom, QStringLiteral("no room"));
    failure("a folder that is not writable", Fault::FolderNotWritable,
            QStringLiteral("cannot be written"));
    QTest::newRow("the drive gone since it was chosen")
        << Fault::DriveGone << QStringLiteral("Payroll") << false << kInvalidDrive;
    const auto refused = [](const char* tag, const QString& name) {
        QTest::newRow(tag) << Fault::RefusedName << name << false
                           << QStringLiteral("cannot name a file");
    };
    refused("a name of blanks", QStringLiteral("   "));
    refused("a point", QStringLiteral("."));
    refused("two points", QStringLiteral(" .. "));
    refused("a step up", QStringLiteral("../Payroll"));
    refused("a subfolder", QStringLiteral("Plans/Payroll"));
    refused("a control character", QStringLiteral("Pay\troll"));
}

void TestExportWindow::failuresKeepTheOlderFile() {
    QFETCH(Fault, fault);
    QFETCH(QString, project);
    QFETCH(bool, warning);
    QFETCH(QString, message);
    add_project(QStringLiteral("P1"), QStringLiteral("Payroll"));
    if (project != QStringLiteral("Payroll"))
        add_project(QStringLiteral("P2"), project);
    open_window();
    // An older export of Payroll in the folder, and one where a step up would lead.
    f_->driver.choose(kProjects, QStringLiteral("Payroll"));
    export_to(disk_->work);
    QVERIFY(QFileInfo::exists(disk_->work + QStringLiteral("/Payroll.xlsx")));
    write_file(disk_->home + QStringLiteral("/Payroll.xlsx"), "an older export");
    if (fault == Fault::RefusedName) {
        f_->driver.show_tab(kTabs, Schedule::kHighLevelTab);
        f_->driver.choose(kProjects, project);
    }

    const QString template_path = export_template_path();
    switch (fault) {
    case Fault::MissingTemplate:
        QVERIFY(QFile::remove(template_path));
        break;
    case Fault::TemplateWithoutRoom: {
        const XlsxResult full = append_rows_to_template(
            template_path, QList<XlsxRow>(2060, XlsxRow{XlsxCell(QStringLiteral("x"))}));
        QVERIFY(full.ok);
        QVERIFY(QFile::remove(template_path));
        write_file(template_path, full.workbook);
        break;
    }
    case Fault::FolderNotWritable:
        QVERIFY(
            QFile::setPermissions(disk_->work, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
        break;
    case Fault::DriveGone:
    case Fault::RefusedName:
        break;
    }
    open_choice();
    choose_folder(disk_->work);
    if (fault == Fault::DriveGone)
        disk_->volumes.unreadable.insert(disk_->path());
    f_->messages.clear();
    const QMap<QString, QByteArray> before = snapshot(disk_->path());
    const QMap<QString, QByteArray> app_before = snapshot(f_->folder.path());

    if (fault == Fault::FolderNotWritable && ::geteuid() == 0) {
        // The super-user writes into any folder: the export runs as an ordinary user instead, who
        // may read the template and the folders above the chosen one.
        for (const QString& folder : {disk_->path(), disk_->home, f_->folder.path()})
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        if (::seteuid(65534) != 0)
            QSKIP("cannot act as an ordinary user here");
        f_->driver.click(QStringLiteral("cmd_exp_go"));
        QVERIFY(::seteuid(0) == 0);
    } else {
        f_->driver.click(QStringLiteral("cmd_exp_go"));
    }
    QFile::setPermissions(disk_->work,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(f_->messages.shown().size(), 1);
    const QString shown = last_message(warning ? ScriptedMessages::Kind::Warning
                                               : ScriptedMessages::Kind::Information);
    QVERIFY2(shown.contains(message), qPrintable(shown));
    if (warning)
        QVERIFY2(shown.startsWith(kNotExported), qPrintable(shown));
    QVERIFY(choice_open());
    QCOMPARE(snapshot(disk_->path()), before);
    QCOMPARE(snapshot(f_->folder.path()), app_before);
}

void TestExportWindow::unreadableDriveIsRefused() {
    add_project(QStringLiteral("P1"), QStringLiteral("Payroll"));
    open_window();
    open_choice();
    const ScheduleExportControls* controls = window_->detailed->export_controls;
    QComboBox* drives = controls->Drive1;
    QCOMPARE(drives->count(), 3);
    QCOMPARE(drives->currentIndex(), 1); // the home folder's volume

    // The broken drive, one below the home folder's, chosen with the arrow key.
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(f_->messages.texts(), QStringList{kWrongDrive});
    QCOMPARE(f_->messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(f_->messages.shown().first().title, kAppTitle);
    QCOMPARE(drives->currentIndex(), 0);
    QVERIFY(!controls->cmd_exp_go->isEnabled());
    QVERIFY(choice_open());

    // A readable drive makes the export possible again, into a folder of that drive.
    QTest::keyClick(drives, Qt::Key_Down);
    QCOMPARE(drives->currentIndex(), 1);
    QVERIFY(controls->cmd_exp_go->isEnabled());
    choose_folder(disk_->work);
    f_->driver.click(QStringLiteral("cmd_exp_go"));
    QCOMPARE(f_->messages.last_text(), QStringLiteral("Excel file is created at - ") + disk_->work +
                                           QStringLiteral("/Payroll.xlsx"));
    QCOMPARE(f_->messages.shown().size(), 2);
}

void TestExportWindow::noProjectSelectedWritesNothing() {
    open_window();
    write_file(disk_->work + QStringLiteral("/Payroll.xlsx"), "an older export");
    const QMap<QString, QByteArray> before = snapshot(disk_->path());
    export_to(disk_->work);
    QCOMPARE(f_->messages.texts(), QStringList{QStringLiteral("No project selected")});
    QCOMPARE(last_message(ScriptedMessages::Kind::Information),
             QStringLiteral("No project selected"));
    QVERIFY(choice_open());
    QCOMPARE(snapshot(disk_->path()), before);
}

// As a user would: the project scheduled on the first tab, the detailed tab opened, the export
// made into a folder; the file holds the template's heading and the 54 rows the list shows, and
// a second export replaces it without a question.
void TestExportWindow::acceptanceThroughTheWindow() {
    f_->folder.exec(
        QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                       "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
        {QStringLiteral("P1"), QStringLiteral("Library"), QStringLiteral("Function Points"), 100});
    open_window();
    GuiDriver& d = f_->driver;
    d.choose(kProjects, QStringLiteral("Library"));
    d.type(QStringLiteral("txt_analysts"), QStringLiteral("2"));
    d.type(QStringLiteral("txt_pgmrs"), QStringLiteral("4"));
    QDateEdit* start = d.date(QStringLiteral("dt_prj_stdt"));
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(
        start,
        format_short_date(QDate(2006, 1, 2)).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
    QCOMPARE(start->date(), QDate(2006, 1, 2));
    GuiDriver::press(Qt::Key_Tab);
    export_to(disk_->work);

    const QString path = disk_->work + QStringLiteral("/Library.xlsx");
    QCOMPARE(f_->messages.texts(),
             QStringList{QStringLiteral("Excel file is created at - ") + path});
    QCOMPARE(window_->detailed_plan().size(), 54);
    QCOMPARE(d.list(kActivities)->topLevelItemCount(), 54);
    const QByteArray first = read_file(path);
    const ReadSheet sheet = read_sheet(first, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.rows.firstKey(), 1);
    QCOMPARE(sheet.rows.lastKey(), 55);
    // The heading of the template, then the plan: the kick-off with no predecessor nor
    // resources, a chain row following its number, the close-out following "50, 53".
    for (int c = 0; c < kHeading.size(); ++c)
        QCOMPARE(sheet.rows[1][c + 1].value, XlsxCell(kHeading.at(c)));
    const DetailedRow& kick_off = window_->detailed_plan().first();
    QCOMPARE(sheet.rows[2][1].value, XlsxCell(kick_off.activity));
    QCOMPARE(sheet.rows[2][2].value, XlsxCell(3.0));
    QCOMPARE(sheet.rows[2][3].value, XlsxCell(format_short_date(QDate(2006, 1, 3))));
    QCOMPARE(sheet.rows[2][4].value, XlsxCell(format_short_date(QDate(2006, 1, 5))));
    QVERIFY(!sheet.rows[2].contains(5) && !sheet.rows[2].contains(6));
    QCOMPARE(sheet.rows[3][5].value, XlsxCell(1.0));
    QCOMPARE(sheet.rows[3][5].type, QString()); // a number
    QCOMPARE(sheet.rows[3][6].value, XlsxCell(QStringLiteral("Analysts -2")));
    QCOMPARE(sheet.rows[30][6].value, XlsxCell(QStringLiteral("Programmers -4")));
    QCOMPARE(sheet.rows[55][5].value, XlsxCell(QStringLiteral("50, 53")));
    QCOMPARE(sheet.rows[55][5].type, QStringLiteral("inlineStr"));
    QVERIFY(!sheet.rows[55].contains(6));
    hand_over(QStringLiteral("window_acceptance"), path);

    // Again into the same folder: the file is replaced, without a question, by the same file.
    export_to(disk_->work);
    QCOMPARE(f_->messages.shown().size(), 2);
    QCOMPARE(f_->messages.last_text(), QStringLiteral("Excel file is created at - ") + path);
    QCOMPARE(read_file(path), first);
    QCOMPARE(snapshot(disk_->work).keys(), QStringList{QStringLiteral("Library.xlsx")});
}

// A holiday added meanwhile (in another window) reaches the file only with the next tab change,
// as it reaches the list.
void TestExportWindow::exportsThePlanOfTheLastTabChange() {
    add_project(QStringLiteral("P1"), QStringLiteral("Payroll"));
    open_window();
    export_to(disk_->work);
    const QString path = disk_->work + QStringLiteral("/Payroll.xlsx");
    const QByteArray first = read_file(path);
    const QList<DetailedRow> plan = window_->detailed_plan();

    f_->folder.exec(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"),
                    {to_db_date(QDate(2006, 1, 10))});
    export_to(disk_->work);
    QCOMPARE(read_file(path), first);

    f_->driver.show_tab(kTabs, Schedule::kHighLevelTab);
    export_to(disk_->work);
    QVERIFY(window_->detailed_plan() != plan);
    QVERIFY(read_file(path) != first);
    hand_over(QStringLiteral("window_after_tab_change"), path);
    QCOMPARE(f_->messages.shown().size(), 3);
}

QTEST_MAIN(TestExportWindow)
#include "tst_export_window.moc"
