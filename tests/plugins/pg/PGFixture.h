// Builders for the PostgreSQL plug-in's tests: a PGModel with tables, columns, keys, indexes,
// reference and inheritance lines made the way the editor and the file reader make them.
#pragma once

#include "DHandle.h"
#include "PGIndex.h"
#include "PGModel.h"
#include "PMColumn.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"

namespace pgfixture {

template<typename Table> Table* placed(Table* t, const QString& name, const QRect& box)
{
    t->setName(name);
    t->setGeometry(box);
    t->doLoadDefaults();
    return t;
}

inline PMTableNormal* table(PGModel& model, const QString& name, const QRect& box = QRect(10, 10, 160, 120))
{
    return placed(model.getNewTable(box.topLeft()), name, box);
}

inline PMTableDerived* derived(PGModel& model, const QString& name, const QRect& box = QRect(300, 10, 160, 120))
{
    return placed(model.getNewTableDerived(box.topLeft()), name, box);
}

// A column: the arguments first, then the type, as the file reader sets them.
inline PMColumn* column(PMTableBase* table, const QString& name, const QString& type, const QString& length = QString(),
    bool mandatory = false)
{
    PMColumn* c = table->getNewColumn();
    c->setName(name);
    c->setLength(length);
    c->setPrecision1(length);
    c->setDataType(type);
    c->setMandatory(mandatory);
    return c;
}

inline PGIndex* index(PMTableBase* table, const QString& name, const QStringList& columns, bool unique = false,
    const QString& method = QString())
{
    auto* i = static_cast<PGIndex*>(table->getNewIndex());
    i->setName(name);
    i->setUnique(unique);
    i->setAccessMethod(method);
    for (const QString& c : columns)
        i->getNewIndexColumn()->setName(c);
    return i;
}

// A primary (1) or unique (2) key over the named columns, bound as after a load.
inline PMKey* key(PMTableBase* table, const QString& name, int kind, const QStringList& columns)
{
    PMKey* k = table->getNewKey(name, kind, nullptr);
    for (const QString& c : columns)
        k->getNewRefExpression()->setChildColumn(c);
    k->doPostLoad(false);
    return k;
}

// A reference line from `child` to `parent` with its foreign key over the column pairs.
inline PMKey* foreignKey(PGModel& model, PMTableBase* child, PMTableBase* parent, const QString& name,
    const QList<QPair<QString, QString>>& pairs)
{
    PMReference* line = model.getNewReference(QPoint(0, 0));
    line->doLoadDefaults();
    line->setName(name);
    line->doSetUp(child, parent);
    PMKey* k = child->getNewKey(name, 4, line);
    for (const auto& pair : pairs) {
        PMRefExpression* p = k->getNewRefExpression();
        p->setChildColumn(pair.first);
        p->setParentColumn(pair.second);
        p->doPostLoad(false);
    }
    k->setForeign(true);
    return k;
}

// An inheritance line from the derived table `from` to its base table `to`.
inline PMInherit* inherit(PGModel& model, PMTableBase* from, PMTableBase* to)
{
    PMInherit* line = model.getNewInherit(QPoint(0, 0));
    DHandle* begin = line->getHandleBegin();
    DHandle* end = line->getHandleEnd();
    line->moveHandleBy(begin, from->boundingRect().center() - begin->getPoint());
    line->moveHandleBy(end, to->boundingRect().center() - end->getPoint());
    from->glue(begin);
    to->glue(end);
    return line;
}

} // namespace pgfixture
