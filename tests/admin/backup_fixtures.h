#pragma once

#include "db/delivery.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <atomic>

// Database files of every kind that a check, a backup or a restore must tell apart, made in a
// test's own folder, and the means to show that a file or a folder was left as it was.
namespace backup_fixtures {

// Runs statements on a database file through a connection of its own, closed afterwards.
// Returns the first error, the empty text when every statement ran.
inline QString run_on_file(const QString& file, const QStringList& statements,
                           const QVariantList& values = {}) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("backup-fixture-%1").arg(++counter);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            for (const QString& statement : statements) {
                QSqlQuery query(db);
                query.prepare(statement);
                for (const QVariant& value : values)
                    query.addBindValue(value);
                if (!query.exec()) {
                    error = statement + QStringLiteral(": ") + query.lastError().text();
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// The first column of every row of a query on a database file, joined with "|" per row.
inline QStringList rows_of(const QString& file, const QString& sql) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("backup-fixture-read-%1").arg(++counter);
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql)) {
                while (query.next()) {
                    QStringList fields;
                    for (int i = 0; i < query.record().count(); ++i)
                        fields << query.value(i).toString();
                    rows << fields.join(u'|');
                }
            } else {
                rows << QStringLiteral("error: ") + query.lastError().text();
            }
            query = QSqlQuery();
            db.close();
        } else {
            rows << QStringLiteral("error: ") + db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

inline bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Every entry of a folder and below it with its size and a digest of its bytes, so that two
// listings differ when anything was added, removed or changed.
inline QStringList listing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = QDir(folder).relativeFilePath(path);
        if (info.isSymLink())
            entry += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isFile())
            entry += QStringLiteral(" %1 %2")
                         .arg(info.size())
                         .arg(QString::fromLatin1(
                             QCryptographicHash::hash(read_file(path), QCryptographicHash::Sha1)
                                 .toHex()));
        entries << entry;
    }
    entries.sort();
    return entries;
}

// A delivered database at the path with one project and the given number of components, each
// filed under the module named by the tag, so that a whole database of one tag is told apart from
// one of another. Returns the empty text or the error.
inline QString make_quorva_database(const QString& path, int components, const QString& tag) {
    const quorva::DeliveryResult delivered = quorva::deliver_database(path);
    if (!delivered.ok)
        return delivered.error;
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("backup-fixture-fill-%1").arg(++counter);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        db.transaction();
        QSqlQuery project(db);
        project.prepare(QStringLiteral("insert into project (fqm_xv_project_id, "
                                       "fqm_xv_project_name, fqm_et_est_tech) values (?, ?, ?)"));
        project.addBindValue(tag);
        project.addBindValue(QStringLiteral("Project ") + tag);
        project.addBindValue(QStringLiteral("Function Points"));
        if (!project.exec())
            error = project.lastError().text();
        QSqlQuery component(db);
        component.prepare(QStringLiteral(
            "insert into tqmxv_component (fqm_xv_recno, fqm_xv_projectid, fqm_xv_module, "
            "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity, fqm_xv_ftrs, "
            "fqm_xv_dets) values (?, ?, ?, ?, 'External Input', 'Average', ?, ?)"));
        for (int i = 1; i <= components && error.isEmpty(); ++i) {
            component.addBindValue(i);
            component.addBindValue(tag);
            component.addBindValue(tag);
            component.addBindValue(QStringLiteral("Component %1 of %2").arg(i).arg(tag));
            component.addBindValue(1 + i % 99);
            component.addBindValue(1 + i % 999);
            if (!component.exec())
                error = component.lastError().text();
        }
        if (error.isEmpty())
            db.commit();
        else
            db.rollback();
        project = QSqlQuery();
        component = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// A connection of its own that stays open, to hold a transaction, a lock or a write-ahead log on a
// file while a test copies, checks or restores it.
class HeldConnection {
public:
    explicit HeldConnection(const QString& file) {
        static std::atomic<int> counter{0};
        name_ = QStringLiteral("backup-fixture-held-%1").arg(++counter);
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(file);
        db_.open();
    }
    ~HeldConnection() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;

    bool exec(const QString& sql) { return QSqlQuery(db_).exec(sql); }

private:
    QString name_;
    QSqlDatabase db_;
};

// The kinds of file a database check must refuse, each with what the check names.
inline const QStringList& bad_kinds() {
    static const QStringList kinds{
        QStringLiteral("empty file"),
        QStringLiteral("random bytes"),
        QStringLiteral("text file"),
        QStringLiteral("another schema"),
        QStringLiteral("missing table"),
        QStringLiteral("missing column"),
        QStringLiteral("truncated at a page"),
        QStringLiteral("truncated inside a page"),
        QStringLiteral("folder"),
        QStringLiteral("missing file"),
    };
    return kinds;
}

// Makes a file (or folder, or nothing) of one of bad_kinds() at folder/Velmo.mdb and returns the
// path, or the empty text when it could not be made.
inline QString make_bad_database(const QString& kind, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("Velmo.mdb"));
    const auto quorva_with = [&](const QStringList& statements) {
        if (!make_quorva_database(path, 400, QStringLiteral("bad")).isEmpty())
            return false;
        return run_on_file(path, statements).isEmpty();
    };
    bool made = false;
    if (kind == QStringLiteral("empty file")) {
        made = write_bytes(path, {});
    } else if (kind == QStringLiteral("random bytes")) {
        QByteArray bytes(8192, '\0');
        for (char& byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        made = write_bytes(path, bytes);
    } else if (kind == QStringLiteral("text file")) {
        made = write_bytes(path, QByteArrayLiteral("Project list\nP1, Payroll\nP2, Ledger\n"));
    } else if (kind == QStringLiteral("another schema")) {
        made = run_on_file(path, {QStringLiteral("create table photos (id integer, name text)"),
                                  QStringLiteral("insert into photos values (1, 'beach')")})
                   .isEmpty();
    } else if (kind == QStringLiteral("missing table")) {
        made = quorva_with({QStringLiteral("drop table tqmxv_holidays")});
    } else if (kind == QStringLiteral("missing column")) {
        made = quorva_with({QStringLiteral("alter table tqmxv_component drop column fqm_xv_dets")});
    } else if (kind.startsWith(QStringLiteral("truncated"))) {
        if (quorva_with({})) {
            const QByteArray whole = read_file(path);
            const qsizetype page = 4096;
            qsizetype cut = (whole.size() / 2) / page * page;
            if (kind.endsWith(QStringLiteral("inside a page")))
                cut += page / 3;
            made = whole.size() > 4 * page && write_bytes(path, whole.left(cut));
        }
    } else if (kind == QStringLiteral("an index out of step with its table")) {
        // The key index's definition names its columns in another order than its entries hold
        // them: no table row finds its entry. Only the full integrity check reads that far.
        made = quorva_with(
            {QStringLiteral("PRAGMA writable_schema=ON"),
             QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX tqmxv_component_key ON "
                            "tqmxv_component (fqm_xv_comp_desc, fqm_xv_module, "
                            "fqm_xv_projectid)' WHERE name = 'tqmxv_component_key'"),
             QStringLiteral("PRAGMA writable_schema=OFF")});
    } else if (kind == QStringLiteral("folder")) {
        made = QDir(folder).mkdir(QStringLiteral("Velmo.mdb"));
    } else if (kind == QStringLiteral("missing file")) {
        made = !QFileInfo::exists(path);
    }
    return made ? path : QString();
}

} // namespace backup_fixtures
