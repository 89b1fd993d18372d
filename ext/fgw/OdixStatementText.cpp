/*
 * Sorts SQL text by its opening words, so that a caller can follow the transaction without parsing
 * SQL. Leading blanks and comments are dropped first; the rest is cut into upper-case words for
 * getKind and for MySQL's rules in getEffect, or goes to isQuery, on which everything but getKind
 * rests. The product name decides whether block comments nest and which extra keywords or implicit
 * commits count. No changing state is shared, and unrecognised text comes out as Other, as no
 * query or as Changes.
 */
#include "OdixStatementText.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The text without the blanks and comments before its first word. `nested`: block comments nest
// (PostgreSQL's), so that a "/*" inside one opens another.
QString getWithoutLeadingComments(const QString& sql, bool nested)
{
    int i = 0;
    const int n = int(sql.size());
    // Each round drops a run of blanks and one comment, so they may alternate freely. A comment
    // that is never closed swallows the rest, and the result is empty.
    for (;;) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            if (end < 0)
                return QString();
            i = end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            int depth = 1;
            for (i += 2; i < n && depth > 0;) {
                if (sql.mid(i, 2) == QLatin1String("*/")) {
                    --depth;
                    i += 2;
                } else if (nested && sql.mid(i, 2) == QLatin1String("/*")) {
                    ++depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
            if (depth > 0)
                return QString();
        } else {
            return sql.mid(i);
        }
    }
}

// The words of the statement, upper case, without a final ";" and without trailing comments
// (up to a few; a statement with more words is no plain transaction statement anyway).
QStringList getFirstWords(const QString& sql, bool nested)
{
    QString text = getWithoutLeadingComments(sql, nested);
    static const QRegularExpression trailingComment(QStringLiteral("--[^\\n]*$"));
    // Only a "--" comment on the last line goes. This must come before the semicolons: in "commit
    // work; -- done" the ";" is last only afterwards, and the words are COMMIT and WORK.
    text.remove(trailingComment);
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    return text.toUpper().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool isPlain(const QStringList& words, const QStringList& keywords)
{
    // A third word means a further clause, as in COMMIT AND CHAIN, so the keyword alone no longer
    // decides.
    if (words.isEmpty() || words.size() > 2 || !keywords.contains(words.first()))
        return false;
    return words.size() == 1 || words.at(1) == QLatin1String("WORK")
        || words.at(1) == QLatin1String("TRANSACTION") || words.at(1) == QLatin1String("TRAN");
}

// Whether the product's block comments nest.
bool getNestsComments(const QString& product)
{
    return product.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
}

bool isQuery(const QString& sql, bool resultSet, bool nested);

} // namespace

OdixStatementText::Kind OdixStatementText::getKind(const QString& sql, const QString& product)
{
    const QStringList words = getFirstWords(sql, getNestsComments(product));
    const bool postgres = product.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    const bool sqlite = product.contains(QLatin1String("SQLite"), Qt::CaseInsensitive);
    QStringList commit {QStringLiteral("COMMIT")};
    QStringList rollback {QStringLiteral("ROLLBACK")};
    if (postgres || sqlite)
        commit << QStringLiteral("END");
    if (postgres)
        rollback << QStringLiteral("ABORT");
    if (isPlain(words, commit))
        return Commit;
    if (isPlain(words, rollback))
        return Rollback;
    if (isPlain(words, {QStringLiteral("BEGIN")}))
        return Begin;
    // Compared apart from isPlain, which would also accept START alone.
    if (words.size() == 2 && words.at(0) == QLatin1String("START") && words.at(1) == QLatin1String("TRANSACTION"))
        return Begin;
    return Other;
}

bool OdixStatementText::getIsQuery(const QString& sql, bool resultSet)
{
    return isQuery(sql, resultSet, false);
}

bool OdixStatementText::getIsSubquery(const QString& sql, const QString& product)
{
    const bool nested = getNestsComments(product);
    // Any ";" rules the text out, even a final one or one inside quotes. The result set is taken
    // as given, so that the text alone decides.
    if (sql.contains(QLatin1Char(';')) || !isQuery(sql, true, nested))
        return false;
    static const QRegularExpression firstWord(QStringLiteral("^([A-Za-z]+)"));
    const QString word = firstWord.match(getWithoutLeadingComments(sql, nested)).captured(1).toUpper();
    // isQuery also accepts SHOW, EXPLAIN or BEGIN, hence this narrower list.
    return word == QLatin1String("SELECT") || word == QLatin1String("VALUES") || word == QLatin1String("TABLE")
        || word == QLatin1String("WITH");
}

namespace {

bool isQuery(const QString& sql, bool resultSet, bool nested)
{
    const QString text = getWithoutLeadingComments(sql, nested);
    static const QRegularExpression firstWord(QStringLiteral("^([A-Za-z]+)"));
    // Only letters are taken, so "SELECT*" is recognised too; a text that starts with "(" gives an
    // empty word and is no query.
    const QString word = firstWord.match(text).captured(1).toUpper();
    // Tested before resultSet, because starting a transaction gives no rows.
    if (word == QLatin1String("BEGIN") || word == QLatin1String("START")) {
        // The start of a transaction with its options, not a block of statements.
        const QStringList words = getFirstWords(text, nested);
        static const QStringList options {QStringLiteral("ISOLATION"), QStringLiteral("READ"),
            QStringLiteral("NOT"), QStringLiteral("DEFERRABLE"), QStringLiteral("DEFERRED"),
            QStringLiteral("IMMEDIATE"), QStringLiteral("EXCLUSIVE"), QStringLiteral("WORK"),
            QStringLiteral("TRANSACTION"), QStringLiteral("TRAN")};
        // Final semicolons are already gone, so one that is left separates statements: "BEGIN;
        // DELETE FROM t" is refused, while "BEGIN ISOLATION LEVEL SERIALIZABLE" passes by its
        // second word.
        if (!words.join(QLatin1Char(' ')).contains(QLatin1Char(';'))
            && (word == QLatin1String("START")
                    ? words.size() >= 2 && words.at(1) == QLatin1String("TRANSACTION")
                    : words.size() == 1 || options.contains(words.at(1))))
            return true;
    }
    if (!resultSet)
        return false;
    static const QStringList reading {QStringLiteral("SELECT"), QStringLiteral("SHOW"), QStringLiteral("VALUES"),
        QStringLiteral("TABLE"), QStringLiteral("DESCRIBE"), QStringLiteral("DESC")};
    if (reading.contains(word))
        return true;
    if (word == QLatin1String("EXPLAIN")) {
        static const QRegularExpression analyze(
            QStringLiteral("\\bANALY[SZ]E\\b"), QRegularExpression::CaseInsensitiveOption);
        // EXPLAIN ANALYZE really runs the statement. The word is searched everywhere, since it may
        // also stand in brackets, as in "EXPLAIN (ANALYZE) ...".
        return !analyze.match(text).hasMatch();
    }
    if (word == QLatin1String("WITH")) {
        static const QRegularExpression changing(QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // The changing statement may stand inside the WITH or after it, so the whole text is
        // searched. A match inside quotes counts too, which errs towards a change; "update_time"
        // does not match, as "_" belongs to the word.
        return !changing.match(text).hasMatch();
    }
    return false;
}

} // namespace

OdixStatementText::Effect OdixStatementText::getEffect(const QString& sql, bool resultSet, const QString& product)
{
    const bool mysql = product.contains(QLatin1String("MySQL"), Qt::CaseInsensitive)
        || product.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
    const bool nested = getNestsComments(product);
    if (mysql) {
        const QStringList words = getFirstWords(sql, nested);
        // value() gives an empty text for a missing word, so short statements need no size check.
        const QString first = words.value(0);
        const QString second = words.value(1);
        // CREATE [OR REPLACE] TEMPORARY TABLE and DROP TEMPORARY TABLE stay in the transaction.
        const bool temporary = words.mid(1, 3).contains(QLatin1String("TEMPORARY"));
        static const QStringList committing {QStringLiteral("ALTER"), QStringLiteral("RENAME"),
            QStringLiteral("TRUNCATE"), QStringLiteral("GRANT"), QStringLiteral("REVOKE"), QStringLiteral("FLUSH"),
            QStringLiteral("RESET"), QStringLiteral("INSTALL"), QStringLiteral("UNINSTALL"), QStringLiteral("BEGIN")};
        static const QStringList tableMaintenance {QStringLiteral("ANALYZE"), QStringLiteral("CHECK"),
            QStringLiteral("OPTIMIZE"), QStringLiteral("REPAIR")};
        // Must come before the tests below: SET PASSWORD would pass for a plain SET, and START
        // TRANSACTION for a query.
        const bool commits = committing.contains(first)
            || ((first == QLatin1String("CREATE") || first == QLatin1String("DROP")) && !temporary)
            || (first == QLatin1String("LOCK") && (second == QLatin1String("TABLES") || second == QLatin1String("TABLE")))
            || (first == QLatin1String("START") && second == QLatin1String("TRANSACTION"))
            || (tableMaintenance.contains(first) && (second == QLatin1String("TABLE") || second == QLatin1String("TABLES")))
            || (first == QLatin1String("CACHE") && second == QLatin1String("INDEX"))
            || (first == QLatin1String("LOAD") && second == QLatin1String("INDEX"))
            || (first == QLatin1String("SET") && second == QLatin1String("PASSWORD"));
        if (commits)
            return Commits;
        if (first == QLatin1String("USE"))
            return Untouched;
        if (first == QLatin1String("SET")) {
            // SET autocommit = 1 commits, = 0 changes nothing; neither is told apart here.
            static const QRegularExpression autocommit(
                QStringLiteral("\\bautocommit\\b"), QRegularExpression::CaseInsensitiveOption);
            // A pattern is used because "autocommit=0" is a single word after the split at blanks.
            return autocommit.match(sql).hasMatch() ? Changes : Untouched;
        }
    }
    // COMMIT and ROLLBACK themselves come out as Changes here; getKind is what recognises them.
    return isQuery(sql, resultSet, nested) ? Reads : Changes;
}
