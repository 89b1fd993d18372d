/*
 * Moves one sequence between three forms: the element of the model file, the PostgreSQL catalog
 * and the SQL script. The options stay texts in memory; they are tested as 64-bit integers only on
 * the way out, in getSQLCreate and in doSave. Ownership has a statement of its own, getSQLOwnedBy,
 * since the owning table must exist before it can be named. Reading from the catalog fills the
 * same members that loading from a file does.
 */
#include "PGSequence.h"

#include "OdixStatement.h"
#include "PGModel.h"
#include "PGPropSequence.h"
#include "PGSql.h"
#include "PMOdbc.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMXml.h"

#include <QDomElement>
#include <QtDebug>
#include <memory>

namespace {

// doLoad reads the result by position, so the order of the selected columns must match it. The
// lateral join finds the owning column through the automatic dependency (deptype 'a') that OWNED
// BY records; LEFT JOIN with ON true keeps the sequence in the result when there is no owner. The
// two parameters are the schema and the sequence name.
const char* const sequenceDefinition =
    "SELECT s.seqincrement, s.seqmax, s.seqmin, s.seqcache, s.seqcycle, s.seqstart, "
    "pg_catalog.obj_description(c.oid, 'pg_class'), pg_catalog.format_type(s.seqtypid, NULL), "
    "o.table, o.column FROM pg_catalog.pg_sequence s JOIN pg_catalog.pg_class c ON c.oid = s.seqrelid "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace LEFT JOIN LATERAL "
    "(SELECT " PG_MODEL_NAME("tn.nspname", "t.relname") " AS table, a.attname AS column FROM pg_catalog.pg_depend d "
    "JOIN pg_catalog.pg_class t ON t.oid = d.refobjid JOIN pg_catalog.pg_namespace tn ON tn.oid = t.relnamespace "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
    "WHERE d.classid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND d.objid = c.oid "
    "AND d.refclassid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND d.deptype = 'a' LIMIT 1) o ON true "
    "WHERE n.nspname = ? AND c.relname = ?";

// The value as the file keeps it: a 64-bit integer in its plain decimal form, any other text as
// it stands.
QString stored(const QString& text)
{
    // " 007 " is kept as "7", while 9223372036854775808 is one above the 64-bit range, fails to
    // convert and stays as typed.
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? QString::number(value) : text;
}

} // namespace

PGSequence::PGSequence(PGModel* model)
    : PMSequence(model, nullptr)
{ }

PGSequence::~PGSequence() = default;

// An option left empty is not written, which leaves its value to the server. An increment of 5
// with cycle set and nothing else gives CREATE SEQUENCE name INCREMENT 5 CYCLE.
QString PGSequence::getSQLCreate(bool)
{
    const QString name = pgsql::name(getModel(), getName());
    QString text = QStringLiteral("CREATE SEQUENCE ") + name;
    const QString type = getTypeScript();
    if (!type.isEmpty())
        text += QStringLiteral(" AS ") + type;
    const QPair<const char*, QString> options[] = {{" INCREMENT ", stringInc}, {" MINVALUE ", stringMin},
        {" MAXVALUE ", stringMax}, {" START ", stringStart}, {" CACHE ", stringCache}};
    for (const auto& option : options) {
        if (option.second.isEmpty())
            continue;
        // The options are numbers; any other text goes in as a quoted literal, which the server
        // refuses instead of reading it as SQL.
        bool ok = false;
        // The conversion serves as a test only: the script gets the trimmed text, so "007" is
        // written as 007 here, although the file keeps 7.
        option.second.trimmed().toLongLong(&ok);
        text += QLatin1String(option.first)
            + (ok ? option.second.trimmed() : PMSqlQuoting::getLiteral(option.second));
    }
    if (bCycle)
        text += QStringLiteral(" CYCLE");
    text += QStringLiteral(";\n");
    PMModel* model = getModel();
    if (model && model->getScriptCreateComments() && !getComment().isEmpty())
        text += QStringLiteral("COMMENT ON SEQUENCE ") + name + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    return text;
}

// Only two fixed words can come out, so the result can go into the script unquoted. "SmallInt"
// gives smallint; "bigint" or an unknown type gives an empty text, and getSQLCreate then leaves
// out AS.
QString PGSequence::getTypeScript() const
{
    const QString type = stringType.trimmed().toLower();
    return type == QLatin1String("smallint") || type == QLatin1String("integer") ? type : QString();
}

QString PGSequence::getSQLOwnedBy()
{
    // Both parts are needed to name a column. Table public.orders with column id gives OWNED BY
    // public.orders.id, apart from quoting.
    if (stringOwnedBy.isEmpty() || stringOwnedByColumn.isEmpty())
        return QString();
    PMModel* model = getModel();
    return QStringLiteral("ALTER SEQUENCE ") + pgsql::name(model, getName()) + QStringLiteral(" OWNED BY ")
        + pgsql::name(model, stringOwnedBy) + QLatin1Char('.')
        + (model ? model->getSqlQuoting().getIdentifier(stringOwnedByColumn) : stringOwnedByColumn)
        + QStringLiteral(";\n");
}

QString PGSequence::getSQLDrop(bool)
{
    // PostgreSQL drops an owned sequence together with its table, so it may be gone already; IF
    // EXISTS keeps the statement from failing then.
    return QStringLiteral("DROP SEQUENCE IF EXISTS ") + pgsql::name(getModel(), getName())
        + QStringLiteral(";\n");
}

QWidget* PGSequence::getPropertiesWidget(QWidget* parent)
{
    return new PGPropSequence(this, parent);
}

QDomElement PGSequence::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMSequence::doSave(doc, parent);
    const QPair<const char*, QString> options[] = {
        {"Inc", stringInc}, {"Min", stringMin}, {"Max", stringMax}, {"Start", stringStart}, {"Cache", stringCache}};
    for (const auto& option : options) {
        // Only the file gets the normalised number; the member keeps the text as typed.
        if (!option.second.isEmpty())
            element.setAttribute(QLatin1String(option.first), stored(option.second));
    }
    if (bCycle)
        element.setAttribute(QStringLiteral("Cycle"), 1);
    PMXml::setText(element, QStringLiteral("Type"), stringType);
    PMXml::setText(element, QStringLiteral("OwnedBy"), stringOwnedBy);
    PMXml::setText(element, QStringLiteral("OwnedByColumn"), stringOwnedByColumn);
    return element;
}

bool PGSequence::doLoad(QDomElement* element)
{
    PMSequence::doLoad(element);
    const QPair<const char*, QString*> options[] = {{"Inc", &stringInc}, {"Min", &stringMin}, {"Max", &stringMax},
        {"Start", &stringStart}, {"Cache", &stringCache}};
    for (const auto& option : options) {
        // An option whose attribute is missing keeps its present value, whereas the type and owner
        // below are overwritten with an empty text.
        if (element->hasAttribute(QLatin1String(option.first)))
            *option.second = element->attribute(QLatin1String(option.first));
    }
    // The presence of the attribute is what counts, which fits doSave: it leaves the attribute out
    // when the flag is off.
    if (element->hasAttribute(QStringLiteral("Cycle")))
        bCycle = true;
    stringType = element->attribute(QStringLiteral("Type"));
    stringOwnedBy = element->attribute(QStringLiteral("OwnedBy"));
    stringOwnedByColumn = element->attribute(QStringLiteral("OwnedByColumn"));
    return true;
}

bool PGSequence::doLoad(OdixConnection* connection, const QString& name)
{
    // Exactly two parts are needed, one for each query parameter. This return comes before any
    // member is changed, so the sequence keeps its old name.
    const QStringList parts = PMScriptText::getCatalogParts(name);
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given sequence name is not in the form SCHEMA.SEQUENCE", "PGSequence.cpp", __LINE__);
        return false;
    }
    bool result = false;
    auto statement = std::make_unique<OdixStatement>(connection);
    const QString sql = QString::fromLatin1(sequenceDefinition);
    if (statement->prepare(sql) && statement->bind(1, parts.at(0)) && statement->bind(2, parts.at(1))
        && PMOdbc::getSucceeded(statement->slotExecute(sql, true))) {
        // Success means that the query ran. When it finds no row, the options stay as they were
        // and the result is still true.
        result = true;
        if (PMOdbc::getSucceeded(statement->getFetch())) {
            // The order follows the query, with the maximum before the minimum. Result columns
            // count from 1, so i = 1 reads column 2, seqmax, into stringMax.
            QString* const fields[] = {&stringInc, &stringMax, &stringMin, &stringCache};
            for (int i = 0; i < 4; ++i) {
                const QString text = statement->getColumnText(i + 1);
                if (!text.isEmpty())
                    *fields[i] = text;
            }
            bCycle = pgsql::flag(statement->getColumnText(5));
            const QString start = statement->getColumnText(6);
            if (!start.isEmpty())
                stringStart = start;
            const QString comment = statement->getColumnText(7);
            if (!comment.isEmpty())
                setComment(comment);
            // The default type, bigint, is not kept.
            const QString type = statement->getColumnText(8);
            stringType = type == QLatin1String("bigint") ? QString() : type;
            // Assigned even when empty, unlike the options above, so an owner set earlier does not
            // survive the reading of a sequence that has none.
            stringOwnedBy = statement->getColumnText(9);
            stringOwnedByColumn = statement->getColumnText(10);
        }
    }
    setName(name);
    return result;
}
