// The Domains tab of the model's dialog: one row per domain with its name, type (free text),
// arguments and default, edited in place and written into the domain when the page is applied.
// New makes a domain and opens its dialog at once; its row is added whatever the dialog's outcome,
// and the domain goes again when the model's dialog is cancelled.
#pragma once

#include "MVCPropTable.h"

class PMModel;

class PMPropDomains : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropDomains(PMModel* model, QWidget* parent);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* domain) override;
    void doRowSet(int row, MVCModel* domain) override;
};
