/*
 * Shows a sequence's options in a grid of five text rows and two check boxes, and writes them back
 * on slotApply. The validator limits what can be typed, and slotApply checks each text again
 * before it calls the setter.
 */
#include "ORAPropSequenceOptions.h"

#include "FGWPropGrid.h"
#include "ModalSeam.h"
#include "ORASequence.h"
#include "ORASql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

ORAPropSequenceOptions::ORAPropSequenceOptions(ORASequence* s, QWidget* parent)
    : FGWPropWidget(parent)
    , sequence(s)
    , grid(new FGWPropGrid(7, this))
{
    // Entries must stand in the order of the row constants, because the loop uses one index for
    // the entry, the grid row and the field.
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
    // Oracle takes integers of up to 28 digits: other text cannot be typed.
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]{0,28}\\s*$"));
    // Each validator has its field as parent and is deleted with it. The pattern also admits
    // blanks, an empty field and a lone sign, so that a number can be typed step by step.
    for (int r = rowInc; r < rowCycle; ++r) {
        fields[r] = grid->setLineRow(r, rows[r].label, rows[r].value, rows[r].tip);
        fields[r]->setValidator(new QRegularExpressionValidator(integer, fields[r]));
    }
    checkCycle = grid->setCheckRow(rowCycle, tr("Cycle"), s->getCycle(),
        tr("wrap around when the maxvalue or minvalue has been reached"));
    checkOrder = grid->setCheckRow(rowOrder, tr("Order"), s->getOrder(), tr("order values"));
}

void ORAPropSequenceOptions::slotApply()
{
    if (!sequence)
        return;
    // A value that is not an integer (text a file brought, or a lone sign) is refused: the
    // sequence keeps its value and the user is told.
    QStringList refused;
    // Takes the setter as a member pointer, so all five rows share one check. Empty text is passed
    // on and clears the option's text. A lone "-" under "Inc By" is refused and noted as "Inc By:
    // -"; the return leaves only this lambda, so the remaining rows are still applied.
    auto apply = [this, &refused](int row, void (ORASequence::*set)(const QString&)) {
        const QString text = fields[row]->text().trimmed();
        if (!text.isEmpty() && !orasql::getIsInteger(text)) {
            const QTableWidgetItem* label = grid->item(row, 0);
            refused << (label ? label->text() + QStringLiteral(": ") : QString()) + text;
            return;
        }
        (sequence.data()->*set)(text);
    };
    apply(rowInc, &ORASequence::setInc);
    apply(rowMin, &ORASequence::setMin);
    apply(rowMax, &ORASequence::setMax);
    apply(rowStart, &ORASequence::setStart);
    apply(rowCache, &ORASequence::setCache);
    sequence->setCycle(checkCycle->isChecked());
    sequence->setOrder(checkOrder->isChecked());
    // The warning comes last and covers all refused rows at once, after the accepted values are
    // already in the sequence.
    if (!refused.isEmpty())
        ModalSeam::warning(this, tr("Sequence options"),
            tr("These values are not integers of up to 28 digits and were not taken:\n%1")
                .arg(refused.join(QLatin1Char('\n'))));
}
