// The property dialog of a MySQL index, titled "Index (name)": "General", "Columns"
// (MYPropIndexColumns: columns with their prefix lengths), "Options" (MYPropIndexOptions: unique,
// full text and the script switches), "Preview", "Notes", "Rules" and "Used By". slotApply (OK)
// applies Columns, Options, Preview, the notes trimmed, Rules, and General last.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class MVCPropName;
class MYIndex;
class MYPropIndexColumns;
class MYPropIndexOptions;
class PMPropObjectPreview;
class PMPropRulesUsed;

class MYPropIndex : public PMPropObjectPage
{
    Q_OBJECT
public:
    MYPropIndex(MYIndex* index, QWidget* parent = nullptr);

    MYPropIndexColumns* getColumnsPage() const { return pageColumns; }
    MYPropIndexOptions* getOptionsPage() const { return pageOptions; }

public slots:
    void slotApply() override;

private:
    QPointer<MYIndex> index;
    MVCPropName* pageGeneral;
    MYPropIndexColumns* pageColumns;
    MYPropIndexOptions* pageOptions;
    PMPropObjectPreview* pagePreview;
    PMPropRulesUsed* pageRules;
};
