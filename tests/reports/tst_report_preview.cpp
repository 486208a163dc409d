/*
 * Tests the report preview window through ReportPreviews, which opens one ReportPreview per report
 * and hands it back in a Result. GuiDriver finds controls by object name and clicks or chooses in
 * them. The GuiFixture scripts the file chooser and message boxes, so their questions and answers
 * can be checked. The tests cover paging by buttons and keys, zoom steps and fit modes, PDF
 * export, reuse and reopening of a report's window, a failed generation, and the naming and focus
 * of every control; init builds a seeded folder and a host widget that parents the previews for
 * each test, and cleanup tears them down.
 */
#include "report_seed.h"
#include "reports/report_preview.h"
#include "reports/report_previews.h"
#include "reports/report_requests.h"
#include "support/gui_driver.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <memory>

using namespace quorva;
using namespace report_seed;

namespace {

const QString kOrg = QStringLiteral("Acme Software Ltd");

// The text of a label of the first page of a preview.
QString first_page_text(const ReportPreview* preview, const QString& label) {
    for (const PlacedItem& placed : preview->page_model().pages.value(0).items)
        if (placed.item->name == label)
            return placed.text;
    return QStringLiteral("<no %1>").arg(label);
}

// Runs the deletions posted with deleteLater now instead of at the next pass of the event loop, so
// a closed preview is gone before the test looks it up again.
void drop_deleted_windows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesThroughTheReport();
    void zoomsAndFits();
    void exportsPdfThroughTheFileChooser_data();
    void exportsPdfThroughTheFileChooser();
    void keepsOnePreviewPerReport();
    void failedGenerationShowsNothing();
    void controlsAreNamedAndReachable();

private:
    ReportPreview* open_detailed_list();

    // Holds the test folder, the driver and the scripted dialogs; init rebuilds it for each test.
    std::unique_ptr<GuiFixture> fixture_;
    // Parent of the ReportPreviews object, so previews_ is only borrowed and must not be deleted
    // by the test.
    std::unique_ptr<QWidget> host_;
    ReportPreviews* previews_ = nullptr;
};

void TestReportPreview::init() {
    fixture_ = std::make_unique<GuiFixture>();
    TestAppFolder& folder = fixture_->folder;
    seed_sample(folder);
    // The 120 components make the BIG project's detailed list run to three pages.
    add_many_components(folder, QStringLiteral("BIG"), 120);
    add_project(folder, QStringLiteral("BIG"), QStringLiteral("Big one"));
    host_ = std::make_unique<QWidget>();
    previews_ = new ReportPreviews(host_.get());
}

void TestReportPreview::cleanup() {
    // The host goes before the fixture, so the previews are destroyed while the folder and the
    // scripted dialogs they used still exist.
    host_.reset(); // closes the previews it owns
    previews_ = nullptr;
    fixture_.reset();
}

// Aborts the run if generation fails, since every caller needs the window. The window is then
// shown active and made the driver's root, so control names resolve inside this preview.
ReportPreview* TestReportPreview::open_detailed_list() {
    const Result<ReportPreview*> shown = previews_->generate(
        detailed_list_request(QStringLiteral("BIG"), QStringLiteral("Big one"), kOrg));
    if (!shown.ok)
        qFatal("the detailed list was not generated: %s", qPrintable(shown.error));
    GuiDriver::show_active(shown.value);
    fixture_->driver.set_root(shown.value);
    return shown.value;
}

void TestReportPreview::pagesThroughTheReport() {
    ReportPreview* preview = open_detailed_list();
    GuiDriver& driver = fixture_->driver;
    QCOMPARE(preview->windowTitle(), QStringLiteral("Detailed Function Point List"));
    auto* page = driver.find<QLabel>(QStringLiteral("lblPage"));
    QCOMPARE(page->text(), QStringLiteral("Page 1 of 3"));
    // On the first page the backward buttons are disabled; on the last page the forward ones are.
    QVERIFY(!driver.button(QStringLiteral("cmdFirst"))->isEnabled());
    QVERIFY(!driver.button(QStringLiteral("cmdPrevious"))->isEnabled());

    driver.click(QStringLiteral("cmdNext"));
    QCOMPARE(page->text(), QStringLiteral("Page 2 of 3"));
    driver.click(QStringLiteral("cmdLast"));
    QCOMPARE(page->text(), QStringLiteral("Page 3 of 3"));
    QVERIFY(!driver.button(QStringLiteral("cmdNext"))->isEnabled());
    QVERIFY(!driver.button(QStringLiteral("cmdLast"))->isEnabled());
    driver.click(QStringLiteral("cmdPrevious"));
    QCOMPARE(preview->current_page(), 2);
    driver.click(QStringLiteral("cmdFirst"));
    QCOMPARE(preview->current_page(), 1);

    // The keyboard does the same from the page view.
    QWidget* view = driver.find<QScrollArea>(QStringLiteral("scrPage"));
    view->setFocus();
    // PageDown and PageUp step one page, while Ctrl+End and Ctrl+Home jump to the last and first
    // page.
    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(page->text(), QStringLiteral("Page 2 of 3"));
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(preview->current_page(), 3);
    QTest::keyClick(view, Qt::Key_PageDown); // past the last page: stays
    QCOMPARE(preview->current_page(), 3);
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(preview->current_page(), 2);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(preview->current_page(), 1);

    // The page is painted: something dark on the white paper.
    const QImage image = driver.find<QWidget>(QStringLiteral("pageView"))->grab().toImage();
    bool ink = false;
    for (int y = 0; y < image.height() && !ink; y += 2)
        for (int x = 0; x < image.width() && !ink; x += 2)
            ink = qGray(image.pixel(x, y)) < 64;
    QVERIFY(ink);
}

void TestReportPreview::zoomsAndFits() {
    ReportPreview* preview = open_detailed_list();
    GuiDriver& driver = fixture_->driver;
    auto* view = driver.find<QWidget>(QStringLiteral("pageView"));
    auto* area = driver.find<QScrollArea>(QStringLiteral("scrPage"));

    // Zoom is chosen by entry text. At 200% the view must be wider than twice its 100% width less
    // 40 pixels of slack; for example, 500 at 100% requires more than 960.
    driver.choose(QStringLiteral("cboZoom"), QStringLiteral("100%"));
    QCOMPARE(preview->zoom(), 1.0);
    const int width_at_100 = view->width();
    driver.choose(QStringLiteral("cboZoom"), QStringLiteral("200%"));
    QCOMPARE(preview->zoom(), 2.0);
    QVERIFY(view->width() > 2 * width_at_100 - 40);

    // Fit page keeps both sides inside the viewport; fit width fills the viewport's width to
    // within 60 pixels without going past it.
    driver.choose(QStringLiteral("cboZoom"), ReportPreview::kFitPage);
    QVERIFY(view->height() <= area->viewport()->height());
    QVERIFY(view->width() <= area->viewport()->width());
    driver.choose(QStringLiteral("cboZoom"), ReportPreview::kFitWidth);
    QVERIFY(view->width() <= area->viewport()->width());
    QVERIFY(view->width() > area->viewport()->width() - 60);

    driver.choose(QStringLiteral("cboZoom"), QStringLiteral("100%"));
    // From 100%, each Ctrl+= or Ctrl+- is a step of 0.25 here: 1.0 to 1.25, then 1.25 to 1.0 to
    // 0.75.
    QTest::keyClick(preview, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(preview->zoom(), 1.25);
    QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(preview->zoom(), 0.75);
}

void TestReportPreview::exportsPdfThroughTheFileChooser_data() {
    QTest::addColumn<QString>("answer"); // a file of the test folder; empty: cancelled
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("warned");
    QTest::newRow("a file chosen") << "list.pdf" << true << false;
    QTest::newRow("cancelled") << "" << false << false;
    QTest::newRow("a folder that is not there") << "missing/list.pdf" << false << true;
}

void TestReportPreview::exportsPdfThroughTheFileChooser() {
    QFETCH(QString, answer);
    QFETCH(bool, written);
    QFETCH(bool, warned);
    open_detailed_list();
    // An empty answer makes the scripted chooser act as cancelled; otherwise it returns a path
    // inside the test folder.
    const QString path = answer.isEmpty() ? QString() : fixture_->folder.path() + u'/' + answer;
    fixture_->files.answer(path);
    fixture_->driver.click(QStringLiteral("cmdExportPdf"));

    // The chooser is asked exactly once, titled "Export PDF", and suggests the window title plus
    // ".pdf" as the file name.
    QCOMPARE(fixture_->files.asked(), QStringList{QStringLiteral("Export PDF")});
    QCOMPARE(fixture_->files.suggested(),
             QStringList{QStringLiteral("Detailed Function Point List.pdf")});
    if (written) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A written file must begin with the PDF signature "%PDF-".
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
    } else if (!path.isEmpty()) {
        // When nothing is written, as with a missing folder, no file may exist at the chosen path;
        // a cancel has no path to check.
        QVERIFY(!QFile::exists(path));
    }
    // Only the missing folder raises a message, a single warning titled Quorva; cancelling is
    // silent.
    QCOMPARE(fixture_->messages.shown().size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(fixture_->messages.shown().first().kind, ScriptedMessages::Kind::Warning);
        QCOMPARE(fixture_->messages.shown().first().title, QStringLiteral("Quorva"));
    }
}

void TestReportPreview::keepsOnePreviewPerReport() {
    const Result<ReportPreview*> first = previews_->generate(
        project_summary_request(QStringLiteral("P1"), QStringLiteral("Payroll"), kOrg));
    QVERIFY2(first.ok, qPrintable(first.error));
    // The title is the project name in capitals.
    QCOMPARE(first.value->windowTitle(), QStringLiteral("REPORT ON PAYROLL"));
    QVERIFY(first.value->isWindow());
    // A top-level window that is still a child of the host, so deleting the host closes it.
    QCOMPARE(first.value->parentWidget(), host_.get());

    // The same report again, for another project: the same window with the new data, in front.
    const Result<ReportPreview*> second = previews_->generate(
        project_summary_request(QStringLiteral("P3"), QStringLiteral("Tom's tool"), kOrg));
    QVERIFY2(second.ok, qPrintable(second.error));
    QCOMPARE(second.value, first.value);
    QCOMPARE(second.value->windowTitle(), QStringLiteral("REPORT ON TOM'S TOOL"));
    // Label7 carries the project name, so this shows that the reused window was filled with the
    // second project's data.
    QCOMPARE(first_page_text(second.value, QStringLiteral("Label7")), QStringLiteral("Tom's tool"));
    QVERIFY(second.value->isVisible());

    // Another report has a window of its own.
    const Result<ReportPreview*> other = previews_->generate(all_projects_request(kOrg));
    QVERIFY(other.ok);
    QVERIFY(other.value != first.value);
    // The lookup by report name ignores case: "datareport2" finds the window that is looked up
    // elsewhere as DataReport2.
    QCOMPARE(previews_->preview(QStringLiteral("datareport2")), first.value);

    // Once closed, the next generation opens a new window.
    first.value->close();
    // The deferred deletion is run before the lookup, which must then give nullptr; generating
    // again opens a new, visible window.
    drop_deleted_windows();
    QCOMPARE(previews_->preview(QStringLiteral("DataReport2")), nullptr);
    const Result<ReportPreview*> reopened = previews_->generate(
        project_summary_request(QStringLiteral("P1"), QStringLiteral("Payroll"), kOrg));
    QVERIFY(reopened.ok);
    QVERIFY(reopened.value->isVisible());
    QCOMPARE(previews_->preview(QStringLiteral("DataReport2")), reopened.value);
}

void TestReportPreview::failedGenerationShowsNothing() {
    const Result<ReportPreview*> shown = previews_->generate(
        project_summary_request(QStringLiteral("P1"), QStringLiteral("Payroll"), kOrg));
    QVERIFY(shown.ok);
    // Dropping both tables makes the next generation fail with the database's "no such table"
    // error.
    fixture_->folder.exec(QStringLiteral("drop table report_fp"));
    fixture_->folder.exec(QStringLiteral("drop table project"));

    const Result<ReportPreview*> failed = previews_->generate(
        project_summary_request(QStringLiteral("P3"), QStringLiteral("Tom's tool"), kOrg));
    QVERIFY(!failed.ok);
    QVERIFY2(failed.error.contains(QStringLiteral("no such table")), qPrintable(failed.error));
    // The open preview keeps what it showed; a report not yet open gets no window.
    QCOMPARE(first_page_text(shown.value, QStringLiteral("Label7")), QStringLiteral("Payroll"));
    // The summary of all projects, never opened in this test, also fails and leaves no window
    // registered under DataReport9.
    QVERIFY(!previews_->generate(all_projects_request(kOrg)).ok);
    QCOMPARE(previews_->preview(QStringLiteral("DataReport9")), nullptr);
}

void TestReportPreview::controlsAreNamedAndReachable() {
    ReportPreview* preview = open_detailed_list();
    // Each control needs an object name, an accessible name and Tab in its focus policy; the
    // failure message names the control.
    const QList<QWidget*> controls = {
        preview->cmdFirst,     preview->cmdPrevious, preview->cmdNext,
        preview->cmdLast,      preview->cboZoom,     preview->cmdPrint,
        preview->cmdExportPdf, preview->cmdClose,    preview->scrPage};
    for (QWidget* control : controls) {
        QVERIFY(!control->objectName().isEmpty());
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
    }
    QVERIFY(!preview->lblPage->accessibleName().isEmpty());
    // The zoom label's buddy is the zoom list, so focus given through the label goes to the list.
    QCOMPARE(preview->lblZoom->buddy(), preview->cboZoom);
    // Escape closes the window.
    QTest::keyClick(preview, Qt::Key_Escape);
    QVERIFY(!preview->isVisible());
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
