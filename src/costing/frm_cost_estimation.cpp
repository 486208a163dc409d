/*
 * Runs the cost estimation window over its own connection, using CostingStore for projects and
 * CostItemStore for the catalogue. select_project reads a project's stored costing, turns it into
 * figures and ten rows with load_costing, and shows them. add_line and delete_line rebuild the
 * lines from the rows the list shows, pass them through the costing rules, and redisplay them with
 * show_lines; save_costing stores those shown rows. hasProject_ and projectName_ record which
 * project the shown figures belong to and are set only after a successful read. An unopened
 * connection is retried at each user action through connection_ready, and database events refresh
 * the project list or reload the window.
 */
#include "costing/frm_cost_estimation.h"

#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/window_keys.h"
#include "costing/cost_item_rules.h"
#include "db/database_events.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quorva {

namespace {

void inform(const QString& text) {
    Messages::current().information(kAppTitle, text);
}

QLabel* make_bold_label(const QString& text, QWidget* buddy, QWidget* parent) {
    QLabel* label = make_label(text, buddy, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A drop-down list of many entries is not measured entry by entry: it keeps a width of its own.
QComboBox* make_choice_list(const QString& objectName, QWidget* parent) {
    QComboBox* list = make_combo(objectName, false, parent);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(30);
    return list;
}

QLineEdit* make_shown_only_box(const QString& objectName, QWidget* parent) {
    QLineEdit* box = make_box(objectName, 0, parent);
    box->setEnabled(false);
    return box;
}

} // namespace

frm_cost_estimation::frm_cost_estimation(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_cost_estimation"));
    setWindowTitle(QStringLiteral("Project Cost Estimation"));
    build();
    // When the connection cannot be opened, the window starts empty; connection_ready tries again
    // at the first user action.
    if (con_.ensure_open())
        load();
}

frm_cost_estimation::~frm_cost_estimation() {
    // The filter sits on a child box that QWidget destroys after this destructor. Removing it here
    // keeps a focus change during teardown from reaching update_effort_cost.
    txt_cost_pd->removeEventFilter(this);
}

void frm_cost_estimation::build() {
    Frame1 = new QGroupBox(QStringLiteral("Project Cost Estimation"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QVBoxLayout(Frame1);
    build_effort_part(Frame1, frame);
    build_cost_line_part(Frame1, frame);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);

    // Tab order: project, cost per PD, save, print, item, quantity, add, delete, list.
    setTabOrder(cmb_proj_name, txt_cost_pd);
    setTabOrder(txt_cost_pd, Command1);
    setTabOrder(Command1, cmd_prntcost);
    setTabOrder(cmd_prntcost, txt_costitem);
    setTabOrder(txt_costitem, txt_qty);
    setTabOrder(txt_qty, savematl);
    setTabOrder(savematl, Command2);
    setTabOrder(Command2, lvw_cost);

    apply_sunken_buttons(this);
    // Enter presses the button that has the focus; the window has no default or cancel button.
    install_dialog_keys(this);
    // When focus leaves the cost per PD box, the cost of effort and the project cost are
    // recalculated (see eventFilter).
    txt_cost_pd->installEventFilter(this);

    // activated fires only on a user's choice, not on setCurrentIndex from code. That is why load,
    // refresh_project_list and show_lines call select_project or item_chosen themselves.
    connect(cmb_proj_name, &QComboBox::activated, this, &frm_cost_estimation::select_project);
    connect(txt_costitem, &QComboBox::activated, this, &frm_cost_estimation::item_chosen);
    connect(savematl, &QPushButton::clicked, this, &frm_cost_estimation::add_line);
    connect(Command2, &QPushButton::clicked, this, &frm_cost_estimation::delete_line);
    connect(Command1, &QPushButton::clicked, this, &frm_cost_estimation::save_costing);
    connect(cmd_prntcost, &QPushButton::clicked, this, &frm_cost_estimation::print_cost_report);

    DatabaseEvents& events = DatabaseEvents::instance();
    connect(&events, &DatabaseEvents::projects_changed, this,
            &frm_cost_estimation::refresh_project_list);
    // A replaced database reloads the whole window; load keeps the chosen project and item when
    // they still exist.
    connect(&events, &DatabaseEvents::database_replaced, this, [this] {
        if (con_.ensure_open())
            load();
    });
}

void frm_cost_estimation::build_effort_part(QGroupBox* frame, QVBoxLayout* layout) {
    cmb_proj_name = make_choice_list(QStringLiteral("cmb_proj_name"), frame);
    Label1 = make_label(QStringLiteral("Select  Project"), cmb_proj_name, frame);
    txt_pd = make_shown_only_box(QStringLiteral("txt_pd"), frame);
    Label2 = make_label(QStringLiteral("Effort in PD"), txt_pd, frame);
    txt_cost_pd = make_box(QStringLiteral("txt_cost_pd"), 0, frame);
    Label3 = make_label(QStringLiteral("Cost per PD"), txt_cost_pd, frame);
    txt_amt = make_shown_only_box(QStringLiteral("txt_amt"), frame);
    Label9 = make_label(QStringLiteral("Project Cost"), txt_amt, frame);
    txt_cost_eff = make_shown_only_box(QStringLiteral("txt_cost_eff"), frame);
    Label4 = make_bold_label(QStringLiteral("Cost of Effort"), txt_cost_eff, frame);
    Command1 =
        make_button(QStringLiteral("Command1"), QStringLiteral("Save Project Costing"), frame);
    cmd_prntcost =
        make_button(QStringLiteral("cmd_prntcost"), QStringLiteral("Print Cost Report"), frame);
    // Only set_cost_report_printer enables this button.
    cmd_prntcost->setEnabled(false);
    const std::pair<QLabel*, const char*> names[] = {{Label1, "Label1"},
                                                     {Label2, "Label2"},
                                                     {Label3, "Label3"},
                                                     {Label4, "Label4"},
                                                     {Label9, "Label9"}};
    for (const auto& [label, name] : names)
        label->setObjectName(QLatin1String(name));

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    // The project list spans columns 1 to 3, the full width beside its label.
    grid->addWidget(cmb_proj_name, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txt_pd, 1, 1);
    grid->addWidget(Label3, 1, 2);
    grid->addWidget(txt_cost_pd, 1, 3);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(txt_cost_eff, 2, 1);
    grid->addWidget(Label9, 2, 2);
    grid->addWidget(txt_amt, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(cmd_prntcost);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 4);
    // Only the box columns, 1 and 3, take extra width; the label columns stay at their natural
    // size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    Line1 = new QFrame(frame);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    layout->addLayout(grid);
    layout->addWidget(Line1);
}

void frm_cost_estimation::build_cost_line_part(QGroupBox* frame, QVBoxLayout* layout) {
    Label5 = make_bold_label(QStringLiteral("Other Cost Items"), nullptr, frame);
    Label5->setObjectName(QStringLiteral("Label5"));
    txt_costitem = make_choice_list(QStringLiteral("txt_costitem"), frame);
    Label8 = make_label(QStringLiteral("Cost item Description"), txt_costitem, frame);
    Label8->setObjectName(QStringLiteral("Label8"));
    txt_qty = make_box(QStringLiteral("txt_qty"), 0, frame);
    install_decimal_key_filter(txt_qty);
    Label7 = make_label(QStringLiteral("Quantity"), txt_qty, frame);
    Label7->setObjectName(QStringLiteral("Label7"));
    // Filled only from the catalogue by item_chosen; the user cannot type a unit cost here.
    txt_utrt = make_shown_only_box(QStringLiteral("txt_utrt"), frame);
    Label6 = make_label(QStringLiteral("Unit cost"), txt_utrt, frame);
    Label6->setObjectName(QStringLiteral("Label6"));
    savematl = make_add_button(QStringLiteral("savematl"), QStringLiteral("Save"), frame);
    Command2 = make_remove_button(QStringLiteral("Command2"), QStringLiteral("Delete"), frame);
    lvw_cost = make_report_list(QStringLiteral("lvw_cost"),
                                {QStringLiteral("Sl. NO"), QStringLiteral("Cost item Description"),
                                 QStringLiteral("Quantity"), QStringLiteral("Unit Rate"),
                                 QStringLiteral("Amount")},
                                frame);
    // The heading Label5 has no buddy, so the list takes its text as its accessible name.
    lvw_cost->setAccessibleName(Label5->text());

    auto* grid = new QGridLayout;
    grid->addWidget(Label8, 0, 0);
    grid->addWidget(Label7, 0, 1);
    grid->addWidget(Label6, 0, 2);
    grid->addWidget(txt_costitem, 1, 0);
    grid->addWidget(txt_qty, 1, 1);
    grid->addWidget(txt_utrt, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(savematl);
    buttons->addWidget(Command2);
    buttons->addStretch();

    layout->addWidget(Label5);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(lvw_cost, 1);
}

// The project and the item shown stay chosen when they are still there (after a restore);
// otherwise the first of each is chosen, as when the window opens.
void frm_cost_estimation::load() {
    // Both choices are captured before the lists are cleared. A project name counts only if
    // figures were actually shown for it.
    const QString project = hasProject_ ? projectName_ : QString();
    const QString item = txt_costitem->currentText();
    // These are reset before select_project, so a failed read leaves the window with no project
    // rather than the old name.
    hasProject_ = false;
    projectName_.clear();
    show_figures({});
    lvw_cost->clear();

    fill_project_list();
    if (cmb_proj_name->count() > 0) {
        // findText returns -1 for a name that is gone, and max turns that into 0. For example, if
        // the remembered project was deleted, the first project is chosen.
        cmb_proj_name->setCurrentIndex(std::max(0, cmb_proj_name->findText(project)));
        select_project();
    }
    fill_item_list();
    if (txt_costitem->count() > 0) {
        txt_costitem->setCurrentIndex(std::max(0, txt_costitem->findText(item)));
        item_chosen();
    }
}

// A window whose connection could not be opened tries again at the user's next action; once it
// opens, the window loads what it shows and the action ends there, so the user acts on what is
// shown.
bool frm_cost_estimation::connection_ready() {
    if (con_.is_open())
        return true;
    if (con_.conopen())
        load();
    return false;
}

void frm_cost_estimation::fill_project_list() {
    cmb_proj_name->clear();
    const Result<QStringList> names = costing_.project_names();
    // On a read failure the list stays empty, and load then selects nothing.
    if (!names) {
        warn_failure(QStringLiteral("The list of projects could not be read."), names.error);
        return;
    }
    cmb_proj_name->addItems(names.value);
}

void frm_cost_estimation::fill_item_list() {
    txt_costitem->clear();
    const Result<QStringList> descriptions = items_.descriptions();
    if (!descriptions) {
        warn_failure(QStringLiteral("The cost items could not be read."), descriptions.error);
        return;
    }
    txt_costitem->addItems(descriptions.value);
}

// Another window added or changed a project: the list follows, and the project shown and
// everything typed stay. A window that had no project to show takes the first one.
void frm_cost_estimation::refresh_project_list() {
    if (!con_.is_open())
        return;
    fill_project_list();
    // If the shown project's name is gone, index -1 leaves nothing chosen while the figures and
    // rows stay. With no project, the -1 is replaced below by the first entry.
    cmb_proj_name->setCurrentIndex(hasProject_ ? cmb_proj_name->findText(projectName_) : -1);
    if (!hasProject_ && cmb_proj_name->count() > 0) {
        cmb_proj_name->setCurrentIndex(0);
        select_project();
    }
}

void frm_cost_estimation::select_project() {
    // The index is below 0 when the list is empty or nothing is chosen.
    if (!connection_ready() || cmb_proj_name->currentIndex() < 0)
        return;
    const QString name = cmb_proj_name->currentText();
    const Result<std::optional<StoredCosting>> found = costing_.find_costing(name);
    if (!found || !found.value) {
        if (!found)
            warn_failure(QStringLiteral("The project could not be read."), found.error);
        else
            inform(kWrongProjectOnSelect);
        // The figures and rows shown stay, and so does the name of the project they belong to.
        if (hasProject_)
            cmb_proj_name->setCurrentIndex(cmb_proj_name->findText(projectName_));
        return;
    }
    // The stored values are turned into display figures and the ten rows by load_costing; the
    // figures are not recalculated here.
    const CostingShown shown = load_costing(*found.value);
    show_figures(shown.figures);
    show_rows(shown.rows);
    hasProject_ = true;
    projectName_ = name;
}

void frm_cost_estimation::update_effort_cost() {
    // Works from the four boxes as they read now, including unsaved edits, not from stored values.
    show_figures(quorva::update_effort_cost(figures_shown()));
}

void frm_cost_estimation::item_chosen() {
    // The index is checked first, so an empty item list never triggers a connection retry.
    if (txt_costitem->currentIndex() < 0 || !connection_ready())
        return;
    const Result<std::optional<QString>> unitCost = items_.unit_cost(txt_costitem->currentText());
    if (!unitCost) {
        warn_failure(QStringLiteral("The cost item could not be read."), unitCost.error);
        return;
    }
    // An item the store does not find leaves the previous unit cost in the box.
    if (unitCost.value)
        txt_utrt->setText(*unitCost.value);
}

void frm_cost_estimation::add_line() {
    if (!connection_ready())
        return;
    // The lines come from the list as shown; a window without a project contributes ten empty
    // lines.
    const CostLines lines = lines_shown(rows_shown());
    const CostLine line{txt_costitem->currentText(), txt_qty->text(), txt_utrt->text()};
    if (const std::optional<CostingRefusal> refusal =
            check_add_line(lines, line.description, line.quantity, line.unit_rate)) {
        inform(refusal->message);
        // Focus moves only when the refusal names the quantity; other refusals leave focus where
        // it was.
        if (refusal->focus == CostingField::Quantity)
            txt_qty->setFocus();
        return;
    }
    show_lines(quorva::add_line(lines, line));
    // The item list is back on its first item, whose unit cost is shown.
    item_chosen();
}

void frm_cost_estimation::delete_line() {
    // No connection check is needed: only the shown rows change, and nothing is written until the
    // save.
    const QList<QTreeWidgetItem*> selected = lvw_cost->selectedItems();
    if (selected.isEmpty())
        return;
    // Column 1 holds the description, which is what delete_line uses to find the row.
    const QString description = selected.first()->text(1);
    const CostLines lines = lines_shown(rows_shown());
    const bool confirmed =
        Messages::current().ask_ok_cancel(kAppTitle, deleting_question(description));
    // The rows are compacted whether or not the user confirmed; the unit cost box stays empty
    // until an item is chosen.
    show_lines(quorva::delete_line(lines, description, confirmed));
    inform(kSaveReminder);
}

void frm_cost_estimation::save_costing() {
    const QString costPerPd = txt_cost_pd->text();
    if (const std::optional<CostingRefusal> refusal = check_costing_save(costPerPd)) {
        inform(refusal->message);
        txt_cost_pd->setFocus();
        return;
    }
    if (!connection_ready())
        return;
    // When no project has been read, the name typed or chosen in the list is used; save_costing
    // reports NoProject if no row matches.
    const QString name = hasProject_ ? projectName_ : cmb_proj_name->currentText();
    const Result<CostingSave> saved =
        costing_.save_costing(name, costPerPd, lines_shown(rows_shown()));
    if (!saved) {
        warn_failure(
            QStringLiteral("The project costing could not be saved; nothing of it was stored."),
            saved.error);
        return;
    }
    if (saved.value == CostingSave::NoProject) {
        inform(kWrongProjectOnSave);
        return;
    }
    // Raising this also reaches this window's own refresh_project_list, which keeps the shown
    // project and the figures typed.
    DatabaseEvents::instance().raise_projects_changed();
}

void frm_cost_estimation::set_cost_report_printer(CostReportPrinter printer) {
    printer_ = std::move(printer);
    // An empty function disables the button again.
    cmd_prntcost->setEnabled(bool(printer_));
}

void frm_cost_estimation::print_cost_report() {
    // The report is for the list's current text, which can differ from projectName_.
    if (printer_)
        printer_(con_, cmb_proj_name->currentText());
}

bool frm_cost_estimation::eventFilter(QObject* watched, QEvent* event) {
    // The base call returns false here, so the focus-out still reaches the box itself.
    if (watched == txt_cost_pd && event->type() == QEvent::FocusOut)
        update_effort_cost();
    return QWidget::eventFilter(watched, event);
}

// ---- What the window shows

CostFigures frm_cost_estimation::figures_shown() const {
    // Field order follows CostFigures: effort, cost per PD, cost of effort, project cost.
    return {txt_pd->text(), txt_cost_pd->text(), txt_cost_eff->text(), txt_amt->text()};
}

void frm_cost_estimation::show_figures(const CostFigures& figures) {
    txt_pd->setText(figures.effort);
    txt_cost_pd->setText(figures.cost_per_pd);
    txt_cost_eff->setText(figures.cost_of_effort);
    txt_amt->setText(figures.project_cost);
}

// The rows of the list; a window without a project has none, which reads as ten empty rows.
CostRows frm_cost_estimation::rows_shown() const {
    CostRows rows;
    // Capped at ten rows; missing rows stay default-constructed, which means empty.
    const int count = std::min(lvw_cost->topLevelItemCount(), kCostLineCount);
    for (int k = 0; k < count; ++k) {
        const QTreeWidgetItem* item = lvw_cost->topLevelItem(k);
        rows[k] = CostRow{item->text(1), item->text(2), item->text(3), item->text(4)};
    }
    return rows;
}

void frm_cost_estimation::show_rows(const CostRows& rows) {
    lvw_cost->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(kCostLineCount);
    // Always ten list rows, numbered 1 to 10, including empty lines.
    for (int k = 0; k < kCostLineCount; ++k) {
        const CostRow& row = rows[k];
        items.append(new QTreeWidgetItem(QStringList{QString::number(k + 1), row.description,
                                                     row.quantity, row.unit_rate, row.amount}));
    }
    lvw_cost->addTopLevelItems(items);
}

// The rows and the project cost after an add or a delete; then the item list is on its first
// item, the quantity and unit cost boxes are empty and the item list has the focus.
void frm_cost_estimation::show_lines(const CostLines& lines) {
    // show_cost_lines recomputes the rows and the project cost from the lines and the current
    // figures. Only the project cost is written back; the other boxes keep what they show.
    const CostingShown shown = show_cost_lines(lines, figures_shown());
    show_rows(shown.rows);
    txt_amt->setText(shown.figures.project_cost);
    if (txt_costitem->count() > 0)
        txt_costitem->setCurrentIndex(0);
    txt_qty->clear();
    txt_utrt->clear();
    txt_costitem->setFocus();
}

} // namespace quorva
