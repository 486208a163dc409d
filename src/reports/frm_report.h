#pragma once

#include "db/conclass.h"
#include "reports/report_store.h"

#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace quorva {

class ReportPreviews;

// The window "Report Generation": the user picks the summary of all projects, or a project and its
// function point summary or detailed function point list, and the report opens in its preview.
// Reports go through the program's one registry of previews, so a report generated again shows
// its new data in the preview already open. The organisation's name that heads the reports is
// read once, when the window opens.
class Frm_Report : public QWidget {
    Q_OBJECT
public:
    explicit Frm_Report(ReportPreviews& previews, QWidget* parent = nullptr);

    // The kind of report chosen in cmb_projTech: for a project, the project list is filled and
    // both lower lists are enabled; for all projects both are emptied and disabled.
    void kind_changed();
    // "&Generate": checks the choice, finds the chosen project and shows its report.
    void generate();

    // The organisation's name as read when the window opened (empty without an organisation row).
    QString organisation_name() const { return organisation_.value_or(QString()); }

    QFrame* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cmb_projTech = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cmb_projName = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cmb_ProjIndividualName = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command1 = nullptr;

    // The entries of the two fixed lists, spelled as the window shows them.
    static const QString kAllProjects;
    static const QString kForAProject;
    static const QString kSummaryReport;
    static const QString kDetailedReport;
    static const QString kSelectProjectTechnique;

private:
    void build();
    void load();
    bool connection_ready();
    SqlResult read_organisation();
    void fill_project_list(const QString& keep);
    void fill_report_types();
    void refresh_project_list();
    void reload();
    void refuse(const QString& message, QWidget* focus);
    bool for_a_project() const;

    ReportPreviews& previews_;
    ConClass con_;
    ReportStore store_{con_};
    std::optional<QString> organisation_; // nothing until it could be read
    QString projectId_;
    QString projectName_;
};

} // namespace quorva
