/*
 * Decides, one typed character code at a time, whether an entry box accepts the key; anything not
 * listed is refused.
 */
#include "common/key_filters.h"

namespace quorva {

namespace {
bool is_ascii_digit(int key) {
    return key >= '0' && key <= '9';
}
} // namespace

bool name_key_filter(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || is_ascii_digit(key) ||
           key == '-' || key == '.' || key == '/' || key == '_' || key == ' ' || key == kBackspace;
}

bool digit_key_filter(int key) {
    return is_ascii_digit(key) || key == kBackspace;
}

bool decimal_key_filter(int key, const QString& currentText) {
    // A point passes only while the text has none: "35" accepts '.', while "3.5" refuses it.
    if (key == '.')
        return !currentText.contains(u'.');
    return digit_key_filter(key);
}

} // namespace quorva
