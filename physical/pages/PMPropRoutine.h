// The property dialog of a stored procedure, function or trigger: "General", "Definition",
// "Preview", "Options", "Notes", "Rules" and "Used By". The three kinds share this frame and differ
// only in their title word and in the classes of their Definition and Options pages
// (PMPropProcedure, PMPropFunction, PMPropTrigger below). The dialog reads the routine when it is
// built and writes it only in slotApply (on OK): Definition, Preview, Options, the notes trimmed,
// the Rules grid, and the General page last.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class MVCPropName;
class PMFunction;
class PMProcedure;
class PMPropDefinition;
class PMPropObjectPreview;
class PMPropRulesUsed;
class PMRoutine;
class PMTrigger;

class PMPropRoutine : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMRoutine* getRoutine() const { return routine; }
    PMPropDefinition* getDefinitionPage() const { return pageDefinition; }

public slots:
    void slotApply() override;

protected:
    PMPropRoutine(PMRoutine* routine, const QString& kind, QWidget* parent);
    // Adds the tabs around the kind's Definition and Options pages (children of the tab widget).
    void doBuild(PMPropDefinition* definition, FGWPropWidget* options);

    QPointer<PMRoutine> routine;
    MVCPropName* pageGeneral = nullptr;
    PMPropDefinition* pageDefinition = nullptr;
    PMPropObjectPreview* pagePreview = nullptr;
    FGWPropWidget* pageOptions = nullptr;
    PMPropRulesUsed* pageRules = nullptr;
};

class PMPropProcedure : public PMPropRoutine
{
    Q_OBJECT
public:
    PMPropProcedure(PMProcedure* procedure, QWidget* parent = nullptr);
};

class PMPropFunction : public PMPropRoutine
{
    Q_OBJECT
public:
    PMPropFunction(PMFunction* function, QWidget* parent = nullptr);
};

class PMPropTrigger : public PMPropRoutine
{
    Q_OBJECT
public:
    PMPropTrigger(PMTrigger* trigger, QWidget* parent = nullptr);
};
