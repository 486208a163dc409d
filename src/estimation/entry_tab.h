#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorva {

class SummaryFrame;

// The first tab of the estimate: the project and module lists, the entry frame in which one
// component is named, typed and counted, the summary frame and the project buttons. Enter pressed
// anywhere on the tab presses the focused button, or "Save" of the entry frame.
class EstimateEntryTab : public QWidget {
    Q_OBJECT
public:
    explicit EstimateEntryTab(QWidget* parent = nullptr);

    // Replaces the entries of a list, kept in sorted order (letter case ignored).
    static void fill_sorted(QComboBox* list, QStringList names);

    // Shows "RETs" for the two file types and "FTRs" for the others, with their tooltips.
    void switch_count_label();

    // Empties the component name and the two count boxes.
    void empty_entry();

    QLabel* heading = nullptr;
    QComboBox* cmb_projname = nullptr;
    QComboBox* cmb_module_name = nullptr;

    QGroupBox* Fr_Data_Entry = nullptr;
    QLineEdit* Txt_comp_Desc = nullptr;
    QComboBox* cbo_comp_Type = nullptr;
    QLabel* Label31 = nullptr;
    QLineEdit* txt_ftrs = nullptr;
    QLineEdit* txt_dets = nullptr;
    QPushButton* Cmd_Save = nullptr;
    QPushButton* cmd_clear = nullptr;
    QPushButton* cmd_delete = nullptr;

    SummaryFrame* summary = nullptr;
    QPushButton* Save_Project = nullptr;
    QPushButton* cmd_Cancel = nullptr;
};

} // namespace quorva
