#include "app/frm_about.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quorva;

using Rows = QList<QVariantList>;
Q_DECLARE_METATYPE(Rows)

class TestFrmAbout : public QObject {
    Q_OBJECT
private slots:
    void showsProductAndCloses();
    void organisationAndVersion_data();
    void organisationAndVersion();
};

void TestFrmAbout::showsProductAndCloses() {
    TestAppFolder folder;
    ScriptedMessages messages;
    Frm_About about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Quorva"));
    QVERIFY(about.isModal());
    QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(about.lblProduct->text(), QStringLiteral("Quorva"));
    QVERIFY(about.lblProduct->font().bold());
    QVERIFY(!about.imgLogo->pixmap().isNull());
    QCOMPARE(about.Command1->text(), QStringLiteral("OK"));

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.Command1, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(messages.shown().isEmpty());
}

void TestFrmAbout::organisationAndVersion_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("version");
    QTest::newRow("empty table: both lines empty") << Rows{} << QString() << QString();
    QTest::newRow("one row") << Rows{{QStringLiteral("Acme Ltd"), QStringLiteral("1 High Street")}}
                             << QStringLiteral("Acme Ltd,  1 High Street")
                             << QStringLiteral("Version 1.0.0");
    QTest::newRow("address in lines")
        << Rows{{QStringLiteral("Acme"), QStringLiteral("1 High Street\r\nMarket Town")}}
        << QStringLiteral("Acme,  1 High Street\nMarket Town") << QStringLiteral("Version 1.0.0");
    QTest::newRow("first of two rows")
        << Rows{{QStringLiteral("First"), QStringLiteral("A")},
                {QStringLiteral("Second"), QStringLiteral("B")}}
        << QStringLiteral("First,  A") << QStringLiteral("Version 1.0.0");
    QTest::newRow("Null columns") << Rows{{QVariant(), QVariant()}} << QStringLiteral(",  ")
                                  << QStringLiteral("Version 1.0.0");
}

void TestFrmAbout::organisationAndVersion() {
    QFETCH(Rows, rows);
    QFETCH(QString, organisation);
    QFETCH(QString, version);
    TestAppFolder folder;
    ScriptedMessages messages;
    for (const QVariantList& row : rows)
        folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                                   "fqm_xv_address) values (?, ?)"),
                    row);
    Frm_About about;
    QCOMPARE(about.Label4->text(), organisation);
    QCOMPARE(about.lbl_about->text(), version);
    QVERIFY(messages.shown().isEmpty());
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frm_about.moc"
