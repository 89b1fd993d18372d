/*
 * Turns a trigger into CREATE and DROP statements, keeps its table in the model's XML, and reads
 * its definition from the PostgreSQL catalog. The catalog read runs one query, passes its columns
 * through getClause and stores the resulting text as the definition; getSQLCreate later puts only
 * the statement's start and the closing semicolon around it. The table name is held apart from
 * that text, because DROP TRIGGER needs it on its own and validation checks it. So a new table
 * name set on the trigger does not change an ON part already in the definition.
 */
#include "PGTrigger.h"

#include "OdixStatement.h"
#include "PGModel.h"
#include "PGPropTrigger.h"
#include "PGSql.h"
#include "PMOdbc.h"
#include "PMScriptText.h"
#include "PMValidator.h"

#include <QDomElement>
#include <QtDebug>
#include <memory>

namespace {

// Columns 7 and 8: the columns of UPDATE OF, one per line, and the WHEN condition (the text that
// the server's own trigger definition holds between "WHEN (" and ") EXECUTE"); 9: the function's
// arguments as the server's definition lists them; 10 and 11: the transition tables.
const char* const stringSQLTriggerDefinition =
    "SELECT " PG_MODEL_NAME("pn.nspname", "p.proname") ", " PG_MODEL_NAME("n.nspname", "c.relname") ", t.tgtype, "
    "t.tgenabled, "
    "t.tgdeferrable, t.tginitdeferred, "
    "(SELECT pg_catalog.string_agg(a.attname, pg_catalog.chr(10) ORDER BY k.position) "
    "FROM pg_catalog.unnest(t.tgattr) WITH ORDINALITY AS k(attnum, position) "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = t.tgrelid AND a.attnum = k.attnum), "
    "CASE WHEN t.tgqual IS NULL THEN '' ELSE pg_catalog.substring(pg_catalog.pg_get_triggerdef(t.oid), "
    "' WHEN \\((.*)\\) EXECUTE (FUNCTION|PROCEDURE) ') END, "
    "CASE WHEN t.tgnargs = 0 THEN '' ELSE pg_catalog.substring(pg_catalog.pg_get_triggerdef(t.oid), "
    "' EXECUTE (?:FUNCTION|PROCEDURE) [^(]*\\((.*)\\)$') END, t.tgoldtable, t.tgnewtable "
    "FROM pg_catalog.pg_trigger t "
    "JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "JOIN pg_catalog.pg_proc p ON p.oid = t.tgfoid JOIN pg_catalog.pg_namespace pn ON pn.oid = p.pronamespace "
    "WHERE NOT t.tgisinternal AND n.nspname = ? AND t.tgname = ? AND (CAST(? AS text) = '' OR c.relname = CAST(? AS text)) "
    "ORDER BY c.relname";

} // namespace

PGTrigger::PGTrigger(PGModel* model, const char* name)
    : PMTrigger(model, name)
{ }

PGTrigger::~PGTrigger() = default;

QString PGTrigger::getSQLCreate(bool)
{
    // PostgreSQL takes no schema on the name in CREATE TRIGGER, since a trigger lives in the
    // schema of its table, so the bare name is used here.
    const QString name = pgsql::bareName(getModel(), getName());
    // A statement without them would stop the script: a comment tells instead, each line of the
    // name inside it.
    QString text;
    // The table is tested first, so a trigger lacking both table and definition gets the table
    // message. Trimming makes a definition of blanks alone count as none.
    if (stringTableName.isEmpty())
        text = QStringLiteral("-- Trigger ") + PMScriptText::getCommentText(name)
            + QStringLiteral(" is not created: it has no table.\n");
    else if (getDef().trimmed().isEmpty())
        text = QStringLiteral("-- Trigger ") + PMScriptText::getCommentText(name)
            + QStringLiteral(" is not created: it has no definition.\n");
    else
        text = QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral("\n") + getDef() + QStringLiteral(";\n");
    return PMScriptText::getManualOr(this, true, text);
}

QString PGTrigger::getSQLDrop(bool)
{
    const QString name = pgsql::bareName(getModel(), getName());
    // Trigger names are unique only within one table, so DROP TRIGGER cannot be written without
    // ON. A missing definition does not matter here.
    if (stringTableName.isEmpty())
        return PMScriptText::getManualOr(this, false,
            QStringLiteral("-- Trigger ") + PMScriptText::getCommentText(name)
                + QStringLiteral(" is not dropped: it has no table.\n"));
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TRIGGER IF EXISTS ") + name + QStringLiteral(" ON ")
            + pgsql::name(getModel(), stringTableName) + QStringLiteral(";\n"));
}

QWidget* PGTrigger::getPropertiesWidget(QWidget* parent)
{
    return new PGPropTrigger(this, parent);
}

void PGTrigger::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMTrigger::doValidate(kind, path);
    if (stringTableName.isEmpty())
        doMessageValidate(path, QStringLiteral("Error"),
            PMValidator::named(QStringLiteral("Trigger table missing"), PMValidator::getLabel(this)));
}

QDomElement PGTrigger::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMTrigger::doSave(doc, parent);
    // An empty table writes no attribute; doLoad then reads the absent attribute back as an empty
    // string, so the state survives a save and load.
    if (!stringTableName.isEmpty())
        element.setAttribute(QStringLiteral("Table"), stringTableName);
    return element;
}

bool PGTrigger::doLoad(QDomElement* element)
{
    const bool result = PMTrigger::doLoad(element);
    stringTableName = element->attribute(QStringLiteral("Table"));
    return result;
}

// Builds the clause from left to right in the order the CREATE TRIGGER grammar demands, leaving
// out parts whose argument is empty. For example, type 21 is 1 + 4 + 16: with table t and the
// columns a and b it gives " AFTER INSERT OR UPDATE OF a, b ON t", a line break and " FOR EACH
// ROW". AFTER has no bit of its own; it is what remains when neither 64 nor 2 is set.
QString PGTrigger::getClause(int type, const QString& table, const QString& function, const QStringList& updateOf,
    const QString& condition, const QString& arguments, const QString& oldTable, const QString& newTable)
{
    // tgtype bits: 1 row, 2 before, 4 insert, 8 delete, 16 update, 32 truncate, 64 instead of.
    QString clause = (type & 64) ? QStringLiteral(" INSTEAD OF") : (type & 2) ? QStringLiteral(" BEFORE")
                                                                              : QStringLiteral(" AFTER");
    // Becomes true after the first event written, so that later ones are joined with OR.
    bool event = false;
    const QPair<int, const char*> events[] = {{4, "INSERT"}, {8, "DELETE"}, {16, "UPDATE"}, {32, "TRUNCATE"}};
    for (const auto& e : events) {
        if (!(type & e.first))
            continue;
        clause += QString::fromLatin1(event ? " OR " : " ") + QString::fromLatin1(e.second);
        // Only UPDATE may carry a column list, and it must follow that word directly, before a
        // further OR.
        if (e.first == 16 && !updateOf.isEmpty())
            clause += QStringLiteral(" OF ") + updateOf.join(QStringLiteral(", "));
        event = true;
    }
    if (!table.isEmpty())
        clause += QStringLiteral(" ON ") + table + QStringLiteral("\n");
    // One REFERENCING introduces both transition tables, so it is written once when either name is
    // given.
    if (!oldTable.isEmpty() || !newTable.isEmpty()) {
        clause += QStringLiteral(" REFERENCING");
        if (!oldTable.isEmpty())
            clause += QStringLiteral(" OLD TABLE AS ") + oldTable;
        if (!newTable.isEmpty())
            clause += QStringLiteral(" NEW TABLE AS ") + newTable;
    }
    clause += (type & 1) ? QStringLiteral(" FOR EACH ROW") : QStringLiteral(" FOR EACH STATEMENT");
    if (!condition.isEmpty())
        clause += QStringLiteral(" WHEN (") + condition + QLatin1Char(')');
    if (!function.isEmpty())
        clause += QStringLiteral(" EXECUTE FUNCTION ") + function + QLatin1Char('(') + arguments + QLatin1Char(')');
    return clause;
}

bool PGTrigger::doLoad(OdixConnection* connection, const QString& name)
{
    const QStringList parts = PMScriptText::getCatalogParts(name);
    // "shop.audit" gives schema and trigger, "shop.orders.audit" has the table between them; the
    // first part and the last part mean the same in both forms.
    if (parts.size() != 2 && parts.size() != 3) {
        qDebug("[%s][%d] Given Trigger name is not in the form SCHEMA.TRIGGER", "PGTrigger.cpp", __LINE__);
        return false;
    }
    const QString table = parts.size() == 3 ? parts.at(1) : QString();
    auto statement = std::make_unique<OdixStatement>(connection);
    const QString sql = QString::fromLatin1(stringSQLTriggerDefinition);
    if (!statement->prepare(sql))
        return false;
    statement->bind(1, parts.first());
    statement->bind(2, parts.last());
    // The table is bound twice because the condition has two placeholders for it: an empty text
    // makes the first test true and lifts the table filter, otherwise the second test compares the
    // name.
    statement->bind(3, table);
    statement->bind(4, table);
    // A query that was prepared but fails to run still returns true, and the trigger keeps its old
    // name, table and definition.
    if (!PMOdbc::getSucceeded(statement->slotExecute(sql, true)))
        return true;
    QString clause;
    // Only the first row is read. Without a table in the name several tables of the schema may
    // have such a trigger, and the query's ORDER BY makes the first table by name win.
    if (PMOdbc::getSucceeded(statement->getFetch())) {
        const QString tableName = statement->getColumnText(2);
        const QString typeText = statement->getColumnText(3);
        if (!tableName.isEmpty())
            stringTableName = tableName;
        // Keeps an empty name empty, as getClause decides by emptiness whether REFERENCING is
        // written.
        const auto transition = [this](const QString& text) {
            return text.isEmpty() ? QString() : pgsql::bareName(getModel(), text);
        };
        QStringList updateOf;
        // The line break matches the chr(10) with which the query joins the columns. Skipping
        // empty parts gives an empty list for a trigger without UPDATE OF, so no OF is written.
        for (const QString& column : statement->getColumnText(7).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            updateOf << pgsql::bareName(getModel(), column);
        clause = getClause(typeText.toInt(), pgsql::name(getModel(), tableName),
            pgsql::name(getModel(), statement->getColumnText(1)), updateOf, statement->getColumnText(8),
            statement->getColumnText(9), transition(statement->getColumnText(10)),
            transition(statement->getColumnText(11)));
    }
    setName(parts.last());
    // When no row was found the clause is still empty, so this clears the definition while the
    // table name stays as it was.
    setDef(clause);
    return true;
}
