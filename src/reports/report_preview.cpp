/*
 * A top-level window that shows one prepared report a page at a time, with zoom, printing and PDF
 * export. show_report paginates the report on paper_ (the locale's paper turned to the report's
 * orientation) into model_. PageView, the scroll area's widget, reads model_, page_ and zoom_ from
 * the preview to size itself and paint the current page. Page moves go through go_to_page, which
 * clamps and calls update_page to refresh the label and buttons; zoom changes go through the combo
 * box, whose index change runs apply_zoom. Printing and export paginate afresh for the printer's
 * or PDF's paper.
 */
#include "reports/report_preview.h"

#include "common/controls.h"
#include "common/file_chooser.h"
#include "common/messages.h"
#include "reports/report_painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace quorva {

const QString ReportPreview::kFitPage = QStringLiteral("Fit page");
const QString ReportPreview::kFitWidth = QStringLiteral("Fit width");

namespace {

constexpr int kViewMargin = 12; // pixels of grey around the paper

// Ascending, as step_zoom needs; they follow the two fit entries in the combo box.
const QList<int> kZoomSteps = {25, 50, 75, 100, 125, 150, 200, 300};

// A button of the preview's bar, named for screen readers by what it does.
QPushButton* bar_button(QWidget* parent, const char* name, const QString& text,
                        const QString& accessible) {
    QPushButton* button = make_button(QLatin1String(name), text, parent);
    button->setAccessibleName(accessible);
    return button;
}

// A file name made of the caption, with characters that file systems refuse replaced.
QString suggested_file_name(const QString& caption) {
    // "Cost: A/B" becomes "Cost_ A_B.pdf"; a blank caption gives "Report.pdf".
    QString name = caption.trimmed();
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'_';
    if (name.isEmpty())
        name = QStringLiteral("Report");
    return name + QStringLiteral(".pdf");
}

} // namespace

// The current page drawn on white paper at the preview's zoom.
class ReportPreview::PageView : public QWidget {
public:
    // Made without a parent; setWidget on the scroll area takes it over.
    explicit PageView(ReportPreview* preview) : QWidget(nullptr), preview_(preview) {
        setObjectName(QStringLiteral("pageView"));
        setAccessibleName(QStringLiteral("Report page"));
    }

    // Pixels to a point at the current zoom.
    double scale() const { return preview_->zoom_ * logicalDpiX() / 72.0; }

    void resize_to_page() {
        // Paper points times pixels per point, plus the margin on each side: A4 (595 x 842 pt) at
        // zoom 1 on 96 dpi is about 793 x 1122, so 817 x 1146.
        const QSizeF paper = preview_->model_.geometry.paper * scale();
        resize(int(paper.width()) + 2 * kViewMargin, int(paper.height()) + 2 * kViewMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Grey first, then the white sheet; the shift puts paint_page's paper corner on the sheet.
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QSizeF paper = preview_->model_.geometry.paper * scale();
        const QRectF sheet(kViewMargin, kViewMargin, paper.width(), paper.height());
        painter.fillRect(sheet, Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(sheet.topLeft());
        paint_page(painter, preview_->model_, preview_->page_, scale());
    }

private:
    ReportPreview* preview_;
};

ReportPreview::ReportPreview(QWidget* parent)
    : QWidget(parent, Qt::Window), paper_(default_page_layout()) {
    setObjectName(QStringLiteral("ReportPreview"));
    // Closing deletes the window; ReportPreviews keeps a QPointer and so makes a new one on the
    // next show.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 1000);

    cmdFirst = bar_button(this, "cmdFirst", QStringLiteral("&First"), QStringLiteral("First page"));
    cmdPrevious = bar_button(this, "cmdPrevious", QStringLiteral("&Previous"),
                             QStringLiteral("Previous page"));
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setMinimumWidth(110);
    lblPage->setAlignment(Qt::AlignCenter);
    cmdNext = bar_button(this, "cmdNext", QStringLiteral("&Next"), QStringLiteral("Next page"));
    cmdLast = bar_button(this, "cmdLast", QStringLiteral("&Last"), QStringLiteral("Last page"));
    lblZoom = new QLabel(QStringLiteral("&Zoom:"), this);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    lblZoom->setAccessibleName(QStringLiteral("Zoom"));
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setAccessibleName(QStringLiteral("Zoom"));
    cboZoom->addItem(kFitPage);
    cboZoom->addItem(kFitWidth);
    for (int step : kZoomSteps)
        cboZoom->addItem(QStringLiteral("%1%").arg(step));
    lblZoom->setBuddy(cboZoom);
    cmdPrint = bar_button(this, "cmdPrint", QStringLiteral("P&rint..."), QStringLiteral("Print"));
    cmdExportPdf = bar_button(this, "cmdExportPdf", QStringLiteral("&Export PDF..."),
                              QStringLiteral("Export PDF"));
    cmdClose = bar_button(this, "cmdClose", QStringLiteral("&Close"), QStringLiteral("Close"));

    view_ = new PageView(this);
    scrPage = new QScrollArea(this);
    scrPage->setObjectName(QStringLiteral("scrPage"));
    scrPage->setAccessibleName(QStringLiteral("Report page"));
    scrPage->setBackgroundRole(QPalette::Dark);
    scrPage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPage->setFocusPolicy(Qt::StrongFocus);
    scrPage->setWidget(view_);

    auto* bar = new QHBoxLayout;
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdFirst, cmdPrevious, lblPage, cmdNext, cmdLast})
        bar->addWidget(control);
    bar->addStretch(1);
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblZoom, cboZoom, cmdPrint, cmdExportPdf, cmdClose})
        bar->addWidget(control);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scrPage, 1);
    // The labels are left out; the scroll area comes last so the keyboard can reach and scroll the
    // page.
    const QList<QWidget*> tab_order = {cmdFirst, cmdPrevious,  cmdNext,  cmdLast, cboZoom,
                                       cmdPrint, cmdExportPdf, cmdClose, scrPage};
    for (qsizetype i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1], tab_order[i]);

    connect(cmdFirst, &QPushButton::clicked, this, [this] { go_to_page(1); });
    // page_ counts from 0 and go_to_page from 1, so page_ is the previous page's number and page_
    // + 2 the next's: with page_ 3 (page 4 shown), Previous asks for 3 and Next for 5.
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { go_to_page(page_); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { go_to_page(page_ + 2); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { go_to_page(page_count()); });
    // Fires for the fit entries, for the percentages and when step_zoom sets the text.
    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this] { apply_zoom(); });
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPreview::print);
    connect(cmdExportPdf, &QPushButton::clicked, this, &ReportPreview::export_pdf);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* key = new QShortcut(keys, this);
        connect(key, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { go_to_page(page_ + 2); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { go_to_page(page_); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { go_to_page(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { go_to_page(page_count()); });
    shortcut(QKeySequence::ZoomIn, [this] { step_zoom(1); });
    // Ctrl+= zooms in as well as the platform's zoom-in keys.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { step_zoom(1); });
    shortcut(QKeySequence::ZoomOut, [this] { step_zoom(-1); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });

    // Moving from the first entry to Fit width runs apply_zoom before any report, which then
    // measures paper_.
    cboZoom->setCurrentText(kFitWidth);
    update_page();
}

QString ReportPreview::report_name() const {
    // Empty when the report has no layout.
    return report_.layout ? report_.layout->name : QString();
}

void ReportPreview::show_report(PreparedReport report) {
    report_ = std::move(report);
    // The orientation is set before paginating, so the page geometry matches the report.
    paper_.setOrientation(report_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    model_ = paginate(report_, page_geometry(paper_));
    page_ = 0;
    setWindowTitle(report_.caption);
    // show alone leaves a minimized window minimized; showNormal restores it.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // After show, so that a fit measures the viewport at its real size.
    apply_zoom();
    update_page();
}

void ReportPreview::go_to_page(int page) {
    // Kept within 1 and the page count: asking for 9 of 5 pages gives 5; with no pages page_ stays
    // 0. The same page returns early, keeping the scroll position.
    const int clamped = std::clamp(page, 1, std::max(1, page_count()));
    if (clamped - 1 == page_)
        return;
    page_ = clamped - 1;
    // A new page starts at its top.
    scrPage->verticalScrollBar()->setValue(0);
    update_page();
}

void ReportPreview::update_page() {
    const int pages = page_count();
    // No pages reads "Page 0 of 0".
    const QString text = QStringLiteral("Page %1 of %2").arg(pages ? page_ + 1 : 0).arg(pages);
    lblPage->setText(text);
    lblPage->setAccessibleName(text);
    cmdFirst->setEnabled(page_ > 0);
    cmdPrevious->setEnabled(page_ > 0);
    cmdNext->setEnabled(page_ + 1 < pages);
    cmdLast->setEnabled(page_ + 1 < pages);
    cmdPrint->setEnabled(pages > 0);
    cmdExportPdf->setEnabled(pages > 0);
    view_->update();
}

void ReportPreview::apply_zoom() {
    const QSizeF paper =
        model_.geometry.paper.isEmpty() ? page_geometry(paper_).paper : model_.geometry.paper;
    const double dpi = view_->logicalDpiX() / 72.0;
    const QSize room = scrPage->viewport()->size() - QSize(2 * kViewMargin, 2 * kViewMargin);
    const QString choice = cboZoom->currentText();
    if (choice == kFitWidth) {
        // Leave room for the vertical scroll bar that a page taller than the view brings.
        const int bar = scrPage->verticalScrollBar()->sizeHint().width();
        // With 800 pixels of room, a 16-pixel bar and A4 at 96 dpi: 784 / 793.3 gives about 0.99.
        // The floor of 0.1 keeps a tiny window from a zero or negative zoom.
        zoom_ = std::max(0.1, (room.width() - bar) / (paper.width() * dpi));
    } else if (choice == kFitPage) {
        zoom_ = std::max(0.1, std::min(room.width() / (paper.width() * dpi),
                                       room.height() / (paper.height() * dpi)));
    } else {
        // "150%" gives 1.5.
        zoom_ = QString(choice).remove(u'%').toDouble() / 100.0;
    }
    view_->resize_to_page();
}

void ReportPreview::step_zoom(int direction) {
    // The next step beyond the current zoom: at 98.8 %, rounded to 99, zooming in picks 100 and
    // out picks 75. Past either end the last or first step is kept. Setting the combo's text runs
    // apply_zoom only when the entry changes.
    const int percent = int(std::lround(zoom_ * 100));
    int target = direction > 0 ? kZoomSteps.last() : kZoomSteps.first();
    if (direction > 0) {
        for (int step : kZoomSteps)
            if (step > percent) {
                target = step;
                break;
            }
    } else {
        for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
            if (*step < percent) {
                target = *step;
                break;
            }
    }
    cboZoom->setCurrentText(QStringLiteral("%1%").arg(target));
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Indices 0 and 1 are the fit entries, as added in the constructor.
    if (cboZoom->currentIndex() <= 1) // a fit follows the window's size
        apply_zoom();
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(paper_);
    printer.setFullPage(true);
    printer.setDocName(report_.caption);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // The dialog's range runs over the report's pages; paint_report paints only those chosen.
    dialog.setMinMax(1, std::max(1, page_count()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printer.setFullPage(true);
    // paint_report paginates for the printer's page layout as it stands after the dialog, which
    // may differ from paper_.
    if (!paint_report(printer, report_))
        Messages::current().warning(kAppTitle, QStringLiteral("The report could not be printed."));
}

void ReportPreview::export_pdf() {
    const QString path = FileChooser::current().save_file(QStringLiteral("Export PDF"),
                                                          suggested_file_name(report_.caption),
                                                          QStringLiteral("PDF files (*.pdf)"));
    // An empty path means the chooser was cancelled.
    if (path.isEmpty())
        return;
    // Qualified, since this member has the same name as the free function.
    const ExportOutcome outcome = quorva::export_pdf(report_, paper_, path);
    if (!outcome.ok)
        Messages::current().warning(kAppTitle, outcome.error);
}

} // namespace quorva
