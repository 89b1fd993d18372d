// The property dialog of a logical model: the diagram's tabs (Diagram, Description, Background)
// and the model's Domains.
#pragma once

#include "DPropDiagramWidget.h"

class LMModel;
class LMPropDomains;

class LMPropModel : public DPropDiagramWidget
{
    Q_OBJECT
public:
    LMPropModel(LMModel* model, QWidget* parent = nullptr);

    LMPropDomains* getDomainsPage() const { return domains; }

public slots:
    void slotApply() override;

private:
    LMPropDomains* domains;
};
