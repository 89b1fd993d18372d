/*
 * Finds the table a trigger belongs to by scanning the stored definition, and supplies the
 * trigger's dialog, icon and rule presets. The scan steps over comments, texts and quoted names as
 * whole units, so that only free-standing words can count as keywords, and then reads the name
 * after the first ON. Nothing is cached: each request scans the current text.
 */
#include "PMTrigger.h"

#include "PMPropRoutine.h"
#include "PMValidationPresets.h"

PMTrigger::PMTrigger(PMModel* model, const char* name)
    : PMRoutine(model, name, "Trigger", "PMTrigger", "triggerIcon", ":/Trigger16x16.png")
{ }

PMTrigger::~PMTrigger() = default;

QWidget* PMTrigger::getPropertiesWidget(QWidget* parent)
{
    return new PMPropTrigger(this, parent);
}

QString PMTrigger::getTableName() const
{
    return getTableNameOf(getStoredDef());
}

namespace {

// These characters also decide where a word ends, so "ON_HOLD" or "ON#1" is one word and not the
// keyword ON.
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#')
        || c == QLatin1Char('@');
}

// The end (one past the closing quote) of the quoted name or text that starts at `at`, a doubled
// closing quote staying inside; -1 when it is not closed.
qsizetype getQuotedEnd(const QString& text, qsizetype at)
{
    // Needs `at` to be the position of the opening character, inside the text. Only a bracket has
    // a different closing character.
    const QChar open = text.at(at);
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text.at(i) != close)
            continue;
        // In "[a]]b]" the brackets at 2 and 3 are a pair and are skipped; the one at 5 closes the
        // name, so the result is 6.
        if (i + 1 < text.size() && text.at(i + 1) == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// The apostrophe is left out because it opens a text, not a name: getNameAt refuses it, and
// getTableNameOf tests for it separately.
bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[');
}

// The name (parts joined by ".", each plain or quoted) that starts at `at` after blanks.
QString getNameAt(const QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    while (at < n && text.at(at).isSpace())
        ++at;
    const qsizetype start = at;
    for (;;) {
        if (at < n && isQuote(text.at(at))) {
            at = getQuotedEnd(text, at);
            if (at < 0)
                return QString();
        } else {
            const qsizetype begin = at;
            while (at < n && isNameCharacter(text.at(at)))
                ++at;
            if (at == begin)
                return QString();
        }
        // A dot joins the name only when another part follows directly: "[dbo].[orders]" is read
        // whole, while "emp." gives "emp".
        if (at + 1 < n && text.at(at) == QLatin1Char('.')
            && (isQuote(text.at(at + 1)) || isNameCharacter(text.at(at + 1))))
            ++at;
        else
            break;
    }
    return text.mid(start, at - start);
}

} // namespace

QString PMTrigger::getTableNameOf(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        // At the last character the lookahead is a null character, which matches neither comment
        // opener.
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || isQuote(c)) {
            i = getQuotedEnd(text, i);
            if (i < 0)
                return QString();
        } else if (isNameCharacter(c)) {
            const qsizetype begin = i;
            while (i < n && isNameCharacter(text.at(i)))
                ++i;
            // A word that is part of a qualified name is no keyword.
            const bool qualified = (begin > 0 && text.at(begin - 1) == QLatin1Char('.'))
                || (i < n && text.at(i) == QLatin1Char('.'));
            // In "CREATE TRIGGER hr.as ON hr.emp" the word "as" follows a dot and does not end the
            // head; the scan goes on to ON and returns "hr.emp". The position is already past the
            // word.
            if (qualified)
                continue;
            const QString word = text.mid(begin, i - begin).toUpper();
            if (word == QLatin1String("ON"))
                return getNameAt(text, i);
            // The body begins: the head named no table.
            if (word == QLatin1String("AS") || word == QLatin1String("BEGIN") || word == QLatin1String("DECLARE"))
                return QString();
        } else {
            ++i;
        }
    }
    return QString();
}

void PMTrigger::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMTrigger"), level, list);
}
