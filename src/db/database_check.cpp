#include "db/database_check.h"

#include "db/delivery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace quorva {

namespace {

// A connection of our own to SQLite, closed when it goes out of scope.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// How long a check waits for a lock that another program holds for a moment.
constexpr int kCheckBusyTimeoutMs = 2000;

constexpr char kHeaderMagic[] = "SQLite format 3"; // followed by its terminating zero
constexpr int kHeaderSize = 100;

const QString kJournalSuffix = QStringLiteral("-journal");
const QString kWalSuffix = QStringLiteral("-wal");

DatabaseCheck problem(DatabaseProblem kind, QString detail = {}) {
    DatabaseCheck check;
    check.problem = kind;
    check.detail = std::move(detail);
    return check;
}

quint32 read_be(const QByteArray& bytes, int offset, int length) {
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | static_cast<quint8>(bytes.at(offset + i));
    return value;
}

bool nonempty_file(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_size > 0;
}

bool file_exists(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// The SQLite error of a connection as a problem of the file. Codes that mean the contents are
// broken count as damage; everything else (locks, I/O, memory) means the file could not be read.
DatabaseCheck problem_from_sqlite(sqlite3* db, int code) {
    const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: // the header passed our own test, so what follows it is broken
        return problem(DatabaseProblem::Damaged, text);
    default:
        return problem(DatabaseProblem::Unreadable, text);
    }
}

// Whether a failed read asks for the recovery of a crashed transaction that a read-only
// connection must not perform.
bool needs_recovery(int code) {
    return code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY ||
           code == SQLITE_READONLY_CANTINIT || code == SQLITE_READONLY_CANTLOCK;
}

struct Rows {
    int code = SQLITE_OK;
    QStringList values; // the first column of each row
};

Rows first_column(sqlite3* db, const char* sql, const QString& parameter = {}) {
    Rows rows;
    sqlite3_stmt* raw = nullptr;
    rows.code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rows.code != SQLITE_OK)
        return rows;
    if (!parameter.isNull()) {
        const QByteArray utf8 = parameter.toUtf8();
        sqlite3_bind_text(raw, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.values << QString::fromUtf8(text ? text : "");
    }
    rows.code = step == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    return rows;
}

QSet<QString> lowered(const QStringList& names) {
    QSet<QString> set;
    for (const QString& name : names)
        set.insert(name.toLower());
    return set;
}

// The checks that need SQLite, on an open connection. Gives nothing when the file needs a recovery
// that this connection may not perform: it must then be checked through a recovered copy.
std::optional<DatabaseCheck> inspect(sqlite3* db, CheckDepth depth) {
    const Rows tables =
        first_column(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    if (tables.code != SQLITE_OK) {
        if (needs_recovery(tables.code))
            return std::nullopt;
        return problem_from_sqlite(db, tables.code);
    }
    if (depth == CheckDepth::Integrity) {
        const Rows integrity = first_column(db, "PRAGMA integrity_check");
        if (integrity.code != SQLITE_OK)
            return problem_from_sqlite(db, integrity.code);
        if (integrity.values.value(0) != QStringLiteral("ok"))
            return problem(DatabaseProblem::Damaged, integrity.values.value(0));
    }
    // Names are compared without regard to case; tables and columns of sibling tools are fine.
    const QSet<QString> present = lowered(tables.values);
    for (const SchemaTable& table : delivered_schema()) {
        if (!present.contains(table.name.toLower())) {
            DatabaseCheck check = problem(DatabaseProblem::MissingTable);
            check.table = table.name;
            return check;
        }
        const Rows columns =
            first_column(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", table.name);
        if (columns.code != SQLITE_OK)
            return problem_from_sqlite(db, columns.code);
        const QSet<QString> has = lowered(columns.values);
        for (const QString& column : table.columns) {
            if (!has.contains(column.toLower())) {
                DatabaseCheck check = problem(DatabaseProblem::MissingColumn);
                check.table = table.name;
                check.column = column;
                return check;
            }
        }
    }
    return DatabaseCheck{};
}

struct Opened {
    SqliteConnection db;
    int code = SQLITE_OK;
};

Opened open_connection(const QString& path, int flags) {
    // A URI, so that no character of the path is taken for a URI parameter.
    const QByteArray uri = QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
                               .toString(QUrl::FullyEncoded)
                               .toUtf8();
    sqlite3* raw = nullptr;
    Opened opened;
    opened.code = sqlite3_open_v2(uri.constData(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    opened.db.reset(raw);
    if (opened.code == SQLITE_OK && raw) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kCheckBusyTimeoutMs);
    }
    return opened;
}

SqlResult copy_one_file(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return SqlResult::failure(in.errorString());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return SqlResult::failure(out.errorString());
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return SqlResult::failure(in.errorString());
        if (out.write(chunk) != chunk.size())
            return SqlResult::failure(out.errorString());
    }
    if (!out.flush())
        return SqlResult::failure(out.errorString());
    out.close();
    if (out.error() != QFileDevice::NoError)
        return SqlResult::failure(out.errorString());
    return SqlResult::success();
}

} // namespace

QString DatabaseCheck::reason() const {
    switch (problem) {
    case DatabaseProblem::None:
        return {};
    case DatabaseProblem::MissingFile:
        return QStringLiteral("the file does not exist");
    case DatabaseProblem::Folder:
        return QStringLiteral("it is a folder, not a file");
    case DatabaseProblem::EmptyFile:
        return QStringLiteral("the file is empty");
    case DatabaseProblem::Unreadable:
        return detail.isEmpty() ? QStringLiteral("the file cannot be read")
                                : QStringLiteral("the file cannot be read (%1)").arg(detail);
    case DatabaseProblem::NotADatabase:
        return QStringLiteral("it is not a database");
    case DatabaseProblem::Damaged:
        return QStringLiteral("the database is damaged");
    case DatabaseProblem::MissingTable:
        return QStringLiteral("table %1 is missing").arg(table);
    case DatabaseProblem::MissingColumn:
        return QStringLiteral("column %1 of table %2 is missing").arg(column, table);
    }
    return {};
}

QString DatabaseCheck::message(const QString& path) const {
    if (ok())
        return {};
    return QStringLiteral("The database '%1' cannot be used: %2. The file was left untouched.")
        .arg(QDir::toNativeSeparators(path), reason());
}

const QList<SchemaTable>& delivered_schema() {
    static const QList<SchemaTable> schema = [] {
        QList<SchemaTable> tables;
        sqlite3* raw = nullptr;
        if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
            sqlite3_close(raw);
            return tables;
        }
        SqliteConnection db(raw);
        for (const QString& script : delivered_scripts()) {
            const QByteArray sql = script.toUtf8();
            if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                qWarning("The delivered SQL does not build: %s", sqlite3_errmsg(raw));
        }
        const Rows names = first_column(raw, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite%' ORDER BY rowid");
        for (const QString& name : names.values) {
            const Rows columns =
                first_column(raw, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", name);
            tables.append({name, columns.values});
        }
        return tables;
    }();
    return schema;
}

namespace {

struct Header {
    DatabaseCheck check;
    bool wal_mode = false;
};

// The first 100 bytes of a file that SQLite has nothing left to recover in: the SQLite header,
// a valid page size, and as many whole pages as the header counts.
Header read_header(const QString& path, qint64 size) {
    Header result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.check = problem(DatabaseProblem::Unreadable, file.errorString());
        return result;
    }
    const QByteArray header = file.read(kHeaderSize);
    file.close();
    if (header.size() < int(sizeof kHeaderMagic) ||
        std::memcmp(header.constData(), kHeaderMagic, sizeof kHeaderMagic) != 0) {
        result.check = problem(DatabaseProblem::NotADatabase);
        return result;
    }
    if (header.size() < kHeaderSize) {
        result.check = problem(DatabaseProblem::Damaged, QStringLiteral("the header is cut short"));
        return result;
    }
    quint32 page_size = read_be(header, 16, 2);
    if (page_size == 1)
        page_size = 65536;
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0) {
        result.check =
            problem(DatabaseProblem::Damaged, QStringLiteral("the page size is invalid"));
        return result;
    }
    // SQLite writes whole pages, and its header counts them when the count is known to be valid.
    if (size % page_size != 0) {
        result.check =
            problem(DatabaseProblem::Damaged, QStringLiteral("the file ends inside a page"));
        return result;
    }
    const quint32 change_counter = read_be(header, 24, 4);
    const quint32 page_count = read_be(header, 28, 4);
    const quint32 valid_for = read_be(header, 92, 4);
    if (page_count != 0 && change_counter == valid_for && qint64(page_count) * page_size > size) {
        result.check = problem(DatabaseProblem::Damaged, QStringLiteral("the file is cut short"));
        return result;
    }
    result.wal_mode = header.at(18) == 2 || header.at(19) == 2;
    return result;
}

// Whether SQLite would have to recover something before reading the file: a write-ahead log or a
// rollback journal left beside it.
bool has_pending_recovery(const QString& path) {
    return file_exists(path + kWalSuffix) || nonempty_file(path + kJournalSuffix);
}

DatabaseCheck check_recovered_copy(const QString& path, CheckDepth depth);

// The checks of a regular file that is not empty. A file that SQLite would first have to recover
// is checked through a recovered private copy, unless it is that copy already.
DatabaseCheck check_file(const QString& path, qint64 size, CheckDepth depth, bool is_copy) {
    if (!is_copy && has_pending_recovery(path))
        return check_recovered_copy(path, depth);
    if (size == 0) // a recovery may leave nothing
        return problem(DatabaseProblem::EmptyFile);
    const Header header = read_header(path, size);
    if (!header.check)
        return header.check;
    if (depth == CheckDepth::Header)
        return {};
    // Reading a database in write-ahead log mode needs files beside it, even read-only.
    if (header.wal_mode && !is_copy)
        return check_recovered_copy(path, depth);

    Opened opened = open_connection(path, SQLITE_OPEN_READONLY);
    if (opened.code != SQLITE_OK)
        return problem_from_sqlite(opened.db.get(), opened.code);
    const std::optional<DatabaseCheck> check = inspect(opened.db.get(), depth);
    opened.db.reset();
    if (check)
        return *check;
    if (is_copy)
        return problem(DatabaseProblem::Damaged, QStringLiteral("it cannot be recovered"));
    return check_recovered_copy(path, depth); // a journal that appeared since the look above
}

// Copies the file with its journal or log into a private folder, lets SQLite recover the copy and
// switch it to the rollback journal, and checks the copy as SQLite now sees it.
DatabaseCheck check_recovered_copy(const QString& path, CheckDepth depth) {
    QTemporaryDir folder;
    if (!folder.isValid())
        return problem(DatabaseProblem::Unreadable, folder.errorString());
    const QString copy = folder.filePath(QStringLiteral("check.db"));
    const SqlResult copied = copy_database_files(path, copy);
    if (!copied)
        return problem(DatabaseProblem::Unreadable, copied.error);
    const SqlResult recovered = recover_to_rollback_journal(copy);
    DatabaseCheck check = check_file(copy, QFileInfo(copy).size(), depth, true);
    if (!check || recovered)
        return check;
    return problem(DatabaseProblem::Damaged, recovered.error);
}

} // namespace

DatabaseCheck check_database(const QString& path, CheckDepth depth) {
    if (path.isEmpty())
        return problem(DatabaseProblem::MissingFile);
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return problem(DatabaseProblem::MissingFile);
        return problem(DatabaseProblem::Unreadable, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (S_ISDIR(info.st_mode))
        return problem(DatabaseProblem::Folder);
    if (!S_ISREG(info.st_mode)) // a device, a pipe or a socket: never read from
        return problem(DatabaseProblem::NotADatabase);
    if (info.st_size == 0)
        return problem(DatabaseProblem::EmptyFile);
    return check_file(path, info.st_size, depth, false);
}

SqlResult copy_database_files(const QString& source, const QString& target) {
    SqlResult main = copy_one_file(source, target);
    if (!main)
        return main;
    for (const QString& suffix : {kJournalSuffix, kWalSuffix}) {
        if (!file_exists(source + suffix))
            continue;
        SqlResult companion = copy_one_file(source + suffix, target + suffix);
        if (!companion)
            return companion;
    }
    return SqlResult::success();
}

SqlResult recover_to_rollback_journal(const QString& path) {
    const Opened opened = open_connection(path, SQLITE_OPEN_READWRITE);
    sqlite3* db = opened.db.get();
    if (opened.code != SQLITE_OK)
        return SqlResult::failure(
            QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(opened.code)));
    const Rows mode = first_column(db, "PRAGMA journal_mode=DELETE");
    if (mode.code != SQLITE_OK)
        return SqlResult::failure(QString::fromUtf8(sqlite3_errmsg(db)));
    if (mode.values.value(0).compare(QStringLiteral("delete"), Qt::CaseInsensitive) != 0)
        return SqlResult::failure(
            QStringLiteral("the copy stays in journal mode %1").arg(mode.values.value(0)));
    return SqlResult::success();
}

} // namespace quorva
