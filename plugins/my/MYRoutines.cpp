#include "MYRoutines.h"

#include "MYCatalog.h"
#include "MYModel.h"
#include "MYSql.h"
#include "PMRoutine.h"

#include <QtDebug>

namespace myroutines {

bool doLoad(PMRoutine* routine, OdixConnection* connection, const QString& name, const char* kind,
    QString* createStatement)
{
    const QStringList parts = mysqlsql::parts(name);
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given %s name is not in the form SCHEMA.%s", "MYRoutines.cpp", __LINE__,
            qPrintable(QString::fromLatin1(kind).toLower()), kind);
        return false;
    }
    routine->setName(mysqlsql::catalogName(parts));
    QList<QStringList> rows;
    if (!mycatalog::getRows(connection,
            QStringLiteral("SELECT routine_definition FROM information_schema.routines "
                           "WHERE routine_schema = ? AND specific_name = ? AND routine_type = '%1'")
                .arg(QString::fromLatin1(kind)),
            parts, 1, &rows))
        return false;
    if (!rows.isEmpty())
        routine->setDef(rows.first().at(0));
    rows.clear();
    // The name goes into the statement quoted: SHOW CREATE takes no parameters.
    if (!mycatalog::getRows(connection,
            QStringLiteral("SHOW CREATE ") + QString::fromLatin1(kind) + QLatin1Char(' ')
                + mysqlsql::catalogTarget(parts.at(0), parts.at(1)),
            QStringList(), 3, &rows))
        return false;
    if (!rows.isEmpty())
        *createStatement = rows.first().at(2);
    return true;
}

QString getScript(PMRoutine* routine, const QString& createStatement)
{
    if (createStatement.trimmed().isEmpty())
        return QString();
    auto* model = qobject_cast<MYModel*>(routine->getModel());
    const QString name = mysqlsql::name(model, routine->getName());
    const QString statement = mysqlsql::withoutDefiner(createStatement, name);
    return mysqlsql::unit(model ? model->getScriptText(statement) : statement) + QLatin1Char('\n');
}

} // namespace myroutines
