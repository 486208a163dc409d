#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for the windows; tests fix them.
namespace quorva {

QDate today();
QDateTime now();
void set_fixed_now(const QDateTime& moment); // invalid restores the system clock

} // namespace quorva
