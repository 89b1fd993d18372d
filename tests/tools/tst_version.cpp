// Version numbers: parsing dotted text, comparison and the text form.

#include "Version.h"
#include "VtTest.h"

// Checks how Version reads dotted text, compares and is assigned, judging a parsed value by what
// toString() gives back. For parse and compare, QtTest runs the function ending in _data first and
// then the test once for each row of its table, with QFETCH taking the columns by name and type.
// No member state is shared, so the slots do not depend on their order.
class TestVersion : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void compare_data();
    void compare();
    void assignment();
};

void TestVersion::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("form");

    QTest::newRow("two parts") << "4.3"
                               << "4.3.0";
    QTest::newRow("three parts") << "4.3.1"
                                 << "4.3.1";
    QTest::newRow("one part") << "4"
                              << "4.0.0";
    QTest::newRow("empty middle part") << "4..2"
                                       << "4.0.2";
    // A part counts only when the whole of it is a number: "3beta" becomes 0, not 3.
    QTest::newRow("letters in a part") << "4.3beta"
                                       << "4.0.0";
    QTest::newRow("fourth part ignored") << "4.3.1.7"
                                         << "4.3.1";
    QTest::newRow("empty") << ""
                           << "0.0.0";
    QTest::newRow("negative") << "-1"
                              << "-1.0.0";
    QTest::newRow("leading zeros") << "04.010"
                                   << "4.10.0";
    QTest::newRow("trailing dot") << "4.3."
                                  << "4.3.0";
    QTest::newRow("no number") << "abc"
                               << "0.0.0";
    QTest::newRow("hexadecimal is no number") << "0x10.1"
                                              << "0.1.0";
    // 99999999999 does not fit a 32-bit int, so the major part becomes 0, while the 1 after the
    // point is still read.
    QTest::newRow("too large") << "99999999999.1"
                               << "0.1.0";
}

void TestVersion::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, form);
    QCOMPARE(Version(text).toString(), form);
}

void TestVersion::compare_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order"); // -1 less, 0 equal, 1 greater

    QTest::newRow("equal short and long") << "4.3"
                                          << "4.3.0" << 0;
    QTest::newRow("numbers not text") << "4.10"
                                      << "4.9" << 1;
    QTest::newRow("micro decides") << "4.3.1"
                                   << "4.3" << 1;
    QTest::newRow("major decides") << "5.0.0"
                                   << "4.99.99" << 1;
    QTest::newRow("minor decides") << "4.2.9"
                                   << "4.3.0" << -1;
    QTest::newRow("negative below zero") << "-1"
                                         << "0.0.0" << -1;
    QTest::newRow("empty is zero") << ""
                                   << "0" << 0;
    QTest::newRow("4..2 below 4.0.3") << "4..2"
                                      << "4.0.3" << -1;
}

void TestVersion::compare()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);

    const Version a(left);
    const Version b(right);
    // The expected answers follow from the sign of order. For "4.2.9" and "4.3.0" it is -1, so ==,
    // > and >= must be false and != true.
    QCOMPARE(a == b, order == 0);
    QCOMPARE(a != b, order != 0);
    QCOMPARE(a > b, order > 0);
    QCOMPARE(a >= b, order >= 0);
    // There is no less-than: the operands swap.
    QCOMPARE(b > a, order < 0);
    QCOMPARE(b >= a, order <= 0);
}

void TestVersion::assignment()
{
    Version v;
    QCOMPARE(v.toString(), QStringLiteral("0.0.0"));
    // This assigns a text, not a Version; the parts missing in it must come out as 0.
    v = QStringLiteral("4.3");
    QCOMPARE(v.toString(), QStringLiteral("4.3.0"));
    const Version copy(v);
    QVERIFY(copy == v);
    Version other(QStringLiteral("1.2.3"));
    // The old value has no zero part, so a part that the assignment left out would show: 4.3.3
    // instead of 4.3.0.
    other = copy;
    QCOMPARE(other.toString(), QStringLiteral("4.3.0"));
}

VT_TEST_MAIN_CORE(TestVersion)
#include "tst_version.moc"
