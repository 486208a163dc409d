/*
 * Tests the about dialog with Qt Test: its fixed captions and window flags, the organisation and
 * version lines it builds from the company-details table, and that it stays on the screen whatever
 * address is stored. init builds a fresh GuiFixture before each test slot and cleanup destroys it
 * afterwards, so no fixture state carries from one test to the next. Each test writes rows through
 * the fixture's folder, builds a Frm_About, finds its child widgets by object name through the
 * fixture's driver, and ends by checking that no message was recorded.
 */
#include "app/frm_about.h"
#include "support/gui_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace quorva;

using Rows = QList<QVariantList>;
// Registers the row list with Qt's meta-type system so QTest::addColumn and QFETCH can carry it as
// a data column.
Q_DECLARE_METATYPE(Rows)

class TestFrmAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsAndOkCloses();
    void organisationAndVersion_data();
    void organisationAndVersion();
    void hugeAddressKeepsTheBoxOnTheScreen();

private:
    // Held by unique_ptr so init and cleanup can create and destroy the fixture around every test
    // slot.
    std::unique_ptr<GuiFixture> f_;
};

void TestFrmAbout::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestFrmAbout::cleanup() {
    f_.reset();
}

// Checks the quoted captions, modality, the absence of minimise and maximise buttons, the bold
// product label and a loaded logo. It then checks that OK hides the dialog with an Accepted
// result.
void TestFrmAbout::quotedTextsAndOkCloses() {
    Frm_About about;
    GuiDriver& d = f_->driver;
    d.set_root(&about);
    QCOMPARE(about.windowTitle(), QStringLiteral("About Quorva"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("lblProduct"))->text(), QStringLiteral("Quorva"));
    QCOMPARE(d.button(QStringLiteral("Command1"))->text(), QStringLiteral("OK"));
    QVERIFY(about.isModal());
    QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(d.find<QLabel>(QStringLiteral("lblProduct"))->font().bold());
    QVERIFY(!d.find<QLabel>(QStringLiteral("imgLogo"))->pixmap().isNull());

    // The dialog is shown and made active first, so the click reaches a visible button and the
    // hide that follows can be observed.
    GuiDriver::show_active(&about);
    d.click(QStringLiteral("Command1"));
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(f_->messages.shown().isEmpty());
}

// Each row is a list of values bound in order to the company name and address columns. The
// expected organisation line is name, a comma, two blanks and the address, with CRLF reduced to
// LF.
void TestFrmAbout::organisationAndVersion_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("version");
    // With no row in the table, both labels hold an empty string rather than the separator or the
    // version prefix.
    QTest::newRow("empty table: both lines empty") << Rows{} << QString() << QString();
    QTest::newRow("one row") << Rows{{QStringLiteral("Acme Ltd"), QStringLiteral("1 High Street")}}
                             << QStringLiteral("Acme Ltd,  1 High Street")
                             << QStringLiteral("Version 1.0.0");
    QTest::newRow("address in lines")
        << Rows{{QStringLiteral("Acme"), QStringLiteral("1 High Street\r\nMarket Town")}}
        << QStringLiteral("Acme,  1 High Street\nMarket Town") << QStringLiteral("Version 1.0.0");
    // Only the first row is used; the second row's name and address appear nowhere.
    QTest::newRow("first of two rows")
        << Rows{{QStringLiteral("First"), QStringLiteral("A")},
                {QStringLiteral("Second"), QStringLiteral("B")}}
        << QStringLiteral("First,  A") << QStringLiteral("Version 1.0.0");
    // SQL NULL in both columns leaves only the separator, a comma and two blanks.
    QTest::newRow("Null columns") << Rows{{QVariant(), QVariant()}} << QStringLiteral(",  ")
                                  << QStringLiteral("Version 1.0.0");
}

void TestFrmAbout::organisationAndVersion() {
    QFETCH(Rows, rows);
    QFETCH(QString, organisation);
    QFETCH(QString, version);
    // Rows are inserted before the dialog is built, because the labels are checked straight after
    // construction without the dialog ever being shown.
    for (const QVariantList& row : rows)
        f_->folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                                       "fqm_xv_address) values (?, ?)"),
                        row);
    Frm_About about;
    f_->driver.set_root(&about);
    QCOMPARE(f_->driver.find<QLabel>(QStringLiteral("Label4"))->text(), organisation);
    QCOMPARE(f_->driver.find<QLabel>(QStringLiteral("lbl_about"))->text(), version);
    QVERIFY(f_->messages.shown().isEmpty());
}

// Whatever another program stored as the address (here a megabyte without a blank, and a
// thousand lines), the box fits on the screen with its OK button reachable.
void TestFrmAbout::hugeAddressKeepsTheBoxOnTheScreen() {
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    for (const QString& address : {QString(1 << 20, u'x'), lines.join(QStringLiteral("\r\n"))}) {
        // Clearing the table first leaves exactly one row on each pass; otherwise the first pass's
        // row would still be the one shown.
        f_->folder.exec(QStringLiteral("delete from Tqmxv_CompanyDetails"));
        f_->folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                                       "fqm_xv_address) values ('Acme', ?)"),
                        {address});
        Frm_About about;
        GuiDriver::show_active(&about);
        const QRect screen = about.screen()->availableGeometry();
        // On failure, the message prints the frame's x,y and width x height so the overflow can be
        // seen.
        QVERIFY2(screen.contains(about.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(about.frameGeometry().x())
                                .arg(about.frameGeometry().y())
                                .arg(about.frameGeometry().width())
                                .arg(about.frameGeometry().height())));
        f_->driver.set_root(&about);
        // The organisation line must still begin with the name and separator, however the long
        // address is laid out.
        QVERIFY(f_->driver.find<QLabel>(QStringLiteral("Label4"))->text().startsWith("Acme,  "));
        // Clicking OK and seeing the dialog hide proves the button was still reachable.
        f_->driver.click(QStringLiteral("Command1"));
        QVERIFY(!about.isVisible());
    }
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frm_about.moc"
