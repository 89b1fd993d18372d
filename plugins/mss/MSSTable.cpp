#include "MSSTable.h"

#include "MSSColumn.h"
#include "MSSIndex.h"
#include "MSSKey.h"
#include "MSSModel.h"
#include "MSSPropTableOptions.h"
#include "MSSSql.h"
#include "PMScriptText.h"
#include "PMTableParts.h"

#include <QDomElement>

MSSTable::MSSTable(const QPoint& position, MSSModel* model, const char* name)
    : PMTableNormal(position, model, name)
{ }

MSSTable::~MSSTable() = default;

QString MSSTable::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PMModel* model = getModel();
    const QString name = msssql::name(model, getName());
    const bool scriptComments = model->getScriptCreateScriptComments();
    QString text = QStringLiteral("\nCREATE TABLE ") + name + QStringLiteral("\n(\n");
    QStringList checks;
    bool first = true;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
        auto* column = static_cast<PMColumn*>(object);
        if (!first)
            text += QStringLiteral(",\n");
        first = false;
        text += QStringLiteral("  ")
            + (column->getIsCreateSQLCreateManual() ? column->getCreateSQLCreateManual() : column->getSQLCreate(false));
        if (!column->getServerCheckName().isEmpty())
            checks << msssql::name(model, column->getServerCheckName()) + QLatin1Char(' ') + column->getServerCheck();
    }

    QString inlineKeys;
    QString separateKeys;
    PMScriptText::getKeyTexts(this, &inlineKeys, &separateKeys, "MSSTable");
    // The inline constraints go straight after the last column: no place marker is substituted,
    // so a column text that holds "%1" stays as it is.
    text += inlineKeys + QStringLiteral("\n)");
    if (!stringOn.isEmpty())
        text += QStringLiteral("\nON ") + stringOn;
    if (!stringTextImageOn.isEmpty())
        text += QStringLiteral("\nTEXTIMAGE_ON ") + stringTextImageOn;
    text += QStringLiteral(";\n");
    if (!separateKeys.isEmpty()) {
        if (scriptComments)
            text += QStringLiteral("\n--Primary/Unique/Foreign Key Constraints");
        text += separateKeys;
    }
    if (!checks.isEmpty() && scriptComments)
        text += QStringLiteral("\n--Check Constraints\n");
    for (const QString& check : checks)
        text += QStringLiteral("\nALTER TABLE ") + name + QStringLiteral(" ADD \n   CONSTRAINT ") + check
            + QStringLiteral(";\n");
    QString indexes;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        auto* index = static_cast<PMIndex*>(object);
        if (!index->getIsCreateSQLCreate() || index->isUsedByPMKey())
            continue;
        if (scriptComments && indexes.isEmpty())
            indexes = QStringLiteral("\n-- Create/Recreate indexes\n");
        indexes += QStringLiteral("  ")
            + (index->getIsCreateSQLCreateManual() ? index->getCreateSQLCreateManual() : index->getSQLCreate(false));
    }
    return text + indexes;
}

QString MSSTable::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TABLE ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

QDomElement MSSTable::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = PMTableNormal::doSave(doc, parent, selectedOnly);
    if (element.isNull())
        return element;
    if (!stringOn.isEmpty())
        element.setAttribute(QStringLiteral("On"), stringOn);
    if (!stringTextImageOn.isEmpty())
        element.setAttribute(QStringLiteral("TextImageOn"), stringTextImageOn);
    return element;
}

bool MSSTable::doLoad(QDomElement* element)
{
    const bool loaded = PMTableNormal::doLoad(element);
    stringOn = element->attribute(QStringLiteral("On"));
    stringTextImageOn = element->attribute(QStringLiteral("TextImageOn"));
    doLoadParts(element, QStringLiteral("MSSColumn"), QStringLiteral("MSSIndex"));
    doLoadKeys(element, QStringLiteral("MSSKey"));
    return loaded;
}

PMColumn* MSSTable::getNewColumn()
{
    return PMTableParts::getListed<PMColumn>(
        this, new MSSColumn(this, nullptr), &PMTableBase::getFolderColumns);
}

PMIndex* MSSTable::getNewIndex()
{
    return PMTableParts::getListed<PMIndex>(this, new MSSIndex(this, nullptr), &PMTableBase::getFolderIndexs);
}

PMKey* MSSTable::getNewKey()
{
    return PMTableParts::getListed<PMKey>(this, new MSSKey(this), &PMTableBase::getFolderKeys);
}

QWidget* MSSTable::getOptionsWidget(QWidget* parent)
{
    return new MSSPropTableOptions(this, parent);
}

void MSSTable::setOn(const QString& filegroup)
{
    stringOn = filegroup;
}

void MSSTable::setTextImageOn(const QString& filegroup)
{
    stringTextImageOn = filegroup;
}

QString MSSTable::getOn() const
{
    return stringOn;
}

QString MSSTable::getTextImageOn() const
{
    return stringTextImageOn;
}
