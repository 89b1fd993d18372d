// The column names of the checks a table's script writes (PMCheckNames): a bare name of one of
// the table's columns (its own or inherited) becomes the name as the script declares it, and
// nothing else of the user's text changes. The declared form here is PostgreSQL's: a name that
// is not all lower-case letters, digits and "_" goes between double quotes.
#include "PMCheckNames.h"
#include "PMFixture.h"
#include "PMSqlQuoting.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QRegularExpression>

using namespace pmfixture;

namespace {

// Serves as the callback that gives PMCheckNames the declared form of a name. A plain name comes
// back unchanged; another goes between double quotes with its inner quotes doubled, so
// credit_limit stays, Credit becomes "Credit" and a"b would become "a""b".
QString declared(const QString& name)
{
    // The anchors make the whole name match. A leading digit, a capital, a blank or an empty name
    // fails, and the name is quoted.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return plain.match(name).hasMatch() ? name : QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

} // namespace

class TestPMCheckNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { vttest::freshHome(); }
    void namesAsDeclared_data();
    void namesAsDeclared();
    void dialectQuotes_data();
    void dialectQuotes();
    void inheritedColumns();
};

void TestPMCheckNames::namesAsDeclared_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // The table "Item" has the columns Credit, qty, "a b", Date, Value, "Year", credit_limit and
    // Length.
    auto row = [](const char* name, const char* check, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(check) << QString::fromUtf8(expected);
    };
    row("bare mixed case", "Credit >= 0", "\"Credit\" >= 0");
    row("with the word CHECK", "CHECK (Credit >= 0 AND qty > 0)", "CHECK (\"Credit\" >= 0 AND qty > 0)");
    // Names are matched without regard to case, and the declared spelling replaces what was typed:
    // credit becomes "Credit".
    row("other case of the name", "CHECK (credit >= 0)", "CHECK (\"Credit\" >= 0)");
    row("already quoted", "CHECK ((\"Credit\" >= 0))", "CHECK ((\"Credit\" >= 0))");
    // QTY matches the column qty, but qty needs no quotes, so the typed capitals stay as they are.
    row("plain column as typed", "QTY > 0", "QTY > 0");
    // The doubled quote in 'it''s Credit' does not end the text, so the Credit after it is still
    // inside.
    row("inside a text", "Credit <> 'Credit' AND Credit <> 'it''s Credit'",
        "\"Credit\" <> 'Credit' AND \"Credit\" <> 'it''s Credit'");
    // In an E'' text a backslash escapes the quote. If the text ended at that quote, the next one
    // would open a new text and the last Credit would be missed.
    row("escaped text", "Credit <> E'a\\' Credit' AND Credit > 0", "\"Credit\" <> E'a\\' Credit' AND \"Credit\" > 0");
    row("dollar quotes", "Credit <> $$ Credit $$ AND Credit <> $t$Credit$t$",
        "\"Credit\" <> $$ Credit $$ AND \"Credit\" <> $t$Credit$t$");
    // The line break ends the "--" comment, so the code after it is read again and its Credit is
    // quoted.
    row("comments", "Credit > 0 -- Credit\n AND /* Credit */ Credit < 9", "\"Credit\" > 0 -- Credit\n AND /* Credit */ \"Credit\" < 9");
    // An opening bracket straight after the name makes Length a function call; the second Length
    // has none and is the column.
    row("a function of the same name", "Length(Credit) < Length", "Length(\"Credit\") < \"Length\"");
    // DATE before a text constant and Date after "::" are types, while the Date that starts the
    // check is the column.
    row("a cast and a typed text", "Date > DATE '2024-01-01' AND Credit::Date IS NULL",
        "\"Date\" > DATE '2024-01-01' AND \"Credit\"::Date IS NULL");
    row("a type after AS", "CAST(Credit AS Date) > Date", "CAST(\"Credit\" AS Date) > \"Date\"");
    row("a field of EXTRACT", "EXTRACT(Year FROM Date) > Year", "EXTRACT(Year FROM \"Date\") > \"Year\"");
    row("at time zone", "Date AT TIME ZONE 'UTC' > Date", "\"Date\" AT TIME ZONE 'UTC' > \"Date\"");
    // Value is followed by words of the syntax here, and IN stands before a bracket without being
    // taken for a column or a function.
    row("syntax words", "Value IS NOT NULL AND Value IN (1, 2) OR CASE WHEN Credit > 0 THEN TRUE ELSE FALSE END",
        "\"Value\" IS NOT NULL AND \"Value\" IN (1, 2) OR CASE WHEN \"Credit\" > 0 THEN TRUE ELSE FALSE END");
    // The table's name as a qualifier gets its declared form too, whatever its case; qty after the
    // dot still needs no quotes.
    row("the table's own name", "Item.Credit > Item.qty AND item.Credit > 0",
        "\"Item\".\"Credit\" > \"Item\".qty AND \"Item\".\"Credit\" > 0");
    // A name after a foreign qualifier is left alone, as is the field in (Credit).Value. With a
    // schema in front, s.Item.Credit stays whole, although Item alone would be recognised.
    row("another qualifier", "other.Credit > 0 AND (Credit).Value > 0 AND s.Item.Credit > 0",
        "other.Credit > 0 AND (\"Credit\").Value > 0 AND s.Item.Credit > 0");
    row("a longer name", "credit_limit > Credit", "credit_limit > \"Credit\"");
    // The letters in 1e5 and 0x10 belong to numbers, and the dot of .5 is no qualifier.
    row("numbers", "Credit > 1e5 AND Credit < 0x10 AND Credit <> .5", "\"Credit\" > 1e5 AND \"Credit\" < 0x10 AND \"Credit\" <> .5");
    row("no column", "x > 0", "x > 0");
    // An unclosed text runs to the end of the check, and the part before it is still rewritten.
    row("an unclosed text", "Credit > 'x", "\"Credit\" > 'x");
    row("no spaces", "(Credit>=0)AND(Credit<=qty)", "(\"Credit\">=0)AND(\"Credit\"<=qty)");
}

void TestPMCheckNames::namesAsDeclared()
{
    QFETCH(QString, check);
    QFETCH(QString, expected);
    TSModel model;
    // The table is created with a schema in its name, yet the checks qualify columns with Item
    // alone.
    PMTableNormal* item = table(model, "public.Item");
    for (const char* name : {"Credit", "qty", "a b", "Date", "Value", "Year", "credit_limit", "Length"})
        column(item, QString::fromLatin1(name));
    const PMCheckNames names(item, &declared);
    QCOMPARE(names.getText(check), expected);
}

void TestPMCheckNames::dialectQuotes_data()
{
    QTest::addColumn<QString>("quote");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    QTest::newRow("brackets quote a name") << "[" << "[Credit] > 0 AND Credit > 0" << "[Credit] > 0 AND [Credit] > 0";
    // With double quotes as the name quotes, [1] is a subscript: it stays, and the Credit before
    // it is still recognised.
    QTest::newRow("brackets elsewhere are no quotes") << "\"" << "Credit[1] > 0" << "\"Credit\"[1] > 0";
    QTest::newRow("backquotes and backslashes") << "`" << "`Credit` > 0 AND Credit <> 'it\\'s Credit'"
                                                << "`Credit` > 0 AND `Credit` <> 'it\\'s Credit'";
    // The text opened by q'[ ends at ]', so the apostrophe in "it's" does not close it.
    QTest::newRow("Oracle's alternative quotes") << "\"" << "Credit <> q'[it's Credit]' AND Credit > 0"
                                                 << "\"Credit\" <> q'[it's Credit]' AND \"Credit\" > 0";
}

// With the quotes of the model's dialect: brackets (SQL Server) quote names; backquotes (MySQL)
// quote names, and a backslash escapes a quote in a text.
void TestPMCheckNames::dialectQuotes()
{
    QFETCH(QString, quote);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    class QuotingModel : public TSModel
    {
    public:
        explicit QuotingModel(const QString& quote)
            : quoting(quote)
        { }
        // Returns a reference to the member, so the quoting lives as long as the model that the
        // table belongs to.
        const PMSqlQuoting& getSqlQuoting() override { return quoting; }
        PMSqlQuoting quoting;
    };
    QuotingModel model(quote);
    PMTableNormal* item = table(model, "Item");
    column(item, "Credit");
    const QString close = quote == "[" ? QStringLiteral("]") : quote;
    // Unlike declared(), this callback quotes whatever name it gets. It holds references to quote
    // and close, which outlive names in this function.
    const PMCheckNames names(item, [&](const QString& name) { return quote + name + close; });
    QCOMPARE(names.getText(check), expected);
}

// A derived table's checks name the columns it inherits too.
void TestPMCheckNames::inheritedColumns()
{
    TSModel model;
    PMTableNormal* base = table(model, "Base", QRect(10, 10, 100, 80));
    column(base, "Paid");
    PMTableDerived* year = derived(model, "Year2024", QRect(200, 10, 100, 80));
    column(year, "Note");
    // The link must exist before the check is read: year has only Note of its own, and Paid
    // reaches it through base.
    inherit(model, year, base);
    const PMCheckNames names(year, &declared);
    QCOMPARE(names.getText("Paid >= '2024-01-01' AND Note <> ''"), QString("\"Paid\" >= '2024-01-01' AND \"Note\" <> ''"));
}

VT_TEST_MAIN(TestPMCheckNames)
#include "tst_pmchecknames.moc"
