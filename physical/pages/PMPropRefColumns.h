// The "Columns" tab of a key's dialog: the key's column pairs, each a child column of the key's
// own table and, for a foreign key, a parent column (a primary- or unique-key column of the table
// at the other end of the key's line). Writing a row back moves the pair's bindings from the old
// columns to the new ones and sets the key mark of the key's kind on the new child column; the
// old child column's mark is worked out again from every key that still uses it, so a column that
// two keys share keeps its mark while one of them still names it. Deleting a pair does the same
// for its child column. Like every grid, the page writes rows and deletes pairs when it is
// applied. The parent column shows only for a foreign key; it follows the kind chosen on the
// General page at once (slotSetColumns). The widths of the two columns are kept for the next page
// of this class.
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PMColumn;
class PMKey;
class PMRefExpression;

class PMPropRefColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropRefColumns(PMKey* key, QWidget* parent = nullptr);
    // Stores the widths of the two columns, accepted or not, once the grid was shown (a page
    // never shown, such as a preview's copy, has no widths of the user's to keep).
    ~PMPropRefColumns() override;

    // Sets the key mark of `key`'s kind on `column` from every key of the column's table that
    // names it in a pair other than `skipped`.
    static void doRecomputeMark(PMKey* key, PMColumn* column, PMRefExpression* skipped);

public slots:
    void slotNew() override;
    // 1 or 2 hides the parent column, 3 shows it; any other kind changes nothing.
    virtual void slotSetColumns(int kind);

protected:
    void doRowGet(int row, MVCModel* object) override;
    // The pair's child column keeps its mark only while another key of the kind names it.
    void doRowDelete(MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;
    void showEvent(QShowEvent* event) override;

private:
    QPointer<PMKey> key;
    bool bShown = false;
};
