/*
 * Runs the login window, which either checks a typed user ID and password against the stored
 * credential or lets the first user choose one. read_credential() runs on construction, on the
 * first activation after each show, and on every Login press, so the window follows whatever the
 * file holds at that moment. login() dispatches on the credential state to log_in,
 * create_first_user or a warning; refusals go through refuse() and success through admit(), which
 * emits admitted before closing. ended_ makes each showing end with only one of admitted or
 * cancelled.
 */
#include "app/login_form.h"

#include "app/centre_on_screen.h"
#include "common/box_behaviour.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/window_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorva {

namespace {

// The masking character of password boxes, set through Qt's style sheet property.
const QString kPasswordCharacter = QStringLiteral("QLineEdit { lineedit-password-character: 42; }");

QString first_user_notice() {
    return QStringLiteral("No user has been set up yet. Choose a user ID and a password, and type "
                          "the password again to confirm it.");
}

QString damaged_notice() {
    return QStringLiteral("The stored login credential cannot be used.");
}

// Password boxes hide what is typed and select their whole text on focus, so typing replaces it.
QLineEdit* make_password_box(QWidget* parent, const QString& name) {
    QLineEdit* box = make_box(name, 0, parent);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(kPasswordCharacter);
    select_all_on_focus(box);
    return box;
}

QLabel* named_label(const QString& caption, QWidget* parent, const QString& name) {
    QLabel* label = make_label(caption, nullptr, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Shows the busy pointer until restored or destroyed, whichever comes first.
class BusyCursor {
public:
    // Sets the application-wide wait cursor; override cursors stack, so each set needs exactly one
    // restore.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // active_ makes restore run once: an early restore before a message box and the destructor's
    // call together undo the single set.
    void restore() {
        if (active_)
            QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

LoginForm::LoginForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      lblNotice(named_label(QString(), this, QStringLiteral("lblNotice"))),
      Label2(named_label(QStringLiteral("User ID"), this, QStringLiteral("Label2"))),
      txtuserid(make_box(QStringLiteral("txtuserid"), 0, this)),
      Label3(named_label(QStringLiteral("Password"), this, QStringLiteral("Label3"))),
      txtpass(make_password_box(this, QStringLiteral("txtpass"))),
      lblconfirm(
          named_label(QStringLiteral("Confirm Password"), this, QStringLiteral("lblconfirm"))),
      txtconfirm(make_password_box(this, QStringLiteral("txtconfirm"))),
      cmdlogin(make_button(QStringLiteral("cmdlogin"), QStringLiteral("&Login"), this)),
      cmdcancel(make_button(QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Login"));
    txtuserid->setText(QStringLiteral(" ")); // its initial text: a single blank

    install_name_key_filter(txtuserid);
    select_all_on_focus(txtuserid);
    Label2->setBuddy(txtuserid);
    Label3->setBuddy(txtpass);
    lblconfirm->setBuddy(txtconfirm);
    lblNotice->setWordWrap(true);
    lblNotice->setTextFormat(Qt::PlainText);
    // Enter in a box logs in; on a focused button, Enter presses that button.
    cmdlogin->setDefault(true);
    install_dialog_keys(this);

    auto* boxes = new QGridLayout;
    boxes->addWidget(Label2, 0, 0);
    boxes->addWidget(txtuserid, 0, 1);
    boxes->addWidget(Label3, 1, 0);
    boxes->addWidget(txtpass, 1, 1);
    boxes->addWidget(lblconfirm, 2, 0);
    boxes->addWidget(txtconfirm, 2, 1);
    boxes->setColumnMinimumWidth(1, 200);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdlogin);
    buttons->addWidget(cmdcancel);
    auto* layout = new QVBoxLayout(this);
    // The window takes its layout's size and cannot be resized, so hiding the confirm row shrinks
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblNotice);
    layout->addLayout(boxes);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(txtuserid, txtpass);
    setTabOrder(txtpass, txtconfirm);
    setTabOrder(txtconfirm, cmdlogin);
    setTabOrder(cmdlogin, cmdcancel);

    connect(cmdlogin, &QPushButton::clicked, this, &LoginForm::login);
    connect(cmdcancel, &QPushButton::clicked, this, &QWidget::close);

    // Read once here so that the window has the right shape before its first show.
    read_credential();
}

LoginForm::~LoginForm() = default;

// Reads the stored credential and shapes the window for what it found: the login, the choice of
// a first user, or a refusal of everyone.
void LoginForm::read_credential() {
    // The whole result is kept; login() and on_activated() act on this copy.
    credential_ = store_.read();
    const bool firstUser = credential_.state == CredentialState::Missing;
    // The confirm row shows only when no credential exists.
    lblconfirm->setVisible(firstUser);
    txtconfirm->setVisible(firstUser);
    switch (credential_.state) {
    case CredentialState::Valid:
        lblNotice->clear();
        break;
    case CredentialState::Missing:
        lblNotice->setText(first_user_notice());
        break;
    case CredentialState::Damaged:
        lblNotice->setText(damaged_notice());
        break;
    }
    // A Valid credential clears the notice, which then hides its label.
    lblNotice->setVisible(!lblNotice->text().isEmpty());
}

void LoginForm::showEvent(QShowEvent* event) {
    // Only a show requested by the program resets the window and arms the activation steps; a
    // spontaneous show from the window system keeps its state.
    if (!event->spontaneous()) {
        ended_ = false;
        activation_pending_ = true;
        centre_on_screen(this);
    }
    QWidget::showEvent(event);
}

bool LoginForm::event(QEvent* event) {
    // The base handler runs first, so the window is already active when its fields are reset.
    const bool handled = QWidget::event(event);
    // The activation steps run when the shown window becomes active, not when it comes back
    // from its own message boxes (which would wipe what the user had typed).
    if (event->type() == QEvent::WindowActivate && activation_pending_) {
        activation_pending_ = false;
        on_activated();
    }
    return handled;
}

void LoginForm::on_activated() {
    // Reads the file again, since it may have changed while the window was hidden; a Valid
    // credential pre-fills the stored user ID, leaving only the password to type.
    read_credential();
    if (credential_.state == CredentialState::Valid)
        txtuserid->setText(credential_.credential.user_id);
    txtpass->clear();
    txtconfirm->clear();
    if (credential_.state == CredentialState::Missing)
        txtuserid->setFocus();
    else
        txtpass->setFocus();
}

void LoginForm::login() {
    // The busy pointer shows while the file is read and the hash computed; each path restores it
    // before a message box, or on return.
    BusyCursor busy;
    // Re-read on each press, so a credential created, removed or damaged since the window opened
    // is acted on.
    read_credential();
    switch (credential_.state) {
    case CredentialState::Valid:
        log_in(busy);
        return;
    case CredentialState::Missing:
        create_first_user(busy);
        return;
    case CredentialState::Damaged:
        busy.restore();
        Messages::current().warning(
            kAppTitle, QStringLiteral("The login credential in '%1' cannot be used: %2. Nobody "
                                      "can log in until the file is restored, or removed so that "
                                      "a new user ID and password can be chosen.")
                           .arg(store_.file(), credential_.problem));
        txtpass->setFocus();
        return;
    }
}

void LoginForm::log_in(BusyCursor& busy) {
    switch (verify_login(txtuserid->text(), txtpass->text(), credential_.credential)) {
    case LoginOutcome::UserIdMissing:
        refuse(busy, kInformationTitle, QStringLiteral("Enter User ID"), txtuserid, true);
        return;
    case LoginOutcome::PasswordMissing:
        refuse(busy, kInformationTitle, QStringLiteral("Enter Password"), txtpass, true);
        return;
    case LoginOutcome::WrongUserId:
        refuse(busy, kAppTitle, QStringLiteral("In Vaalid User Name"), txtuserid, false);
        return;
    case LoginOutcome::WrongPassword:
        refuse(busy, kAppTitle, QStringLiteral("Invalid PassWord "), txtpass, false);
        return;
    case LoginOutcome::Admitted:
        admit(busy);
        return;
    }
}

void LoginForm::create_first_user(BusyCursor& busy) {
    switch (check_new_credential(txtuserid->text(), txtpass->text(), txtconfirm->text())) {
    case NewCredentialOutcome::UserIdMissing:
        refuse(busy, kInformationTitle, QStringLiteral("Enter User ID"), txtuserid, true);
        return;
    case NewCredentialOutcome::PasswordMissing:
        refuse(busy, kInformationTitle, QStringLiteral("Enter Password"), txtpass, true);
        return;
    case NewCredentialOutcome::PasswordsDiffer:
        // Both password boxes are cleared before the message, so the pair must be typed again.
        txtpass->clear();
        txtconfirm->clear();
        refuse(busy, kAppTitle,
               QStringLiteral("The two passwords differ. Type the same password in both boxes."),
               txtpass, false);
        return;
    case NewCredentialOutcome::Accepted:
        break;
    }
    // The login compares a typed user ID without its surrounding blanks, so the chosen one is
    // stored without them.
    QString error;
    // The password goes in as typed; write() trims it while hashing.
    if (!store_.write(trim_blanks(txtuserid->text()), txtpass->text(), &error)) {
        busy.restore();
        Messages::current().warning(kAppTitle,
                                    QStringLiteral("The login credential could not be stored in "
                                                   "'%1': %2")
                                        .arg(store_.file(), error));
        txtpass->setFocus();
        return;
    }
    // A new credential admits its user at once, without a second login.
    admit(busy);
}

void LoginForm::refuse(BusyCursor& busy, const QString& title, const QString& text,
                       QLineEdit* focus, bool beep) {
    // The cursor is restored before the message box appears; the beep marks only missing input.
    busy.restore();
    if (beep)
        QApplication::beep();
    Messages::current().information(title, text);
    focus->setFocus();
}

void LoginForm::admit(BusyCursor& busy) {
    busy.restore();
    // The password boxes are cleared before the window closes, so no typed password stays in a
    // widget.
    txtpass->clear();
    txtconfirm->clear();
    // Set before the signal, so the close below does not also emit cancelled.
    ended_ = true;
    emit admitted();
    close();
}

void LoginForm::closeEvent(QCloseEvent* event) {
    // Every close is accepted; a close that is not an admission, from Cancel or the title bar, is
    // reported once as cancelled.
    event->accept();
    if (!ended_) {
        ended_ = true;
        emit cancelled();
    }
}

} // namespace quorva
