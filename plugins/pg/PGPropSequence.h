// The property dialog of a PostgreSQL sequence, titled "Sequence (name)": the tabs "General"
// (name, code and comment), "Options" (the six sequence options, PGPropSequenceOptions) and
// "Used By" (the objects that use the sequence). slotApply (OK) applies General, then Options;
// Cancel leaves the sequence as it was.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class MVCPropModelViewList;
class MVCPropName;
class PGPropSequenceOptions;
class PGSequence;

class PGPropSequence : public PMPropObjectPage
{
    Q_OBJECT
public:
    PGPropSequence(PGSequence* sequence, QWidget* parent = nullptr);

    MVCPropName* getGeneralPage() const { return pageGeneral; }
    PGPropSequenceOptions* getOptionsPage() const { return pageOptions; }
    MVCPropModelViewList* getUsedByPage() const { return pageUsedBy; }

public slots:
    void slotApply() override;

private:
    QPointer<PGSequence> sequence;
    MVCPropName* pageGeneral;
    PGPropSequenceOptions* pageOptions;
    MVCPropModelViewList* pageUsedBy;
};
