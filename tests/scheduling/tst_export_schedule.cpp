/*
 * Tests export_schedule, which copies the Export.xlsx template into an output folder under the
 * trimmed project name and fills sheet1 with one row per plan activity below the heading. Each
 * test builds a fresh Folders root. It then exports, reads the sheet back with read_sheet, and
 * compares it with the cells expected_export derives from the same plan. Good workbooks go to
 * hand_to_reader under a tag, which needs the reader folder opened once in initTestCase. The
 * failure tests snapshot the whole root after setting up the fault and compare it afterwards, so a
 * refused or failed export must leave every file unchanged.
 */
#include "common/dates.h"
#include "scheduling/export_schedule.h"
#include "scheduling/export_template.h"
#include "scheduling/xlsx_writer.h"
#include "support/test_files.h"
#include "tst_xlsx_support.h"

#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorva;
using namespace xlsx_test;

namespace {

// Entry of the workbook that read_sheet parses; every check here reads the first worksheet only.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// The 54 rows of a plan: a kick-off, a chain of analysts' and of programmers' activities, three
// parallel activities and a close-out that follows rows 50 and 53.
QList<ExportRow> plan_rows(int shift = 0) {
    // shift moves every duration and date, so plan_rows(3) differs from plan_rows() in every row
    // and a stale file would show. With shift 0, row 1 has duration 1, starts 2022-01-04 and ends
    // 2022-01-05.
    QList<ExportRow> rows;
    const QDate first(2022, 1, 3);
    for (int k = 1; k <= 54; ++k) {
        ExportRow row;
        row.activity = QStringLiteral("Activity %1").arg(k);
        // Durations cycle through 0..4, so every fifth row (k=5, 10, … with shift 0) starts and
        // ends on the same day.
        row.duration = (k + shift) % 5;
        row.start = first.addDays(k + shift);
        row.end = first.addDays(k + shift + row.duration);
        // Row 1 keeps an empty predecessor. Rows 2..50 follow the row before, and rows 51..53
        // follow rows 46..48. Numbers are stored as doubles and only row 54 holds text.
        if (k == 54)
            row.predecessor = QStringLiteral("50, 53");
        else if (k >= 51)
            row.predecessor = double(k - 5);
        else if (k > 1)
            row.predecessor = double(k - 1);
        // Rows 29..50 are programmers' and rows 2..28 and 51..53 analysts'. Rows 1 and 54 keep
        // empty resources.
        if (k >= 29 && k <= 50)
            row.resources = QStringLiteral("Programmers - 5");
        else if (k > 1 && k < 54)
            row.resources = QStringLiteral("Analysts - 3");
        rows.append(row);
    }
    return rows;
}

// What the delivered template with the plan below its heading holds.
Expected expected_export(const QList<ExportRow>& plan) {
    // Only non-empty values get a cell, so the expected map has no entries for row 1's predecessor
    // and resources or row 54's resources.
    Expected expected;
    const QStringList heading{QStringLiteral("Activity"),    QStringLiteral("Duration"),
                              QStringLiteral("Start Date"),  QStringLiteral("End Date"),
                              QStringLiteral("Predecessor"), QStringLiteral("Resources")};
    for (int c = 0; c < heading.size(); ++c) {
        expected.cells.insert(cell_ref(1, c + 1), heading.at(c));
        expected.bold << cell_ref(1, c + 1);
    }
    for (int k = 0; k < plan.size(); ++k) {
        const ExportRow& r = plan.at(k);
        // Plan row k lands on sheet row k+2: one for the heading and one for the 1-based row
        // numbers.
        const int row = k + 2;
        if (!r.activity.isEmpty())
            expected.cells.insert(cell_ref(row, 1), r.activity);
        expected.cells.insert(cell_ref(row, 2), r.duration);
        // Dates are expected as the text format_short_date gives. That text follows the system
        // locale, so only the en_GB run checks a literal date.
        expected.cells.insert(cell_ref(row, 3), format_short_date(r.start));
        expected.cells.insert(cell_ref(row, 4), format_short_date(r.end));
        if (!std::holds_alternative<std::monostate>(r.predecessor))
            expected.cells.insert(cell_ref(row, 5), r.predecessor);
        if (!r.resources.isEmpty())
            expected.cells.insert(cell_ref(row, 6), r.resources);
    }
    // A freeze at A2 keeps the heading row in view while scrolling.
    expected.freeze_panes = QStringLiteral("A2");
    expected.min_widths = {{QStringLiteral("A"), 40}, {QStringLiteral("B"), 8},
                           {QStringLiteral("C"), 10}, {QStringLiteral("D"), 10},
                           {QStringLiteral("E"), 11}, {QStringLiteral("F"), 15}};
    return expected;
}

// A temporary root holding the application folder with the delivered template and an empty
// output folder.
struct Folders {
    // Removes itself with everything under it when the Folders goes out of scope.
    QTemporaryDir root;
    QString app() const { return root.filePath(QStringLiteral("app")); }
    QString out() const { return root.filePath(QStringLiteral("out")); }
    QString template_path() const { return app() + QStringLiteral("/Export.xlsx"); }

    // Only out is created here. The app folder must come from deliver_export_template, and its
    // result is not checked.
    Folders() {
        QDir().mkpath(out());
        deliver_export_template(template_path());
    }
};

// Each value selects one setup in failuresKeepTheOlderFile, paired in its _data table with the
// ExportFailure the export must report.
enum class Fault {
    MissingTemplate,
    TemplateNotAWorkbook,
    TemplateWithoutRoom,
    FolderMissing,
    FolderNotWritable,
    DiskFull,
    FileIsTheTemplate,
};

} // namespace

// Needed so QTest::addColumn and QFETCH can carry Fault and ExportFailure values.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(ExportFailure)

class TestExportSchedule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesThePlanBelowTheHeading();
    void exportingTwiceReplacesTheFile();
    void namesTheFileAfterTheTrimmedProject_data();
    void namesTheFileAfterTheTrimmedProject();
    void refusesNamesThatCannotNameAFile_data();
    void refusesNamesThatCannotNameAFile();
    void failuresKeepTheOlderFile_data();
    void failuresKeepTheOlderFile();
    void emptyPlanSaysNoProjectSelected();
    void deliversTheTemplateOnlyWhenMissing();
};

void TestExportSchedule::initTestCase() {
    // Runs before every test function, so each later hand_to_reader has its folder.
    start_reader_folder(QStringLiteral("tst_export_schedule"));
}

void TestExportSchedule::writesThePlanBelowTheHeading() {
    Folders folders;
    const QList<ExportRow> plan = plan_rows();
    const ExportResult result =
        export_schedule(folders.template_path(), plan, folders.out(), QStringLiteral("Payroll"));
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.path, folders.out() + QStringLiteral("/Payroll.xlsx"));

    const QByteArray written = read_file(result.path);
    const ReadSheet sheet = read_sheet(written, kSheet);
    const Expected expected = expected_export(plan);
    const QString differences = compare_values(sheet, expected.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // Six columns A..F and rows 1..55: the heading plus 54 plan rows.
    QCOMPARE(sheet.dimension, QStringLiteral("A1:F55"));
    // Row 1 of the plan has no predecessor and no resources; row 54 follows "50, 53".
    QVERIFY(!sheet.rows[2].contains(5) && !sheet.rows[2].contains(6));
    // Row 55 holds plan row 54. Its predecessor "50, 53" is text and must be stored as an inline
    // string, not a number.
    QCOMPARE(sheet.rows[55][5].value, XlsxCell(QStringLiteral("50, 53")));
    QCOMPARE(sheet.rows[55][5].type, QStringLiteral("inlineStr"));
    // Row 3 is plan row 2, with duration 2. An empty type means the cell is a plain number.
    QCOMPARE(sheet.rows[3][2].type, QString()); // a number
    // Row 2's start is 2022-01-03 plus 1 day, which en_GB prints day first.
    if (QLocale::system().name() == QLatin1String("en_GB"))
        QCOMPARE(sheet.rows[2][3].value, XlsxCell(QStringLiteral("04/01/2022")));
    hand_to_reader(QStringLiteral("plan"), written, expected);
}

void TestExportSchedule::exportingTwiceReplacesTheFile() {
    Folders folders;
    const QString name = QStringLiteral("Payroll");
    // The same plan exported twice must give byte-identical files.
    QVERIFY(export_schedule(folders.template_path(), plan_rows(), folders.out(), name).ok);
    const QByteArray first = read_file(folders.out() + QStringLiteral("/Payroll.xlsx"));
    QVERIFY(export_schedule(folders.template_path(), plan_rows(), folders.out(), name).ok);
    QCOMPARE(read_file(folders.out() + QStringLiteral("/Payroll.xlsx")), first);

    // A changed plan replaces the rows: still the heading and 54 rows, not 108.
    const QList<ExportRow> changed = plan_rows(3);
    const ExportResult result =
        export_schedule(folders.template_path(), changed, folders.out(), name);
    QVERIFY2(result.ok, qPrintable(result.error));
    const QByteArray written = read_file(result.path);
    const ReadSheet sheet = read_sheet(written, kSheet);
    // The last row is still 55, so the second export replaced the rows instead of adding 54 more
    // after them.
    QCOMPARE(sheet.rows.lastKey(), 55);
    const Expected expected = expected_export(changed);
    const QString differences = compare_values(sheet, expected.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // Only the export itself is in out; no temporary or backup file is left beside it.
    QCOMPARE(snapshot(folders.out()).keys(), QStringList{QStringLiteral("Payroll.xlsx")});
    hand_to_reader(QStringLiteral("exported_twice"), written, expected);
}

void TestExportSchedule::namesTheFileAfterTheTrimmedProject_data() {
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("file");
    auto row = [](const char* tag, const char* subfolder, const char* project, const char* file) {
        QTest::newRow(tag) << QString::fromUtf8(subfolder) << QString::fromUtf8(project)
                           << QString::fromUtf8(file);
    };
    // The project name is trimmed, but blanks and points inside it are kept.
    row("blanks around the name", "", " Payroll ", "Payroll.xlsx");
    row("a blank inside the name", "", "Pay roll", "Pay roll.xlsx");
    row("points in the name", "", "v1.2 - beta", "v1.2 - beta.xlsx");
    // The folder name is taken as given. Its trailing blank is part of the created folder "Plans
    // ", and a trailing slash must not yield a doubled slash.
    row("a folder ending in a blank", "Plans ", "Payroll", "Payroll.xlsx");
    row("a folder given with its slash", "Plans/", "Payroll", "Payroll.xlsx");
}

void TestExportSchedule::namesTheFileAfterTheTrimmedProject() {
    QFETCH(QString, subfolder);
    QFETCH(QString, project);
    QFETCH(QString, file);
    Folders folders;
    QString folder = folders.out();
    if (!subfolder.isEmpty()) {
        folder = folders.out() + u'/' + subfolder;
        QVERIFY(QDir().mkpath(folder));
    }
    const ExportResult result =
        export_schedule(folders.template_path(), plan_rows(), folder, project);
    QVERIFY2(result.ok, qPrintable(result.error));
    // For "Plans/" the folder already ends in a slash, so the expected path is
    // out/Plans/Payroll.xlsx.
    const QString expected_path = (folder.endsWith(u'/') ? folder : folder + u'/') + file;
    QCOMPARE(result.path, expected_path);
    const QByteArray written = read_file(expected_path);
    const Expected expected = expected_export(plan_rows());
    const QString differences = compare_values(read_sheet(written, kSheet), expected.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    hand_to_reader(QStringLiteral("name_") + QString::fromLatin1(QTest::currentDataTag()), written,
                   expected);
    // Nothing else was written anywhere under the root.
    const QStringList files = snapshot(folders.out()).keys().filter(QStringLiteral(".xlsx"));
    QCOMPARE(files.size(), 1);
}

void TestExportSchedule::refusesNamesThatCannotNameAFile_data() {
    QTest::addColumn<QString>("project");
    QTest::newRow("empty") << QString();
    QTest::newRow("only blanks") << QStringLiteral("   ");
    // "." and ".." name folders, not files, even after trimming.
    QTest::newRow("a point") << QStringLiteral(".");
    QTest::newRow("two points") << QStringLiteral("..");
    QTest::newRow("two points between blanks") << QStringLiteral(" .. ");
    // Any slash would put the file outside the chosen folder.
    QTest::newRow("a step up") << QStringLiteral("../Payroll");
    QTest::newRow("a subfolder") << QStringLiteral("Plans/Payroll");
    QTest::newRow("an absolute path") << QStringLiteral("/tmp/Payroll");
    QTest::newRow("a tab") << QStringLiteral("Pay\troll");
    QTest::newRow("a line break") << QStringLiteral("Payroll\n");
    QTest::newRow("a bell") << QStringLiteral("Pay\u0007roll");
    // Built with an explicit length of 8 so the embedded null is kept inside the string.
    QTest::newRow("a null character") << QString::fromUtf16(u"Pay\0roll", 8);
    QTest::newRow("a C1 control") << QStringLiteral("Pay\u0085roll");
    // A lone high surrogate with no low half after it.
    QTest::newRow("a broken character") << QString::fromUtf16(u"Pay"
                                                              u"\xD800"
                                                              u"roll");
    // 251 characters plus ".xlsx" make 256, one more than a 255-character file name allows on
    // common file systems.
    QTest::newRow("too long for a file name") << QString(251, u'x');
}

void TestExportSchedule::refusesNamesThatCannotNameAFile() {
    QFETCH(QString, project);
    Folders folders;
    // An existing export under the valid name, which must survive every refused name.
    write_file(folders.out() + QStringLiteral("/Payroll.xlsx"), "an older export");
    const QMap<QString, QByteArray> before = snapshot(folders.root.path());
    const ExportResult result =
        export_schedule(folders.template_path(), plan_rows(), folders.out(), project);
    QVERIFY(!result.ok);
    QCOMPARE(result.failure, ExportFailure::InvalidName);
    QVERIFY2(result.error.contains(QStringLiteral("cannot name a file")), qPrintable(result.error));
    QVERIFY(result.path.isEmpty());
    QCOMPARE(snapshot(folders.root.path()), before);
    // The absolute-path row would have written here, outside the temporary root.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/Payroll.xlsx")));
}

void TestExportSchedule::failuresKeepTheOlderFile_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<ExportFailure>("failure");
    QTest::newRow("missing template") << Fault::MissingTemplate << ExportFailure::TemplateMissing;
    QTest::newRow("a template that is not a workbook")
        << Fault::TemplateNotAWorkbook << ExportFailure::NotAWorkbook;
    QTest::newRow("a template without room") << Fault::TemplateWithoutRoom << ExportFailure::NoRoom;
    QTest::newRow("a missing folder") << Fault::FolderMissing << ExportFailure::FolderNotWritable;
    QTest::newRow("a folder that is not writable")
        << Fault::FolderNotWritable << ExportFailure::FolderNotWritable;
    QTest::newRow("the disk fills up while writing")
        << Fault::DiskFull << ExportFailure::WriteFailed;
    QTest::newRow("the file would be the template")
        << Fault::FileIsTheTemplate << ExportFailure::WouldReplaceTemplate;
}

void TestExportSchedule::failuresKeepTheOlderFile() {
    QFETCH(Fault, fault);
    QFETCH(ExportFailure, failure);
    Folders folders;
    QString folder = folders.out();
    QString project = QStringLiteral("Payroll");
    const ExportResult older =
        export_schedule(folders.template_path(), plan_rows(1), folder, project);
    QVERIFY2(older.ok, qPrintable(older.error));
    hand_to_reader(QStringLiteral("older_") + QString::fromLatin1(QTest::currentDataTag()),
                   read_file(older.path), expected_export(plan_rows(1)));

    switch (fault) {
    case Fault::MissingTemplate:
        QVERIFY(QFile::remove(folders.template_path()));
        break;
    case Fault::TemplateNotAWorkbook:
        QVERIFY(QFile::remove(folders.template_path()));
        write_file(folders.template_path(), "Activity;Duration\n");
        break;
    case Fault::TemplateWithoutRoom: {
        // Fills the template with 2,060 one-cell rows and installs that workbook as the template,
        // so the 54-row plan must be refused as NoRoom.
        const XlsxResult full = append_rows_to_template(
            folders.template_path(), QList<XlsxRow>(2060, XlsxRow{XlsxCell(QStringLiteral("x"))}));
        QVERIFY(full.ok);
        QVERIFY(QFile::remove(folders.template_path()));
        write_file(folders.template_path(), full.workbook);
        break;
    }
    case Fault::FolderMissing:
        // Plans is never created, and a missing folder must report FolderNotWritable.
        folder = folders.out() + QStringLiteral("/Plans");
        break;
    case Fault::FolderNotWritable:
        // out becomes read and execute only, for everyone.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));
        break;
    case Fault::DiskFull:
    case Fault::FileIsTheTemplate:
        break;
    }
    // " Export " trims to Export, so the target in app would be app/Export.xlsx, the template
    // itself.
    if (fault == Fault::FileIsTheTemplate) {
        folder = folders.app();
        project = QStringLiteral(" Export ");
    }
    // Taken after the fault is set up, so the comparison sees only what the export itself changed.
    const QMap<QString, QByteArray> before = snapshot(folders.root.path());

    ExportResult result;
    // With effective user 0, permission bits do not stop writing, so the read-only folder would
    // not fail.
    if (fault == Fault::FolderNotWritable && ::geteuid() == 0) {
        // The super-user writes into any folder: the export runs as an ordinary user instead.
        ::chmod(QFile::encodeName(folders.root.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folders.app()).constData(), 0755);
        // Switches the effective user away from 0. The chmod calls above let that user reach the
        // template through root and app.
        if (::seteuid(65534) != 0)
            QSKIP("cannot act as an ordinary user here");
        result = export_schedule(folders.template_path(), plan_rows(), folder, project);
        // Back to user 0 before any check, so later cleanup runs with the original rights.
        QVERIFY(::seteuid(0) == 0);
    } else if (fault == Fault::DiskFull) {
        // Writing stops after 1,000 bytes, as on a full disk.
        rlimit old_limit;
        ::getrlimit(RLIMIT_FSIZE, &old_limit);
        // Only the soft limit changes; restoring old_limit afterwards lifts it before snapshot and
        // cleanup write or read again.
        rlimit limit = old_limit;
        limit.rlim_cur = 1000;
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. Ignoring it
        // makes the write fail with an error that export_schedule can report.
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        result = export_schedule(folders.template_path(), plan_rows(), folder, project);
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
    } else {
        result = export_schedule(folders.template_path(), plan_rows(), folder, project);
    }
    // Runs before the checks, because a failing QVERIFY returns early and the temporary root could
    // then not be removed from a read-only out.
    QFile::setPermissions(folders.out(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!result.ok);
    QCOMPARE(result.failure, failure);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(result.path.isEmpty());
    // The older export and the template are as they were, and no other file was left behind.
    QCOMPARE(snapshot(folders.root.path()), before);
}

void TestExportSchedule::emptyPlanSaysNoProjectSelected() {
    Folders folders;
    const ExportResult result =
        export_schedule(folders.template_path(), {}, folders.out(), QStringLiteral("Payroll"));
    QCOMPARE(result.failure, ExportFailure::NoProject);
    QCOMPARE(result.error, QStringLiteral("No project selected"));
    QVERIFY(snapshot(folders.out()).isEmpty());
}

void TestExportSchedule::deliversTheTemplateOnlyWhenMissing() {
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("app/Export.xlsx"));
    // The first delivery creates the app folder and the template in it.
    TemplateDelivery delivery = deliver_export_template(path);
    QVERIFY2(delivery.ok && delivery.created, qPrintable(delivery.error));
    const QByteArray delivered = read_file(path);
    QCOMPARE(snapshot(root.filePath(QStringLiteral("app"))).keys(),
             QStringList{QStringLiteral("Export.xlsx")});

    // The delivered template holds the heading only; the plan goes right below it.
    const XlsxResult appended = append_rows_to_template(path, plan_like_rows(54));
    QVERIFY2(appended.ok, qPrintable(appended.error));
    // Appending starts at row 2, which shows the delivered template holds only the heading row.
    QCOMPARE(appended.first_row, 2);
    const Expected heading = expected_export({});
    // The formatting the heading carries is copied over, so the reader checks the appended
    // workbook against the same freeze, bold cells and widths.
    Expected with_rows = expected_after_append(heading.cells, 2, plan_like_rows(54));
    with_rows.freeze_panes = heading.freeze_panes;
    with_rows.bold = heading.bold;
    with_rows.min_widths = heading.min_widths;
    QString differences = compare_values(read_sheet(appended.workbook, kSheet), with_rows.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    hand_to_reader(QStringLiteral("delivered_template_with_rows"), appended.workbook, with_rows);
    differences = compare_values(read_sheet(delivered, kSheet), heading.cells);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    hand_to_reader(QStringLiteral("delivered_template"), delivered, heading);

    // A second delivery must report nothing created and leave the bytes as delivered.
    delivery = deliver_export_template(path);
    QVERIFY(delivery.ok);
    QVERIFY(!delivery.created);
    QCOMPARE(read_file(path), delivered);

    // A user's own template is never replaced.
    QVERIFY(QFile::remove(path));
    // Any existing file at the path, even one that is not a workbook, counts as present and is
    // kept.
    write_file(path, "a user's own template");
    delivery = deliver_export_template(path);
    QVERIFY(delivery.ok && !delivery.created);
    QCOMPARE(read_file(path), QByteArray("a user's own template"));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestExportSchedule)
#include "tst_export_schedule.moc"
