// The Preview page of an object: the script it generates for creating it (and, where it has one,
// for dropping it), each replaceable by a hand-written text. Refresh asks the object for its
// scripts again (values edited on other tabs show once they are applied); applying writes the
// manual flags and texts, never the generated text.
#pragma once

#include "FGWPropWidget.h"

class MVCModel;
class PMPropPreviewTabs;

class PMPropObjectPreview : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropObjectPreview(MVCModel* object, QWidget* parent, bool withDrop);

    PMPropPreviewTabs* getTabs() const { return tabs; }

public slots:
    void slotApply() override;

protected slots:
    virtual void slotRefresh();

private:
    MVCModel* object;
    PMPropPreviewTabs* tabs;
    bool bWithDrop;
};
