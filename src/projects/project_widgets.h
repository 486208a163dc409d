#pragma once

#include <QString>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Building blocks of the Add New Project window's two tabs.
namespace quorva {

// A project name or ID box: at most maxLength characters, the name key filter on typed keys, and
// its whole text selected when it gets the focus.
QLineEdit* make_name_box(const QString& objectName, int maxLength);

// A date picker in the system's short date format with a calendar to drop down.
QDateEdit* make_date_picker(const QString& objectName);

QPushButton* make_button(const QString& objectName, const QString& caption);

QComboBox* make_combo(const QString& objectName, bool editable);

// Adds a row of a caption and its entry control; the caption becomes the control's buddy.
void add_labelled(QFormLayout* layout, const QString& caption, QWidget* control);

} // namespace quorva
