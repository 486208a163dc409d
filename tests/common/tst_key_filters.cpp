/*
 * Checks the key filters three ways. First, the name filter's verdict on each key code in a data
 * table. Second, the digit and decimal filters' verdicts called directly. Third, whole strings
 * typed into a QLineEdit with each filter installed, followed by a Backspace. The last case
 * expects text inserted by code rather than typed to skip the name filter.
 */
#include "common/box_behaviour.h"
#include "common/key_filters.h"

#include <QLineEdit>
#include <QTest>

using namespace quorva;

class TestKeyFilters : public QObject {
    Q_OBJECT
private slots:
    void nameFilter_data();
    void nameFilter();
    void numericFilters();
    void typedKeysAreFiltered_data();
    void typedKeysAreFiltered();
    void pasteIsNotFiltered();
};

void TestKeyFilters::nameFilter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passes");
    for (char c : {'A', 'Z', 'a', 'z', '0', '9', '-', '.', '/', '_', ' '})
        QTest::newRow(QByteArray(1, c).constData()) << int(c) << true;
    QTest::newRow("backspace") << kBackspace << true;
    for (char c : {'\'', '"', ';', ',', '@', '+', '(', '\\', '*', '%', '='})
        QTest::newRow(QByteArray(1, c).constData()) << int(c) << false;
    // The rows by number check the edges of the accepted range: 44, the comma, is refused, while
    // 48, the digit 0, passes.
    QTest::newRow("code 44 below the range") << 44 << false;
    QTest::newRow("code 48 is the digit 0") << 48 << true;
    // A non-ASCII letter is refused, and so is tab, although the space passes.
    QTest::newRow("e acute") << 0xE9 << false;
    QTest::newRow("tab") << 9 << false;
}

void TestKeyFilters::nameFilter() {
    QFETCH(int, key);
    QFETCH(bool, passes);
    QCOMPARE(name_key_filter(key), passes);
}

void TestKeyFilters::numericFilters() {
    QVERIFY(digit_key_filter('7'));
    QVERIFY(digit_key_filter(kBackspace));
    QVERIFY(!digit_key_filter('.'));
    QVERIFY(!digit_key_filter('-'));
    // The decimal filter also takes the box's current text: a point passes only while the text has
    // none, and digits still pass after one.
    QVERIFY(decimal_key_filter('.', QStringLiteral("12")));
    QVERIFY(!decimal_key_filter('.', QStringLiteral("1.2")));
    QVERIFY(decimal_key_filter('3', QStringLiteral("1.2")));
    QVERIFY(!decimal_key_filter('e', QString()));
}

void TestKeyFilters::typedKeysAreFiltered_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // The apostrophe and the semicolon are dropped and every other key goes through, so only those
    // two characters are missing from the result.
    QTest::newRow("name") << "name"
                          << "O'Brien; DROP-1.a/b_c"
                          << "OBrien DROP-1.a/b_c";
    QTest::newRow("digits") << "digit"
                            << "1a2.3-"
                            << "123";
    // Both the second point and the x are refused: the keys of "1.2.3x4" leave 1, ., 2, 3 and 4,
    // giving "1.234".
    QTest::newRow("decimal") << "decimal"
                             << "1.2.3x4"
                             << "1.234";
}

void TestKeyFilters::typedKeysAreFiltered() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QLineEdit edit;
    if (filter == QLatin1String("name"))
        install_name_key_filter(&edit);
    else if (filter == QLatin1String("digit"))
        install_digit_key_filter(&edit);
    else
        install_decimal_key_filter(&edit);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), result);
    // Backspace must pass every filter and remove the last character, so each result loses exactly
    // one character.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), result.chopped(1));
}

void TestKeyFilters::pasteIsNotFiltered() {
    QLineEdit edit;
    install_name_key_filter(&edit);
    // insert() adds text without key presses, as a paste does, so the apostrophe that the name
    // filter refuses when typed is expected to stay.
    edit.insert(QStringLiteral("it's"));
    QCOMPARE(edit.text(), QStringLiteral("it's"));
}

QTEST_MAIN(TestKeyFilters)
#include "tst_key_filters.moc"
