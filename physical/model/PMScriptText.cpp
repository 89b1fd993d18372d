/*
 * Builds and takes apart pieces of script text. Catalog names are joined by getCatalogName and
 * read back by getCatalogParts, which falls back on the plain split of getParts when the quoting
 * does not hold. getDropUnlessColumnless passes its result through getManualOr, so a manual text
 * wins over a generated one. getKeyTexts appends to two strings of its caller and tells the model
 * which foreign keys it wrote.
 */
#include "PMScriptText.h"

#include "PMKey.h"
#include "PMModel.h"
#include "PMTableBase.h"

#include <QtDebug>

namespace PMScriptText {

QStringList getParts(const QString& name)
{
    return name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

QString getCatalogName(const QStringList& parts, QChar quote)
{
    QStringList written;
    written.reserve(parts.size());
    for (const QString& part : parts) {
        // A quote in the middle of a part without a point needs no quoting: a"b is written as it
        // stands, and getCatalogParts looks for an opening quote only at the start of a part.
        if (part.contains(QLatin1Char('.')) || part.startsWith(quote))
            written << quote + QString(part).replace(quote, QString(2, quote)) + quote;
        else
            written << part;
    }
    return written.join(QLatin1Char('.'));
}

QStringList getCatalogParts(const QString& name, QChar quote)
{
    QStringList parts;
    const qsizetype size = name.size();
    qsizetype i = 0;
    while (true) {
        QString part;
        if (i < size && name.at(i) == quote) {
            bool closed = false;
            for (++i; i < size; ++i) {
                if (name.at(i) != quote) {
                    part += name.at(i);
                } else if (i + 1 < size && name.at(i + 1) == quote) {
                    part += quote;
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            // After the closing quote only a point or the end may follow. In "a"b.c a b follows,
            // so the parts gathered so far are dropped and the whole name splits into "a"b and c.
            if (!closed || (i < size && name.at(i) != QLatin1Char('.')))
                return getParts(name);
        } else {
            qsizetype dot = name.indexOf(QLatin1Char('.'), i);
            if (dot < 0)
                dot = size;
            part = name.mid(i, dot - i);
            i = dot;
        }
        // Empty parts are dropped as in getParts: a..b gives a and b, and a trailing point adds
        // nothing.
        if (!part.isEmpty())
            parts << part;
        if (i >= size)
            break;
        ++i; // the point between two parts
    }
    return parts;
}

QString getCommentText(const QString& text, const QString& continuation)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == 0x85 || u == 0x2028 || u == 0x2029) {
            // A carriage return with its line feed is one break; without the skip it would give an
            // extra empty comment line.
            if (u == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
            out += continuation;
            continue;
        }
        out += c;
    }
    return out;
}

QString getManualOr(MVCModel* object, bool create, const QString& generated)
{
    // The switch alone decides, so an empty manual text still replaces the generated one.
    if (create && object->getIsCreateSQLCreateManual())
        return object->getCreateSQLCreateManual();
    if (!create && object->getIsCreateSQLDropManual())
        return object->getCreateSQLDropManual();
    return generated;
}

void getKeyTexts(PMTableBase* table, QString* inlineKeys, QString* separateKeys, const char* source)
{
    PMModel* model = table->getModel();
    const unsigned int option = model->getCreateOption();
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        auto* key = static_cast<PMKey*>(object);
        unsigned int compactBit = 0;
        // The order of the tests matters: a key that is both primary and unique follows the
        // primary bit.
        if (key->getForeign()) {
            if (!model->getForeignKeyInTable(key))
                continue;
            compactBit = PMModel::createCompactForeignKeys;
        } else if (key->getPrimary())
            compactBit = PMModel::createCompactPrimaryKeys;
        else if (key->getUnique())
            compactBit = PMModel::createCompactUniqueKeys;
        else {
            qDebug("[%s][%d] Wrong key type %s in table %s", source, __LINE__, qPrintable(key->getName()),
                qPrintable(table->getName()));
            continue;
        }
        // A key that its dialect cannot write gives no text, and no separator goes before it.
        const bool inlineForm = (option & compactBit) != 0;
        const QString text = key->getSQLCreate(inlineForm);
        // This stands before the note to the model, so a foreign key without text is not noted as
        // written.
        if (text.isEmpty())
            continue;
        if (key->getForeign())
            model->doNoteForeignKeyWritten(key);
        if (inlineForm)
            *inlineKeys += QStringLiteral(",\n") + text;
        else
            *separateKeys += text;
    }
}

} // namespace PMScriptText

QString PMScriptText::getDropUnlessColumnless(PMTableBase* table, const QString& generated)
{
    // Either manual switch keeps the drop: with only the create text manual, the generated drop
    // text is returned.
    if (!table->getIsCreateSQLCreateManual() && !table->getIsCreateSQLDropManual()
        && table->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1).empty())
        return QString();
    return getManualOr(table, false, generated);
}
