/*
 * Draws, validates, lists and documents a table whose structure comes partly from other tables.
 * Validation, the dependency tree and the name lists all start from getBaseTables, which reads the
 * inheritance lines at each call, so a changed line takes effect without any update step. The
 * three column-name methods share one recursive walk and differ in the key kind they pass. The
 * HTML page reuses the base class's header, notes, picture and writing steps and puts the
 * inherited names before the table's own columns.
 */
#include "PMTableDerived.h"

#include "MVCExportHTML.h"
#include "PMColumn.h"
#include "PMIcons.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "PMValidator.h"

#include <QPainter>
#include <QTreeWidgetItem>

PMTableDerived::PMTableDerived(const QPoint& pos, PMModel* model, const char* name)
    : PMTableBase(pos, model, name)
{
    // Puts the icon into the cache under the key that getIcon asks for; the two strings must stay
    // equal.
    PMIcons::doCache("tableDerivedIcon", ":/TableDerived16x16.png");
}

PMTableDerived::~PMTableDerived() = default;

QPixmap PMTableDerived::getIcon() const
{
    return PMIcons::getCached("tableDerivedIcon");
}

MVCModel* PMTableDerived::getProxyUses(const DObject* line)
{
    if (line && line->inherits("PMInherit"))
        return this;
    return PMTableBase::getProxyUses(line);
}

QList<PMTableBase*> PMTableDerived::getBaseTables()
{
    return getTablesOverLines("PMInherit", DHandle::handleBegin);
}

void PMTableDerived::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMValidator validator(this, getModel(), path);
    // The second argument is the condition that triggers the message, so it is true when there is
    // no base table.
    validator.check(QStringLiteral("Table inherits from no table"), getBaseTables().isEmpty());
    PMTableBase::doValidate(kind, path);
}

void PMTableDerived::doPaint(QPainter* painter)
{
    PMTableBase::doPaint(painter);
    const int h = painter->fontMetrics().height();
    // Normalizing keeps left and top the smaller edges even if the box was stretched backwards.
    // With a left edge at 100 and a font height of 14, the extra line stands at x = 117. It is
    // drawn after the base class's painting so that the box does not cover it.
    const QRect box = getGeometry().normalized();
    painter->drawLine(box.left() + h + 3, box.top(), box.left() + h + 3, box.bottom());
}

QTreeWidgetItem* PMTableDerived::getDependencies(QTreeWidgetItem* parent)
{
    QTreeWidgetItem* item = PMTableBase::getDependencies(parent);
    if (!item)
        return nullptr;
    // Base tables are added below this table's own item, so the tree nests along the inheritance.
    // Without an item there is nothing to hang them on.
    for (PMTableBase* table : getBaseTables())
        table->getDependencies(item);
    return item;
}

QStringList PMTableDerived::getInheritedTableNames()
{
    QStringList names;
    for (PMTableBase* table : getBaseTables()) {
        const QString name = table->getName();
        // Two lines to the same base table, or two base tables of one name, give a single entry.
        // The comparison is case-sensitive, so "Orders" and "orders" both stay.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

QStringList PMTableDerived::getInheritedNames(QStringList list, int kind, QSet<PMTableDerived*>& visiting)
{
    // Reaching a table that is still on the current path means a cycle. The names gathered so far
    // are returned unchanged, and the warning is given only if the table has a model.
    if (visiting.contains(this)) {
        if (PMModel* model = getModel())
            model->doMessageGeneral(QStringLiteral("Warning"),
                tr("The derived table %1 inherits from itself over its base tables; the inheritance is "
                   "followed once.")
                    .arg(getName()));
        return list;
    }
    visiting.insert(this);
    for (PMTableBase* table : getBaseTables()) {
        // A normal table ends a branch by appending its column names; a derived one is followed
        // further with the same list and path. A base table of another kind adds nothing. Names
        // are not made unique here.
        if (qobject_cast<PMTableNormal*>(table))
            list += table->getColumnNames(kind);
        else if (PMTableDerived* derived = qobject_cast<PMTableDerived*>(table))
            list = derived->getInheritedNames(list, kind, visiting);
    }
    // Taken off again so that the set holds just the current path. If B and C both inherit from
    // derived table E, a table over B and C reaches E twice without a false cycle warning, and E's
    // inherited names are added twice.
    visiting.remove(this);
    return list;
}

QStringList PMTableDerived::getInheritedColumnNames(QStringList list)
{
    // Each call starts with an empty path; a set kept between calls could cut off tables that form
    // no cycle.
    QSet<PMTableDerived*> visiting;
    return getInheritedNames(list, 0, visiting);
}

QStringList PMTableDerived::getInheritedPrimaryColumnNames(QStringList list)
{
    QSet<PMTableDerived*> visiting;
    return getInheritedNames(list, 1, visiting);
}

QStringList PMTableDerived::getInheritedForeignColumnNames(QStringList list)
{
    QSet<PMTableDerived*> visiting;
    return getInheritedNames(list, 4, visiting);
}

QString PMTableDerived::getExportDescription(MVCExportHTML* exporter, bool bodyOnly)
{
    auto nameRow = [](const QString& name) {
        return QStringLiteral("  <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n  <TD>") + MVCExportHTML::escape(name)
            + QStringLiteral("</TD></TR>\n");
    };
    QString page = getExportHeader(exporter, bodyOnly);
    page += QStringLiteral("       <H2> Table Derived ") + MVCExportHTML::escape(getName())
        + QStringLiteral("</H2>\n       <HR>\n       <DL>\n       ") + getExportNotes(QStringLiteral("       "))
        + QStringLiteral("       </DL>\n       <P>\n       <P>\n") + getExportPicture(exporter)
        + QStringLiteral("Inherited Tables</B></TH></TR>\n");
    for (const QString& name : getInheritedTableNames())
        page += nameRow(name);
    page += QStringLiteral(
        "       </TABLE>\n       <BR>\n"
        "       <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
        "       <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n       <TH ALIGN=\"left\" COLSPAN=\"2\">\n"
        "       <B>Table Structure</B></TH></TR>\n");
    // Inherited columns appear by name alone in a single cell, while the table's own columns below
    // also show their SQL text, comment and key roles.
    for (const QString& name : getInheritedColumnNames(QStringList()))
        page += nameRow(name);
    for (MVCModel* column : getChildrenOf("PMColumn"))
        page += getExportColumnRow(static_cast<PMColumn*>(column));
    page += QStringLiteral("       </TABLE>\n");
    return doWritePage(exporter, page, bodyOnly);
}
