/*
 * Drives the startup sequence through its windows. The splash reads the organisation name from the
 * database and appears as a fixed-size, frameless splash centred on the screen. It ignores clicks
 * and keys and closes only when its single-shot 2000 ms timer fires, after which Startup shows the
 * login window. Each test works on a new GuiFixture made in init and dropped in cleanup. Timers
 * are fired directly through their timeout signal, so handover tests skip the interval; only
 * splashStaysItsFullTime waits in real time.
 */
#include "app/credential_store.h"
#include "app/frm_splash.h"
#include "app/login_form.h"
#include "app/startup.h"
#include "support/gui_driver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

using namespace quorva;

namespace {

// Open connections made by windows (the test's own connection is not one of them).
int open_window_connections() {
    // Counts only connections that carry the window prefix and are open now. database(name, false)
    // looks a connection up without opening it, so counting opens nothing.
    int open = 0;
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("quorva-connection-")) &&
            QSqlDatabase::database(name, false).isOpen())
            ++open;
    return open;
}

// Fires a timer at once, as if its interval had passed.
void fire(QTimer* timer) {
    // Emitting timeout through the meta-object reaches the timer's connected slots without
    // waiting. A failed QVERIFY here returns only from this helper, so the calling test keeps
    // running.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void organisationName_data();
    void organisationName();
    void splashWindow();
    void splashStaysItsFullTime();
    void clicksAndKeysDoNothing();
    void missingDatabaseIsReportedAndStartContinues();
    void handsOverToTheLogin();
    void loginAdmitsOrEndsTheProgram_data();
    void loginAdmitsOrEndsTheProgram();

private:
    // Recreated for every test by init and destroyed in cleanup. Tests reach the database folder,
    // the scripted message log and the widget driver through it.
    std::unique_ptr<GuiFixture> f_;
};

void TestStartup::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestStartup::cleanup() {
    f_.reset();
}

void TestStartup::organisationName_data() {
    QTest::addColumn<QStringList>("rows"); // one name per row; "<null>" for a Null name
    QTest::addColumn<QString>("shown");
    // An empty table leaves the label empty and shows no message.
    QTest::newRow("empty table") << QStringList() << QString();
    QTest::newRow("one row") << QStringList{QStringLiteral("Harbour & Sons' Works")}
                             << QStringLiteral("Harbour & Sons' Works");
    // With two rows, only the first inserted name is shown.
    QTest::newRow("first of two rows")
        << QStringList{QStringLiteral("First Ltd"), QStringLiteral("Second Ltd")}
        << QStringLiteral("First Ltd");
    // A Null name gives the same result as an empty table.
    QTest::newRow("Null name") << QStringList{QStringLiteral("<null>")} << QString();
}

void TestStartup::organisationName() {
    QFETCH(QStringList, rows);
    QFETCH(QString, shown);
    // Each row gets a fixed address. The "<null>" marker becomes a null QVariant, which binds as
    // SQL NULL.
    for (const QString& name : rows)
        f_->folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                                       "fqm_xv_address) values (?, ?)"),
                        {name == QLatin1String("<null>") ? QVariant() : QVariant(name),
                         QStringLiteral("1 Quay Street")});
    // The name is compared without showing the splash.
    frmSplash splash;
    f_->driver.set_root(&splash);
    QCOMPARE(f_->driver.find<QLabel>(QStringLiteral("lblCompany"))->text(), shown);
    // No row, including the Null one, may raise a message box.
    QVERIFY(f_->messages.shown().isEmpty());
}

void TestStartup::splashWindow() {
    frmSplash splash;
    GuiDriver& d = f_->driver;
    d.set_root(&splash);
    // A splash window: no title bar or its buttons, and no task bar entry.
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    // Equal minimum and maximum sizes keep the window from being resized.
    QVERIFY(splash.minimumSize() == splash.maximumSize());
    QVERIFY(d.find<QFrame>(QStringLiteral("Frame1")));

    auto* product = d.find<QLabel>(QStringLiteral("lblProductName"));
    QCOMPARE(product->text(), QStringLiteral("QUORVA"));
    QVERIFY(product->font().bold());
    QVERIFY(product->font().italic());
    QVERIFY(product->font().pointSize() >= 24);
    // The logo is drawn from the program's own picture, not left blank.
    const QImage logo = d.find<QLabel>(QStringLiteral("imgLogo"))->pixmap().toImage();
    QVERIFY(!logo.isNull());
    // Samples a pixel ten rows down at the horizontal centre; a non-zero alpha means the pixmap is
    // not fully transparent there.
    QVERIFY(logo.pixelColor(logo.width() / 2, 10).alpha() > 0);

    auto* timer = d.find<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    // The timer already runs before show(), so its 2000 ms count starts at construction.
    QCOMPARE(timer->interval(), 2000);

    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QRect screen = splash.screen()->availableGeometry();
    // The frame's centre must lie within 2 pixels, summed over x and y, of the available area's
    // centre, allowing for rounding.
    QVERIFY((splash.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
}

// The splash is up for the whole 2000 ms before the login comes: a coarse timer may fire up to 5%
// early, the splash's may not. (A lower bound only: a busy machine can only make it later.)
void TestStartup::splashStaysItsFullTime() {
    frmSplash splash;
    QElapsedTimer shown;
    // The clock starts after construction, while the timer is already running, so it can only
    // understate the timer's span; passing therefore proves the full interval.
    shown.start();
    splash.show();
    QSignalSpy finished(&splash, &frmSplash::finished);
    // Waits up to 10 s; a timeout means the splash never closed itself.
    QVERIFY(finished.wait(10000));
    QVERIFY2(shown.elapsed() >= frmSplash::kShowMilliseconds,
             qPrintable(QStringLiteral("closed after %1 ms").arg(shown.elapsed())));
}

void TestStartup::clicksAndKeysDoNothing() {
    frmSplash splash;
    GuiDriver& d = f_->driver;
    d.set_root(&splash);
    QSignalSpy finished(&splash, &frmSplash::finished);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // Clicks go to both the inner frame and the window itself.
    QTest::mouseClick(d.find<QFrame>(QStringLiteral("Frame1")), Qt::LeftButton);
    QTest::mouseDClick(&splash, Qt::LeftButton);
    // Escape, Return, Space and a letter key are each sent, then Alt+F4.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A})
        GuiDriver::press(key, &splash);
    QTest::keyClick(&splash, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!splash.close()); // only its timer closes it
    QVERIFY(splash.isVisible());
    QVERIFY(d.find<QTimer>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(finished.count(), 0);
    // The splash still holds its one window connection. handsOverToTheLogin sees that count drop
    // to 0 after the timer fires.
    QCOMPARE(open_window_connections(), 1);
}

void TestStartup::missingDatabaseIsReportedAndStartContinues() {
    // Removing the file before the splash is built makes its database open fail.
    QVERIFY(QFile::remove(f_->folder.database_file()));
    frmSplash splash;
    f_->driver.set_root(&splash);
    const ScriptedMessages& messages = f_->messages;
    // Exactly one plain message is shown, with the program's title; its text is not checked.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Plain);
    QCOMPARE(messages.shown().first().title, QStringLiteral("Quorva"));
    QCOMPARE(f_->driver.find<QLabel>(QStringLiteral("lblCompany"))->text(), QString());
    QVERIFY(f_->driver.find<QTimer>(QStringLiteral("Timer1"))->isActive()); // the login follows
    // The failed open must not leave a new database file behind.
    QVERIFY(!QFile::exists(f_->folder.database_file()));
}

void TestStartup::handsOverToTheLogin() {
    f_->folder.exec(
        QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname) values (?)"),
        {QStringLiteral("Harbour Works")});
    // login() stays null until the splash has finished.
    Startup startup;
    startup.start();
    // A QPointer turns null once the splash is deleted, which the QTRY_VERIFY below waits for.
    QPointer<frmSplash> splash = startup.splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    GuiDriver d(splash);
    QCOMPARE(d.find<QLabel>(QStringLiteral("lblCompany"))->text(), QStringLiteral("Harbour Works"));
    QCOMPARE(open_window_connections(), 1);
    QVERIFY(!startup.login());
    QSignalSpy finished(splash.data(), &frmSplash::finished);

    // finished is counted on the very next line, so the handover runs within this call.
    fire(d.find<QTimer>(QStringLiteral("Timer1")));
    QCOMPARE(finished.count(), 1);
    QVERIFY(startup.login());
    QVERIFY(startup.login()->isVisible());
    QCOMPARE(startup.login()->windowTitle(), QStringLiteral("Login"));
    QCOMPARE(open_window_connections(), 0); // the splash closed its connection
    QTRY_VERIFY(!splash);                   // and is gone for good
    // Startup drops its own pointer too.
    QVERIFY(!startup.splash());
    QVERIFY(f_->messages.shown().isEmpty());
}

void TestStartup::loginAdmitsOrEndsTheProgram_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("admitted") << false;
    QTest::newRow("cancelled") << true;
}

void TestStartup::loginAdmitsOrEndsTheProgram() {
    QFETCH(bool, cancel);
    // The admitted row types this password, so the store write must succeed for that row to pass.
    QVERIFY(CredentialStore().write(QStringLiteral("ADMIN"), QStringLiteral("Secret1")));
    Startup startup;
    QSignalSpy admitted(&startup, &Startup::admitted);
    QSignalSpy cancelled(&startup, &Startup::cancelled);
    startup.start();
    // find_in searches the splash directly because the fixture driver has no root yet.
    fire(GuiDriver::find_in<QTimer>(startup.splash(), QStringLiteral("Timer1")));
    QPointer<LoginForm> login = startup.login();
    QVERIFY(login);
    // Waits for the login to become active so that typed keys and clicks reach it.
    QVERIFY(QTest::qWaitForWindowActive(login));
    GuiDriver& d = f_->driver;
    d.set_root(login);
    if (cancel) {
        d.click(QStringLiteral("cmdcancel"));
    } else {
        d.type(QStringLiteral("txtpass"), QStringLiteral("Secret1"));
        d.click(QStringLiteral("cmdlogin"));
    }
    // Exactly one of admitted and cancelled fires, depending on the row.
    QCOMPARE(admitted.count(), cancel ? 0 : 1);
    QCOMPARE(cancelled.count(), cancel ? 1 : 0);
    QTRY_VERIFY(!login); // the login window is closed and gone
    // The driver is unrooted because the login it pointed at has been deleted.
    d.set_root(nullptr);
    QVERIFY(f_->messages.shown().isEmpty());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
