// The Domains tab of a logical model's dialog: one row per domain of the model with its name, data
// type, arguments and default, edited in place and written into the domain when the page is
// applied. New makes a domain and opens its dialog at once; Edit... opens a row's domain dialog;
// Delete takes the domain out of the model when the page is applied.
#pragma once

#include "MVCPropTable.h"

class LMModel;

class LMPropDomains : public MVCPropTable
{
    Q_OBJECT
public:
    LMPropDomains(LMModel* model, QWidget* parent = nullptr);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* domain) override;
    void doRowSet(int row, MVCModel* domain) override;
};
