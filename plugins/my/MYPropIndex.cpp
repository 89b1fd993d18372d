/*
 * Hands the generic index dialog two functions that build the MySQL pages. The page getters cast
 * the base's widgets and give null if one is not of the expected class.
 */
#include "MYPropIndex.h"

#include "MYIndex.h"
#include "MYPropIndexColumns.h"
#include "MYPropIndexOptions.h"

MYPropIndex::MYPropIndex(MYIndex* i, QWidget* parent)
    : PMPropIndex(
        i, parent, [i](QWidget* tabs) { return new MYPropIndexColumns(i, tabs); },
        [i](QWidget* tabs) { return new MYPropIndexOptions(i, tabs); })
{ }

MYPropIndexColumns* MYPropIndex::getColumnsPage() const
{
    return qobject_cast<MYPropIndexColumns*>(getColumnsWidget());
}

MYPropIndexOptions* MYPropIndex::getOptionsPage() const
{
    return qobject_cast<MYPropIndexOptions*>(getOptionsWidget());
}
