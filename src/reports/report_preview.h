#pragma once

#include "reports/pagination.h"

#include <QPageLayout>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

// The preview of one report: a top-level window that pages through the report, zooms, prints it
// and exports it as PDF. Modeless; it lives until the user closes it.
namespace quorva {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // Shows a report (a new one, or the same report with new data) from its first page, and brings
    // the window forward.
    void show_report(PreparedReport report);

    QString report_name() const;
    const PageModel& page_model() const { return model_; }
    int current_page() const { return page_ + 1; } // 1-based
    int page_count() const { return model_.page_count(); }
    void go_to_page(int page);            // 1-based, kept within the report
    double zoom() const { return zoom_; } // 1 is the paper's true size

    // Prints through the print dialog.
    void print();
    // Asks for a file through the file chooser and writes the report there as PDF; a failure is
    // shown as a warning.
    void export_pdf();

    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QLabel* lblPage;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QLabel* lblZoom;
    QComboBox* cboZoom;
    QPushButton* cmdPrint;
    QPushButton* cmdExportPdf;
    QPushButton* cmdClose;
    QScrollArea* scrPage;

    // The zoom list's entries that fit the page into the view.
    static const QString kFitPage;
    static const QString kFitWidth;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageView;

    void update_page();
    void apply_zoom();
    void step_zoom(int direction);

    PreparedReport report_;
    QPageLayout paper_;
    PageModel model_;
    int page_ = 0;
    double zoom_ = 1.0;
    PageView* view_;
};

} // namespace quorva
