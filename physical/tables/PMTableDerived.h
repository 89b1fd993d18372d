// A table that inherits from other tables: a table box marked by an extra vertical line, joined to
// each of its base tables by an inheritance line (PMInherit) drawn from it to the base table. It
// keeps no list of base tables: every operation walks the lines glued to it anew. The lists of
// inherited table and column names feed the dialect's script and the HTML page; a cycle of derived
// tables is reported and cut.
#pragma once

#include "PMTableBase.h"

#include <QSet>

class PMTableDerived : public PMTableBase
{
    Q_OBJECT

public:
    PMTableDerived(const QPoint& pos, PMModel* model, const char* name);
    ~PMTableDerived() override;

    using PMTableBase::getExportDescription;

    QPixmap getIcon() const override;
    // The table itself for an inheritance line, else the base table's key for the line.
    MVCModel* getProxyUses(const DObject* line) override;
    void doPaint(QPainter* painter) override;
    QTreeWidgetItem* getDependencies(QTreeWidgetItem* parent) override;
    QString getExportDescription(MVCExportHTML* exporter, bool bodyOnly) override;
    // "Table inherits from no table" when no inheritance line leads from it to a table, then the
    // rules of every table.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;

    // The names of the base tables, each once, none empty.
    virtual QStringList getInheritedTableNames();
    // `list` followed by the inherited column names (all, primary-key, foreign-key).
    virtual QStringList getInheritedColumnNames(QStringList list);
    virtual QStringList getInheritedPrimaryColumnNames(QStringList list);
    virtual QStringList getInheritedForeignColumnNames(QStringList list);

    // The base tables: the End tables of the inheritance lines that begin at this table.
    QList<PMTableBase*> getBaseTables();

private:
    // The inherited names of key kind `kind` (0 all), following derived base tables; `visiting`
    // holds the derived tables on the way, so that a cycle ends.
    QStringList getInheritedNames(QStringList list, int kind, QSet<PMTableDerived*>& visiting);
};
