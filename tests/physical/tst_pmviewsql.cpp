// The definition of a view read as tokens: the columns and tables that a SELECT gives, and the
// layout in lines. Nothing inside a longer word, a quoted text or a comment counts as a keyword or
// a separator, white space inside quoted texts stays, commas inside parentheses do not split, and
// long table names are kept.
#include "PMViewSql.h"
#include "VtTest.h"

// Checks the static functions PMViewSql::getParsed and PMViewSql::getFormatted on strings alone,
// with no connection or model. Qt Test runs each test slot once for every row added by the slot of
// the same name ending in _data. The parse rows pair a definition with the columns and tables
// expected from it, the format rows pair one with its expected layout. The format rows serve
// twice, because the stability test feeds the expected layout back in as input.
class TestPMViewSql : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void format_data();
    void format();
    // Because the rows are shared, a row added to format_data must have a layout that formats to
    // itself.
    void formatIsStable_data() { format_data(); }
    void formatIsStable();
};

void TestPMViewSql::parse_data()
{
    // Rows stream their values in the order of these columns, and QFETCH finds each column by its
    // name and exact type, so a change here has to be made in the rows and in parse() too.
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("plain") << "select a, b.c AS x, count(*) from t1, t2 t where a = 1"
                           << QStringList {"a", "b.c AS x", "count(*)"} << QStringList {"t1", "t2 t"};
    QTest::newRow("star") << "SELECT * FROM emp" << QStringList {"*"} << QStringList {"emp"};
    QTest::newRow("from inside a word") << "SELECT fromage FROM t" << QStringList {"fromage"} << QStringList {"t"};
    QTest::newRow("select inside a word") << "SELECT selection FROM t" << QStringList {"selection"}
                                          << QStringList {"t"};
    QTest::newRow("and inside a word") << "SELECT brand FROM t" << QStringList {"brand"} << QStringList {"t"};
    // Without a SELECT nothing is read, not even the table after FROM.
    QTest::newRow("no select") << "FROM t" << QStringList() << QStringList();
    // The column list may also end with the text, which leaves the tables empty.
    QTest::newRow("no from") << "SELECT 1, 2" << QStringList {"1", "2"} << QStringList();
    QTest::newRow("commas in parentheses") << "SELECT coalesce(a, b) AS c, substr(n, 1, 2) FROM t"
                                           << QStringList {"coalesce(a, b) AS c", "substr(n, 1, 2)"}
                                           << QStringList {"t"};
    QTest::newRow("quoted texts") << "SELECT 'a, from b' AS x, \"where, y\" FROM \"my, table\""
                                  << QStringList {"'a, from b' AS x", "\"where, y\""}
                                  << QStringList {"\"my, table\""};
    QTest::newRow("doubled quotes") << "SELECT 'it''s, here' FROM t" << QStringList {"'it''s, here'"}
                                    << QStringList {"t"};
    QTest::newRow("other quotes") << "SELECT `a,b`, [c from d] FROM $$x, y$$" << QStringList {"`a,b`", "[c from d]"}
                                  << QStringList {"$$x, y$$"};
    // A line comment ends at its line break, so b is still read as a column. Comments are left out
    // of the parts.
    QTest::newRow("comments") << "SELECT a, -- from here, on\n b /* , from */ FROM t -- where\n"
                              << QStringList {"a", "b"} << QStringList {"t"};
    // The FROM and WHERE in parentheses belong to the subquery: the column list runs on to the
    // outer FROM, and u is not among the tables.
    QTest::newRow("subquery") << "SELECT a, (SELECT max(b) FROM u WHERE u.k = t.k) AS m FROM t WHERE a > 0"
                              << QStringList {"a", "(SELECT max(b) FROM u WHERE u.k = t.k) AS m"} << QStringList {"t"};
    // Only commas separate tables, so a join with its ON condition stays one entry.
    QTest::newRow("join") << "SELECT o.id FROM orders o JOIN lines l ON l.o = o.id WHERE o.id > 1"
                          << QStringList {"o.id"} << QStringList {"orders o JOIN lines l ON l.o = o.id"};
    QTest::newRow("long table name") << "SELECT a FROM a_table_name_of_more_than_thirty_two_letters"
                                     << QStringList {"a"}
                                     << QStringList {"a_table_name_of_more_than_thirty_two_letters"};
    QTest::newRow("order by ends the tables") << "SELECT a FROM t ORDER BY a" << QStringList {"a"}
                                              << QStringList {"t"};
    QTest::newRow("group by ends the tables") << "select a, count(*) from t group by a;"
                                              << QStringList {"a", "count(*)"} << QStringList {"t"};
    // Only the first SELECT of a union counts: b and u are not reported.
    QTest::newRow("union ends the tables") << "SELECT a FROM t UNION SELECT b FROM u" << QStringList {"a"}
                                           << QStringList {"t"};
    QTest::newRow("empty parts") << "SELECT a,, b FROM t,,u" << QStringList {"a", "b"} << QStringList {"t", "u"};
    // An open quote runs to the end of the text and takes the FROM with it, giving one column and
    // no tables.
    QTest::newRow("unclosed quote") << "SELECT 'a, b FROM t" << QStringList {"'a, b FROM t"} << QStringList();
    QTest::newRow("multi-line") << "SELECT\n\ta,\n\tb\nFROM\n\tt\nWHERE\n\ta = 1"
                                << QStringList {"a", "b"} << QStringList {"t"};
}

void TestPMViewSql::parse()
{
    QFETCH(QString, definition);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, tables);
    // The lists start filled to prove that getParsed replaces their content, even in rows that
    // expect empty lists.
    QStringList gotColumns {"stale"};
    QStringList gotTables {"stale"};
    PMViewSql::getParsed(definition, &gotColumns, &gotTables);
    QCOMPARE(gotColumns, columns);
    QCOMPARE(gotTables, tables);
}

void TestPMViewSql::format_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("formatted");
    // A comma is followed by a line break and one blank, and a keyword such as FROM starts a line
    // in lower case. SELECT keeps the case it was written in.
    QTest::newRow("plain") << "select a, b.c AS x, count(*) from t1, t2 t where a = 1"
                           << "select a,\n b.c AS x,\n count(*) \nfrom t1,\n t2 t \nwhere a = 1";
    QTest::newRow("words stay whole") << "SELECT brand FROM t" << "SELECT brand \nfrom t";
    QTest::newRow("from inside a word") << "SELECT fromage FROM t" << "SELECT fromage \nfrom t";
    QTest::newRow("keywords") << "SELECT a FROM t JOIN u ON x = y AND p = q WHERE r = 1"
                              << "SELECT a \nfrom t \njoin u ON x = y \nand p = q \nwhere r = 1";
    QTest::newRow("white space joined") << "  SELECT   a,\n\n\tb   FROM  t  " << "SELECT a,\n b \nfrom t";
    QTest::newRow("literals kept") << "SELECT 'a,  from\n  and' AS \"x ,  where\" FROM t"
                                   << "SELECT 'a,  from\n  and' AS \"x ,  where\" \nfrom t";
    // The line break that ends the comment already puts FROM on a new line, so no blank or second
    // break is added.
    QTest::newRow("comments kept") << "SELECT a -- one, from\nFROM t /* and, where */"
                                   << "SELECT a -- one, from\nfrom t /* and, where */";
    // The line break before the comma becomes one blank, which stays in front of it.
    QTest::newRow("comma without blanks") << "SELECT a\n,b FROM t" << "SELECT a ,\n b \nfrom t";
    // The comma gives a break and a blank, then the keyword gives its own break, leaving a line
    // that holds just the blank.
    QTest::newRow("comma before a keyword") << "SELECT a,FROM t" << "SELECT a,\n \nfrom t";
    QTest::newRow("keyword first") << "from t" << "from t";
    QTest::newRow("empty") << "" << "";
}

void TestPMViewSql::format()
{
    QFETCH(QString, definition);
    QFETCH(QString, formatted);
    QCOMPARE(PMViewSql::getFormatted(definition), formatted);
}

void TestPMViewSql::formatIsStable()
{
    QFETCH(QString, formatted);
    // A second pass must not add further blanks or breaks to those already there.
    QCOMPARE(PMViewSql::getFormatted(formatted), formatted);
    // The parse of a formatted text gives what the parse of the original gives.
    QFETCH(QString, definition);
    QStringList columns, tables, formattedColumns, formattedTables;
    PMViewSql::getParsed(definition, &columns, &tables);
    PMViewSql::getParsed(formatted, &formattedColumns, &formattedTables);
    // Sizes are compared rather than texts, since formatting alters the parts: in the "keywords"
    // row the table entry has JOIN before and join after.
    QCOMPARE(formattedTables.size(), tables.size());
    QCOMPARE(formattedColumns.size(), columns.size());
}

VT_TEST_MAIN_CORE(TestPMViewSql)
#include "tst_pmviewsql.moc"
