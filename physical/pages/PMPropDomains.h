// The Domains tab of a physical model's dialog (MVCPropDomains over the model's PMDomain objects).
#pragma once

#include "MVCPropDomains.h"

class PMModel;

class PMPropDomains : public MVCPropDomains
{
    Q_OBJECT
public:
    PMPropDomains(PMModel* model, QWidget* parent);

protected:
    QStringList getDomainCells(MVCModel* domain) override;
    void setDomainCells(MVCModel* domain, const QStringList& cells) override;
    MVCModel* getNewDomain() override;
};
