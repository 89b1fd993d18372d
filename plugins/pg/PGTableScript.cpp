/*
 * Builds the parts of a CREATE TABLE script that plain and inheriting PostgreSQL tables have in
 * common, and makes and loads their child objects. An object serves one script of one table:
 * getHeadAndColumns walks the columns, writes their lines and sets aside their comments and
 * checks, which getComments and getChecks later turn into statements of their own. It therefore
 * has to run first, and once. Indexes and the key heading do not depend on it. The static methods
 * need no such object and work directly on the table they are given.
 */
#include "PGTableScript.h"

#include "PGColumn.h"
#include "PGIndex.h"
#include "PGKey.h"
#include "PGSql.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "PMSqlQuoting.h"
#include "PMCheckText.h"
#include "PMTableBase.h"
#include "PMTableParts.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QtDebug>

// The quoted table name and the two comment options are read once here, so a change to the table's
// name or the model's options after this point does not reach the script.
PGTableScript::PGTableScript(PMTableBase* table)
    : table(table)
    , stringName(pgsql::name(table->getModel(), table->getName()))
    , bDescriptions(table->getModel()->getScriptCreateComments())
    , bScriptComments(table->getModel()->getScriptCreateScriptComments())
    , checkNames(table, [model = table->getModel()](const QString& name) { return pgsql::bareName(model, name); })
{ }

// Returns the statement with its parenthesis still open and no line break after the last column;
// the caller adds keys and the closing part. Each call appends to the collected comments and
// checks, so a second call on the same object would write them twice.
QString PGTableScript::getHeadAndColumns()
{
    PMModel* model = table->getModel();
    QStringList lines;
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PGColumn"), -1)) {
        auto* column = static_cast<PGColumn*>(object);
        lines << QStringLiteral("  ")
                + (column->getIsCreateSQLCreateManual() ? column->getCreateSQLCreateManual()
                                                         : column->getSQLCreate(false));
        // Comments and checks are collected for a column with a manual text too, since that text
        // replaces only its line in the statement.
        if (bDescriptions && !column->getComment().isEmpty())
            stringColumnComments += QStringLiteral("COMMENT ON COLUMN ") + stringName + QLatin1Char('.')
                + pgsql::bareName(model, column->getName()) + QStringLiteral(" IS ")
                + PMSqlQuoting::getLiteral(column->getComment()) + QStringLiteral(";\n");
        // A check of blanks only counts as none.
        if (!column->getServerCheck().trimmed().isEmpty())
            listChecks.append({column->getServerCheckName(), column->getServerCheck()});
    }
    return QStringLiteral("\nCREATE TABLE ") + stringName + QStringLiteral("\n(\n") + lines.join(QStringLiteral(",\n"));
}

QString PGTableScript::getComments() const
{
    QString text;
    // The heading hangs on the table's own comment; column comments are returned even when the
    // table has none.
    if (bDescriptions && !table->getComment().isEmpty()) {
        if (bScriptComments)
            text = QStringLiteral("\n-- Add comments to the table\n");
        text += QStringLiteral("COMMENT ON TABLE ") + stringName + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(table->getComment()) + QStringLiteral(";\n");
    }
    return text + stringColumnComments;
}

QString PGTableScript::getChecks() const
{
    PMModel* model = table->getModel();
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(model);
    // The method works on a copy, so it can add the table's checks, which follow those of the
    // columns, and still be called again with the same result.
    QList<PMCheckText::Check> checks = listChecks;
    // The table's own checks: one name for the whole text as the Additional Checks page keeps
    // them, or names and checks line by line as the catalog reader does.
    bool matched = true;
    checks += PMCheckText::getChecks(table->getServerCheckName(), table->getServerCheck(), syntax, &matched);
    // Names and conditions that cannot be paired are reported only during script generation. The
    // counts in the message skip empty lines, as in 2 names for 3 conditions.
    if (!matched && (model->getCreateOption() & PMModel::createScriptRunning))
        emit model->signalMessageGeneration(QStringLiteral("WARNING"),
            QCoreApplication::translate(
                "PGTable", "Table %1: its checks have %2 names for %3 conditions and are left out of the script")
                .arg(table->getName())
                .arg(table->getServerCheckName().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size())
                .arg(table->getServerCheck().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()));
    QString text;
    for (const PMCheckText::Check& check : std::as_const(checks)) {
        // The names inside the condition are put into script form before the clause is made. A
        // check that gives no clause is passed over, and as the heading waits for the first
        // written check, no heading stands alone.
        const QString clause = PMCheckText::getClause(checkNames.getText(check.text), syntax);
        if (clause.isEmpty())
            continue;
        if (bScriptComments && text.isEmpty())
            text = QStringLiteral("\n--Check Constraints\n");
        // Without a name the CONSTRAINT words are left out and PostgreSQL picks a name itself.
        text += QStringLiteral("\nALTER TABLE ") + stringName + QStringLiteral(" ADD \n   ")
            + (check.name.isEmpty() ? QString()
                                    : QStringLiteral("CONSTRAINT ") + pgsql::bareName(model, check.name) + QLatin1Char(' '))
            + clause + QStringLiteral(";\n");
    }
    return text;
}

QString PGTableScript::getIndexes() const
{
    QString text;
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        auto* index = static_cast<PMIndex*>(object);
        // PostgreSQL creates the index of a primary or unique key along with the constraint, so a
        // CREATE INDEX for it here would build it a second time or clash with its name.
        if (!index->getIsCreateSQLCreate() || index->isUsedByPMKey())
            continue;
        if (bScriptComments && text.isEmpty())
            text = QStringLiteral("\n-- Create/Recreate indexes\n");
        text += QStringLiteral("  ")
            + (index->getIsCreateSQLCreateManual() ? index->getCreateSQLCreateManual() : index->getSQLCreate(false));
    }
    return text;
}

QString PGTableScript::getKeyHeading() const
{
    // The heading ends without a line break, so the text after it must begin with one, or it would
    // become part of the comment.
    return bScriptComments ? QStringLiteral("\n--Primary/Unique/Foreign Key Constraints") : QString();
}

PMColumn* PGTableScript::getNewColumn(PMTableBase* table)
{
    // PGTable and PGTableDerived have different base classes, so their overrides share the making
    // of PostgreSQL parts through static methods like this one. The new object gets the table as
    // its parent and is listed in the folder that the last argument names.
    return PMTableParts::getListed<PMColumn>(table, new PGColumn(table), &PMTableBase::getFolderColumns);
}

PMIndex* PGTableScript::getNewIndex(PMTableBase* table)
{
    return PMTableParts::getListed<PMIndex>(table, new PGIndex(table), &PMTableBase::getFolderIndexs);
}

PMKey* PGTableScript::getNewKey(PMTableBase* table)
{
    return PMTableParts::getListed<PMKey>(table, new PGKey(table), &PMTableBase::getFolderKeys);
}

// Reads the direct children of the element only. With `keys` false, a "PGKey" is not loaded but
// logged as unknown, and so are "PMKey" and "Grammar".
void PGTableScript::doLoadChildren(PMTableBase* table, QDomElement* element, bool keys)
{
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        // Each part is made through the table's own virtual method and then reads its element. The
        // tags named in the last condition are passed over silently; any other is logged and
        // skipped, so an unknown element does not stop the load.
        if (tag == QLatin1String("PGColumn"))
            table->getNewColumn()->doLoad(&child);
        else if (tag == QLatin1String("PGIndex"))
            table->getNewIndex()->doLoad(&child);
        else if (keys && tag == QLatin1String("PGKey"))
            table->getNewKey()->doLoad(&child);
        else if (tag != QLatin1String("sink") && (!keys || tag != QLatin1String("Grammar"))
            && tag != QLatin1String("Uses") && tag != QLatin1String("PMColumn") && tag != QLatin1String("PMIndex")
            && (!keys || tag != QLatin1String("PMKey")))
            qDebug("[%s][%d] Unknown XML element discarded (%s)", "PGTableScript.cpp", __LINE__, qPrintable(tag));
    }
}
