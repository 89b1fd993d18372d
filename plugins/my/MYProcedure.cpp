#include "MYProcedure.h"

#include "MYModel.h"
#include "MYRoutines.h"
#include "MYSql.h"
#include "PMXml.h"

#include <QDomElement>

MYProcedure::MYProcedure(MYModel* model, const char* name)
    : PMProcedure(model, name)
{ }

MYProcedure::~MYProcedure() = default;

QString MYProcedure::getSQLCreate(bool)
{
    return myroutines::getScript(this, stringCreateStatement);
}

QString MYProcedure::getSQLDrop(bool)
{
    return QStringLiteral("DROP PROCEDURE IF EXISTS ") + mysqlsql::name(getModel(), getName())
        + QStringLiteral(";\n");
}

bool MYProcedure::doLoad(OdixConnection* connection, const QString& name)
{
    return myroutines::doLoad(this, connection, name, "PROCEDURE", &stringCreateStatement);
}

QDomElement MYProcedure::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMProcedure::doSave(doc, parent);
    PMXml::setLongText(element, QStringLiteral("CreateStatement"), stringCreateStatement);
    return element;
}

bool MYProcedure::doLoad(QDomElement* element)
{
    const bool loaded = PMProcedure::doLoad(element);
    stringCreateStatement
        = PMXml::getLongText(*element, QStringLiteral("CreateStatement"), stringCreateStatement);
    return loaded;
}
