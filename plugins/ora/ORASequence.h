// A sequence of an Oracle model with its seven options (increment, minimum, maximum, start and
// cache as free texts, cycle and order as flags): CREATE SEQUENCE with COMMENT ON SEQUENCE, DROP
// SEQUENCE, the option attributes of its element ("Inc", "Min", "Max", "Start", "Cache", "Cycle",
// "Order"), the reading of one sequence from the data dictionary (sys.all_sequences) and its
// property dialog (ORAPropSequence).
#pragma once

#include "PMSequence.h"

class ORAModel;

class ORASequence : public PMSequence
{
    Q_OBJECT
public:
    ORASequence(ORAModel* model, const char* name);
    ~ORASequence() override;

    // A new property dialog of the sequence; the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;

    using PMSequence::doLoad;
    using PMSequence::doSave;
    // The manual text when its switch is on, else CREATE SEQUENCE with one line per option given
    // and, with descriptions stored, COMMENT ON SEQUENCE.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The base's element, then each option text given and each flag set.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;
    // Reads OWNER.SEQUENCE: minimum, maximum, increment, cycle and order flags and cache; the
    // sequence then takes the whole name. False for a name of another form (nothing changes) or a
    // query that fails.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    virtual void setInc(const QString& text) { stringInc = text; }
    virtual void setMin(const QString& text) { stringMin = text; }
    virtual void setMax(const QString& text) { stringMax = text; }
    virtual void setStart(const QString& text) { stringStart = text; }
    virtual void setCache(const QString& text) { stringCache = text; }
    virtual void setCycle(bool on) { bCycle = on; }
    virtual void setOrder(bool on) { bOrder = on; }
    virtual QString getInc() const { return stringInc; }
    virtual QString getMin() const { return stringMin; }
    virtual QString getMax() const { return stringMax; }
    virtual QString getStart() const { return stringStart; }
    virtual QString getCache() const { return stringCache; }
    virtual bool getCycle() const { return bCycle; }
    virtual bool getOrder() const { return bOrder; }

    // The statement text of the dictionary read (":owner" and ":name" parameters).
    static QString getOptionsSQL();

private:
    QString stringInc;
    QString stringMin;
    QString stringMax;
    QString stringStart;
    QString stringCache;
    bool bCycle = false;
    bool bOrder = false;
};
