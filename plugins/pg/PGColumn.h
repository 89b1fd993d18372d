// A column of a PostgreSQL table: the generic column with PostgreSQL's column line
// ("name type[dim] DEFAULT expr NOT NULL", or "name domain NOT NULL" for a column bound to a
// domain), an identity ("GENERATED ALWAYS | BY DEFAULT AS IDENTITY" with the options of its
// sequence) or a generation expression ("GENERATED ALWAYS AS (expr) STORED"), kept as "Identity",
// "IdentityOptions", "Generated" and "Stored" in the column's element (each only when set), and
// the translation of data-type names between the logical model's ODBC type names and
// PostgreSQL's.
#pragma once

#include "PMColumn.h"

#include <QHash>

class LMTypedItem;

class PGColumn : public PMColumn
{
    Q_OBJECT
public:
    explicit PGColumn(PMTableBase* table);
    ~PGColumn() override;

    using PMColumn::doLoad;
    using PMColumn::doSave;

    // The column's line in a CREATE TABLE body; the name alone for a column outside a model. An
    // identity or a generated column takes no default.
    QString getSQLCreate(bool withComments = false) override;
    // The generic element plus "Identity", "IdentityOptions", "Generated" and "Stored", each only
    // when set.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;
    // The generic column dialog with the PostgreSQL Checks page (PGPropColumnChecks).
    QWidget* getColumnCheckWidget(QWidget* parent) override;

    // "ALWAYS" or "BY DEFAULT" for an identity column, empty for any other.
    QString getIdentity() const { return stringIdentity; }
    void setIdentity(const QString& kind);
    // The options of the identity's sequence that differ from the server's defaults, as written
    // between the parentheses after AS IDENTITY ("START WITH 100 INCREMENT BY 5").
    QString getIdentityOptions() const { return stringIdentityOptions; }
    void setIdentityOptions(const QString& text) { stringIdentityOptions = text.simplified(); }
    // The options as the script writes them: the text when it holds only option words and
    // numbers, else empty (nothing else is pasted into the statement).
    QString getIdentityOptionsScript() const;
    // The expression of a generated column (empty: an ordinary column), stored or virtual.
    QString getGenerated() const { return stringGenerated; }
    void setGenerated(const QString& expression) { stringGenerated = expression.trimmed(); }
    bool getStored() const { return bStored; }
    void setStored(bool on) { bStored = on; }

    // The data type from and into the logical model, with the type names translated (an unknown
    // name is reported and kept as it stands).
    bool doLoadDataType(LMAttribute* attribute) override;
    bool doSaveDataType(LMDataItem* item) override;
    // The conversion's parts that are the dialect's own (PGColumnLogical.cpp): how defaults and
    // checks are written, and the numbering of the column's values.
    const PMLogical::DialectForms& getLogicalForms() override;
    QString getValuesOperand(const QString& name, const QString& domain) override;
    bool getLogicalIdentity() override;
    void setLogicalIdentity(bool on) override;
    QString getLogicalGenerated(bool* stored) override;
    bool setLogicalGenerated(const QString& expression, bool stored) override;

    // The translation tables: logical (ODBC) type names to PostgreSQL's, and PostgreSQL's to
    // logical ones (exact comparison).
    static const QHash<QString, QString>& getLogicalToPG();
    static const QHash<QString, QString>& getPGToLogical();
    // The PostgreSQL type of a logical (ODBC) type name, or a null text when the name is not
    // known (exact comparison).
    static QString getTypeFromLogical(const QString& logical);
    // The logical type name of a PostgreSQL type, or a null text when it has none.
    static QString getTypeToLogical(const QString& type);
    // Gives a logical column or domain made from the PostgreSQL type `type` the sizes that type
    // has without arguments: money is a DECIMAL(19,2), its range and its two decimals.
    static void doAdaptLogicalSizes(LMTypedItem* item, const QString& type);

private:
    // A type loaded from the logical model made one that the dialect takes, with its sizes; a type
    // saved into it made the logical type that says the most of it.
    void doAdaptLogicalType(LMAttribute* attribute);
    void doAdaptLogicalItem(LMDataItem* item);
    // Numbers a column of a type without a serial form (numeric) through the default
    // nextval('TABLE_COLUMN_seq'), making that sequence; false without a table or a sequence.
    bool doNumberBySequence();

    QString stringIdentity;
    QString stringIdentityOptions;
    QString stringGenerated;
    bool bStored = false;
};
