/*
 * A function-local static holds a fixed moment; while it is valid, now() and today() report it
 * instead of the system clock.
 */
#include "common/clock.h"

namespace quorva {

namespace {
QDateTime& fixed() {
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime now() {
    return fixed().isValid() ? fixed() : QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

void set_fixed_now(const QDateTime& moment) {
    fixed() = moment;
}

} // namespace quorva
