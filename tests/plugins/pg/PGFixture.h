// Builders for the PostgreSQL plug-in's tests, beside the physical model's own (PMFixture.h):
// columns with their first precision, indexes with an access method and foreign keys.
#pragma once

#include "PGIndex.h"
#include "PGModel.h"
#include "PMFixture.h"

namespace pgfixture {

using pmfixture::derived;
using pmfixture::inherit;
using pmfixture::key;
using pmfixture::table;

// A column: the arguments first (length and first precision alike, as the catalog reader sets
// them), then the type.
inline PMColumn* column(PMTableBase* table, const QString& name, const QString& type, const QString& length = QString(),
    bool mandatory = false)
{
    PMColumn* c = pmfixture::column(table, name, type, length);
    c->setPrecision1(length);
    c->setDataType(type);
    c->setMandatory(mandatory);
    return c;
}

inline PGIndex* index(PMTableBase* table, const QString& name, const QStringList& columns, bool unique = false,
    const QString& method = QString())
{
    auto* i = static_cast<PGIndex*>(pmfixture::index(table, name, columns, unique));
    i->setAccessMethod(method);
    return i;
}

// The foreign key of a new reference line from `child` to `parent` over the column pairs.
inline PMKey* foreignKey(PGModel& model, PMTableBase* child, PMTableBase* parent, const QString& name,
    const QList<QPair<QString, QString>>& pairs)
{
    return pmfixture::reference(model, child, parent, name, pairs)->getKey();
}

} // namespace pgfixture
