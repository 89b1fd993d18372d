/*
 * Scripts, loads and saves a stored procedure, leaving the work on its statement to myroutines.
 * Both loads set stringCreateHead, the part of the CREATE statement before the body, and the
 * create script and the saved statement are made from it and the current definition.
 */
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
    return myroutines::getScript(this, "PROCEDURE", stringCreateHead);
}

QString MYProcedure::getSQLDrop(bool)
{
    return QStringLiteral("DROP PROCEDURE IF EXISTS ") + mysqlsql::name(getModel(), getName())
        + QStringLiteral(";\n");
}

bool MYProcedure::doLoad(OdixConnection* connection, const QString& name)
{
    return myroutines::doLoad(this, connection, name, "PROCEDURE", &stringCreateHead);
}

QDomElement MYProcedure::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMProcedure::doSave(doc, parent);
    PMXml::setLongText(element, QStringLiteral("CreateStatement"), getCreateStatement());
    return element;
}

bool MYProcedure::doLoad(QDomElement* element)
{
    const bool loaded = PMProcedure::doLoad(element);
    // Must follow the base's load, because the head is found by comparing the statement with the
    // routine's definition: "CREATE PROCEDURE p()\nSELECT 1" with the definition "SELECT 1" leaves
    // "CREATE PROCEDURE p()\n".
    stringCreateHead = myroutines::getHeadOfStatement(
        this, PMXml::getLongText(*element, QStringLiteral("CreateStatement"), QString()), false);
    return loaded;
}

QString MYProcedure::getCreateStatement()
{
    return myroutines::getStatement(this, "PROCEDURE", stringCreateHead);
}
