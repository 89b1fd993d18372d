// A sequence of a PostgreSQL model with its six options (increment, minimum, maximum, start,
// cache as free texts, cycle as a flag): CREATE SEQUENCE with COMMENT ON SEQUENCE, DROP SEQUENCE,
// the option attributes of its element ("Inc", "Min", "Max", "Start", "Cache", "Cycle"; values of
// 64 bits kept whole) and the reading of one sequence from the catalog (pg_sequence).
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

private:
    QString stringInc;
    QString stringMin;
    QString stringMax;
    QString stringStart;
    QString stringCache;
    bool bCycle = false;
};
