// The checks a component passes before it is stored, and the counts its boxes stand for.
#include "estimation/component_rules.h"

#include <QTest>

using namespace quorva;

// Registers EntryField with Qt's meta-type system. QTest::addColumn<EntryField> in refusals_data
// and QFETCH in refusals need this before a column can hold the enum.
Q_DECLARE_METATYPE(EntryField)

class TestComponentRules : public QObject {
    Q_OBJECT
private slots:
    void readCount_data();
    void readCount();
    void refusals_data();
    void refusals();
    void acceptedEntryKeepsItsTexts();
};

// Each row gives a count box's text, whether read_count returns a value, and the count expected.
// As the rows show, blanks, letters and negatives read as 0, a fraction is cut to its whole part
// ("2.9" gives 2), and a number before letters is kept ("42abc" gives 42).
void TestComponentRules::readCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("count"); // when it fits
    QTest::newRow("empty") << "" << true << qint64(0);
    QTest::newRow("blanks") << "   " << true << qint64(0);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("leading zeros") << "007" << true << qint64(7);
    QTest::newRow("blanks around") << " 12 " << true << qint64(12);
    QTest::newRow("pasted half") << "0.5" << true << qint64(0);
    QTest::newRow("fraction dropped") << "2.9" << true << qint64(2);
    QTest::newRow("negative") << "-4" << true << qint64(0);
    QTest::newRow("letters") << "abc" << true << qint64(0);
    QTest::newRow("number then letters") << "42abc" << true << qint64(42);
    // Fifteen nines is the largest count accepted, and ten to the fifteenth on the next row is
    // refused, so the limit lies between these two rows.
    QTest::newRow("largest count") << "999999999999999" << true << qint64(999'999'999'999'999);
    QTest::newRow("one past the largest") << "1000000000000000" << false << qint64(0);
    // Twenty digits lie beyond what a qint64 holds, yet the expected result is still no value,
    // never a wrapped or clipped count.
    QTest::newRow("twenty nines") << "99999999999999999999" << false << qint64(0);
}

// has_value is compared first, and the count is read only when a value is expected, so a refused
// text never dereferences an empty optional.
void TestComponentRules::readCount() {
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(qint64, count);
    const std::optional<qint64> read = read_count(text);
    QCOMPARE(read.has_value(), fits);
    if (fits)
        QCOMPARE(*read, count);
}

// Each row is one entry as typed, in the order check_component_entry takes its fields. An empty
// message means the entry must be accepted, and then the field column is not checked.
void TestComponentRules::refusals_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("firstCount");
    QTest::addColumn<QString>("dets");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<EntryField>("field");
    const QString ftrsBlank = QStringLiteral("FTRs box is blank or zero");
    const QString detsBlank = QStringLiteral("DETs box is blank or zero");
    const QString ftrsLarge = QStringLiteral("The count in the FTRs box is too large.");
    const QString detsLarge = QStringLiteral("The count in the DETs box is too large.");
    const QString input = QStringLiteral("External Input");
    const QString file = QStringLiteral("Internal Logical File");
    const QString huge = QStringLiteral("99999999999999999999");
    // Every box is empty here, yet only the module is named, because the module is checked before
    // the name and both counts.
    QTest::newRow("empty module") << ""
                                  << "" << input << ""
                                  << ""
                                  << "Module Name is blank" << EntryField::Module;
    QTest::newRow("module of blanks") << " \t "
                                      << "Entry" << input << "1"
                                      << "1"
                                      << "Module Name is blank" << EntryField::Module;
    QTest::newRow("name of blanks") << "Orders"
                                    << "   " << input << "1"
                                    << "1"
                                    << "Function Point Name is blank" << EntryField::Name;
    QTest::newRow("FTRs empty") << "Orders"
                                << "Entry" << input << ""
                                << "1" << ftrsBlank << EntryField::FirstCount;
    QTest::newRow("FTRs of blanks") << "Orders"
                                    << "Entry" << input << "  "
                                    << "1" << ftrsBlank << EntryField::FirstCount;
    // An Internal Logical File's first box gets the same FTRs message and field, so the text does
    // not follow the type; "00" reads as zero.
    QTest::newRow("RETs zero, same text") << "Orders"
                                          << "Entry" << file << "00"
                                          << "1" << ftrsBlank << EntryField::FirstCount;
    // "0.5" reads as 0, so a pasted fraction below one is refused as blank or zero.
    QTest::newRow("FTRs pasted 0.5") << "Orders"
                                     << "Entry" << input << "0.5"
                                     << "1" << ftrsBlank << EntryField::FirstCount;
    QTest::newRow("FTRs negative") << "Orders"
                                   << "Entry" << input << "-2"
                                   << "1" << ftrsBlank << EntryField::FirstCount;
    QTest::newRow("FTRs huge") << "Orders"
                               << "Entry" << input << huge << "1" << ftrsLarge
                               << EntryField::FirstCount;
    // These two rows fix the order: any fault in the first count, too large or blank, is reported
    // before any fault in DETs.
    QTest::newRow("FTRs huge before DETs blank")
        << "Orders"
        << "Entry" << input << huge << "" << ftrsLarge << EntryField::FirstCount;
    QTest::newRow("FTRs blank before DETs huge")
        << "Orders"
        << "Entry" << input << "" << huge << ftrsBlank << EntryField::FirstCount;
    QTest::newRow("DETs empty") << "Orders"
                                << "Entry" << input << "3"
                                << "" << detsBlank << EntryField::Dets;
    QTest::newRow("DETs pasted 0.5") << "Orders"
                                     << "Entry" << input << "3"
                                     << "0.5" << detsBlank << EntryField::Dets;
    QTest::newRow("DETs huge") << "Orders"
                               << "Entry" << input << "3" << huge << detsLarge << EntryField::Dets;
    QTest::newRow("DETs one past the largest")
        << "Orders"
        << "Entry" << input << "3"
        << "1000000000000000" << detsLarge << EntryField::Dets;
    QTest::newRow("largest counts accepted") << "Orders"
                                             << "Entry" << input << "999999999999999"
                                             << "999999999999999"
                                             << "" << EntryField::Module;
    // "1.5" and "2.5" read as 1 and 2, which are not zero, so the entry passes with those counts.
    QTest::newRow("fractions above one accepted") << "Orders"
                                                  << "Entry" << input << "1.5"
                                                  << "2.5"
                                                  << "" << EntryField::Module;
}

void TestComponentRules::refusals() {
    QFETCH(QString, module);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, firstCount);
    QFETCH(QString, dets);
    QFETCH(QString, message);
    QFETCH(EntryField, field);
    // The braces fill the entry in column order: module, name, type, first count, DETs.
    const EntryCheck check = check_component_entry({module, name, type, firstCount, dets});
    if (message.isEmpty()) {
        // When an entry is wrongly refused, the failure output carries the refusal's message.
        QVERIFY2(!check.refusal, qPrintable(check.refusal ? check.refusal->message : QString()));
        // Accepted counts must equal read_count of the same text, so "1.5" is stored as 1.
        QCOMPARE(check.component.firstCount, *read_count(firstCount));
        QCOMPARE(check.component.dets, *read_count(dets));
        return;
    }
    // QVERIFY ends the row before refusal is dereferenced if none came back.
    QVERIFY(check.refusal);
    QCOMPARE(check.refusal->message, message);
    QCOMPARE(check.refusal->field, field);
}

void TestComponentRules::acceptedEntryKeepsItsTexts() {
    // Texts are stored as typed, blanks included: they are part of a component's key.
    const EntryCheck check = check_component_entry(
        {QStringLiteral(" Orders "), QStringLiteral("Order entry "),
         QStringLiteral("External Output"), QStringLiteral(" 04"), QStringLiteral("19")});
    QVERIFY(!check.refusal);
    QCOMPARE(check.component.module, QStringLiteral(" Orders "));
    QCOMPARE(check.component.name, QStringLiteral("Order entry "));
    QCOMPARE(check.component.type, QStringLiteral("External Output"));
    // " 04" is stored as 4: the count is read from the text while module, name and type keep their
    // blanks.
    QCOMPARE(check.component.firstCount, qint64(4));
    QCOMPARE(check.component.dets, qint64(19));
}

// QTEST_APPLESS_MAIN runs these checks without a QApplication; nothing here builds a widget.
QTEST_APPLESS_MAIN(TestComponentRules)
#include "tst_component_rules.moc"
