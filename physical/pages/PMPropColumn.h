// The property dialog of a column, with the tabs General, Data Type, Checks (the column's own
// Checks page, which a dialect may replace), Values, Additional Checks, Preview (create script
// only), Notes, Rules and Used By. Applying writes the pages in a fixed order: data type, checks,
// values, additional checks, preview, notes, rules, and the General page last, so that a rename
// rewrites the check texts as they stand; the Additional Checks tab then shows them rewritten.
#pragma once

#include "MVCPropName.h"
#include "PMPropObjectPage.h"

class MVCPropModelViewList;
class PMColumn;
class PMPropColumnAdditionalChecks;
class PMPropColumnDataType;
class PMPropColumnValueList;
class PMPropObjectPreview;
class PMPropRulesUsed;

// The column's General page: name, code and comment, written trimmed, the name last.
class PMPropColumnGeneral : public MVCPropName
{
    Q_OBJECT
public:
    PMPropColumnGeneral(PMColumn* column, QWidget* parent);

public slots:
    void slotApply() override;
};

class PMPropColumn : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMPropColumn(PMColumn* column, QWidget* parent);

    PMPropColumnDataType* getDataTypePage() const { return pageDataType; }
    FGWPropWidget* getChecksPage() const { return pageChecks; }
    PMPropColumnAdditionalChecks* getAdditionalChecksPage() const { return pageAdditionalChecks; }

public slots:
    void slotApply() override;

private:
    PMColumn* column;
    PMPropColumnGeneral* pageGeneral;
    PMPropColumnDataType* pageDataType;
    FGWPropWidget* pageChecks;
    PMPropColumnValueList* pageValues;
    PMPropColumnAdditionalChecks* pageAdditionalChecks;
    PMPropObjectPreview* pagePreview;
    PMPropRulesUsed* pageRules;
    MVCPropModelViewList* pageUsedBy;
};
