/*
 * The window lists the holiday table's dates, adds the picked date and deletes the selected one,
 * each through a HolidayStore made for that call over the window's own connection. The constructor
 * builds the widgets and their connections, then loads, which opens the connection and fills the
 * list. Add and delete first check the connection, and when it is closed they only retry the load.
 * After a change, and whenever the database is replaced, the whole list is read again. Each list
 * item keeps its QDate beside the shown text, so a delete acts on that date and never parses the
 * text.
 */
#include "scheduling/holidays.h"

#include "common/clock.h"
#include "common/controls.h"
#include "common/dates.h"
#include "common/messages.h"
#include "common/window_keys.h"
#include "db/database_events.h"
#include "scheduling/holiday_store.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorva {

namespace {

// The column of the list that shows the date; its item keeps the date itself as well.
constexpr int kDateColumn = 1;
// The date column's display role holds the formatted text; this role holds the QDate itself.
constexpr int kDateRole = Qt::UserRole;

} // namespace

holidays::holidays(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("holidays"));
    setWindowTitle(QStringLiteral("Maintain Holidays"));
    // The widgets must exist before loading, because filling the list writes into matlist1.
    build();
    load();
}

void holidays::build() {
    Frame1 = new QGroupBox(QStringLiteral("Maintain Holidays"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    dt_hols = make_date_picker(QStringLiteral("dt_hols"), Frame1);
    dt_hols->setDate(today());
    Label1 = make_label(QStringLiteral("Holiday"), dt_hols, Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    savematl = make_add_button(QStringLiteral("savematl"), QStringLiteral("Add a Holiday"), Frame1);
    matlcancel = make_remove_button(QStringLiteral("matlcancel"),
                                    QStringLiteral("Delete a Holiday"), Frame1);

    matlist1 = make_report_list(QStringLiteral("matlist1"),
                                {QStringLiteral("Sl. NO"), QStringLiteral("Holiday")}, Frame1);
    Label3 = make_label(QStringLiteral("List of Existing Holidays"), matlist1, Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* picker = new QHBoxLayout;
    picker->addWidget(Label1);
    picker->addWidget(dt_hols);
    picker->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(savematl);
    buttons->addWidget(matlcancel);
    buttons->addStretch();

    auto* frame = new QVBoxLayout(Frame1);
    frame->addLayout(picker);
    frame->addLayout(buttons);
    frame->addWidget(Label3);
    frame->addWidget(matlist1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);

    apply_sunken_buttons(this);
    // Enter presses the focused button; the window has no cancel button.
    install_dialog_keys(this);
    connect(savematl, &QPushButton::clicked, this, &holidays::add_holiday);
    connect(matlcancel, &QPushButton::clicked, this, &holidays::delete_holiday);
    // Another window replacing the database refills this list, so it never shows rows from the old
    // one.
    connect(&DatabaseEvents::instance(), &DatabaseEvents::database_replaced, this,
            &holidays::fill_holiday_list);
}

void holidays::load() {
    if (con_.ensure_open())
        fill_holiday_list();
}

void holidays::fill_holiday_list() {
    // The list is cleared before the open check, so a closed connection leaves it empty rather
    // than stale.
    matlist1->clear();
    if (!con_.is_open())
        return;
    const Result<QList<QDate>> read = HolidayStore(con_).holidays();
    if (!read) {
        warn_failure(QStringLiteral("The holidays could not be read."), read.error);
        return;
    }
    // The items are made first and added at once: a list of thousands of holidays fills in one
    // step.
    const QString format = short_date_format();
    QList<QTreeWidgetItem*> items;
    items.reserve(read.value.size());
    int number = 0;
    for (const QDate& date : read.value) {
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(++number), date.isValid() ? date.toString(format) : QString()});
        // A row with no date stores an invalid QDate here and shows empty text.
        item->setData(kDateColumn, kDateRole, date);
        items.append(item);
    }
    matlist1->addTopLevelItems(items);
}

void holidays::add_holiday() {
    // A window whose connection could not be opened tries again; once it opens, the list is shown
    // and the user adds to what is shown.
    if (!con_.is_open()) {
        // This click only retries the load; the picked date is not added yet.
        load();
        return;
    }
    const Result<HolidayAdd> added = HolidayStore(con_).add_holiday(dt_hols->date());
    if (!added) {
        warn_failure(QStringLiteral("The holiday could not be added."), added.error);
        return;
    }
    // Nothing was stored, so the list is not refilled.
    if (added.value == HolidayAdd::AlreadyAHoliday) {
        Messages::current().information(kAppTitle, QStringLiteral("Already a holiday"));
        return;
    }
    fill_holiday_list();
}

void holidays::delete_holiday() {
    if (!con_.is_open()) {
        load();
        return;
    }
    const QList<QTreeWidgetItem*> selected = matlist1->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item is acted on.
    const QTreeWidgetItem* item = selected.first();
    const QString shown = item->text(kDateColumn);
    // Empty text marks a row that holds no date, which cannot be deleted from here.
    if (shown.isEmpty()) {
        Messages::current().information(kAppTitle, QStringLiteral("Not a valid selection !!"));
        return;
    }
    if (!Messages::current().ask_ok_cancel(kAppTitle,
                                           QStringLiteral("You are Deleting : ") + shown))
        return;
    const Result<int> deleted =
        HolidayStore(con_).delete_holiday(item->data(kDateColumn, kDateRole).toDate());
    if (!deleted) {
        // Nothing was deleted: the list stays as it was.
        warn_failure(QStringLiteral("The holiday could not be deleted; nothing was deleted."),
                     deleted.error);
        return;
    }
    // A count of 0 still refills the list, so it shows what the table now holds.
    if (deleted.value == 0)
        Messages::current().information(kAppTitle, QStringLiteral("Non-existent Holiday!!"));
    fill_holiday_list();
}

} // namespace quorva
