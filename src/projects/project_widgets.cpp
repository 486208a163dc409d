/*
 * Factory functions for the controls of the project window. Each one returns a new widget with no
 * parent and sets the object name it is given; the layout the widget is added to takes it over.
 */
#include "projects/project_widgets.h"

#include "common/dates.h"
#include "common/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorva {

QLineEdit* make_name_box(const QString& objectName, int maxLength) {
    auto* box = new QLineEdit;
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    install_name_key_filter(box);
    select_all_on_focus(box);
    return box;
}

QDateEdit* make_date_picker(const QString& objectName) {
    auto* picker = new QDateEdit;
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(short_date_format());
    return picker;
}

QPushButton* make_button(const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    // Keeps the button from becoming the default when it has focus, so pressing Enter in a dialog
    // does not press it.
    button->setAutoDefault(false);
    return button;
}

QComboBox* make_combo(const QString& objectName, bool editable) {
    auto* combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->setEditable(editable);
    return combo;
}

void add_labelled(QFormLayout* layout, const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption);
    // The buddy lets a mnemonic in the caption move the focus to the control.
    label->setBuddy(control);
    layout->addRow(label, control);
}

} // namespace quorva
