#include "ORAPropSequenceOptions.h"

#include "FGWPropGrid.h"
#include "ORASequence.h"

#include <QCheckBox>
#include <QLineEdit>

ORAPropSequenceOptions::ORAPropSequenceOptions(ORASequence* s, QWidget* parent)
    : FGWPropWidget(parent)
    , sequence(s)
    , grid(new FGWPropGrid(7, this))
{
    const struct
    {
        QString label;
        QString value;
        QString tip;
    } rows[rowCycle] = {
        {tr("Inc By"), s->getInc(),
            tr("inc by this amount; default is 1 but it can be another\nvalue and it can be a negative "
               "number")},
        {tr("Min Value"), s->getMin(),
            tr("min value allowed; defaults are 1 and -2147483647 for\nascending and descending sequences, "
               "respectively")},
        {tr("Max Value"), s->getMax(),
            tr("max value allowed; defaults are 2147483647 and -1 for\nascending and descending sequences, "
               "respectively")},
        {tr("Start Value"), s->getStart(),
            tr("start value; default starting value is minvalue for\nascending sequences and maxvalue for "
               "descending ones")},
        {tr("Cache Amount"), s->getCache(), tr("preallocated values; default and minimum value is 1")},
    };
    for (int r = rowInc; r < rowCycle; ++r)
        fields[r] = grid->setLineRow(r, rows[r].label, rows[r].value, rows[r].tip);
    checkCycle = grid->setCheckRow(rowCycle, tr("Cycle"), s->getCycle(),
        tr("wrap around when the maxvalue or minvalue has been reached"));
    checkOrder = grid->setCheckRow(rowOrder, tr("Order"), s->getOrder(), tr("order values"));
}

void ORAPropSequenceOptions::slotApply()
{
    if (!sequence)
        return;
    sequence->setInc(fields[rowInc]->text().trimmed());
    sequence->setMin(fields[rowMin]->text().trimmed());
    sequence->setMax(fields[rowMax]->text().trimmed());
    sequence->setStart(fields[rowStart]->text().trimmed());
    sequence->setCache(fields[rowCache]->text().trimmed());
    sequence->setCycle(checkCycle->isChecked());
    sequence->setOrder(checkOrder->isChecked());
}
