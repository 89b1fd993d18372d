// Builders for the Oracle plug-in's tests, beside the physical model's own (PMFixture.h).
#pragma once

#include "ORAModel.h"
#include "PMFixture.h"

#include <QStringList>
#include <QtGlobal>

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

// Collects the debug lines written while it lives.
class DebugLines
{
public:
    DebugLines()
    {
        current = this;
        previous = qInstallMessageHandler(&DebugLines::handler);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    QStringList lines;

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (current && type == QtDebugMsg)
            current->lines << text;
    }
    static inline DebugLines* current = nullptr;
    QtMessageHandler previous;
};

} // namespace orafixture
