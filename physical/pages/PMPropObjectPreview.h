// The Preview page of an object: the script it generates for creating it (and, where it has one,
// for dropping it), each replaceable by a hand-written text. The scripts shown are those that OK
// would write: the page's dialog is applied to a copy of the object (PMPropPreviewCopy), with what
// the other tabs hold; they are made again whenever the page is shown and on Refresh. Applying
// writes the manual flags and texts, never the generated text.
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    MVCModel* object;
    PMPropPreviewTabs* tabs;
    bool bWithDrop;
};
