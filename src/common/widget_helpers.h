#pragma once

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

// Behaviour shared by the entry boxes of every window.
namespace quorva {

// Decides whether a typed key passes, given its character code and the box's current text.
using KeyFilter = std::function<bool(int key, const QString& currentText)>;

// Applies a key filter to the characters typed into a box. Only single typed characters and
// Backspace are filtered; editing keys, shortcuts and pasted text pass untouched.
void install_key_filter(QLineEdit* edit, KeyFilter filter);

// The boxes' usual filters, ready to install.
void install_name_key_filter(QLineEdit* edit);
void install_digit_key_filter(QLineEdit* edit);
void install_decimal_key_filter(QLineEdit* edit);

// A box that receives the focus selects its whole text, so that typing replaces it.
void select_all_on_focus(QLineEdit* edit);

// Shows a stored text in full. A box's length limit is for typing: a longer stored value widens the
// limit for as long as it stands there instead of being cut (and written back cut).
void set_text_in_full(QLineEdit* edit, const QString& text);

// A window's or tab's heading: plain text, bold, centred.
QLabel* make_heading(const QString& text, QWidget* parent);

// Draws every push button of a window with a thin sunken edge.
void apply_sunken_buttons(QWidget* window);

} // namespace quorva
