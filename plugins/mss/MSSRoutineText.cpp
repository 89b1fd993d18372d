/*
 * Loads a routine's name and definition from the catalog with a query that the caller supplies.
 * The name is set before the query runs, so the routine has it even when the read fails.
 */
#include "MSSRoutineText.h"

#include "MSSCatalogStatement.h"
#include "MSSSql.h"
#include "PMRoutine.h"

#include <QCoreApplication>

bool MSSRoutineText::doLoad(
    PMRoutine* routine, OdixConnection* connection, const QString& name, const char* sql, const char* missing)
{
    const msssql::CatalogName parts(name);
    routine->setName(parts.getModelName());
    QStringList texts;
    const MSSCatalogStatement::enumOutcome outcome = MSSCatalogStatement::doReadRow(
        connection, QString::fromLatin1(sql), {parts.catalog, parts.schema, parts.object}, {1}, &texts);
    if (missing && outcome == MSSCatalogStatement::outcomeNoRow)
        routine->doMessageGeneral(
            QStringLiteral("WARNING"), QCoreApplication::translate("MSSRoutineText", missing).arg(name));
    // This runs whatever the outcome, so texts needs an entry even without a row, and an earlier
    // definition is replaced.
    routine->setDef(getWithoutReturns(texts.first()));
    return outcome != MSSCatalogStatement::outcomeNotPrepared;
}

QString MSSRoutineText::getWithoutReturns(QString text)
{
    // Line feeds stay, so a line end of carriage return and line feed becomes a blank and a line
    // feed.
    return text.replace(QChar(13), QLatin1Char(' '));
}
