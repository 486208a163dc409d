#pragma once

#include "app/credential_store.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorva {

class BusyCursor;

// The login window. It admits the one user against the stored credential; when none is stored
// yet it lets the first user choose a user ID and a password (typed twice) and stores them.
// Cancel, or closing the window, ends the program.
class LoginForm : public QWidget {
    Q_OBJECT
public:
    explicit LoginForm(QWidget* parent = nullptr);
    ~LoginForm() override;

    // The Login button and Enter in any box: checks what was typed and admits or refuses.
    void login();

signals:
    // The user is admitted. Emitted while the window is still shown, just before it closes.
    void admitted();
    // Cancel or the window closed without a login: the program ends.
    void cancelled();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void read_credential();
    void on_activated();
    void log_in(BusyCursor& busy);
    void create_first_user(BusyCursor& busy);
    void refuse(BusyCursor& busy, const QString& title, const QString& text, QLineEdit* focus,
                bool beep);
    void admit(BusyCursor& busy);

    CredentialStore store_;
    CredentialRead credential_;

    QLabel* lblNotice;
    QLabel* Label2;
    QLineEdit* txtuserid;
    QLabel* Label3;
    QLineEdit* txtpass;
    QLabel* lblconfirm;
    QLineEdit* txtconfirm;
    QPushButton* cmdlogin;
    QPushButton* cmdcancel;

    bool activation_pending_ = false;
    bool ended_ = false;
};

} // namespace quorva
