// The text helpers of the SQL shell: fields padded and cut by the columns a terminal shows; the
// statement file read line by line within its bound and as valid UTF-8, and statements collected
// as the product's client reads them, with a NUL in them.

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

    // A file read as UTF-8 is refused at its first byte that is not UTF-8: the lines before it
    // are handed out, the error names the line and the byte (counted from 1) and the byte's value,
    // and nothing of that line or after it is read. Other encodings read any byte.
    void notUtf8_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("error");
        const QString at = QStringLiteral("Line %1 of the file is not valid UTF-8 at byte %2 (%3)");
        const QByteArray chunk(65535, 'a');
        QTest::newRow("Latin-1 letter") << QByteArray("select 1;\nselect 'caf\xE9';\nselect 3;\n") << "" << 1
                                        << at.arg(2).arg(12).arg("0xE9");
        QTest::newRow("valid letters") << QByteArray("select 'Grüße €';\n") << "" << 1 << "";
        QTest::newRow("overlong form")
            << QByteArray("a\xC0\xAF\n") << "" << 0 << at.arg(1).arg(2).arg("0xC0");
        QTest::newRow("overlong three bytes")
            << QByteArray("ab\xE0\x80\xAF\n") << "" << 0 << at.arg(1).arg(3).arg("0xE0");
        QTest::newRow("surrogate") << QByteArray("x\n\xED\xA0\x80\n") << "" << 1
                                   << at.arg(2).arg(1).arg("0xED");
        QTest::newRow("above U+10FFFF")
            << QByteArray("\xF4\x90\x80\x80\n") << "" << 0 << at.arg(1).arg(1).arg("0xF4");
        QTest::newRow("lone continuation")
            << QByteArray("ok\nab\x80\n") << "" << 1 << at.arg(2).arg(3).arg("0x80");
        QTest::newRow("cut short by a line end")
            << QByteArray("ab\xE2\x82\ncd\n") << "" << 0 << at.arg(1).arg(3).arg("0xE2");
        QTest::newRow("cut short by the end of the file")
            << QByteArray("x\nab\xE2\x82") << "" << 1 << at.arg(2).arg(3).arg("0xE2");
        QTest::newRow("character across two reads") << chunk + "\xE2\x82\xAC\n"
                                                    << "" << 1 << "";
        QTest::newRow("broken across two reads") << chunk + "\xE2z\n"
                                                 << "" << 0 << at.arg(1).arg(65536).arg("0xE2");
        QTest::newRow("UTF-8 byte-order mark")
            << QByteArray("\xEF\xBB\xBFok\n\xE9\n") << "" << 1 << at.arg(2).arg(1).arg("0xE9");
        QTest::newRow("UTF-8 chosen")
            << QByteArray("ok\n\xE9\n") << "UTF-8" << 1 << at.arg(2).arg(1).arg("0xE9");
        QTest::newRow("Latin-1 chosen") << QByteArray("select 'caf\xE9';\n") << "ISO-8859-1" << 1 << "";
    }

    void notUtf8()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, encoding);
        QFETCH(int, lines);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("script.sql"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        ISQLInput input;
        if (!encoding.isEmpty())
            QVERIFY(input.setEncoding(encoding.toLatin1().constData()));
        std::string reason;
        QVERIFY(input.openFile(QFile::encodeName(name).constData(), &reason));
        std::string line;
        std::string text;
        int read = 0;
        while (input.readLine(&line)) {
            text += line;
            ++read;
        }
        QCOMPARE(read, lines);
        QCOMPARE(QString::fromStdString(input.getError()), error);
        // What was handed out is the file's text, never a replacement character.
        QVERIFY(QString::fromStdString(text).indexOf(QChar::ReplacementCharacter) < 0);
        QVERIFY(!input.readLine(&line));
    }

    // Statements are collected as the product's client reads them: a comment's apostrophe opens
    // no quote and its ";" ends nothing; a dollar-quoted body is one text where the product has
    // them (PostgreSQL), and is not where it has none. Text after a line's last terminator is
    // dropped, as ever.
    void collectAsTheClientReads_data()
    {
        QTest::addColumn<int>("syntax");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("open");
        const int pg = SQLSplitter::getSyntax(QStringLiteral("PG/SQL"));
        const int standard = SQLSplitter::SyntaxStandard;
        QTest::newRow("apostrophe in a line comment")
            << standard
            << QStringList {"-- it's a comment\n", "select 1;\n", "select 2; -- it's done\n", "select 3;\n"}
            << QStringList {"\nselect 1", "select 2", "select 3"} << "";
        QTest::newRow("block comment with a terminator")
            << standard << QStringList {"/* one; it's\n", "two */ select 1;\n"}
            << QStringList {"/* one; it's\ntwo */ select 1"} << "";
        QTest::newRow("function body")
            << pg
            << QStringList {"create function f() returns int as $$\n", "begin\n", "  return 1;\n", "end;\n",
                   "$$ language plpgsql;\n", "select f();\n"}
            << QStringList {"create function f() returns int as $$\nbegin\n  return 1;\nend;\n$$ language "
                            "plpgsql",
                   "select f()"}
            << "";
        QTest::newRow("backslash in a PostgreSQL string")
            << pg << QStringList {"select 'C:\\';\n", "select E'it\\'s';\n"}
            << QStringList {"select 'C:\\'", "select E'it\\'s'"} << "";
        QTest::newRow("open body") << pg << QStringList {"do $x$ begin\n", "  perform 1;\n"} << QStringList {}
                                   << "$x$";
        QTest::newRow("no dollar quotes")
            << standard << QStringList {"select $$a;$$;\n"} << QStringList {"select $$a", "$$"} << "";
        QTest::newRow("white space only is not run")
            << standard << QStringList {"select 1; ;\n", " ;\n"} << QStringList {"select 1"} << "";
        QTest::newRow("text after the last terminator dropped")
            << standard << QStringList {"select 1; select\n", "2;\n"} << QStringList {"select 1", "2"} << "";
        QTest::newRow("open comment")
            << standard << QStringList {"select 1; /* it's\n"} << QStringList {"select 1"} << "/*";
    }

    void collectAsTheClientReads()
    {
        QFETCH(int, syntax);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, statements);
        QFETCH(QString, open);
        ISQLCollector collector(";", syntax);
        QStringList collected;
        const auto run
            = [&](const std::string& statement) { collected << QString::fromStdString(statement); };
        for (const QString& line : std::as_const(lines)) {
            if (collector.doCollect(line.toStdString(), run))
                collector.doDropPending();
        }
        QCOMPARE(collected, statements);
        QCOMPARE(QString::fromStdString(collector.getOpen()), open);
    }

    // A NUL is part of its statement: it cuts neither the line nor the statements after it.
    void nulStaysInItsStatement()
    {
        ISQLCollector collector(";");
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
