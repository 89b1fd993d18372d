// A data item of the logical model: the typed definition that an attribute uses (an attribute
// names its data item in its uses), with the names of its server and client checks. A data item
// may use a domain; it then stands for that domain's type.
#pragma once

#include "LMTypedItem.h"

class LMDomain;

class LMDataItem : public LMTypedItem
{
    Q_OBJECT

public:
    explicit LMDataItem(LMModel* model);
    ~LMDataItem() override;

    QString getServerCheckName() const { return stringServerCheckName; }
    void setServerCheckName(const QString& s) { stringServerCheckName = s; }
    QString getClientCheckName() const { return stringClientCheckName; }
    void setClientCheckName(const QString& s) { stringClientCheckName = s; }
    // The domain that the item uses, or null.
    LMDomain* getDomain() const;

    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;

private:
    QString stringServerCheckName;
    QString stringClientCheckName;
};
