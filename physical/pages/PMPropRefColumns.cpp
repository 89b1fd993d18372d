/*
 * Edits a key's column pairs as grid rows and keeps the columns' key marks and bindings in step
 * with them. doRowSet fills a row's two combo cells from the pair; doRowGet reads them back,
 * undoing the old pair before it stores and binds the new one. A new mark is set directly, but an
 * old one is dropped only through doRecomputeMark, which looks at the other pairs first, both here
 * and in doRowDelete. The key is held by a guarded pointer, and the row methods add nothing of
 * their own once it is null.
 */
#include "PMPropRefColumns.h"

#include "FGWPropGrid.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMPropCells.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableWidget>

namespace {

// The mark of one kind of key on a column.
void setMark(PMKey* key, PMColumn* column, bool on)
{
    if (key->getPrimary())
        column->setPrimaryKey(on);
    else if (key->getUnique())
        column->setUniqueKey(on);
    else if (key->getForeign())
        column->setForeignKey(on);
}

bool sameKind(PMKey* a, PMKey* b)
{
    return (a->getPrimary() && b->getPrimary()) || (a->getUnique() && b->getUnique())
        || (a->getForeign() && b->getForeign());
}

} // namespace

PMPropRefColumns::PMPropRefColumns(PMKey* k, QWidget* parent)
    : MVCPropTable(k, QStringLiteral("PMRefExpression"), parent, false)
    , key(k)
{
    setColumnLabels({k->getChildTable() + tr(" (child)"), k->getParentTable() + tr(" (parent)")});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setButtonsVisible(buttonEditRow, false);
    if (!k->getForeign())
        table->setColumnHidden(2, true);
    // Called from this body because doRowSet needs key, which is set only after the base
    // constructor has run.
    doTableSet();
    // The stored widths, then each column fitted to its contents (never narrower than a name).
    const QString page = QString::fromLatin1(metaObject()->className());
    QSettings settings;
    for (int column : {1, 2}) {
        table->setColumnWidth(column,
            settings.value(FGWPropGrid::getWidthKey(page, column), table->columnWidth(column)).toInt());
        table->resizeColumnToContents(column);
        // A column fitted to 120 pixels is widened to 180; one fitted to 240 stays at 240.
        table->setColumnWidth(column, qMax(table->columnWidth(column), 180));
    }
}

PMPropRefColumns::~PMPropRefColumns()
{
    if (!bShown)
        return;
    // Inside a destructor metaObject() is this class's own, as in the constructor, so both use the
    // same settings keys.
    const QString page = QString::fromLatin1(metaObject()->className());
    QSettings settings;
    for (int column : {1, 2})
        settings.setValue(FGWPropGrid::getWidthKey(page, column), table->columnWidth(column));
}

void PMPropRefColumns::showEvent(QShowEvent* event)
{
    bShown = true;
    MVCPropTable::showEvent(event);
}

void PMPropRefColumns::slotSetColumns(int kind)
{
    if (kind == 1 || kind == 2)
        table->setColumnHidden(2, true);
    else if (kind == 3)
        table->setColumnHidden(2, false);
}

void PMPropRefColumns::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* pair = qobject_cast<PMRefExpression*>(object);
    if (!pair || !key)
        return;
    PMTableBase* child = key->getChildTableObject();
    QStringList childChoices {QString()};
    if (child)
        childChoices += child->getColumnNames(0);
    PMPropCells::setStoredComboCell(this, row, 1, pair->getChildColumn(), childChoices);
    QStringList parentChoices;
    if (PMTableBase* parentTable = key->getParentTableObject())
        parentChoices = QStringList {QString()} + parentTable->getColumnNames(3);
    PMPropCells::setStoredComboCell(this, row, 2, pair->getParentColumn(), parentChoices);
}

// Scans the keys of the same kind in the column's table, `key` included, for a pair naming the
// column. If two foreign keys name column A and the pair of one is skipped, the other still
// matches and the mark stays; with no other match it is cleared. `column` must not be null.
void PMPropRefColumns::doRecomputeMark(PMKey* key, PMColumn* column, PMRefExpression* skipped)
{
    PMTableBase* table = column->getTable();
    if (!table || !(key->getPrimary() || key->getUnique() || key->getForeign()))
        return;
    bool used = false;
    const std::list<MVCModel*> keys = table->getModels(QString(), QString(), QStringLiteral("PMKey"), -1);
    for (MVCModel* object : keys) {
        auto* other = static_cast<PMKey*>(object);
        if (!sameKind(key, other))
            continue;
        for (MVCModel* p : other->getRefExpressionColumns()) {
            auto* pair = static_cast<PMRefExpression*>(p);
            if (pair != skipped && pair->getChildColumn() == column->getName())
                used = true;
        }
    }
    setMark(key, column, used);
}

void PMPropRefColumns::doRowGet(int row, MVCModel* object)
{
    auto* pair = qobject_cast<PMRefExpression*>(object);
    if (!pair || !key)
        return;
    PMTableBase* child = key->getChildTableObject();
    PMTableBase* parentTable = key->getParentTableObject();
    const QString childName = getComboCellText(row, 1).trimmed();
    const QString parentName = getComboCellText(row, 2).trimmed();
    // Undo the old pair: unbind its columns; the old child column keeps its mark only while
    // another key of the kind names it.
    if (PMColumn* old = child ? child->getColumn(pair->getChildColumn()) : nullptr) {
        pair->doUnbind(old);
        doRecomputeMark(key, old, pair);
    }
    if (PMColumn* old = parentTable ? parentTable->getColumn(pair->getParentColumn()) : nullptr)
        pair->doUnbind(old);
    // The old names are needed up to this point to find the columns to release. Changing A to B
    // unbinds A and recomputes its mark without this pair, then marks and binds B; an unchanged A
    // gets its mark and binding back below.
    pair->setChildColumn(childName);
    pair->setParentColumn(parentName);
    if (PMColumn* column = child ? child->getColumn(childName) : nullptr) {
        setMark(key, column, true);
        pair->doBind(0, column);
    }
    if (PMColumn* column = parentTable ? parentTable->getColumn(parentName) : nullptr)
        pair->doBind(1, column);
}

void PMPropRefColumns::slotNew()
{
    if (key)
        doRowAppend(key->getNewRefExpression(), true);
}

void PMPropRefColumns::doRowDelete(MVCModel* object)
{
    auto* pair = qobject_cast<PMRefExpression*>(object);
    PMTableBase* child = key ? key->getChildTableObject() : nullptr;
    // The mark is worked out before the base class handles the deletion, while the pair can still
    // be read; the pair is skipped because the key may still list it.
    if (PMColumn* column = pair && child ? child->getColumn(pair->getChildColumn()) : nullptr)
        doRecomputeMark(key, column, pair);
    MVCPropTable::doRowDelete(object);
}
