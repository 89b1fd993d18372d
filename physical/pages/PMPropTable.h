// The property dialog of a table: "General", "Columns", "Indexes", "Additional Checks",
// "Preview", "Options" (the table's own page, which a dialect may replace), "Notes", "Rules",
// "Fill", "Line", "Font" and "Used By". A normal table's dialog (PMPropTableNormal) has "Keys" as
// its fourth tab. Everything is written only in slotApply (on OK): Columns and Indexes (and Keys
// first in a normal table's dialog), the notes trimmed, Additional Checks, Preview, Options,
// Rules, Fill, Line, Font, and General last. Cancel leaves the table as it was: the grids delete
// the objects their New made.
#pragma once

#include "PMPropBoxPage.h"

#include <QPointer>

class MVCPropName;
class PMPropColumns;
class PMPropIndexes;
class PMPropKeys;
class PMPropObjectPreview;
class PMPropRulesUsed;
class PMPropTableAdditionalChecks;
class PMTableBase;
class PMTableNormal;

class PMPropTable : public PMPropBoxPage
{
    Q_OBJECT
public:
    PMPropTable(PMTableBase* table, QWidget* parent = nullptr);

    PMPropColumns* getColumnsPage() const { return pageColumns; }
    PMPropIndexes* getIndexesPage() const { return pageIndexes; }
    PMPropTableAdditionalChecks* getChecksPage() const { return pageChecks; }
    FGWPropWidget* getOptionsPage() const { return pageOptions; }

public slots:
    void slotApply() override;

protected:
    QPointer<PMTableBase> table;
    MVCPropName* pageGeneral;
    PMPropColumns* pageColumns;
    PMPropIndexes* pageIndexes;
    PMPropTableAdditionalChecks* pageChecks;
    PMPropObjectPreview* pagePreview;
    FGWPropWidget* pageOptions = nullptr;
    PMPropRulesUsed* pageRules;
};

class PMPropTableNormal : public PMPropTable
{
    Q_OBJECT
public:
    PMPropTableNormal(PMTableNormal* table, QWidget* parent = nullptr);

    PMPropKeys* getKeysPage() const { return pageKeys; }

public slots:
    void slotApply() override;

protected:
    PMPropKeys* pageKeys;
};
