/*
 * Lists a table's columns in an editable grid, one PMColumn per row. doRowSet carries a column
 * into its row and doRowGet carries the row back; both count on listDomains and listTypesParsed,
 * which the constructor fills, to turn drop-down entries into domains and types. Deleting goes
 * through slotDelete, which asks when keys or indexes use the column, and doRowDelete, which takes
 * the column out of them.
 */
#include "PMPropColumns.h"

#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMTableBase.h"

#include <QHeaderView>
#include <QTabWidget>
#include <algorithm>
#include <QTableWidget>

namespace {

// The grid on the tab of the page's dialog titled `title`, or null.
MVCPropTable* tabGrid(QWidget* page, const QString& title)
{
    // Qt puts a stacked widget between a tab page and its QTabWidget, so the search climbs until
    // it meets one. Without a tab widget the loop below does not run and the result is null.
    QWidget* w = page->parentWidget();
    while (w && !qobject_cast<QTabWidget*>(w))
        w = w->parentWidget();
    auto* tabs = qobject_cast<QTabWidget*>(w);
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabText(i) == title)
            return qobject_cast<MVCPropTable*>(tabs->widget(i));
    }
    return nullptr;
}

} // namespace

PMPropColumns::PMPropColumns(PMTableBase* owner, QWidget* parent)
    : MVCPropTable(owner, QStringLiteral("PMColumn"), parent, false)
    , model(owner->getModel())
{
    // The labels must stay in step with the col constants that the row methods use.
    setColumnLabels({tr("Name"), tr("Code"), tr("Domain"), tr("Type"), tr("Length"), tr("Precision1"),
        tr("Precision2"), tr("Scale"), tr("Vector"), tr("Default"), tr("Mandatory")});
    if (model) {
        for (MVCModel* d : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1))
            listDomains.append(d);
        listTypesParsed = model->getDataTypesParsed();
    } else {
        listTypesParsed << QString();
    }
    table->horizontalHeader()->setStretchLastSection(false);
    // A new column is named in its row, and a key or an index made next lists it by that name.
    setNewRowsWrittenAtOnce(true);
    // The rows build their drop-downs from the domain and type lists, so both must be filled by
    // now.
    doTableSet();
    // Each bit lets one column show: options of 9 (1 + 8) show Length and Scale and hide both
    // precisions and Vector. Without a model all bits are set, but Domain is hidden. Hidden cells
    // are still filled and read back, so their values are kept.
    const unsigned int options = model ? model->getColumnCreateOption() : ~0u;
    const struct
    {
        int column;
        bool shown;
    } shown[] = {{colDomain, model && model->getSupportsDomains()}, {colLength, (options & 1) != 0},
        {colPrecision1, (options & 2) != 0}, {colPrecision2, (options & 4) != 0}, {colScale, (options & 8) != 0},
        {colVector, (options & 16) != 0}};
    for (const auto& s : shown)
        table->setColumnHidden(s.column, !s.shown);
    table->resizeColumnsToContents();
}

void PMPropColumns::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* column = qobject_cast<PMColumn*>(object);
    if (!column)
        return;
    setCellText(row, colName, column->getName());
    setCellText(row, colCode, column->getCode());

    QStringList domains;
    int domainIndex = -1;
    PMDomain* domain = column->getDomain();
    // Entry i of the drop-down is listDomains[i], which doRowGet relies on. The domain is matched
    // by name, the first match winning. The empty entry comes last: with three domains, a column
    // without one selects index 3.
    for (int i = 0; i < listDomains.size(); ++i) {
        domains << listDomains.at(i)->getName();
        if (domainIndex < 0 && domain && listDomains.at(i)->getName() == domain->getName())
            domainIndex = i;
    }
    domains << QString();
    setComboCell(row, colDomain, domains, domainIndex < 0 ? int(listDomains.size()) : domainIndex);

    QStringList types = listTypesParsed;
    int typeIndex = 0;
    const QString stored = column->getDataType();
    if (PMDataType* type = model ? model->getDataType(stored) : nullptr) {
        // parseDataType gets a copy, so the type's own stringSyntax stays as it is. A parsed text
        // missing from the list falls back to entry 0.
        QString syntax = type->stringSyntax;
        typeIndex = std::max(0, int(types.indexOf(model->parseDataType(syntax))));
    } else if (!stored.isEmpty() && !domain) {
        // A type the grammar does not know stays shown, and so stays the column's.
        types << stored;
        typeIndex = int(types.size()) - 1;
    }
    setComboCell(row, colType, types, typeIndex);

    setCellText(row, colLength, column->getLength());
    setCellText(row, colPrecision1, column->getPrecision1());
    setCellText(row, colPrecision2, column->getPrecision2());
    setCellText(row, colScale, column->getScale());
    setCellText(row, colVector, column->getVector());
    setCellText(row, colDefault, column->getDefault());
    setCheckCell(row, colMandatory, column->getMandatory());
}

void PMPropColumns::doRowGet(int row, MVCModel* object)
{
    auto* column = qobject_cast<PMColumn*>(object);
    if (!column)
        return;
    column->setName(getCellText(row, colName).trimmed());
    column->setCode(getCellText(row, colCode).trimmed());
    const QString type = getComboCellText(row, colType).trimmed();
    // The type cell decides between the two sources. Left empty, the column takes the chosen
    // domain, and its own data type, length, precisions and scale are cleared; filled, it wins
    // over the domain, which is dropped.
    if (type.isEmpty()) {
        const int d = getComboCellIndex(row, colDomain);
        if (d >= 0 && d < listDomains.size())
            column->setDomain(qobject_cast<PMDomain*>(listDomains.at(d)));
        column->setLength(QString());
        column->setPrecision1(QString());
        column->setPrecision2(QString());
        column->setScale(QString());
        column->setDataType(QString());
    } else {
        column->setDomain(nullptr);
        column->setLength(getCellText(row, colLength).trimmed());
        column->setPrecision1(getCellText(row, colPrecision1).trimmed());
        column->setPrecision2(getCellText(row, colPrecision2).trimmed());
        column->setScale(getCellText(row, colScale).trimmed());
        column->setVector(getCellText(row, colVector).trimmed());
        if (model) {
            // The cell holds the parsed syntax, not a type name, so the type is found by parsing
            // each syntax again; the first match gives its first list name. With no match the data
            // type is left alone, which keeps a stored type unknown to the grammar.
            for (PMDataType* t : model->getDataTypes()) {
                QString syntax = t->stringSyntax;
                if (model->parseDataType(syntax) == type) {
                    column->setDataType(t->listNames.value(0));
                    break;
                }
            }
        }
    }
    column->setDefault(getCellText(row, colDefault).trimmed());
    column->setMandatory(getCheckCell(row, colMandatory));
    // Comes last, when the column already holds all the values of the row.
    column->doUsedByApply();
}

void PMPropColumns::slotNew()
{
    auto* table = qobject_cast<PMTableBase*>(getOwner());
    if (!table)
        return;
    // When the table gives no new column, no row is added.
    if (PMColumn* column = table->getNewColumn())
        doRowAppend(column, true);
}

void PMPropColumns::slotDelete()
{
    auto* owner = qobject_cast<PMTableBase*>(getOwner());
    const int row = getRowNumStrict();
    auto* column = qobject_cast<PMColumn*>(getModel(row));
    if (owner && column) {
        MVCPropTable* keys = tabGrid(this, tr("Keys"));
        MVCPropTable* indexes = tabGrid(this, tr("Indexes"));
        QStringList users;
        // Collects one line of text for each user, such as "index ix1" or "foreign key fk1 of
        // table orders", for the question below.
        for (MVCModel* user : owner->getColumnUsers(column)) {
            auto* key = qobject_cast<PMKey*>(user);
            // A key or an index of this table deleted on its tab meanwhile goes anyway.
            MVCPropTable* grid = key ? keys : indexes;
            // Only users belonging to this table can be skipped, and only when their tab was
            // found: a missing row there means the user has been deleted in the dialog. Without
            // the tab they still count.
            if (user->getParent() == owner && grid && grid->getRow(user) < 0)
                continue;
            if (!key)
                users << tr("index %1").arg(user->getName());
            else if (key->getParent() == owner)
                users << tr("key %1").arg(user->getName());
            else
                users << tr("foreign key %1 of table %2").arg(user->getName(), key->getParent()->getName());
        }
        // With no users the question is skipped. Any answer but Yes leaves everything as it was,
        // and No is the default. Both texts go in through one arg call, so a "%2" in a column name
        // is not taken for a place mark.
        if (!users.isEmpty()
            && ModalSeam::question(this, tr("Delete Column"),
                   tr("Column %1 is used by:\n\n%2\n\nDelete it and take it out of them? A key or an index "
                      "left without columns goes with it, a foreign key with its reference.")
                       .arg(getCellText(row, colName).trimmed(), users.join(QLatin1Char('\n'))),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
    }
    MVCPropTable::slotDelete();
}

void PMPropColumns::doRowDelete(MVCModel* object)
{
    auto* owner = qobject_cast<PMTableBase*>(getOwner());
    // The column must leave its keys and indexes before the base class deletes the row's object;
    // in the other order they could still refer to it, and the pointer might no longer be usable.
    if (auto* column = qobject_cast<PMColumn*>(object); owner && column)
        owner->doTakeOutColumn(column);
    MVCPropTable::doRowDelete(object);
}
