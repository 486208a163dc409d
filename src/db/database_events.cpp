/*
 * Hands out the one shared notifier, created on first call.
 */
#include "db/database_events.h"

namespace quorva {

DatabaseEvents& DatabaseEvents::instance() {
    static DatabaseEvents events;
    return events;
}

} // namespace quorva
