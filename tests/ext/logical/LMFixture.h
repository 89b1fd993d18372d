// Helpers of the logical-model tests: entities at given places and lines glued between them.
#pragma once

#include "DLine.h"
#include "DRectangle.h"
#include "LMModel.h"

namespace lmfixture {

// An entity of kind T with an identifier of the model, at `r` and named `name`.
template<typename T> T* entityAt(LMModel* model, const QRect& r, const QString& name)
{
    T* e = new T(r.topLeft(), model);
    e->setOID(model->getNextOID(true));
    e->setGeometry(r);
    e->setName(name);
    return e;
}

// A line of kind T from the box `from` to the box `to`, glued at both ends, which stop at the
// boxes' outlines.
template<typename T> T* lineBetween(LMModel* model, DRectangle* from, DRectangle* to, const QString& name)
{
    T* l = new T(from->boundingRect().center(), model);
    l->setOID(model->getNextOID(true));
    l->setName(name);
    l->moveHandleBy(l->getHandleEnd(), to->boundingRect().center() - from->boundingRect().center());
    for (DLine::enumEOL end : {DLine::eolBegin, DLine::eolEnd})
        l->setTruncate(end, true);
    from->glue(l->getHandleBegin());
    to->glue(l->getHandleEnd());
    return l;
}

} // namespace lmfixture
