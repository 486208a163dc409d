/*
 * Opens the splash window and, once the splash emits finished, the login window, passing the
 * login's admitted and cancelled signals on as this object's own signals.
 */
#include "app/startup.h"

#include "app/frm_splash.h"
#include "app/login_form.h"

namespace quorva {

Startup::Startup(QObject* parent) : QObject(parent) {}

Startup::~Startup() {
    // QPointer clears itself when a window closes and deletes itself under WA_DeleteOnClose, so
    // only windows still open are deleted here; deleting a null pointer does nothing.
    delete splash_.data();
    delete login_.data();
}

void Startup::start() {
    if (splash_ || login_)
        return;
    splash_ = new frmSplash;
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash_, &frmSplash::finished, this, &Startup::show_login);
    splash_->show();
}

void Startup::show_login() {
    if (login_)
        return;
    login_ = new LoginForm;
    login_->setAttribute(Qt::WA_DeleteOnClose);
    connect(login_, &LoginForm::admitted, this, &Startup::admitted);
    connect(login_, &LoginForm::cancelled, this, &Startup::cancelled);
    login_->show();
    login_->raise();
    login_->activateWindow();
}

frmSplash* Startup::splash() const {
    return splash_;
}

LoginForm* Startup::login() const {
    return login_;
}

} // namespace quorva
