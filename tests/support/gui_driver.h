#pragma once

// The one way tests drive windows: controls are found by objectName (and type), typed into with
// key events (so key filters run), chosen with the arrow keys, clicked with the mouse; rows of
// list views and entries of drop-down lists are read as texts.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>

#include "support/scripted_file_chooser.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

class GuiDriver {
public:
    GuiDriver() = default;
    explicit GuiDriver(QWidget* root) : root_(root) {}

    // The window whose controls are looked up.
    void set_root(QWidget* root) { root_ = root; }
    QWidget* root() const { return root_; }

    // Shows a window, makes it the active window and waits until it is.
    static void show_active(QWidget* window);

    // The control of that name and type under the root; a missing one ends the test run with the
    // name, since every later step would fail for the same reason.
    template <typename T = QWidget> T* find(const QString& name) const {
        T* control = find_in<T>(root_, name);
        return control;
    }
    template <typename T = QWidget> static T* find_in(const QWidget* root, const QString& name);

    QLineEdit* box(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QTreeWidget* list(const QString& name) const;
    QTabWidget* tabs(const QString& name) const;
    QDateEdit* date(const QString& name) const;

    // Replaces a box's text by typing, as a user who selected it would.
    static void type(QLineEdit* box, const QString& text);
    void type(const QString& boxName, const QString& text) const;
    // Types at the cursor without replacing anything.
    static void type_more(QLineEdit* box, const QString& text);

    // Chooses an entry of a drop-down list with the arrow keys, as a user does (the list reports
    // the choice as the user's). Fails the test when the entry is not there.
    static void choose(QComboBox* list, const QString& entry);
    void choose(const QString& listName, const QString& entry) const;

    static void click(QPushButton* button);
    void click(const QString& buttonName) const;

    // Presses a key on a control (the focused one when none is given).
    static void press(Qt::Key key, QWidget* control = nullptr);

    // Clicks a tab of a tabbed panel.
    void show_tab(const QString& tabsName, int index) const;

    // The rows of a list view, each row's cells joined by "|".
    static QStringList rows(const QTreeWidget* list);
    QStringList rows(const QString& listName) const;
    // The header texts of a list view.
    static QStringList headers(const QTreeWidget* list);
    // The entries of a drop-down list.
    static QStringList entries(const QComboBox* list);
    QStringList entries(const QString& listName) const;

    // Selects a row of a list view with the mouse and double-clicks it.
    static void double_click_row(QTreeWidget* list, int row);
    void double_click_row(const QString& listName, int row) const;

    // The focused control, and its objectName.
    static QWidget* focused();
    static QString focused_name();

private:
    static void missing(const QString& name);

    QWidget* root_ = nullptr;
};

template <typename T> T* GuiDriver::find_in(const QWidget* root, const QString& name) {
    T* control = root ? root->findChild<T*>(name) : nullptr;
    if (!control)
        missing(name);
    return control;
}

// The fixed "now" of the windows under test, restored to the system clock when it goes.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now = kDefaultNow);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void set(const QDateTime& now);

    static inline const QDateTime kDefaultNow{QDate(2024, 3, 15), QTime(10, 0)};
};

// What every window test stands on: a fresh application folder with a delivered database,
// scripted message boxes and file choosers, a fixed clock and a driver. Made in init(), dropped
// in cleanup().
struct GuiFixture {
    TestAppFolder folder;
    ScriptedMessages messages;
    ScriptedFileChooser files;
    FixedClock clock;
    GuiDriver driver;
};
