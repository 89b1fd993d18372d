#include "PGPropIndexOptions.h"

#include "FGWPropGrid.h"
#include "PGIndex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

PGPropIndexOptions::PGPropIndexOptions(PGIndex* i, QWidget* parent)
    : FGWPropWidget(parent)
    , index(i)
    , grid(new FGWPropGrid(2, this))
{
    checkUnique = grid->setCheckRow(0, tr("Unique"), i->getUnique(), tr("values must be unique"));
    comboMethod = grid->setComboRow(1, tr("Access Method"),
        {QString(), QStringLiteral("BTREE"), QStringLiteral("HASH"), QStringLiteral("RTREE")}, i->getAccessMethod(),
        true, tr("access method"));
    // An entry picked from the list replaces what the field holds, also when it is the entry the
    // drop-down already had (the empty one, under a typed or stored text).
    connect(comboMethod, &QComboBox::activated, comboMethod,
        [box = comboMethod](int entry) { box->setEditText(box->itemText(entry)); });
}

void PGPropIndexOptions::slotApply()
{
    if (!index)
        return;
    index->setUnique(checkUnique->isChecked());
    index->setAccessMethod(comboMethod->currentText().trimmed());
}
