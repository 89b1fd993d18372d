// The text helpers of the SQL shell: fields padded and cut by the columns a terminal shows.

#include "ISQLText.h"
#include "VtTest.h"

class TestHksqlText : public QObject
{
    Q_OBJECT

private slots:
    void field_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ASCII padded") << "Oslo" << 6 << "Oslo  ";
        QTest::newRow("ASCII cut") << "Stockholm" << 5 << "Stock";
        QTest::newRow("Latin letters count one") << "Malmö" << 7 << "Malmö  ";
        QTest::newRow("Latin cut after the letter") << "Zoë Ünal" << 3 << "Zoë";
        QTest::newRow("Cyrillic") << "Київ" << 6 << "Київ  ";
        QTest::newRow("wide characters count two") << "山田太郎" << 9 << "山田太郎 ";
        QTest::newRow("a wide character is never cut in half") << "山田太郎" << 5 << "山田 ";
        QTest::newRow("full-width Latin") << "Ｆｕｌｌ" << 4 << "Ｆｕ";
        QTest::newRow("combining marks count nothing")
            << "Zoe\u0308 Une\u0301" << 9 << "Zoe\u0308 Une\u0301  ";
        QTest::newRow("a mark stays with its letter") << "Zoe\u0308x" << 3 << "Zoe\u0308";
        QTest::newRow("Hangul syllables") << "한국어" << 6 << "한국어";
        QTest::newRow("character outside the BMP") << "a😀b" << 3 << "a😀";
        QTest::newRow("zero width") << "山" << 0 << "";
        QTest::newRow("negative width") << "abc" << -3 << "";
    }

    void field()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        std::string out = "|";
        isqltext::appendField(&out, text.toStdString(), width);
        QCOMPARE(QString::fromStdString(out), QLatin1Char('|') + expected);
    }

    void paddedToAtLeast()
    {
        std::string out;
        isqltext::appendPadded(&out, "東京", 6);
        QCOMPARE(QString::fromStdString(out), QStringLiteral("東京  "));
        out.clear();
        isqltext::appendPadded(&out, "東京都市", 6);
        QCOMPARE(QString::fromStdString(out), QStringLiteral("東京都市"));
    }

    void displayWidth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("ASCII") << QByteArray("Malmo") << 5;
        QTest::newRow("two-byte letters") << QByteArray("Grüße") << 5;
        QTest::newRow("wide") << QByteArray("日本語") << 6;
        QTest::newRow("emoji") << QByteArray("😀") << 2;
        QTest::newRow("zero-width joiner") << QByteArray("a\u200Db") << 2;
        // Bytes that start no well-formed sequence count one each and do not swallow what follows.
        QTest::newRow("broken sequence") << QByteArray("\xE6\x97z") << 3;
        QTest::newRow("lone continuation") << QByteArray("\x80\x80") << 2;
    }

    void displayWidth()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QCOMPARE(isqltext::displayWidth(text.toStdString()), width);
    }
};

VT_TEST_MAIN_CORE(TestHksqlText)
#include "tst_hksqltext.moc"
