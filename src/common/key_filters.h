#pragma once

#include <QString>

// Key filters of the entry boxes. Each takes the character code of one typed key (Backspace is 8)
// and says whether the key passes; a key that does not pass is discarded silently.
namespace quorva {

inline constexpr int kBackspace = 8;

// User ID, project name and project ID: letters A-Z and a-z, digits, "-", ".", "/", "_", the blank
// and Backspace.
bool name_key_filter(int key);

// Count and resource boxes: digits and Backspace.
bool digit_key_filter(int key);

// Quantity and unit-cost boxes: digits, Backspace, and "." while the box holds none.
bool decimal_key_filter(int key, const QString& currentText);

} // namespace quorva
