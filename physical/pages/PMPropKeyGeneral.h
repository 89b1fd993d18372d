// The General page of a key: its identifier (read only), name, code, comment and kind (empty,
// "Primary", "Unique", "Foreign"). Picking a kind emits key(int) at once, so the Columns page can
// show or hide the parent column; the kind itself changes only when the page is applied. Applying
// writes code, comment and name trimmed, gives the key's reference line the key's name, then
// changes the kind when another was chosen.
#pragma once

#include "PMPropGeneral.h"

#include <QPointer>

class PMKey;

class PMPropKeyGeneral : public PMPropGeneral
{
    Q_OBJECT
public:
    PMPropKeyGeneral(PMKey* key, QWidget* parent = nullptr);

    QComboBox* getKindBox() const { return comboType; }

    // The kind number of a key: 1 primary, 2 unique, 3 foreign, 0 none.
    static int getKind(PMKey* key);
    // The entries of the kind selector, in kind order.
    static QStringList getKindNames();

public slots:
    void slotApply() override;

signals:
    void key(int id);

private:
    QPointer<PMKey> pkey;
};
