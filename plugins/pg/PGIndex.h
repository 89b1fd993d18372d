// An index of a PostgreSQL table: the generic index with an access method (the USING clause,
// "btree", "hash", "gist" ...), its storage parameters (WITH (fillfactor=70)) and the condition of
// a partial index (WHERE), its CREATE INDEX and DROP INDEX statements, the "AccessMethod",
// "With" and "Where" attributes of its element (each written only when set) and its columns of
// class PGIndexColumn.
#pragma once

#include "PMIndex.h"
#include "PMIndexColumn.h"

class PGIndex : public PMIndex
{
    Q_OBJECT
public:
    explicit PGIndex(PMTableBase* table);
    ~PGIndex() override;

    // A new property dialog of the index (PGPropIndex); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;

    using PMIndex::doLoad;
    using PMIndex::doSave;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The index's name as the script writes it: its own name alone (an index lives in its table's
    // schema), or with the table's schema when `qualified` (DROP INDEX); a name given as
    // SCHEMA.NAME with its table's schema stands so.
    QString getScriptName(bool qualified);
    // The base's element, then "AccessMethod" and the "PGIndexColumn" children.
    bool doLoad(QDomElement* element) override;
    PMIndexColumn* getNewIndexColumn() override;
    // The base's element plus "AccessMethod" when it is set.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    // The description, the Unique flag and the access method.
    QString getExportDescription(MVCExportHTML* exporter) override;

    virtual void setAccessMethod(const QString& method);
    virtual QString getAccessMethod() const;
    // The access method as the script writes it after USING: a method the server ships (btree,
    // hash, gist, gin, spgist, brin, in any case) as it stands, any other plain identifier through the model's
    // quoting; empty (no USING, the server's default) for a text that names no method.
    QString getAccessMethodScript() const;
    // The storage parameters, "name=value" separated by commas, as between WITH's parentheses.
    void setStorageParameters(const QString& text) { stringWith = text.trimmed(); }
    QString getStorageParameters() const { return stringWith; }
    // The WHERE condition of a partial index.
    void setPredicate(const QString& text) { stringWhere = text.trimmed(); }
    QString getPredicate() const { return stringWhere; }
    // A partial index makes its columns unique only over the rows its condition holds for.
    bool getLogicalUnique() override { return getUnique() && stringWhere.isEmpty(); }

private:
    QString stringAccessMethod;
    QString stringWith;
    QString stringWhere;
};

// An element of a PostgreSQL index; its element's tag is "PGIndexColumn". It names a column of
// the table or, marked as an expression ("Expression"), holds an expression as its name
// ("lower(email)", "(a + b)"); it may carry a collation ("Collation"), an operator class
// ("OperatorClass") and where the nulls sort ("Nulls": FIRST or LAST), each kept only when set.
class PGIndexColumn : public PMIndexColumn
{
    Q_OBJECT
public:
    explicit PGIndexColumn(PGIndex* index);
    ~PGIndexColumn() override;

    using PMIndexColumn::doLoad;
    using PMIndexColumn::doSave;
    QDomElement doSave(QDomDocument* doc, QDomElement* indexElement) override;
    bool doLoad(QDomElement* element) override;
    // An expression takes its name as it stands; a column's name binds the element to it.
    void setName(const QString& name) override;
    // The generic rules for a column; an expression only needs a text.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;

    // The element as the index statement lists it: the quoted column name or the expression, then
    // COLLATE, the operator class, DESC and NULLS FIRST or LAST.
    QString getSQLElement();

    // An expression takes its text as its name (set this first: an expression binds to no column).
    void setExpression(bool on) { bExpression = on; }
    bool getExpression() const { return bExpression; }
    void setCollation(const QString& text) { stringCollation = text.trimmed(); }
    QString getCollation() const { return stringCollation; }
    void setOperatorClass(const QString& text) { stringOperatorClass = text.trimmed(); }
    QString getOperatorClass() const { return stringOperatorClass; }
    // "FIRST" or "LAST"; empty for the order's default (last ascending, first descending).
    void setNulls(const QString& text);
    QString getNulls() const { return stringNulls; }

private:
    bool bExpression = false;
    QString stringCollation;
    QString stringOperatorClass;
    QString stringNulls;
};
