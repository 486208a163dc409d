/*
 * Tests the login window: its captions and layout, the credential check with its messages and
 * focus moves, the key filter on the user ID, the three ways of cancelling, first-user setup when
 * no credential is stored, and refusal when the stored credential is damaged. open_login stores
 * the ADMIN credential through CredentialStore unless asked not to, then shows the form active
 * with the driver rooted on it. The form sits inside a Login so that QSignalSpy objects count
 * admitted and cancelled from the moment it exists. Messages are read back from the fixture's
 * ScriptedMessages record for kind, title and text, and the credential file is inspected through
 * credential_path.
 */
#include "app/credential_store.h"
#include "app/login_form.h"
#include "common/app_paths.h"
#include "support/gui_driver.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quorva;

namespace {

// The user ID and password that open_login stores; typing them, with the ID in any case, gets
// admitted.
const QString kStoredId = QStringLiteral("ADMIN");
const QString kStoredPassword = QStringLiteral("Secret1");

// A login window and what it signalled.
struct Login {
    // Declared before the spies, so the form is constructed before they connect to it and
    // destroyed after them.
    LoginForm form;
    QSignalSpy admitted{&form, &LoginForm::admitted};
    QSignalSpy cancelled{&form, &LoginForm::cancelled};
};

} // namespace

class TestLoginForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTexts();
    void passwordIsHiddenAndWindowFixedAndCentred();
    void activationFillsUserIdAndFocusesPassword();
    void outcomes_data();
    void outcomes();
    void successAfterTwoFailures();
    void failureKeepsTypedTextWhenWindowComesBack();
    void userIdKeyFilter();
    void endingTheProgram_data();
    void endingTheProgram();
    void firstUserRefusals_data();
    void firstUserRefusals();
    void firstUserIsStoredAndAdmitted();
    void firstUserNotStoredIsReported();
    void damagedCredentialAdmitsNobody();

private:
    // A login window, shown and active, with the driver on it. First stores the credential
    // ADMIN / Secret1 unless told not to.
    std::unique_ptr<Login> open_login(bool storeCredential = true);

    // Recreated for every test slot by init and dropped by cleanup.
    std::unique_ptr<GuiFixture> f_;
};

void TestLoginForm::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestLoginForm::cleanup() {
    f_.reset();
}

// QVERIFY cannot be used here, because its bare return does not compile in a function returning a
// pointer. qFail records the failure instead, and the function still returns the login.
std::unique_ptr<Login> TestLoginForm::open_login(bool storeCredential) {
    if (storeCredential && !CredentialStore().write(kStoredId, kStoredPassword))
        QTest::qFail("the test credential could not be stored", __FILE__, __LINE__);
    auto login = std::make_unique<Login>();
    // The driver is rooted on the form before showing it, so later lookups by object name search
    // this form's children.
    f_->driver.set_root(&login->form);
    GuiDriver::show_active(&login->form);
    if (!login->form.isActiveWindow())
        QTest::qFail("the login window did not become active", __FILE__, __LINE__);
    return login;
}

// Checks the fixed captions, the label buddies and which button is the default, without showing
// the form.
void TestLoginForm::quotedTexts() {
    LoginForm form;
    GuiDriver& d = f_->driver;
    d.set_root(&form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Login"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("User ID"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("Password"));
    // The user ID box starts out holding a single blank, which the "only the initial blank" rows
    // treat as no user ID.
    QCOMPARE(d.box(QStringLiteral("txtuserid"))->text(), QStringLiteral(" "));
    QCOMPARE(d.button(QStringLiteral("cmdlogin"))->text(), QStringLiteral("&Login"));
    QCOMPARE(d.button(QStringLiteral("cmdcancel"))->text(), QStringLiteral("&Cancel"));
    // Each caption names its box.
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label2"))->buddy(), d.box(QStringLiteral("txtuserid")));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label3"))->buddy(), d.box(QStringLiteral("txtpass")));
    QVERIFY(d.button(QStringLiteral("cmdlogin"))->isDefault());
    QVERIFY(!d.button(QStringLiteral("cmdcancel"))->isDefault());
}

void TestLoginForm::passwordIsHiddenAndWindowFixedAndCentred() {
    auto login = open_login();
    GuiDriver& d = f_->driver;
    QLineEdit* password = d.box(QStringLiteral("txtpass"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // The confirm box stays hidden here because open_login stored a credential.
    QVERIFY(!d.box(QStringLiteral("txtconfirm"))->isVisible()); // only when the first user chooses
    GuiDriver::type_more(password, QStringLiteral("abc"));
    // Three typed characters show as three asterisks, while text() still holds them.
    QCOMPARE(password->displayText(), QStringLiteral("***"));
    LoginForm& form = login->form;
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QVERIFY(form.minimumSize() == form.maximumSize()); // a fixed window
    const QRect screen = form.screen()->availableGeometry();
    // The Manhattan length lets the centres differ by up to 2 pixels summed over x and y, for
    // example 1 each way when a size is odd and halving rounds.
    QVERIFY((form.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
}

// Text is put in both boxes before showing. Activation then replaces the user ID with the stored
// one, empties the password and moves focus to the password box.
void TestLoginForm::activationFillsUserIdAndFocusesPassword() {
    CredentialStore().write(kStoredId, kStoredPassword);
    LoginForm form;
    f_->driver.set_root(&form);
    f_->driver.box(QStringLiteral("txtuserid"))->setText(QStringLiteral("someone"));
    f_->driver.box(QStringLiteral("txtpass"))->setText(QStringLiteral("left over"));
    GuiDriver::show_active(&form);
    QVERIFY(form.isActiveWindow());
    QCOMPARE(f_->driver.box(QStringLiteral("txtuserid"))->text(), kStoredId);
    QCOMPARE(f_->driver.box(QStringLiteral("txtpass"))->text(), QString());
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txtpass"));
}

// "how" is either "click" or the name of the box in which Return is pressed. An empty message
// means the row expects admission, in which case title and focus are not used.
void TestLoginForm::outcomes_data() {
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("how"); // "click", or Enter in "txtuserid" or "txtpass"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: admitted
    QTest::addColumn<QString>("focus");
    const QString info = QStringLiteral("Information");
    const QString app = QStringLiteral("Quorva");
    // The ID is checked before the password, so a blank ID is reported even though the password is
    // right.
    QTest::newRow("only the initial blank") << " "
                                            << "Secret1"
                                            << "click" << info << "Enter User ID"
                                            << "txtuserid";
    QTest::newRow("no password") << "ADMIN"
                                 << ""
                                 << "click" << info << "Enter Password"
                                 << "txtpass";
    // A password made only of blanks counts as no password.
    QTest::newRow("blank password") << "ADMIN"
                                    << "   "
                                    << "txtpass" << info << "Enter Password"
                                    << "txtpass";
    QTest::newRow("wrong user ID") << "guest"
                                   << "Secret1"
                                   << "click" << app << "In Vaalid User Name"
                                   << "txtuserid";
    // The password is compared with case, while the "lower-case ID" row shows the ID is compared
    // without it.
    QTest::newRow("password in other case") << "ADMIN"
                                            << "SECRET1"
                                            << "click" << app << "Invalid PassWord "
                                            << "txtpass";
    QTest::newRow("lower-case ID") << "admin"
                                   << "Secret1"
                                   << "click" << QString() << QString() << QString();
    // Blanks around both the ID and the password are trimmed before comparing.
    QTest::newRow("blanks around both") << "  admin "
                                        << " Secret1  "
                                        << "click" << QString() << QString() << QString();
    QTest::newRow("Enter in the user ID box") << "ADMIN"
                                              << "Secret1"
                                              << "txtuserid" << QString() << QString() << QString();
    QTest::newRow("Enter in the password box") << "ADMIN"
                                               << "Secret1"
                                               << "txtpass" << QString() << QString() << QString();
    // Return in the user ID box runs the full check, so a wrong password gives the same message as
    // a click.
    QTest::newRow("Enter runs the check too") << "ADMIN"
                                              << "Secret2"
                                              << "txtuserid" << app << "Invalid PassWord "
                                              << "txtpass";
}

void TestLoginForm::outcomes() {
    QFETCH(QString, typedId);
    QFETCH(QString, typedPassword);
    QFETCH(QString, how);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    auto login = open_login();
    GuiDriver& d = f_->driver;
    bool shownWhenAdmitted = false;
    // Records whether the form was still visible at the moment admitted was emitted, which the
    // spy's count alone cannot tell.
    connect(&login->form, &LoginForm::admitted, this,
            [&] { shownWhenAdmitted = login->form.isVisible(); });
    d.type(QStringLiteral("txtuserid"), typedId);
    d.type(QStringLiteral("txtpass"), typedPassword);
    if (how == QLatin1String("click"))
        d.click(QStringLiteral("cmdlogin"));
    else
        GuiDriver::press(Qt::Key_Return, d.box(how));

    const ScriptedMessages& messages = f_->messages;
    // In every row the application-wide override cursor is gone after the check, whether the user
    // was admitted or refused.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(login->cancelled.count(), 0);
    // Admitted: no message, exactly one admitted signal, the form hidden and the password box
    // emptied.
    if (message.isEmpty()) {
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(login->admitted.count(), 1);
        QVERIFY(shownWhenAdmitted); // the next window opens before this one closes
        QVERIFY(!login->form.isVisible());
        QCOMPARE(d.box(QStringLiteral("txtpass"))->text(), QString());
        return;
    }
    // Refused: the form stays, one Information message with the expected title and text is
    // recorded, focus goes to the named box, and the typed ID is kept.
    QCOMPARE(login->admitted.count(), 0);
    QVERIFY(login->form.isVisible());
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(messages.shown().first().title, title);
    QCOMPARE(messages.last_text(), message);
    QCOMPARE(GuiDriver::focused_name(), focus);
    QCOMPARE(d.box(QStringLiteral("txtuserid"))->text(), typedId); // what was typed stays
}

// Two refusals in a row, then a success; the messages must come in order and the credential file
// must be untouched.
void TestLoginForm::successAfterTwoFailures() {
    auto login = open_login();
    GuiDriver& d = f_->driver;
    const QByteArray before = read_file(credential_path());
    // The user ID is not typed here. It still holds the stored ID filled in on activation, so only
    // the password is wrong.
    d.type(QStringLiteral("txtpass"), QStringLiteral("wrong"));
    d.click(QStringLiteral("cmdlogin"));
    d.type(QStringLiteral("txtuserid"), QStringLiteral("nobody"));
    d.type(QStringLiteral("txtpass"), kStoredPassword);
    GuiDriver::press(Qt::Key_Return);
    QCOMPARE(f_->messages.texts(), QStringList({QStringLiteral("Invalid PassWord "),
                                                QStringLiteral("In Vaalid User Name")}));
    QCOMPARE(login->admitted.count(), 0);
    // The lower-case ID is admitted, and no third message is added.
    d.type(QStringLiteral("txtuserid"), QStringLiteral("admin"));
    d.type(QStringLiteral("txtpass"), kStoredPassword);
    d.click(QStringLiteral("cmdlogin"));
    QCOMPARE(login->admitted.count(), 1);
    QCOMPARE(f_->messages.shown().size(), 2);
    QCOMPARE(read_file(credential_path()), before); // a login writes nothing
}

void TestLoginForm::failureKeepsTypedTextWhenWindowComesBack() {
    // A real message box takes the activation away and gives it back: that must not refill the
    // user ID or wipe the password the user is correcting.
    auto login = open_login();
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txtuserid"), QStringLiteral("guest"));
    d.type(QStringLiteral("txtpass"), kStoredPassword);
    d.click(QStringLiteral("cmdlogin"));
    QCOMPARE(f_->messages.last_text(), QStringLiteral("In Vaalid User Name"));
    {
        QWidget other;
        GuiDriver::show_active(&other);
        QVERIFY(other.isActiveWindow());
    }
    GuiDriver::show_active(&login->form);
    QVERIFY(login->form.isActiveWindow());
    QCOMPARE(d.box(QStringLiteral("txtuserid"))->text(), QStringLiteral("guest"));
    QCOMPARE(d.box(QStringLiteral("txtpass"))->text(), kStoredPassword);
}

// Of the typed text, the characters #, comma, ', " and ; are dropped, while letters, digits, -, .,
// /, _ and blank are kept, giving "abcD-1./_ xy". Backspace still reaches the box and removes the
// final y.
void TestLoginForm::userIdKeyFilter() {
    auto login = open_login();
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txtuserid"), QStringLiteral("a#b,c'D-1./_ x\"y;"));
    QCOMPARE(d.box(QStringLiteral("txtuserid"))->text(), QStringLiteral("abcD-1./_ xy"));
    GuiDriver::press(Qt::Key_Backspace);
    QCOMPARE(d.box(QStringLiteral("txtuserid"))->text(), QStringLiteral("abcD-1./_ x"));
    // The password box has no filter.
    d.type(QStringLiteral("txtpass"), QStringLiteral("a#b,c'"));
    QCOMPARE(d.box(QStringLiteral("txtpass"))->text(), QStringLiteral("a#b,c'"));
}

// Each row names one way of leaving the window without logging in.
void TestLoginForm::endingTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel clicked") << "click";
    QTest::newRow("Enter on the focused Cancel") << "enter";
    QTest::newRow("window closed") << "close";
}

void TestLoginForm::endingTheProgram() {
    QFETCH(QString, how);
    auto login = open_login();
    GuiDriver& d = f_->driver;
    // The correct password is typed first, so admission would follow if any of these ways ran the
    // credential check instead of cancelling.
    d.type(QStringLiteral("txtpass"), kStoredPassword);
    if (how == QLatin1String("click")) {
        d.click(QStringLiteral("cmdcancel"));
    } else if (how == QLatin1String("enter")) {
        // Focus is put on Cancel, so Return acts on the focused button and not on the login
        // button; with the stored ID and password in the boxes, that would admit.
        d.button(QStringLiteral("cmdcancel"))->setFocus();
        QCOMPARE(GuiDriver::focused_name(), QStringLiteral("cmdcancel"));
        GuiDriver::press(Qt::Key_Return);
    } else {
        // close() returning true means the window accepted the close.
        QVERIFY(login->form.close());
    }
    // Each way gives exactly one cancelled signal, no admission, a hidden form and no message.
    QCOMPARE(login->cancelled.count(), 1);
    QCOMPARE(login->admitted.count(), 0);
    QVERIFY(!login->form.isVisible());
    QVERIFY(f_->messages.shown().isEmpty());
}

// With no credential stored, the form asks for a new user ID, a password and a confirmation, and
// refuses incomplete or mismatched input.
void TestLoginForm::firstUserRefusals_data() {
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("typedConfirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("only the initial blank") << " "
                                            << "Secret1"
                                            << "Secret1"
                                            << "Enter User ID"
                                            << "txtuserid";
    QTest::newRow("no password") << "boss"
                                 << ""
                                 << ""
                                 << "Enter Password"
                                 << "txtpass";
    QTest::newRow("passwords differ")
        << "boss"
        << "Secret1"
        << "Secret2"
        << "The two passwords differ. Type the same password in both boxes."
        << "txtpass";
    // An empty confirmation with a password present is reported as a mismatch, not as a missing
    // password.
    QTest::newRow("confirmation missing")
        << "boss"
        << "Secret1"
        << ""
        << "The two passwords differ. Type the same password in both boxes."
        << "txtpass";
}

void TestLoginForm::firstUserRefusals() {
    QFETCH(QString, typedId);
    QFETCH(QString, typedPassword);
    QFETCH(QString, typedConfirmation);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // No credential is written, so the form opens in first-user mode: the confirm box is shown,
    // the ID box holds its single blank and has focus.
    auto login = open_login(false);
    GuiDriver& d = f_->driver;
    QVERIFY(d.box(QStringLiteral("txtconfirm"))->isVisible());
    QCOMPARE(d.box(QStringLiteral("txtuserid"))->text(), QStringLiteral(" "));
    QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txtuserid"));
    d.type(QStringLiteral("txtuserid"), typedId);
    d.type(QStringLiteral("txtpass"), typedPassword);
    d.type(QStringLiteral("txtconfirm"), typedConfirmation);
    GuiDriver::press(Qt::Key_Return);
    QCOMPARE(f_->messages.texts(), QStringList{message});
    QCOMPARE(GuiDriver::focused_name(), focus);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(login->admitted.count(), 0);
    // A refused first user leaves no credential file behind.
    QVERIFY(!QFile::exists(credential_path()));
}

void TestLoginForm::firstUserIsStoredAndAdmitted() {
    {
        auto login = open_login(false);
        GuiDriver& d = f_->driver;
        d.type(QStringLiteral("txtuserid"), QStringLiteral("  boss "));
        d.type(QStringLiteral("txtpass"), QStringLiteral("Open Sesame"));
        // The confirmation has a trailing blank the password lacks, yet the user is admitted, so
        // both are compared after trimming.
        d.type(QStringLiteral("txtconfirm"), QStringLiteral("Open Sesame "));
        d.click(QStringLiteral("cmdlogin"));
        QVERIFY(f_->messages.shown().isEmpty());
        QCOMPARE(login->admitted.count(), 1);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    const QString file = credential_path();
    // Only read and write for the owner. Qt sets the User flags alongside the Owner flags when the
    // file belongs to the current user, so both pairs appear and no group or other bits.
    QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QByteArray bytes = read_file(file);
    // Neither the whole password nor part of it may appear in the file's bytes.
    QVERIFY(!bytes.contains("Open Sesame"));
    QVERIFY(!bytes.contains("Sesame"));
    const CredentialRead read = CredentialStore().read();
    QCOMPARE(read.state, CredentialState::Valid);
    // The ID typed with blanks around it is stored trimmed.
    QCOMPARE(read.credential.user_id, QStringLiteral("boss"));

    // The next login window admits the chosen user.
    auto next = open_login(false);
    GuiDriver& d = f_->driver;
    // Once a user is stored, the confirm box is hidden and the stored ID is filled in. Typing it
    // in upper case is still admitted.
    QVERIFY(!d.box(QStringLiteral("txtconfirm"))->isVisible());
    QCOMPARE(d.box(QStringLiteral("txtuserid"))->text(), QStringLiteral("boss"));
    d.type(QStringLiteral("txtuserid"), QStringLiteral("BOSS"));
    d.type(QStringLiteral("txtpass"), QStringLiteral("Open Sesame"));
    GuiDriver::press(Qt::Key_Return);
    QCOMPARE(next->admitted.count(), 1);
    QVERIFY(f_->messages.shown().isEmpty());
}

void TestLoginForm::firstUserNotStoredIsReported() {
    // The "gone" subfolder is never created, so writing the credential there fails.
    set_app_folder(QDir(f_->folder.path()).filePath(QStringLiteral("gone"))); // cannot be written
    auto login = open_login(false);
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txtuserid"), QStringLiteral("boss"));
    d.type(QStringLiteral("txtpass"), kStoredPassword);
    d.type(QStringLiteral("txtconfirm"), kStoredPassword);
    d.click(QStringLiteral("cmdlogin"));
    QCOMPARE(login->admitted.count(), 0);
    // The form stays open with one Warning, no file is written and no override cursor is left.
    QVERIFY(login->form.isVisible());
    const ScriptedMessages& messages = f_->messages;
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    QVERIFY(messages.last_text().startsWith(
        QStringLiteral("The login credential could not be stored")));
    QVERIFY(!QFile::exists(credential_path()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestLoginForm::damagedCredentialAdmitsNobody() {
    // The file is written directly, bypassing CredentialStore. It holds JSON whose hash field
    // contains a plain password, and the form must refuse it.
    const QByteArray garbage = "{\"user_id\": \"ADMIN\", \"password_hash\": \"Secret1\"}";
    {
        QFile file(credential_path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    auto login = open_login(false);
    GuiDriver& d = f_->driver;
    QVERIFY(!d.box(QStringLiteral("txtconfirm"))->isVisible()); // no new user can be chosen over it
    // The notice label is shown when the form opens over this file.
    QVERIFY(d.find<QLabel>(QStringLiteral("lblNotice"))->isVisible());
    ScriptedMessages& messages = f_->messages;
    // The right password and a wrong one get the same Warning, which names the credential file's
    // path. Clearing the record each pass makes the count per attempt.
    for (const QString& password : {QStringLiteral("Secret1"), QStringLiteral("x")}) {
        messages.clear();
        d.type(QStringLiteral("txtuserid"), kStoredId);
        d.type(QStringLiteral("txtpass"), password);
        d.click(QStringLiteral("cmdlogin"));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Quorva"));
        QVERIFY(messages.last_text().contains(credential_path()));
        QVERIFY(messages.last_text().contains(QStringLiteral("Nobody can log in")));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
    QCOMPARE(login->admitted.count(), 0);
    // Refusing logins leaves the damaged file exactly as it was written.
    QCOMPARE(read_file(credential_path()), garbage);
}

QTEST_MAIN(TestLoginForm)
#include "tst_login_form.moc"
