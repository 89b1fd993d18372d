// The property dialog of an index: "General", "Columns", "Options", "Preview", "Notes", "Rules"
// and "Used By" (the keys tied to the index). The Columns grid acts at once; everything else is
// written only in slotApply (on OK): Columns, Options, Preview, the notes trimmed, the Rules grid,
// and General last. A dialect's dialog puts its own Columns and Options pages in (the protected
// constructor).
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>
#include <functional>

class FGWPropWidget;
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

    // The generic pages; null in a dialect's dialog whose page is of another class.
    PMPropIndexColumns* getColumnsPage() const;
    PMPropIndexOptions* getOptionsPage() const;

public slots:
    void slotApply() override;

protected:
    // Makes a page of the dialog with the tab widget as its parent.
    using PageMaker = std::function<FGWPropWidget*(QWidget* tabs)>;
    // A dialect's index dialog: the same tabs, with the dialect's own Columns and Options pages.
    PMPropIndex(PMIndex* index, QWidget* parent, const PageMaker& columns, const PageMaker& options);

    FGWPropWidget* getColumnsWidget() const { return pageColumns; }
    FGWPropWidget* getOptionsWidget() const { return pageOptions; }

private:
    QPointer<PMIndex> index;
    MVCPropName* pageGeneral;
    FGWPropWidget* pageColumns;
    FGWPropWidget* pageOptions;
    PMPropObjectPreview* pagePreview;
    PMPropRulesUsed* pageRules;
};
