#include "PGDomain.h"

#include "LMDomain.h"
#include "OdixStatement.h"
#include "PGColumn.h"
#include "PGModel.h"
#include "PGSql.h"
#include "PMOdbc.h"
#include "PMScriptText.h"

#include <memory>

namespace {

const char* const domainDefinition =
    "SELECT pg_catalog.format_type(t.typbasetype, t.typtypmod) AS Type, t.typdefault AS Default, "
    "t.typnotnull AS Mandatory, pg_catalog.pg_get_constraintdef(r.oid, true) AS Check, r.conname AS CheckName "
    "FROM pg_catalog.pg_type t LEFT JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
    "LEFT JOIN pg_catalog.pg_constraint r ON t.oid = r.contypid "
    "WHERE t.typtype = 'd' AND n.nspname = ? AND t.typname = ? ORDER BY r.conname ";

} // namespace

PGDomain::PGDomain(PGModel* model, const char* name)
    : PMDomain(model, name)
{ }

PGDomain::~PGDomain() = default;

QString PGDomain::getSQLCreate(bool)
{
    // A manual text of the Preview page is the domain's statement, as the page shows it.
    if (getIsCreateSQLCreateManual())
        return PMScriptText::getManualOr(this, true, QString());
    // A type the grammar does not know (an enumeration, another domain, an extension's type) is
    // written as it stands; a domain without a type is left out, and the Generation page says so.
    const QString type = getDataTypeText().trimmed();
    PMModel* model = getModel();
    if (type.isEmpty()) {
        if (model && (model->getCreateOption() & PMModel::createScriptRunning))
            emit model->signalMessageGeneration(QStringLiteral("WARNING"),
                tr("Domain %1 has no data type and is left out of the script").arg(getName()));
        return QString();
    }
    QString text = QStringLiteral("CREATE DOMAIN ") + pgsql::name(model, getName()) + QStringLiteral(" AS ") + type;
    if (isMandatory())
        text += QStringLiteral(" NOT NULL ");
    if (!getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + getDefault();
    const QString check = getServerCheck().trimmed();
    // Named checks ("CONSTRAINT positive CHECK (VALUE > 0)", one or more) are written as they stand.
    if (check.startsWith(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive)) {
        const QString values = getValues().join(QLatin1Char(','));
        if (!values.isEmpty())
            text += QStringLiteral("\n   CHECK ( VALUE in (") + values + QStringLiteral(" ) )");
        return text + QStringLiteral("\n   ") + check + QStringLiteral(";\n");
    }
    const qsizetype at = check.indexOf(QLatin1String("check"), 0, Qt::CaseInsensitive);
    const QString condition = at >= 0 ? check.mid(at + 5) : QString();
    const QString values = getValues().join(QLatin1Char(','));
    if (!condition.isEmpty() && !values.isEmpty())
        text += QStringLiteral("\n   CHECK ( VALUE in (") + values + QStringLiteral(" ) AND") + condition
            + QStringLiteral(" )");
    else if (!condition.isEmpty())
        text += QStringLiteral("\n   CHECK ") + condition;
    else if (!values.isEmpty())
        text += QStringLiteral("\n   CHECK ( VALUE in (") + values + QStringLiteral(" ) )");
    return text + QStringLiteral(";\n");
}

QString PGDomain::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP DOMAIN IF EXISTS ") + pgsql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool PGDomain::doLoad(OdixConnection* connection, const QString& name)
{
    const QStringList parts = PMScriptText::getCatalogParts(name);
    const bool qualified = parts.size() == 2;
    const QString schema = qualified ? parts.at(0) : QString();
    const QString domain = qualified ? parts.at(1) : name;
    setName(qualified ? PMScriptText::getCatalogName({schema, domain}) : name);
    auto statement = std::make_unique<OdixStatement>(connection);
    if (!statement->prepare(QString::fromLatin1(domainDefinition)))
        return false;
    statement->bind(1, schema);
    statement->bind(2, domain);
    if (!PMOdbc::getSucceeded(statement->slotExecute(QString::fromLatin1(domainDefinition), true)))
        return true;
    if (!PMOdbc::getSucceeded(statement->getFetch())) {
        doMessageGeneral(QStringLiteral("WARNING"), tr("No definition for domain (") + name + QLatin1Char(')'));
        return true;
    }
    // A type of the grammar with its arguments, an array of one with its brackets; any other type
    // (an enumeration, another domain, an extension's type) keeps its whole text, as a column's.
    const QString typeText = statement->getColumnText(1).trimmed();
    QString typeName;
    QStringList arguments;
    bool isArray = false;
    pgsql::splitType(typeText, &typeName, &arguments, &isArray);
    PMModel* model = getModel();
    if (model && model->getDataType(typeName)) {
        if (!arguments.isEmpty()) {
            setLength(arguments.at(0));
            setPrecision1(arguments.at(0));
        }
        if (arguments.size() > 1)
            setScale(arguments.at(1));
        if (isArray)
            typeName += QStringLiteral("[]");
    } else
        typeName = typeText;
    setDefault(statement->getColumnText(2));
    setMandatory(pgsql::flag(statement->getColumnText(3)));
    // A domain may carry several checks: each keeps its name ("CONSTRAINT name CHECK (...)", one
    // to a line). A single check under the name the server gives it by default
    // (<domain>_check) is its condition alone.
    QStringList checks;
    QStringList names;
    do {
        const QString check = statement->getColumnText(4);
        if (!check.isEmpty()) {
            checks << check;
            names << statement->getColumnText(5);
        }
    } while (PMOdbc::getSucceeded(statement->getFetch()));
    if (checks.size() == 1 && names.first() == domain + QStringLiteral("_check"))
        setServerCheck(checks.first());
    else if (!checks.isEmpty()) {
        QStringList named;
        for (qsizetype i = 0; i < checks.size(); ++i)
            named << QStringLiteral("CONSTRAINT ") + PGModel::getBareName(model, names.at(i)) + QLatin1Char(' ')
                    + checks.at(i);
        setServerCheck(named.join(QStringLiteral("\n   ")));
    }
    setDataType(typeName);
    return true;
}

bool PGDomain::doLoadDataType(LMDomain* domain)
{
    return doLoadDataTypeMapped(domain, PGColumn::getLogicalToPG());
}

bool PGDomain::doSaveDataType(LMDomain* domain)
{
    const bool saved = doSaveDataTypeMapped(domain, PGColumn::getPGToLogical());
    PGColumn::doAdaptLogicalSizes(domain, getDataType());
    return saved;
}
