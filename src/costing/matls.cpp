/*
 * Maintains the cost item catalogue through CostItemStore. The list shows each stored item
 * numbered from 1, and two boxes take a description and a unit cost. Save checks the boxes with
 * check_cost_item and then stores the item; Delete asks before removing the selected row's item. A
 * double-click or Enter on a row copies it into the boxes, and saving then goes through the same
 * save_item path. After each save or delete, start_again rereads the whole list from the store,
 * and a replaced database reloads it.
 */
#include "costing/matls.h"

#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/window_keys.h"
#include "costing/cost_item_rules.h"
#include "db/database_events.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorva {

matls::matls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("matls"));
    setWindowTitle(QStringLiteral("Maintain Cost Items"));
    build();
    load();
}

void matls::build() {
    Frame1 = new QGroupBox(QStringLiteral("Maintain Cost Items"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    // Typing is limited to kDescriptionLength characters; the box is made about 40 average
    // characters wide.
    cmb_matdesc = make_box(QStringLiteral("cmb_matdesc"), kDescriptionLength, Frame1);
    select_all_on_focus(cmb_matdesc);
    cmb_matdesc->setMinimumWidth(cmb_matdesc->fontMetrics().averageCharWidth() * 40);
    Label1 =
        make_label(QStringLiteral("Cost Item Description (50 characters)"), cmb_matdesc, Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));

    matrate = make_box(QStringLiteral("matrate"), 0, Frame1);
    install_decimal_key_filter(matrate);
    Label2 = make_label(QStringLiteral("Item cost per unit"), matrate, Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));

    savematl = make_add_button(QStringLiteral("savematl"), QStringLiteral("Save"), Frame1);
    matlcancel = make_remove_button(QStringLiteral("matlcancel"), QStringLiteral("Delete"), Frame1);

    matlist1 = make_report_list(QStringLiteral("matlist1"),
                                {QStringLiteral("Sl. NO"), QStringLiteral("Material Description"),
                                 QStringLiteral("Unit Cost of Material")},
                                Frame1);
    Label3 = make_label(QStringLiteral("List of Existing Cost Items"), matlist1, Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* entry = new QGridLayout;
    entry->addWidget(Label1, 0, 0);
    entry->addWidget(Label2, 0, 1);
    entry->addWidget(cmb_matdesc, 1, 0);
    entry->addWidget(matrate, 1, 1);
    entry->setColumnStretch(0, 3);
    entry->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(savematl);
    buttons->addWidget(matlcancel);
    buttons->addStretch();

    auto* frame = new QVBoxLayout(Frame1);
    frame->addLayout(entry);
    frame->addLayout(buttons);
    frame->addWidget(Label3);
    frame->addWidget(matlist1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);

    setTabOrder(cmb_matdesc, matrate);
    setTabOrder(matrate, savematl);
    setTabOrder(savematl, matlcancel);
    setTabOrder(matlcancel, matlist1);

    apply_sunken_buttons(this);
    // Enter presses the button that has the focus; the window has no default or cancel button.
    install_dialog_keys(this);

    connect(savematl, &QPushButton::clicked, this, &matls::save_item);
    connect(matlcancel, &QPushButton::clicked, this, &matls::delete_item);
    connect(matlist1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { edit_item(item); });
    // The filter lets Enter on the list act like a double-click (see eventFilter).
    matlist1->installEventFilter(this);
    connect(&DatabaseEvents::instance(), &DatabaseEvents::database_replaced, this, &matls::load);
}

void matls::load() {
    // If the connection does not open, the list stays empty until connection_ready succeeds.
    if (con_.ensure_open())
        fill_list();
}

// A window whose connection could not be opened tries again at the user's next action; once it
// opens, the list is filled and the action goes on.
bool matls::connection_ready() {
    if (con_.is_open())
        return true;
    if (!con_.conopen())
        return false;
    // Unlike the cost estimation window, the action that triggered the retry continues after the
    // list is filled.
    fill_list();
    return true;
}

void matls::fill_list() {
    matlist1->clear();
    const Result<QList<CostItem>> items = store_.items();
    if (!items) {
        warn_failure(QStringLiteral("The cost items could not be read."), items.error);
        return;
    }
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items.value.size());
    // Pre-increment numbers the rows from 1.
    int number = 0;
    for (const CostItem& item : items.value)
        rows.append(new QTreeWidgetItem(
            QStringList{QString::number(++number), item.description, item.unit_cost}));
    matlist1->addTopLevelItems(rows);
}

// After a save or a delete: the list shows the catalogue as stored, both boxes are empty and the
// description box has the focus.
void matls::start_again() {
    fill_list();
    cmb_matdesc->clear();
    matrate->clear();
    cmb_matdesc->setFocus();
}

void matls::save_item() {
    const QString description = cmb_matdesc->text();
    const QString unitCost = matrate->text();
    // Checked before the connection is touched, so a refusal is shown even without a database.
    if (const std::optional<CostItemRefusal> refusal = check_cost_item(description, unitCost)) {
        Messages::current().information(kAppTitle, refusal->message);
        (refusal->focus == CostItemField::Description ? cmb_matdesc : matrate)->setFocus();
        return;
    }
    if (!connection_ready())
        return;
    const Result<StoreOutcome> saved = store_.save_item(description, unitCost);
    if (!saved) {
        warn_failure(QStringLiteral("The cost item could not be saved."), saved.error);
        return;
    }
    // The StoreOutcome is not inspected: every successful outcome resets the window the same way.
    start_again();
}

void matls::delete_item() {
    const QList<QTreeWidgetItem*> selected = matlist1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString description = selected.first()->text(1);
    if (!connection_ready())
        return;
    // On Cancel nothing is deleted, but start_again still clears both boxes and rereads the list.
    if (Messages::current().ask_ok_cancel(kAppTitle, deleting_question(description))) {
        const Result<int> deleted = store_.delete_item(description);
        if (!deleted) {
            warn_failure(QStringLiteral("The cost item could not be deleted."), deleted.error);
            return;
        }
    }
    start_again();
}

void matls::edit_item(QTreeWidgetItem* item) {
    if (!item)
        return;
    // A longer description written by another program is shown, and saved back, in full.
    set_text_in_full(cmb_matdesc, item->text(1));
    // The listed unit cost is turned by unit_cost_for_edit into the text placed in the editable
    // box.
    matrate->setText(unit_cost_for_edit(item->text(2)));
}

// Enter on the selected item takes it for editing, as a double-click does.
bool matls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == matlist1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, which is masked off so both Enter keys count; Enter
        // with Shift, Ctrl or Alt passes through.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const QList<QTreeWidgetItem*> selected = matlist1->selectedItems();
            if (!selected.isEmpty())
                edit_item(selected.first());
            // The key is consumed even with no selection, so the list does not also handle this
            // Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorva
