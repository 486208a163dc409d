// The Maintain Holidays window driven as a user does: dates picked by typing, added and deleted
// with the two buttons, rows selected with the mouse; the table and the messages checked.
#include "common/dates.h"
#include "db/database_events.h"
#include "db/sql.h"
#include "scheduling/holidays.h"
#include "support/gui_driver.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <memory>

using namespace quorva;

namespace {

// Object names by which the driver looks up the picker, the two buttons and the list; the tests
// fail if the window's names change.
const QString kPicker = QStringLiteral("dt_hols");
const QString kAdd = QStringLiteral("savematl");
const QString kDelete = QStringLiteral("matlcancel");
const QString kList = QStringLiteral("matlist1");
// The text raised by the triggers in failedWritesWarnAndChangeNothing; the warnings must contain
// it.
const QString kDiskFull = QStringLiteral("database or disk is full");

// A holiday row written straight into the table, as another program may have stored it.
void store_raw(TestAppFolder& folder, const QVariant& stored) {
    // The value is bound as a parameter, so nulls and text that is not a date can be stored as
    // well.
    folder.exec(QStringLiteral("insert into tqmxv_holidays (fqm_xv_holiday) values (?)"), {stored});
}

// The table's rows as stored, in stored order.
QStringList stored_rows(TestAppFolder& folder) {
    QStringList rows;
    const Result<QList<QSqlRecord>> read = select_rows(
        folder.db(), QStringLiteral("select fqm_xv_holiday from tqmxv_holidays order by rowid"));
    // Unlike a test's own checks, a failed read stops the whole run.
    if (!read)
        qFatal("%s", qPrintable(read.error));
    for (const QSqlRecord& row : read.value)
        rows << (row.isNull(0) ? QStringLiteral("<null>") : row.value(0).toString());
    return rows;
}

// A list row as the window shows it.
QString row(int number, const QDate& date) {
    // The list rows come back from the driver as "number|date". For example, row(2, kJanuary26) is
    // "2|" followed by the short date; a cell with no date gives just "2|".
    return QStringLiteral("%1|%2").arg(number).arg(format_short_date(date));
}

const QDate kAugust15(2006, 8, 15);
const QDate kJanuary26(2006, 1, 26);
const QDate kOctober2(2006, 10, 2);

} // namespace

// Each test gets a fresh fixture in init and, where it calls open(), a new window. cleanup drops
// the window before the fixture.
class TestHolidaysWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsAndSettings();
    void addedInOrderAndEachDateOnce();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void dateDeletedMeanwhileIsNonExistent();
    void duplicatesGoTogether();
    void emptyDateCellIsNotAValidSelection_data();
    void emptyDateCellIsNotAValidSelection();
    void failedWritesWarnAndChangeNothing_data();
    void failedWritesWarnAndChangeNothing();
    void replacedDatabaseIsListedAfresh();

private:
    // Rows stored after open() show only when the list is reloaded, as
    // replacedDatabaseIsListedAfresh shows, so tests seed their rows first.
    void open();
    // Types the date into the picker, section by section, as a user does.
    void pick(const QDate& date);
    void add(const QDate& date);
    // Clicks a row of the list, which selects it.
    void select_row(int index);

    // Holds the test folder, the widget driver and the scripted message boxes for one test.
    std::unique_ptr<GuiFixture> f_;
    std::unique_ptr<holidays> window_;
};

// A new fixture per test, so rows, messages and answers never carry over from one test to the
// next.
void TestHolidaysWindow::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestHolidaysWindow::cleanup() {
    window_.reset();
    f_.reset();
}

// The window is shown active so that the typed keys and mouse clicks reach it.
void TestHolidaysWindow::open() {
    window_ = std::make_unique<holidays>();
    window_->resize(600, 500);
    GuiDriver::show_active(window_.get());
    f_->driver.set_root(window_.get());
}

void TestHolidaysWindow::pick(const QDate& date) {
    QDateEdit* picker = f_->driver.date(kPicker);
    // Entering by the Tab key selects the first section; each section typed in full moves on to
    // the next.
    picker->setFocus(Qt::TabFocusReason);
    // Only the digits are typed: each full section moves on to the next, so separators are not
    // needed.
    QTest::keyClicks(picker,
                     format_short_date(date).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
    // Checks that the typing produced the intended date before the test relies on it.
    QCOMPARE(picker->date(), date);
}

void TestHolidaysWindow::add(const QDate& date) {
    pick(date);
    f_->driver.click(kAdd);
}

// Scrolling first puts the item's rectangle inside the viewport, so the click at its centre hits
// the row.
void TestHolidaysWindow::select_row(int index) {
    QTreeWidget* list = f_->driver.list(kList);
    QTreeWidgetItem* item = list->topLevelItem(index);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // A failed click would otherwise let a later delete act on no row or on the wrong one.
    QVERIFY(item->isSelected());
}

// Checks the window's fixed texts, the labels' buddies, the list headers and the buttons' tooltips
// and glyphs.
void TestHolidaysWindow::quotedTextsAndSettings() {
    open();
    const GuiDriver& d = f_->driver;
    QCOMPARE(window_->windowTitle(), QStringLiteral("Maintain Holidays"));
    QCOMPARE(d.find<QGroupBox>(QStringLiteral("Frame1"))->title(),
             QStringLiteral("Maintain Holidays"));
    const auto* label1 = d.find<QLabel>(QStringLiteral("Label1"));
    QCOMPARE(label1->text(), QStringLiteral("Holiday"));
    QCOMPARE(label1->buddy(), d.date(kPicker));
    const auto* label3 = d.find<QLabel>(QStringLiteral("Label3"));
    QCOMPARE(label3->text(), QStringLiteral("List of Existing Holidays"));
    QCOMPARE(label3->buddy(), d.list(kList));
    QCOMPARE(GuiDriver::headers(d.list(kList)),
             (QStringList{QStringLiteral("Sl. NO"), QStringLiteral("Holiday")}));
    QCOMPARE(d.button(kAdd)->toolTip(), QStringLiteral("Add a Holiday"));
    QCOMPARE(d.button(kAdd)->text(), QStringLiteral("\u25BC"));
    QCOMPARE(d.button(kDelete)->toolTip(), QStringLiteral("Delete a Holiday"));
    QCOMPARE(d.button(kDelete)->text(), QStringLiteral("\u25B2"));
    // The picker starts on today.
    QCOMPARE(d.date(kPicker)->date(), FixedClock::kDefaultNow.date());
}

// Rows are numbered in the order added (15 August, 26 January, 2 October), not sorted. Adding 26
// January again shows one information message and changes neither the list nor the table.
void TestHolidaysWindow::addedInOrderAndEachDateOnce() {
    open();
    for (const QDate& date : {kAugust15, kJanuary26, kOctober2})
        add(date);
    QVERIFY(f_->messages.shown().isEmpty());
    const QStringList listed{row(1, kAugust15), row(2, kJanuary26), row(3, kOctober2)};
    QCOMPARE(f_->driver.rows(kList), listed);

    add(kJanuary26);
    // The first three adds showed nothing, so this message is the only one.
    QCOMPARE(f_->messages.shown().size(), 1);
    const ScriptedMessages::Shown& shown = f_->messages.shown().first();
    QCOMPARE(shown.kind, ScriptedMessages::Kind::Information);
    QCOMPARE(shown.title, QStringLiteral("Quorva"));
    QCOMPARE(shown.text, QStringLiteral("Already a holiday"));
    QCOMPARE(f_->driver.rows(kList), listed);
    QCOMPARE(stored_rows(f_->folder),
             (QStringList{QStringLiteral("2006-08-15"), QStringLiteral("2006-01-26"),
                          QStringLiteral("2006-10-02")}));
}

// With no row selected, the delete click asks nothing and changes nothing. Otherwise the question
// names the selected date, and the answer decides whether the row goes.
void TestHolidaysWindow::deleteAsksFirst_data() {
    QTest::addColumn<int>("selected"); // -1: no row selected
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("listed");
    const QString asked = QStringLiteral("You are Deleting : ") + format_short_date(kJanuary26);
    const QStringList all{row(1, kAugust15), row(2, kJanuary26), row(3, kOctober2)};
    QTest::newRow("OK") << 1 << true << asked << QStringList{row(1, kAugust15), row(2, kOctober2)};
    QTest::newRow("Cancel") << 1 << false << asked << all;
    QTest::newRow("no row selected") << -1 << true << QString() << all;
}

void TestHolidaysWindow::deleteAsksFirst() {
    QFETCH(int, selected);
    QFETCH(bool, ok);
    QFETCH(QString, question);
    QFETCH(QStringList, listed);
    // Seeded before open() so that the window lists all three rows.
    for (const char* date : {"2006-08-15", "2006-01-26", "2006-10-02"})
        store_raw(f_->folder, QString::fromLatin1(date));
    open();
    if (selected >= 0)
        select_row(selected);
    // The answer has to be scripted before the click that asks the question.
    f_->messages.answer(ok);
    f_->driver.click(kDelete);

    if (question.isEmpty()) {
        QVERIFY(f_->messages.shown().isEmpty());
    } else {
        QCOMPARE(f_->messages.shown().size(), 1);
        QCOMPARE(f_->messages.shown().first().kind, ScriptedMessages::Kind::Question);
        QCOMPARE(f_->messages.shown().first().text, question);
    }
    QCOMPARE(f_->driver.rows(kList), listed);
    // The table must hold as many rows as the list shows, so Cancel leaves all three rows stored.
    QCOMPARE(stored_rows(f_->folder).size(), listed.size());
}

// The question is still asked for the stale row. The delete then finds nothing and reports
// "Non-existent Holiday!!", and the list is reloaded from the table, leaving only 15 August.
void TestHolidaysWindow::dateDeletedMeanwhileIsNonExistent() {
    store_raw(f_->folder, QStringLiteral("2006-08-15"));
    store_raw(f_->folder, QStringLiteral("2006-01-26"));
    open();
    // Another window deletes the date while this one still lists it.
    f_->folder.exec(QStringLiteral("delete from tqmxv_holidays where fqm_xv_holiday = ?"),
                    {QStringLiteral("2006-01-26")});
    select_row(1);
    f_->driver.click(kDelete);
    QCOMPARE(f_->messages.texts(),
             (QStringList{QStringLiteral("You are Deleting : ") + format_short_date(kJanuary26),
                          QStringLiteral("Non-existent Holiday!!")}));
    QCOMPARE(f_->messages.shown().last().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(f_->messages.shown().last().title, QStringLiteral("Quorva"));
    QCOMPARE(f_->driver.rows(kList), QStringList{row(1, kAugust15)});
}

// Clicking the third row, the one stored with a time, removes all three rows of 26 January from
// the list and from the table; the question is the only message.
void TestHolidaysWindow::duplicatesGoTogether() {
    // Rows another program stored: the same day three times, once with a time of day.
    store_raw(f_->folder, QStringLiteral("2006-01-26"));
    store_raw(f_->folder, QStringLiteral("2006-08-15"));
    store_raw(f_->folder, QStringLiteral("2006-01-26 00:00:00"));
    store_raw(f_->folder, QStringLiteral("2006-01-26"));
    open();
    QCOMPARE(f_->driver.rows(kList).size(), 4);
    select_row(2);
    f_->driver.click(kDelete);
    QCOMPARE(f_->messages.shown().size(), 1);
    QCOMPARE(f_->driver.rows(kList), QStringList{row(1, kAugust15)});
    QCOMPARE(stored_rows(f_->folder), QStringList{QStringLiteral("2006-08-15")});
}

// A null, a word and 30 February each show as an empty date cell, "2|".
void TestHolidaysWindow::emptyDateCellIsNotAValidSelection_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("Null") << QVariant();
    QTest::newRow("not a date") << QVariant(QStringLiteral("holiday"));
    QTest::newRow("an impossible date") << QVariant(QStringLiteral("2006-02-30"));
}

void TestHolidaysWindow::emptyDateCellIsNotAValidSelection() {
    QFETCH(QVariant, stored);
    store_raw(f_->folder, QStringLiteral("2006-08-15"));
    store_raw(f_->folder, stored);
    open();
    // The row with no date is still listed and numbered.
    QCOMPARE(f_->driver.rows(kList), (QStringList{row(1, kAugust15), QStringLiteral("2|")}));
    const QStringList before = stored_rows(f_->folder);
    select_row(1);
    f_->driver.click(kDelete);
    QCOMPARE(f_->messages.shown().size(), 1);
    QCOMPARE(f_->messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(f_->messages.shown().first().title, QStringLiteral("Quorva"));
    QCOMPARE(f_->messages.shown().first().text, QStringLiteral("Not a valid selection !!"));
    // Only an information message is shown; no question is asked and no row is deleted.
    QCOMPARE(stored_rows(f_->folder), before);
}

// The trigger clause is spliced into a create trigger statement. The seeded rows get rowids 1 to
// 3, so rowid 3 is the second row of 26 January.
void TestHolidaysWindow::failedWritesWarnAndChangeNothing_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("what");
    QTest::newRow("add") << "before insert on tqmxv_holidays" << true
                         << "The holiday could not be added.";
    // Of the two rows of the day, the first goes and the second is refused: neither goes.
    QTest::newRow("delete, refused at the second row")
        << "before delete on tqmxv_holidays when old.rowid = 3" << false
        << "The holiday could not be deleted; nothing was deleted.";
}

void TestHolidaysWindow::failedWritesWarnAndChangeNothing() {
    QFETCH(QString, trigger);
    QFETCH(bool, adding);
    QFETCH(QString, what);
    store_raw(f_->folder, QStringLiteral("2006-01-26"));
    store_raw(f_->folder, QStringLiteral("2006-08-15"));
    store_raw(f_->folder, QStringLiteral("2006-01-26"));
    open();
    const QStringList before = stored_rows(f_->folder);
    const QStringList listed = f_->driver.rows(kList);
    // The trigger is created after open(), so the first listing is unaffected; it aborts with the
    // disk-full text that the warning must include.
    f_->folder.exec(QStringLiteral("create trigger refused %1 begin select raise(abort, '%2'); end")
                        .arg(trigger, kDiskFull));
    if (adding) {
        add(kOctober2);
    } else {
        select_row(0);
        f_->driver.click(kDelete);
    }
    const ScriptedMessages::Shown& shown = f_->messages.shown().last();
    QCOMPARE(shown.kind, ScriptedMessages::Kind::Warning);
    QCOMPARE(shown.title, QStringLiteral("Quorva"));
    QVERIFY2(shown.text.startsWith(what), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(kDiskFull), qPrintable(shown.text));
    QCOMPARE(stored_rows(f_->folder), before);
    QCOMPARE(f_->driver.rows(kList), listed);
    // After a failed add the picker keeps the typed date; after a failed delete it still shows the
    // fixed clock's day.
    QCOMPARE(f_->driver.date(kPicker)->date(), adding ? kOctober2 : FixedClock::kDefaultNow.date());
}

// The row stored after open() appears only once the database-replaced event is raised, and then
// both rows are numbered afresh in stored order.
void TestHolidaysWindow::replacedDatabaseIsListedAfresh() {
    store_raw(f_->folder, QStringLiteral("2006-08-15"));
    open();
    store_raw(f_->folder, QStringLiteral("2006-10-02"));
    DatabaseEvents::instance().raise_database_replaced();
    QCOMPARE(f_->driver.rows(kList), (QStringList{row(1, kAugust15), row(2, kOctober2)}));
}

// The window needs a full application object, unlike the store tests.
QTEST_MAIN(TestHolidaysWindow)
#include "tst_holidays_window.moc"
