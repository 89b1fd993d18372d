/*
 * Leaves the script and catalog work of a stored function to the myroutines helpers and keeps the
 * one piece of state they share, stringCreateHead. Loading from the server or from a saved element
 * fills it; the create script and the saved statement are then built with it.
 */
#include "MYFunction.h"

#include "MYModel.h"
#include "MYRoutines.h"
#include "MYSql.h"
#include "PMScriptText.h"
#include "PMXml.h"

#include <QDomElement>

MYFunction::MYFunction(MYModel* model, const char* name)
    : PMFunction(model, name)
{ }

MYFunction::~MYFunction() = default;

QString MYFunction::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(this, true, myroutines::getScript(this, "FUNCTION", stringCreateHead));
}

QString MYFunction::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP FUNCTION IF EXISTS ") + mysqlsql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

bool MYFunction::doLoad(OdixConnection* connection, const QString& name)
{
    return myroutines::doLoad(this, connection, name, "FUNCTION", &stringCreateHead);
}

QDomElement MYFunction::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMFunction::doSave(doc, parent);
    PMXml::setLongText(element, QStringLiteral("CreateStatement"), getCreateStatement());
    return element;
}

bool MYFunction::doLoad(QDomElement* element)
{
    const bool loaded = PMFunction::doLoad(element);
    // The head is cut out of the saved statement again, since doSave writes no separate entry for
    // it. The returned result is that of the base's load alone.
    stringCreateHead = myroutines::getHeadOfStatement(
        this, PMXml::getLongText(*element, QStringLiteral("CreateStatement"), QString()), false);
    return loaded;
}

QString MYFunction::getCreateStatement()
{
    return myroutines::getStatement(this, "FUNCTION", stringCreateHead);
}
