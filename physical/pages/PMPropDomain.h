// The property dialog of a domain, with the tabs General, Data Type, Checks, Values, Additional
// Checks, Preview (create and drop), Options, Notes, Rules and Used By. Applying writes the pages
// in that order (notes after options), the General page last.
#pragma once

#include "PMPropObjectPage.h"

class MVCPropName;
class PMDomain;
class PMPropDomainAdditionalChecks;
class PMPropDomainChecks;
class PMPropDomainDataType;
class PMPropDomainOptions;
class PMPropDomainValueList;
class PMPropObjectPreview;
class PMPropRulesUsed;

class PMPropDomain : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMPropDomain(PMDomain* domain, QWidget* parent);

    PMPropDomainDataType* getDataTypePage() const { return pageDataType; }

public slots:
    void slotApply() override;

private:
    PMDomain* domain;
    MVCPropName* pageGeneral;
    PMPropDomainDataType* pageDataType;
    PMPropDomainChecks* pageChecks;
    PMPropDomainValueList* pageValues;
    PMPropDomainAdditionalChecks* pageAdditionalChecks;
    PMPropObjectPreview* pagePreview;
    PMPropDomainOptions* pageOptions;
    PMPropRulesUsed* pageRules;
};
