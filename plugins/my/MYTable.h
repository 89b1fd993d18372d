// A table of a MySQL model: the normal table with MySQL's fifteen table options (storage engine,
// auto-increment start, row sizes and counts, checksum, key packing, password, delayed key
// writes, row format, RAID layout, data and index directories), kept as attributes "Type" to
// "IndexDir" of its element. It makes MySQL columns, indexes and keys, writes its CREATE TABLE
// statement (columns, inline key constraints as the model's create option says, inside it the
// index that an AUTO_INCREMENT column needs, the table options, separate key statements and
// indexes) and its DROP TABLE statement, and reads itself from a MySQL catalog
// (MYTableCatalog.cpp): status and options, columns, indexes, primary and unique keys.
#pragma once

#include "PMTableNormal.h"

class MYIndex;
class MYModel;

class MYTable : public PMTableNormal
{
    Q_OBJECT
public:
    MYTable(const QPoint& position, MYModel* model);
    ~MYTable() override;

    using PMTableNormal::doLoad;
    using PMTableNormal::doSave;
    // The table property dialog (MYPropTable); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QString getSQLCreate(bool withComments = false) override;
    // The indexes that the CREATE TABLE statement holds: for each AUTO_INCREMENT column that no
    // primary or unique key leads, the first index that it leads.
    QList<MYIndex*> getIndexesInline();
    // "DROP TABLE IF EXISTS name;\n", or the manual drop text.
    QString getSQLDrop(bool withComments = false) override;
    // The base's element plus the options that are set (flags as "1") and a "MYCheck" child
    // ("Name", "Clause") per check constraint.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    // The base's element, the options and the "MYColumn", "MYIndex" and "MYKey" children.
    bool doLoad(QDomElement* element) override;
    // The generic Options page with the fifteen MySQL options (MYPropTableOptions).
    QWidget* getOptionsWidget(QWidget* parent) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
    PMKey* getNewKey() override;

    // Reads the table SCHEMA.TABLE (a bare name on old servers): status, options and comment, then
    // the base's load with the readers below. False when the status could not be read.
    bool doLoad(OdixConnection* connection, const QString& name) override;
    // The catalog readers of the table `schema`.`table`; the catalog argument is not used.
    bool doLoadColumns(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;
    bool doLoadIndexs(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;
    bool doLoadPrimaryKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;

    // The options of a server's create-options text ("max_rows=100 pack_keys=1 ...").
    void doParseCreateOptions(const QString& text);
    // A SHOW COLUMNS type text ("int(10) unsigned zerofill", "enum('a','b')") into `column`:
    // the arguments, value list and flags set, the type name returned (upper case).
    static QString doParseType(class MYColumn* column, const QString& text);

    // The table options.
    QString getType() const { return stringType; }
    void setType(const QString& text) { stringType = text; }
    QString getAutoInc() const { return stringAutoInc; }
    void setAutoInc(const QString& text) { stringAutoInc = text; }
    QString getAvgRowLength() const { return stringAvgRowLength; }
    void setAvgRowLength(const QString& text) { stringAvgRowLength = text; }
    bool getChecksum() const { return bChecksum; }
    void setChecksum(bool on) { bChecksum = on; }
    QString getMaxRows() const { return stringMaxRows; }
    void setMaxRows(const QString& text) { stringMaxRows = text; }
    QString getMinRows() const { return stringMinRows; }
    void setMinRows(const QString& text) { stringMinRows = text; }
    bool getPackKeys() const { return bPackKeys; }
    void setPackKeys(bool on) { bPackKeys = on; }
    QString getPassword() const { return stringPassword; }
    void setPassword(const QString& text) { stringPassword = text; }
    bool getDelayKeyWrite() const { return bDelayKeyWrite; }
    void setDelayKeyWrite(bool on) { bDelayKeyWrite = on; }
    QString getRowFormat() const { return stringRowFormat; }
    void setRowFormat(const QString& text) { stringRowFormat = text; }
    QString getRaidType() const { return stringRaidType; }
    void setRaidType(const QString& text) { stringRaidType = text; }
    QString getRaidChunks() const { return stringRaidChunks; }
    void setRaidChunks(const QString& text) { stringRaidChunks = text; }
    QString getRaidChunkSize() const { return stringRaidChunkSize; }
    void setRaidChunkSize(const QString& text) { stringRaidChunkSize = text; }
    QString getDataDir() const { return stringDataDir; }
    void setDataDir(const QString& text) { stringDataDir = text; }
    QString getIndexDir() const { return stringIndexDir; }
    void setIndexDir(const QString& text) { stringIndexDir = text; }
    // The table's default character set and collation ("Charset", "Collation").
    QString getCharset() const { return stringCharset; }
    void setCharset(const QString& text) { stringCharset = text; }
    QString getCollation() const { return stringCollation; }
    void setCollation(const QString& text) { stringCollation = text; }

    // A table-level check constraint: its name (empty: the server names it) and its condition.
    struct Check
    {
        QString name;
        QString clause;
        bool operator==(const Check& other) const { return name == other.name && clause == other.clause; }
    };
    // The table's check constraints in the order of the body, kept as "MYCheck" children.
    QList<Check> getChecks() const { return listChecks; }
    void setChecks(const QList<Check>& checks) { listChecks = checks; }
    // The checks read from the catalog, then those of the base.
    QList<PMCheckText::Check> getTableChecks() override;
    // The base's rename, and the checks read from the catalog too.
    void doRenameInChecks(const QString& oldName, const QString& newName) override;
    // Reads the check constraints of the table from information_schema.check_constraints:
    // column-level ones go to their columns (a json_valid check makes its column JSON), the others
    // to the table. True when the server has no such view.
    bool doLoadCheckConstraints(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table) override;

private:
    // The options text after the table's closing parenthesis.
    QString getOptionsText();
    // Every option empty or off and no table check: a table read from the catalog again (in
    // place, by reverse engineering with Replace) holds what the catalog gives, nothing twice.
    void doClearOptions();

    QString stringType;
    QString stringAutoInc;
    QString stringAvgRowLength;
    bool bChecksum = false;
    QString stringMaxRows;
    QString stringMinRows;
    bool bPackKeys = false;
    QString stringPassword;
    bool bDelayKeyWrite = false;
    QString stringRowFormat;
    QString stringRaidType;
    QString stringRaidChunks;
    QString stringRaidChunkSize;
    QString stringDataDir;
    QString stringIndexDir;
    QString stringCharset;
    QString stringCollation;
    QList<Check> listChecks;
};
