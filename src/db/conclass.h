#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace quorva {

// An index of the component table, delivered with the database and added on open to a database
// that lacks it.
struct ComponentIndex {
    QString name;
    QString columns; // as they stand between the brackets of CREATE INDEX
};

// By project, type and complexity: the recount reads this index alone.
inline const QString kComponentIndex = QStringLiteral("tqmxv_component_project");
// By the three columns that identify a component: a save, find or delete goes straight to its row.
inline const QString kComponentKeyIndex = QStringLiteral("tqmxv_component_key");

inline const QList<ComponentIndex>& component_indexes() {
    static const QList<ComponentIndex> indexes{
        {kComponentIndex,
         QStringLiteral("fqm_xv_projectid, fqm_xv_comp_type, fqm_xv_comp_complexity")},
        {kComponentKeyIndex, QStringLiteral("fqm_xv_projectid, fqm_xv_module, fqm_xv_comp_desc")}};
    return indexes;
}

// One window's own connection to the database file. Each object holds a uniquely named
// connection, so closing one window's connection never touches another's. Opening never creates
// the file; a failure is shown in a plain "Quorva" box and the caller carries on with the
// connection closed.
class ConClass {
public:
    // Connects to Velmo.mdb in the application folder, or to the given file.
    ConClass();
    explicit ConClass(QString databaseFile);
    ~ConClass();
    ConClass(const ConClass&) = delete;
    ConClass& operator=(const ConClass&) = delete;

    // Opens the connection, closing it first when open. Returns whether it is open afterwards.
    bool conopen();
    // Closes the connection if it is open.
    void conclose();
    // For a window whose connection could not be opened (the file locked elsewhere, say): opens
    // it when it is not open. Returns whether it is open; a failure has been shown to the user.
    bool ensure_open() { return is_open() || conopen(); }
    // The connection; created closed on first use after a release.
    QSqlDatabase cn();
    bool is_open() const;
    // Closes and drops the connection; the next use of cn() creates a new, closed one.
    void release();

    QString database_file() const { return file_; }

    // How long an open waits for a lock held by another connection before it gives up: 5 seconds
    // in the program; tests that hold a lock on purpose shorten it.
    static void set_busy_timeout(int milliseconds);

private:
    void ensure_connection();

    QString file_;
    QString name_;
};

} // namespace quorva
