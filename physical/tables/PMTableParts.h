// How a dialect's table hands out a new column, index or key of its own kind: the part joins the
// table's folder for its kind in the tree where the table has a tree row.
#pragma once

#include "MVCContainer.h"
#include "PMTableBase.h"

namespace PMTableParts {

// `part`, listed under the folder of `table` that `folder` gives when the table has a tree row; a
// table without one lists its parts nowhere, and so needs no folders for them.
template<typename Part>
Part* getListed(PMTableBase* table, Part* part, MVCContainer* (PMTableBase::*folder)())
{
    if (table->getListViewItem())
        part->setListViewItem((table->*folder)()->getListViewItem());
    return part;
}

} // namespace PMTableParts
