// Builders for the Oracle plug-in's tests, beside the physical model's own (PMFixture.h).
#pragma once

#include "DebugLines.h"
#include "ORAModel.h"
#include "PMFixture.h"

#include <QStringList>

namespace orafixture {

using pmfixture::index;
using pmfixture::key;
using pmfixture::table;

// A column: the arguments first (length and both precisions as given), then the type.
inline PMColumn* column(PMTableBase* table, const QString& name, const QString& type,
    const QString& length = QString(), const QString& scale = QString(), bool mandatory = false)
{
    PMColumn* c = table->getNewColumn();
    c->setName(name);
    c->setLength(length);
    c->setPrecision1(length);
    c->setScale(scale);
    c->setDataType(type);
    c->setMandatory(mandatory);
    return c;
}

// The foreign key of a new reference line from `child` to `parent` over the column pairs.
inline PMKey* foreignKey(ORAModel& model, PMTableBase* child, PMTableBase* parent, const QString& name,
    const QList<QPair<QString, QString>>& pairs)
{
    return pmfixture::reference(model, child, parent, name, pairs)->getKey();
}

} // namespace orafixture
