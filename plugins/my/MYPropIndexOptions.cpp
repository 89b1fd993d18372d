/*
 * Inserts a FullText row into the generic index options at row 1 and writes it back after the
 * base's own, unless the index is gone.
 */
#include "MYPropIndexOptions.h"

#include "FGWPropGrid.h"
#include "MYIndex.h"

#include <QCheckBox>

MYPropIndexOptions::MYPropIndexOptions(MYIndex* i, QWidget* parent)
    : PMPropIndexOptions(i, parent)
    , index(i)
{
    getGrid()->insertRow(1);
    checkFullText
        = getGrid()->setCheckRow(1, tr("FullText"), i->getFullText(), tr("allow search on full text"));
}

void MYPropIndexOptions::slotApply()
{
    PMPropIndexOptions::slotApply();
    if (index)
        index->setFullText(checkFullText->isChecked());
}
