/*
 * Ties check boxes to display flag bits by position: box i stands for kBits[i], both when loading
 * and when applying.
 */
#include "PMPropModelDisplay.h"

#include "PMModel.h"
#include "PMPropCheckGroup.h"

#include <QCheckBox>

namespace {
// One bit for each label in the constructor, in the same order. The loops run over the boxes, so a
// sixth label without a sixth bit would read past the end.
const int kBits[] = {1, 2, 4, 8, 16};
}

PMPropModelDisplay::PMPropModelDisplay(PMModel* m, QWidget* parent)
    : FGWPropWidget(parent)
    , model(m)
{
    boxes = PMPropCheckGroup::doBuild(
        this, tr("Columns"), {tr("Data Type"), tr("Domain"), tr("Parameters"), tr("Default"), tr("Mandatory")});
    // Flags of 5 (1 + 4) tick Data Type and Parameters.
    const int flags = model->getDisplayFlags();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked((flags & kBits[i]) != 0);
}

void PMPropModelDisplay::slotApply()
{
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i)->isChecked())
            model->setDisplayFlag(kBits[i]);
        else
            model->doClearDisplayFlag(kBits[i]);
    }
}
