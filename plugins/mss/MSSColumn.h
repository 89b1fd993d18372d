// A column of a SQL Server table: the generic column that can be an identity column with a seed
// and an increment (1 and 1 in a new column). It writes its line of the CREATE TABLE body ("name
// type DEFAULT x NOT NULL IDENTITY (seed, increment)", a column on a user type with the type's base
// type and default) in the types SQL Server has: REAL without a width, FILESTREAM data as
// VARBINARY(MAX), a time stamp that cannot be the table's one row version as DATETIME2, and no
// default on an identity column. It keeps the identity in its element ("AutoInc", "Seed",
// "Increment"), reads itself and its first check constraint from a SQL Server catalog and
// translates data-type names to and from the logical model.
#pragma once

#include "PMColumn.h"

#include <QHash>
#include <QStringList>

class LMTypedItem;
class MSSCatalogStatement;

class MSSColumn : public PMColumn
{
    Q_OBJECT
public:
    MSSColumn(PMTableBase* table, const char* name);
    ~MSSColumn() override;

    using PMColumn::doLoad;
    using PMColumn::doSave;
    // The column's line in a CREATE TABLE body; the name alone for a column outside a model.
    QString getSQLCreate(bool withComments = false) override;
    // The line as the table's script writes it. `rowVersionTaken` tells that an earlier column of
    // the table is its row version; it is set when this column becomes it. What SQL Server would
    // refuse is written in its valid form and reported on the Generation page.
    QString getSQLCreateLine(bool* rowVersionTaken);
    // Whether the column holds a large value (the text, image, xml, spatial and (max) types), the
    // data that a table's TEXTIMAGE_ON filegroup stores.
    bool getIsLargeValue();
    // The generic element, plus "AutoInc" 1, "Seed" and "Increment" for an identity column.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    // The generic element; a non-empty "AutoInc" makes an identity column whose "Seed" and
    // "Increment" default to 1. True.
    bool doLoad(QDomElement* element) override;
    // Reads the column `column` of `schema`.`table` in `catalog` from INFORMATION_SCHEMA.COLUMNS,
    // then its first check constraint; false only when a query cannot be prepared.
    bool doLoad(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table, const QString& column) override;
    // The data type from and into the logical model through the two type tables (an unknown name
    // is reported and kept as it stands).
    bool doLoadDataType(LMAttribute* attribute) override;
    bool doSaveDataType(LMDataItem* item) override;
    // The conversion's parts that are the dialect's own (MSSColumnLogical.cpp): how defaults and
    // checks are written, and the numbering of the column's values.
    const PMLogical::DialectForms& getLogicalForms() override;
    bool getLogicalIdentity() override;
    void setLogicalIdentity(bool on) override;
    // The Checks tab with the identity rows (MSSPropColumnChecks).
    QWidget* getColumnCheckWidget(QWidget* parent) override;

    virtual void setAutoInc(bool on);
    virtual void setSeed(int seed);
    virtual void setIncrement(int increment);
    virtual bool getAutoInc() const;
    virtual int getSeed() const;
    virtual int getIncrement() const;
    // The name and text of the column's first check constraint, read over `statement`; false only
    // when the query cannot be prepared.
    virtual bool doLoadCheckConstraint(MSSCatalogStatement* statement, const QString& catalog,
        const QString& schema, const QString& table, const QString& column);

    // The type tables: logical names to SQL Server's for columns and for user types, and SQL
    // Server's to logical ones (exact comparison).
    static const QHash<QString, QString>& getLogicalToMSS();
    static const QHash<QString, QString>& getLogicalToMSSDomain();
    // A logical item (an attribute's data item, a domain) of a text or binary of `length` MAX:
    // the logical model's long form of its type, without a length.
    static void doAdaptLongItem(LMTypedItem* item, const QString& length);
    static const QHash<QString, QString>& getMSSToLogical();

private:
    // The type and default the line writes, and whether the column is a row version, with the
    // warnings of what changed.
    struct TypeText
    {
        QString type;
        QString value;
        bool rowVersion = false;
        QStringList warnings;
    };
    TypeText getTypeText(bool rowVersionTaken);
    // The table's name and the column's, for messages.
    QString getPath();


    // A type loaded from the logical model made one that the dialect takes, with its sizes; a type
    // saved into it made the logical type that says the most of it.
    void doAdaptLogicalType(LMAttribute* attribute);
    void doAdaptLogicalItem(LMDataItem* item);
    bool bAutoInc = false;
    int nSeed = 1;
    int nIncrement = 1;
};
