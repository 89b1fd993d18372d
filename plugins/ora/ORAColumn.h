// A column of an Oracle table: the generic column with Oracle's column line ("name type DEFAULT
// expr NOT NULL", or "name domain NOT NULL" for a column bound to a domain, NUMBER arguments
// tidied) and the translation of data-type names between the logical model's type names and
// Oracle's.
#pragma once

#include "PMColumn.h"

#include <QHash>

class ORAColumn : public PMColumn
{
    Q_OBJECT
public:
    ORAColumn(PMTableBase* table, const char* name);
    ~ORAColumn() override;

    // The column's line in a CREATE TABLE body; the name alone for a column outside a model.
    QString getSQLCreate(bool withComments = false) override;

    // The data type from and into the logical model, with the type names translated (an unknown
    // name is reported; see PMColumn).
    bool doLoadDataType(LMAttribute* attribute) override;
    bool doSaveDataType(LMDataItem* item) override;
    // The conversion's parts that are the dialect's own (ORAColumnLogical.cpp): how defaults and
    // checks are written, and the numbering of the column's values.
    const PMLogical::DialectForms& getLogicalForms() override;
    QString getValuesOperand(const QString& name, const QString& domain) override;
    bool getLogicalIdentity() override;
    void setLogicalIdentity(bool on) override;

    // The translation tables: logical type names to Oracle's, and Oracle's to logical ones (exact
    // comparison). The domains use them too.
    static const QHash<QString, QString>& getLogicalToORA();
    static const QHash<QString, QString>& getORAToLogical();
    // A DECIMAL or NUMBER type text without what Oracle takes by default: a scale of 0 is dropped
    // ("NUMBER(10,0)" gives "NUMBER(10)") and so is a lone precision of 38 ("NUMBER(38)" gives
    // "NUMBER"). Any other text as it stands.
    static QString getTidied(const QString& type);

private:
    // A type loaded from the logical model made one that the dialect takes, with its sizes; a type
    // saved into it made the logical type that says the most of it.
    void doAdaptLogicalType(LMAttribute* attribute);
    void doAdaptLogicalItem(LMDataItem* item);
};
