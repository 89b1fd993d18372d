// The Domains tab of a logical model's dialog (MVCPropDomains over the model's LMDomain objects).
#pragma once

#include "MVCPropDomains.h"

class LMModel;

class LMPropDomains : public MVCPropDomains
{
    Q_OBJECT
public:
    LMPropDomains(LMModel* model, QWidget* parent = nullptr);

protected:
    QStringList getDomainCells(MVCModel* domain) override;
    void setDomainCells(MVCModel* domain, const QStringList& cells) override;
    MVCModel* getNewDomain() override;
};
