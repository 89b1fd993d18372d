/*
 * Loads a key's text field setting into a combo box and stores the chosen row's position back on
 * apply, so the order of the four entries is itself the stored value.
 */
#include "PMPropKeyText.h"

#include "PMKey.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

PMPropKeyText::PMPropKeyText(PMKey* k, QWidget* parent)
    : FGWPropWidget(parent)
    , key(k)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->setColumnStretch(2, 10);
    layout->setRowStretch(1, 10);
    comboTextField = new QComboBox(this);
    comboTextField->setObjectName(QStringLiteral("TextField"));
    comboTextField->addItems({tr("None"), tr("Name"), tr("Description"), tr("Expression")});
    // qBound keeps a number outside 0 to 3 on a real entry: 7 selects Expression, -1 selects None.
    comboTextField->setCurrentIndex(qBound(0, k->getTextField(), 3));
    auto* label = new QLabel(tr("Text Field"), this);
    label->setBuddy(comboTextField);
    layout->addWidget(label, 0, 0);
    layout->addWidget(comboTextField, 0, 1);
}

void PMPropKeyText::slotApply()
{
    // The QPointer turns null once the key is deleted, so a late apply does nothing.
    if (key)
        key->setTextField(comboTextField->currentIndex());
}
