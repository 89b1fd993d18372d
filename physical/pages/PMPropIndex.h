// The property dialog of an index: "General", "Columns", "Options", "Preview", "Notes", "Rules"
// and "Used By" (the keys tied to the index). The Columns grid acts at once; everything else is
// written only in slotApply (on OK): Columns, Options, Preview, the notes trimmed, the Rules grid,
// and General last.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class MVCPropName;
class PMIndex;
class PMPropIndexColumns;
class PMPropIndexOptions;
class PMPropObjectPreview;
class PMPropRulesUsed;

class PMPropIndex : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMPropIndex(PMIndex* index, QWidget* parent = nullptr);

    PMPropIndexColumns* getColumnsPage() const { return pageColumns; }
    PMPropIndexOptions* getOptionsPage() const { return pageOptions; }

public slots:
    void slotApply() override;

private:
    QPointer<PMIndex> index;
    MVCPropName* pageGeneral;
    PMPropIndexColumns* pageColumns;
    PMPropIndexOptions* pageOptions;
    PMPropObjectPreview* pagePreview;
    PMPropRulesUsed* pageRules;
};
