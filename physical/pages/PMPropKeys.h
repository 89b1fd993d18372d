// The "Keys" tab of a normal table's dialog: the table's keys with name, code and kind. New makes
// a key and opens its dialog; the key stays only when that is accepted, and then, when the
// model's option bit 32 asks for it, a new primary or unique key gets a unique index of its name
// over its child columns, tied to the key and shown at once on the Indexes tab. Delete takes a
// key's row out, and the row of the index that goes with the key out of the Indexes tab. Like
// every grid, the page writes its rows (a row's kind, when another entry was picked) and deletes
// keys when it is applied; Cancel deletes the keys (and indexes) that New made.
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PMKey;
class PMTableBase;

class PMPropKeys : public MVCPropTable
{
    Q_OBJECT
public:
    // The create-option bit that asks for an index with each new primary or unique key.
    static const unsigned int optionIndexForKey = 32;

    PMPropKeys(PMTableBase* table, QWidget* parent = nullptr);

public slots:
    void slotNew() override;
    void slotDelete() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    // The unique index of a new key, when the table has none of its name yet.
    void doNewIndex(PMKey* key);

    QPointer<PMTableBase> owner;
};
