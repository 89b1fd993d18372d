// A check's text read as each dialect reads it (PMCheckText): the clause a script writes whatever
// the user typed, the checks that a table's name and text fields hold, and a column's rename that
// rewrites the names of the column only, never a text, a comment or a longer name, in each
// dialect's quotes.
#include "PMCheckText.h"
#include "PMColumn.h"
#include "VtTest.h"

namespace {

// MySQL and SQL Server turn on one flag each. Another name, such as PostgreSQL or Oracle in the
// rows below, leaves both as a default Syntax has them.
PMCheckText::Syntax syntaxOf(const QString& dialect)
{
    PMCheckText::Syntax syntax;
    syntax.backquotes = dialect == QLatin1String("MySQL");
    syntax.brackets = dialect == QLatin1String("SQL Server");
    return syntax;
}

} // namespace

class TestPMCheckText : public QObject
{
    Q_OBJECT

private slots:
    void clause_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("clause");
        QTest::newRow("condition") << "qty > 0" << "CHECK (qty > 0)";
        QTest::newRow("quoted condition") << "\"Order Total\" > 0" << "CHECK (\"Order Total\" > 0)";
        // Brackets that already enclose the whole condition are used as they are, not doubled.
        QTest::newRow("in brackets") << "(qty > 0)" << "CHECK (qty > 0)";
        // The first and the last bracket belong to different groups, so they do not enclose the
        // condition and a new pair is needed. Taking them for one pair would leave the clause
        // without outer brackets.
        QTest::newRow("two bracket groups") << "(qty > 0) AND (qty < 9)" << "CHECK ((qty > 0) AND (qty < 9))";
        // A keyword the user typed keeps its case; only the white space around the check goes.
        QTest::newRow("keyword") << "  check (qty > 0)\n" << "check (qty > 0)";
        QTest::newRow("keyword without brackets") << "CHECK qty > 0" << "CHECK (qty > 0)";
        // The bracket inside ')' is text. Counted as code, it would close the first group too
        // early.
        QTest::newRow("bracket in a text") << "(code <> ')') AND qty > 0" << "CHECK ((code <> ')') AND qty > 0)";
        QTest::newRow("two lines") << "qty > 0\nAND qty < 9" << "CHECK (qty > 0\nAND qty < 9)";
        // The closing bracket goes on a line of its own, because on the same line the "--" comment
        // would swallow it.
        QTest::newRow("comment last") << "qty > 0 -- qty" << "CHECK (qty > 0 -- qty\n)";
        // The brackets are closed before the comment here, so a line break at the end suffices to
        // keep what follows the clause out of the comment.
        QTest::newRow("keyword comment last") << "CHECK (qty > 0) -- qty" << "CHECK (qty > 0) -- qty\n";
        QTest::newRow("block comment last") << "qty > 0 /* qty */" << "CHECK (qty > 0 /* qty */)";
        QTest::newRow("empty") << "  \n" << "";
        // A keyword without a condition counts as no check, like blank text, and gives an empty
        // clause rather than "CHECK ()".
        QTest::newRow("keyword only") << "CHECK" << "";
    }
    void clause()
    {
        QFETCH(QString, check);
        QFETCH(QString, clause);
        QCOMPARE(PMCheckText::getClause(check, PMCheckText::Syntax()), clause);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<bool>("matched");
        // With a single name, a line break does not split the text: both lines are one check,
        // indentation included.
        QTest::newRow("one name, two lines") << "total_pos" << "a > 0\n  AND a < 9"
                                             << QStringList {"total_pos", "a > 0\n  AND a < 9"} << true;
        QTest::newRow("no name") << "" << "CHECK (a > 0)" << QStringList {"", "CHECK (a > 0)"} << true;
        QTest::newRow("names line by line") << "a_pos\nb_pos" << "CHECK (a > 0)\nCHECK (b > 0)"
                                            << QStringList {"a_pos", "CHECK (a > 0)", "b_pos", "CHECK (b > 0)"} << true;
        // No line starts with CHECK here, but there are as many lines as names, so each line is
        // paired with the name at its place.
        QTest::newRow("catalog lines without CHECK")
            << "a_pos\nb_pos" << "([a]>(0))\n([b]>(0))"
            << QStringList {"a_pos", "([a]>(0))", "b_pos", "([b]>(0))"} << true;
        // A line that starts with CHECK begins a new check, and the AND line continues the one
        // before it. Three lines thus give two checks for the two names.
        QTest::newRow("checks over several lines")
            << "a_pos\nb_pos" << "CHECK (a > 0\n  AND a < 9)\nCHECK (b > 0)"
            << QStringList {"a_pos", "CHECK (a > 0\n  AND a < 9)", "b_pos", "CHECK (b > 0)"} << true;
        // The second check has no name left and gets an empty one. The word CHECK inside the text
        // 'CHECK' does not begin a third.
        QTest::newRow("one name, two checks") << "a_pos" << "a > 0\nCHECK (b IN ('CHECK'))"
                                              << QStringList {"a_pos", "a > 0", "", "CHECK (b IN ('CHECK'))"} << true;
        // Two names meet one check, and nothing tells which name is meant. The result is an empty
        // list and false instead of a guessed pairing.
        QTest::newRow("names without checks") << "a_pos\nb_pos" << "CHECK (a > 0\n AND a < 9)" << QStringList()
                                              << false;
        // A name is not lost when its text is blank: it comes back with an empty text and still
        // counts as matched.
        QTest::newRow("name without text") << "a_pos" << " " << QStringList {"a_pos", ""} << true;
    }
    void checks()
    {
        QFETCH(QString, names);
        QFETCH(QString, text);
        QFETCH(QStringList, checks);
        QFETCH(bool, matched);
        // Starts as the opposite of the expected value, so the last comparison passes only if
        // getChecks really writes the flag.
        bool found = !matched;
        QStringList flat;
        for (const PMCheckText::Check& check : PMCheckText::getChecks(names, text, PMCheckText::Syntax(), &found))
            flat << check.name << check.text;
        QCOMPARE(flat, checks);
        QCOMPARE(found, matched);
    }

    void renamed_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("literal") << "PostgreSQL" << "code LIKE 'code-%'" << "code" << "sku" << "sku LIKE 'code-%'";
        QTest::newRow("in list") << "PostgreSQL" << "status IN ('active','status')" << "status" << "state"
                                 << "state IN ('active','status')";
        QTest::newRow("line comment") << "PostgreSQL" << "id > 0 -- id\nAND id < 9" << "id" << "key_id"
                                      << "key_id > 0 -- id\nAND key_id < 9";
        QTest::newRow("block comment") << "PostgreSQL" << "id > 0 /* id */" << "id" << "nr" << "nr > 0 /* id */";
        // Names are compared whole, so valid and id_x stay although they contain id. A qualified
        // x.id is renamed, whatever its qualifier.
        QTest::newRow("longer names") << "PostgreSQL" << "valid = 1 AND id_x > id AND x.id > 0" << "id" << "key"
                                      << "valid = 1 AND id_x > key AND x.key > 0";
        QTest::newRow("any case") << "PostgreSQL" << "PRICE > 0" << "price" << "cost" << "cost > 0";
        QTest::newRow("quoted") << "PostgreSQL" << "\"Order Total\" > 0 AND 'Order Total' <> ''"
                                << "Order Total" << "Order_Total" << "\"Order_Total\" > 0 AND 'Order Total' <> ''";
        // A bare name matches in any case, but a quoted one must match exactly: "CODE" is another
        // column than code.
        QTest::newRow("quoted other case") << "PostgreSQL" << "\"CODE\" <> code" << "code" << "sku"
                                           << "\"CODE\" <> sku";
        // The new name gets quotes when it needs them, even if the old one was written bare.
        QTest::newRow("to a name with a blank") << "PostgreSQL" << "code <> ''" << "code" << "the code"
                                                << "\"the code\" <> ''";
        // The old name occurs only as a function call, so the check comes back unchanged.
        QTest::newRow("function and type") << "PostgreSQL" << "upper(code) = code::text" << "upper" << "x"
                                           << "upper(code) = code::text";
        QTest::newRow("dollar quote") << "PostgreSQL" << "code <> $$code$$" << "code" << "sku" << "sku <> $$code$$";
        // In MySQL double quotes enclose a text, so "code%" stays, and the backslash keeps the
        // quote in 'it\'s code' from ending that text.
        QTest::newRow("MySQL backquotes") << "MySQL" << "`code` LIKE \"code%\" AND code <> 'it\\'s code'"
                                          << "code" << "sku" << "`sku` LIKE \"code%\" AND sku <> 'it\\'s code'";
        QTest::newRow("MySQL hash comment") << "MySQL" << "code <> '' # code" << "code" << "sku"
                                            << "sku <> '' # code";
        // SQL Server takes both [code] and "code" as names; both come back in brackets.
        QTest::newRow("SQL Server brackets") << "SQL Server" << "[code] LIKE N'code%' AND \"code\" <> ''" << "code"
                                             << "sku" << "[sku] LIKE N'code%' AND [sku] <> ''";
        // The quote after code does not end the text, because q'[ is closed by ]' alone.
        QTest::newRow("Oracle alternative quote") << "Oracle" << "code <> q'[code']'" << "code" << "sku"
                                                  << "sku <> q'[code']'";
    }
    void renamed()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, check);
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(QString, renamed);
        QCOMPARE(PMColumn::getRenamed(check, oldName, newName, syntaxOf(dialect)), renamed);
    }

    void standard_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("standard");
        // Listed columns lose their backquotes and get double quotes only where needed, as "Order
        // Total" does and code does not. The text "a" becomes 'a'. `other` is not in the list, so
        // it stays as typed.
        QTest::newRow("MySQL") << "MySQL" << "`Order Total` > 0 AND `code` IN (\"a\", 'it''s') AND `other` = 1"
                               << "\"Order Total\" > 0 AND code IN ('a', 'it''s') AND `other` = 1";
        QTest::newRow("SQL Server") << "SQL Server" << "[Order Total] > 0 AND [code] <> N'[code]'"
                                    << "\"Order Total\" > 0 AND code <> N'[code]'";
        QTest::newRow("PostgreSQL") << "PostgreSQL" << "\"Order Total\" > 0 AND \"code\" <> ''"
                                    << "\"Order Total\" > 0 AND code <> ''";
    }
    void standard()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, check);
        QFETCH(QString, standard);
        QCOMPARE(PMCheckText::getStandard(check, syntaxOf(dialect), {"id", "Order Total", "code"}), standard);
        // The id in the list does not occur in the checks, so it is missing from the result.
        QCOMPARE(PMCheckText::getColumns(check, syntaxOf(dialect), {"id", "Order Total", "code"}),
            QStringList({"Order Total", "code"}));
    }
};

VT_TEST_MAIN(TestPMCheckText)
#include "tst_pmchecktext.moc"
