#pragma once

#include "db/conclass.h"

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace quorva {

// The first window of the program: the product and the organisation it serves, shown for two
// seconds while the program starts. It cannot be closed by the user; clicks and keys do nothing.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 2000;

    // Opens its connection, starts Timer1 and reads the organisation's name.
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

signals:
    // Timer1 has fired: the login comes next. Emitted once, just before the splash closes.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void show_organisation();

    ConClass con_;
    QFrame* Frame1;
    QLabel* imgLogo;
    QLabel* lblProductName;
    QLabel* lblCompany;
    QTimer* Timer1;
    bool finishing_ = false;
};

} // namespace quorva
