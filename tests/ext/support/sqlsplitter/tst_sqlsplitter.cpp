// Splitting scripts into statements (whole, or a line at a time), deciding which statements may be
// bound and finding their placeholders, per dialect: quotes, comments, dollar quoting, back quotes
// and hash comments.
#include "SQLSplitter.h"
#include "VtTest.h"

// Most tests here are pairs: a slot ending in _data fills a table, and the slot of the same name
// runs once per row. The rows of split_data serve twice, for whole scripts in split and for single
// lines in splitByLines, so a row added there has to hold for both ways of reading.
class TestSqlSplitter : public QObject
{
    Q_OBJECT

private slots:
    // A syntax is a set of flags joined by "|". A single flag is cast to int so that both sides of
    // the comparison have the same type, while joined flags already are an int.
    void syntaxOfModes()
    {
        QCOMPARE(SQLSplitter::getSyntax(QStringLiteral("PG/SQL")),
            SQLSplitter::SyntaxDollarQuotes | SQLSplitter::SyntaxEStrings
                | SQLSplitter::SyntaxNestedComments);
        QCOMPARE(SQLSplitter::getSyntax(QStringLiteral("SQL")), int(SQLSplitter::SyntaxDollarQuotes));
        QCOMPARE(SQLSplitter::getSyntax(QStringLiteral("MY/SQL")),
            SQLSplitter::SyntaxBackQuotes | SQLSplitter::SyntaxHashComments | SQLSplitter::SyntaxDelimiter);
        QCOMPARE(SQLSplitter::getSyntax(QStringLiteral("PL/SQL")),
            SQLSplitter::SyntaxSlashUnits | SQLSplitter::SyntaxNoBackslash);
        QCOMPARE(SQLSplitter::getSyntax(QStringLiteral("MSS/SQL")),
            SQLSplitter::SyntaxGoBatches | SQLSplitter::SyntaxBrackets | SQLSplitter::SyntaxNoBackslash);
        QCOMPARE(SQLSplitter::getSyntax(QStringLiteral("DB2/SQL")), int(SQLSplitter::SyntaxStandard));
    }

    // A product's client reads a script in its mode's syntax; only MySQL's and MariaDB's take a
    // backslash as an escape in every quote.
    void syntaxOfProducts()
    {
        // Compared with the mode tests above, PostgreSQL gains SyntaxNoBackslash here. SQLite has
        // just that flag, although getModeOfProduct gives it an empty mode.
        QCOMPARE(SQLSplitter::getSyntaxOfProduct(QStringLiteral("MariaDB")),
            SQLSplitter::SyntaxBackQuotes | SQLSplitter::SyntaxHashComments | SQLSplitter::SyntaxDelimiter);
        QCOMPARE(SQLSplitter::getSyntaxOfProduct(QStringLiteral("MySQL")),
            SQLSplitter::getSyntaxOfProduct(QStringLiteral("MariaDB")));
        QCOMPARE(SQLSplitter::getSyntaxOfProduct(QStringLiteral("PostgreSQL")),
            SQLSplitter::SyntaxDollarQuotes | SQLSplitter::SyntaxEStrings | SQLSplitter::SyntaxNoBackslash
                | SQLSplitter::SyntaxNestedComments);
        QCOMPARE(
            SQLSplitter::getSyntaxOfProduct(QStringLiteral("SQLite")), int(SQLSplitter::SyntaxNoBackslash));
        QCOMPARE(SQLSplitter::getSyntaxOfProduct(QStringLiteral("Oracle")),
            SQLSplitter::SyntaxSlashUnits | SQLSplitter::SyntaxNoBackslash);
        QStringList statements;
        // Without backslash escapes the quote after the backslash closes the string, so both
        // semicolons outside the quotes split and three pieces come out.
        SQLSplitter::doSplit(QStringLiteral("insert into t values ('C:\\'); select \"a\\\"; x"), statements,
            SQLSplitter::getSyntaxOfProduct(QStringLiteral("SQLite")));
        QCOMPARE(statements, (QStringList {"insert into t values ('C:\\')", " select \"a\\\"", " x"}));
        // doSplit appends to the list it is given, so the statements of the first script have to
        // go.
        statements.clear();
        // Here the backslash does escape: the quote in "it\'s" stays inside the string, and so
        // does the semicolon after it.
        SQLSplitter::doSplit(QStringLiteral("select 'it\\'s;'; x"), statements,
            SQLSplitter::getSyntaxOfProduct(QStringLiteral("MariaDB")));
        QCOMPARE(statements, (QStringList {"select 'it\\'s;'", " x"}));
    }

    // The statements are compared exactly, white space included. The terminator itself is in no
    // statement, while blanks and new lines around a statement stay with it.
    void split_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");

        QTest::newRow("second keeps its blank")
            << "SQL"
            << "select 1; select 2" << QStringList {"select 1", " select 2"};
        // A rest without a terminator is handed on at the end of the script if it holds more than
        // white space. The next row shows that such a rest is not trimmed.
        QTest::newRow("blank rest dropped") << "SQL"
                                            << "select 1;\n\n"
                                            << QStringList {"select 1"};
        QTest::newRow("rest kept untrimmed") << "SQL"
                                             << "a;\n b \n"
                                             << QStringList {"a", "\n b \n"};
        // The piece between the two semicolons is empty but terminated, so it counts, unlike a
        // blank rest.
        QTest::newRow("empty statement handed on") << "SQL"
                                                   << "a;;b" << QStringList {"a", "", "b"};
        QTest::newRow("empty text") << "SQL"
                                    << "" << QStringList {};
        QTest::newRow("white space only") << "SQL"
                                          << " \n\t " << QStringList {};
        QTest::newRow("semicolon in single quotes")
            << "SQL"
            << "select ';' from t; x" << QStringList {"select ';' from t", " x"};
        QTest::newRow("semicolon in double quotes")
            << "SQL"
            << "select \";\" from t; x" << QStringList {"select \";\" from t", " x"};
        QTest::newRow("single quote in double quotes")
            << "SQL"
            << "select \"it's\"; x" << QStringList {"select \"it's\"", " x"};
        // The two quotes in the middle do not leave the string, so the semicolon before the last
        // quote is still text. The blank before the second semicolon stays in the statement.
        QTest::newRow("doubled quotes") << "SQL"
                                        << "select 'it''s;' ; x" << QStringList {"select 'it''s;' ", " x"};
        // After C++ unescaping the string holds two backslashes. The first escapes the second, so
        // the quote behind them closes the string. Looking just at the character before the quote
        // would miss that.
        QTest::newRow("escaped backslash ends no quote")
            << "MY/SQL"
            << "select 'C:\\\\'; select \"a\\\\\"; x"
            << QStringList {"select 'C:\\\\'", " select \"a\\\\\"", " x"};
        // PostgreSQL's strings take a backslash as it stands; only E'...' strings escape with it.
        QTest::newRow("postgresql backslash as it stands")
            << "PG/SQL"
            << "select 'C:\\'; select \"a\\\"; select e'it\\'s;' ; x"
            << QStringList {"select 'C:\\'", " select \"a\\\"", " select e'it\\'s;' ", " x"};
        // The e before the quote is the last letter of the word "name" and not the prefix of an E
        // string, so the backslash escapes nothing and the quote after it closes.
        QTest::newRow("postgresql name ending in e")
            << "PG/SQL"
            << "select name'a\\'; x" << QStringList {"select name'a\\'", " x"};
        // Mode "SQL" lacks SyntaxNoBackslash, so the escaped quote keeps the string open past the
        // first semicolon.
        QTest::newRow("backslash keeps the quote")
            << "SQL"
            << "select 'a\\';b' ; c" << QStringList {"select 'a\\';b' ", " c"};
        QTest::newRow("unterminated quote") << "SQL"
                                            << "select 'a; b" << QStringList {"select 'a; b"};
        // A line comment is cut from its dashes up to the new line, which stays to keep the words
        // on both sides apart. The semicolon and the lone apostrophe in it have no effect.
        QTest::newRow("line comment dropped")
            << "SQL"
            << "select 1 -- a;b 'x\nfrom t" << QStringList {"select 1 \nfrom t"};
        QTest::newRow("comment on the last line") << "SQL"
                                                  << "select 1 -- end" << QStringList {"select 1 "};
        // Once the comment is cut, a new line is left. The semicolon ends it, so it is handed on
        // although it is blank.
        QTest::newRow("comment only piece") << "SQL"
                                            << "-- only\n;select 1" << QStringList {"\n", "select 1"};
        QTest::newRow("dashes in quotes") << "SQL"
                                          << "select '--x' from t" << QStringList {"select '--x' from t"};
        // Recognising a comment takes a look at the character after the dash. At the end of the
        // text there is none, and the dash must still reach the statement.
        QTest::newRow("single dash at the end") << "SQL"
                                                << "select 1 -" << QStringList {"select 1 -"};
        QTest::newRow("semicolon in block comment")
            << "SQL"
            << "select /* a; b */ 1; select 2" << QStringList {"select /* a; b */ 1", " select 2"};
        QTest::newRow("quote in block comment")
            << "SQL"
            << "select /* it's */ 1; select 2" << QStringList {"select /* it's */ 1", " select 2"};
        // Block comments are kept in the statement, unlike line comments, since Oracle reads its
        // optimizer hints from them.
        QTest::newRow("hint kept") << "PL/SQL"
                                   << "select /*+ index(t i) */ * from t; x"
                                   << QStringList {"select /*+ index(t i) */ * from t", " x"};
        QTest::newRow("dashes in block comment")
            << "SQL"
            << "select /* -- */ 1; x" << QStringList {"select /* -- */ 1", " x"};
        // PostgreSQL nests block comments: a "/*" inside one opens another, and the comment ends
        // only with the "*/" of the outermost. MySQL, MariaDB, SQLite and the others end it at the
        // first "*/".
        QTest::newRow("postgresql nested block comment")
            << "PG/SQL"
            << "/* outer /* inner; with 'quote */ still comment; */ select 1; select 2"
            << QStringList {"/* outer /* inner; with 'quote */ still comment; */ select 1", " select 2"};
        QTest::newRow("postgresql nested block comment before a statement")
            << "PG/SQL"
            << "/* a /* b; */ c; */ select 7 as seven;"
            << QStringList {"/* a /* b; */ c; */ select 7 as seven"};
        // Splitting by lines has to carry the depth over the line ends: it is 1 after the first
        // line and 2 after the second.
        QTest::newRow("postgresql comments nested three deep over lines")
            << "PG/SQL"
            << "select 1 /* one\n /* two /* three; */\n two; it's */ one; */ as a;\nselect 2;\n"
            << QStringList {
                   "select 1 /* one\n /* two /* three; */\n two; it's */ one; */ as a", "\nselect 2"};
        // After the first comment the depth is back at 0, so the second one starts afresh and
        // needs two closing marks.
        QTest::newRow("postgresql comment closed and opened again")
            << "PG/SQL"
            << "select /* a */ 1 /* b /* c */ */; select 2"
            << QStringList {"select /* a */ 1 /* b /* c */ */", " select 2"};
        // The same text is one statement in PG/SQL. Here the comment is over at the first closing
        // mark, so the semicolon after "c" splits and the second closing mark is plain text of the
        // next statement.
        for (const char* mode : {"MY/SQL", "SQL", "", "PL/SQL"}) {
            QTest::addRow("block comments do not nest in \"%s\"", mode)
                << mode << "/* a /* b; */ c; */ select 7 as seven;"
                << QStringList {"/* a /* b; */ c", " */ select 7 as seven"};
        }
        // The semicolons of the body stand between the two $$ marks. The one after "plpgsql" is
        // the first outside them.
        QTest::newRow("dollar quoted body")
            << "PG/SQL"
            << "create function f() returns int as $$ begin return 1; end; $$ "
               "language plpgsql; select 1"
            << QStringList {"create function f() returns int as $$ begin return 1; end; $$ "
                            "language plpgsql",
                   " select 1"};
        QTest::newRow("tagged dollar quotes")
            << "PG/SQL"
            << "do $body$ begin raise notice 'a;b'; end $body$; select 2"
            << QStringList {"do $body$ begin raise notice 'a;b'; end $body$", " select 2"};
        // A dollar quote is closed by its own tag alone: inside $a$ the pair of $b$ marks is text
        // and opens nothing.
        QTest::newRow("other tag inside")
            << "PG/SQL"
            << "$a$ x $b$ ; $b$ y ; $a$; z" << QStringList {"$a$ x $b$ ; $b$ y ; $a$", " z"};
        QTest::newRow("quote inside dollar quotes")
            << "PG/SQL"
            << "select $$it's;$$; x" << QStringList {"select $$it's;$$", " x"};
        // Mode "SQL" knows dollar quotes, but a dollar directly after a name character belongs to
        // the name. Were $b$ or $$ taken as an opening, the semicolons after them would not split.
        QTest::newRow("dollar in a name") << "SQL"
                                          << "select a$b$ from t; select x$$y; z"
                                          << QStringList {"select a$b$ from t", " select x$$y", " z"};
        // A dollar followed by a digit opens no quote, so the semicolon after $1 still ends the
        // statement.
        QTest::newRow("positional parameter")
            << "PG/SQL"
            << "select $1; select $2" << QStringList {"select $1", " select $2"};
        QTest::newRow("no dollar quotes in mysql") << "MY/SQL"
                                                   << "select $$;$$" << QStringList {"select $$", "$$"};
        // The comment is cut like one with dashes: "a;b" goes, the new line stays, and the
        // semicolon on the next line ends the statement.
        QTest::newRow("hash comment in mysql")
            << "MY/SQL"
            << "select 1 # a;b\n; select 2" << QStringList {"select 1 \n", " select 2"};
        QTest::newRow("hash is text elsewhere")
            << "PL/SQL"
            << "select * from #tmp; select 2" << QStringList {"select * from #tmp", " select 2"};
        QTest::newRow("back quotes in mysql")
            << "MY/SQL"
            << "select `a;b` from t; x" << QStringList {"select `a;b` from t", " x"};
        QTest::newRow("back quotes are text elsewhere") << "SQL"
                                                        << "select `a;b`" << QStringList {"select `a", "b`"};

        // MySQL and MariaDB: DELIMITER lines, routine bodies.
        QTest::newRow("mysql delimiter lines")
            << "MY/SQL"
            << "DELIMITER $$\nCREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 2;\nEND$$\nDELIMITER ;\n"
               "SELECT 3;\n"
            << QStringList {"\nCREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 2;\nEND", "\nSELECT 3"};
        QTest::newRow("mysql delimiter in any case, two units")
            << "MY/SQL"
            << "delimiter //\ncreate trigger t before insert on x for each row begin set new.a = 1; "
               "set new.b = 2; end//\ncreate function f() returns int begin return 1; end//\ndelimiter "
               ";\nselect 1"
            << QStringList {"\ncreate trigger t before insert on x for each row begin set new.a = 1; set "
                            "new.b = 2; end",
                   "\ncreate function f() returns int begin return 1; end", "\nselect 1"};
        // The new terminator obeys the same rule as the semicolon: within quotes or back quotes it
        // is text, so the $$ after the last back quote is the one that ends the statement.
        QTest::newRow("mysql delimiter inside a string")
            << "MY/SQL"
            << "DELIMITER $$\nSELECT 'a$$b', `c$$d`$$\nDELIMITER ;"
            << QStringList {"\nSELECT 'a$$b', `c$$d`"};
        // DELIMITER is a command just where no statement has begun. Here "SELECT 1 AS x" is still
        // open, so the word is part of it and the semicolon ends both.
        QTest::newRow("mysql delimiter word in a statement")
            << "MY/SQL"
            << "SELECT 1 AS x\nDELIMITER ;" << QStringList {"SELECT 1 AS x\nDELIMITER "};
        // The body must run to the END that matches its first BEGIN. The END of CASE, END IF, END
        // WHILE and the END of the inner block all come earlier, each followed by more of the
        // body, and must not be taken for it. The DEFINER clause stands between CREATE and
        // PROCEDURE and must not hide the routine.
        QTest::newRow("mysql routine body without delimiter lines")
            << "MY/SQL"
            << "CREATE DEFINER=`root`@`%` PROCEDURE p(n INT)\nBEGIN\n  IF n > 0 THEN\n    SELECT CASE n WHEN "
               "1 "
               "THEN 'a;' ELSE 'b' END;\n  END IF;\n  WHILE n > 0 DO SET n = n - 1; END WHILE;\n  BEGIN "
               "SELECT 2; "
               "END;\nEND; SELECT 3"
            << QStringList {
                   "CREATE DEFINER=`root`@`%` PROCEDURE p(n INT)\nBEGIN\n  IF n > 0 THEN\n    SELECT CASE n "
                   "WHEN 1 THEN 'a;' ELSE 'b' END;\n  END IF;\n  WHILE n > 0 DO SET n = n - 1; END WHILE;\n  "
                   "BEGIN SELECT 2; END;\nEND",
                   " SELECT 3"};
        // This trigger has no BEGIN, so there is no block to wait for and its first semicolon ends
        // it.
        QTest::newRow("mysql trigger with a single statement")
            << "MY/SQL"
            << "CREATE TRIGGER t BEFORE INSERT ON x FOR EACH ROW SET NEW.a = 1; SELECT 1"
            << QStringList {"CREATE TRIGGER t BEFORE INSERT ON x FOR EACH ROW SET NEW.a = 1", " SELECT 1"};
        // What is created decides, not a name further on: this is a table, so no body is expected.
        // The BEGIN that follows stands alone and ends at its semicolon instead of opening a
        // block.
        QTest::newRow("mysql table named like a routine kind")
            << "MY/SQL"
            << "CREATE TABLE event (a INT); BEGIN; SELECT 1"
            << QStringList {"CREATE TABLE event (a INT)", " BEGIN", " SELECT 1"};

        // Oracle: PL/SQL units up to a "/" line, other statements up to ";".
        QTest::newRow("oracle unit and statements")
            << "PL/SQL"
            << "CREATE TABLE t (a NUMBER(10));\nCREATE OR REPLACE TRIGGER t_bi BEFORE INSERT ON t FOR EACH "
               "ROW\n"
               "BEGIN\n  :NEW.a := 1;\nEND;\n/\nINSERT INTO t VALUES (';');\n"
            << QStringList {"CREATE TABLE t (a NUMBER(10))",
                   "\nCREATE OR REPLACE TRIGGER t_bi BEFORE INSERT ON t FOR EACH ROW\nBEGIN\n  :NEW.a := "
                   "1;\nEND;\n",
                   "\nINSERT INTO t VALUES (';')"};
        // Semicolons, even one after END, do not end a unit. The slash line may have blanks around
        // the slash and may be the last line without a new line. Package, package body and type
        // all count as units.
        QTest::newRow("oracle END; followed by another unit")
            << "PL/SQL"
            << "CREATE PACKAGE pk AS\n  PROCEDURE p;\nEND pk;\n/\nCREATE PACKAGE BODY pk AS\n  PROCEDURE p "
               "IS "
               "BEGIN NULL; END;\nEND pk;\n  /  \nCREATE TYPE ty AS OBJECT (a NUMBER);\n/"
            << QStringList {"CREATE PACKAGE pk AS\n  PROCEDURE p;\nEND pk;\n",
                   "\nCREATE PACKAGE BODY pk AS\n  PROCEDURE p IS BEGIN NULL; END;\nEND pk;\n",
                   "\nCREATE TYPE ty AS OBJECT (a NUMBER);\n"};
        // Blocks without a CREATE are units too, whether they start with DECLARE or BEGIN and in
        // either case of letters.
        QTest::newRow("oracle anonymous blocks")
            << "PL/SQL"
            << "DECLARE\n  n NUMBER;\nBEGIN\n  n := 1;\nEND;\n/\nbegin null; end;\n/\n"
            << QStringList {"DECLARE\n  n NUMBER;\nBEGIN\n  n := 1;\nEND;\n", "\nbegin null; end;\n"};
        // A slash ends the unit just where it is alone on a line of code. Those in the string and
        // in the comment are text, and the one before "2" has more behind it, so it is a division.
        QTest::newRow("oracle slash inside strings and comments")
            << "PL/SQL"
            << "BEGIN\n  x := '\n/\n';\n  /*\n/\n*/\n  y := 4\n    / 2;\nEND;\n/\nSELECT 'C:\\' FROM dual;"
            << QStringList {"BEGIN\n  x := '\n/\n';\n  /*\n/\n*/\n  y := 4\n    / 2;\nEND;\n",
                   "\nSELECT 'C:\\' FROM dual"};
        // A slash line also ends a plain statement that has no semicolon. The view holds an END,
        // but it is that of a CASE and the view is no unit, so its semicolon ends it and is
        // dropped.
        QTest::newRow("oracle statement ended by a slash line")
            << "PL/SQL"
            << "SELECT 1 FROM dual\n/\nCREATE VIEW v AS SELECT CASE WHEN 1 = 1 THEN 1 END c FROM dual;"
            << QStringList {"SELECT 1 FROM dual\n",
                   "\nCREATE VIEW v AS SELECT CASE WHEN 1 = 1 THEN 1 END c FROM dual"};

        // SQL Server: batches up to GO lines.
        QTest::newRow("sql server batches")
            << "MSS/SQL"
            << "CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\nGO\nCREATE TRIGGER tr ON t AFTER INSERT "
               "AS\n"
               "BEGIN\n  SET NOCOUNT ON;\n  UPDATE t SET a = 2;\nEND;\ngo\n"
            << QStringList {"CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\n",
                   "\nCREATE TRIGGER tr ON t AFTER INSERT AS\nBEGIN\n  SET NOCOUNT ON;\n  UPDATE t SET a = "
                   "2;\nEND;\n"};
        // GO within the string, the bracketed name or the comments is text, "]]" does not close a
        // bracketed name, and GOOD is another word. The indented GO with a comment behind it does
        // count. The second GO finds a blank batch, which is dropped, unlike the empty piece
        // between two semicolons.
        QTest::newRow("sql server GO inside strings, comments and names")
            << "MSS/SQL"
            << "SELECT '\nGO\n' AS [a\nGO\n]\n/*\nGO\n*/\n-- GO\nSELECT 'C:\\' AS [x]]y], GOOD = 1\n  GO  -- "
               "end\n"
               "GO\nSELECT 2"
            << QStringList {"SELECT '\nGO\n' AS [a\nGO\n]\n/*\nGO\n*/\n\nSELECT 'C:\\' AS [x]]y], GOOD = 1\n",
                   "\nSELECT 2"};
        // The count repeats the batch: GO 3 puts the same text into the list three times.
        QTest::newRow("sql server GO with a count")
            << "MSS/SQL"
            << "INSERT INTO t DEFAULT VALUES\nGO 3\n"
            << QStringList {"INSERT INTO t DEFAULT VALUES\n", "INSERT INTO t DEFAULT VALUES\n",
                   "INSERT INTO t DEFAULT VALUES\n"};
    }

    void split()
    {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        QStringList list;
        SQLSplitter::doSplit(text, list, SQLSplitter::getSyntax(mode));
        QCOMPARE(list, statements);
    }

    // Read a line at a time, as the SQL shell reads its input, every script splits as it does
    // read whole.
    void splitByLines_data() { split_data(); }

    // The same rows now go through a single splitter, so its state has to survive each line end:
    // open quotes, comment depth, the delimiter set and the blocks begun.
    void splitByLines()
    {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        SQLSplitter splitter(SQLSplitter::getSyntax(mode));
        QStringList list;
        // Each line is passed with its new line, because the expected statements contain it. The
        // last line may lack one and then runs to the end of the text. An empty text skips the
        // loop and leaves doFinish with nothing to hand on.
        for (qsizetype start = 0; start < text.size();) {
            const qsizetype lineEnd = text.indexOf(u'\n', start);
            const qsizetype end = lineEnd < 0 ? text.size() : lineEnd + 1;
            splitter.doRead(text.mid(start, end - start), list);
            start = end;
        }
        // Hands on a rest that no terminator ended, such as "select 'a; b" with its open quote.
        // Without this call that row would yield nothing.
        splitter.doFinish(list);
        QCOMPARE(list, statements);
    }

    // What a reader of lines has open after each line: a quote or dollar quote (by its opening),
    // a block comment, or nothing; a comment's apostrophe opens nothing.
    void openAfterLines_data()
    {
        // The column "open" holds what getOpenText returns and "pending" whether a statement has
        // begun. Statements lists just those already ended, since no row is finished with
        // doFinish.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("open");
        QTest::addColumn<bool>("inComment");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("apostrophe in a line comment")
            << "PG/SQL" << QStringList {"-- it's a comment\n", "select 1;\n"} << "" << false << false
            << QStringList {"\nselect 1"};
        // The cut comment leaves a new line, and white space alone does not count as a statement
        // begun.
        QTest::newRow("only a line comment")
            << "SQL" << QStringList {"-- it's; a comment\n"} << "" << false << false << QStringList {};
        QTest::newRow("apostrophe in a block comment")
            << "SQL" << QStringList {"/* it's;\n", "still */ select 2;\n"} << "" << false << false
            << QStringList {"/* it's;\nstill */ select 2"};
        // The comment both is open and counts as the beginning of a statement, so pending is true
        // although no code follows the first semicolon.
        QTest::newRow("open block comment") << "SQL" << QStringList {"select 1; /* it's;\n"} << "/*" << true
                                            << true << QStringList {"select 1"};
        // The inner comment is closed and the outer one is not, so the semicolon on the second
        // line does not split.
        QTest::newRow("nested block comment open")
            << "PG/SQL" << QStringList {"select 1; /* outer /* inner */\n", "it's; still\n"} << "/*" << true
            << true << QStringList {"select 1"};
        QTest::newRow("nested block comment closed")
            << "PG/SQL" << QStringList {"/* outer /* inner */\n", "still; */ select 2;\n"} << "" << false
            << false << QStringList {"/* outer /* inner */\nstill; */ select 2"};
        // The first closing mark ends the comment, so nothing is open. Its text is kept for the
        // next statement all the same, which makes it pending.
        QTest::newRow("block comment not nested in mysql")
            << "MY/SQL" << QStringList {"/* outer /* inner */\n"} << "" << false << true << QStringList {};
        QTest::newRow("open quote") << "SQL" << QStringList {"select 'a;\n", "b\n"} << "'" << false << true
                                    << QStringList {};
        QTest::newRow("dollar quoted body")
            << "PG/SQL" << QStringList {"create function f() returns int as $$\n", "begin\n", "  return 1;\n"}
            << "$$" << false << true << QStringList {};
        QTest::newRow("dollar quoted body closed")
            << "PG/SQL"
            << QStringList {"create function f() returns int as $$\n", "begin return 1; end;\n",
                   "$$ language plpgsql;\n"}
            << "" << false << false
            << QStringList {
                   "create function f() returns int as $$\nbegin return 1; end;\n$$ language plpgsql"};
        // The $$ within the body does not match $body$, so the quote stays open and is reported
        // with its whole tag.
        QTest::newRow("tagged dollar quote") << "PG/SQL" << QStringList {"do $body$ begin $$ end;\n"}
                                             << "$body$" << false << true << QStringList {};
        // The empty mode has no dollar quotes, unlike mode "SQL", so the semicolon ends the
        // statement and nothing is left open.
        QTest::newRow("no dollar quotes in standard SQL")
            << "" << QStringList {"select $$a;\n"} << "" << false << false << QStringList {"select $$a"};
        QTest::newRow("back quote") << "MY/SQL" << QStringList {"select `a;\n"} << "`" << false << true
                                    << QStringList {};
    }

    // doFinish is left out on purpose: the test looks at the state between two lines, before any
    // rest is handed on.
    void openAfterLines()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, lines);
        QFETCH(QString, open);
        QFETCH(bool, inComment);
        QFETCH(bool, pending);
        QFETCH(QStringList, statements);
        SQLSplitter splitter(SQLSplitter::getSyntax(mode));
        QStringList list;
        for (const QString& line : std::as_const(lines))
            splitter.doRead(line, list);
        QCOMPARE(splitter.getOpenText(), open);
        QCOMPARE(splitter.getInComment(), inComment);
        QCOMPARE(splitter.getIsPending(), pending);
        QCOMPARE(list, statements);
    }

    // Another terminator takes the place of ";"; without one only the end of the script ends a
    // statement. Dropping the statement begun keeps what is open; dropping all does not.
    void terminators()
    {
        QStringList list;
        // With "/" as terminator the semicolon is plain text, and the slash in quotes does not
        // split. The last "select" has no slash behind it and stays pending.
        SQLSplitter slash(SQLSplitter::SyntaxDollarQuotes, u'/');
        slash.doRead(QStringLiteral("select 'a/b;' as x/ select 2 as y/ select\n"), list);
        QCOMPARE(list, QStringList({"select 'a/b;' as x", " select 2 as y"}));
        QVERIFY(slash.getIsPending());
        slash.doDropStatement();
        QVERIFY(!slash.getIsPending());
        // The list stays at two statements, which shows that the dropped text is really gone and
        // is not handed on at the end.
        slash.doFinish(list);
        QCOMPARE(list.size(), 2);

        list.clear();
        // A null QChar stands for no terminator. Both lines are collected, and doFinish hands them
        // on as one statement with their semicolons.
        SQLSplitter none(SQLSplitter::SyntaxStandard, QChar());
        none.doRead(QStringLiteral("a;\n"), list);
        none.doRead(QStringLiteral("b;"), list);
        QVERIFY(list.isEmpty());
        none.doFinish(list);
        QCOMPARE(list, QStringList({"a;\nb;"}));

        list.clear();
        SQLSplitter kept(SQLSplitter::SyntaxStandard);
        // The text "select 'open" is dropped, but the quote remains open. So the apostrophe on the
        // next line closes it, and the piece handed on starts in the middle, as "quote'".
        kept.doRead(QStringLiteral("select 1; select 'open\n"), list);
        kept.doDropStatement();
        QCOMPARE(kept.getOpenText(), QStringLiteral("'"));
        kept.doRead(QStringLiteral("quote'; select 3;\n"), list);
        QCOMPARE(list, QStringList({"select 1", "quote'", " select 3"}));

        // Dropping everything closes what is open too; the delimiter of a DELIMITER line stays.
        list.clear();
        SQLSplitter all(SQLSplitter::getSyntax(QStringLiteral("MY/SQL")));
        all.doRead(QStringLiteral("DELIMITER //\n"), list);
        // The quote is open when the "//" comes, so it ends nothing and the list stays empty.
        all.doRead(QStringLiteral("select 'open; /* it//\n"), list);
        QCOMPARE(all.getOpenText(), QStringLiteral("'"));
        all.doDropAll();
        QCOMPARE(all.getOpenText(), QString());
        QVERIFY(!all.getIsPending());
        // The semicolon is still text and "//" still ends the statement, so the delimiter has
        // outlived doDropAll.
        all.doRead(QStringLiteral("select 1; select 2//\n"), list);
        QCOMPARE(list, QStringList({"select 1; select 2"}));
        SQLSplitter comment(SQLSplitter::getSyntax(QStringLiteral("PG/SQL")));
        // One of the two levels is closed, so the depth is 1 when everything is dropped.
        comment.doRead(QStringLiteral("/* a /* b */\n"), list);
        QVERIFY(comment.getInComment());
        comment.doDropAll();
        QVERIFY(!comment.getInComment());
        // With the depth back at 0 the line is read as code: the semicolon after 3 splits and the
        // closing mark is ordinary text. The list was not cleared, so it still begins with the
        // statement of the MySQL splitter.
        comment.doRead(QStringLiteral("select 3; */ select 4;\n"), list);
        QCOMPARE(list, QStringList({"select 1; select 2", "select 3", " */ select 4"}));
    }

    void modeOfProduct_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("mode");
        QTest::newRow("PostgreSQL") << "PostgreSQL"
                                    << "PG/SQL";
        QTest::newRow("MariaDB") << "MariaDB"
                                 << "MY/SQL";
        QTest::newRow("MySQL") << "MySQL"
                               << "MY/SQL";
        QTest::newRow("Oracle") << "Oracle"
                                << "PL/SQL";
        // The product goes by its full name here, whereas the other rows use the short one.
        QTest::newRow("SQL Server") << "Microsoft SQL Server"
                                    << "MSS/SQL";
        // SQLite has no mode of its own and gets an empty string, which getSyntax accepts as well.
        QTest::newRow("SQLite") << "SQLite"
                                << "";
    }

    void modeOfProduct()
    {
        QFETCH(QString, product);
        QFETCH(QString, mode);
        QCOMPARE(SQLSplitter::getModeOfProduct(product), mode);
    }

    // Entries already in the list stay in front, so a caller who uses a list again has to clear it
    // first.
    void splitAppends()
    {
        QStringList list {QStringLiteral("old")};
        SQLSplitter::doSplit(QStringLiteral("a;b"), list, SQLSplitter::SyntaxStandard);
        QCOMPARE(list, QStringList({"old", "a", "b"}));
    }

    // A statement is bindable if its code has a word such as select, insert, update, delete or
    // begin and has no word create. Whether it holds a placeholder makes no difference: "SELECT *
    // FROM t" is bindable and "call p(:a)" is not.
    void bindable_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("bindable");
        QTest::newRow("select") << "select * from t where a = :a" << true;
        QTest::newRow("capitals") << "SELECT * FROM t" << true;
        QTest::newRow("insert") << "insert into t values (:a)" << true;
        QTest::newRow("update") << "update t set a = 1" << true;
        QTest::newRow("delete") << "delete from t" << true;
        QTest::newRow("block") << "begin p(:a); end" << true;
        QTest::newRow("with") << "with x as (select 1) select * from x" << true;
        QTest::newRow("create") << "create table t (a int)" << false;
        // The select alone would make it bindable, but create rules it out.
        QTest::newRow("create as select") << "CREATE VIEW v AS SELECT * FROM t" << false;
        // Whole words are compared: created_at, and recreate in the next row, contain "create"
        // without being it.
        QTest::newRow("column created_at") << "select created_at from t where id = :id" << true;
        QTest::newRow("column named recreate") << "update t set recreate = 1 where id = :id" << true;
        // Words in quotes, comments and dollar quotes do not count. isBindable is given no syntax,
        // so it has to know dollar quotes without being told a dialect.
        QTest::newRow("create in quotes") << "select * from log where action = 'create' and id = :id" << true;
        QTest::newRow("create in a comment") << "select 1 /* create */ from t" << true;
        QTest::newRow("create in dollar quotes") << "select $$create$$ from t" << true;
        QTest::newRow("no statement word") << "drop table t" << false;
        QTest::newRow("call") << "call p(:a)" << false;
        // The word begins with "select" but is longer, so it is no match.
        QTest::newRow("part of a word") << "selected" << false;
        QTest::newRow("empty") << "" << false;
    }

    void bindable()
    {
        QFETCH(QString, statement);
        QFETCH(bool, bindable);
        QCOMPARE(isBindable(statement), bindable);
    }

    // The names keep their mark, ":" or "&", and come in the order of the statement.
    void placeholders_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("after blanks")
            << "SQL"
            << "select * from t where a = :a and b = &b" << QStringList {":a", "&b"};
        QTest::newRow("after equals") << "SQL"
                                      << "update t set a=:x where b=&y" << QStringList {":x", "&y"};
        // Each occurrence is listed, without merging equal names, so the list can be longer than
        // the set of values to ask for.
        QTest::newRow("twice") << "SQL"
                               << "select :a, :a from t" << QStringList {":a", ":a"};
        // The mark need not follow a blank: a parenthesis, a comma, an equals sign or a comparison
        // before it will do.
        QTest::newRow("after parenthesis and comma")
            << "SQL"
            << "insert into t values (:a,:b)" << QStringList {":a", ":b"};
        QTest::newRow("after tab and new line")
            << "SQL"
            << "select *\nfrom t\nwhere a =\t:a\nand b in\n:b" << QStringList {":a", ":b"};
        QTest::newRow("after comparisons")
            << "SQL"
            << "select * from t where a<:lo and a>:hi" << QStringList {":lo", ":hi"};
        // A name runs over letters, digits and underscores, and letters outside ASCII belong to
        // it. Stopping at the "ä" would give ":n".
        QTest::newRow("names with digits and marks")
            << "SQL"
            << "select * from t where a = :name_1 and b = :näme" << QStringList {":name_1", ":näme"};
        QTest::newRow("in single quotes") << "SQL"
                                          << "select ' :x' from t where a = :y" << QStringList {":y"};
        QTest::newRow("in nested block comments on postgresql")
            << "PG/SQL"
            << "select * from t /* a /* b */ :x */ where a = :y" << QStringList {":y"};
        // Read next to the row above: without nesting the comment ends at the first closing mark,
        // so :x is code and is found. With nesting it would be comment text.
        QTest::newRow("after a block comment elsewhere")
            << "MY/SQL"
            << "select * from t /* a /* b */ where a = :x */ :y" << QStringList {":x", ":y"};
        QTest::newRow("in double quotes") << "SQL"
                                          << "select \" :x\" from t where a = :y" << QStringList {":y"};
        QTest::newRow("in block comment") << "SQL"
                                          << "select /* :x */ 1 from t where a = :y" << QStringList {":y"};
        QTest::newRow("in dollar quotes") << "PG/SQL"
                                          << "select $$ :x $$ from t where a = :y" << QStringList {":y"};
        QTest::newRow("in back quotes") << "MY/SQL"
                                        << "select ` :x` from t where a = :y" << QStringList {":y"};
        // Neither colon of a cast starts a name: the first is followed by a colon, the second is
        // preceded by one. In "b ::text" the blank before the first colon must not change that.
        QTest::newRow("casts") << "PG/SQL"
                               << "select a::int, b ::text from t where c = :c" << QStringList {":c"};
        // Directly after a word character the mark is taken as part of the text, so ":b" and "&y"
        // are not reported.
        QTest::newRow("inside a word") << "SQL"
                                       << "select a:b, x&y from t" << QStringList {};
        // The name has to follow the mark at once. A blank in between leaves a bare colon.
        QTest::newRow("bare colon") << "SQL"
                                    << "select * from t where a = : b" << QStringList {};
        QTest::newRow("double ampersand") << "SQL"
                                          << "select * from t where a && b" << QStringList {};
        // The colon follows a blank, as a placeholder might, but "=" cannot begin a name.
        QTest::newRow("assignment") << "MY/SQL"
                                    << "select @n := 1" << QStringList {};
    }

    void placeholders()
    {
        QFETCH(QString, mode);
        QFETCH(QString, statement);
        QFETCH(QStringList, names);
        QCOMPARE(SQLSplitter::getPlaceholders(statement, SQLSplitter::getSyntax(mode)), names);
    }

    // The words of the code: outside quotes, dollar quotes and comments, in order.
    void codeWords_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("words");
        // Underscores, digits and dollars are part of a word, so "a_1" and "$2" come out whole,
        // while the comma just separates.
        QTest::newRow("plain") << "PG/SQL" << "select a_1, $2 from t" << QStringList {"select", "a_1", "$2", "from", "t"};
        // Of insert, update, delete and merge none is reported, since each stands in a quote or a
        // comment. The words after the double-quoted name are found again.
        QTest::newRow("quotes and comments")
            << "PG/SQL" << "with x as (select 'insert' -- update\n /* delete */ \"merge\") table x"
            << QStringList {"with", "x", "as", "select", "table", "x"};
        QTest::newRow("dollar quote") << "PG/SQL" << "select $$update t$$ as u" << QStringList {"select", "as", "u"};
        // A name in back quotes is skipped like a string. The hash comment ends at the new line,
        // so "b" on the next line counts.
        QTest::newRow("back quotes and hash comments")
            << "MY/SQL" << "select `into` # insert\n, b" << QStringList {"select", "b"};
        QTest::newRow("empty") << "SQL" << "" << QStringList {};
    }

    void codeWords()
    {
        QFETCH(QString, mode);
        QFETCH(QString, statement);
        QFETCH(QStringList, words);
        QCOMPARE(SQLSplitter::getWords(statement, SQLSplitter::getSyntax(mode)), words);
    }

    // n counts from 0, so 1 asks for the second word. Where there is no such word the result is an
    // empty string.
    void extractWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("word");
        // The blanks in front do not make an empty first word, or "one" would be the second.
        QTest::newRow("second after blanks") << "  one two" << 1 << "two";
        QTest::newRow("first") << "one two" << 0 << "one";
        QTest::newRow("past the last") << "one two" << 2 << "";
        // Tabs and new lines separate words as blanks do, and a run of them counts as one
        // separator.
        QTest::newRow("tabs and new lines") << "\tone\ntwo  three " << 2 << "three";
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("only blanks") << "   " << 0 << "";
    }

    void extractWords()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, word);
        QCOMPARE(extractWord(text, n), word);
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the output of moc
// has to be included below it.
VT_TEST_MAIN_CORE(TestSqlSplitter)
#include "tst_sqlsplitter.moc"
