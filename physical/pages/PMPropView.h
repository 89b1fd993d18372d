// The property dialog of a view: "General", "Tables", "Columns", "Definition", "Preview",
// "Options", "Notes", "Rules", "Fill", "Line", "Font" and "Used By". It writes the view only in
// slotApply (on OK), in this order: the two name lists, the definition (which, with the view's
// parse flag as it stood, replaces the lists by what the SELECT names), Preview, Options, the
// notes trimmed, the Rules grid, Fill, Line, Font, and General last.
#pragma once

#include "PMPropBoxPage.h"

#include <QPointer>

class MVCPropName;
class PMPropObjectPreview;
class PMPropRulesUsed;
class PMPropViewColumns;
class PMPropViewDef;
class PMPropViewOptions;
class PMPropViewTables;
class PMView;

class PMPropView : public PMPropBoxPage
{
    Q_OBJECT
public:
    PMPropView(PMView* view, QWidget* parent = nullptr);

    PMPropViewTables* getTablesPage() const { return pageTables; }
    PMPropViewColumns* getColumnsPage() const { return pageColumns; }
    PMPropViewDef* getDefinitionPage() const { return pageDefinition; }
    PMPropViewOptions* getOptionsPage() const { return pageOptions; }

public slots:
    void slotApply() override;

private:
    QPointer<PMView> view;
    MVCPropName* pageGeneral;
    PMPropViewTables* pageTables;
    PMPropViewColumns* pageColumns;
    PMPropViewDef* pageDefinition;
    PMPropObjectPreview* pagePreview;
    PMPropViewOptions* pageOptions;
    PMPropRulesUsed* pageRules;
};
