/*
 * Checks conversion between QDate and its stored text. to_db_date writes yyyy-MM-dd and gives an
 * empty string for an invalid date. from_db_date accepts that text, an ISO date-time or a QDate
 * variant, and returns an invalid date for null or unparseable input. The short format shows
 * exactly four year digits.
 */
#include "common/dates.h"

#include <QLocale>
#include <QTest>

using namespace quorva;

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void storedDatesRoundTrip();
    void shortFormatHasFourDigitYear();
};

void TestDates::storedDatesRoundTrip() {
    const QDate date(2026, 2, 28);
    QCOMPARE(to_db_date(date), QStringLiteral("2026-02-28"));
    QCOMPARE(from_db_date(QVariant(to_db_date(date))), date);
    QCOMPARE(from_db_date(QVariant(QStringLiteral("2026-02-28T00:00:00"))), date);
    QCOMPARE(from_db_date(QVariant(date)), date);
    QVERIFY(!from_db_date(QVariant()).isValid());
    QVERIFY(!from_db_date(QVariant(QStringLiteral("not a date"))).isValid());
    QCOMPARE(to_db_date(QDate()), QString());
}

void TestDates::shortFormatHasFourDigitYear() {
    QVERIFY(short_date_format().contains(QStringLiteral("yyyy")));
    QVERIFY(!short_date_format().contains(QStringLiteral("yyyyy")));
    QVERIFY(format_short_date(QDate(2026, 12, 13)).contains(QStringLiteral("2026")));
}

QTEST_APPLESS_MAIN(TestDates)
#include "tst_dates.moc"
