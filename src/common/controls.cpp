/*
 * Builds the standard controls, each with its objectName and parent. Boxes gain the behaviours of
 * box_behaviour: make_name_box layers the name key filter and focus selection on make_box. The
 * symbol buttons build on make_button, and add_labelled builds on make_label. apply_sunken_buttons
 * adds one shared style sheet to a whole window.
 */
#include "common/controls.h"

#include "common/box_behaviour.h"
#include "common/dates.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace quorva {

QLabel* make_label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps a caption that looks like markup from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLabel* make_heading(const QString& text, QWidget* parent) {
    QLabel* heading = make_label(text, nullptr, parent);
    heading->setAlignment(Qt::AlignCenter);
    // The label's current font is copied and made bold, so its family and size stay as inherited.
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QLineEdit* make_box(const QString& objectName, int maxLength, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    // A maxLength of 0 or less leaves QLineEdit's own limit; otherwise limit_length also guards
    // against cutting a surrogate pair.
    if (maxLength > 0)
        limit_length(box, maxLength);
    return box;
}

QLineEdit* make_name_box(const QString& objectName, int maxLength, QWidget* parent) {
    QLineEdit* box = make_box(objectName, maxLength, parent);
    install_name_key_filter(box);
    select_all_on_focus(box);
    return box;
}

QPushButton* make_button(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Without auto-default a focused button never becomes the dialog default, leaving Enter to the
    // window.
    button->setAutoDefault(false);
    return button;
}

namespace {
QPushButton* make_symbol_button(const QString& objectName, const QString& symbol,
                                const QString& tooltip, QWidget* parent) {
    QPushButton* button = make_button(objectName, symbol, parent);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    return button;
}
} // namespace

QPushButton* make_add_button(const QString& objectName, const QString& tooltip, QWidget* parent) {
    // The add button shows a down-pointing triangle and the remove button an up-pointing one; each
    // button's tooltip doubles as its accessible name.
    return make_symbol_button(objectName, QStringLiteral("\u25BC"), tooltip, parent);
}

QPushButton* make_remove_button(const QString& objectName, const QString& tooltip,
                                QWidget* parent) {
    return make_symbol_button(objectName, QStringLiteral("\u25B2"), tooltip, parent);
}

QComboBox* make_combo(const QString& objectName, bool editable, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QDateEdit* make_date_picker(const QString& objectName, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    // The display format comes from short_date_format, so a two-digit year in the system format is
    // shown with four digits.
    picker->setDisplayFormat(short_date_format());
    return picker;
}

QTreeWidget* make_report_list(const QString& objectName, const QStringList& headers,
                              QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    // Sorting is off, so rows stay in the order they are added.
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels(headers);
    // The last column stretches to fill the remaining width of the list.
    list->header()->setStretchLastSection(true);
    return list;
}

QLabel* add_labelled(QFormLayout* layout, const QString& caption, QWidget* control) {
    QLabel* label = make_label(caption, control);
    layout->addRow(label, control);
    return label;
}

void apply_sunken_buttons(QWidget* window) {
    const QString sheet = QStringLiteral(
        "QPushButton { border: 1px solid palette(mid); border-top-color: palette(dark);"
        " border-left-color: palette(dark); border-bottom-color: palette(light);"
        " border-right-color: palette(light); padding: 4px 12px; background: palette(button); }"
        "QPushButton:pressed { background: palette(midlight); }"
        "QPushButton:default { border-width: 2px; }"
        "QPushButton:focus { outline: 1px dotted palette(text); }");
    // The rules are appended to the window's existing style sheet, so rules set earlier still
    // apply.
    window->setStyleSheet(window->styleSheet() + sheet);
}

} // namespace quorva
