#pragma once

#include <QObject>

namespace quorva {

// What one window did to the database that other open windows must follow. Windows share no
// state in memory: a window that changed the database raises the event, and every window that
// shows what changed listens for it.
class DatabaseEvents : public QObject {
    Q_OBJECT
public:
    // The program's one notifier.
    static DatabaseEvents& instance();

    // Raised by a window after it saved or copied a project.
    void raise_projects_changed() { emit projects_changed(); }
    // Raised after the whole database was replaced (a restore).
    void raise_database_replaced() { emit database_replaced(); }

signals:
    // A project was added or changed: lists of projects refresh, keeping the project they show
    // and whatever the user has typed.
    void projects_changed();
    // The database was replaced: every window reloads what it shows from it.
    void database_replaced();

private:
    DatabaseEvents() = default;
};

} // namespace quorva
