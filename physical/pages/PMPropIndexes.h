// The "Indexes" tab of a table's dialog: the table's indexes with their name and whether they are
// unique. New makes an index and opens its dialog (the index stays only when that is accepted);
// Delete removes the index at once and has the Keys tab show the table's keys again, since a key
// goes with its index.
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PMTableBase;

class PMPropIndexes : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropIndexes(PMTableBase* table, QWidget* parent = nullptr);

    // Has the grid page at tab `index` of the tab widget that holds `page` read its rows again,
    // when that tab is titled `title`; false (with a diagnostic) when there is no such tab.
    static bool doRefreshTab(QWidget* page, int index, const QString& title);

public slots:
    void slotNew() override;
    void slotDelete() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<PMTableBase> owner;
};
