/*
 * Builds the first tab of the estimate as one vertical stack: heading, a row with the project and
 * module lists, the "Estimate Entry" group box, the summary frame, and the project buttons. Every
 * widget the owner needs is a public member, so the owning window wires the signals and reads the
 * values. The tab itself does only three things: it sorts lists handed to it, keeps the FTRs/RETs
 * caption in step with the chosen type, and empties the entry boxes. The constructor must create
 * cbo_comp_Type, Label31 and txt_ftrs before it calls switch_count_label, because that method
 * reads and writes all three.
 */
#include "estimation/entry_tab.h"

#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/window_keys.h"
#include "estimation/counting.h"
#include "estimation/summary_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quorva {

namespace {

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    return make_label(text, buddy, parent);
}

// make_button takes the object name before the text. This wrapper swaps the order so that every
// call here reads text first, like caption.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    return make_button(name, text, parent);
}

// Every entry box made here also gets select_trimmed_on_focus, so all three text boxes of the
// frame behave alike on focus.
QLineEdit* entry_box(const QString& name, int maxLength, QWidget* parent) {
    QLineEdit* box = make_box(name, maxLength, parent);
    select_trimmed_on_focus(box);
    return box;
}

} // namespace

EstimateEntryTab::EstimateEntryTab(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);

    heading = make_heading(QStringLiteral(" Function Points Estimate - Summary Sheet"), this);
    layout->addWidget(heading);

    // Project and module.
    cmb_projname = make_combo(QStringLiteral("cmb_projname"), false, this);
    cmb_module_name = make_combo(QStringLiteral("cmb_module_name"), true, this);
    // The project list asks for 30 characters and the module list for 20, matching their row
    // stretch of 2 to 1.
    cmb_module_name->setMinimumContentsLength(20);
    cmb_projname->setMinimumContentsLength(30);
    auto* choice = new QHBoxLayout;
    choice->addWidget(caption(QStringLiteral("Project Name"), cmb_projname, this));
    choice->addWidget(cmb_projname, 2);
    choice->addSpacing(16);
    choice->addWidget(caption(QStringLiteral("Module name"), cmb_module_name, this));
    choice->addWidget(cmb_module_name, 1);
    layout->addLayout(choice);

    // The entry frame.
    Fr_Data_Entry = new QGroupBox(QStringLiteral("Estimate Entry"), this);
    Fr_Data_Entry->setObjectName(QStringLiteral("Fr_Data_Entry"));
    Txt_comp_Desc = entry_box(QStringLiteral("Txt_comp_Desc"), 50, Fr_Data_Entry);
    cbo_comp_Type = make_combo(QStringLiteral("cbo_comp_Type"), false, Fr_Data_Entry);
    // The items are added in kComponentTypes order, so the index of an item is also its
    // component_type_index and its kWeights row.
    for (const QString& type : kComponentTypes)
        cbo_comp_Type->addItem(type);
    // The length limits together with the digit filter keep FTRs/RETs to at most two digits (up to
    // 99) and DETs to at most three digits (up to 999).
    txt_ftrs = entry_box(QStringLiteral("txt_ftrs"), 2, Fr_Data_Entry);
    txt_dets = entry_box(QStringLiteral("txt_dets"), 3, Fr_Data_Entry);
    install_digit_key_filter(txt_ftrs);
    install_digit_key_filter(txt_dets);
    const QString detsTip = QStringLiteral("No. of Data Elements");
    txt_dets->setToolTip(detsTip);

    // Label31 is kept as a member because switch_count_label retitles it. The DETs caption never
    // changes, so it stays a local.
    Label31 = caption(QStringLiteral("FTRs"), txt_ftrs, Fr_Data_Entry);
    Label31->setObjectName(QStringLiteral("Label31"));
    QLabel* detsLabel = caption(QStringLiteral("DETs"), txt_dets, Fr_Data_Entry);
    detsLabel->setToolTip(detsTip);

    Cmd_Save = button(QStringLiteral("Save"), QStringLiteral("Cmd_Save"), Fr_Data_Entry);
    // Being the default button, Save is what Enter presses when no other button has focus.
    Cmd_Save->setDefault(true);
    cmd_clear = button(QStringLiteral("Clear"), QStringLiteral("cmd_clear"), Fr_Data_Entry);
    cmd_delete = button(QStringLiteral("Delete"), QStringLiteral("cmd_delete"), Fr_Data_Entry);
    // Delete starts hidden; nothing in this file shows it again.
    cmd_delete->setVisible(false);

    auto* entry = new QGridLayout(Fr_Data_Entry);
    entry->addWidget(
        caption(QStringLiteral("Enter Function Point Name"), Txt_comp_Desc, Fr_Data_Entry), 0, 0);
    entry->addWidget(caption(QStringLiteral("Function Point Type"), cbo_comp_Type, Fr_Data_Entry),
                     0, 1);
    entry->addWidget(Label31, 0, 2);
    entry->addWidget(detsLabel, 0, 3);
    entry->addWidget(Txt_comp_Desc, 1, 0);
    entry->addWidget(cbo_comp_Type, 1, 1);
    entry->addWidget(txt_ftrs, 1, 2);
    entry->addWidget(txt_dets, 1, 3);
    entry->setColumnStretch(0, 3);
    entry->setColumnStretch(1, 2);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(Cmd_Save);
    entryButtons->addWidget(cmd_clear);
    entryButtons->addWidget(cmd_delete);
    entryButtons->addStretch();
    // The button row spans all four grid columns under the boxes.
    entry->addLayout(entryButtons, 2, 0, 1, 4);
    layout->addWidget(Fr_Data_Entry);

    // The summary and the project buttons.
    summary = new SummaryFrame(this);
    layout->addWidget(summary);
    Save_Project = button(QStringLiteral("Save project"), QStringLiteral("Save_Project"), this);
    cmd_Cancel = button(QStringLiteral("Close Project"), QStringLiteral("cmd_Cancel"), this);
    auto* projectButtons = new QHBoxLayout;
    projectButtons->addStretch();
    projectButtons->addWidget(Save_Project);
    projectButtons->addWidget(cmd_Cancel);
    projectButtons->addStretch();
    layout->addLayout(projectButtons);
    layout->addStretch();

    // This runs once, so the caption matches the first type, External Input, which gives "FTRs".
    // Any later change of type needs it called again.
    switch_count_label();
    // Enter presses the focused button of the tab, otherwise "Save".
    install_dialog_keys(this);
}

// The names are taken by value, so the caller's list is not reordered. A stable sort keeps names
// equal apart from case in their given order; for example, "beta", "Alpha", "alpha" becomes
// "Alpha", "alpha", "beta".
void EstimateEntryTab::fill_sorted(QComboBox* list, QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    list->clear();
    list->addItems(names);
}

void EstimateEntryTab::switch_count_label() {
    // For Internal Logical File and External Interface File the first count means record element
    // types. The same tooltip goes on both the caption and the box.
    const bool file = is_file_type(cbo_comp_Type->currentText());
    const QString tip = file ? QStringLiteral("Record Element Types")
                             : QStringLiteral("No. of File Types Referenced");
    Label31->setText(file ? QStringLiteral("RETs") : QStringLiteral("FTRs"));
    Label31->setToolTip(tip);
    txt_ftrs->setToolTip(tip);
}

// The type and the two lists keep their choice, so the next component can be entered under the
// same project, module and type.
void EstimateEntryTab::empty_entry() {
    Txt_comp_Desc->clear();
    txt_ftrs->clear();
    txt_dets->clear();
}

} // namespace quorva
