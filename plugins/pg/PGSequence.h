// A sequence of a PostgreSQL model with its six options (increment, minimum, maximum, start,
// cache as free texts, cycle as a flag), its type where it is not bigint and the table column that
// owns it (a serial column's sequence goes with its table): CREATE SEQUENCE with COMMENT ON
// SEQUENCE, ALTER SEQUENCE ... OWNED BY, DROP SEQUENCE, the attributes of its element ("Inc",
// "Min", "Max", "Start", "Cache", "Cycle"; values of 64 bits kept whole; "Type", "OwnedBy" and
// "OwnedByColumn" only when set) and the reading of one sequence from the catalog (pg_sequence).
#pragma once

#include "PMSequence.h"

class PGModel;

class PGSequence : public PMSequence
{
    Q_OBJECT
public:
    explicit PGSequence(PGModel* model);
    ~PGSequence() override;

    // A new property dialog of the sequence (PGPropSequence); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;

    using PMSequence::doLoad;
    using PMSequence::doSave;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    bool doLoad(QDomElement* element) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    // Reads SCHEMA.SEQUENCE: its comment and its options. False for a name of another form or a
    // query that fails; the name is taken in the second case.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    virtual void setInc(const QString& text) { stringInc = text; }
    virtual void setMin(const QString& text) { stringMin = text; }
    virtual void setMax(const QString& text) { stringMax = text; }
    virtual void setStart(const QString& text) { stringStart = text; }
    virtual void setCache(const QString& text) { stringCache = text; }
    virtual void setCycle(bool on) { bCycle = on; }
    virtual QString getInc() const { return stringInc; }
    virtual QString getMin() const { return stringMin; }
    virtual QString getMax() const { return stringMax; }
    virtual QString getStart() const { return stringStart; }
    virtual QString getCache() const { return stringCache; }
    virtual bool getCycle() const { return bCycle; }
    // "smallint" or "integer" (AS ...), empty for the default bigint.
    void setType(const QString& text) { stringType = text.trimmed(); }
    QString getType() const { return stringType; }
    // The type as the script writes it: smallint or integer, else empty.
    QString getTypeScript() const;
    // The table (SCHEMA.TABLE, as the model names it) and column that own the sequence; empty for
    // none.
    void setOwnedBy(const QString& table, const QString& column)
    {
        stringOwnedBy = table;
        stringOwnedByColumn = column;
    }
    QString getOwnedBy() const { return stringOwnedBy; }
    QString getOwnerTableName() const override { return stringOwnedBy; }
    QString getOwnedByColumn() const { return stringOwnedByColumn; }
    // "ALTER SEQUENCE name OWNED BY table.column;", which the script writes once the tables are
    // made; empty for a sequence that no column owns.
    QString getSQLOwnedBy();

private:
    QString stringInc;
    QString stringMin;
    QString stringMax;
    QString stringStart;
    QString stringCache;
    bool bCycle = false;
    QString stringType;
    QString stringOwnedBy;
    QString stringOwnedByColumn;
};
