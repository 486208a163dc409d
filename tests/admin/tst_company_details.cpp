#include "admin/company_details.h"
#include "admin/frm_company_details.h"
#include "support/scripted_messages.h"
#include "support/test_app_folder.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <memory>

using namespace quorva;

namespace {

struct Row {
    QVariant name;
    QVariant address;
    bool operator==(const Row&) const = default;
};

QList<Row> stored_rows(TestAppFolder& folder) {
    QList<Row> rows;
    const auto records =
        select_rows(folder.db(), QStringLiteral("select fqm_xv_companyname, fqm_xv_address from "
                                                "Tqmxv_CompanyDetails order by rowid"));
    for (const QSqlRecord& record : records)
        rows.append({record.value(0), record.value(1)});
    return rows;
}

// Opens the window as the user sees it: shown and active, so focus and keys behave.
std::unique_ptr<Frm_CompanyDetails> open_window() {
    auto window = std::make_unique<Frm_CompanyDetails>();
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

void insert_row(TestAppFolder& folder, const QVariant& name, const QVariant& address) {
    folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                               "fqm_xv_address) values (?, ?)"),
                {name, address});
}

} // namespace

class TestCompanyDetails : public QObject {
    Q_OBJECT
private slots:
    void windowShowsItsCaptionsAndLimits();
    void emptyTableOpensEmptyAndFirstSaveAddsTheOnlyRow();
    void savingTwiceKeepsOneRowWithTheSecondValues();
    void threeLineAddressIsStoredWithCrLfAndShownInLines();
    void nameStopsAtFiftyCharacters();
    void saveReplacesTheFirstOfTwoRows();
    void blankName_data();
    void blankName();
    void nullColumnsShowAsEmptyBoxes();
    void enterSavesAndEscCloses();
    void failedSaveKeepsTheStoredRow();
};

void TestCompanyDetails::windowShowsItsCaptionsAndLimits() {
    TestAppFolder folder;
    ScriptedMessages messages;
    Frm_CompanyDetails window;
    QCOMPARE(window.windowTitle(), QStringLiteral("CompanyDetails"));
    QCOMPARE(window.Frame1->title(), QStringLiteral("Company Details"));
    QCOMPARE(window.Label1->text(), QStringLiteral("CompanyName"));
    QCOMPARE(window.Label2->text(), QStringLiteral("Address"));
    QCOMPARE(window.cmd_csave->text(), QStringLiteral("&Save"));
    QCOMPARE(window.cmd_ccancel->text(), QStringLiteral("&Close"));
    QCOMPARE(window.Label1->buddy(), window.txt_companyname);
    QCOMPARE(window.Label2->buddy(), window.RTB_Address);
    QCOMPARE(window.txt_companyname->maxLength(), 50);
    QVERIFY(window.txt_companyname->font().bold());
    QVERIFY(window.cmd_csave->isDefault());
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txt_companyname")),
             window.txt_companyname);
    QCOMPARE(window.findChild<QPlainTextEdit*>(QStringLiteral("RTB_Address")), window.RTB_Address);
}

void TestCompanyDetails::emptyTableOpensEmptyAndFirstSaveAddsTheOnlyRow() {
    TestAppFolder folder;
    ScriptedMessages messages;
    auto window = open_window();
    QVERIFY(window->txt_companyname->text().isEmpty());
    QVERIFY(window->RTB_Address->toPlainText().isEmpty());

    QTest::keyClicks(window->txt_companyname, QStringLiteral("Acme Ltd"));
    QTest::mouseClick(window->cmd_csave, Qt::LeftButton);

    // An empty address is stored as the empty text, not as Null.
    QCOMPARE(stored_rows(folder), (QList<Row>{{QStringLiteral("Acme Ltd"), QStringLiteral("")}}));
    QVERIFY(!stored_rows(folder).first().address.isNull());
    QVERIFY(messages.shown().isEmpty()); // a save shows no message
    QVERIFY(window->isVisible());        // and the window stays open with what it saved
    QCOMPARE(window->txt_companyname->text(), QStringLiteral("Acme Ltd"));
}

void TestCompanyDetails::savingTwiceKeepsOneRowWithTheSecondValues() {
    TestAppFolder folder;
    ScriptedMessages messages;
    auto window = open_window();
    QTest::keyClicks(window->txt_companyname, QStringLiteral("First"));
    QTest::keyClicks(window->RTB_Address, QStringLiteral("Old Road"));
    QTest::mouseClick(window->cmd_csave, Qt::LeftButton);
    window->txt_companyname->clear();
    QTest::keyClicks(window->txt_companyname, QStringLiteral("Second"));
    window->RTB_Address->clear();
    QTest::keyClicks(window->RTB_Address, QStringLiteral("New Road"));
    QTest::mouseClick(window->cmd_csave, Qt::LeftButton);

    QCOMPARE(stored_rows(folder),
             (QList<Row>{{QStringLiteral("Second"), QStringLiteral("New Road")}}));
}

void TestCompanyDetails::threeLineAddressIsStoredWithCrLfAndShownInLines() {
    TestAppFolder folder;
    ScriptedMessages messages;
    {
        auto window = open_window();
        QTest::keyClicks(window->txt_companyname, QStringLiteral("Acme"));
        QTest::keyClicks(window->RTB_Address, QStringLiteral("1 High Street"));
        QTest::keyClick(window->RTB_Address, Qt::Key_Return); // a new line, not a save
        QTest::keyClicks(window->RTB_Address, QStringLiteral("Market Town"));
        QTest::keyClick(window->RTB_Address, Qt::Key_Return);
        QTest::keyClicks(window->RTB_Address, QStringLiteral("AB1 2CD"));
        QCOMPARE(folder.count(QStringLiteral("select count(*) from Tqmxv_CompanyDetails")), 0);
        QTest::mouseClick(window->cmd_csave, Qt::LeftButton);
    }
    QCOMPARE(stored_rows(folder).value(0).address.toString(),
             QStringLiteral("1 High Street\r\nMarket Town\r\nAB1 2CD"));

    Frm_CompanyDetails reopened;
    QCOMPARE(reopened.RTB_Address->toPlainText(),
             QStringLiteral("1 High Street\nMarket Town\nAB1 2CD"));
    QCOMPARE(reopened.RTB_Address->document()->blockCount(), 3);
}

void TestCompanyDetails::nameStopsAtFiftyCharacters() {
    TestAppFolder folder;
    ScriptedMessages messages;
    auto window = open_window();
    const QString fifty = QStringLiteral("Organisation Name Exactly Fifty Characters Long 50");
    QCOMPARE(fifty.size(), 50);
    QTest::keyClicks(window->txt_companyname, fifty + QStringLiteral("X"));
    QCOMPARE(window->txt_companyname->text(), fifty);
    QTest::mouseClick(window->cmd_csave, Qt::LeftButton);
    QCOMPARE(stored_rows(folder).value(0).name.toString(), fifty);
}

void TestCompanyDetails::saveReplacesTheFirstOfTwoRows() {
    TestAppFolder folder;
    ScriptedMessages messages;
    insert_row(folder, QStringLiteral("First Org"), QStringLiteral("First Street"));
    insert_row(folder, QStringLiteral("Sibling Org"), QStringLiteral("Other Street"));
    auto window = open_window();
    QCOMPARE(window->txt_companyname->text(), QStringLiteral("First Org"));
    QCOMPARE(window->RTB_Address->toPlainText(), QStringLiteral("First Street"));

    window->txt_companyname->clear();
    QTest::keyClicks(window->txt_companyname, QStringLiteral("Renamed Org"));
    QTest::mouseClick(window->cmd_csave, Qt::LeftButton);

    // The first row goes, the new one is added after the other tool's row.
    QCOMPARE(stored_rows(folder),
             (QList<Row>{{QStringLiteral("Sibling Org"), QStringLiteral("Other Street")},
                         {QStringLiteral("Renamed Org"), QStringLiteral("First Street")}}));
}

void TestCompanyDetails::blankName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks are a name") << QStringLiteral("   ") << false;
}

void TestCompanyDetails::blankName() {
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    TestAppFolder folder;
    ScriptedMessages messages;
    insert_row(folder, QStringLiteral("Kept"), QStringLiteral("Kept Street"));
    auto window = open_window();
    window->txt_companyname->clear();
    QTest::keyClicks(window->txt_companyname, typed);
    window->RTB_Address->setFocus();
    QTest::mouseClick(window->cmd_csave, Qt::LeftButton);

    if (refused) {
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Information);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Quorva"));
        QCOMPARE(messages.last_text(), QStringLiteral("Company Name Can not be blank"));
        QVERIFY(window->txt_companyname->hasFocus());
        QCOMPARE(stored_rows(folder),
                 (QList<Row>{{QStringLiteral("Kept"), QStringLiteral("Kept Street")}}));
    } else {
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(stored_rows(folder), (QList<Row>{{typed, QStringLiteral("Kept Street")}}));
    }
}

void TestCompanyDetails::nullColumnsShowAsEmptyBoxes() {
    TestAppFolder folder;
    ScriptedMessages messages;
    insert_row(folder, QVariant(), QVariant());
    Frm_CompanyDetails window;
    QVERIFY(window.txt_companyname->text().isEmpty());
    QVERIFY(window.RTB_Address->toPlainText().isEmpty());
    QVERIFY(messages.shown().isEmpty());
}

void TestCompanyDetails::enterSavesAndEscCloses() {
    TestAppFolder folder;
    ScriptedMessages messages;
    auto window = open_window();
    QTest::keyClicks(window->txt_companyname, QStringLiteral("Acme"));
    QTest::keyClick(window->txt_companyname, Qt::Key_Return);
    QCOMPARE(stored_rows(folder).size(), 1);

    // Esc closes without saving what was typed since.
    QTest::keyClicks(window->txt_companyname, QStringLiteral(" Two"));
    QTest::keyClick(window->txt_companyname, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(stored_rows(folder).value(0).name.toString(), QStringLiteral("Acme"));
}

void TestCompanyDetails::failedSaveKeepsTheStoredRow() {
    TestAppFolder folder;
    ScriptedMessages messages;
    insert_row(folder, QStringLiteral("Kept"), QStringLiteral("Kept Street"));
    folder.exec(QStringLiteral("create trigger refuse_company before insert on "
                               "Tqmxv_CompanyDetails begin select raise(abort, 'disk full'); end"));
    auto window = open_window();
    window->txt_companyname->clear();
    QTest::keyClicks(window->txt_companyname, QStringLiteral("Lost?"));
    QTest::mouseClick(window->cmd_csave, Qt::LeftButton);

    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    QVERIFY(messages.last_text().contains(QStringLiteral("disk full")));
    QCOMPARE(stored_rows(folder),
             (QList<Row>{{QStringLiteral("Kept"), QStringLiteral("Kept Street")}}));
}

QTEST_MAIN(TestCompanyDetails)
#include "tst_company_details.moc"
