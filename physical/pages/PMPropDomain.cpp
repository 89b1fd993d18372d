/*
 * Builds the domain dialog's tabs once and keeps a pointer to each page that has something to
 * write back, so that slotApply can pass the edits on page by page. General, Preview, Notes, Rules
 * and Used By come from helpers of the base dialog, while the other pages are made here from the
 * domain with the tab widget as parent.
 */
#include "PMPropDomain.h"

#include "MVCPropName.h"
#include "PMDomain.h"
#include "PMPropDataType.h"
#include "PMPropDomainAdditionalChecks.h"
#include "PMPropDomainChecks.h"
#include "PMPropObjectOptions.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"
#include "PMPropValueList.h"

#include <QTabWidget>

PMPropDomain::PMPropDomain(PMDomain* d, QWidget* parent)
    : PMPropObjectPage(d, tr("Domain"), parent)
    , domain(d)
{
    pageGeneral = doAddGeneralTab();
    pageDataType = new PMPropDomainDataType(domain, tabs);
    doAddTab(pageDataType, tr("Data Type"));
    pageChecks = new PMPropDomainChecks(domain, tabs);
    doAddTab(pageChecks, tr("Checks"));
    pageValues = new PMPropDomainValueList(domain, tabs);
    doAddTab(pageValues, tr("Values"));
    pageAdditionalChecks = new PMPropDomainAdditionalChecks(domain, tabs);
    doAddTab(pageAdditionalChecks, tr("Additional Checks"));
    pagePreview = doAddPreviewTab(true);
    pageOptions = new PMPropDomainOptions(domain, tabs);
    doAddTab(pageOptions, tr("Options"));
    doAddNotesTab(domain->getDescription(), domain->getAnnotation());
    pageRules = doAddRulesTab(domain->getModel());
    doAddUsedByTab();
}

void PMPropDomain::slotApply()
{
    pageDataType->slotApply();
    pageChecks->slotApply();
    pageValues->slotApply();
    pageAdditionalChecks->slotApply();
    pagePreview->slotApply();
    pageOptions->slotApply();
    // The notes tab has no page pointer here, so its two texts are fetched through the base
    // dialog's getters and set on the domain directly.
    domain->setDescription(getNotesDescription());
    domain->setAnnotation(getNotesAnnotation());
    pageRules->slotApply();
    pageGeneral->slotApply();
}
