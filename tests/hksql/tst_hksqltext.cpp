// The text helpers of the SQL shell: fields padded and cut by the columns a terminal shows; the
// statement file read line by line within its bound, and statements collected with a NUL in them.

#include "ISQLCollector.h"
#include "ISQLInput.h"
#include "ISQLText.h"
#include "VtTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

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

    // A line longer than the bound ends the reading with an error that names it; the lines before
    // it are handed out, and a line as long as the bound is one of them. A line without any end
    // (a file of one endless line) is not read further than the bound.
    void lineBound_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("lines"); // handed out before the end
        QTest::addColumn<QString>("error");

        const QByteArray full(100, 'x');
        QTest::newRow("as long as the bound") << "a\n" + full + "\r\nb\n" << 3 << QString();
        QTest::newRow("one byte longer") << "a\n" + full
                + "y\nb\n" << 1 << QStringLiteral("Line 2 of the file is longer than 100 bytes");
        QTest::newRow("no line end at all") << QByteArray(1 << 20, '\0') << 0
                                            << QStringLiteral("Line 1 of the file is longer than 100 bytes");
    }

    void lineBound()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, lines);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("script.sql"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        ISQLInput input;
        input.setLineLimit(100);
        std::string reason;
        QVERIFY(input.openFile(QFile::encodeName(name).constData(), &reason));
        std::string line;
        int read = 0;
        while (input.readLine(&line))
            ++read;
        QCOMPARE(read, lines);
        QCOMPARE(QString::fromStdString(input.getError()), error);
        QVERIFY(!input.readLine(&line));
        QCOMPARE(ISQLInput::nMaxLineBytes, size_t(64) << 20);
    }

    // A NUL is part of its statement: it cuts neither the line nor the statements after it.
    void nulStaysInItsStatement()
    {
        ISQLCollector collector(';');
        std::vector<std::string> statements;
        const auto run = [&](const std::string& statement) { statements.push_back(statement); };
        QVERIFY(collector.doCollect(std::string("select 'a\0b'; select 2;\n", 24), run));
        QCOMPARE(statements.size(), size_t(2));
        QCOMPARE(statements[0], std::string("select 'a\0b'", 12));
        QCOMPARE(statements[1], std::string(" select 2"));
    }
};

VT_TEST_MAIN_CORE(TestHksqlText)
#include "tst_hksqltext.moc"
