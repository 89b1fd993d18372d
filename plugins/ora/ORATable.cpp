/*
 * Writes the CREATE and DROP scripts of an Oracle table and rebuilds its columns, indexes and keys
 * from the model file. getSQLCreate gathers column lines, checks and column comments in one pass
 * over the columns, adds the table's own checks, and then puts the parts out in the order table,
 * comments, keys, checks, indexes, since the later statements need the table to exist. doLoad goes
 * the other way: it picks child elements by tag, makes the objects through the getNew methods and
 * lets them load themselves.
 */
#include "ORATable.h"

#include "ORAColumn.h"
#include "ORAIndex.h"
#include "ORAKey.h"
#include "ORAModel.h"
#include "ORASql.h"
#include "PMCheckNames.h"
#include "PMCheckText.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMTableParts.h"

#include <QDomElement>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// A check's text as SQL*Plus takes it inside a statement: a blank line would end the statement.
QString getWithoutBlankLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& line) { return line.trimmed().isEmpty(); }),
        lines.end());
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ORATable::ORATable(const QPoint& position, ORAModel* model, const char* name)
    : PMTableNormal(position, model, name)
{ }

ORATable::~ORATable() = default;

QString ORATable::getSQLCreate(bool)
{
    // A manual text is returned as it stands, without the comments, keys, checks and indexes
    // gathered below.
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PMModel* model = getModel();
    const bool descriptions = model->getScriptCreateComments();
    const bool scriptComments = model->getScriptCreateScriptComments();
    const QString tableName = orasql::name(model, getName());

    // What the script leaves out is told on the Generation page while the model writes it.
    const bool running = model->getCreateOption() & PMModel::createScriptRunning;
    // Outside a running generation the same parts are left out silently.
    auto report = [model, running](const QString& text) {
        if (running)
            emit model->signalMessageGeneration(QStringLiteral("WARNING"), text);
    };

    QStringList lines;
    QStringList checks;
    // A check over several columns is held by each of them: it is written once, by its name (or
    // its text, when it has none).
    QSet<QString> checkNames;
    // The checks name the columns as the lines below declare them.
    const PMCheckNames names(this, [model](const QString& name) { return orasql::bareName(model, name); });
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(model);
    auto addCheck = [&](const QString& checkName, const QString& condition) {
        // The line end in front keeps a check without a name apart from one whose name equals its
        // text. The first check under a name wins: a second with the same name is skipped even if
        // its condition differs.
        const QString key = checkName.isEmpty() ? QStringLiteral("\n") + condition.trimmed() : checkName;
        if (checkNames.contains(key))
            return;
        // Entered before the condition is tested, so a named check without a condition that
        // several columns hold is reported once.
        checkNames.insert(key);
        const QString clause = PMCheckText::getClause(getWithoutBlankLines(names.getText(condition)), syntax);
        if (clause.isEmpty()) {
            report(tr("Check %1 of table %2 has no condition and is left out of the script").arg(checkName, getName()));
            return;
        }
        checks << (checkName.isEmpty() ? QString()
                                       : QStringLiteral("CONSTRAINT ") + orasql::bareName(model, checkName)
                           + QStringLiteral("\n "))
                + clause;
    };
    // Filled during the column loop but added after CREATE TABLE, as COMMENT ON COLUMN needs the
    // finished table.
    QString columnComments;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
        auto* column = static_cast<PMColumn*>(object);
        // A manual text replaces the column's line alone; its check and description are still
        // taken from the column.
        lines << QStringLiteral("  ")
                + (column->getIsCreateSQLCreateManual() ? column->getCreateSQLCreateManual()
                                                        : column->getSQLCreate(false));
        // A name without a condition passes too, so that addCheck reports it rather than dropping
        // it unnoticed.
        if (!column->getServerCheck().trimmed().isEmpty() || !column->getServerCheckName().isEmpty())
            addCheck(column->getServerCheckName(), column->getServerCheck());
        if (descriptions && !column->getComment().isEmpty()) {
            // The string is still empty at the first described column, so the heading is written
            // once.
            if (scriptComments && columnComments.isEmpty())
                columnComments = QStringLiteral("\n-- Add comments to the columns\n");
            columnComments += QStringLiteral("COMMENT ON COLUMN ") + tableName + QLatin1Char('.')
                + orasql::bareName(model, column->getName()) + QStringLiteral(" IS ")
                + PMSqlQuoting::getLiteral(column->getComment()) + QStringLiteral(";\n");
        }
    }
    // The table's own checks: one name (or none) for the whole text as the Additional Checks page
    // keeps them, or names and checks line by line.
    bool matched = true;
    const QList<PMCheckText::Check> tableChecks
        = PMCheckText::getChecks(getServerCheckName(), getServerCheck(), syntax, &matched);
    // These go through the same set as the column checks, so a table check whose name a column has
    // already used is not written again.
    for (const PMCheckText::Check& check : tableChecks)
        addCheck(check.name, check.text);
    if (!matched)
        report(tr("Table %1: its checks have %2 names for %3 conditions and are left out of the script")
                   .arg(getName())
                   .arg(getServerCheckName().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size())
                   .arg(getServerCheck().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()));

    // Oracle needs at least one column in CREATE TABLE. Returning here drops the comments, keys,
    // checks and indexes as well, since they would refer to a table that was not made.
    if (lines.isEmpty()) {
        report(tr("Table %1 has no columns and is left out of the script").arg(getName()));
        return QString();
    }

    QString inlineKeys;
    QString separateKeys;
    PMScriptText::getKeyTexts(this, &inlineKeys, &separateKeys, "ORATable");

    // inlineKeys follows the last column line directly, so it has to bring its own leading comma;
    // separateKeys waits until the comments are written.
    QString text = QStringLiteral("\nCREATE TABLE ") + tableName + QStringLiteral("\n(\n")
        + lines.join(QStringLiteral(",\n")) + inlineKeys + QStringLiteral("\n);\n");
    if (descriptions && !getComment().isEmpty()) {
        if (scriptComments)
            text += QStringLiteral("\n-- Add comments to the table\n");
        text += QStringLiteral("COMMENT ON TABLE ") + tableName + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    }
    text += columnComments;
    if (!separateKeys.isEmpty())
        text += (scriptComments ? QStringLiteral("\n--Primary/Unique/Foreign Key Constraints") : QString())
            + separateKeys;
    if (!checks.isEmpty()) {
        if (scriptComments)
            text += QStringLiteral("\n--Check Constraints");
        for (const QString& check : checks)
            text += QStringLiteral("\nALTER TABLE ") + tableName + QStringLiteral(" ADD ") + check
                + QStringLiteral(";\n");
    }
    bool indexWritten = false;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        auto* index = static_cast<PMIndex*>(object);
        // Oracle gives a primary or unique key an index of its own and refuses a second one on the
        // same column list (ORA-01408), so an index that a key uses is not scripted.
        if (!index->getIsCreateSQLCreate() || index->isUsedByPMKey())
            continue;
        // A manual index text needs no column objects, so the test is for generated ones.
        if (!index->getIsCreateSQLCreateManual()
            && index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).empty()) {
            report(tr("Index %1 of table %2 has no columns and is left out of the script")
                       .arg(index->getName(), getName()));
            continue;
        }
        if (scriptComments && !indexWritten)
            text += QStringLiteral("\n-- Create/Recreate indexes\n");
        // Set after the skips above, so the heading appears just when an index follows it.
        indexWritten = true;
        text += QStringLiteral("  ")
            + (index->getIsCreateSQLCreateManual() ? index->getCreateSQLCreateManual()
                                                   : index->getSQLCreate(false));
    }
    return text;
}

QString ORATable::getSQLDrop(bool)
{
    // CASCADE CONSTRAINTS drops the other tables' foreign keys to this one, so the tables go in
    // any order; ORA-00942: table or view does not exist. A table without columns is never made
    // (getSQLCreate leaves it out).
    return PMScriptText::getDropUnlessColumnless(this,
        orasql::drop(QStringLiteral("DROP TABLE ") + orasql::name(getModel(), getName())
                + QStringLiteral(" CASCADE CONSTRAINTS"),
            {942}));
}

bool ORATable::doLoad(QDomElement* element)
{
    // The base loads first, and its result alone is returned: what a child's doLoad gives back is
    // not looked at.
    const bool loaded = PMTableNormal::doLoad(element);
    for (QDomElement child = element->firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        MVCModel* made = nullptr;
        if (tag == QLatin1String("ORAColumn"))
            made = getNewColumn();
        else if (tag == QLatin1String("ORAIndex"))
            made = getNewIndex();
        else if (tag == QLatin1String("ORAKey"))
            made = getNewKey();
        // Tags other than the three leave `made` null and are passed over here.
        if (made)
            made->doLoad(&child);
    }
    // Key options of other dialects (a file converted or written by hand) are not kept.
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        // Done after the loop over the elements, since the keys get their options from them.
        const QString dropped = ORAKey::doDropForeignOptions(static_cast<PMKey*>(object));
        if (!dropped.isEmpty())
            doMessageGeneral(QStringLiteral("WARNING"), tr("Table %1: %2").arg(getName(), dropped));
    }
    return loaded;
}

// The object is made with a null name; in doLoad its element is read into it right afterwards.
PMColumn* ORATable::getNewColumn()
{
    return PMTableParts::getListed<PMColumn>(
        this, new ORAColumn(this, nullptr), &PMTableBase::getFolderColumns);
}

PMIndex* ORATable::getNewIndex()
{
    return PMTableParts::getListed<PMIndex>(this, new ORAIndex(this, nullptr), &PMTableBase::getFolderIndexs);
}

PMKey* ORATable::getNewKey()
{
    return PMTableParts::getListed<PMKey>(this, new ORAKey(this), &PMTableBase::getFolderKeys);
}
