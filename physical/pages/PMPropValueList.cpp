/*
 * Shows a list of strings for editing and hands the result to a function supplied by the derived
 * class, so the page itself does not know whether a column or a domain receives it.
 */
#include "PMPropValueList.h"

#include "FGWValueList.h"
#include "PMColumn.h"
#include "PMDomain.h"

#include <QVBoxLayout>

PMPropValueList::PMPropValueList(
    const QStringList& values, std::function<void(const QStringList&)> s, QWidget* parent)
    : FGWPropWidget(parent)
    , store(std::move(s))
{
    auto* layout = new QVBoxLayout(this);
    valueList = new FGWValueList(values, this);
    layout->addWidget(valueList);
}

void PMPropValueList::slotApply()
{
    store(valueList->getValues());
}

// The lambda keeps the plain pointer, so the column must still exist when the page is applied; the
// same holds for the domain below.
PMPropColumnValueList::PMPropColumnValueList(PMColumn* column, QWidget* parent)
    : PMPropValueList(column->getValues(), [column](const QStringList& v) { column->setValues(v); }, parent)
{ }

PMPropDomainValueList::PMPropDomainValueList(PMDomain* domain, QWidget* parent)
    : PMPropValueList(domain->getValues(), [domain](const QStringList& v) { domain->setValues(v); }, parent)
{ }
