// PMColumn: the conversion to and from the logical model (attribute and data item), the pasting
// of an attribute and the data-type hooks.
#include "PMColumn.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMModel.h"
#include "LMRule.h"
#include "PMCheckText.h"
#include "PMDomain.h"
#include "PMLogical.h"
#include "PMDataType.h"
#include "PMModel.h"
#include "PMSqlQuoting.h"
#include "PMTableBase.h"

#include <QCoreApplication>

namespace {

// The attribute's type into the column: a domain is only noted, to be bound once the physical
// domains exist; otherwise the arguments first, then the type, which expands with them. Without a
// table the names stand as they are; with one, a name it lacks is reported with the column's path
// and leaves the type empty for the dialect to choose a safe one. The arguments go where the
// target's syntax wants them: a length where it takes a length ("n"), a precision where it takes
// a precision ("p"), whichever of the two the source dialect used.
bool loadDataType(PMColumn* column, LMAttribute* attribute, const QHash<QString, QString>* table)
{
    if (LMDomain* domain = attribute->getDomain()) {
        column->doUsesPendingAdd(
            QStringLiteral("PMDomain"), domain->getName(), domain->getPathString(domain->getModel()));
        return true;
    }
    const QString name = attribute->getDataType();
    QString type = name;
    if (table && !name.isEmpty()) {
        const auto found = table->constFind(name);
        if (found != table->constEnd()) {
            type = found.value();
        } else {
            type.clear();
            PMLogical::doWarn(column,
                PMLogical::getUnknownMessage(name) + QStringLiteral(" (%1)").arg(PMLogical::getColumnPath(column)),
                "PMColumn", __LINE__);
        }
    }
    QString length = attribute->getLength();
    QString precision1 = attribute->getPrecision1();
    if (table)
        PMLogical::doFitSizes(column->getModel(), type, &length, &precision1);
    column->setLength(length);
    column->setPrecision1(precision1);
    column->setPrecision2(attribute->getPrecision2());
    column->setScale(attribute->getScale());
    column->setDataType(type);
    return true;
}

bool saveDataType(PMColumn* column, LMDataItem* item, const QHash<QString, QString>* table)
{
    const QString type = column->getDataType();
    PMLogical::doCopyDataType(
        item, column, table ? PMLogical::getMapped(*table, type, column, "PMColumn", __LINE__) : type);
    return true;
}

// The check that a column's allowed values amount to, "name IN ('a', 'b')", with the column named
// as its table declares it (`quoted`) or bare, in the dialect's way for a column of the domain
// `domain` where given (PMColumn::getValuesOperand).
QString getValuesCondition(PMColumn* column, const QStringList& values, bool quoted, const QString& domain = QString())
{
    QStringList literals;
    for (const QString& value : values)
        literals << PMSqlQuoting::getLiteral(value);
    PMModel* model = column->getModel();
    QString name = quoted && model ? model->getSqlQuoting().getIdentifier(column->getName()) : column->getName();
    if (!domain.isEmpty())
        name = column->getValuesOperand(name, domain);
    return name + QStringLiteral(" IN (") + literals.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The attribute's default, checks and numbering as the column's dialect writes them. What the
// dialect cannot be trusted to read is dropped with a warning naming the column. A column that
// carries another table's key (`foreignKey`) takes none of them: its values come from the parent.
// A column that took its type back as its own database wrote it (`native`) takes its check as
// that database wrote it too, and no check of the values its type lists itself.
void adaptFromLogical(PMColumn* column, LMAttribute* attribute, bool foreignKey, bool native = false)
{
    const PMLogical::DialectForms& forms = column->getLogicalForms();
    const QString path = PMLogical::getColumnPath(column);
    if (foreignKey) {
        column->setDefault(QString());
        column->setServerCheck(QString());
        column->setServerCheckName(QString());
        column->setClientCheck(QString());
        column->setClientCheckName(QString());
        return;
    }
    const QString source = attribute->getDefault();
    QString literal;
    const QString logicalType = attribute->getDataType();
    const PMLogical::DefaultKind kind
        = PMLogical::getDefaultKind(source, &literal, logicalType == QLatin1String("BIT"), logicalType);
    QString text;
    switch (kind) {
    case PMLogical::defaultLiteral:
        text = literal;
        break;
    case PMLogical::defaultCurrentTimestamp:
        text = QString::fromLatin1(forms.currentTimestamp);
        break;
    case PMLogical::defaultCurrentDate:
        text = QString::fromLatin1(forms.currentDate);
        break;
    case PMLogical::defaultCurrentTime:
        text = QString::fromLatin1(forms.currentTime);
        break;
    case PMLogical::defaultTrue:
        text = QString::fromLatin1(forms.trueText);
        break;
    case PMLogical::defaultFalse:
        text = QString::fromLatin1(forms.falseText);
        break;
    case PMLogical::defaultSequence:
        column->setLogicalIdentity(true);
        break;
    case PMLogical::defaultOther:
        PMLogical::doWarn(column,
            QCoreApplication::translate("PMColumn", "Default %1 of %2 dropped: it cannot be carried into this database")
                .arg(source, path),
            "PMColumn", __LINE__);
        break;
    case PMLogical::defaultNone:
        break;
    }
    // A dialect that numbers the column through its default (Oracle's sequence) has set it.
    if (kind != PMLogical::defaultSequence || column->getDefault() == source)
        column->setDefault(text);
    if (attribute->getIdentity() && kind != PMLogical::defaultSequence)
        column->setLogicalIdentity(true);

    LMDataItem* item = attribute->getDataItem();
    PMModel* model = column->getModel();
    if (item && model && item->getNativeCheckHolds(model->getDatabaseType())) {
        column->setServerCheck(item->getNative().serverCheck);
        if (item->getNative().serverCheck.isEmpty())
            column->setServerCheckName(QString());
        return;
    }
    QString condition = PMLogical::getCheckCondition(attribute->getServerCheck());
    const QStringList values = attribute->getValues();
    const QString type = column->getDataType();
    bool ofValues = false;
    if (condition.isEmpty() && !values.isEmpty() && !native && type != QLatin1String("ENUM")
        && type != QLatin1String("SET")) {
        ofValues = true;
        // The allowed values of an enumeration become a check of the values, which names the
        // column as the table declares it.
        LMDomain* domain = attribute->getDomain();
        condition = getValuesCondition(column, values, true, domain ? domain->getName() : QString());
        if (column->getServerCheckName().isEmpty() && column->getTable())
            column->setServerCheckName(
                PMLogical::getBareName(column->getTable()->getName()) + QLatin1Char('_') + column->getName() + QStringLiteral("_check"));
    }
    if (condition.isEmpty()) {
        column->setServerCheck(QString());
    } else if (!ofValues && PMLogical::getCheckIsDialectSpecific(condition)) {
        PMLogical::doWarn(column,
            QCoreApplication::translate("PMColumn", "Check %1 of %2 dropped: it holds another database's syntax")
                .arg(attribute->getServerCheck(), path),
            "PMColumn", __LINE__);
        column->setServerCheck(QString());
        column->setServerCheckName(QString());
    } else {
        column->setServerCheck(forms.checkKeyword ? QStringLiteral("CHECK (") + condition + QLatin1Char(')') : condition);
    }
}

// The column's type as its database writes it, into the item's native texts: the type with its
// arguments and array brackets, and the values it lists.
LMTypedItem::Native nativeOf(PMColumn* column)
{
    LMTypedItem::Native native;
    PMModel* model = column->getModel();
    if (!model)
        return native;
    native.dialect = model->getDatabaseType();
    // A column of a domain takes the domain's type wherever it goes.
    if (column->getDomain())
        return native;
    native.type = column->getDataType();
    native.length = column->getLength();
    native.precision1 = column->getPrecision1();
    native.precision2 = column->getPrecision2();
    native.scale = column->getScale();
    native.vector = column->getVector();
    native.values = column->getValues();
    return native;
}

// The column takes the type of the attribute as its own database wrote it, where the attribute
// came from a model of this column's database and its logical type is still the one it was given
// there. True when it did.
bool loadNativeType(PMColumn* column, LMAttribute* attribute)
{
    LMDataItem* item = attribute->getDataItem();
    PMModel* model = column->getModel();
    if (!item || !model || attribute->getDomain() || !item->getNativeTypeHolds(model->getDatabaseType()))
        return false;
    const LMTypedItem::Native& native = item->getNative();
    column->setLength(native.length);
    column->setPrecision1(native.precision1);
    column->setPrecision2(native.precision2);
    column->setScale(native.scale);
    column->setVector(native.vector);
    column->setDataType(native.type);
    return true;
}

// A type that the logical model holds only as the nearest type of all its values (an interval or
// an array as a text) is named on the General page with what the column takes for it.
void reportSubstitute(PMColumn* column, LMAttribute* attribute)
{
    LMDataItem* item = attribute->getDataItem();
    if (!item || attribute->getDomain() || !item->getNative().substitute || item->getNative().type.isEmpty())
        return;
    const QString taken = column->getDataTypeWithArgs().isEmpty() ? column->getDataType() : column->getDataTypeWithArgs();
    PMLogical::doWarn(column,
        QCoreApplication::translate("PMColumn", "%1 takes %2 for %3 of %4: this database has no such type")
            .arg(PMLogical::getColumnPath(column), taken, PMLogical::getNativeText(item->getNative()),
                item->getNative().dialect),
        "PMColumn", __LINE__);
}

// What generates the attribute's values and what an update gives it, where this database has it;
// an expression in another database's syntax, or a clause this database lacks, is named on the
// General page.
void loadGenerated(PMColumn* column, LMAttribute* attribute)
{
    const QString path = PMLogical::getColumnPath(column);
    PMModel* model = column->getModel();
    const bool sameDialect
        = model && attribute->getDataItem() && attribute->getDataItem()->getNative().dialect == model->getDatabaseType();
    // Its own database's text where it goes back there.
    const QString generated = sameDialect && !attribute->getNative().generated.isEmpty()
        ? attribute->getNative().generated
        : attribute->getGenerated();
    if (!generated.isEmpty()) {
        if ((!sameDialect && PMLogical::getCheckIsDialectSpecific(generated))
            || !column->setLogicalGenerated(generated, attribute->getStored()))
            PMLogical::doWarn(column,
                QCoreApplication::translate("PMColumn",
                    "%1 becomes a plain column: its values generated as %2 cannot be carried into this database")
                    .arg(path, generated),
                "PMColumn", __LINE__);
    }
    const QString onUpdate = attribute->getOnUpdate();
    if (!onUpdate.isEmpty() && !column->setLogicalOnUpdate(onUpdate))
        PMLogical::doWarn(column,
            QCoreApplication::translate("PMColumn", "%1 takes no value on an update (ON UPDATE %2): this database has no such clause")
                .arg(path, onUpdate),
            "PMColumn", __LINE__);
}

} // namespace

QString PMColumn::getLogicalGenerated(bool* stored)
{
    if (stored)
        *stored = false;
    return QString();
}

bool PMColumn::setLogicalGenerated(const QString&, bool)
{
    return false;
}

QString PMColumn::getLogicalOnUpdate()
{
    return QString();
}

bool PMColumn::setLogicalOnUpdate(const QString&)
{
    return false;
}

QString PMColumn::getValuesOperand(const QString& name, const QString&)
{
    return name;
}

const PMLogical::DialectForms& PMColumn::getLogicalForms()
{
    static const PMLogical::DialectForms forms {
        "CURRENT_TIMESTAMP", "CURRENT_DATE", "CURRENT_TIME", "TRUE", "FALSE", false, false};
    return forms;
}

bool PMColumn::getLogicalIdentity()
{
    return PMLogical::getDefaultKind(getDefault(), nullptr) == PMLogical::defaultSequence;
}

void PMColumn::setLogicalIdentity(bool on)
{
    if (on)
        PMLogical::doWarn(this,
            QCoreApplication::translate("PMColumn", "%1 numbered its values itself; this database does not")
                .arg(PMLogical::getColumnPath(this)),
            "PMColumn", __LINE__);
}

bool PMColumn::doSave(LMAttribute* attribute)
{
    LMModel* logical = attribute->getModel();
    LMDataItem* item = logical ? logical->getNewDataItem() : nullptr;
    if (item) {
        item->setName(getName());
        item->setCode(getCode());
        item->setComment(getComment());
    }
    MVCModel::doSave(static_cast<MVCModel*>(attribute));
    if (item) {
        item->setDescription(getDescription());
        item->setAnnotation(getAnnotation());
        // The type last: a dialect may say more of it in the values.
        PMLogical::doCopyLimits(item, this);
        item->setValues(getValues());
        // The native texts first: the dialect's mapping may say that the logical type only holds
        // the values (a substitute).
        item->setNative(nativeOf(this));
        doSaveDataType(item);
        // An array holds a list of values: the nearest type that holds every one elsewhere is a
        // long text.
        if (!getVector().isEmpty() && !getDomain()) {
            item->setLength(QString());
            item->setPrecision1(QString());
            item->setPrecision2(QString());
            item->setScale(QString());
            item->setDataType(QStringLiteral("LONG VARCHAR"));
            item->setValues(QStringList());
            item->setSubstitute(true);
        }
        // A generated column's expression names the columns as standard SQL does; its own
        // database's text goes with it.
        bool stored = false;
        const QString generated = getLogicalGenerated(&stored);
        PMTableBase* owner = getTable();
        item->setGenerated(generated.isEmpty() || !owner ? generated
                                                        : PMCheckText::getStandard(generated,
                                                            PMCheckText::getSyntax(getModel()), owner->getColumnNames(0)));
        LMTypedItem::Native withGenerated = item->getNative();
        withGenerated.generated = generated;
        item->setNative(withGenerated);
        item->setStored(stored);
        item->setOnUpdate(getLogicalOnUpdate());
    }
    attribute->setMandatory(getMandatory());
    attribute->setPrimaryKey(getPrimaryKey());
    // The numbering goes as a flag of its own: a sequence's next value is no default that another
    // model could write.
    attribute->setIdentity(getLogicalIdentity());
    if (item && PMLogical::getDefaultKind(getDefault(), nullptr) == PMLogical::defaultSequence)
        item->setDefault(QString());
    if (item) {
        // A check of the table's own that names this column only goes with it when the column
        // has none.
        QString serverCheck = getServerCheck();
        QString serverCheckName = getServerCheckName();
        PMTableBase* table = getTable();
        if (table && serverCheck.trimmed().isEmpty()) {
            QHash<PMColumn*, PMCheckText::Check> carried;
            table->getLogicalChecks(&carried, nullptr);
            const auto found = carried.constFind(this);
            if (found != carried.constEnd()) {
                serverCheck = found->text;
                serverCheckName = found->name;
            }
        }
        // A check that only restates the allowed values goes with them: the target writes it
        // again with the column named in its own way.
        QString condition = PMLogical::getCheckCondition(serverCheck);
        const QStringList values = getValues();
        if (!values.isEmpty()
            && (condition == getValuesCondition(this, values, true)
                || condition == getValuesCondition(this, values, false)
                || (getDomain() && condition == getValuesCondition(this, values, true, getDomain()->getName()))))
            condition.clear();
        else if (!condition.isEmpty() && table)
            // The columns named as standard SQL names them, which every dialect reads again.
            condition = PMLogical::getCheckCondition(PMCheckText::getStandard(
                serverCheck, PMCheckText::getSyntax(getModel()), table->getColumnNames(0)));
        item->setServerCheck(condition);
        // The check as this database wrote it, for a model of the same database.
        LMTypedItem::Native native = item->getNative();
        native.serverCheck = condition.isEmpty() ? QString() : serverCheck;
        native.logicalType = item->getTypeSignature();
        native.logicalCheck = condition;
        item->setNative(native);
        item->setClientCheck(getClientCheck());
        item->setServerCheckName(serverCheckName);
        item->setClientCheckName(getClientCheckName());
        attribute->doUsesPendingAdd(
            QStringLiteral("LMDataItem"), item->getName(), item->getPathString(logical));
        // The domain under the name it takes in the logical model.
        if (PMDomain* domain = getDomain())
            item->doUsesPendingAdd(QStringLiteral("LMDomain"),
                PMLogical::getNameWithoutImplicitSchema(domain->getName(), getModel()),
                domain->getPathString(getModel()));
    }
    for (MVCModel* rule : getUses(QStringLiteral("PMRule")))
        attribute->doUsesPendingAdd(
            QStringLiteral("LMRule"), rule->getName(), rule->getPathString(getModel()));
    return true;
}

bool PMColumn::doLoad(LMAttribute* attribute)
{
    MVCModel::doLoad(static_cast<MVCModel*>(attribute));
    PMTableBase* table = getTable();
    PMLogical::doNormaliseName(this, table ? table->getName() : QString());
    setDescription(attribute->getDescription());
    setAnnotation(attribute->getAnnotation());
    // The type as this database wrote it where it still holds; else mapped from the logical type.
    const bool native = loadNativeType(this, attribute);
    if (native) {
        doLoadNativeType(attribute);
    } else {
        doLoadDataType(attribute);
        reportSubstitute(this, attribute);
    }
    PMLogical::doCopyLimits(this, attribute);
    setValues(native ? attribute->getNative().values : attribute->getValues());
    setMandatory(attribute->getMandatory());
    setServerCheck(attribute->getServerCheck());
    setClientCheck(attribute->getClientCheck());
    setServerCheckName(attribute->getServerCheckName());
    setClientCheckName(attribute->getClientCheckName());
    adaptFromLogical(this, attribute, false, native);
    loadGenerated(this, attribute);
    LMModel* logical = attribute->getModel();
    for (MVCModel* rule : attribute->getUses(QStringLiteral("LMRule")))
        doUsesPendingAdd(QStringLiteral("PMRule"), rule->getName(), rule->getPathString(logical));
    return true;
}

void PMColumn::doLoadNativeType(LMAttribute*) { }

bool PMColumn::doLoadDataType(LMAttribute* attribute)
{
    return loadDataType(this, attribute, nullptr);
}

bool PMColumn::doSaveDataType(LMDataItem* item)
{
    return saveDataType(this, item, nullptr);
}

bool PMColumn::doLoadDataTypeMapped(LMAttribute* attribute, const QHash<QString, QString>& logicalToDialect)
{
    return loadDataType(this, attribute, &logicalToDialect);
}

bool PMColumn::doSaveDataTypeMapped(LMDataItem* item, const QHash<QString, QString>& dialectToLogical)
{
    return saveDataType(this, item, &dialectToLogical);
}

void PMColumn::doPaste(LMAttribute* attribute, bool mandatory, bool foreignKey)
{
    if (!attribute)
        return;
    PMLogical::doCopyLimits(this, attribute);
    setMandatory(attribute->getMandatory());
    setHidden(attribute->getHidden());
    setServerCheck(attribute->getServerCheck());
    setClientCheck(attribute->getClientCheck());
    if (mandatory)
        setMandatory(true);
    if (foreignKey)
        setForeignKey(true);
    if (LMDomain* logical = attribute->getDomain()) {
        PMModel* model = getModel();
        setDomain(model ? qobject_cast<PMDomain*>(model->getModel(logical->getOID())) : nullptr);
    } else if (!(foreignKey && attribute->getNative().type.contains(QLatin1String("serial"), Qt::CaseInsensitive))
        && loadNativeType(this, attribute)) {
        // A key column of the parent's type as its database wrote it, as the parent's column (a
        // numbering type only numbers the parent's).
        doLoadNativeType(attribute);
    } else {
        doLoadDataType(attribute);
    }
    setName(PMLogical::getName(attribute->getName()));
    setCode(attribute->getCode());
    adaptFromLogical(this, attribute, foreignKey);
}
