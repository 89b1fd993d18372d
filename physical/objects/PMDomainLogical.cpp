// PMDomain: the conversion to and from a logical domain, with its data-type hooks. The mandatory
// flag goes both ways with the rest of the domain.
#include "PMDomain.h"

#include "LMDomain.h"
#include "PMLogical.h"
#include "PMModel.h"

#include <QCoreApplication>

namespace {

QString mapped(const QHash<QString, QString>* table, const QString& name, PMDomain* domain, int line)
{
    return table ? PMLogical::getMapped(*table, name, domain, "PMDomain", line) : name;
}

// The arguments go where the target's syntax wants them, as a column's do.
bool loadDataType(PMDomain* domain, LMDomain* source, const QHash<QString, QString>* table)
{
    const QString type = mapped(table, source->getDataType(), domain, __LINE__);
    if (table)
        PMLogical::doCopyDataTypeFitted(domain->getModel(), domain, source, type);
    else
        PMLogical::doCopyDataType(domain, source, type);
    return true;
}

bool saveDataType(PMDomain* domain, LMDomain* target, const QHash<QString, QString>* table)
{
    PMLogical::doCopyDataType(target, domain, mapped(table, domain->getDataType(), domain, __LINE__));
    return true;
}

} // namespace

bool PMDomain::doSave(LMDomain* target)
{
    MVCModel::doSave(static_cast<MVCModel*>(target));
    // As with tables, a schema that only the source dialect knows does not go with the name.
    target->setName(PMLogical::getNameWithoutImplicitSchema(getName(), getModel()));
    target->setDescription(getDescription());
    target->setAnnotation(getAnnotation());
    // The type and check as this database writes them, for a model of the same database.
    LMTypedItem::Native native;
    PMModel* model = getModel();
    if (model) {
        native.dialect = model->getDatabaseType();
        native.type = getDataType();
        native.length = getLength();
        native.precision1 = getPrecision1();
        native.precision2 = getPrecision2();
        native.scale = getScale();
        native.values = getValues();
        native.serverCheck = getServerCheck();
    }
    target->setNative(native);
    // An array (its type ends with its brackets) is held by a long text elsewhere.
    if (getDataType().trimmed().endsWith(QLatin1Char(']'))) {
        target->setLength(QString());
        target->setPrecision1(QString());
        target->setPrecision2(QString());
        target->setScale(QString());
        target->setDataType(QStringLiteral("LONG VARCHAR"));
        target->setSubstitute(true);
    } else {
        doSaveDataType(target);
    }
    PMLogical::doCopyLimits(target, this);
    target->setValues(getValues());
    target->setServerCheck(getServerCheck());
    target->setClientCheck(getClientCheck());
    target->setMandatory(isMandatory());
    native = target->getNative();
    native.logicalType = target->getTypeSignature();
    native.logicalCheck = target->getServerCheck();
    target->setNative(native);
    return true;
}

bool PMDomain::doLoad(LMDomain* source)
{
    MVCModel::doLoad(static_cast<MVCModel*>(source));
    PMLogical::doNormaliseName(this);
    setDescription(source->getDescription());
    setAnnotation(source->getAnnotation());
    PMModel* model = getModel();
    const QString dialect = model ? model->getDatabaseType() : QString();
    const LMTypedItem::Native& native = source->getNative();
    if (source->getNativeTypeHolds(dialect)) {
        // The type as this database wrote it.
        setLength(native.length);
        setPrecision1(native.precision1);
        setPrecision2(native.precision2);
        setScale(native.scale);
        setDataType(native.type);
    } else {
        doLoadDataType(source);
        if (native.substitute && !native.type.isEmpty())
            PMLogical::doWarn(this,
                QCoreApplication::translate("PMDomain", "%1 takes %2 for %3 of %4: this database has no such type")
                    .arg(getName(), getDataTypeWithArgs().isEmpty() ? getDataType() : getDataTypeWithArgs(),
                        PMLogical::getNativeText(native), native.dialect),
                "PMDomain", __LINE__);
    }
    PMLogical::doCopyLimits(this, source);
    setValues(source->getValues());
    setServerCheck(source->getServerCheck());
    setClientCheck(source->getClientCheck());
    setMandatory(source->getMandatory());
    // What another database's syntax wrote is not carried: a default that is no literal and no
    // current time, and a check in one dialect's syntax, are dropped with a warning.
    QString literal;
    switch (PMLogical::getDefaultKind(source->getDefault(), &literal, false, source->getDataType())) {
    case PMLogical::defaultLiteral:
        setDefault(literal);
        break;
    case PMLogical::defaultCurrentTimestamp:
        setDefault(QStringLiteral("CURRENT_TIMESTAMP"));
        break;
    case PMLogical::defaultCurrentDate:
        setDefault(QStringLiteral("CURRENT_DATE"));
        break;
    case PMLogical::defaultCurrentTime:
        setDefault(QStringLiteral("CURRENT_TIME"));
        break;
    case PMLogical::defaultNone:
        setDefault(QString());
        break;
    default:
        PMLogical::doWarn(this,
            QCoreApplication::translate("PMDomain", "Default %1 of %2 dropped: it cannot be carried into this database")
                .arg(source->getDefault(), getName()),
            "PMDomain", __LINE__);
        setDefault(QString());
    }
    if (source->getNativeCheckHolds(dialect)) {
        // The check as this database wrote it.
        setServerCheck(native.serverCheck);
    } else if (PMLogical::getCheckIsDialectSpecific(PMLogical::getCheckCondition(getServerCheck()))) {
        PMLogical::doWarn(this,
            QCoreApplication::translate("PMDomain", "Check %1 of %2 dropped: it holds another database's syntax")
                .arg(getServerCheck(), getName()),
            "PMDomain", __LINE__);
        setServerCheck(QString());
    }
    return true;
}

bool PMDomain::doLoadDataType(LMDomain* source)
{
    return loadDataType(this, source, nullptr);
}

bool PMDomain::doSaveDataType(LMDomain* target)
{
    return saveDataType(this, target, nullptr);
}

bool PMDomain::doLoadDataTypeMapped(LMDomain* source, const QHash<QString, QString>& logicalToDialect)
{
    return loadDataType(this, source, &logicalToDialect);
}

bool PMDomain::doSaveDataTypeMapped(LMDomain* target, const QHash<QString, QString>& dialectToLogical)
{
    return saveDataType(this, target, &dialectToLogical);
}
