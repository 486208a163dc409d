#include "app/credential_store.h"
#include "app/frm_splash.h"
#include "app/login_form.h"
#include "app/startup.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

using namespace quorva;

namespace {

// Open connections made by windows (the test's own connection is not one of them).
int open_window_connections() {
    int open = 0;
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("quorva-connection-")) &&
            QSqlDatabase::database(name, false).isOpen())
            ++open;
    return open;
}

QTimer* timer_of(QWidget* splash) {
    return splash->findChild<QTimer*>(QStringLiteral("Timer1"));
}

// Fires the splash's timer at once, as if its two seconds had passed.
void fire(QTimer* timer) {
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

QString company_label(const frmSplash& splash) {
    return splash.findChild<QLabel*>(QStringLiteral("lblCompany"))->text();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void organisationName_data();
    void organisationName();
    void splashWindow();
    void clicksAndKeysDoNothing();
    void missingDatabaseIsReportedAndStartContinues();
    void handsOverToTheLogin();
    void loginAdmitsOrEndsTheProgram_data();
    void loginAdmitsOrEndsTheProgram();
};

void TestStartup::organisationName_data() {
    QTest::addColumn<QStringList>("rows"); // one name per row; "<null>" for a Null name
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty table") << QStringList() << QString();
    QTest::newRow("one row") << QStringList{QStringLiteral("Harbour & Sons' Works")}
                             << QStringLiteral("Harbour & Sons' Works");
    QTest::newRow("first of two rows")
        << QStringList{QStringLiteral("First Ltd"), QStringLiteral("Second Ltd")}
        << QStringLiteral("First Ltd");
    QTest::newRow("Null name") << QStringList{QStringLiteral("<null>")} << QString();
}

void TestStartup::organisationName() {
    QFETCH(QStringList, rows);
    QFETCH(QString, shown);
    TestAppFolder folder;
    ScriptedMessages messages;
    for (const QString& name : rows)
        folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                                   "fqm_xv_address) values (?, ?)"),
                    {name == QLatin1String("<null>") ? QVariant() : QVariant(name),
                     QStringLiteral("1 Quay Street")});
    frmSplash splash;
    QCOMPARE(company_label(splash), shown);
    QVERIFY(messages.shown().isEmpty());
}

void TestStartup::splashWindow() {
    TestAppFolder folder;
    ScriptedMessages messages;
    frmSplash splash;
    // A splash window: no title bar or its buttons, and no task bar entry.
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.minimumSize() == splash.maximumSize());
    QVERIFY(splash.findChild<QFrame*>(QStringLiteral("Frame1")));

    auto* product = splash.findChild<QLabel*>(QStringLiteral("lblProductName"));
    QCOMPARE(product->text(), QStringLiteral("QUORVA"));
    QVERIFY(product->font().bold());
    QVERIFY(product->font().italic());
    QVERIFY(product->font().pointSize() >= 24);
    // The logo is drawn from the program's own picture, not left blank.
    const QImage logo = splash.findChild<QLabel*>(QStringLiteral("imgLogo"))->pixmap().toImage();
    QVERIFY(!logo.isNull());
    QVERIFY(logo.pixelColor(logo.width() / 2, 10).alpha() > 0);

    QTimer* timer = timer_of(&splash);
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 2000);

    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QRect screen = splash.screen()->availableGeometry();
    QVERIFY((splash.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
}

void TestStartup::clicksAndKeysDoNothing() {
    TestAppFolder folder;
    ScriptedMessages messages;
    frmSplash splash;
    QSignalSpy finished(&splash, &frmSplash::finished);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(splash.findChild<QFrame*>(QStringLiteral("Frame1")), Qt::LeftButton);
    QTest::mouseDClick(&splash, Qt::LeftButton);
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_A)})
        QTest::keyClick(&splash, Qt::Key(key));
    QTest::keyClick(&splash, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!splash.close()); // only its timer closes it
    QVERIFY(splash.isVisible());
    QVERIFY(timer_of(&splash)->isActive());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(open_window_connections(), 1);
}

void TestStartup::missingDatabaseIsReportedAndStartContinues() {
    TestAppFolder folder;
    ScriptedMessages messages;
    QVERIFY(QFile::remove(folder.database_file()));
    frmSplash splash;
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Plain);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Quorva"));
    QCOMPARE(company_label(splash), QString());
    QVERIFY(timer_of(&splash)->isActive()); // the login still follows
    QVERIFY(!QFile::exists(folder.database_file()));
}

void TestStartup::handsOverToTheLogin() {
    TestAppFolder folder;
    ScriptedMessages messages;
    folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname) values (?)"),
                {QStringLiteral("Harbour Works")});
    Startup startup;
    startup.start();
    QPointer<frmSplash> splash = startup.splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(company_label(*splash), QStringLiteral("Harbour Works"));
    QCOMPARE(open_window_connections(), 1);
    QVERIFY(!startup.login());
    QSignalSpy finished(splash.data(), &frmSplash::finished);

    fire(timer_of(splash));
    QCOMPARE(finished.count(), 1);
    QVERIFY(startup.login());
    QVERIFY(startup.login()->isVisible());
    QCOMPARE(startup.login()->windowTitle(), QStringLiteral("Login"));
    QCOMPARE(open_window_connections(), 0); // the splash closed its connection
    QTRY_VERIFY(!splash);                   // and is gone for good
    QVERIFY(!startup.splash());
    QVERIFY(messages.shown().isEmpty());
}

void TestStartup::loginAdmitsOrEndsTheProgram_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("admitted") << false;
    QTest::newRow("cancelled") << true;
}

void TestStartup::loginAdmitsOrEndsTheProgram() {
    QFETCH(bool, cancel);
    TestAppFolder folder;
    ScriptedMessages messages;
    QVERIFY(CredentialStore().write(QStringLiteral("ADMIN"), QStringLiteral("Secret1")));
    Startup startup;
    QSignalSpy admitted(&startup, &Startup::admitted);
    QSignalSpy cancelled(&startup, &Startup::cancelled);
    startup.start();
    fire(timer_of(startup.splash()));
    QPointer<LoginForm> login = startup.login();
    QVERIFY(login);
    QVERIFY(QTest::qWaitForWindowActive(login));
    if (cancel) {
        QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("cmdcancel")),
                          Qt::LeftButton);
    } else {
        QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("txtpass")),
                         QStringLiteral("Secret1"));
        QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("cmdlogin")),
                          Qt::LeftButton);
    }
    QCOMPARE(admitted.count(), cancel ? 0 : 1);
    QCOMPARE(cancelled.count(), cancel ? 1 : 0);
    QTRY_VERIFY(!login); // the login window is closed and gone
    QVERIFY(messages.shown().isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
