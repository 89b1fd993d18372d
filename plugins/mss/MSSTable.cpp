/*
 * Builds the full script of a SQL Server table, saves and loads its two filegroups, and creates
 * its columns, indexes and keys in their SQL Server classes. getSQLCreate collects column lines
 * and checks in one pass, then writes CREATE TABLE, separate keys, checks and indexes in that
 * order, since the later statements need the table. The filegroup fields link the Options tab, the
 * model file and the script, and an empty one means no clause.
 */
#include "MSSTable.h"

#include "MSSColumn.h"
#include "MSSIndex.h"
#include "MSSKey.h"
#include "MSSModel.h"
#include "MSSPropTableOptions.h"
#include "MSSSql.h"
#include "PMCheckNames.h"
#include "PMCheckText.h"
#include "PMKey.h"
#include "PMScriptText.h"
#include "PMTableParts.h"

#include <QDomElement>
#include <QSet>
#include <QtDebug>

MSSTable::MSSTable(const QPoint& position, MSSModel* model, const char* name)
    : PMTableNormal(position, model, name)
{ }

MSSTable::~MSSTable() = default;

QString MSSTable::getSQLCreate(bool)
{
    // A manual text replaces the whole result, so keys, checks and indexes are not added to it.
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PMModel* model = getModel();
    const QString name = msssql::name(model, getName());
    const bool scriptComments = model->getScriptCreateScriptComments();
    QStringList lines;
    QStringList checks;
    QSet<QString> checkNames;
    // Set by the column loop and read after it, to decide whether TEXTIMAGE_ON may be written.
    bool largeValues = false;
    // One flag for the whole table, handed to its MSSColumn lines in turn, because SQL Server
    // allows a single rowversion column in a table.
    bool rowVersionTaken = false;
    // The checks name the columns as the lines below declare them.
    const PMCheckNames names(this, [model](const QString& column) { return msssql::bareName(model, column); });
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(model);
    // A check is written once by its name (or its text, when it has none), even where several
    // columns hold it.
    auto addCheck = [&](const QString& checkName, const QString& condition) {
        // The leading line feed keeps texts and names apart: an unnamed check "a" gets the key
        // "\na" and cannot hide a check named "a". Of two checks with the same name the first one
        // wins, even when their conditions differ.
        const QString key = checkName.isEmpty() ? QStringLiteral("\n") + condition.trimmed() : checkName;
        if (checkNames.contains(key))
            return;
        // The key is stored before the clause is tested, so a check without a condition that
        // several columns share is reported once.
        checkNames.insert(key);
        const QString clause = PMCheckText::getClause(names.getText(condition), syntax);
        if (clause.isEmpty()) {
            msssql::warn(model,
                tr("Table %1: the check constraint %2 has no condition and is not written.")
                    .arg(getName(), checkName));
            return;
        }
        // SQL Server gives a check without a CONSTRAINT name a name of its own.
        checks << (checkName.isEmpty() ? clause : QStringLiteral("CONSTRAINT ") + msssql::bareName(model, checkName)
                        + QLatin1Char(' ') + clause);
    };
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
        auto* column = static_cast<PMColumn*>(object);
        // Null for a column that is no MSSColumn; such a column writes its generic line and does
        // not count as a large value.
        auto* own = qobject_cast<MSSColumn*>(column);
        // A manual column text must not end in a comma, because the lines are joined with commas
        // below.
        if (column->getIsCreateSQLCreateManual())
            lines << QStringLiteral("  ") + column->getCreateSQLCreateManual();
        else
            lines << QStringLiteral("  ")
                    + (own ? own->getSQLCreateLine(&rowVersionTaken) : column->getSQLCreate(false));
        // Asked for manual columns too, so their large values also permit TEXTIMAGE_ON.
        if (own && own->getIsLargeValue())
            largeValues = true;
        // A name without a condition goes in as well, so that addCheck can warn about it.
        if (!column->getServerCheck().trimmed().isEmpty() || !column->getServerCheckName().isEmpty())
            addCheck(column->getServerCheckName(), column->getServerCheck());
    }
    if (lines.isEmpty()) {
        // SQL Server refuses a table without columns; the Generation page says so while the
        // model writes its script (a preview says nothing).
        if (model->getCreateOption() & PMModel::createScriptRunning)
            msssql::warn(model, tr("Table %1 has no columns and is left out of the script").arg(getName()));
        return QString();
    }
    // The table's own checks: one name (or none) for the whole text as the Additional Checks page
    // keeps them, or names and checks line by line as the catalog reader does.
    bool matched = true;
    // matched turns false when the names and conditions cannot be paired, which is reported below.
    const QList<PMCheckText::Check> tableChecks
        = PMCheckText::getChecks(getServerCheckName(), getServerCheck(), syntax, &matched);
    // The table's checks pass through the same addCheck after the columns' checks, so one that
    // repeats a column check's name is not written again.
    for (const PMCheckText::Check& check : tableChecks)
        addCheck(check.name, check.text);
    if (!matched)
        msssql::warn(model,
            tr("Table %1: its checks have %2 names for %3 conditions and are not written.")
                .arg(getName())
                .arg(getServerCheckName().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size())
                .arg(getServerCheck().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()));

    // As the model's create option says; a key whose text is empty (SQL Server has no valid form
    // for it) adds nothing.
    QString inlineKeys;
    QString separateKeys;
    PMScriptText::getKeyTexts(this, &inlineKeys, &separateKeys, "MSSTable");
    // Nothing is put between the last column and inlineKeys, so that text has to bring its own
    // leading comma.
    const QString body = lines.join(QStringLiteral(",\n")) + inlineKeys;
    QString text = QStringLiteral("\nCREATE TABLE ") + name + QStringLiteral("\n(\n") + body + QStringLiteral("\n)");
    // Filegroups are names: DEFAULT and PRIMARY go between brackets like any other keyword.
    if (!stringOn.isEmpty())
        text += QStringLiteral("\nON ") + msssql::name(model, stringOn);
    // SQL Server refuses TEXTIMAGE_ON for a table without large value columns, so the clause is
    // dropped with a warning instead of making the whole statement fail.
    if (!stringTextImageOn.isEmpty()) {
        if (largeValues)
            text += QStringLiteral("\nTEXTIMAGE_ON ") + msssql::name(model, stringTextImageOn);
        else
            msssql::warn(model,
                tr("Table %1: TEXTIMAGE_ON %2 is not written, as the table has no text, image, "
                   "xml or (max) column.")
                    .arg(getName(), stringTextImageOn));
    }
    // The semicolon follows the filegroup clauses because they still belong to CREATE TABLE.
    text += QStringLiteral(";\n");
    if (!separateKeys.isEmpty()) {
        if (scriptComments)
            text += QStringLiteral("\n--Primary/Unique/Foreign Key Constraints");
        text += separateKeys;
    }
    if (!checks.isEmpty() && scriptComments)
        text += QStringLiteral("\n--Check Constraints\n");
    // One statement for each check, for example ALTER TABLE dbo.Orders ADD CONSTRAINT followed by
    // the check's name and clause.
    for (const QString& check : std::as_const(checks))
        text += QStringLiteral("\nALTER TABLE ") + name + QStringLiteral(" ADD \n   ") + check
            + QStringLiteral(";\n");
    QString indexes;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        auto* index = static_cast<PMIndex*>(object);
        // SQL Server creates the index behind a primary key or unique constraint itself, so
        // writing an index that a key uses would make a second one.
        if (!index->getIsCreateSQLCreate() || index->isUsedByPMKey())
            continue;
        const QString indexText = index->getIsCreateSQLCreateManual() ? index->getCreateSQLCreateManual()
                                                                      : index->getSQLCreate(false);
        if (indexText.isEmpty())
            continue;
        // The heading waits for the first index that has a text, so a table whose indexes are all
        // skipped gets no empty section.
        if (scriptComments && indexes.isEmpty())
            indexes = QStringLiteral("\n-- Create/Recreate indexes\n");
        indexes += QStringLiteral("  ") + indexText;
    }
    return text + indexes;
}

QString MSSTable::getSQLDrop(bool)
{
    // A table without columns is never made (getSQLCreate leaves it out).
    return PMScriptText::getDropUnlessColumnless(this,
        QStringLiteral("DROP TABLE IF EXISTS ") + msssql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

QDomElement MSSTable::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = PMTableNormal::doSave(doc, parent, selectedOnly);
    // Without an element from the base there is nothing to put the attributes on.
    if (element.isNull())
        return element;
    if (!stringOn.isEmpty())
        element.setAttribute(QStringLiteral("On"), stringOn);
    if (!stringTextImageOn.isEmpty())
        element.setAttribute(QStringLiteral("TextImageOn"), stringTextImageOn);
    return element;
}

bool MSSTable::doLoad(QDomElement* element)
{
    const bool loaded = PMTableNormal::doLoad(element);
    // A missing attribute reads as an empty text, which matches doSave leaving empty filegroups
    // out and also clears an earlier value.
    stringOn = element->attribute(QStringLiteral("On"));
    stringTextImageOn = element->attribute(QStringLiteral("TextImageOn"));
    doLoadParts(element, QStringLiteral("MSSColumn"), QStringLiteral("MSSIndex"));
    doLoadKeys(element, QStringLiteral("MSSKey"));
    // The result is that of the generic part; loading the columns, indexes and keys does not
    // change it.
    return loaded;
}

PMColumn* MSSTable::getNewColumn()
{
    // The column starts without a name, and the folder getter tells getListed which of the table's
    // folders it belongs to.
    return PMTableParts::getListed<PMColumn>(
        this, new MSSColumn(this, nullptr), &PMTableBase::getFolderColumns);
}

PMIndex* MSSTable::getNewIndex()
{
    return PMTableParts::getListed<PMIndex>(this, new MSSIndex(this, nullptr), &PMTableBase::getFolderIndexs);
}

PMKey* MSSTable::getNewKey()
{
    return PMTableParts::getListed<PMKey>(this, new MSSKey(this), &PMTableBase::getFolderKeys);
}

QWidget* MSSTable::getOptionsWidget(QWidget* parent)
{
    return new MSSPropTableOptions(this, parent);
}

void MSSTable::setOn(const QString& filegroup)
{
    // Stored as given: the Options tab trims the text before the call, and quoting waits until the
    // script is written.
    stringOn = filegroup;
}

void MSSTable::setTextImageOn(const QString& filegroup)
{
    stringTextImageOn = filegroup;
}

QString MSSTable::getOn() const
{
    return stringOn;
}

QString MSSTable::getTextImageOn() const
{
    return stringTextImageOn;
}
