// The property dialog of a sequence: "General", "Preview", "Options", "Notes", "Rules" and
// "Used By", titled with the dialect's word for a sequence (or "Sequence"). It writes the sequence
// only in slotApply (on OK): Preview, Options, the notes trimmed, the Rules grid, General last.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class MVCPropName;
class PMPropObjectPreview;
class PMPropRulesUsed;
class PMPropSequenceOptions;
class PMSequence;

class PMPropSequence : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMPropSequence(PMSequence* sequence, QWidget* parent = nullptr);

public slots:
    void slotApply() override;

private:
    static QString getKindWord(PMSequence* sequence);

    QPointer<PMSequence> sequence;
    MVCPropName* pageGeneral;
    PMPropObjectPreview* pagePreview;
    PMPropSequenceOptions* pageOptions;
    PMPropRulesUsed* pageRules;
};
