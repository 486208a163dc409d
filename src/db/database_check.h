#pragma once

#include "db/sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// Whether a file is a database of this program: an SQLite file, readable, whole, and holding every
// table and column of the delivered schema. The program checks its own database at start and the
// restore checks its source before anything is replaced. A check never changes the file it reads
// and leaves nothing beside it.
namespace quorva {

// What a check found wrong with a database file.
enum class DatabaseProblem {
    None,
    MissingFile,   // nothing at the path
    Folder,        // the path names a folder
    EmptyFile,     // a file of 0 bytes
    Unreadable,    // the file cannot be read (permissions, a lock held elsewhere, an I/O error)
    NotADatabase,  // not an SQLite database at all
    Damaged,       // an SQLite database that is cut short or whose contents are broken
    MissingTable,  // a delivered table is not there
    MissingColumn, // a delivered column is not there
};

// How far a check goes. Each depth includes the ones before it.
enum class CheckDepth {
    Header,    // the file exists, is not empty and starts with a whole SQLite header
    Schema,    // and every delivered table and column is there (quick: the start-up check)
    Integrity, // and SQLite's integrity check finds nothing wrong (reads every page)
};

struct DatabaseCheck {
    DatabaseProblem problem = DatabaseProblem::None;
    QString table;  // the missing table, or the table of the missing column
    QString column; // the missing column
    QString detail; // the system's or the database's own words, where they add something

    bool ok() const { return problem == DatabaseProblem::None; }
    explicit operator bool() const { return ok(); }

    // What is wrong, in a user's words ("it is not a database", "table project is missing");
    // empty when nothing is.
    QString reason() const;
    // A whole sentence for a message box that names the file, says what is wrong and that the
    // file was left untouched.
    QString message(const QString& path) const;
};

// Checks the file at the path to the given depth. Opens it read-only; a file that a crash left
// with a rollback journal or a write-ahead log is checked through a private copy, as SQLite will
// see it once recovered, so nothing is ever written beside it.
DatabaseCheck check_database(const QString& path, CheckDepth depth = CheckDepth::Schema);

// One table of the delivered schema with its columns, both in delivered order and spelling.
struct SchemaTable {
    QString name;
    QStringList columns;
};

// The tables of the delivered database, read once from the delivered SQL built into an in-memory
// database: the schema has one source of truth.
const QList<SchemaTable>& delivered_schema();

// Copies a database file to the target path, together with the rollback journal or write-ahead
// log beside it (as target + "-journal" or "-wal"), so that opening the copy recovers it as SQLite
// would recover the original.
SqlResult copy_database_files(const QString& source, const QString& target);

// Opens a database file read-write, which lets SQLite finish any recovery a crash left pending,
// and switches it to the rollback journal. Used only on private copies.
SqlResult recover_to_rollback_journal(const QString& path);

} // namespace quorva
