// The Qt-aware ODBC classes and their Qt SQL driver against the three test data sources: connect,
// product, catalog calls with names that hold pattern characters, prepared statements with binds,
// ":name" and "&name" placeholders, one session for the connection and its Qt SQL databases
// (also from a worker thread), cancel and disconnect while a worker runs, and the result area.

#include "VtTest.h"

#include "FGWSQLResultArea.h"
#include "ModalSeam.h"
#include "OdixConnectDialog.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixSqlDriver.h"
#include "OdixStatement.h"
#include "OdixStatementText.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <sqlext.h>

namespace {

// An environment with one Odix connection.
struct Odix
{
    // The environment is declared before the connection and owned by a smart pointer, while the
    // connection is a raw pointer. The destructor body deletes the connection first, and only then
    // do the members go, so the environment outlives the connection built on it.
    std::unique_ptr<OdixEnvironment> env {new OdixEnvironment};
    OdixConnection* con = new OdixConnection(env.get());
    ~Odix() { delete con; }

    // doConnect takes pointers and can write back through them, as the prompt test shows. The
    // logon is therefore copied into local strings, which keeps the shared const data source
    // unchanged for later tests.
    bool connect(const vttest::DataSource& ds)
    {
        QString dsn = ds.dsn, uid = ds.user, pwd = ds.password;
        return con->doConnect(nullptr, &dsn, &uid, &pwd);
    }
    // With false as second argument slotExecute runs the given text; with true it runs what was
    // prepared before. The statement is local, so it and its result are gone when this returns.
    // Callers that drop possibly absent tables simply ignore the result.
    bool run(const QString& sql)
    {
        OdixStatement st(con);
        return ODBCSucceeded(st.slotExecute(sql, false));
    }
    // The first column of every row of a query.
    QStringList column(const QString& sql)
    {
        QStringList out;
        OdixStatement st(con);
        // The marker keeps a query that failed apart from one that returned no rows, which gives
        // an empty list. A comparison with an expected list then fails with a readable value.
        if (!ODBCSucceeded(st.slotExecute(sql, false)))
            return {QStringLiteral("<failed>")};
        // The loop ends at the first fetch that doesn't succeed. The end of the rows and a fetch
        // error look alike here, so callers compare the whole list with what they expect.
        while (ODBCSucceeded(st.getFetch()))
            out << st.getColumnText(1, true, true);
        return out;
    }
};

// Gives a test one run per data source. The test reads the column with QFETCH and passes it to
// VT_REQUIRE_DATA_SOURCE, so the row texts must be kinds which that macro knows.
void addKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pg") << "pg";
    QTest::newRow("maria") << "maria";
    QTest::newRow("sqlite") << "sqlite";
}

// Runs `work` in a thread of its own and waits for it (at most a minute).
void inThread(const std::function<void()>& work)
{
    // QVERIFY in this helper returns from the helper only, and the calling test goes on. A caller
    // must therefore check the outcome of the work itself, as the session test does with a value
    // that starts at -1.
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    QVERIFY(thread->wait(60000));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named like a test plus "_data" first to
// fill its table. The database tests build their own Odix, so no connection is carried from one
// test to the next; only the tables in the data sources could be, which is why they drop theirs at
// both ends.
class TestOdix : public QObject
{
    Q_OBJECT

private slots:
    void conversions()
    {
        // The length argument has three cases: 0 gives an empty string, a positive length counts
        // units including a terminator, and -1 reads up to the terminator.
        const SQLWCHAR two[] = {'a', 'b', 0};
        QCOMPARE(ConvFromSQLTCHAR(two, 0), QString());
        QCOMPARE(ConvFromSQLTCHAR(two, 3), QStringLiteral("ab"));
        QCOMPARE(ConvFromSQLTCHAR(two, -1), QStringLiteral("ab"));
        // Only one trailing zero is taken as the terminator. Of the four units 'a', 'b', 0, 0
        // three remain, so a zero that belongs to the data isn't lost.
        const SQLWCHAR zeros[] = {'a', 'b', 0, 0};
        QCOMPARE(ConvFromSQLTCHAR(zeros, 4).size(), 3);
        QVERIFY(ConvFromSQLTCHAR(nullptr, 3).isNull());
        // The middle character lies outside the 16-bit range and takes two UTF-16 units, so the
        // text has 4 units and its converted form 5 with the terminator. Counting characters
        // instead of units would cut the text short.
        const QString text = QStringLiteral("x\U0001F600y");
        const OdixSQLTCHAR wide = ConvToSQLTCHAR(text);
        QCOMPARE(wide.size(), text.size() + 1);
        QCOMPARE(wide.last(), SQLWCHAR(0));
        // The full size, terminator included, goes back in, and the result must not contain the
        // terminator. This is the round trip that the two functions have to keep.
        QCOMPARE(ConvFromSQLTCHAR(wide.data(), int(wide.size())), text);
    }

    // Parts are assigned from the right while there are at most three: the last is the object, the
    // one before it the schema, the first of three the catalog.
    void parsedFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("object");
        QTest::newRow("object") << "orders"
                                << ""
                                << ""
                                << "orders";
        QTest::newRow("schema") << "sales.orders"
                                << ""
                                << "sales"
                                << "orders";
        QTest::newRow("catalog") << "db.sales.orders"
                                 << "db"
                                 << "sales"
                                 << "orders";
        QTest::newRow("catalog only") << "db..orders"
                                      << "db"
                                      << ""
                                      << "orders";
        QTest::newRow("empty parts") << "..orders"
                                     << ""
                                     << ""
                                     << "orders";
        // A point inside quotes doesn't split, and a doubled quote stands for one. The input
        // therefore has two parts, my.schema and a "b", and both lose their outer quotes.
        QTest::newRow("quoted") << "\"my.schema\".\"a \"\"b\"\"\""
                                << ""
                                << "my.schema"
                                << "a \"b\"";
        // After two points the splitting stops and the rest belongs to the object, so db.s.a.b
        // gives db, s and a.b.
        QTest::newRow("more parts") << "db.s.a.b"
                                    << "db"
                                    << "s"
                                    << "a.b";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }
    void parsedFilter()
    {
        QFETCH(QString, name);
        // The outputs start as "x" so that a part which getParsedFilter leaves unwritten shows up
        // as a wrong value.
        QString catalog = "x", schema = "x", object = "x";
        OdixStatement::getParsedFilter(OdixFilter(name), &catalog, &schema, &object);
        QTEST(catalog, "catalog");
        QTEST(schema, "schema");
        QTEST(object, "object");
    }

    // Expected are the text that goes to ODBC, which knows only "?" markers, and the placeholder
    // names in the order of those markers. The names keep their leading sign.
    void positionalText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("colon") << "select * from t where a = :a and b=:b_2"
                               << "select * from t where a = ? and b=?" << QStringList {":a", ":b_2"};
        QTest::newRow("ampersand") << "update t set a = &value where id =&id"
                                   << "update t set a = ? where id =?" << QStringList {"&value", "&id"};
        // A name used twice yields two markers and two entries. The list must stay parallel to the
        // markers, because the value of :x has to be bound at both positions.
        QTest::newRow("twice") << "select :x, :x"
                               << "select ?, ?" << QStringList {":x", ":x"};
        // A plain "?" takes an entry in the list as well. Without it :n would move to the first
        // place and its value would be bound to the wrong marker.
        QTest::newRow("positional") << "insert into t values (?, :n)"
                                    << "insert into t values (?, ?)" << QStringList {"", ":n"};
        // A double colon is PostgreSQL's cast and must pass through unchanged. Reading ":int" as a
        // placeholder here would break the statement.
        QTest::newRow("cast") << "select '1'::int, a::text"
                              << "select '1'::int, a::text" << QStringList {};
        QTest::newRow("quotes") << "select ':a', \"&b\", `:c` from t"
                                << "select ':a', \"&b\", `:c` from t" << QStringList {};
        // Placeholders inside line and block comments are left alone, but scanning resumes after
        // the comment: only :c is replaced. The line comment ends at the newline, not at the end
        // of the text.
        QTest::newRow("comments") << "select 1 -- :a\n/* &b */ from t where x = :c"
                                  << "select 1 -- :a\n/* &b */ from t where x = ?" << QStringList {":c"};
        // A sign counts only when a name follows it and no identifier character stands before it.
        // Here a&b fails the second condition, "a & b" the first, and in a[1:2] a digit sits on
        // both sides of the colon.
        QTest::newRow("operators") << "select a&b, a & b, a[1:2] from t"
                                   << "select a&b, a & b, a[1:2] from t" << QStringList {};
        QTest::newRow("parenthesis") << "values(:a,&b)"
                                     << "values(?,?)" << QStringList {":a", "&b"};
    }
    void positionalText()
    {
        QFETCH(QString, sql);
        QStringList names;
        QTEST(OdixSqlDriver::getPositionalText(sql, &names), "text");
        QTEST(names, "names");
    }

    // The statements that end or begin the transaction themselves, and those that only read.
    void statementText_data()
    {
        // resultSet is an input, telling getIsQuery whether the statement returned columns; kind
        // and query are the expected answers. The kinds are stored as int because the table column
        // has that type.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("resultSet");
        QTest::addColumn<bool>("query");
        const int other = OdixStatementText::Other;
        const int begin = OdixStatementText::Begin;
        const int commit = OdixStatementText::Commit;
        const int rollback = OdixStatementText::Rollback;
        QTest::newRow("commit") << "commit" << "MariaDB" << commit << false << false;
        QTest::newRow("commit; with comments")
            << "-- the end\n /* all */ COMMIT WORK; -- done" << "PostgreSQL" << commit << false << false;
        QTest::newRow("commit transaction") << "Commit Transaction;" << "SQLite" << commit << false << false;
        // PostgreSQL's block comments nest; the others' end at the first "*/".
        QTest::newRow("commit after nested comments on PostgreSQL")
            << "/* a /* b */ c */ commit" << "PostgreSQL" << commit << false << false;
        QTest::newRow("commit in an open nested comment on PostgreSQL")
            << "/* a /* b */ commit" << "PostgreSQL" << other << false << false;
        QTest::newRow("commit after a comment on MariaDB")
            << "/* a /* b */ commit" << "MariaDB" << commit << false << false;
        // COMMIT AND CHAIN starts a new transaction at once, so the session isn't left without one
        // as after a plain commit. It must not be classed as Commit.
        QTest::newRow("commit and chain") << "commit and chain" << "PostgreSQL" << other << false << false;
        // COMMIT PREPARED finishes a separately prepared transaction and not the current one, so
        // the first word alone can't decide the kind.
        QTest::newRow("commit prepared") << "commit prepared 'x'" << "PostgreSQL" << other << false << false;
        // END is a synonym for COMMIT on PostgreSQL and SQLite but not on MariaDB, so the product
        // name decides. The row with "SQLite 3" shows that the name need not match exactly.
        QTest::newRow("end on PostgreSQL") << "end;" << "PostgreSQL" << commit << false << false;
        QTest::newRow("end on SQLite") << "END TRANSACTION" << "SQLite 3" << commit << false << false;
        QTest::newRow("end on MariaDB") << "end" << "MariaDB" << other << false << false;
        QTest::newRow("rollback") << "ROLLBACK;" << "MariaDB" << rollback << false << false;
        QTest::newRow("rollback work") << "rollback work" << "Oracle" << rollback << false << false;
        // Going back to a savepoint leaves the transaction open, so this isn't a Rollback although
        // it starts with the same word.
        QTest::newRow("rollback to savepoint")
            << "rollback to savepoint a" << "PostgreSQL" << other << false << false;
        QTest::newRow("abort on PostgreSQL") << "abort" << "PostgreSQL" << rollback << false << false;
        QTest::newRow("abort on MariaDB") << "abort" << "MariaDB" << other << false << false;
        // Starting a transaction returns no rows but changes no data either, so it counts as a
        // query even with resultSet false.
        QTest::newRow("begin") << "begin;" << "PostgreSQL" << begin << false << true;
        QTest::newRow("begin work") << "BEGIN WORK" << "MariaDB" << begin << false << true;
        QTest::newRow("start transaction") << "start transaction" << "MariaDB" << begin << false << true;
        // With options the statement isn't the plain Begin any more and becomes Other, yet it
        // still changes no data. Kind and query are separate answers, and code that uses one must
        // not derive it from the other.
        QTest::newRow("begin with an isolation level")
            << "begin isolation level serializable" << "PostgreSQL" << other << false << true;
        QTest::newRow("start transaction read only")
            << "START TRANSACTION READ ONLY" << "MariaDB" << other << false << true;
        // An Oracle block opens with BEGIN too, but here it encloses a DELETE. The text after the
        // first word has to be examined, or a change would be taken for the start of a
        // transaction.
        QTest::newRow("a block") << "BEGIN\n  DELETE FROM t;\nEND;" << "Oracle" << other << false << false;
        QTest::newRow("select") << "select * from t" << "PostgreSQL" << other << true << true;
        // SELECT INTO creates a table and returns no columns. The false resultSet is what tells it
        // apart from an ordinary select.
        QTest::newRow("select into") << "select * into u from t" << "PostgreSQL" << other << false << false;
        QTest::newRow("show") << "SHOW TABLES" << "MariaDB" << other << true << true;
        QTest::newRow("explain") << "explain select 1" << "PostgreSQL" << other << true << true;
        // EXPLAIN ANALYZE really executes the statement it explains, here a delete. It returns
        // rows and still isn't a pure read, unlike the plain EXPLAIN above.
        QTest::newRow("explain analyze") << "explain analyze delete from t" << "PostgreSQL" << other << true
                                         << false;
        QTest::newRow("with") << "with a as (select 1) select * from a" << "PostgreSQL" << other << true << true;
        // The outer select returns rows, but the delete inside the WITH changes data. Looking at
        // the first word and the result set alone would miss it.
        QTest::newRow("with delete") << "with a as (delete from t returning *) select * from a" << "PostgreSQL"
                                     << other << true << false;
        QTest::newRow("insert returning") << "insert into t values (1) returning *" << "PostgreSQL" << other
                                          << true << false;
        QTest::newRow("create table") << "create table t (a int)" << "PostgreSQL" << other << false << false;
    }
    void statementText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, product);
        QFETCH(bool, resultSet);
        QTEST(int(OdixStatementText::getKind(sql, product)), "kind");
        QTEST(OdixStatementText::getIsQuery(sql, resultSet), "query");
    }

    // What a statement that ran did to the transaction: MySQL and MariaDB commit by themselves
    // before their DDL (and after it), their SET and USE touch only the session; elsewhere DDL is
    // part of the transaction.
    void statementEffect_data()
    {
        // Again resultSet is an input, while effect is the expected answer. The same text can have
        // different effects on different products: create table is Commits on MariaDB and Changes
        // on PostgreSQL and SQLite.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("resultSet");
        QTest::addColumn<int>("effect");
        const int reads = OdixStatementText::Reads;
        const int changes = OdixStatementText::Changes;
        const int commits = OdixStatementText::Commits;
        const int untouched = OdixStatementText::Untouched;
        QTest::newRow("create table on MariaDB") << "create table t (a int)" << "MariaDB" << false << commits;
        QTest::newRow("create table on MySQL") << "CREATE TABLE t (a int);" << "MySQL" << false << commits;
        QTest::newRow("create or replace view") << "/* v */ CREATE OR REPLACE VIEW v AS SELECT 1" << "MariaDB"
                                                << false << commits;
        // Temporary tables are the exception to the implicit commit of DDL on MySQL and MariaDB,
        // so the open transaction goes on and only counts as changed.
        QTest::newRow("create temporary table") << "create temporary table t (a int)" << "MariaDB" << false
                                                << changes;
        // The word TEMPORARY comes after OR REPLACE here, so it must be looked for past those
        // words and not just directly after CREATE.
        QTest::newRow("create or replace temporary table")
            << "CREATE OR REPLACE TEMPORARY TABLE t (a int)" << "MariaDB" << false << changes;
        QTest::newRow("drop temporary table") << "drop temporary table if exists t" << "MariaDB" << false
                                              << changes;
        QTest::newRow("drop table") << "drop table if exists t" << "MariaDB" << false << commits;
        QTest::newRow("alter table") << "ALTER TABLE t ADD b int" << "MariaDB" << false << commits;
        QTest::newRow("rename table") << "rename table t to u" << "MariaDB" << false << commits;
        QTest::newRow("truncate") << "truncate t" << "MariaDB" << false << commits;
        QTest::newRow("grant") << "GRANT SELECT ON t TO u" << "MariaDB" << false << commits;
        QTest::newRow("lock tables") << "LOCK TABLES t WRITE" << "MariaDB" << false << commits;
        // ANALYZE TABLE commits although it returns rows, so the result set is no proof of a read.
        // In the next row MariaDB's ANALYZE runs the statement that follows it, which is classed
        // as Changes even for a select.
        QTest::newRow("analyze table") << "analyze table t" << "MariaDB" << true << commits;
        QTest::newRow("analyze select") << "analyze select * from t" << "MariaDB" << true << changes;
        // SET PASSWORD writes account data and commits, unlike the SET statements below that touch
        // only the session.
        QTest::newRow("set password") << "SET PASSWORD = PASSWORD('x')" << "MariaDB" << false << commits;
        // Starting a transaction on MariaDB first commits the one that is open, hence Commits,
        // whatever options follow.
        QTest::newRow("start transaction on MariaDB") << "START TRANSACTION READ ONLY" << "MariaDB" << false
                                                      << commits;
        QTest::newRow("set a variable") << "SET @a = 1" << "MariaDB" << false << untouched;
        QTest::newRow("set names") << "set names utf8mb4;" << "MariaDB" << false << untouched;
        QTest::newRow("set sql_mode") << "SET SESSION sql_mode = 'ANSI'" << "MySQL" << false << untouched;
        // Switching autocommit on can commit the open transaction, so this SET isn't given as
        // Untouched like the others.
        QTest::newRow("set autocommit") << "SET autocommit = 1" << "MariaDB" << false << changes;
        QTest::newRow("use") << "use shop" << "MariaDB" << false << untouched;
        QTest::newRow("insert on MariaDB") << "insert into t values (1)" << "MariaDB" << false << changes;
        QTest::newRow("select on MariaDB") << "select * from t" << "MariaDB" << true << reads;
        QTest::newRow("create table on PostgreSQL") << "create table t (a int)" << "PostgreSQL" << false
                                                    << changes;
        // On PostgreSQL a plain SET is undone when its transaction rolls back. It belongs to the
        // transaction and so counts as Changes.
        QTest::newRow("set on PostgreSQL") << "set search_path = shop" << "PostgreSQL" << false << changes;
        QTest::newRow("create table on SQLite") << "create table t (a int)" << "SQLite" << false << changes;
        QTest::newRow("select on SQLite") << "select * from t" << "SQLite" << true << reads;
        QTest::newRow("select after nested comments on PostgreSQL")
            << "/* a /* b */ c */ select 1" << "PostgreSQL" << true << reads;
        QTest::newRow("create after a comment on MariaDB")
            << "/* a /* b */ create table t (a int)" << "MariaDB" << false << commits;
    }
    void statementEffect()
    {
        QFETCH(QString, sql);
        QFETCH(QString, product);
        QFETCH(bool, resultSet);
        QTEST(int(OdixStatementText::getEffect(sql, resultSet, product)), "effect");
    }

    // The queries that may stand as a subquery in FROM: one statement that only reads rows.
    void subqueryStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("subquery");
        QTest::newRow("select") << "select a, b from t order by a" << true;
        // Both comments are skipped before the first keyword is read. The block comment nests,
        // which is why the test asks with PostgreSQL as the product.
        QTest::newRow("after comments") << "/* a /* nested */ */ -- line\n  SELECT 1" << true;
        QTest::newRow("values") << "VALUES (1, 'a')" << true;
        QTest::newRow("table") << "table t" << true;
        QTest::newRow("with") << "with x as (select 1) select * from x" << true;
        QTest::newRow("with delete") << "with x as (delete from t returning *) select * from x" << false;
        // In parentheses after FROM a second statement would be a syntax error, so a text with two
        // statements is refused even if both only read.
        QTest::newRow("two statements") << "select 1; select 2" << false;
        // SHOW and EXPLAIN return rows and change nothing, but they can't stand in FROM. This
        // question is narrower than getIsQuery, which accepts both.
        QTest::newRow("show") << "show timezone" << false;
        QTest::newRow("explain") << "explain select 1" << false;
        QTest::newRow("insert returning") << "insert into t values (1) returning a" << false;
        // A text that opens with a parenthesis is refused although the query inside only reads.
        QTest::newRow("parenthesised") << "(select 1)" << false;
        QTest::newRow("empty") << "" << false;
    }

    void subqueryStatement()
    {
        QFETCH(QString, sql);
        QTEST(OdixStatementText::getIsSubquery(sql, QStringLiteral("PostgreSQL")), "subquery");
    }

    // One quoting rule for every dialect: plain identifiers as they stand, any other name quoted
    // with the closing quote doubled, so that no name can end its quoted part.
    void quotedIdentifier_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "orders" << "\"" << "orders";
        QTest::newRow("plain mixed case") << "Order_Lines2" << "`" << "Order_Lines2";
        // The quote column names the opening character. For "[" the closing one is "]", and it is
        // the closing one that has to be doubled.
        QTest::newRow("leading underscore") << "_x" << "[" << "_x";
        QTest::newRow("leading digit") << "2nd" << "\"" << "\"2nd\"";
        QTest::newRow("blank") << "order lines" << "`" << "`order lines`";
        // The quote after a is doubled to a"", so the identifier goes on to the final quote and
        // the rest of the name stays part of it instead of becoming a statement.
        QTest::newRow("double quote") << "a\"; drop table t; --" << "\"" << "\"a\"\"; drop table t; --\"";
        QTest::newRow("back quote") << "a`; drop table t" << "`" << "`a``; drop table t`";
        QTest::newRow("other quote kept") << "a`b" << "\"" << "\"a`b\"";
        // Only the closing bracket is doubled: the "]" after a becomes "]]", while the "[" before
        // b stays single because an opening bracket has no meaning inside the name.
        QTest::newRow("brackets") << "a]; drop table t; [b" << "[" << "[a]]; drop table t; [b]";
        // Plain means ASCII letters, digits and underscores with no digit in front. Letters
        // outside ASCII, the dollar sign and the point lead to quoting, even where a product would
        // take some of them bare.
        QTest::newRow("non-Latin letters") << "Größe" << "\"" << "\"Größe\"";
        QTest::newRow("dollar") << "a$b" << "\"" << "\"a$b\"";
        QTest::newRow("point") << "s.t" << "\"" << "\"s.t\"";
        QTest::newRow("empty") << "" << "\"" << "\"\"";
        // ODBC drivers report a blank as the quote character when they support no quoting. The
        // blank must not be used as a quote, so the double quote takes its place.
        QTest::newRow("no quote named") << "a b" << " " << "\"a b\"";
        QTest::newRow("no quote known") << "a\"b" << "" << "\"a\"\"b\"";
    }
    void quotedIdentifier()
    {
        QFETCH(QString, name);
        QFETCH(QString, quote);
        QTEST(OdixSqlDriver::getQuotedIdentifier(name, quote), "quoted");
    }

    // The driver quotes with the connected product's quote character, read at connect.
    void identifierQuote_data() { addKinds(); }
    void identifierQuote()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Odix o;
        // The quote character exists only while connected: it is empty before the connect and, as
        // checked at the end, again after the disconnect, so one product's quote can't be carried
        // over to the next connection.
        QVERIFY(o.con->getIdentifierQuote().isEmpty());
        QVERIFY(o.connect(ds));
        const QString quote = kind == "maria" ? "`" : "\"";
        QCOMPARE(o.con->getIdentifierQuote(), quote);
        QSqlDatabase db = o.con->getDatabase(true, QString());
        // For MariaDB the name a`b becomes `a``b`, for the other two a"b becomes "a""b". The Qt
        // driver must give the same result as the static function, with the quote taken from the
        // live connection.
        QCOMPARE(db.driver()->escapeIdentifier("a" + quote + "b", QSqlDriver::TableName),
            quote + "a" + quote + quote + "b" + quote);
        QCOMPARE(db.driver()->escapeIdentifier("plain", QSqlDriver::FieldName), QStringLiteral("plain"));
        o.con->doDisconnect();
        QVERIFY(o.con->getIdentifierQuote().isEmpty());
    }

    void environment()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        OdixEnvironment env;
        // The handler keeps only pointers, and the test looks at nothing but whether the list is
        // empty, so it doesn't matter how long the messages live.
        QList<ODBCMessage*> seen;
        connect(&env, &OdixEnvironment::signalMessage, this, [&](ODBCMessage* m) { seen << m; });
        // The list starts with an entry of its own to show that getDataSources appends and doesn't
        // clear what the caller passes in.
        OdixDataSourceList sources {{"kept", "first"}};
        QVERIFY(env.getDataSources(&sources, true, true));
        QCOMPARE(sources.first().first, QStringLiteral("kept"));
        QStringList names;
        for (const auto& s : sources)
            names << s.first;
        QVERIFY(names.contains(pg.dsn));
        QVERIFY(names.contains(QStringLiteral("VantorelTestSQLite")));
        OdixDataSourceList none;
        // With both flags false there is nothing to list. The call returns false and no
        // environment handle has been created afterwards, so the handle comes only when it is
        // needed.
        OdixEnvironment fresh;
        QVERIFY(!fresh.getDataSources(&none, false, false));
        QVERIFY(!fresh.getEnv());
        QStringList drivers;
        QVERIFY(env.getDrivers(&drivers));
        QVERIFY(drivers.contains(QStringLiteral("SQLite3")));
        QString value = "untouched";
        QVERIFY(OdixEnvironment::getPrivateProfileString(pg.dsn, "Driver", "", &value, "odbc.ini"));
        QCOMPARE(value, QStringLiteral("PostgreSQL Unicode"));
        value = "untouched";
        // A missing key returns false and leaves the caller's value as it was. With "dflt" as the
        // default the same key counts as found, and the default is written.
        QVERIFY(!OdixEnvironment::getPrivateProfileString(pg.dsn, "NoSuchKey", "", &value, "odbc.ini"));
        QCOMPARE(value, QStringLiteral("untouched"));
        QVERIFY(OdixEnvironment::getPrivateProfileString(pg.dsn, "NoSuchKey", "dflt", &value, "odbc.ini"));
        QCOMPARE(value, QStringLiteral("dflt"));
        QVERIFY(seen.isEmpty());
    }

    void connectAndProduct_data() { addKinds(); }
    void connectAndProduct()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Odix o;
        int connected = 0, disconnected = 0;
        connect(o.con, &OdixConnection::signalConnected, this, [&] { ++connected; });
        connect(o.con, &OdixConnection::signalDisconnected, this, [&] { ++disconnected; });
        QVERIFY(o.connect(ds));
        QCOMPARE(connected, 1);
        QVERIFY(o.con->getIsConnected());
        QCOMPARE(o.con->getDataSourceName(), ds.dsn);
        // Product names differ in case between drivers and may carry more words, so the test
        // compares in upper case and by containment.
        const QString product = o.con->getDBMSName().toUpper();
        QVERIFY2(product.contains(kind == "pg" ? "POSTGRESQL"
                         : kind == "maria"     ? "MARIADB"
                                               : "SQLITE"),
            qPrintable(product));
        // The major version must be above 2 for SQLite and above 9 for the two servers.
        QVERIFY(o.con->getServerVersion() > (kind == "sqlite" ? 2 : 9));
        QCOMPARE(o.con->getServerMajorVersion(), o.con->getServerVersion());
        QVERIFY(ODBCSucceeded(o.con->doDisconnect()));
        QCOMPARE(disconnected, 1);
        QVERIFY(o.con->getDBMSName().isEmpty());
        // A second disconnect has nothing to close. It must fail and must not emit the signal
        // again, so listeners see one signal per real disconnect.
        QVERIFY(!ODBCSucceeded(o.con->doDisconnect()));
        QCOMPARE(disconnected, 1);
    }

    void failedConnectIsAMessage()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        Odix o;
        QStringList states;
        // Errors of the connection arrive at its environment, which is where this listens. The
        // SQLSTATE is copied inside the handler, so nothing later depends on the message object.
        connect(o.env.get(), &OdixEnvironment::signalMessage, this,
            [&](ODBCMessage* m) { states << QString::fromLatin1(m->szSqlState); });
        int connected = 0;
        connect(o.con, &OdixConnection::signalConnected, this, [&] { ++connected; });
        vttest::DataSource wrong = pg;
        wrong.password = "wrong password";
        QVERIFY(!o.connect(wrong));
        QCOMPARE(connected, 0);
        QVERIFY(!states.isEmpty());
    }

    // On PostgreSQL the connection has the driver fetch a select's rows through a cursor (the
    // server lists it while the result is open) instead of reading the whole result at once, for
    // a password that holds the characters of a connection string too.
    void cursorFetchOnPostgreSQL_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("test logon") << QString();
        // This password has the semicolon, the braces, the equals sign and a trailing blank, which
        // all mean something in a connection string. The closing brace is the hardest, because it
        // would end a value that is quoted in braces.
        QTest::newRow("connection string characters") << QStringLiteral("a;b}c{d=e} ");
    }
    void cursorFetchOnPostgreSQL()
    {
        QFETCH(QString, password);
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        vttest::DataSource ds = pg;
        Odix admin;
        if (!password.isEmpty()) {
            QVERIFY(admin.connect(pg));
            // The role may be left over from an aborted run or may not exist. In the second case
            // the DROP fails, which can leave the PostgreSQL transaction unusable until it ends,
            // so the commit comes before CREATE ROLE.
            admin.run("DROP ROLE vt_odix_braces");
            admin.con->doCommit();
            // The password goes into an SQL literal as it stands. That works because the rows
            // contain no single quote; a row with one would need it doubled here.
            QVERIFY(admin.run("CREATE ROLE vt_odix_braces LOGIN PASSWORD '" + password + "'"));
            // The new role is visible to other sessions only after the commit, and the logon below
            // uses a second session.
            QVERIFY(admin.con->doCommit());
            ds.user = QStringLiteral("vt_odix_braces");
            ds.password = password;
        }
        {
            // The inner scope closes the statement and then the role's session before the admin
            // connection drops the role. Both orders follow from the declarations, so st must stay
            // after o.
            Odix o;
            QVERIFY(o.connect(ds));
            OdixStatement st(o.con);
            QVERIFY(ODBCSucceeded(
                st.slotExecute(QStringLiteral("SELECT g FROM generate_series(1, 10000) g"), false)));
            QVERIFY(ODBCSucceeded(st.getFetch()));
            QCOMPARE(st.getColumnText(1, true, true), QStringLiteral("1"));
            // pg_cursors lists only the cursors of the asking session, so the count has to run on
            // the same connection while st is still open. The condition leaves out the cursor that
            // the counting query may use itself. Exactly one remains, the one of st.
            QCOMPARE(o.column("SELECT COUNT(*) FROM pg_cursors WHERE statement NOT LIKE '%pg_cursors%'"),
                QStringList {"1"});
            // The count starts at 1 because the first row has already been fetched above; the loop
            // adds the other 9999.
            int rows = 1;
            while (ODBCSucceeded(st.getFetch()))
                ++rows;
            QCOMPARE(rows, 10000);
            o.con->doRollback();
        }
        if (!password.isEmpty()) {
            QVERIFY(admin.run("DROP ROLE vt_odix_braces"));
            QVERIFY(admin.con->doCommit());
        }
    }

    // Decimal values read as doubles (the Qt SQL default) are the doubles of their texts.
    void decimalsAsDoubles_data()
    {
        QTest::addColumn<QString>("value");
        for (const char* v : {"1.25", "-0.1", "0", "123456789.123456789", "0.0000001",
                 "-99999999999999999999.5", "0.30000000000000004", "NaN"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }
    void decimalsAsDoubles()
    {
        QFETCH(QString, value);
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        Odix o;
        QVERIFY(o.connect(pg));
        QSqlDatabase db = o.con->getDatabase(true, QString());
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The policy is checked first because the expected type below depends on it. If the
        // default ever changes, this line says so instead of a puzzling type mismatch.
        QCOMPARE(q.numericalPrecisionPolicy(), QSql::LowPrecisionDouble);
        QVERIFY(q.exec(
            "SELECT CAST('" + value + "' AS NUMERIC), CAST(CAST('" + value + "' AS NUMERIC) AS TEXT)"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).metaType().id(), int(QMetaType::Double));
        // The expected number is made from the server's own text of the same value, so both
        // columns describe one NUMERIC and only the conversion to double is under test.
        const double expected = q.value(1).toString().toDouble();
        const double got = q.value(0).toDouble();
        // NaN is not equal to itself, so it needs its own check. Other values are compared as
        // texts with 17 significant digits, which identify a double exactly. QCOMPARE on doubles
        // is tolerant and would take 0.3 for 0.30000000000000004.
        if (std::isnan(expected))
            QVERIFY(std::isnan(got));
        else
            QCOMPARE(QByteArray::number(got, 'g', 17), QByteArray::number(expected, 'g', 17));
        q.finish();
        o.con->doRollback();
    }

    // Under QSql::HighPrecision every value comes whole: exact numerics, dates, times and
    // timestamps as the driver's text, money (which psqlODBC reports as a floating-point column)
    // as its text; binary floating-point numbers stay doubles. The default policy still gives the
    // Qt types.
    void highPrecisionGivesValuesWhole()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        Odix o;
        QVERIFY(o.connect(pg));
        QSqlDatabase db = o.con->getDatabase(true, QString());
        // The money value is the largest that fits: 9223372036854775807 cents, the maximum of a
        // signed 64-bit number. Its 19 digits are more than a double can hold, so reading the
        // column as floating point would change the amount.
        const QString sql = QStringLiteral(
            "SELECT CAST('12345678901234.123456' AS NUMERIC(20,6)), CAST('2024-07-01 23:59:59.999999' AS TIMESTAMP), "
            "CAST('23:59:59.999999' AS TIME), CAST('2024-02-29' AS DATE), CAST('92233720368547758.07' AS MONEY), "
            "CAST('0.30000000000000004' AS FLOAT8), CAST(NULL AS TIMESTAMP)");
        {
            // The policy is set before exec, so it is in force when the result's columns are
            // described. The scope ends this query before the second one runs the same text under
            // the default policy.
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            QVERIFY(q.exec(sql));
            QVERIFY(q.next());
            const QStringList texts {"12345678901234.123456", "2024-07-01 23:59:59.999999", "23:59:59.999999",
                "2024-02-29", "$92,233,720,368,547,758.07"};
            for (int c = 0; c < texts.size(); ++c) {
                QCOMPARE(q.value(c).metaType().id(), int(QMetaType::QString));
                QCOMPARE(q.value(c).toString(), texts.at(c));
                // The record must announce the same type as the values, or code that plans by the
                // field types would expect a double or a date and receive a string.
                QCOMPARE(q.record().field(c).metaType().id(), int(QMetaType::QString));
            }
            QCOMPARE(q.value(5).metaType().id(), int(QMetaType::Double));
            QCOMPARE(q.value(5).toDouble(), 0.30000000000000004);
            QVERIFY(q.value(6).isNull());
            // The NULL timestamp has the type that a value in its column would have, so a column's
            // type doesn't vary from row to row.
            QCOMPARE(q.value(6).metaType().id(), int(QMetaType::QString));
        }
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            QVERIFY(q.exec(sql));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).metaType().id(), int(QMetaType::Double));
            // Under the default policy the six fraction digits shrink to what the Qt types and the
            // driver deliver: the timestamp keeps 999 milliseconds of .999999, cut and not
            // rounded, and the time loses its fraction altogether.
            QCOMPARE(q.value(1).toDateTime(), QDateTime(QDate(2024, 7, 1), QTime(23, 59, 59, 999)));
            QCOMPARE(q.value(2).toTime(), QTime(23, 59, 59));
            QCOMPARE(q.value(3).toDate(), QDate(2024, 2, 29));
        }
        o.con->doRollback();
    }

    void promptAsksThroughTheSeam()
    {
        VT_REQUIRE_DATA_SOURCE(pg, "pg");
        Odix o;
        o.con->setPromptUserID(true);
        o.con->setPromptPassword(true);
        QString dsn = pg.dsn, uid = "nobody", pwd;
        {
            // A rejected dialog makes the connect fail and leaves the user ID that was passed in.
            // The scope removes this script before the next one is set up.
            ModalSeam::ScriptedAnswers answers;
            answers.push(ModalSeam::Answer::reject());
            QVERIFY(!o.con->doConnect(nullptr, &dsn, &uid, &pwd));
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().first().dialogClass, QStringLiteral("OdixConnectDialog"));
            QCOMPARE(uid, QStringLiteral("nobody"));
        }
        ModalSeam::ScriptedAnswers answers;
        // The fields are found by their object names, so renaming userID or password in the dialog
        // breaks this test. The entered values replace "nobody", and doConnect hands them back
        // through its pointers.
        answers.push(ModalSeam::Answer::accept([&](QDialog* d) {
            d->findChild<QLineEdit*>("userID")->setText(pg.user);
            d->findChild<QLineEdit*>("password")->setText(pg.password);
        }));
        QVERIFY(o.con->doConnect(nullptr, &dsn, &uid, &pwd));
        QCOMPARE(uid, pg.user);
        QCOMPARE(pwd, pg.password);
    }

    void catalogCalls_data() { addKinds(); }
    void catalogCalls()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Odix o;
        QVERIFY(o.connect(ds));
        // The child goes first because its foreign key refers to vt_odix_a_b. The results are
        // ignored, as the tables normally don't exist yet.
        for (const char* t : {"vt_odix_child", "vt_odix_a_b", "vt_odix_axb"})
            o.run(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
        QVERIFY(o.run("CREATE TABLE vt_odix_a_b (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(20))"));
        // This name differs from vt_odix_a_b only where the underscore sits. As a pattern "_"
        // matches any one character, so vt_odix_a_b would find both tables; as a plain name it
        // must find one.
        QVERIFY(o.run("CREATE TABLE vt_odix_axb (id INTEGER NOT NULL PRIMARY KEY)"));
        QVERIFY(o.run("CREATE TABLE vt_odix_child (id INTEGER NOT NULL PRIMARY KEY, parent INTEGER, "
                      "FOREIGN KEY (parent) REFERENCES vt_odix_a_b (id))"));
        QVERIFY(o.run("CREATE INDEX vt_odix_child_parent ON vt_odix_child (parent)"));
        QVERIFY(o.con->doCommit());

        OdixStatement st(o.con);
        int results = 0;
        connect(&st, &OdixStatement::signalResults, this, [&](OdixStatement* p) {
            QCOMPARE(p, &st);
            ++results;
        });
        // Reads the open result to its end and collects one column, counted from 1 as in ODBC. The
        // result is used up afterwards, so it can be called once per catalog call.
        auto names = [&](int column) {
            QStringList out;
            while (ODBCSucceeded(st.getFetch()))
                out << st.getColumnText(column, true, true);
            return out;
        };
        // A name is a name: "_" matches only itself.
        QVERIFY(ODBCSucceeded(st.getTables(QString(), QString(), "vt_odix_a_b", QString())));
        // Column 3 of SQLTables is the table name. The search returned one table only because the
        // underscores were escaped or otherwise taken literally.
        QCOMPARE(names(3), QStringList {"vt_odix_a_b"});
        QCOMPARE(results, 1);
        st.setPatternSearch(true);
        QVERIFY(ODBCSucceeded(st.getTables(QString(), QString(), "vt_odix_a_b", "TABLE")));
        QStringList both = names(3);
        // Sorted because the test makes no demand on the order in which the driver lists tables.
        both.sort();
        QCOMPARE(both, (QStringList {"vt_odix_a_b", "vt_odix_axb"}));
        st.setPatternSearch(false);

        QVERIFY(ODBCSucceeded(st.getColumns(QString(), QString(), "vt_odix_a_b", QString())));
        QCOMPARE(names(4), (QStringList {"id", "name"}));
        QVERIFY(ODBCSucceeded(st.getPrimaryKeys(QString(), QString(), "vt_odix_a_b")));
        QCOMPARE(names(4), QStringList {"id"});
        QVERIFY(
            ODBCSucceeded(st.getStatistics(QString(), QString(), "vt_odix_child", SQL_INDEX_ALL, SQL_QUICK)));
        // Column 9 of SQLStatistics is the column name. The result also holds the primary key's
        // index and may hold a row about the table itself, so the test only asks whether parent is
        // among them.
        QVERIFY(names(9).contains("parent"));
        QVERIFY(ODBCSucceeded(
            st.getForeignKeys(QString(), QString(), QString(), QString(), QString(), "vt_odix_child")));
        QStringList parents;
        while (ODBCSucceeded(st.getFetch())) {
            // In SQLForeignKeys columns 3 and 4 name the referenced table and column, and 8 the
            // referring column. Column 9 is the position within the key, 1 for a key of one
            // column.
            parents << st.getColumnText(3) + "." + st.getColumnText(4) + "->" + st.getColumnText(8);
            bool isNull = true;
            QCOMPARE(st.getColumnShort(9, &isNull), short(1));
            QVERIFY(!isNull);
        }
        QCOMPARE(parents, QStringList {"vt_odix_a_b.id->parent"});
        QVERIFY(ODBCSucceeded(st.getTypeInfo(SQL_ALL_TYPES)));
        QVERIFY(names(1).size() > 3);
        if (kind == "pg") {
            QVERIFY(ODBCSucceeded(st.getTables(QString(), "%", QString(), QString())));
            QVERIFY(names(2).contains("public"));
        }
        // Seven catalog calls run for all kinds: two for tables and one each for columns, primary
        // keys, statistics, foreign keys and types. PostgreSQL adds the one for schemas, so 7 is
        // the least that is correct.
        QVERIFY(results >= 7);
        o.run("DROP TABLE vt_odix_child");
        o.run("DROP TABLE vt_odix_a_b");
        o.run("DROP TABLE vt_odix_axb");
        o.con->doCommit();
    }

    void preparedBinds_data() { addKinds(); }
    void preparedBinds()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Odix o;
        QVERIFY(o.connect(ds));
        o.run("DROP TABLE vt_odix_bind");
        QVERIFY(o.run("CREATE TABLE vt_odix_bind (id INTEGER, n INTEGER, name VARCHAR(40))"));
        OdixStatement st(o.con);
        QVERIFY(st.prepare("INSERT INTO vt_odix_bind (id, n, name) VALUES (?, ?, ?)"));
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(st.bind(1, i));
            QVERIFY(st.bind(2, unsigned(i * 10)));
            QVERIFY(st.bind(3, QStringLiteral("n\u00e4me %1").arg(i)));
            // The text stays empty because true selects the prepared statement. It runs three
            // times with new binds, without being prepared again.
            QVERIFY(ODBCSucceeded(st.slotExecute(QString(), true)));
        }
        OdixStatement select(o.con);
        QVERIFY(select.prepare("SELECT name, n FROM vt_odix_bind WHERE id = ?"));
        QVERIFY(select.bind(1, 2));
        QVERIFY(ODBCSucceeded(select.slotExecute(QString(), true)));
        QVERIFY(ODBCSucceeded(select.getFetch()));
        QCOMPARE(select.getColumnText(1), QStringLiteral("n\u00e4me 2"));
        bool isNull = true;
        QCOMPARE(select.getColumnUInteger(2, &isNull), 20u);
        QVERIFY(!isNull);
        // The next fetch must report the end of the rows and not an error. It also uses up the
        // result before the statement runs again with another value.
        QCOMPARE(select.getFetch(), SQLRETURN(SQL_NO_DATA));
        // The same prepared statement again, with another value.
        QVERIFY(select.bind(1, 3));
        QVERIFY(ODBCSucceeded(select.slotExecute(QString(), true)));
        QVERIFY(ODBCSucceeded(select.getFetch()));
        QCOMPARE(select.getColumnText(1), QStringLiteral("n\u00e4me 3"));
        // getNewQuery prepares and runs the text in one step and gives the caller a statement to
        // delete. It has to go before the connection does. If the query fails there is no
        // statement, as the null for the missing table shows.
        OdixStatement* query = o.con->getNewQuery("SELECT COUNT(*) FROM vt_odix_bind");
        QVERIFY(query);
        QVERIFY(ODBCSucceeded(query->getFetch()));
        QCOMPARE(query->getColumnInteger(1, &isNull), 3);
        delete query;
        QVERIFY(!o.con->getNewQuery("SELECT * FROM vt_odix_no_such_table"));
        o.run("DROP TABLE vt_odix_bind");
        o.con->doCommit();
    }

    void namedPlaceholders_data() { addKinds(); }
    void namedPlaceholders()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Odix o;
        QVERIFY(o.connect(ds));
        o.run("DROP TABLE vt_odix_named");
        QVERIFY(o.run("CREATE TABLE vt_odix_named (id INTEGER, name VARCHAR(40), amount DOUBLE PRECISION, "
                      "born DATE, data "
            + QString(kind == "pg" ? "BYTEA" : "BLOB") + ")"));
        QSqlDatabase db = o.con->getDatabase(true, QString());
        QVERIFY(db.isOpen());
        QSqlQuery insert(db);
        // One statement mixes both placeholder signs. The binds below use the names with their
        // sign, since ":name" and "&name" are different names.
        QVERIFY(insert.prepare("INSERT INTO vt_odix_named (id, name, amount, born, data) "
                               "VALUES (:id, &name, :amount, :born, :data)"));
        insert.bindValue(":id", 7);
        insert.bindValue("&name", QStringLiteral("seven \u00fc"));
        insert.bindValue(":amount", 2.5);
        insert.bindValue(":born", QDate(2001, 2, 3));
        // The length is given because the data starts with a zero byte; without it the array would
        // end there and be empty.
        insert.bindValue(":data", QByteArray("\x00\x01\xff", 3));
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        QCOMPARE(insert.numRowsAffected(), 1);
        insert.bindValue(":id", 8);
        // The nulls carry a type, so the driver can tell the server what kind of null it binds.
        // This also shows that a second exec replaces all five values of the first.
        insert.bindValue("&name", QVariant(QMetaType(QMetaType::QString)));
        insert.bindValue(":amount", QVariant(QMetaType(QMetaType::Double)));
        insert.bindValue(":born", QVariant(QMetaType(QMetaType::QDate)));
        insert.bindValue(":data", QVariant(QMetaType(QMetaType::QByteArray)));
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));

        QSqlQuery select(db);
        select.setForwardOnly(true);
        // The two conditions pick one row each: the name finds row 7, and the ID finds row 8,
        // whose name is null and can't match. ORDER BY makes the sequence certain.
        QVERIFY(select.prepare("SELECT id, name, amount, born, data FROM vt_odix_named "
                               "WHERE name = &name OR id = :id ORDER BY id"));
        select.bindValue("&name", QStringLiteral("seven \u00fc"));
        select.bindValue(":id", 8);
        QVERIFY2(select.exec(), qPrintable(select.lastError().text()));
        QVERIFY(select.isSelect());
        QCOMPARE(select.record().count(), 5);
        QCOMPARE(select.record().fieldName(1).toLower(), QStringLiteral("name"));
        QVERIFY(select.next());
        QCOMPARE(select.value(0).toInt(), 7);
        QCOMPARE(select.value(1).toString(), QStringLiteral("seven \u00fc"));
        QCOMPARE(select.value(2).toDouble(), 2.5);
        QCOMPARE(select.value(3).toDate(), QDate(2001, 2, 3));
        QCOMPARE(select.value(4).toByteArray(), QByteArray("\x00\x01\xff", 3));
        QVERIFY(select.next());
        QCOMPARE(select.value(0).toInt(), 8);
        QVERIFY(select.isNull(1));
        QVERIFY(select.isNull(4));
        QVERIFY(!select.next());

        QSqlQuery bad(db);
        QVERIFY(!bad.exec("SELECT * FROM vt_odix_no_such_table"));
        // The database text carries SQLSTATE, native code and text, separated by tabs.
        const QStringList parts = bad.lastError().databaseText().split('\t', Qt::SkipEmptyParts);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.first().size(), 5);
        o.run("DROP TABLE vt_odix_named");
        o.con->doCommit();
    }

    void oneSessionAcrossThreads_data() { addKinds(); }
    void oneSessionAcrossThreads()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Odix o, other;
        QVERIFY(o.connect(ds));
        QVERIFY(other.connect(ds));
        o.run("DROP TABLE vt_odix_session");
        QVERIFY(o.run("CREATE TABLE vt_odix_session (id INTEGER)"));
        QVERIFY(o.con->doCommit());
        QVERIFY(o.run("INSERT INTO vt_odix_session VALUES (1)"));
        // The start value -1 differs from both possible counts, so a query that failed in the
        // worker isn't mistaken for an empty table.
        int seen = -1;
        inThread([&] {
            QSqlDatabase db = o.con->getDatabase(true, QString());
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (q.exec("SELECT COUNT(*) FROM vt_odix_session") && q.next())
                seen = q.value(0).toInt();
        });
        // The row isn't committed yet, so the worker can see it only if its Qt database shares the
        // session of o. A session of its own would have counted 0.
        QCOMPARE(seen, 1);
        // Another session does not see it before the commit.
        if (kind != "sqlite")
            QCOMPARE(other.column("SELECT COUNT(*) FROM vt_odix_session"), QStringList {"0"});
        // Its own transaction ends too, or a repeatable read keeps showing what it saw.
        other.con->doCommit();
        QVERIFY(o.con->doCommit());
        QVERIFY(o.con->doBeginTransaction());
        QCOMPARE(other.column("SELECT COUNT(*) FROM vt_odix_session"), QStringList {"1"});
        // The count left a transaction open on the second connection, and it holds a lock on the
        // table. Without this commit the DROP below could wait for it.
        other.con->doCommit();
        o.run("DROP TABLE vt_odix_session");
        o.con->doCommit();
    }

    void namedDatabases()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Odix o;
        {
            // The scope ends the local QSqlDatabase copies and the query before removeDatabase is
            // called. Qt warns when a connection is removed while copies of it are still in use.
            QSqlDatabase db = o.con->getNewDatabase("Source");
            db.setDatabaseName(ds.dsn);
            db.setUserName(ds.user);
            db.setPassword(ds.password);
            // Opening connects the connection itself.
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QVERIFY(o.con->getIsConnected());
            // The second argument keeps database() from opening the connection, so this is only a
            // lookup. Same driver means that the name leads to the existing session.
            QCOMPARE(QSqlDatabase::database("Source", false).driver(), db.driver());
            QVERIFY(QSqlDatabase::database("Source").transaction());
            QSqlQuery q(QSqlDatabase::database("Source"));
            QVERIFY(q.exec("SELECT 1"));
            QVERIFY(QSqlDatabase::database("Source").rollback());
            db.close();
            // Closing the Qt database doesn't end the session, which belongs to the OdixConnection
            // and may serve other databases.
            QVERIFY(o.con->getIsConnected());
            QSqlDatabase other = o.con->getNewDatabase("Target");
            other.setDatabaseName("NoSuchSource");
            QVERIFY(!other.open());
        }
        QSqlDatabase::removeDatabase("Source");
        QSqlDatabase::removeDatabase("Target");
    }

    void cancelAndDisconnectWhileAWorkerRuns_data()
    {
        // Both statements sleep for 60 seconds, three times the longest wait below. A worker that
        // returns within 20 seconds can't have finished the sleep normally.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sleep");
        QTest::newRow("pg") << "pg"
                            << "SELECT pg_sleep(60)";
        QTest::newRow("maria") << "maria"
                               << "SELECT SLEEP(60)";
    }
    void cancelAndDisconnectWhileAWorkerRuns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sleep);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        Odix o;
        QVERIFY(o.connect(ds));
        QElapsedTimer timer;
        timer.start();
        // Written by the worker and read here while it runs, so it has to be atomic.
        std::atomic<bool> finished {false};
        std::unique_ptr<QThread> thread(QThread::create([&] {
            QSqlDatabase db = o.con->getDatabase(true, QString());
            QSqlQuery q(db);
            q.exec(sleep);
            finished = true;
        }));
        thread->start();
        // Gives the worker half a second to open its database and reach the sleep. The check after
        // it makes sure that there is still something running to cancel.
        QTest::qWait(500);
        QVERIFY(!finished);
        QVERIFY(o.con->doCancel());
        QVERIFY(thread->wait(20000));
        QVERIFY(timer.elapsed() < 20000);
        // A second run: disconnecting cancels it and waits for it.
        finished = false;
        std::unique_ptr<QThread> second(QThread::create([&] {
            QSqlDatabase db = o.con->getDatabase(true, QString());
            QSqlQuery q(db);
            q.exec(sleep);
            // After its sleep is cancelled the worker asks for another statement while the
            // disconnect is under way. That call must return too, or the worker would never set
            // finished and the wait would run out.
            q.exec("SELECT 1");
            finished = true;
        }));
        second->start();
        QTest::qWait(500);
        QVERIFY(ODBCSucceeded(o.con->doDisconnect()));
        QVERIFY(second->wait(20000));
        QVERIFY(finished);
        QVERIFY(!o.con->getIsConnected());
    }

    void resultAreaShowsACatalogResult()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Odix o;
        QVERIFY(o.connect(ds));
        o.run("DROP TABLE vt_odix_area");
        // The second column name needs quotes here and contains a character that HTML has to
        // escape; the two output formats below are checked with it.
        QVERIFY(o.run("CREATE TABLE vt_odix_area (id INTEGER, \"x<y\" VARCHAR(5))"));
        FGWSQLResultArea area;
        OdixStatement st(o.con);
        // The area gets the result through the signal that the catalog call emits, so its text is
        // complete when getColumns returns. The format and delimiter are set before the call for
        // that reason.
        connect(&st, &OdixStatement::signalResults, &area, &FGWSQLResultArea::slotResult);
        area.setResultFormat(FGWSQLResultArea::formatDelimited);
        area.setDelimiter(";");
        QVERIFY(ODBCSucceeded(st.getColumns(QString(), QString(), "vt_odix_area", QString())));
        const QStringList lines = area.getText().split('\n');
        // One header line and one line for each of the two columns, with no newline at the end.
        // Index 2 is therefore the line for x<y, which the delimited format shows unescaped.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).startsWith("TABLE_CAT;TABLE_SCHEM;TABLE_NAME;COLUMN_NAME", Qt::CaseInsensitive));
        QVERIFY(lines.at(2).contains(";x<y;"));
        area.setResultFormat(FGWSQLResultArea::formatHTML);
        // The table has two columns, so the result has one row more than the limit. The row for id
        // is shown, and one message reaches the handler.
        area.setMaxRows(1);
        QStringList messages;
        connect(&area, &FGWSQLResultArea::signalMessage, this,
            [&](const QString&, const QString& t) { messages << t; });
        QVERIFY(ODBCSucceeded(st.getColumns(QString(), QString(), "vt_odix_area", QString())));
        QVERIFY(area.getText().contains("id"));
        QVERIFY(!area.getText().contains("x<y"));
        QCOMPARE(messages.size(), 1);
        area.slotClear();
        QVERIFY(area.getText().isEmpty());
        o.run("DROP TABLE vt_odix_area");
        o.con->doCommit();
    }
};

VT_TEST_MAIN(TestOdix)
#include "tst_odix.moc"
