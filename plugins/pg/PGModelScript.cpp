// The PostgreSQL model's script: the order of its parts, the schemas that its objects live in, the
// ownership of serial columns' sequences, and the drop order of functions that use row types.
#include "PGModel.h"

#include "PGFunction.h"
#include "PGSequence.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMTableDerived.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// The domains of `list` in an order in which a domain over another domain of the list comes
// after it; otherwise the list's order.
ModelList getDomainsInOrder(const ModelList& list)
{
    return PMDomain::getInOrderOfBase(list, Qt::CaseSensitive);
}

// The derived tables of `list` in an order in which each comes after the derived tables of the
// list that it inherits from; a cycle keeps the model's order for what is left.
ModelList getCreateOrderDerived(const ModelList& list)
{
    ModelList ordered;
    ModelList left = list;
    QSet<MVCModel*> pending(list.begin(), list.end());
    while (!left.empty()) {
        bool progress = false;
        for (auto it = left.begin(); it != left.end();) {
            auto* derived = static_cast<PMTableDerived*>(*it);
            bool ready = true;
            for (PMTableBase* base : derived->getBaseTables()) {
                if (base != derived && pending.contains(base))
                    ready = false;
            }
            if (ready) {
                ordered.push_back(*it);
                pending.remove(*it);
                it = left.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
        if (!progress) {
            ordered.splice(ordered.end(), left);
            break;
        }
    }
    return ordered;
}

// A relation's name as the server writes it in a text it reads as a regclass ('s.seq',
// '"Odd"."Seq"', 'seq'), in the model's form of names: quoted parts as they stand, the others
// folded to lower case; empty when it is no such name.
QString getSequenceOfText(const QString& text)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                part += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                part += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char('.')) {
            parts << part;
            part.clear();
            wasQuoted = false;
        } else if (!c.isSpace()) {
            part += wasQuoted ? c : c.toLower();
        }
    }
    parts << part;
    if (quoted || parts.size() > 2 || parts.contains(QString()))
        return QString();
    return PMScriptText::getCatalogName(parts);
}

} // namespace

void PGModel::doReportTypesNotHeld()
{
    // The columns' types that are neither the grammar's nor the model's domains, and the sequences
    // whose next values their defaults take (nextval('NAME')) that the model does not hold, in
    // name order. A sequence named without a schema is the one the server finds on its search
    // path: any of the model's sequences of that name.
    QSet<QString> sequences;
    for (MVCModel* child : getChildren()) {
        if (!child->inherits("PMSequence"))
            continue;
        sequences.insert(child->getName());
        const QStringList parts = PMScriptText::getCatalogParts(child->getName());
        if (parts.size() == 2)
            sequences.insert(parts.at(1));
    }
    static const QRegularExpression nextval(
        QStringLiteral("\\bnextval\\s*\\(\\s*'((?:[^']|'')+)'"), QRegularExpression::CaseInsensitiveOption);
    QMap<QString, qlonglong> uses;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMTableBase"), 1)) {
        if (!object->getIsCreateSQLCreate())
            continue;
        for (MVCModel* child : object->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
            auto* column = static_cast<PMColumn*>(child);
            const QString type = column->getDataType().trimmed();
            if (!type.isEmpty() && !column->getDomain() && !getDataType(type))
                ++uses[type];
            QSet<QString> unheld;
            for (auto it = nextval.globalMatch(column->getDefault()); it.hasNext();) {
                const QString sequence
                    = getSequenceOfText(it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'")));
                if (!sequence.isEmpty() && !sequences.contains(sequence))
                    unheld.insert(sequence);
            }
            for (const QString& sequence : std::as_const(unheld))
                ++uses[sequence];
        }
    }
    // The domains' types likewise (an enumeration, a domain the model does not hold), an array's
    // by its elements' type.
    ModelList domains;
    for (MVCModel* child : getChildren()) {
        if (child->inherits("PMDomain"))
            domains.push_back(child);
    }
    const QHash<QString, PMDomain*> domainNames = PMDomain::getDomainsByName(domains, Qt::CaseSensitive);
    QMap<QString, qlonglong> domainUses;
    for (MVCModel* object : domains) {
        auto* domain = static_cast<PMDomain*>(object);
        const QString type = PMDomain::getElementType(domain->getDataType());
        if (domain->getIsCreateSQLCreate() && !type.isEmpty() && !getDataType(type)
            && !PMDomain::getBaseDomain(domainNames, domain, Qt::CaseSensitive))
            ++domainUses[type];
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList names = uses.keys();
    for (auto it = domainUses.constBegin(); it != domainUses.constEnd(); ++it) {
        if (!uses.contains(it.key()))
            names << it.key();
    }
    names.sort();
    for (const QString& name : std::as_const(names)) {
        QStringList users;
        const qlonglong columns = uses.value(name);
        const qlonglong domainCount = domainUses.value(name);
        if (columns > 0)
            users << (columns == 1 ? tr("1 column") : tr("%1 columns").arg(english.toString(columns)));
        if (domainCount > 0)
            users << (domainCount == 1 ? tr("1 domain") : tr("%1 domains").arg(english.toString(domainCount)));
        emit signalMessageGeneration(QStringLiteral("WARNING"),
            tr("%1, used by %2, is not in the model: the script does not make it, the database must have it")
                .arg(name, users.join(tr(" and "))));
    }
}

QString PGModel::getSQLCreateDomains(ModelList& list)
{
    doReportTypesNotHeld();
    ModelList domains = getDomainsInOrder(list);
    QString text = getSQLCreateSchemas() + PMModel::getSQLCreateDomains(domains);
    if (!getSupportsSequences())
        return text;
    ModelList sequences;
    for (MVCModel* child : getChildren()) {
        if (child->inherits("PMSequence") && child->getIsCreateSQLCreate())
            sequences.push_back(child);
    }
    return text + PMModel::getSQLCreateSequences(sequences);
}

QString PGModel::getSQLCreateSequences(ModelList&)
{
    return QString();
}

QString PGModel::getSQLDropReferences(ModelList&)
{
    QString text;
    if (getSupportsTriggers()) {
        ModelList triggers = getDropList("PMTrigger", false);
        text += PMModel::getSQLDropTriggers(triggers);
    }
    // A function whose arguments or result use the row type of a view or table stops that view or
    // table from being dropped: it goes before them.
    const RowTypeFunctions rowTypes = getRowTypeFunctions();
    if (getSupportsFunctions()) {
        ModelList functions = rowTypes.ofViews;
        text += PMModel::getSQLDropFunctions(functions);
    }
    if (getSupportsViews()) {
        ModelList views = getDropList("PMView", true);
        text += PMModel::getSQLDropViews(views);
    }
    if (getSupportsFunctions()) {
        ModelList functions = rowTypes.ofTables;
        text += PMModel::getSQLDropFunctions(functions);
    }
    ModelList references = getDropList("PMReference", false);
    return text + PMModel::getSQLDropReferences(references);
}

QString PGModel::getSQLDropFunctions(ModelList& list)
{
    const RowTypeFunctions rowTypes = getRowTypeFunctions();
    ModelList rest;
    for (MVCModel* function : list) {
        if (std::find(rowTypes.ofViews.begin(), rowTypes.ofViews.end(), function) == rowTypes.ofViews.end()
            && std::find(rowTypes.ofTables.begin(), rowTypes.ofTables.end(), function) == rowTypes.ofTables.end())
            rest.push_back(function);
    }
    return PMModel::getSQLDropFunctions(rest);
}

PGModel::RowTypeFunctions PGModel::getRowTypeFunctions()
{
    RowTypeFunctions found;
    if (!getSupportsFunctions())
        return found;
    // The relations by their full and their bare names.
    QSet<QString> views;
    QSet<QString> tables;
    for (MVCModel* child : getChildren()) {
        QSet<QString>* names = child->inherits("PMView") ? &views : child->inherits("PMTableBase") ? &tables : nullptr;
        if (!names)
            continue;
        const QStringList parts = PMScriptText::getCatalogParts(child->getName());
        names->insert(child->getName());
        if (!parts.isEmpty())
            names->insert(parts.last());
    }
    if (views.isEmpty() && tables.isEmpty())
        return found;
    static const QRegularExpression identifier(
        QStringLiteral("(\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*)(?:\\.(\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*))?"));
    auto unquoted = [](QString part) {
        if (part.startsWith(QLatin1Char('"')))
            return part.mid(1, part.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return part.toLower();
    };
    for (MVCModel* object : getDropList("PMFunction", false)) {
        auto* function = qobject_cast<PGFunction*>(object);
        if (!function)
            continue;
        const QString types = function->getReturnType() + QLatin1Char(' ') + function->getArgumentTypes();
        bool ofView = false;
        bool ofTable = false;
        for (auto it = identifier.globalMatch(types); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QString name = unquoted(match.captured(1));
            if (match.capturedLength(2) > 0)
                name += QLatin1Char('.') + unquoted(match.captured(2));
            ofView = ofView || views.contains(name);
            ofTable = ofTable || tables.contains(name);
        }
        if (ofView)
            found.ofViews.push_back(object);
        else if (ofTable)
            found.ofTables.push_back(object);
    }
    return found;
}

QString PGModel::getSQLCreateSchemas()
{
    QStringList schemas;
    for (MVCModel* child : getChildren()) {
        if (!child->getIsCreateSQLCreate()
            || !(child->inherits("PMTableBase") || child->inherits("PMView") || child->inherits("PMSequence")
                || child->inherits("PMFunction") || child->inherits("PMDomain")))
            continue;
        // The model's quoting reads SCHEMA.NAME; a name of any other form has no schema.
        const QStringList parts = PMScriptText::getCatalogParts(child->getName());
        if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            continue;
        const QString& schema = parts.at(0);
        if (schema != QLatin1String("public") && !schemas.contains(schema))
            schemas << schema;
    }
    QString text;
    for (const QString& schema : std::as_const(schemas))
        text += QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + getSqlQuoting().getIdentifier(schema)
            + QStringLiteral(";\n");
    if (!text.isEmpty() && getScriptCreateScriptComments())
        text = QStringLiteral("\n-- The schemas that the objects below live in\n") + text;
    return text;
}

QString PGModel::getSQLCreateReferences(ModelList& list)
{
    // A serial column's sequence, made before its table, is given to the column once the tables
    // are there (both made by the script), so that it goes with its table.
    QSet<QString> tables;
    for (MVCModel* child : getChildren()) {
        if (child->inherits("PMTableBase") && child->getIsCreateSQLCreate())
            tables.insert(child->getName());
    }
    QString owned;
    for (MVCModel* child : getChildren()) {
        auto* sequence = qobject_cast<PGSequence*>(child);
        if (sequence && sequence->getIsCreateSQLCreate() && tables.contains(sequence->getOwnedBy()))
            owned += sequence->getSQLOwnedBy();
    }
    if (!owned.isEmpty() && getScriptCreateScriptComments())
        owned = QStringLiteral("\n-- The sequences that columns own\n") + owned;
    return owned + PMModel::getSQLCreateReferences(list);
}

QString PGModel::getSQLDropSequences(ModelList&)
{
    ModelList sequences = getDropList("PMSequence", false);
    return PMModel::getSQLDropSequences(sequences);
}

QString PGModel::getSQLDropDomains(ModelList&)
{
    // Those over other domains before them.
    ModelList domains = getDomainsInOrder(getDropList("PMDomain", false));
    domains.reverse();
    return PMModel::getSQLDropDomains(domains);
}

QString PGModel::getSQLDropTables(ModelList& list)
{
    QString text;
    if (getSupportsInheritance()) {
        // The reverse of the create order: children before the tables they inherit from.
        ModelList derived = getCreateOrderDerived(getDropList("PMTableDerived", false));
        derived.reverse();
        text += PMModel::getSQLDropTablesDerived(derived);
    }
    return text + PMModel::getSQLDropTables(list);
}

QString PGModel::getSQLCreateTablesDerived(ModelList& list)
{
    ModelList ordered = getCreateOrderDerived(list);
    return PMModel::getSQLCreateTablesDerived(ordered);
}

QString PGModel::getSQLDropTablesDerived(ModelList&)
{
    return QString();
}

QString PGModel::getSQLDropViews(ModelList&)
{
    return QString();
}

QString PGModel::getSQLDropTriggers(ModelList&)
{
    return QString();
}

