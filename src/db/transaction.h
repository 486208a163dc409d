#pragma once

#include "db/sql.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace quorva {

// One database transaction for the length of a scope: whatever was written is rolled back unless
// commit() succeeds, so a failed step leaves nothing half-written.
class ScopedTransaction {
public:
    explicit ScopedTransaction(const QSqlDatabase& db) : db_(db) {
        begun_ = db_.transaction();
        if (!begun_)
            error_ = db_.lastError().text();
    }
    ~ScopedTransaction() {
        if (begun_)
            db_.rollback();
    }
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    // Whether the transaction began; when not, error() says why.
    SqlResult begun() const { return {begun_, error_}; }

    SqlResult commit() {
        if (!begun_)
            return {false, error_};
        begun_ = false;
        if (db_.commit())
            return {true, {}};
        const QString error = db_.lastError().text();
        db_.rollback();
        return {false, error};
    }

private:
    QSqlDatabase db_;
    bool begun_ = false;
    QString error_;
};

} // namespace quorva
