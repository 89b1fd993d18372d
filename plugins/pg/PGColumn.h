// A column of a PostgreSQL table: the generic column with PostgreSQL's column line
// ("name type[dim] DEFAULT expr NOT NULL", or "name domain NOT NULL" for a column bound to a
// domain) and the translation of data-type names between the logical model's ODBC type names
// and PostgreSQL's.
#pragma once

#include "PMColumn.h"

#include <QHash>

class PGColumn : public PMColumn
{
    Q_OBJECT
public:
    explicit PGColumn(PMTableBase* table);
    ~PGColumn() override;

    // The column's line in a CREATE TABLE body; the name alone for a column outside a model.
    QString getSQLCreate(bool withComments = false) override;

    // The data type from and into the logical model, with the type names translated (an unknown
    // name is reported and kept as it stands).
    bool doLoadDataType(LMAttribute* attribute) override;
    bool doSaveDataType(LMDataItem* item) override;
    // The conversion's parts that are the dialect's own (PGColumnLogical.cpp): how defaults and
    // checks are written, and the numbering of the column's values.
    const PMLogical::DialectForms& getLogicalForms() override;
    bool getLogicalIdentity() override;
    void setLogicalIdentity(bool on) override;

    // The translation tables: logical (ODBC) type names to PostgreSQL's, and PostgreSQL's to
    // logical ones (exact comparison).
    static const QHash<QString, QString>& getLogicalToPG();
    static const QHash<QString, QString>& getPGToLogical();
    // The PostgreSQL type of a logical (ODBC) type name, or a null text when the name is not
    // known (exact comparison).
    static QString getTypeFromLogical(const QString& logical);
    // The logical type name of a PostgreSQL type, or a null text when it has none.
    static QString getTypeToLogical(const QString& type);

private:
    // A type loaded from the logical model made one that the dialect takes, with its sizes; a type
    // saved into it made the logical type that says the most of it.
    void doAdaptLogicalType(LMAttribute* attribute);
    void doAdaptLogicalItem(LMDataItem* item);
};
