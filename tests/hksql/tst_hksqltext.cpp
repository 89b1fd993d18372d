// The text helpers of the SQL shell: fields padded and cut by the columns a terminal shows; the
// statement file read line by line within its bound and as valid UTF-8, and statements collected
// as the product's client reads them, with a NUL in them.

#include "ISQLCollector.h"
#include "ISQLInput.h"
#include "ISQLText.h"
#include "ISQLValueText.h"
#include "VtTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

// Runs fixed inputs through the SQL shell's text helpers and compares the result with text written
// out by hand: padding and cutting, literals, file reading, and splitting into statements. A slot
// whose name ends in _data fills a table of named rows, and Qt Test runs the slot of the same name
// once for each row, with QFETCH taking the row's values by column name. Two slots hold their
// inputs directly instead. The class has no fields, and the helper objects are created inside the
// slots, so no slot depends on another having run first.
class TestHksqlText : public QObject
{
    Q_OBJECT

private slots:
    void field_data()
    {
        // The values streamed into a row must follow the columns in number, order and type, and
        // the names and types must match the QFETCH calls in field(); Qt Test checks this when the
        // test runs, not when it is compiled.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ASCII padded") << "Oslo" << 6 << "Oslo  ";
        QTest::newRow("ASCII cut") << "Stockholm" << 5 << "Stock";
        QTest::newRow("Latin letters count one") << "Malmö" << 7 << "Malmö  ";
        QTest::newRow("Latin cut after the letter") << "Zoë Ünal" << 3 << "Zoë";
        QTest::newRow("Cyrillic") << "Київ" << 6 << "Київ  ";
        QTest::newRow("wide characters count two") << "山田太郎" << 9 << "山田太郎 ";
        // The first two characters fill 4 of the 5 columns and the third would need 6, so the cut
        // falls after the second and one space makes up the fifth column.
        QTest::newRow("a wide character is never cut in half") << "山田太郎" << 5 << "山田 ";
        QTest::newRow("full-width Latin") << "Ｆｕｌｌ" << 4 << "Ｆｕ";
        // Seven letters and spaces take a column, the two marks take none, so two spaces reach 9.
        // Counting code points would give 9 already and add no padding.
        QTest::newRow("combining marks count nothing")
            << "Zoe\u0308 Une\u0301" << 9 << "Zoe\u0308 Une\u0301  ";
        // The width of 3 is used up at the "e", yet the mark after it still belongs to the field.
        // The cut has to look past zero-width characters and stop at the "x".
        QTest::newRow("a mark stays with its letter") << "Zoe\u0308x" << 3 << "Zoe\u0308";
        QTest::newRow("Hangul syllables") << "한국어" << 6 << "한국어";
        // The emoji is four bytes in UTF-8 but two columns wide: 1 + 2 = 3 fills the field, and
        // the "b" is dropped.
        QTest::newRow("character outside the BMP") << "a😀b" << 3 << "a😀";
        QTest::newRow("zero width") << "山" << 0 << "";
        // A width of zero or less gives an empty field, not the whole text.
        QTest::newRow("negative width") << "abc" << -3 << "";
    }

    void field()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // The bar stands for text already in the buffer: the helper must append after it, so a
        // call that overwrote the string would fail the comparison.
        std::string out = "|";
        isqltext::appendField(&out, text.toStdString(), width);
        QCOMPARE(QString::fromStdString(out), QLatin1Char('|') + expected);
    }

    // Unlike appendField, appendPadded treats the width as a minimum. Two wide characters take 4
    // columns and get two spaces to reach 6; four of them take 8 and stay whole.
    void paddedToAtLeast()
    {
        std::string out;
        isqltext::appendPadded(&out, "東京", 6);
        QCOMPARE(QString::fromStdString(out), QStringLiteral("東京  "));
        out.clear();
        isqltext::appendPadded(&out, "東京都市", 6);
        QCOMPARE(QString::fromStdString(out), QStringLiteral("東京都市"));
    }

    // A value is whole and padded to its field, or, when it is wider than the limit asked for, cut
    // on whole characters to one column less than the limit and ended by the mark.
    void cell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        const QString mark(QLatin1Char(isqltext::cCutMark));
        QTest::newRow("padded") << "Oslo" << 6 << 0 << "Oslo  ";
        // A limit of 0 means no limit, so a value wider than its field pushes past it instead of
        // losing text.
        QTest::newRow("wider than the field, no limit") << "Stockholm" << 5 << 0 << "Stockholm";
        QTest::newRow("wider than the field, within the limit") << "Stockholm" << 5 << 10 << "Stockholm";
        QTest::newRow("as wide as the limit") << "Stockholm" << 9 << 9 << "Stockholm";
        QTest::newRow("cut at the limit") << "Stockholm" << 5 << 5 << "Stoc" + mark;
        // The limit and the width work one after the other: 4 letters and the mark make the 5
        // columns of the limit, then three spaces fill the field of 8.
        QTest::newRow("cut, then padded") << "Stockholm" << 8 << 5 << "Stoc" + mark + "   ";
        // One column of the 6 is kept for the mark, leaving 5. Two wide characters use 4 of them,
        // the mark is the fifth column and a space the sixth.
        QTest::newRow("a wide character is not cut in half") << "山田太郎" << 6 << 6 << "山田" + mark + " ";
        // With a limit of one the mark takes the single column, and nothing of the value is left.
        QTest::newRow("limit of one") << "abc" << 1 << 1 << mark;
        QTest::newRow("long value whole") << QString(500, QLatin1Char('x')) << 300 << 0 << QString(500, QLatin1Char('x'));
    }

    void cell()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        std::string out = "|";
        isqltext::appendCell(&out, text.toStdString(), width, limit);
        QCOMPARE(QString::fromStdString(out), QLatin1Char('|') + expected);
    }

    // Bytes as each product's client shows them, and as literals it reads back.
    void bytesOfProducts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("literal");
        // In an E'' string a doubled backslash is read as one, so the server gets \x00FF275C, its
        // hex form for bytes. The shown form has lower-case digits, the literal upper-case ones.
        QTest::newRow("PostgreSQL") << "PostgreSQL" << QByteArray("\\x00ff275c") << QByteArray("E'\\\\x00FF275C'");
        QTest::newRow("MariaDB") << "MariaDB" << QByteArray("0x00FF275C") << QByteArray("X'00FF275C'");
        QTest::newRow("MySQL") << "MySQL" << QByteArray("0x00FF275C") << QByteArray("X'00FF275C'");
        QTest::newRow("SQLite") << "SQLite" << QByteArray("X'00FF275C'") << QByteArray("X'00FF275C'");
        // A name without a form of its own is shown as bare hex digits, and its literal takes the
        // X'' form.
        QTest::newRow("other") << "Oracle" << QByteArray("00FF275C") << QByteArray("X'00FF275C'");
    }

    void bytesOfProducts()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, literal);
        const ISQLValueText values(ISQLValueText::getProduct(name.toStdString()));
        // The length is passed because the first byte is a NUL, which would otherwise end the
        // string at once. The quote (27) and backslash (5C) would need escaping in a text literal;
        // as hex digits they need none.
        const std::string bytes("\x00\xFF'\\", 4);
        std::string out;
        values.appendBytes(&out, bytes);
        QCOMPARE(QByteArray::fromStdString(out), shown);
        out.clear();
        values.appendBinaryLiteral(&out, bytes);
        QCOMPARE(QByteArray::fromStdString(out), literal);
    }

    // String literals: the quote text doubled; a backslash doubled and a NUL written as \0 where
    // the session takes backslashes as escapes.
    void stringLiterals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("escapes");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("literal");
        // The NUL is added as a separate character, since building a QByteArray from a plain C
        // string stops at the first NUL.
        const QByteArray awkward = QByteArray("it's \"back\\slash\"") + '\0' + "end";
        QTest::newRow("MariaDB") << "MariaDB" << true << "'" << awkward
                                 << QByteArray("'it''s \"back\\\\slash\"\\0end'");
        QTest::newRow("MariaDB without escapes")
            << "MariaDB" << false << "'" << awkward << QByteArray("'it''s \"back\\slash\"") + '\0' + "end'";
        // What is doubled depends on the quote passed in: here the double quotes are doubled and
        // the apostrophe stays single, the reverse of the first row.
        QTest::newRow("MariaDB in double quotes")
            << "MariaDB" << true << "\"" << awkward << QByteArray("\"it's \"\"back\\\\slash\"\"\\0end\"");
        // With escapes on, a carriage return is written as backslash and "r", while the line feed
        // after it stays a raw byte.
        QTest::newRow("MariaDB, a carriage return") << "MariaDB" << true << "'" << QByteArray("a\r\nb")
                                                    << QByteArray("'a\\r\nb'");
        QTest::newRow("PostgreSQL") << "PostgreSQL" << false << "'" << QByteArray("a\\b'c")
                                    << QByteArray("'a\\b''c'");
        QTest::newRow("PostgreSQL without standard strings")
            << "PostgreSQL" << true << "'" << QByteArray("a\\b'c") << QByteArray("'a\\\\b''c'");
        QTest::newRow("SQLite") << "SQLite" << false << "'" << QByteArray("a\\b'c") << QByteArray("'a\\b''c'");
        // The quote is matched as a whole: "<>" inside the text is doubled, but the lone "<"
        // before "c" is left as it is.
        QTest::newRow("quote text of two characters")
            << "SQLite" << false << "<>" << QByteArray("a<>b<c") << QByteArray("<>a<><>b<c<>");
        QTest::newRow("empty") << "SQLite" << false << "'" << QByteArray("") << QByteArray("''");
    }

    void stringLiterals()
    {
        QFETCH(QString, name);
        QFETCH(bool, escapes);
        QFETCH(QString, quote);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, literal);
        ISQLValueText values(ISQLValueText::getProduct(name.toStdString()));
        // Escaping is set apart from the product, because it belongs to the session: the MariaDB
        // and PostgreSQL rows are given with it both on and off.
        values.setBackslashEscapes(escapes);
        std::string out;
        values.appendStringLiteral(&out, text.toStdString(), quote.toStdString());
        QCOMPARE(QByteArray::fromStdString(out), literal);
    }

    // The text as a whole must be a plain decimal number. A point may lack digits on one side but
    // not on both, and the last accepted row, 2^64 - 1, is too large for a signed 64-bit integer,
    // so the check cannot rest on such a conversion.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        for (const char* yes : {"0", "-1", "+2", "3.25", ".5", "5.", "1e10", "-1.5E-300", "18446744073709551615"})
            QTest::addRow("%s", yes) << QString::fromLatin1(yes) << true;
        // An exponent needs digits after it and a mantissa before it, and spaces around a number
        // are not trimmed away. Words such as NaN and Infinity are refused, although common
        // parsing functions take them.
        for (const char* no : {"", "-", ".", "NaN", "Infinity", "-Infinity", "1e", "1e+", "$1.00", "1,5", "0x1F", " 1",
                 "1 ", "e5", "1.2.3"})
            QTest::addRow("not %s", no) << QString::fromLatin1(no) << false;
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(ISQLValueText::getIsNumber(text.toStdString()), number);
    }

    void sqliteReals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        // Fifteen digits round the largest double up, from 1.7976931348623157e+308 to
        // 1.79769313486232e+308, which is beyond the range and would be read back as infinity. The
        // seventeen-digit form restores the value.
        QTest::newRow("largest") << "1.79769313486232e+308" << "1.7976931348623157e+308";
        QTest::newRow("smallest") << "-1.79769313486232e+308" << "-1.7976931348623157e+308";
        // SQL has no number literal for infinity in SQLite, so one that overflows to it, 1e999, is
        // used.
        QTest::newRow("infinity") << "Inf" << "1e999";
        QTest::newRow("minus infinity") << "-Inf" << "-1e999";
        QTest::newRow("plain") << "1.1" << "1.1";
        QTest::newRow("tiny") << "4.94065645841247e-324" << "4.94065645841247e-324";
        QTest::newRow("text") << "abc" << "abc";
    }

    void sqliteReals()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(QString::fromStdString(ISQLValueText::getSQLiteReal(text.toStdString())), literal);
    }

    // PostgreSQL's query that reads the marked columns as the server's text: only for one query
    // that changes and stores nothing.
    void textQuery_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("query");
        // The CASE keeps NULL apart from empty text, since format with %s turns a NULL into an
        // empty string. The new names c1 and c2 let the outer query address columns whose own
        // names may be missing or repeated. QString::arg fills %1 and leaves %s alone.
        const QString two = QStringLiteral(
            "SELECT hk_q.c1, CASE WHEN hk_q.c2 IS NULL THEN NULL ELSE format('%s', hk_q.c2) END FROM (\n%1\n) AS "
            "hk_q (c1, c2)");
        QTest::newRow("select") << "select a, b from t order by a" << two.arg("select a, b from t order by a");
        // The line break before the closing parenthesis ends the comment; on one line, "-- last"
        // would swallow the parenthesis and the rest of the query.
        QTest::newRow("a comment at the end stays inside")
            << "select a, b from t -- last" << two.arg("select a, b from t -- last");
        QTest::newRow("values") << "VALUES (1, date '2000-01-01')" << two.arg("VALUES (1, date '2000-01-01')");
        QTest::newRow("table") << "table t" << two.arg("table t");
        QTest::newRow("with") << "with x as (select 1, now()) select * from x"
                              << two.arg("with x as (select 1, now()) select * from x");
        QTest::newRow("words in quotes count for nothing")
            << "select 'insert', $$delete$$ /* update */" << two.arg("select 'insert', $$delete$$ /* update */");
        // The first word does not settle the matter: the WITH query above is wrapped, while this
        // one deletes rows inside its WITH part and gets an empty result, which stands for no
        // query.
        QTest::newRow("changes data") << "with d as (delete from t returning *) select * from d" << "";
        QTest::newRow("locks rows") << "select a, b from t for update" << "";
        QTest::newRow("shares rows") << "select a, b from t for share" << "";
        QTest::newRow("stores rows") << "select a, b into u from t" << "";
        QTest::newRow("two statements") << "select 1, 2; select 3, 4" << "";
        QTest::newRow("insert returning") << "insert into t values (1) returning a, b" << "";
        QTest::newRow("explain") << "explain select a, b from t" << "";
        QTest::newRow("call") << "call p(1, 2)" << "";
    }

    void textQuery()
    {
        QFETCH(QString, statement);
        QFETCH(QString, query);
        // The two flags mark the second column alone, so c1 is passed through bare and c2 goes
        // through format. They also set the number of names: "table t" gets c1 and c2 though it
        // lists no columns.
        QCOMPARE(QString::fromStdString(ISQLValueText::getTextQuery(statement.toStdString(), {false, true})), query);
    }

    void displayWidth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("ASCII") << QByteArray("Malmo") << 5;
        // Width is neither bytes nor characters in general: this text has 7 bytes and 5 columns,
        // while the three characters of the "wide" row have 9 bytes and 6 columns.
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
        // The bound applies to the line without its end: 100 bytes followed by a carriage return
        // and line feed still pass.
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
        // readLine returns false both at the end of the file and on an error, so getError is what
        // tells them apart; it is empty after a normal end.
        while (input.readLine(&line))
            ++read;
        QCOMPARE(read, lines);
        QCOMPARE(QString::fromStdString(input.getError()), error);
        // Once reading has stopped it stays stopped: a further call must not pick up the text
        // after the refused line.
        QVERIFY(!input.readLine(&line));
        // 64 * 1048576 = 67108864 bytes, checked here apart from the limit of 100 that was set on
        // this one input.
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
        // Successive arg calls fill the lowest marker left, so the values are given in the order
        // line, byte, byte value.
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
        // The fault is reported at the byte that starts the broken character, number 3, and not at
        // the line feed where the missing byte is noticed.
        QTest::newRow("cut short by a line end")
            << QByteArray("ab\xE2\x82\ncd\n") << "" << 0 << at.arg(1).arg(3).arg("0xE2");
        QTest::newRow("cut short by the end of the file")
            << QByteArray("x\nab\xE2\x82") << "" << 1 << at.arg(2).arg(3).arg("0xE2");
        // After 65535 letters, the first byte of the euro sign is the last one of the first 64 KiB
        // and its other two lie beyond. A reader that checked such blocks separately would refuse
        // a valid character.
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
        // Rows with an empty encoding skip the call, so they test what an input does when none was
        // chosen: it checks for UTF-8.
        if (!encoding.isEmpty())
            QVERIFY(input.setEncoding(encoding.toLatin1().constData()));
        std::string reason;
        QVERIFY(input.openFile(QFile::encodeName(name).constData(), &reason));
        std::string line;
        // Gathers the lines for the check below. fromStdString decodes UTF-8 and turns malformed
        // bytes into the replacement character, so that check also finds raw bad bytes. The
        // Latin-1 row therefore passes only if its letter was converted to UTF-8.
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
        // The comment's text is removed but its line break stays, hence the leading line break in
        // the first statement. The later ones have none, as the rest of a line after its
        // terminator is dropped.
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
        // In a plain PostgreSQL string the backslash is an ordinary character and the next
        // apostrophe closes the string. After E it escapes that apostrophe, and the string runs on
        // to the following one.
        QTest::newRow("backslash in a PostgreSQL string")
            << pg << QStringList {"select 'C:\\';\n", "select E'it\\'s';\n"}
            << QStringList {"select 'C:\\'", "select E'it\\'s'"} << "";
        // The terminator inside the body ends nothing, so no statement is run and getOpen gives
        // the tag that is still to be closed.
        QTest::newRow("open body") << pg << QStringList {"do $x$ begin\n", "  perform 1;\n"} << QStringList {}
                                   << "$x$";
        QTest::newRow("no dollar quotes")
            << standard << QStringList {"select $$a;$$;\n"} << QStringList {"select $$a", "$$"} << "";
        QTest::newRow("white space only is not run")
            << standard << QStringList {"select 1; ;\n", " ;\n"} << QStringList {"select 1"} << "";
        QTest::newRow("text after the last terminator dropped")
            << standard << QStringList {"select 1; select\n", "2;\n"} << QStringList {"select 1", "2"} << "";
        // The apostrophe inside the comment opens no quote, so the comment is what remains open,
        // even though a statement was completed on the same line.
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
            // Text is dropped only after a line for which doCollect returns true. A line inside a
            // function body or block comment must return false, or the beginning of its statement
            // would be lost before the next line arrives.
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
        // The length of 24 covers the whole line, NUL and line feed included; without it the
        // string would end after "select 'a".
        QVERIFY(collector.doCollect(std::string("select 'a\0b'; select 2;\n", 24), run));
        QCOMPARE(statements.size(), size_t(2));
        QCOMPARE(statements[0], std::string("select 'a\0b'", 12));
        // The space after the first terminator is kept, because nothing is trimmed between two
        // statements on one line.
        QCOMPARE(statements[1], std::string(" select 2"));
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the moc output has
// to be included here, after the class is complete.
VT_TEST_MAIN_CORE(TestHksqlText)
#include "tst_hksqltext.moc"
