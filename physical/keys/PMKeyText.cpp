/*
 * Decides whether a key can stand in the script and builds the pieces of its constraint text.
 * getWritable is the question to ask first: it is true when getLeftOut finds no reason against the
 * key, and otherwise it reports that reason. getColumns then fills the column lists, getOptions
 * gives the referential options, and getConstraint closes the clause with them. No function keeps
 * state between calls; everything is read from the key and the arguments each time.
 */
#include "PMKeyText.h"

#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

#include <QCoreApplication>

namespace PMKeyText {

bool getPairWritten(PMKey* key, MVCModel* object)
{
    auto* pair = qobject_cast<PMRefExpression*>(object);
    return pair && !pair->getChildColumn().isEmpty() && !(key->getForeign() && pair->getParentColumn().isEmpty());
}

QString getLeftOut(PMKey* key)
{
    if (!key->getPrimary() && !key->getUnique() && !key->getForeign())
        return QString();
    // One writable pair is enough: a foreign key with the pairs a to x and b to nothing passes,
    // since the first has both columns.
    bool columns = false;
    for (MVCModel* pair : key->getRefExpressionColumns())
        columns = columns || getPairWritten(key, pair);
    const QString table = key->getChildTableObject() ? key->getChildTableObject()->getName() : QString();
    if (!columns)
        return QCoreApplication::translate("PMKeyText", "Key %1 of table %2 has no columns and is left out of the script")
            .arg(key->getName(), table);
    // A key that is primary or unique as well as foreign is not held back by a missing parent
    // table.
    if (!key->getPrimary() && !key->getUnique() && !key->getParentTableObject())
        return QCoreApplication::translate(
            "PMKeyText", "Foreign key %1 of table %2 has no parent table and is left out of the script")
            .arg(key->getName(), table);
    return QString();
}

bool getWritable(PMKey* key)
{
    const QString reason = getLeftOut(key);
    if (reason.isEmpty())
        return true;
    PMModel* model = key->getModel();
    // Outside a running script the answer is given without a message.
    if (model && (model->getCreateOption() & PMModel::createScriptRunning))
        emit model->signalMessageGeneration(QStringLiteral("WARNING"), reason);
    return false;
}

void getColumns(PMKey* key, PMModel* model, QString (*name)(PMModel*, const QString&), QString* children,
    QString* parents)
{
    for (MVCModel* object : key->getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        if (!children->isEmpty())
            *children += QLatin1Char(',');
        if (!pair->getChildColumn().isEmpty())
            *children += name(model, pair->getChildColumn());
        // While no pair has named a parent, `parents` holds no text and so gets no comma: a
        // primary key leaves it empty.
        if (!parents->isEmpty())
            *parents += QLatin1Char(',');
        if (!pair->getParentColumn().isEmpty())
            *parents += name(model, pair->getParentColumn());
    }
}

QString getOptions(PMKey* key)
{
    QString options;
    if (!key->getMatch().isEmpty())
        options += QStringLiteral(" MATCH ") + key->getMatch();
    if (!key->getOnDelete().isEmpty())
        options += QStringLiteral(" ON DELETE ") + key->getOnDelete();
    if (!key->getOnUpdate().isEmpty())
        options += QStringLiteral(" ON UPDATE ") + key->getOnUpdate();
    return options;
}

QString getConstraint(
    const QString& clause, const QString& tableName, const QString& options, bool inlineForm)
{
    QString text = clause;
    if (!inlineForm)
        text = QStringLiteral("\nALTER TABLE ") + tableName + QStringLiteral(" ADD ") + clause;
    if (!options.isEmpty())
        text += QStringLiteral("\n   ") + options;
    if (!inlineForm)
        text += QStringLiteral(";\n");
    return text;
}

} // namespace PMKeyText
