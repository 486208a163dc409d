#pragma once

#include "db/conclass.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace quorva {

// The window "Maintain Holidays": the holiday calendar shared by every schedule. The user picks a
// date and adds it, or selects a listed holiday and deletes it; every add and delete goes straight
// to the table and refills the list, which shows the holidays in the order they were added.
class holidays : public QWidget {
    Q_OBJECT
public:
    explicit holidays(QWidget* parent = nullptr);

    // Refills the list from the table: a running number and the date in the short date format
    // (empty for a row that holds no date).
    void fill_holiday_list();
    // Adds the picked date unless it is a holiday already.
    void add_holiday();
    // Deletes the selected holiday, every row of that date, after the user's OK.
    void delete_holiday();

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* dt_hols = nullptr;
    QPushButton* savematl = nullptr;
    QPushButton* matlcancel = nullptr;
    QLabel* Label3 = nullptr;
    QTreeWidget* matlist1 = nullptr;

private:
    void build();
    void load();

    ConClass con_;
};

} // namespace quorva
