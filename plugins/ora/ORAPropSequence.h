// The property dialog of an Oracle sequence, titled "Sequence (name)": the tabs "General" (name
// and comment), "Preview" (create and drop text), "Options" (the seven sequence options,
// ORAPropSequenceOptions) and "Used By" (the objects that use the sequence). slotApply (OK)
// applies General, Preview and Options in this order; Cancel leaves the sequence as it was.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class MVCPropModelViewList;
class MVCPropName;
class ORAPropSequenceOptions;
class ORASequence;
class PMPropObjectPreview;

class ORAPropSequence : public PMPropObjectPage
{
    Q_OBJECT
public:
    ORAPropSequence(ORASequence* sequence, QWidget* parent = nullptr);

    MVCPropName* getGeneralPage() const { return pageGeneral; }
    PMPropObjectPreview* getPreviewPage() const { return pagePreview; }
    ORAPropSequenceOptions* getOptionsPage() const { return pageOptions; }
    MVCPropModelViewList* getUsedByPage() const { return pageUsedBy; }

public slots:
    void slotApply() override;

private:
    QPointer<ORASequence> sequence;
    MVCPropName* pageGeneral;
    PMPropObjectPreview* pagePreview;
    ORAPropSequenceOptions* pageOptions;
    MVCPropModelViewList* pageUsedBy;
};
