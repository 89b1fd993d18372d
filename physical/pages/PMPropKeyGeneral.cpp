/*
 * Adds the kind choice to the common form, using the selector's index directly as the kind number.
 */
#include "PMPropKeyGeneral.h"

#include "PMKey.h"
#include "PMReference.h"

#include <QComboBox>

int PMPropKeyGeneral::getKind(PMKey* key)
{
    // The first match wins: a key both primary and foreign yields 1.
    if (key->getPrimary())
        return 1;
    if (key->getUnique())
        return 2;
    if (key->getForeign())
        return 3;
    return 0;
}

QStringList PMPropKeyGeneral::getKindNames()
{
    return {QString(), tr("Primary"), tr("Unique"), tr("Foreign")};
}

PMPropKeyGeneral::PMPropKeyGeneral(PMKey* k, QWidget* parent)
    : PMPropGeneral(k, getKindNames(), parent)
    , pkey(k)
{
    comboType->setCurrentIndex(getKind(k));
    // QComboBox emits activated only on a user's choice, so the preset above signals nothing.
    connect(comboType, &QComboBox::activated, this, &PMPropKeyGeneral::key);
}

void PMPropKeyGeneral::slotApply()
{
    if (!pkey)
        return;
    pkey->setCode(getCode());
    pkey->setComment(getComment());
    pkey->setName(getName());
    if (PMReference* line = pkey->getReference())
        line->setName(pkey->getName());
    const int kind = comboType->currentIndex();
    // An unchanged kind skips the conversion.
    if (kind != getKind(pkey))
        pkey->changeKeyType(kind);
}
