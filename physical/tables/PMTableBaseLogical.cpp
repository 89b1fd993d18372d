// PMTableBase: the conversion to and from a logical entity, the columns of a relationship's
// attributes and the index of an identifier.
#include "PMTableBase.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMEntityBase.h"
#include "LMIdentifier.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMLogical.h"
#include "PMModel.h"

#include <QCoreApplication>

namespace {

// A type name with a numbering type (PostgreSQL's serial types) as the integer it numbers.
QString plainType(const QString& type)
{
    const QString lower = type.trimmed().toLower();
    if (lower == QLatin1String("serial") || lower == QLatin1String("serial4"))
        return QStringLiteral("integer");
    if (lower == QLatin1String("bigserial") || lower == QLatin1String("serial8"))
        return QStringLiteral("bigint");
    if (lower == QLatin1String("smallserial") || lower == QLatin1String("serial2"))
        return QStringLiteral("smallint");
    return lower;
}

// Whether the column that carries another table's key holds a type of its own: one that is not
// the type of the parent's column it refers to (a smallint that refers to an integer).
bool ownKeyType(PMTableBase* table, PMColumn* column)
{
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
        auto* key = static_cast<PMKey*>(object);
        PMTableBase* parent = key->getForeign() ? key->getParentTableObject() : nullptr;
        if (!parent)
            continue;
        for (MVCModel* p : key->getRefExpressionColumns()) {
            auto* pair = static_cast<PMRefExpression*>(p);
            if (pair->getChildColumn() != column->getName())
                continue;
            PMColumn* referred = parent->getColumn(pair->getParentColumn());
            if (!referred)
                continue;
            if (column->getDomain() || referred->getDomain())
                return column->getDomain() != referred->getDomain();
            return plainType(column->getDataType()) != plainType(referred->getDataType())
                || column->getLength() != referred->getLength() || column->getPrecision1() != referred->getPrecision1()
                || column->getScale() != referred->getScale() || column->getVector() != referred->getVector();
        }
    }
    return false;
}

} // namespace

bool PMTableBase::doSave(LMEntityBase* entity)
{
    DRectangle::doSave(static_cast<DRectangle*>(entity));
    // A schema that only the source dialect knows does not go with the name.
    entity->setName(PMLogical::getEntityName(getName(), getModel()));
    entity->setDescription(getDescription());
    entity->setAnnotation(getAnnotation());
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        auto* column = static_cast<PMColumn*>(object);
        // A column that only carries another table's key is the relationship's business, unless
        // its type is its own.
        if (column->getForeignKey() && column->getForeignKeyRemote() && !ownKeyType(this, column))
            continue;
        column->doSave(entity->getNewAttribute());
    }
    PMModel* model = getModel();
    // The table's checks that no column carries go with the entity: as standard SQL names the
    // columns, and as this database wrote them.
    QList<PMCheckText::Check> tableChecks;
    getLogicalChecks(nullptr, &tableChecks);
    QList<LMEntityBase::Check> checks;
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(model);
    const QStringList columnNames = getColumnNames(0);
    for (const PMCheckText::Check& check : std::as_const(tableChecks)) {
        const QString condition
            = PMLogical::getCheckCondition(PMCheckText::getStandard(check.text, syntax, columnNames));
        if (!condition.isEmpty())
            checks.append({check.name, condition, model ? model->getDatabaseType() : QString(), check.text});
    }
    entity->setChecks(checks);
    for (MVCModel* rule : getUses(QStringLiteral("PMRule")))
        entity->doUsesPendingAdd(QStringLiteral("LMRule"), rule->getName(), rule->getPathString(model));
    for (MVCModel* reference : getUses(QStringLiteral("PMReference")))
        entity->doUsesPendingAdd(
            QStringLiteral("LMRelationship"), reference->getName(), reference->getPathString(model));
    return true;
}

bool PMTableBase::doLoad(LMEntityBase* entity)
{
    DRectangle::doLoad(static_cast<DRectangle*>(entity));
    setDescription(entity->getDescription());
    setAnnotation(entity->getAnnotation());
    // A quoted part of the name (one that holds a ".") takes the quotes of this dialect.
    setName(PMLogical::getTableName(getName(), getModel()));
    PMLogical::doNormaliseName(this);
    QStringList attributeNames;
    QList<PMColumn*> columns;
    for (LMAttribute* attribute : entity->getAttributes()) {
        if (PMColumn* column = getNewColumn()) {
            column->doLoad(attribute);
            attributeNames << attribute->getName();
            columns << column;
        }
    }
    doLoadCheckNames(entity, attributeNames, columns);
    LMModel* logical = entity->getModel();
    for (MVCModel* rule : entity->getUses(QStringLiteral("LMRule")))
        doUsesPendingAdd(QStringLiteral("PMRule"), rule->getName(), rule->getPathString(logical));
    return true;
}

void PMTableBase::doLoadCheckNames(
    LMEntityBase* entity, const QStringList& attributeNames, const QList<PMColumn*>& columns)
{
    // The logical model's checks name the attributes as standard SQL does, a check this database
    // wrote itself as it does; a name the conversion changed (blanks become underscores) or that
    // this dialect quotes otherwise is written as this table names the column.
    PMModel* model = getModel();
    const QString dialect = model ? model->getDatabaseType() : QString();
    const PMCheckText::Syntax target = PMCheckText::getSyntax(model);
    auto rename = [&](const QString& name, bool quoted) {
        qsizetype at = attributeNames.indexOf(name);
        if (at < 0 && !quoted) {
            for (qsizetype i = 0; i < attributeNames.size() && at < 0; ++i) {
                if (attributeNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
                    at = i;
            }
        }
        if (at < 0)
            return QString();
        const QString column = columns.at(at)->getName();
        if (!quoted && column.compare(name, Qt::CaseInsensitive) == 0)
            return QString();
        return PMCheckText::getName(column, target);
    };
    const PMCheckText::Syntax standard;

    // The entity's checks; one in another database's syntax is named on the General page and
    // dropped.
    QStringList names;
    QStringList texts;
    int unnamed = 0;
    for (const LMEntityBase::Check& check : entity->getChecks()) {
        QString text;
        if (check.dialect == dialect && !check.nativeCondition.trimmed().isEmpty()) {
            text = PMCheckText::getRenamed(check.nativeCondition.trimmed(), target, rename);
            if (!text.startsWith(QLatin1String("CHECK"), Qt::CaseInsensitive))
                text = QStringLiteral("CHECK (") + text + QLatin1Char(')');
        } else if (PMLogical::getCheckIsDialectSpecific(check.condition)) {
            PMLogical::doWarn(this,
                QCoreApplication::translate("PMTableBase", "Check %1 of %2 dropped: it holds another database's syntax")
                    .arg(check.name.isEmpty() ? check.condition : check.name, getName()),
                "PMTableBase", __LINE__);
            continue;
        } else {
            text = QStringLiteral("CHECK (") + PMCheckText::getRenamed(check.condition, standard, rename)
                + QLatin1Char(')');
        }
        // Each check keeps a name, so that names and checks pair line by line.
        QString name = check.name;
        if (name.isEmpty())
            name = PMLogical::getBareName(getName()) + QStringLiteral("_check")
                + (unnamed++ ? QString::number(unnamed) : QString());
        names << name;
        texts << text;
    }
    if (!texts.isEmpty()) {
        setServerCheckName(names.join(QLatin1Char('\n')));
        setServerCheck(texts.join(QLatin1Char('\n')));
    }

    const QList<LMAttribute*> attributes = entity->getAttributes();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        PMColumn* column = columns.at(i);
        LMDataItem* item = i < attributes.size() ? attributes.at(i)->getDataItem() : nullptr;
        const bool native = item && item->getNativeCheckHolds(dialect);
        const QString server = column->getServerCheck();
        if (!server.isEmpty())
            column->setServerCheck(PMCheckText::getRenamed(server, native ? target : standard, rename));
        const QString client = column->getClientCheck();
        if (!client.isEmpty())
            column->setClientCheck(PMCheckText::getRenamed(client, standard, rename));
    }
}

bool PMTableBase::doLoad(LMRelationship* relationship)
{
    for (LMAttribute* attribute : relationship->getAttributes()) {
        if (PMColumn* column = getNewColumn())
            column->doLoad(attribute);
    }
    return true;
}

PMIndex* PMTableBase::getNewIndex(LMIdentifier* identifier)
{
    PMIndex* index = getNewIndex();
    if (!index)
        return nullptr;
    index->setName(index->getDefaultName());
    if (identifier) {
        for (MVCModel* attribute : identifier->getUses(QStringLiteral("LMAttribute")))
            index->getNewIndexColumn()->setName(PMLogical::getName(attribute->getName()));
    }
    return index;
}
