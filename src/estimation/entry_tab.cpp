#include "estimation/entry_tab.h"

#include "common/widget_helpers.h"
#include "estimation/counting.h"
#include "estimation/summary_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace quorva {

namespace {

// A box that receives the focus selects its text from the start for the length of the text
// without its surrounding blanks.
class SelectTextOnFocus final : public QObject {
public:
    explicit SelectTextOnFocus(QLineEdit* edit) : QObject(edit), edit_(edit) {}

    static void select(QLineEdit* edit) { edit->setSelection(0, edit->text().trimmed().size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::FocusIn) {
            select(edit_);
            // A mouse click that gave the focus places the cursor afterwards; select again then.
            QPointer<QLineEdit> edit(edit_);
            QTimer::singleShot(0, edit_, [edit] {
                if (edit && edit->hasFocus())
                    select(edit);
            });
        }
        return false;
    }

private:
    QLineEdit* edit_;
};

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* entry_box(const QString& name, int maxLength, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->installEventFilter(new SelectTextOnFocus(box));
    return box;
}

} // namespace

EstimateEntryTab::EstimateEntryTab(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);

    heading = make_heading(QStringLiteral(" Function Points Estimate - Summary Sheet"), this);
    layout->addWidget(heading);

    // Project and module.
    cmb_projname = new QComboBox(this);
    cmb_projname->setObjectName(QStringLiteral("cmb_projname"));
    cmb_projname->setEditable(false);
    cmb_module_name = new QComboBox(this);
    cmb_module_name->setObjectName(QStringLiteral("cmb_module_name"));
    cmb_module_name->setEditable(true);
    cmb_module_name->setInsertPolicy(QComboBox::NoInsert);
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
    cbo_comp_Type = new QComboBox(Fr_Data_Entry);
    cbo_comp_Type->setObjectName(QStringLiteral("cbo_comp_Type"));
    for (const QString& type : kComponentTypes)
        cbo_comp_Type->addItem(type);
    txt_ftrs = entry_box(QStringLiteral("txt_ftrs"), 2, Fr_Data_Entry);
    txt_dets = entry_box(QStringLiteral("txt_dets"), 3, Fr_Data_Entry);
    install_digit_key_filter(txt_ftrs);
    install_digit_key_filter(txt_dets);
    const QString detsTip = QStringLiteral("No. of Data Elements");
    txt_dets->setToolTip(detsTip);

    Label31 = caption(QStringLiteral("FTRs"), txt_ftrs, Fr_Data_Entry);
    Label31->setObjectName(QStringLiteral("Label31"));
    QLabel* detsLabel = caption(QStringLiteral("DETs"), txt_dets, Fr_Data_Entry);
    detsLabel->setToolTip(detsTip);

    Cmd_Save = button(QStringLiteral("Save"), QStringLiteral("Cmd_Save"), Fr_Data_Entry);
    Cmd_Save->setDefault(true);
    cmd_clear = button(QStringLiteral("Clear"), QStringLiteral("cmd_clear"), Fr_Data_Entry);
    cmd_delete = button(QStringLiteral("Delete"), QStringLiteral("cmd_delete"), Fr_Data_Entry);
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

    switch_count_label();
}

void EstimateEntryTab::fill_sorted(QComboBox* list, QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    list->clear();
    list->addItems(names);
}

void EstimateEntryTab::switch_count_label() {
    const bool file = is_file_type(cbo_comp_Type->currentText());
    const QString tip = file ? QStringLiteral("Record Element Types")
                             : QStringLiteral("No. of File Types Referenced");
    Label31->setText(file ? QStringLiteral("RETs") : QStringLiteral("FTRs"));
    Label31->setToolTip(tip);
    txt_ftrs->setToolTip(tip);
}

void EstimateEntryTab::empty_entry() {
    Txt_comp_Desc->clear();
    txt_ftrs->clear();
    txt_dets->clear();
}

void EstimateEntryTab::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused && isAncestorOf(focused) ? focused : Cmd_Save;
        target->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quorva
