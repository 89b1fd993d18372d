// MSSModel: the batches of a SQL Server script. CREATE VIEW, PROCEDURE, FUNCTION and TRIGGER must
// each open the batch they are in, and a user type must exist before a batch uses it; batches
// end with a line holding only GO, as sqlcmd, Management Studio and the workbench read them.
#include "MSSModel.h"

#include <QStringList>

namespace {

const QString batchEnd = QStringLiteral("GO\n");
const QString ruleLine = QStringLiteral("-- +---------------------------------------------------------\n");

// `text` with every batch ended by a GO line and without empty batches: a GO line that ends
// nothing but blank lines goes, and a text that does not end with GO gets one.
QString getBatches(const QString& text)
{
    if (text.trimmed().isEmpty())
        return text;
    QStringList lines = text.split(QLatin1Char('\n'));
    const bool endsWithLineFeed = lines.last().isEmpty();
    if (endsWithLineFeed)
        lines.removeLast();
    QStringList kept;
    bool empty = true;
    for (const QString& line : std::as_const(lines)) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0 && line.trimmed() == line) {
            if (!empty)
                kept << line;
            empty = true;
            continue;
        }
        if (!line.trimmed().isEmpty())
            empty = false;
        kept << line;
    }
    if (!empty)
        kept << QStringLiteral("GO");
    return kept.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

QString MSSModel::getSQLDrop(bool)
{
    return getBatches(PMModel::getSQLDrop(false));
}

QString MSSModel::getSQLCreate(bool)
{
    return getBatches(PMModel::getSQLCreate(false));
}

QString MSSModel::getSQLDropReferences(ModelList&)
{
    ModelList references = getDropList("PMReference", false);
    return PMModel::getSQLDropReferences(references);
}

QString MSSModel::getSQLDropViews(ModelList&)
{
    ModelList views = getDropList("PMView", true);
    return PMModel::getSQLDropViews(views);
}

QString MSSModel::getSQLDropProcedures(ModelList&)
{
    ModelList procedures = getDropList("PMProcedure", false);
    return PMModel::getSQLDropProcedures(procedures);
}

QString MSSModel::getSQLDropFunctions(ModelList&)
{
    ModelList functions = getDropList("PMFunction", false);
    return PMModel::getSQLDropFunctions(functions);
}

QString MSSModel::getSQLDropTriggers(ModelList&)
{
    ModelList triggers = getDropList("PMTrigger", false);
    return PMModel::getSQLDropTriggers(triggers);
}

QString MSSModel::getSQLDropDomains(ModelList&)
{
    ModelList domains = getDropList("PMDomain", true);
    return PMModel::getSQLDropDomains(domains);
}

QString MSSModel::getSQLCreateDomains(ModelList& list)
{
    // The tables of the next batch use the types.
    const QString text = PMModel::getSQLCreateDomains(list);
    return text.isEmpty() ? text : text + batchEnd;
}

QString MSSModel::getSQLCreateViews(ModelList& list)
{
    return getSQLBatchEach(list, "CREATE VIEWS", "Views...");
}

QString MSSModel::getSQLCreateProcedures(ModelList& list)
{
    return getSQLBatchEach(list, "CREATE PROCEDURES", "Procedures...");
}

QString MSSModel::getSQLCreateFunctions(ModelList& list)
{
    return getSQLBatchEach(list, "CREATE FUNCTIONS", nullptr);
}

QString MSSModel::getSQLCreateTriggers(ModelList& list)
{
    return getSQLBatchEach(list, "CREATE TRIGGERS", nullptr);
}

QString MSSModel::getSQLBatchEach(ModelList& list, const char* title, const char* progress)
{
    const QString info = QStringLiteral("INFO");
    if (progress)
        emit signalMessageGeneration(info, tr(progress));
    QString text;
    bool first = true;
    for (MVCModel* object : list) {
        if (progress)
            emit signalMessageGeneration(info, object->getName());
        // The GO before ends the batch of what came before; the section's heading opens the
        // object's batch.
        text += batchEnd;
        if (first && getScriptCreateScriptComments())
            text += ruleLine + QStringLiteral("-- | ") + QLatin1String(title) + QLatin1Char('\n') + ruleLine;
        first = false;
        QString body = object->getSQLCreate(false);
        if (!body.isEmpty() && !body.endsWith(QLatin1Char('\n')))
            body += QLatin1Char('\n');
        text += body + batchEnd;
    }
    return text;
}
