/*
 * Implements the driver's lookups and user-like actions. Each name-taking overload finds its
 * control under the root with find, then hands it to the static overload, which sends real key and
 * mouse events through QTest. The readers turn tree-widget rows, headers and combo entries into
 * string lists that tests compare. FixedClock pins the application's "now" with set_fixed_now
 * while it lives and clears it when destroyed.
 */
#include "support/gui_driver.h"

#include "common/clock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

void GuiDriver::missing(const QString& name) {
    // qFatal does not return, so find_in never hands a null control back to its caller.
    qFatal("No control named %s", qPrintable(name));
}

void GuiDriver::show_active(QWidget* window) {
    window->show();
    window->activateWindow();
    // Activation is asked for twice because the first request may not be granted; a timeout only
    // warns, and processEvents then delivers the pending show and activation events.
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
    QCoreApplication::processEvents();
}

QLineEdit* GuiDriver::box(const QString& name) const {
    return find<QLineEdit>(name);
}
QComboBox* GuiDriver::combo(const QString& name) const {
    return find<QComboBox>(name);
}
QPushButton* GuiDriver::button(const QString& name) const {
    return find<QPushButton>(name);
}
QTreeWidget* GuiDriver::list(const QString& name) const {
    return find<QTreeWidget>(name);
}
QTabWidget* GuiDriver::tabs(const QString& name) const {
    return find<QTabWidget>(name);
}
QDateEdit* GuiDriver::date(const QString& name) const {
    return find<QDateEdit>(name);
}

void GuiDriver::type(QLineEdit* box, const QString& text) {
    box->setFocus();
    // Select-all followed by Delete clears the old text with key events, so an empty text leaves
    // the box empty and key filters see every key.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void GuiDriver::type(const QString& boxName, const QString& text) const {
    type(box(boxName), text);
}

void GuiDriver::type_more(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box, text);
}

void GuiDriver::choose(QComboBox* list, const QString& entry) {
    // findText gives -1 when no entry matches exactly, with case, which the check turns into a
    // failure.
    const int target = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(target >= 0, qPrintable(QStringLiteral("no entry ") + entry));
    list->setFocus();
    // Arrow keys would not move here and no activated signal would fire, so it is emitted
    // directly.
    if (list->currentIndex() == target) {
        // Choosing the entry shown: the user opens the list and takes it again.
        emit list->activated(target);
        return;
    }
    // The loop is capped at count presses so an entry the keys cannot reach ends it; QCOMPARE then
    // fails. With current 1 and target 4, three Down presses are sent.
    for (int step = 0; step < list->count() && list->currentIndex() != target; ++step)
        QTest::keyClick(list, target > list->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(list->currentIndex(), target);
}

void GuiDriver::choose(const QString& listName, const QString& entry) const {
    choose(combo(listName), entry);
}

void GuiDriver::click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void GuiDriver::click(const QString& buttonName) const {
    click(button(buttonName));
}

void GuiDriver::press(Qt::Key key, QWidget* control) {
    QWidget* target = control ? control : focused();
    QVERIFY2(target, "no control has the focus");
    QTest::keyClick(target, key);
}

void GuiDriver::show_tab(const QString& tabsName, int index) const {
    QTabBar* bar = tabs(tabsName)->tabBar();
    // The click lands on the centre of the tab's rectangle, and the check confirms that the panel
    // switched.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs(tabsName)->currentIndex(), index);
}

QStringList GuiDriver::rows(const QTreeWidget* list) {
    QStringList result;
    // Only top-level items are read, so child rows are ignored; cells "Smith" and "12" give
    // "Smith|12".
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        result << cells.join(u'|');
    }
    return result;
}

QStringList GuiDriver::rows(const QString& listName) const {
    return rows(list(listName));
}

QStringList GuiDriver::headers(const QTreeWidget* list) {
    QStringList result;
    for (int c = 0; c < list->columnCount(); ++c)
        result << list->headerItem()->text(c);
    return result;
}

QStringList GuiDriver::entries(const QComboBox* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->itemText(i);
    return result;
}

QStringList GuiDriver::entries(const QString& listName) const {
    return entries(combo(listName));
}

void GuiDriver::double_click_row(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY2(item, "no such row");
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // The single click first makes the row current, then the double click activates it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void GuiDriver::double_click_row(const QString& listName, int row) const {
    double_click_row(list(listName), row);
}

QWidget* GuiDriver::focused() {
    return QApplication::focusWidget();
}

QString GuiDriver::focused_name() {
    QWidget* focus = focused();
    return focus ? focus->objectName() : QString();
}

FixedClock::FixedClock(const QDateTime& now) {
    set(now);
}

FixedClock::~FixedClock() {
    // An invalid QDateTime clears the fixed time, which the header describes as a return to the
    // system clock.
    quorva::set_fixed_now(QDateTime());
}

void FixedClock::set(const QDateTime& now) {
    quorva::set_fixed_now(now);
}
