/*
 * Pins down the number helpers: format_number's text for a double, read_number's lenient parse,
 * format_money's two-decimal text and round_half_even. Each data-driven slot pairs an input with
 * its exact expected result. The other slots check that very long digit runs clamp instead of
 * overflowing, and that formatting a value, reading it back and formatting again gives the same
 * text.
 */
#include "common/numbers.h"

#include <QTest>
#include <cfloat>
#include <cmath>

using namespace quorva;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void formatNumber_data();
    void formatNumber();
    void readNumber_data();
    void readNumber();
    void readNumberSurvivesHostileText();
    void roundTripKeepsFifteenDigits();
    void money_data();
    void money();
    void roundHalfEven_data();
    void roundHalfEven();
};

void TestNumbers::formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    // Both negative zero and NaN (the last row) are expected as "0", so neither a sign nor "nan"
    // reaches the text.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 95.0 << "95";
    QTest::newRow("below one") << 0.65 << "0.65";
    // 95 / 0.65 is 146.1538461538461..., and keeping 15 significant digits (3 before the point, 12
    // after) gives 146.153846153846.
    QTest::newRow("fifteen digits") << 95.0 / 0.65 << "146.153846153846";
    QTest::newRow("negative") << -12.5 << "-12.5";
    // The float 0.67 widened to double is 0.6700000166893005..., and 15 digits show that leftover
    // instead of hiding it.
    QTest::newRow("single precision leftover") << double(0.67f) << "0.670000016689301";
    // 0.1 + 0.2 is 0.30000000000000004 in binary, and rounding to 15 significant digits brings it
    // back to 0.3.
    QTest::newRow("computed tenth") << 0.1 + 0.2 << "0.3";
    // Large and small values are written out in full, never with an exponent. Beyond 15
    // significant digits, zeros fill in: 123456789012345678 becomes 123456789012346000.
    QTest::newRow("large") << 1e20 << "100000000000000000000";
    QTest::newRow("large rounded to 15 digits") << 123456789012345678.0 << "123456789012346000";
    QTest::newRow("small") << 1.5e-10 << "0.00000000015";
    QTest::newRow("carry to next power") << 9.9999999999999999 << "10";
    QTest::newRow("not a number") << std::nan("") << "0";
}

void TestNumbers::formatNumber() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(format_number(value), text);
}

void TestNumbers::readNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("plain") << "42" << 42.0;
    // Reading stops at the first character that cannot continue the number, and blanks are skipped
    // anywhere, so " 1 2.5 " reads as 12.5.
    QTest::newRow("decimal then letter") << "1.5x" << 1.5;
    QTest::newRow("comma ends the number") << "1,5" << 1.0;
    QTest::newRow("blanks ignored") << " 1 2.5 " << 12.5;
    QTest::newRow("sign") << "-0.65" << -0.65;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    // There is no exponent form, so "1e999" stops at the e and reads as 1 instead of overflowing.
    QTest::newRow("no exponent") << "1e999" << 1.0;
    QTest::newRow("lone sign") << "-" << 0.0;
    // A second sign, a lone sign or leading letters give 0 for the whole text.
    QTest::newRow("two signs") << "+-3" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    // Digits outside ASCII are not digits here: alone they read as 0, and after ASCII digits they
    // end the number.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0663\u0664") << 0.0;
    QTest::newRow("digits then non-ASCII") << QString::fromUtf8("12\u00e9") << 12.0;
}

void TestNumbers::readNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(read_number(text), value);
}

void TestNumbers::readNumberSurvivesHostileText() {
    // 10000 nines exceed the double range and are expected to clamp to DBL_MAX, or to -DBL_MAX
    // with a minus sign. A one after 10000 zeros underflows to 0.
    QCOMPARE(read_number(QString(10000, u'9')), DBL_MAX);
    QCOMPARE(read_number(QStringLiteral("-") + QString(10000, u'1')), -DBL_MAX);
    QCOMPARE(read_number(QStringLiteral("0.") + QString(10000, u'0') + QStringLiteral("1")), 0.0);
    // DBL_MAX is about 1.8e308, so written out in full it has 309 digits.
    QCOMPARE(format_number(read_number(QString(10000, u'9'))).size(), 309);
}

void TestNumbers::roundTripKeepsFifteenDigits() {
    for (double value : {146.153846153846, 0.65, -1234.5678, 1e-7, 98765432109876.5}) {
        // The first text has only 15 significant digits, so the test compares texts, not doubles.
        const double back = read_number(format_number(value));
        QCOMPARE(format_number(back), format_number(value));
    }
}

void TestNumbers::money_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousand") << 1000.0 << "1000.00";
    // Money text drops the zero before the point: 0.5 gives ".50" and zero gives ".00".
    QTest::newRow("half") << 0.5 << ".50";
    QTest::newRow("zero") << 0.0 << ".00";
    // 0.125 is exact in binary and rounds away from zero to .13, whereas round_half_even gives
    // 0.12 for the same value.
    QTest::newRow("half cent away from zero") << 0.125 << ".13";
    // 1.005 is stored just below 1.005, yet it is expected to round up as the decimal reads, to
    // 1.01.
    QTest::newRow("decimal half as read") << 1.005 << "1.01";
    QTest::newRow("carry") << 9.999 << "10.00";
    QTest::newRow("negative") << -2.345 << "-2.35";
    // -0.001 rounds to zero and is written without a minus sign.
    QTest::newRow("tiny negative") << -0.001 << ".00";
    QTest::newRow("large") << 1234567.891 << "1234567.89";
}

void TestNumbers::money() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(format_money(value), text);
}

void TestNumbers::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5") << 3.5 << 0 << 4.0;
    QTest::newRow("0.125 to two") << 0.125 << 2 << 0.12;
    // The expected 31, not the even 32, shows that the computed product lands below 31.5 and
    // rounds down.
    QTest::newRow("90 x 0.35 as computed") << 90 * 0.35 << 0 << 31.0;
    // Here the product counts as an exact half, so the tie goes to the even 4.
    QTest::newRow("30 x 0.15 exact half") << 30 * 0.15 << 0 << 4.0;
    // Ties go to the even neighbour below zero too: -2.5 gives -2, not -3.
    QTest::newRow("negative half") << -2.5 << 0 << -2.0;
    QTest::newRow("above half") << 2.51 << 0 << 3.0;
}

void TestNumbers::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QCOMPARE(round_half_even(value, decimals), rounded);
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
