/*
 * Delivers a missing database and checks an existing one's schema, returning the message to show,
 * or nothing.
 */
#include "app/database_at_start.h"

#include "db/database_check.h"
#include "db/delivery.h"

namespace quorva {

std::optional<QString> prepare_database_at_start(const QString& path) {
    const DeliveryResult delivered = deliver_database(path);
    if (!delivered.ok)
        return delivered.error;
    // A file delivered just now skips the schema check.
    if (delivered.created)
        return std::nullopt;
    const DatabaseCheck check = check_database(path, CheckDepth::Schema);
    if (check.ok())
        return std::nullopt;
    return check.message(path);
}

} // namespace quorva
