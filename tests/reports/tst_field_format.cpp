/*
 * Tests format_field on a table of values, each checked under both the Plain and the Fixed2
 * format. It also tests fill_placeholders on captions filled with page 3 of 12 and a fixed date
 * text. Each `_data` function builds rows whose columns the matching slot fetches by name and
 * compares.
 */
#include "reports/field_format.h"
#include "reports/pagination.h"

#include <QTest>

using namespace quorva;

class TestFieldFormat : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void placeholders_data();
    void placeholders();
};

void TestFieldFormat::formats_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("fixed"); // under "0.00"

    // A Null value of any type, and an invalid QVariant, give empty text under both formats rather
    // than "0" or "0.00".
    QTest::newRow("Null real") << QVariant(QMetaType(QMetaType::Double)) << ""
                               << "";
    QTest::newRow("Null text") << QVariant(QMetaType(QMetaType::QString)) << ""
                               << "";
    QTest::newRow("no value") << QVariant() << ""
                              << "";
    // Plain drops a zero fraction, so a whole real prints exactly like the integer row below it.
    QTest::newRow("count stored as a real") << QVariant(57.0) << "57"
                                            << "57.00";
    QTest::newRow("whole number") << QVariant(qlonglong(12)) << "12"
                                  << "12.00";
    QTest::newRow("factor") << QVariant(1.07) << "1.07"
                            << "1.07";
    QTest::newRow("four decimals") << QVariant(12.3456) << "12.3456"
                                   << "12.35";
    // 2.675 is 2.67499999... in binary: the half is taken on the decimal form.
    QTest::newRow("half up from the decimal form") << QVariant(2.675) << "2.675"
                                                   << "2.68";
    QTest::newRow("below one") << QVariant(0.5) << "0.5"
                               << "0.50";
    QTest::newRow("zero") << QVariant(0.0) << "0"
                          << "0.00";
    // Under Fixed2, -0.001 rounds to zero and is shown without a sign, while Plain keeps the value
    // as given.
    QTest::newRow("tiny negative is not -0.00") << QVariant(-0.001) << "-0.001"
                                                << "0.00";
    QTest::newRow("negative half away from zero") << QVariant(-0.005) << "-0.005"
                                                  << "-0.01";
    QTest::newRow("negative") << QVariant(-12.5) << "-12.5"
                              << "-12.50";
    QTest::newRow("cost of effort") << QVariant(25312.5) << "25312.5"
                                    << "25312.50";
    QTest::newRow("text") << QVariant(QStringLiteral("Analyst")) << "Analyst"
                          << "Analyst";
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << ""
                                << "";
    // Text holding a number is formatted as that number under Fixed2 ("2500" gives "2500.00"),
    // while other text passes through both formats unchanged.
    QTest::newRow("numeric text") << QVariant(QStringLiteral("2500")) << "2500"
                                  << "2500.00";
}

void TestFieldFormat::formats() {
    QFETCH(QVariant, value);
    QFETCH(QString, plain);
    QFETCH(QString, fixed);
    QCOMPARE(format_field(value, FieldFormat::Plain), plain);
    QCOMPARE(format_field(value, FieldFormat::Fixed2), fixed);
}

void TestFieldFormat::placeholders_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("page of pages") << "Page %p Of"
                                   << "Page 3 Of";
    QTest::newRow("pages") << "%P"
                           << "12";
    QTest::newRow("date") << "%d"
                          << "15/03/2024";
    QTest::newRow("all, twice") << "%p/%P %p %d"
                                << "3/12 3 15/03/2024";
    // A bare "%" and the unknown code "%x" are left as written beside the codes that are replaced.
    QTest::newRow("other percent signs stay") << "100% %x %"
                                              << "100% %x %";
}

void TestFieldFormat::placeholders() {
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    // Page 3, a page count of 12 and the date text are fixed here, so each expected caption can be
    // written out literally.
    QCOMPARE(fill_placeholders(caption, 3, 12, QStringLiteral("15/03/2024")), expected);
}

QTEST_GUILESS_MAIN(TestFieldFormat)
#include "tst_field_format.moc"
