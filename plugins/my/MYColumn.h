// A column of a MySQL table: the generic column with MySQL's four column flags (binary,
// unsigned, zero fill, auto increment), kept as "Binary", "Unsigned", "ZeroFill" and "AutoInc" in
// the column's element, its line in a CREATE TABLE body, the rule that auto increment needs an
// integer type, its HTML description and the translation of data-type names between the logical
// model's ODBC type names and MySQL's.
#pragma once

#include "PMColumn.h"

#include <QHash>

class PMCheckNames;

class MYColumn : public PMColumn
{
    Q_OBJECT
public:
    explicit MYColumn(PMTableBase* table);
    ~MYColumn() override;

    using PMColumn::doLoad;
    using PMColumn::doSave;

    // The column property dialog (MYPropColumn); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The generic column dialog with the MySQL Checks page (MYPropColumnChecks).
    QWidget* getColumnCheckWidget(QWidget* parent) override;

    // "name TYPE(args)" with the value list of ENUM and SET, UNSIGNED and ZEROFILL (numeric
    // types), BINARY (CHAR and VARCHAR), CHARACTER SET and COLLATE, then either the generation
    // clause or NOT NULL, DEFAULT, ON UPDATE and AUTO_INCREMENT (numeric types); then COMMENT (when
    // the model stores descriptions in the database) and the column's CHECK. A column bound to a
    // domain writes the domain's type, values and default. The name alone for a column outside a
    // model. The check names the table's columns as the table's lines declare them.
    QString getSQLCreate(bool withComments = false) override;
    // The same line with the check naming the columns through `names`, the table's one instance
    // for all its lines. A column's check cannot be named in its line: with `namedCheck` false, a
    // check that has a name is left for the table to write as a named constraint of its own.
    QString getSQLCreateLine(const PMCheckNames& names, bool namedCheck = true);
    // The generic element plus the four flags, each "1" when set, and the character set,
    // collation, generation expression ("Generated", with "Stored" for a stored column) and
    // on-update value, each only when set.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    // The generic element; a non-empty flag attribute sets the flag.
    bool doLoad(QDomElement* element) override;
    // The generic checks, then "Column data type invalid for auto-inc. Try INTEGER." for an
    // auto-increment column whose own type does not begin with "INT".
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // The data type from and into the logical model, with the type names translated (an unknown
    // name is reported; it gives an empty type on load and is kept on save).
    bool doLoadDataType(LMAttribute* attribute) override;
    bool doSaveDataType(LMDataItem* item) override;
    // The generic load; a column that became an ENUM from its domain's type takes the domain's
    // values as its list.
    bool doLoad(LMAttribute* attribute) override;
    // The conversion's parts that are the dialect's own (MYColumnLogical.cpp): how defaults and
    // checks are written, and the numbering of the column's values.
    const PMLogical::DialectForms& getLogicalForms() override;
    bool getLogicalIdentity() override;
    void setLogicalIdentity(bool on) override;
    void doLoadNativeType(LMAttribute* attribute) override;
    QString getLogicalGenerated(bool* stored) override;
    bool setLogicalGenerated(const QString& expression, bool stored) override;
    QString getLogicalOnUpdate() override;
    bool setLogicalOnUpdate(const QString& value) override;
    // After a conversion: a column that carries the key of `parent`, a numbered column of an
    // integer type, takes that type (and its sign) where it came as an exact number (DECIMAL,
    // NUMERIC), which MySQL's foreign key to an integer would refuse; the General page says so.
    void doTakeNumberedKeyType(MYColumn* parent);
    // The description, the details with the four flags and the value list.
    QString getExportDescription(MVCExportHTML* exporter) override;

    virtual void setBinary(bool on);
    virtual void setUnsigned(bool on);
    virtual void setZeroFill(bool on);
    virtual void setAutoInc(bool on);
    virtual bool getBinary() const;
    virtual bool getUnsigned() const;
    virtual bool getZeroFill() const;
    virtual bool getAutoInc() const;

    // The column's own character set and collation (empty: the table's).
    QString getCharset() const { return stringCharset; }
    void setCharset(const QString& charset) { stringCharset = charset; }
    QString getCollation() const { return stringCollation; }
    void setCollation(const QString& collation) { stringCollation = collation; }
    // The expression of a generated column (empty: an ordinary column), stored or virtual.
    QString getGenerated() const { return stringGenerated; }
    void setGenerated(const QString& expression) { stringGenerated = expression; }
    bool getStored() const { return bStored; }
    void setStored(bool on) { bStored = on; }
    // The value that an update of the row sets ("current_timestamp()"); empty for none.
    QString getOnUpdate() const { return stringOnUpdate; }
    void setOnUpdate(const QString& value) { stringOnUpdate = value; }

    // The type as a script writes it: the grammar's form with its arguments, or, where that form
    // has no arguments, the type followed by the length (else the precision) and the scale held.
    static QString getTypeText(const QString& type, const QString& typeWithArgs, const QString& length,
        const QString& precision, const QString& scale);

    // The generic column rules and the auto-increment rule.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
    // The translation tables: logical (ODBC) type names to MySQL's, and MySQL's to logical ones
    // (exact comparison).
    static const QHash<QString, QString>& getLogicalToMY();
    static const QHash<QString, QString>& getMYToLogical();

private:
    // A type loaded from the logical model made one that the dialect takes, with its sizes; a type
    // saved into it made the logical type that says the most of it. An unsigned integer goes as
    // the logical type that holds its whole range, with the range as the item's minimum and
    // maximum, and a logical integer or number of that range comes back as that unsigned type.
    void doAdaptLogicalType(LMAttribute* attribute);
    void doAdaptLogicalItem(LMDataItem* item);
    // A column that numbers its values (or carries the key of one) and came as an exact number
    // (DECIMAL, NUMERIC) takes the integer type that holds its digits (BIGINT UNSIGNED beyond
    // 18), which MySQL numbers, with a line on the General page.
    void doAdaptNumberedType();
    bool bBinary = false;
    bool bUnsigned = false;
    bool bZeroFill = false;
    bool bAutoInc = false;
    QString stringCharset;
    QString stringCollation;
    QString stringGenerated;
    bool bStored = false;
    QString stringOnUpdate;
};
