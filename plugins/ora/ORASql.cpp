#include "ORASql.h"

#include "OdixConnection.h"
#include "PMModel.h"
#include "PMRoutine.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QtDebug>

namespace orasql {

QString name(PMModel* model, const QString& text)
{
    static const PMSqlQuoting standard;
    const PMSqlQuoting& quoting = model ? model->getSqlQuoting() : standard;
    return quoting.getQualifiedIdentifier(text);
}

bool getOwnerAndName(const QString& name, const char* kind, const char* file, int line, QStringList* result)
{
    *result = PMScriptText::getParts(name);
    if (result->size() == 2)
        return true;
    qDebug("[%s][%d] Given %s name is not in the form SCHEMA.%s", file, line, kind,
        qPrintable(QString::fromLatin1(kind).toUpper()));
    return false;
}

QString text(const QVariant& value)
{
    QString result = value.toString();
    const qsizetype end = result.indexOf(QChar(0));
    if (end >= 0)
        result.truncate(end);
    return result;
}

Query::Query(OdixConnection* connection)
    : database(connection ? connection->getDatabase(true, QString()) : QSqlDatabase())
    , query(database)
{ }

bool Query::run(const QString& sql, const Binds& binds)
{
    query.setForwardOnly(true);
    bool done = query.prepare(sql);
    if (done) {
        for (const auto& bind : binds)
            query.bindValue(bind.first, QVariant(bind.second), QSql::In);
        done = query.exec();
    }
    if (!done)
        qDebug("[%s][%d] Dictionary query failed: %s", "ORASql.cpp", __LINE__,
            qPrintable(query.lastError().text()));
    return done;
}

bool doLoadSource(PMRoutine* routine, OdixConnection* connection, const QString& name, const QString& sql,
    const QString& placeholder, const char* kind, bool trigger)
{
    QStringList names;
    if (!getOwnerAndName(name, kind, "ORASql.cpp", __LINE__, &names))
        return false;
    Query query(connection);
    const bool result = query.run(sql, {{QStringLiteral(":owner"), names.at(0)}, {placeholder, names.at(1)}});
    if (result) {
        QString definition;
        if (trigger) {
            if (query.next())
                definition = query.value(0).toString() + text(query.value(1));
        } else {
            while (query.next())
                definition += text(query.value(0));
        }
        routine->setDef(definition);
    }
    routine->setName(trigger ? name : names.at(0) + QLatin1Char('.') + names.at(1));
    return result;
}

} // namespace orasql
