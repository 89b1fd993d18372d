/*
 * Turns a MySQL table of the model into its CREATE TABLE and DROP TABLE script and keeps the table
 * options and the checks read from the catalog that this script needs. One macro list names each
 * option once, and clearing, saving and loading expand it, so the three stay in step;
 * getOptionsText spells out its clauses by hand. getSQLCreate gathers column lines, keys, checks
 * and the indexes that getIndexesInline picks into one statement, then appends the remaining keys
 * and indexes after it. Loading creates columns, indexes and keys through the getNew methods, so
 * the table holds the MySQL classes that the script code casts to.
 */
#include "MYTable.h"

#include "MYColumn.h"
#include "MYIndex.h"
#include "MYKey.h"
#include "MYModel.h"
#include "MYPropTable.h"
#include "MYPropTableOptions.h"
#include "MYSql.h"
#include "PMCheckNames.h"
#include "PMCheckText.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMScriptText.h"
#include "PMTableParts.h"
#include "PMXml.h"

#include <QDomElement>
#include <QSet>
#include <QtDebug>

// The options in the order of their attributes: texts and flags interleaved as the element has
// them.
#define MY_TABLE_OPTIONS(OPTION_TEXT, OPTION_FLAG)                                                           \
    OPTION_TEXT("Type", stringType)                                                                          \
    OPTION_TEXT("AutoInc", stringAutoInc)                                                                    \
    OPTION_TEXT("AvgRowLength", stringAvgRowLength)                                                          \
    OPTION_FLAG("Checksum", bChecksum)                                                                       \
    OPTION_TEXT("MaxRows", stringMaxRows)                                                                    \
    OPTION_TEXT("MinRows", stringMinRows)                                                                    \
    OPTION_FLAG("PackKeys", bPackKeys)                                                                       \
    OPTION_TEXT("Password", stringPassword)                                                                  \
    OPTION_FLAG("DelayKeyWrite", bDelayKeyWrite)                                                             \
    OPTION_TEXT("RowFormat", stringRowFormat)                                                                \
    OPTION_TEXT("RaidType", stringRaidType)                                                                  \
    OPTION_TEXT("RaidChunks", stringRaidChunks)                                                              \
    OPTION_TEXT("RaidChunkSize", stringRaidChunkSize)                                                        \
    OPTION_TEXT("DataDir", stringDataDir)                                                                    \
    OPTION_TEXT("IndexDir", stringIndexDir)                                                                  \
    OPTION_TEXT("Charset", stringCharset)                                                                    \
    OPTION_TEXT("Collation", stringCollation)

MYTable::MYTable(const QPoint& position, MYModel* model)
    : PMTableNormal(position, model, nullptr)
{ }

MYTable::~MYTable() = default;

// Brings the options back to empty texts and false flags, which is the state that getOptionsText
// writes nothing for. The catalog checks go with them, although they are not in the macro list.
void MYTable::doClearOptions()
{
// The list puts no separator between its entries, so each macro passed to it has to end its own
// statement.
#define MY_CLEAR_TEXT(key, member) member.clear();
#define MY_CLEAR_FLAG(key, member) member = false;
    MY_TABLE_OPTIONS(MY_CLEAR_TEXT, MY_CLEAR_FLAG)
#undef MY_CLEAR_TEXT
#undef MY_CLEAR_FLAG
    listChecks.clear();
}

// Clauses are appended in a fixed order and an unset option leaves no trace. All but COMMENT bring
// their own leading blank: stringType "InnoDB" with bChecksum set and no comment gives "
// ENGINE=InnoDB CHECKSUM=1". An empty result tells getSQLCreate to close the statement right after
// the bracket.
QString MYTable::getOptionsText()
{
    PMModel* model = getModel();
    QString text;
    if (model && model->getScriptCreateComments() && !getComment().isEmpty())
        text += QStringLiteral("COMMENT=") + mysqlsql::literal(getComment());
    // The value goes in exactly as it is stored, so a text that MySQL expects as a string has to
    // pass through quoted first.
    auto add = [&text](const char* clause, const QString& value) {
        if (!value.isEmpty())
            text += QString::fromLatin1(clause) + value;
    };
    auto addFlag = [&text](const char* clause, bool on) {
        if (on)
            text += QString::fromLatin1(clause);
    };
    // An empty value must stay empty here: as a literal it would become a pair of quotes, which
    // add would take for a value and write out as a clause.
    auto quoted = [](const QString& value) { return value.isEmpty() ? value : mysqlsql::literal(value); };
    add(" ENGINE=", stringType);
    add(" AUTO_INCREMENT=", stringAutoInc);
    add(" AVG_ROW_LENGTH=", stringAvgRowLength);
    addFlag(" CHECKSUM=1", bChecksum);
    add(" MAX_ROWS=", stringMaxRows);
    add(" MIN_ROWS=", stringMinRows);
    addFlag(" PACK_KEYS=1", bPackKeys);
    add(" PASSWORD=", quoted(stringPassword));
    addFlag(" DELAY_KEY_WRITE=1", bDelayKeyWrite);
    add(" ROW_FORMAT=", stringRowFormat);
    // Today's servers (MySQL since 5.0, MariaDB) refuse the RAID options: they stay in the model and
    // out of the script, and the Generation page names them while the model writes its script.
    if (!stringRaidType.isEmpty() && model && (model->getCreateOption() & PMModel::createScriptRunning)) {
        // This text serves the message only and is never added to the options. Chunks and chunk
        // size are mentioned just as additions to a RAID type; without a type nothing is reported.
        QString raid = QStringLiteral("RAID_TYPE=") + stringRaidType;
        if (!stringRaidChunks.isEmpty())
            raid += QStringLiteral(" RAID_CHUNKS=") + stringRaidChunks;
        if (!stringRaidChunkSize.isEmpty())
            raid += QStringLiteral(" RAID_CHUNKSIZE=") + stringRaidChunkSize;
        emit model->signalMessageGeneration(QStringLiteral("WARNING"),
            tr("Table %1: %2 left out of the script (the server no longer takes RAID options)").arg(getName(), raid));
    }
    add(" DATA DIRECTORY=", quoted(stringDataDir));
    add(" INDEX DIRECTORY=", quoted(stringIndexDir));
    add(" DEFAULT CHARSET=", stringCharset);
    add(" COLLATE=", stringCollation);
    return text;
}

// Finds the indexes that must stand inside CREATE TABLE for the sake of an AUTO_INCREMENT column.
// It starts from the names of those columns, strikes out the ones a key already leads with, and
// then takes the first suitable index for each name that is left. getSQLCreate skips the returned
// indexes when it writes the separate ones, so none is written twice.
QList<MYIndex*> MYTable::getIndexesInline()
{
    QStringList numbered;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMColumn"), 1)) {
        auto* column = qobject_cast<MYColumn*>(object);
        if (column && column->getAutoInc())
            numbered << column->getName();
    }
    QList<MYIndex*> indexes;
    if (numbered.isEmpty())
        return indexes;
    // The keys written inside the statement lead with these columns already.
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
        auto* key = static_cast<PMKey*>(object);
        const std::list<MVCModel*> pairs = key->getRefExpressionColumns();
        // Only the first column of a key counts, since a numbered column further back does not
        // satisfy MySQL. Foreign keys are passed over, so a numbered column that only a foreign
        // key leads with still gets an index inside the statement.
        if (!key->getForeign() && !pairs.empty())
            numbered.removeAll(static_cast<PMRefExpression*>(pairs.front())->getChildColumn());
    }
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndex"), 1)) {
        auto* index = qobject_cast<MYIndex*>(object);
        // An index with a hand-written statement cannot be turned into a line of CREATE TABLE, so
        // it stays among the separate ones. An index that a key uses is covered by that key.
        if (!index || !index->getIsCreateSQLCreate() || index->getIsCreateSQLCreateManual()
            || index->isUsedByPMKey())
            continue;
        const std::list<MVCModel*> columns
            = index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 1);
        // Removing the name while testing it lets one index through per column. With id numbered
        // and indexes on (id, a) and (id, b), the first empties the list and goes inside; the
        // second removes nothing and is written after the statement.
        if (!columns.empty() && numbered.removeAll(columns.front()->getName()) > 0)
            indexes << index;
    }
    return indexes;
}

// Hand-written text replaces the whole result, separate keys and indexes included, and is returned
// even when the table has no model. Otherwise the parts are collected first and joined near the
// end, because a table without columns has to yield an empty text.
QString MYTable::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PMModel* model = getModel();
    if (!model)
        return QString();
    const QString name = mysqlsql::name(model, getName());
    // The checks name the columns as the lines declare them.
    const PMCheckNames names(this, [](const QString& column) { return mysqlsql::identifier(column); });
    QStringList lines;
    // A column's check that has a name is a named constraint of the table: MySQL names none in a
    // column's line.
    QList<PMCheckText::Check> columnChecks;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
        auto* column = qobject_cast<MYColumn*>(object);
        // A column's hand-written line wins over the generated one. An object that is not a
        // MYColumn falls back on its own getSQLCreate.
        lines << QStringLiteral("  ")
                + (object->getIsCreateSQLCreateManual() ? object->getCreateSQLCreateManual()
                        : column                         ? column->getSQLCreateLine(names, false)
                                                         : object->getSQLCreate(false));
        // Both name and condition must hold more than blanks for the check to move to the table
        // level. A hand-written column line is left out, as whatever check it needs is already in
        // its text.
        if (column && !object->getIsCreateSQLCreateManual() && !column->getServerCheckName().trimmed().isEmpty()
            && !column->getServerCheck().trimmed().isEmpty())
            columnChecks.append({column->getServerCheckName().trimmed(), column->getServerCheck()});
    }
    if (lines.isEmpty()) {
        // MySQL refuses a table without columns; the Generation page says so while the model
        // writes its script (a preview says nothing).
        if (model->getCreateOption() & PMModel::createScriptRunning)
            emit model->signalMessageGeneration(QStringLiteral("WARNING"),
                tr("Table %1 has no columns and is left out of the script").arg(getName()));
        return QString();
    }

    QString inlineKeys;
    QString separateKeys;
    // The inline keys are joined directly to the last column line, so their text has to begin with
    // its own comma, as the indexes and checks below do. The separate keys are full statements
    // that can run only once the table exists.
    PMScriptText::getKeyTexts(this, &inlineKeys, &separateKeys, "MYTable.cpp");
    const QString options = getOptionsText();
    // The checks read from the catalog, then the table's own as the Additional Checks page keeps
    // them (one name, or none, for the whole text), each once.
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(model);
    // The order matters: when two checks share a name the earlier one is written, so column checks
    // go before catalog checks, and those before the table's own.
    QList<PMCheckText::Check> allChecks = columnChecks;
    for (const Check& check : std::as_const(listChecks))
        allChecks.append({check.name, check.clause});
    bool matched = true;
    allChecks += PMCheckText::getChecks(getServerCheckName(), getServerCheck(), syntax, &matched);
    if (!matched && (model->getCreateOption() & PMModel::createScriptRunning))
        emit model->signalMessageGeneration(QStringLiteral("WARNING"),
            tr("Table %1: its checks have %2 names for %3 conditions and are left out of the script")
                .arg(getName())
                .arg(getServerCheckName().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size())
                .arg(getServerCheck().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()));
    QString checks;
    QSet<QString> written;
    for (const PMCheckText::Check& check : std::as_const(allChecks)) {
        const QString clause = PMCheckText::getClause(names.getText(check.text), syntax);
        // A named check is known by its name in lower case, so CK_A and ck_a count as one and the
        // second is dropped even if its condition differs. An unnamed check is known by its
        // clause; the line break in front keeps it from being taken for a name.
        const QString key = check.name.isEmpty() ? QStringLiteral("\n") + clause : check.name.toLower();
        if (clause.isEmpty() || written.contains(key))
            continue;
        written.insert(key);
        checks += QStringLiteral(",\n")
            + (check.name.isEmpty()
                    ? QString()
                    : QStringLiteral("CONSTRAINT ") + mysqlsql::identifier(check.name) + QLatin1Char(' '))
            + clause;
    }
    // MySQL numbers an AUTO_INCREMENT column only when a key or an index leads with it as the
    // table is made: an index that no key does the work of goes inside the statement.
    QString inlineIndexes;
    const QList<MYIndex*> indexesInline = getIndexesInline();
    for (MYIndex* index : indexesInline)
        inlineIndexes += QStringLiteral(",\n") + index->getSQLInline();
    // Columns come first without a leading comma, and every part after them supplies one, so empty
    // parts can be joined without leaving a stray comma.
    QString text = QStringLiteral("\nCREATE TABLE ") + name + QStringLiteral("\n(\n")
        + lines.join(QStringLiteral(",\n")) + inlineKeys + inlineIndexes + checks + QStringLiteral("\n)")
        + (options.isEmpty() ? QString() : QLatin1Char(' ') + options) + QStringLiteral(";\n\n");
    const bool scriptComments = model->getScriptCreateScriptComments();
    // Keys are part of the schema: only their header line depends on the script comments.
    if (!separateKeys.isEmpty()) {
        if (scriptComments)
            text += QStringLiteral("\n--Primary/Unique/Foreign Key Constraints");
        text += separateKeys;
    }

    QString indexes;
    // Indexes with hand-written text are added here as they stand. The header line is written
    // before the first index that passes the test, so a table whose indexes are all skipped gets
    // none.
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        auto* index = static_cast<PMIndex*>(object);
        if (!index->getIsCreateSQLCreate() || index->isUsedByPMKey()
            || indexesInline.contains(static_cast<MYIndex*>(object)))
            continue;
        if (scriptComments && indexes.isEmpty())
            indexes = QStringLiteral("\n-- Create/Recreate indexes\n");
        indexes += QStringLiteral("  ")
            + (index->getIsCreateSQLCreateManual() ? index->getCreateSQLCreateManual()
                                                   : index->getSQLCreate(false));
    }
    return text + indexes;
}

// Catalog checks precede the inherited ones, the same order in which getSQLCreate lists them.
QList<PMCheckText::Check> MYTable::getTableChecks()
{
    QList<PMCheckText::Check> checks;
    for (const Check& check : std::as_const(listChecks))
        checks.append({check.name, check.clause});
    return checks + PMTableNormal::getTableChecks();
}

void MYTable::doRenameInChecks(const QString& oldName, const QString& newName)
{
    PMTableNormal::doRenameInChecks(oldName, newName);
    // An empty old name is contained in every text, so without this return each clause would go
    // through the renaming.
    if (oldName.isEmpty())
        return;
    const PMCheckText::Syntax syntax = PMCheckText::getSyntax(getModel());
    for (Check& check : listChecks) {
        // The search above is only a quick filter on the letters: "id" also passes for a clause
        // about "width". Which names really change is up to getRenamed, which is given the model's
        // syntax for that.
        if (check.clause.contains(oldName, Qt::CaseInsensitive))
            check.clause = PMColumn::getRenamed(check.clause, oldName, newName, syntax);
    }
}

// IF EXISTS lets the script run against a database that does not hold the table yet.
QString MYTable::getSQLDrop(bool)
{
    // A table without columns is never made (getSQLCreate leaves it out).
    return PMScriptText::getDropUnlessColumnless(this,
        QStringLiteral("DROP TABLE IF EXISTS ") + mysqlsql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

QDomElement MYTable::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = PMTableNormal::doSave(doc, parent, selectedOnly);
// Empty texts and false flags leave no attribute, so a missing attribute stands for the default.
// The key strings are shared with doLoad: renaming one in the list makes the value in models saved
// earlier unreadable.
#define MY_SAVE_TEXT(key, member)                                                                            \
    if (!member.isEmpty())                                                                                   \
        element.setAttribute(QStringLiteral(key), member);
#define MY_SAVE_FLAG(key, member)                                                                            \
    if (member)                                                                                              \
        element.setAttribute(QStringLiteral(key), 1);
    MY_TABLE_OPTIONS(MY_SAVE_TEXT, MY_SAVE_FLAG)
#undef MY_SAVE_TEXT
#undef MY_SAVE_FLAG
    for (const Check& check : std::as_const(listChecks)) {
        QDomElement child = doc->createElement(QStringLiteral("MYCheck"));
        PMXml::setText(child, QStringLiteral("Name"), check.name);
        PMXml::setLongText(child, QStringLiteral("Clause"), check.clause);
        element.appendChild(child);
    }
    return element;
}

bool MYTable::doLoad(QDomElement* element)
{
    bool loaded = PMTableNormal::doLoad(element);
// A missing attribute leaves the text member as it was, whereas a missing flag reads as an empty
// text and becomes false. The texts therefore match the element only if the table starts with its
// options cleared.
#define MY_LOAD_TEXT(key, member)                                                                            \
    if (element->hasAttribute(QStringLiteral(key)))                                                          \
        member = element->attribute(QStringLiteral(key));
#define MY_LOAD_FLAG(key, member) member = mysqlsql::flag(element->attribute(QStringLiteral(key)));
    MY_TABLE_OPTIONS(MY_LOAD_TEXT, MY_LOAD_FLAG)
#undef MY_LOAD_TEXT
#undef MY_LOAD_FLAG
    for (QDomElement child = element->firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("MYColumn"))
            getNewColumn()->doLoad(&child);
        else if (tag == QLatin1String("MYIndex"))
            getNewIndex()->doLoad(&child);
        else if (tag == QLatin1String("MYKey"))
            getNewKey()->doLoad(&child);
        else if (tag == QLatin1String("MYCheck")) {
            // A check without a clause has nothing to write and is dropped. One without a name is
            // kept with an empty name, which getSQLCreate writes without CONSTRAINT.
            const QString clause = PMXml::getLongText(child, QStringLiteral("Clause"), QString());
            if (!clause.isEmpty())
                listChecks.append({child.attribute(QStringLiteral("Name")), clause});
        }
        else if (tag != QLatin1String("PMKey") && tag != QLatin1String("sink") && tag != QLatin1String("Uses")
            && tag != QLatin1String("PMColumn") && tag != QLatin1String("PMIndex")
            && tag != QLatin1String("Grammar")) {
            qDebug("[%s][%d] Unknown XML element discarded (%s)", "MYTable.cpp", __LINE__, qPrintable(tag));
            loaded = true;
        }
    }
    return loaded;
}

QWidget* MYTable::getPropertiesWidget(QWidget* parent)
{
    return new MYPropTable(this, parent);
}

QWidget* MYTable::getOptionsWidget(QWidget* parent)
{
    return new MYPropTableOptions(this, parent);
}

// The class matters: getSQLCreate and getIndexesInline cast to MYColumn, and a column of another
// class would lose its AUTO_INCREMENT handling and its named check.
PMColumn* MYTable::getNewColumn()
{
    return PMTableParts::getListed<PMColumn>(this, new MYColumn(this), &PMTableBase::getFolderColumns);
}

// getIndexesInline considers only MYIndex objects, since it needs getSQLInline to write an index
// as a line of the statement.
PMIndex* MYTable::getNewIndex()
{
    return PMTableParts::getListed<PMIndex>(this, new MYIndex(this), &PMTableBase::getFolderIndexs);
}

PMKey* MYTable::getNewKey()
{
    return PMTableParts::getListed<PMKey>(this, new MYKey(this), &PMTableBase::getFolderKeys);
}
