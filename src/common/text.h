#pragma once

#include <QString>

namespace quorva {

// Removes leading and trailing blanks (spaces) only, as every box's text is trimmed.
QString trim_blanks(const QString& text);

} // namespace quorva
