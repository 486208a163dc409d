#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The controls every window builds, made one way: each carries its objectName, captions are plain
// text, and a caption is the buddy label of its control (so Alt+letter and screen readers reach
// the control by its caption).
namespace quorva {

// A caption; with a buddy, the caption names that control.
QLabel* make_label(const QString& text, QWidget* buddy = nullptr, QWidget* parent = nullptr);

// A window's or tab's heading: plain text, bold, centred.
QLabel* make_heading(const QString& text, QWidget* parent = nullptr);

// An entry box of at most maxLength characters (0: the toolkit's own limit).
QLineEdit* make_box(const QString& objectName, int maxLength = 0, QWidget* parent = nullptr);

// A user ID, project name or project ID box: the name key filter on typed keys, and its whole text
// selected when it gets the focus.
QLineEdit* make_name_box(const QString& objectName, int maxLength, QWidget* parent = nullptr);

// A push button. Enter is handled by the window (see window_keys.h), never by the button itself.
QPushButton* make_button(const QString& objectName, const QString& caption,
                         QWidget* parent = nullptr);

// The two list buttons drawn as triangles: ▼ adds to the list below, ▲ removes from it. The
// tooltip is also the name a screen reader speaks.
QPushButton* make_add_button(const QString& objectName, const QString& tooltip,
                             QWidget* parent = nullptr);
QPushButton* make_remove_button(const QString& objectName, const QString& tooltip,
                                QWidget* parent = nullptr);

QComboBox* make_combo(const QString& objectName, bool editable, QWidget* parent = nullptr);

// A date picker in the system's short date format (four-digit year) with a calendar to drop down.
QDateEdit* make_date_picker(const QString& objectName, QWidget* parent = nullptr);

// A list view in report mode: one row per item, whole rows selected, no editing, the headers
// given.
QTreeWidget* make_report_list(const QString& objectName, const QStringList& headers,
                              QWidget* parent = nullptr);

// Adds a row of a caption and its entry control to a form; the caption becomes the control's
// buddy.
QLabel* add_labelled(QFormLayout* layout, const QString& caption, QWidget* control);

// Draws every push button of a window with a thin sunken edge.
void apply_sunken_buttons(QWidget* window);

} // namespace quorva
