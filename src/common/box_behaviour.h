#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// What the entry boxes of every window do with the keys typed into them and with the focus.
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
// A box that receives the focus selects its text from the start for the length of the text
// without its surrounding blanks.
void select_trimmed_on_focus(QLineEdit* edit);

// Limits what can be typed or pasted into a box to maxLength UTF-16 units without ever cutting a
// character in two: a character outside the basic plane that would straddle the limit is left out
// whole.
void limit_length(QLineEdit* edit, int maxLength);

// Shows a stored text in full. A box's length limit is for typing: a longer stored value widens the
// limit for as long as it stands there instead of being cut (and written back cut).
void set_text_in_full(QLineEdit* edit, const QString& text);

} // namespace quorva
