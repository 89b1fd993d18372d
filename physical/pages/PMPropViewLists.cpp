/*
 * Edits a view's table names or column names through one shared list editor: the derived
 * constructor reads the names for the base to show, and the derived slotApply stores the edited
 * list unless the view has been deleted meanwhile.
 */
#include "PMPropViewLists.h"

#include "FGWValueList.h"
#include "PMView.h"

#include <QVBoxLayout>

PMPropViewList::PMPropViewList(PMView* v, const QStringList& names, QWidget* parent)
    : FGWPropWidget(parent)
    , view(v)
{
    auto* layout = new QVBoxLayout(this);
    list = new FGWValueList(names, this);
    layout->addWidget(list);
}

PMPropViewTables::PMPropViewTables(PMView* v, QWidget* parent)
    : PMPropViewList(v, v->getTables(), parent)
{ }

void PMPropViewTables::slotApply()
{
    if (view)
        view->setTables(list->getValues());
}

PMPropViewColumns::PMPropViewColumns(PMView* v, QWidget* parent)
    : PMPropViewList(v, v->getColumns(), parent)
{ }

void PMPropViewColumns::slotApply()
{
    if (view)
        view->setColumns(list->getValues());
}
