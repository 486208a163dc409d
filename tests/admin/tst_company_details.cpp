/*
 * Tests the company-details window against its database table by driving the real widgets through
 * a GUI fixture. init builds a fresh GuiFixture before each test and cleanup drops it after. The
 * fixture supplies a driver that finds and works widgets, an application folder whose database the
 * tests read and write directly, and scripted messages that record every message box the window
 * raises. A test seeds rows with insert_row, then opens the window with open_window so that focus
 * and keys reach it, acts through the driver, and checks the table with stored_rows. The cases
 * cover loading the first row, replacing it on save, CR-LF addresses, the name length limit,
 * refusing an empty name, keeping the row when an insert fails, and reloading after the database
 * is replaced.
 */
#include "admin/company_details.h"
#include "admin/frm_company_details.h"
#include "db/database_events.h"
#include "support/gui_driver.h"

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

// Keeps the stored columns as raw QVariants so that a Null column is not turned into text. The
// defaulted equality lets whole row lists be checked with one QCOMPARE.
struct Row {
    QVariant name;
    QVariant address;
    bool operator==(const Row&) const = default;
};

// Reads every row ordered by rowid, so list order is insertion order;
// saveReplacesTheFirstOfTwoRows depends on this. A failed select is reported as a test failure
// through qFail.
QList<Row> stored_rows(TestAppFolder& folder) {
    QList<Row> rows;
    const auto read =
        select_rows(folder.db(), QStringLiteral("select fqm_xv_companyname, fqm_xv_address from "
                                                "Tqmxv_CompanyDetails order by rowid"));
    if (!read)
        QTest::qFail(qPrintable(read.error), __FILE__, __LINE__);
    for (const QSqlRecord& record : read.value)
        rows.append({record.value(0), record.value(1)});
    return rows;
}

// Writes straight to the table, bypassing the window, with the values as bound parameters.
// nullColumnsShowAsEmptyBoxes passes null QVariants here to get Null columns.
void insert_row(TestAppFolder& folder, const QVariant& name, const QVariant& address) {
    folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                               "fqm_xv_address) values (?, ?)"),
                {name, address});
}

} // namespace

class TestCompanyDetails : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedTextsAndSettings();
    void emptyTableOpensEmptyAndFirstSaveAddsTheOnlyRow();
    void savingTwiceKeepsOneRowWithTheSecondValues();
    void threeLineAddressIsStoredWithCrLfAndShownInLines();
    void nameStopsAtFiftyCharacters();
    void longerStoredNameSurvivesAnAddressSave();
    void pastedAddressWithoutBlanksIsKept();
    void saveReplacesTheFirstOfTwoRows();
    void blankName_data();
    void blankName();
    void nullColumnsShowAsEmptyBoxes();
    void enterSavesAndEscCloses();
    void failedSaveKeepsTheStoredRow();
    void replacedDatabaseIsShownAfresh();

private:
    // The window as the user sees it: shown and active, so focus and keys behave; the driver
    // works on it.
    std::unique_ptr<Frm_CompanyDetails> open_window();
    // Replaces the address by typing it, a Return between lines.
    void type_address(const QStringList& lines);

    // init recreates this before each test and cleanup destroys it after, so no test sees
    // another's rows, messages or driver root.
    std::unique_ptr<GuiFixture> f_;
};

void TestCompanyDetails::init() {
    f_ = std::make_unique<GuiFixture>();
}

void TestCompanyDetails::cleanup() {
    f_.reset();
}

std::unique_ptr<Frm_CompanyDetails> TestCompanyDetails::open_window() {
    auto window = std::make_unique<Frm_CompanyDetails>();
    f_->driver.set_root(window.get());
    GuiDriver::show_active(window.get());
    // Focus checks and the Return and Esc tests only mean something on the active window, so an
    // inactive one fails the test at once.
    if (!window->isActiveWindow())
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
    return window;
}

void TestCompanyDetails::type_address(const QStringList& lines) {
    auto* address = f_->driver.find<QPlainTextEdit>(QStringLiteral("RTB_Address"));
    address->setFocus();
    // Selecting everything and deleting it first makes each call replace the address instead of
    // appending to it.
    address->selectAll();
    GuiDriver::press(Qt::Key_Delete, address);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            GuiDriver::press(Qt::Key_Return, address); // a new line, not a save
        QTest::keyClicks(address, lines.at(i));
    }
}

// Reads only static properties, so the window is never shown. The buddies tie each label's
// mnemonic to its box, and the default-button checks are what make Return save in
// enterSavesAndEscCloses.
void TestCompanyDetails::quotedTextsAndSettings() {
    Frm_CompanyDetails window;
    GuiDriver& d = f_->driver;
    d.set_root(&window);
    QCOMPARE(window.windowTitle(), QStringLiteral("CompanyDetails"));
    QCOMPARE(d.find<QGroupBox>(QStringLiteral("Frame1"))->title(),
             QStringLiteral("Company Details"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("CompanyName"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Address"));
    QCOMPARE(d.button(QStringLiteral("cmd_csave"))->text(), QStringLiteral("&Save"));
    QCOMPARE(d.button(QStringLiteral("cmd_ccancel"))->text(), QStringLiteral("&Close"));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label1"))->buddy(),
             d.box(QStringLiteral("txt_companyname")));
    QCOMPARE(d.find<QLabel>(QStringLiteral("Label2"))->buddy(),
             d.find<QPlainTextEdit>(QStringLiteral("RTB_Address")));
    QCOMPARE(d.box(QStringLiteral("txt_companyname"))->maxLength(), 50);
    QVERIFY(d.box(QStringLiteral("txt_companyname"))->font().bold());
    QVERIFY(d.button(QStringLiteral("cmd_csave"))->isDefault());
    QVERIFY(!d.button(QStringLiteral("cmd_ccancel"))->isDefault());
}

void TestCompanyDetails::emptyTableOpensEmptyAndFirstSaveAddsTheOnlyRow() {
    auto window = open_window();
    GuiDriver& d = f_->driver;
    QVERIFY(d.box(QStringLiteral("txt_companyname"))->text().isEmpty());
    QVERIFY(d.find<QPlainTextEdit>(QStringLiteral("RTB_Address"))->toPlainText().isEmpty());

    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Acme Ltd"));
    d.click(QStringLiteral("cmd_csave"));

    // An empty address is stored as the empty text, not as Null.
    QCOMPARE(stored_rows(f_->folder),
             (QList<Row>{{QStringLiteral("Acme Ltd"), QStringLiteral("")}}));
    // The list comparison alone may not tell an empty string from Null, so null-ness is checked
    // separately.
    QVERIFY(!stored_rows(f_->folder).first().address.isNull());
    QVERIFY(f_->messages.shown().isEmpty()); // a save shows no message
    QVERIFY(window->isVisible());            // and the window stays open with what it saved
    QCOMPARE(d.box(QStringLiteral("txt_companyname"))->text(), QStringLiteral("Acme Ltd"));
}

// The second save must replace the first row rather than add another: one row holding the second
// values.
void TestCompanyDetails::savingTwiceKeepsOneRowWithTheSecondValues() {
    auto window = open_window();
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("First"));
    type_address({QStringLiteral("Old Road")});
    d.click(QStringLiteral("cmd_csave"));
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Second"));
    type_address({QStringLiteral("New Road")});
    d.click(QStringLiteral("cmd_csave"));

    QCOMPARE(stored_rows(f_->folder),
             (QList<Row>{{QStringLiteral("Second"), QStringLiteral("New Road")}}));
}

void TestCompanyDetails::threeLineAddressIsStoredWithCrLfAndShownInLines() {
    {
        auto window = open_window();
        f_->driver.type(QStringLiteral("txt_companyname"), QStringLiteral("Acme"));
        type_address({QStringLiteral("1 High Street"), QStringLiteral("Market Town"),
                      QStringLiteral("AB1 2CD")});
        // Nothing is written until Save: typing three lines leaves the table empty.
        QCOMPARE(f_->folder.count(QStringLiteral("select count(*) from Tqmxv_CompanyDetails")), 0);
        f_->driver.click(QStringLiteral("cmd_csave"));
    }
    // The inner scope has already destroyed the first window. The lines entered with Return in the
    // edit are stored joined by CR-LF.
    QCOMPARE(stored_rows(f_->folder).value(0).address.toString(),
             QStringLiteral("1 High Street\r\nMarket Town\r\nAB1 2CD"));

    // Constructing the window is enough to load the stored row; it is not shown. The CR-LF text
    // comes back as three separate blocks joined by plain newlines.
    Frm_CompanyDetails reopened;
    auto* address = GuiDriver::find_in<QPlainTextEdit>(&reopened, QStringLiteral("RTB_Address"));
    QCOMPARE(address->toPlainText(), QStringLiteral("1 High Street\nMarket Town\nAB1 2CD"));
    QCOMPARE(address->document()->blockCount(), 3);
}

void TestCompanyDetails::nameStopsAtFiftyCharacters() {
    auto window = open_window();
    GuiDriver& d = f_->driver;
    const QString fifty = QStringLiteral("Organisation Name Exactly Fifty Characters Long 50");
    // Guards the literal itself: if it were not 50 long, the truncation check below would prove
    // nothing.
    QCOMPARE(fifty.size(), 50);
    // Types 51 characters; the box's maxLength of 50 drops the trailing X, and exactly the fifty
    // are saved.
    d.type(QStringLiteral("txt_companyname"), fifty + QStringLiteral("X"));
    QCOMPARE(d.box(QStringLiteral("txt_companyname"))->text(), fifty);
    d.click(QStringLiteral("cmd_csave"));
    QCOMPARE(stored_rows(f_->folder).value(0).name.toString(), fifty);
}

// A name longer than the box's typing limit, written by another program, is shown and saved back
// whole when only the address changes.
void TestCompanyDetails::longerStoredNameSurvivesAnAddressSave() {
    const QString longName = QStringLiteral("A Very Long Organisation Name Written By Another Tool "
                                            "Of The Family, Eighty-Odd Characters");
    // Ties the test to the window's own limit, so the name is guaranteed to be longer than the box
    // would accept if typed.
    QVERIFY(longName.size() > Frm_CompanyDetails::kNameLength);
    insert_row(f_->folder, longName, QStringLiteral("Old Street"));
    auto window = open_window();
    QCOMPARE(f_->driver.box(QStringLiteral("txt_companyname"))->text(), longName);
    type_address({QStringLiteral("New Street 4")});
    f_->driver.click(QStringLiteral("cmd_csave"));
    QCOMPARE(stored_rows(f_->folder), (QList<Row>{{longName, QStringLiteral("New Street 4")}}));
}

// A megabyte of text without a blank pasted into the address is taken and stored whole (lines
// are not wrapped, so the box stays responsive; the time is measured by the benchmarks).
void TestCompanyDetails::pastedAddressWithoutBlanksIsKept() {
    auto window = open_window();
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Acme"));
    auto* address = d.find<QPlainTextEdit>(QStringLiteral("RTB_Address"));
    QCOMPARE(address->lineWrapMode(), QPlainTextEdit::NoWrap);
    // 1 << 20 is 1,048,576 'x' characters, inserted in one call rather than typed key by key.
    const QString pasted(1 << 20, u'x');
    address->setFocus();
    address->insertPlainText(pasted);
    d.click(QStringLiteral("cmd_csave"));
    QCOMPARE(stored_rows(f_->folder).value(0).address.toString(), pasted);
}

void TestCompanyDetails::saveReplacesTheFirstOfTwoRows() {
    insert_row(f_->folder, QStringLiteral("First Org"), QStringLiteral("First Street"));
    insert_row(f_->folder, QStringLiteral("Sibling Org"), QStringLiteral("Other Street"));
    auto window = open_window();
    GuiDriver& d = f_->driver;
    // With two rows present, the window loads the one with the lowest rowid.
    QCOMPARE(d.box(QStringLiteral("txt_companyname"))->text(), QStringLiteral("First Org"));
    QCOMPARE(d.find<QPlainTextEdit>(QStringLiteral("RTB_Address"))->toPlainText(),
             QStringLiteral("First Street"));

    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Renamed Org"));
    d.click(QStringLiteral("cmd_csave"));

    // The first row goes, the new one is added after the other tool's row.
    QCOMPARE(stored_rows(f_->folder),
             (QList<Row>{{QStringLiteral("Sibling Org"), QStringLiteral("Other Street")},
                         {QStringLiteral("Renamed Org"), QStringLiteral("First Street")}}));
}

// A null QString is refused, while three spaces count as a name, so the window does not trim
// before checking.
void TestCompanyDetails::blankName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks are a name") << QStringLiteral("   ") << false;
}

void TestCompanyDetails::blankName() {
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    insert_row(f_->folder, QStringLiteral("Kept"), QStringLiteral("Kept Street"));
    auto window = open_window();
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txt_companyname"), typed);
    // Moves focus away from the name box, so the focus check in the refused branch shows that the
    // window put focus back on the name.
    d.find<QPlainTextEdit>(QStringLiteral("RTB_Address"))->setFocus();
    d.click(QStringLiteral("cmd_csave"));

    const ScriptedMessages& messages = f_->messages;
    if (refused) {
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Information);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Quorva"));
        QCOMPARE(messages.last_text(), QStringLiteral("Company Name Can not be blank"));
        QCOMPARE(GuiDriver::focused_name(), QStringLiteral("txt_companyname"));
        // A refused save leaves the seeded row exactly as it was.
        QCOMPARE(stored_rows(f_->folder),
                 (QList<Row>{{QStringLiteral("Kept"), QStringLiteral("Kept Street")}}));
    } else {
        QVERIFY(messages.shown().isEmpty());
        // The accepted blank name replaces the row's name and keeps its address.
        QCOMPARE(stored_rows(f_->folder), (QList<Row>{{typed, QStringLiteral("Kept Street")}}));
    }
}

void TestCompanyDetails::nullColumnsShowAsEmptyBoxes() {
    // Bound null QVariants store Null in both columns. The window is only constructed, and must
    // load the Nulls as empty boxes without raising any message.
    insert_row(f_->folder, QVariant(), QVariant());
    Frm_CompanyDetails window;
    f_->driver.set_root(&window);
    QVERIFY(f_->driver.box(QStringLiteral("txt_companyname"))->text().isEmpty());
    QVERIFY(
        f_->driver.find<QPlainTextEdit>(QStringLiteral("RTB_Address"))->toPlainText().isEmpty());
    QVERIFY(f_->messages.shown().isEmpty());
}

void TestCompanyDetails::enterSavesAndEscCloses() {
    auto window = open_window();
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Acme"));
    // Return in the name box triggers the default Save button, writing one row.
    GuiDriver::press(Qt::Key_Return);
    QCOMPARE(stored_rows(f_->folder).size(), 1);

    // Esc closes without saving what was typed since.
    GuiDriver::type_more(d.box(QStringLiteral("txt_companyname")), QStringLiteral(" Two"));
    GuiDriver::press(Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // The row still holds Acme with an empty address: the text typed after the save was dropped
    // when Esc closed the window.
    QCOMPARE(stored_rows(f_->folder), (QList<Row>{{QStringLiteral("Acme"), QStringLiteral("")}}));
}

void TestCompanyDetails::failedSaveKeepsTheStoredRow() {
    // The old row is deleted before the new one is added: a failing insert must take the delete
    // back with it.
    insert_row(f_->folder, QStringLiteral("Kept"), QStringLiteral("Kept Street"));
    // The trigger aborts every insert with the text 'disk full', so the save's delete runs and its
    // insert then fails. The expected outcome is one Warning carrying that text, the Kept row back
    // in place, and the typed name still in the box.
    f_->folder.exec(QStringLiteral("create trigger refuse_company before insert on "
                                   "Tqmxv_CompanyDetails begin select raise(abort, 'disk full'); "
                                   "end"));
    auto window = open_window();
    GuiDriver& d = f_->driver;
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Lost?"));
    d.click(QStringLiteral("cmd_csave"));

    const ScriptedMessages& messages = f_->messages;
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().kind, ScriptedMessages::Kind::Warning);
    QVERIFY(messages.last_text().contains(QStringLiteral("disk full")));
    QCOMPARE(stored_rows(f_->folder),
             (QList<Row>{{QStringLiteral("Kept"), QStringLiteral("Kept Street")}}));
    QCOMPARE(d.box(QStringLiteral("txt_companyname"))->text(), QStringLiteral("Lost?"));
}

void TestCompanyDetails::replacedDatabaseIsShownAfresh() {
    insert_row(f_->folder, QStringLiteral("Before"), QStringLiteral("Old Street"));
    auto window = open_window();
    GuiDriver& d = f_->driver;
    // This typed text is never saved, and the reload is expected to overwrite it.
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("Typed, not saved"));

    // A restore puts other details in place.
    f_->folder.exec(QStringLiteral("delete from Tqmxv_CompanyDetails"));
    insert_row(f_->folder, QStringLiteral("Restored"), QStringLiteral("1 Quay\r\nPort"));
    // The checks that follow come straight after this call, so the window reloads from the table
    // while the event is raised. Its unsaved typing is discarded and no message is raised.
    DatabaseEvents::instance().raise_database_replaced();
    QCOMPARE(d.box(QStringLiteral("txt_companyname"))->text(), QStringLiteral("Restored"));
    QCOMPARE(d.find<QPlainTextEdit>(QStringLiteral("RTB_Address"))->toPlainText(),
             QStringLiteral("1 Quay\nPort"));
    QVERIFY(f_->messages.shown().isEmpty());

    // And a save goes on to replace the restored row.
    d.type(QStringLiteral("txt_companyname"), QStringLiteral("After"));
    d.click(QStringLiteral("cmd_csave"));
    // The save replaces the restored row, and the restored CR-LF address is written back
    // unchanged.
    QCOMPARE(stored_rows(f_->folder),
             (QList<Row>{{QStringLiteral("After"), QStringLiteral("1 Quay\r\nPort")}}));
}

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCompanyDetails)
#include "tst_company_details.moc"
