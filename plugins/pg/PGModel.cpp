#include "PGModel.h"

#include "MVCContainer.h"
#include "PGDomain.h"
#include "PGFunction.h"
#include "PGReference.h"
#include "PGSequence.h"
#include "PGTable.h"
#include "PGTableDerived.h"
#include "PGTrigger.h"
#include "PGView.h"
#include "PMDataType.h"
#include "PMSqlQuoting.h"

#include <QDomElement>
#include <QSet>
#include <QtDebug>
#include <algorithm>

namespace {

const char* PGDefaultValues[] = {"<default expr>", nullptr};

// The PostgreSQL data types: name, syntax and explanation, in the grammar's order.
const char* const pgTypes[][3] = {
    {"bigint", "bigint", "signed eight-byte integer"},
    {"bigserial", "bigserial", "autoincrementing eight-byte integer"},
    {"bit", "bit", "fixed-length bit string"},
    {"bit varying", "bit varying(n)", "variable-length bit string"},
    {"boolean", "boolean", "logical Boolean (true/false)"},
    {"box", "box", "rectangular box in 2D plane"},
    {"bytea", "bytea", "binary data"},
    {"character varying", "character varying(n)", "variable-length character string"},
    {"character", "character(n)", "fixed-length character string"},
    {"cidr", "cidr", "IP network address"},
    {"circle", "circle", "circle in 2D plane"},
    {"date", "date", "calendar date (year, month, day)"},
    {"double precision", "double precision", "double precision floating-point number"},
    {"inet", "inet", "IP host address"},
    {"integer", "integer", "signed four-byte integer"},
    {"interval", "interval(p)", "general-use time span"},
    {"line", "line", "infinite line in 2D plane (not implemented)"},
    {"lseg", "lseg", "line segment in 2D plane"},
    {"macaddr", "macaddr", "MAC address"},
    {"money", "money", "currency amount"},
    {"numeric", "numeric(p,s)", "exact numeric with selectable precision"},
    {"path", "path", "open and closed geometric path in 2D plane"},
    {"point", "point", "geometric point in 2D plane"},
    {"polygon", "polygon", "closed geometric path in 2D plane"},
    {"real", "real", "single precision floating-point number"},
    {"smallint", "smallint", "signed two-byte integer"},
    {"serial", "serial", "autoincrementing four-byte integer"},
    {"text", "text", "variable-length character string"},
    {"time without time zone", "time(p) without time zone", "time of day"},
    {"time with time zone", "time(p) with time zone", "time of day, including time zone"},
    {"timestamp without time zone", "timestamp(p) without time zone", "date and time"},
    {"timestamp with time zone", "timestamp(p) with time zone", "date and time, including time zone"},
    {"int8", "int8", "alias for bigint"},
    {"serial8", "serial8", "alias for bigserial"},
    {"varbit", "varbit(n)", "alias for bit varying"},
    {"bool", "bool", "alias for boolean"},
    {"varchar", "varchar(n)", "alias for character varying"},
    {"char", "char(n)", "alias for character"},
    {"float8", "float8", "alias for double precision"},
    {"int", "int", "alias for integer"},
    {"int4", "int4", "alias for integer"},
    {"decimal", "decimal(p,s)", "alias for numeric"},
    {"float4", "float4", "alias for real"},
    {"int2", "int2", "alias for smallint"},
    {"serial4", "serial4", "alias for serial"},
    {"timetz", "timetz", "alias for time with time zone"},
    {"timestamp", "timestamp", "alias for timestamp without time zone"},
    {"timestamptz", "timestamptz", "alias for timestamp with time zone"},
    {"oid", "oid", "Unique row id. You probably DO NOT want to use this unless you are modelling PostgreSQL "
                   "system tables."},
    {"tsvector", "tsvector", "Full text search in document"},
    {"tsquery", "tsquery", "Full text search in query"},
};

// Lists a new object under the model folder's tree row.
template<typename Object> Object* listed(Object* object, MVCContainer* folder)
{
    object->setListViewItem(folder->getListViewItem());
    return object;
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


} // namespace

PGModel::PGModel(MVCContainer* parent)
    : PMModel(parent)
{
    setGrammar(grammarCore);
    stringHighlight = QStringLiteral("PG/SQL");
    getColumnCreateOption() |= 16;
}

PGModel::~PGModel() = default;

void PGModel::setGrammar(int grammar)
{
    PMModel::setGrammar(grammarNone);
    if (grammar == grammarCore)
        setGrammarCore();
}

void PGModel::setGrammarCore()
{
    setScriptCreateComments(true);
    bSupportsSequences = true;
    bSupportsProcedures = false;
    bSupportsFunctions = true;
    bSupportsDomains = true;
    bSupportsInheritance = true;
    bSupportsViews = true;
    bSupportsReferences = true;
    bSupportsTriggers = true;
    bSupportsComments = true;
    for (const auto& type : pgTypes) {
        const QString syntax = QString::fromLatin1(type[1]);
        listDataTypes.append(new PMDataType(QStringList(QString::fromLatin1(type[0])), syntax,
            QStringLiteral("<B>") + syntax + QStringLiteral("</B><P>") + QString::fromLatin1(type[2])
                + QStringLiteral("</P>"),
            0));
    }
}

bool PGModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    if (PMModel::doLoadObject(object, reused, element, merge))
        return true;
    const QString tag = element->tagName();
    MVCModel* made = nullptr;
    if (tag == QLatin1String("PGTable"))
        made = getNewTable(QPoint(0, 0));
    else if (tag == QLatin1String("PGTableDerived"))
        made = getNewTableDerived(QPoint(0, 0));
    else if (tag == QLatin1String("PGReference"))
        made = getNewReference(QPoint(0, 0));
    else if (tag == QLatin1String("PGView"))
        made = getNewView(QPoint(0, 0));
    else if (tag == QLatin1String("PGDomain")) {
        if (merge) {
            if (MVCModel* existing = getModel(element)) {
                *object = existing;
                *reused = true;
                return true;
            }
        }
        made = getNewDomain();
    } else if (tag == QLatin1String("PGSequence"))
        made = getNewSequence();
    else if (tag == QLatin1String("PGFunction"))
        made = getNewFunction();
    else if (tag == QLatin1String("PGTrigger")) {
        made = getNewTrigger();
        if (!made) {
            *object = nullptr;
            return false;
        }
    } else {
        qDebug("[%s][%d] Unknown XML element discarded (%s)", "PGModel.cpp", __LINE__, qPrintable(tag));
        return false;
    }
    made->doLoad(element);
    *object = made;
    return true;
}

PMTableNormal* PGModel::getNewTable(const QPoint& pos)
{
    return listed(new PGTable(pos, this), getFolderTables());
}

PMView* PGModel::getNewView(const QPoint& pos)
{
    return listed(new PGView(pos, this), getFolderViews());
}

PMReference* PGModel::getNewReference(const QPoint& pos)
{
    return listed(new PGReference(pos, this), getFolderReferences());
}

PMProcedure* PGModel::getNewProcedure()
{
    return nullptr;
}

PMFunction* PGModel::getNewFunction()
{
    return listed(new PGFunction(this), getFolderFunctions());
}

PMDomain* PGModel::getNewDomain()
{
    return listed(new PGDomain(this, nullptr), getFolderDomains());
}

PMTableDerived* PGModel::getNewTableDerived(const QPoint& pos)
{
    return listed(new PGTableDerived(pos, this), getFolderInheritances());
}

PMSequence* PGModel::getNewSequence()
{
    return listed(new PGSequence(this), getFolderSequences());
}

PMTrigger* PGModel::getNewTrigger()
{
    if (!getSupportsTriggers()) {
        qDebug("%s:%d allocating Trigger, but model does not support it", "PGModel.cpp", __LINE__);
        return nullptr;
    }
    return listed(new PGTrigger(this, nullptr), getFolderTriggers());
}

QString PGModel::getSQLCreateDomains(ModelList& list)
{
    QString text = PMModel::getSQLCreateDomains(list);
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
    if (getSupportsViews()) {
        ModelList views = getDropList("PMView", true);
        text += PMModel::getSQLDropViews(views);
    }
    ModelList references = getDropList("PMReference", false);
    return text + PMModel::getSQLDropReferences(references);
}

QString PGModel::getSQLDropSequences(ModelList&)
{
    ModelList sequences = getDropList("PMSequence", false);
    return PMModel::getSQLDropSequences(sequences);
}

QString PGModel::getSQLDropDomains(ModelList&)
{
    ModelList domains = getDropList("PMDomain", true);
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

QString PGModel::getDatabaseType()
{
    return QStringLiteral("PostgreSQL");
}

const char** PGModel::getDefaultValues()
{
    return PGDefaultValues;
}

const PMSqlQuoting& PGModel::getSqlQuoting()
{
    static const PMSqlQuoting quoting(QStringLiteral("\""), [] {
        QSet<QString> words = PMSqlQuoting::getStandardKeywords();
        const QStringList own = QStringLiteral(
            "ANALYSE ANALYZE ARRAY ASYMMETRIC BINARY CONCURRENTLY CURRENT_CATALOG CURRENT_ROLE "
            "CURRENT_SCHEMA DEFERRABLE DO FREEZE ILIKE INITIALLY ISNULL LATERAL LIMIT LOCALTIME "
            "LOCALTIMESTAMP NOTNULL OFFSET ONLY OVERLAPS PLACING RETURNING SIMILAR SYMMETRIC "
            "TABLESAMPLE VARIADIC VERBOSE WINDOW")
                                    .split(QLatin1Char(' '));
        for (const QString& word : own)
            words.insert(word);
        return words;
    }());
    return quoting;
}

QString PGModel::getScriptName(PMModel* model, const QString& name)
{
    static const PMSqlQuoting standard;
    return (model ? model->getSqlQuoting() : standard).getQualifiedIdentifier(name);
}
