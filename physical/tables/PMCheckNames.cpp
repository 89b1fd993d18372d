/*
 * Rewrites the bare column names in a check into the form in which the table's script declares
 * them. The constructor indexes the table's columns by exact and by lower-case spelling, and keeps
 * the table's own name and the dialect's quoting. getText has PMCheckText cut the check into
 * tokens, judges each bare word by its neighbours, looks it up through getColumn and asks the
 * `declared` callback for the form to write. Replacements are gathered by token place and applied
 * in one pass at the end, so the offsets into the original text stay valid while names are
 * examined.
 */
#include "PMCheckNames.h"

#include "PMCheckText.h"

#include "PMModel.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMTableBase.h"
#include "PMTableDerived.h"

#include <QRegularExpression>
#include <QSet>

#include <utility>
#include <vector>

namespace {

using Token = PMCheckText::Token;

} // namespace

PMCheckNames::PMCheckNames(PMTableBase* table, Declared declared)
    : declared(std::move(declared))
{
    // Without a table the index stays empty, and getText then returns its argument unchanged.
    if (!table)
        return;
    QStringList names = table->getColumnNames(0);
    if (auto* derived = qobject_cast<PMTableDerived*>(table))
        names = derived->getInheritedColumnNames(names);
    for (const QString& name : std::as_const(names)) {
        // A repeated name must be skipped here: it would meet its own lower-case entry below and
        // be marked as ambiguous.
        if (name.isEmpty() || columns.contains(name))
            continue;
        columns.insert(name, name);
        const QString folded = name.toLower();
        const auto found = columnsFolded.constFind(folded);
        // A second column with the same lower-case name blanks the entry. With Qty and QTY, "qty"
        // maps to an empty text, so a bare qty names neither, while Qty and QTY are still found by
        // their exact spelling.
        columnsFolded.insert(folded, found == columnsFolded.constEnd() ? name : QString());
    }
    const QStringList parts = PMScriptText::getCatalogParts(table->getName());
    stringTable = parts.isEmpty() ? table->getName() : parts.last();
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(table->getModel());
    bBrackets = syntax.brackets;
    bBackslashes = syntax.backquotes;
}

QString PMCheckNames::getColumn(const QString& word) const
{
    // The exact spelling goes first, because the folded index is blank for columns that differ
    // only in case.
    const auto exact = columns.constFind(word);
    if (exact != columns.constEnd())
        return exact.value();
    return columnsFolded.value(word.toLower());
}

bool PMCheckNames::getIsTable(const QString& text, bool quoted) const
{
    if (stringTable.isEmpty())
        return false;
    // A quoted name has to match letter for letter once unquoted, a bare one in any case: for a
    // table item, a bare ITEM is the table but "ITEM" is not.
    if (quoted)
        return PMCheckText::getUnquoted(text) == stringTable;
    return text.compare(stringTable, Qt::CaseInsensitive) == 0;
}

QString PMCheckNames::getText(const QString& check) const
{
    if (columns.isEmpty() || !declared || check.isEmpty())
        return check;
    PMCheckText::Syntax syntax;
    syntax.brackets = bBrackets;
    syntax.backquotes = bBackslashes;
    const std::vector<Token> tokens = PMCheckText::getTokens(check, syntax);
    // The tokens that are neither blanks nor comments, by their places in `tokens`.
    std::vector<qsizetype> meaningful;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        if (tokens[i].kind != PMCheckText::tokenSpace && tokens[i].kind != PMCheckText::tokenComment)
            meaningful.push_back(i);
    }
    const qsizetype count = qsizetype(meaningful.size());
    // Places outside the text read as a blank, so the tests below can look up to three tokens
    // either way without checking bounds.
    auto kindAt = [&](qsizetype k) { return k >= 0 && k < count ? tokens[meaningful[k]].kind : PMCheckText::tokenSpace; };
    auto textAt = [&](qsizetype k) {
        if (k < 0 || k >= count)
            return QString();
        const Token& token = tokens[meaningful[k]];
        return check.mid(token.start, token.length);
    };
    auto isName = [&](qsizetype k) { return kindAt(k) == PMCheckText::tokenWord || kindAt(k) == PMCheckText::tokenQuoted; };
    // The column that the name at `k` (bare or quoted) names, or an empty text.
    auto columnAt = [&](qsizetype k) {
        if (kindAt(k) == PMCheckText::tokenWord)
            return getColumn(textAt(k));
        const QString name = PMCheckText::getUnquoted(textAt(k));
        return columns.contains(name) ? name : QString();
    };
    // The name as declared, where that differs from the bare name.
    auto declaredOf = [this](const QString& name) {
        // An empty result means that there is nothing to replace.
        const QString text = declared(name);
        return text == name ? QString() : text;
    };

    QHash<qsizetype, QString> replaced;
    const QLatin1String dot(".");
    for (qsizetype k = 0; k < count; ++k) {
        if (kindAt(k) != PMCheckText::tokenWord)
            continue;
        const QString word = textAt(k);
        const QString previous = textAt(k - 1);
        const QString next = textAt(k + 1);
        // A dotted name: only the table's own name followed by one of its columns.
        if (previous == dot) {
            // The token at k - 3 tells item.qty from shop.item.qty: in the longer name a dot
            // stands before item, so the name is left as typed.
            const bool ofTable = isName(k - 2) && textAt(k - 3) != dot
                && getIsTable(textAt(k - 2), kindAt(k - 2) == PMCheckText::tokenQuoted);
            const QString column = ofTable && next != dot && next != QLatin1String("(") ? getColumn(word) : QString();
            const QString text = column.isEmpty() ? QString() : declaredOf(column);
            if (!text.isEmpty())
                replaced.insert(meaningful[k], text);
            continue;
        }
        if (next == dot) {
            // This looks ahead from the table's part, so that it is rewritten only when a column
            // of the table follows: item.qty changes here and again at qty, item.other in neither
            // place.
            const QString after = textAt(k + 3);
            if (getIsTable(word, false) && isName(k + 2) && after != dot && after != QLatin1String("(")
                && !columnAt(k + 2).isEmpty()) {
                const QString text = declaredOf(stringTable);
                if (!text.isEmpty())
                    replaced.insert(meaningful[k], text);
            }
            continue;
        }
        const QString upper = word.toUpper();
        // Only a bare word counts as a keyword; a quoted "AS" before the name does not.
        const QString previousUpper = kindAt(k - 1) == PMCheckText::tokenWord ? previous.toUpper() : QString();
        // Syntax, a function, a type (DATE '2024-01-01', x::date, CAST(x AS date), x AT TIME
        // ZONE ..., INTERVAL '1' DAY), a field of EXTRACT or a constraint's name.
        if (PMCheckText::getIsSyntaxWord(upper) || next == QLatin1String("(") || kindAt(k + 1) == PMCheckText::tokenText
            || previous == QLatin1String("::") || previousUpper == QLatin1String("AS")
            || previousUpper == QLatin1String("AT") || previousUpper == QLatin1String("CONSTRAINT")
            || (upper == QLatin1String("ZONE") && previousUpper == QLatin1String("TIME"))
            || (kindAt(k - 1) == PMCheckText::tokenText && textAt(k - 2).compare(QLatin1String("INTERVAL"), Qt::CaseInsensitive) == 0)
            || (previous == QLatin1String("(")
                && textAt(k - 2).compare(QLatin1String("EXTRACT"), Qt::CaseInsensitive) == 0))
            continue;
        const QString column = getColumn(word);
        const QString text = column.isEmpty() ? QString() : declaredOf(column);
        if (!text.isEmpty())
            replaced.insert(meaningful[k], text);
    }
    if (replaced.isEmpty())
        return check;
    QString result;
    result.reserve(check.size() + 8 * replaced.size());
    // The tokens cover the whole check, so copying those without a replacement brings back blanks,
    // comments and texts unchanged.
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        const auto found = replaced.constFind(i);
        if (found != replaced.constEnd())
            result += found.value();
        else
            result += QStringView(check).mid(tokens[i].start, tokens[i].length);
    }
    return result;
}
