// A domain of the logical model: a named, reusable data type that data items use, with a mandatory
// flag of its own.
#pragma once

#include "LMTypedItem.h"

class LMDomain : public LMTypedItem
{
    Q_OBJECT

public:
    explicit LMDomain(LMModel* model);
    ~LMDomain() override;

    bool getMandatory() const { return bMandatory; }
    void setMandatory(bool on) { bMandatory = on; }

    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;

private:
    bool bMandatory = false;
};
