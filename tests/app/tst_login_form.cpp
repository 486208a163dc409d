#include "app/credential_store.h"
#include "app/login_form.h"
#include "common/app_paths.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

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

const QString kStoredId = QStringLiteral("ADMIN");
const QString kStoredPassword = QStringLiteral("Secret1");

// A login window in a fresh application folder, shown and active, with its controls at hand.
// With withCredential the folder holds the credential ADMIN / Secret1.
class LoginFixture {
public:
    explicit LoginFixture(bool withCredential = true) {
        if (withCredential)
            CredentialStore().write(kStoredId, kStoredPassword);
        form = std::make_unique<LoginForm>();
        admitted = std::make_unique<QSignalSpy>(form.get(), &LoginForm::admitted);
        cancelled = std::make_unique<QSignalSpy>(form.get(), &LoginForm::cancelled);
        userId = form->findChild<QLineEdit*>(QStringLiteral("txtuserid"));
        password = form->findChild<QLineEdit*>(QStringLiteral("txtpass"));
        confirmation = form->findChild<QLineEdit*>(QStringLiteral("txtconfirm"));
        login = form->findChild<QPushButton*>(QStringLiteral("cmdlogin"));
        cancel = form->findChild<QPushButton*>(QStringLiteral("cmdcancel"));
    }

    bool show() {
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

    // Types into a box as a user does, replacing what it held.
    static void type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }

    QString focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    TestAppFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<LoginForm> form;
    std::unique_ptr<QSignalSpy> admitted;
    std::unique_ptr<QSignalSpy> cancelled;
    QLineEdit* userId = nullptr;
    QLineEdit* password = nullptr;
    QLineEdit* confirmation = nullptr;
    QPushButton* login = nullptr;
    QPushButton* cancel = nullptr;
};

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLoginForm : public QObject {
    Q_OBJECT
private slots:
    void controls();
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
};

void TestLoginForm::controls() {
    LoginFixture f;
    LoginForm& form = *f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Login"));
    auto* label2 = form.findChild<QLabel*>(QStringLiteral("Label2"));
    auto* label3 = form.findChild<QLabel*>(QStringLiteral("Label3"));
    QVERIFY(label2 && label3 && f.userId && f.password && f.login && f.cancel);
    QCOMPARE(label2->text(), QStringLiteral("User ID"));
    QCOMPARE(label3->text(), QStringLiteral("Password"));
    QCOMPARE(label2->buddy(), f.userId);
    QCOMPARE(label3->buddy(), f.password);
    QCOMPARE(f.userId->text(), QStringLiteral(" "));
    QCOMPARE(f.login->text(), QStringLiteral("&Login"));
    QCOMPARE(f.cancel->text(), QStringLiteral("&Cancel"));
    QVERIFY(f.login->isDefault());
    QCOMPARE(f.password->echoMode(), QLineEdit::Password);
    QVERIFY(f.show());
    QVERIFY(!f.confirmation->isVisible()); // only when the first user is chosen
    QTest::keyClicks(f.password, QStringLiteral("abc"));
    QCOMPARE(f.password->displayText(), QStringLiteral("***"));
    QVERIFY(form.minimumSize() == form.maximumSize()); // a fixed window
    const QRect screen = form.screen()->availableGeometry();
    QVERIFY((form.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
}

void TestLoginForm::activationFillsUserIdAndFocusesPassword() {
    LoginFixture f;
    f.userId->setText(QStringLiteral("someone"));
    f.password->setText(QStringLiteral("left over"));
    QVERIFY(f.show());
    QCOMPARE(f.userId->text(), kStoredId);
    QCOMPARE(f.password->text(), QString());
    QCOMPARE(f.focused(), QStringLiteral("txtpass"));
}

void TestLoginForm::outcomes_data() {
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("how"); // "click", or Enter in "txtuserid" or "txtpass"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: admitted
    QTest::addColumn<QString>("focus");
    const QString info = QStringLiteral("Information");
    const QString app = QStringLiteral("Quorva");
    QTest::newRow("only the initial blank") << " "
                                            << "Secret1"
                                            << "click" << info << "Enter User ID"
                                            << "txtuserid";
    QTest::newRow("no password") << "ADMIN"
                                 << ""
                                 << "click" << info << "Enter Password"
                                 << "txtpass";
    QTest::newRow("blank password") << "ADMIN"
                                    << "   "
                                    << "txtpass" << info << "Enter Password"
                                    << "txtpass";
    QTest::newRow("wrong user ID") << "guest"
                                   << "Secret1"
                                   << "click" << app << "In Vaalid User Name"
                                   << "txtuserid";
    QTest::newRow("password in other case") << "ADMIN"
                                            << "SECRET1"
                                            << "click" << app << "Invalid PassWord "
                                            << "txtpass";
    QTest::newRow("lower-case ID") << "admin"
                                   << "Secret1"
                                   << "click" << QString() << QString() << QString();
    QTest::newRow("blanks around both") << "  admin "
                                        << " Secret1  "
                                        << "click" << QString() << QString() << QString();
    QTest::newRow("Enter in the user ID box") << "ADMIN"
                                              << "Secret1"
                                              << "txtuserid" << QString() << QString() << QString();
    QTest::newRow("Enter in the password box") << "ADMIN"
                                               << "Secret1"
                                               << "txtpass" << QString() << QString() << QString();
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
    LoginFixture f;
    bool shownWhenAdmitted = false;
    connect(f.form.get(), &LoginForm::admitted, this,
            [&] { shownWhenAdmitted = f.form->isVisible(); });
    QVERIFY(f.show());
    LoginFixture::type(f.userId, typedId);
    LoginFixture::type(f.password, typedPassword);
    if (how == QLatin1String("click"))
        QTest::mouseClick(f.login, Qt::LeftButton);
    else
        QTest::keyClick(f.form->findChild<QLineEdit*>(how), Qt::Key_Return);

    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(f.cancelled->count(), 0);
    if (message.isEmpty()) {
        QVERIFY(f.messages.shown().isEmpty());
        QCOMPARE(f.admitted->count(), 1);
        QVERIFY(shownWhenAdmitted); // the next window opens before this one closes
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.password->text(), QString());
        return;
    }
    QCOMPARE(f.admitted->count(), 0);
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown().first().kind, ScriptedMessages::Kind::Information);
    QCOMPARE(f.messages.shown().first().title, title);
    QCOMPARE(f.messages.last_text(), message);
    QCOMPARE(f.focused(), focus);
    QCOMPARE(f.userId->text(), typedId); // what was typed stays
}

void TestLoginForm::successAfterTwoFailures() {
    LoginFixture f;
    QVERIFY(f.show());
    const QByteArray before = file_bytes(credential_path());
    LoginFixture::type(f.password, QStringLiteral("wrong"));
    QTest::mouseClick(f.login, Qt::LeftButton);
    LoginFixture::type(f.userId, QStringLiteral("nobody"));
    LoginFixture::type(f.password, kStoredPassword);
    QTest::keyClick(f.password, Qt::Key_Return);
    QCOMPARE(f.messages.texts(), QStringList({QStringLiteral("Invalid PassWord "),
                                              QStringLiteral("In Vaalid User Name")}));
    QCOMPARE(f.admitted->count(), 0);
    LoginFixture::type(f.userId, QStringLiteral("admin"));
    LoginFixture::type(f.password, kStoredPassword);
    QTest::mouseClick(f.login, Qt::LeftButton);
    QCOMPARE(f.admitted->count(), 1);
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(file_bytes(credential_path()), before); // a login writes nothing
}

void TestLoginForm::failureKeepsTypedTextWhenWindowComesBack() {
    // A real message box takes the activation away and gives it back: that must not refill the
    // user ID or wipe the password the user is correcting.
    LoginFixture f;
    QVERIFY(f.show());
    LoginFixture::type(f.userId, QStringLiteral("guest"));
    LoginFixture::type(f.password, kStoredPassword);
    QTest::mouseClick(f.login, Qt::LeftButton);
    QCOMPARE(f.messages.last_text(), QStringLiteral("In Vaalid User Name"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.close();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QCOMPARE(f.userId->text(), QStringLiteral("guest"));
    QCOMPARE(f.password->text(), kStoredPassword);
}

void TestLoginForm::userIdKeyFilter() {
    LoginFixture f;
    QVERIFY(f.show());
    LoginFixture::type(f.userId, QStringLiteral("a#b,c'D-1./_ x\"y;"));
    QCOMPARE(f.userId->text(), QStringLiteral("abcD-1./_ xy"));
    QTest::keyClick(f.userId, Qt::Key_Backspace);
    QCOMPARE(f.userId->text(), QStringLiteral("abcD-1./_ x"));
    // The password box has no filter.
    LoginFixture::type(f.password, QStringLiteral("a#b,c'"));
    QCOMPARE(f.password->text(), QStringLiteral("a#b,c'"));
}

void TestLoginForm::endingTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel clicked") << "click";
    QTest::newRow("Enter on the focused Cancel") << "enter";
    QTest::newRow("window closed") << "close";
}

void TestLoginForm::endingTheProgram() {
    QFETCH(QString, how);
    LoginFixture f;
    QVERIFY(f.show());
    LoginFixture::type(f.password, kStoredPassword);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(f.cancel, Qt::LeftButton);
    } else if (how == QLatin1String("enter")) {
        f.cancel->setFocus();
        QTest::keyClick(f.cancel, Qt::Key_Return);
    } else {
        QVERIFY(f.form->close());
    }
    QCOMPARE(f.cancelled->count(), 1);
    QCOMPARE(f.admitted->count(), 0);
    QVERIFY(!f.form->isVisible());
    QVERIFY(f.messages.shown().isEmpty());
}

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
    LoginFixture f(false);
    QVERIFY(f.show());
    QVERIFY(f.confirmation->isVisible());
    QCOMPARE(f.userId->text(), QStringLiteral(" "));
    QCOMPARE(f.focused(), QStringLiteral("txtuserid"));
    LoginFixture::type(f.userId, typedId);
    LoginFixture::type(f.password, typedPassword);
    LoginFixture::type(f.confirmation, typedConfirmation);
    QTest::keyClick(f.confirmation, Qt::Key_Return);
    QCOMPARE(f.messages.texts(), QStringList{message});
    QCOMPARE(f.focused(), focus);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(f.admitted->count(), 0);
    QVERIFY(!QFile::exists(credential_path()));
}

void TestLoginForm::firstUserIsStoredAndAdmitted() {
    LoginFixture f(false);
    {
        QVERIFY(f.show());
        LoginFixture::type(f.userId, QStringLiteral("  boss "));
        LoginFixture::type(f.password, QStringLiteral("Open Sesame"));
        LoginFixture::type(f.confirmation, QStringLiteral("Open Sesame "));
        QTest::mouseClick(f.login, Qt::LeftButton);
        QVERIFY(f.messages.shown().isEmpty());
        QCOMPARE(f.admitted->count(), 1);
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        const QString file = credential_path();
        QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        const QByteArray bytes = file_bytes(file);
        QVERIFY(!bytes.contains("Open Sesame"));
        QVERIFY(!bytes.contains("Sesame"));
        const CredentialRead read = CredentialStore().read();
        QCOMPARE(read.state, CredentialState::Valid);
        QCOMPARE(read.credential.user_id, QStringLiteral("boss"));

        // The next login window admits the chosen user.
        LoginForm next;
        QSignalSpy admitted(&next, &LoginForm::admitted);
        next.show();
        QApplication::setActiveWindow(&next);
        QVERIFY(QTest::qWaitForWindowActive(&next));
        auto* userId = next.findChild<QLineEdit*>(QStringLiteral("txtuserid"));
        auto* password = next.findChild<QLineEdit*>(QStringLiteral("txtpass"));
        QVERIFY(!next.findChild<QLineEdit*>(QStringLiteral("txtconfirm"))->isVisible());
        QCOMPARE(userId->text(), QStringLiteral("boss"));
        LoginFixture::type(userId, QStringLiteral("BOSS"));
        LoginFixture::type(password, QStringLiteral("Open Sesame"));
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(admitted.count(), 1);
        QVERIFY(f.messages.shown().isEmpty());
    }
}

void TestLoginForm::firstUserNotStoredIsReported() {
    TestAppFolder folder;
    ScriptedMessages messages;
    set_app_folder(QDir(folder.path()).filePath(QStringLiteral("gone"))); // cannot be written
    LoginForm form;
    QSignalSpy admitted(&form, &LoginForm::admitted);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    LoginFixture::type(form.findChild<QLineEdit*>(QStringLiteral("txtuserid")),
                       QStringLiteral("boss"));
    LoginFixture::type(form.findChild<QLineEdit*>(QStringLiteral("txtpass")), kStoredPassword);
    LoginFixture::type(form.findChild<QLineEdit*>(QStringLiteral("txtconfirm")), kStoredPassword);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdlogin")), Qt::LeftButton);
    QCOMPARE(admitted.count(), 0);
    QVERIFY(form.isVisible());
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    QVERIFY(messages.last_text().startsWith(
        QStringLiteral("The login credential could not be stored")));
    QVERIFY(!QFile::exists(credential_path()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestLoginForm::damagedCredentialAdmitsNobody() {
    LoginFixture f(false);
    const QByteArray garbage = "{\"user_id\": \"ADMIN\", \"password_hash\": \"Secret1\"}";
    {
        QFile file(credential_path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    QVERIFY(f.show());
    QVERIFY(!f.confirmation->isVisible()); // no new user can be chosen over it
    auto* notice = f.form->findChild<QLabel*>(QStringLiteral("lblNotice"));
    QVERIFY(notice->isVisible());
    for (const QString& password : {QStringLiteral("Secret1"), QStringLiteral("x")}) {
        f.messages.clear();
        LoginFixture::type(f.userId, kStoredId);
        LoginFixture::type(f.password, password);
        QTest::mouseClick(f.login, Qt::LeftButton);
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.shown().first().kind, ScriptedMessages::Kind::Warning);
        QCOMPARE(f.messages.shown().first().title, QStringLiteral("Quorva"));
        QVERIFY(f.messages.last_text().contains(credential_path()));
        QVERIFY(f.messages.last_text().contains(QStringLiteral("Nobody can log in")));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
    QCOMPARE(f.admitted->count(), 0);
    QCOMPARE(file_bytes(credential_path()), garbage);
}

QTEST_MAIN(TestLoginForm)
#include "tst_login_form.moc"
