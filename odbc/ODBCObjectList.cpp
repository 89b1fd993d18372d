/*
 * Relinks the objects through their own pPrev and pNext, without allocating or locking, so callers
 * that share a list between threads must hold a lock of their own.
 */
#include "ODBCObjectList.h"

#include "ODBCObject.h"

ODBCObjectList::~ODBCObjectList()
{
    doClear();
}

void ODBCObjectList::doAppend(ODBCObject* p)
{
    if (!p)
        return;
    p->pNext = nullptr;
    p->pPrev = pLast;
    if (pLast)
        pLast->pNext = p;
    pLast = p;
    if (!pFirst)
        pFirst = p;
}

void ODBCObjectList::doPrepend(ODBCObject* p)
{
    if (!p)
        return;
    p->pPrev = nullptr;
    p->pNext = pFirst;
    if (pFirst)
        pFirst->pPrev = p;
    pFirst = p;
    if (!pLast)
        pLast = p;
}

void ODBCObjectList::doRemove(ODBCObject* p)
{
    if (!p)
        return;
    if (p->pPrev)
        p->pPrev->pNext = p->pNext;
    if (p->pNext)
        p->pNext->pPrev = p->pPrev;
    if (pFirst == p)
        pFirst = p->pNext;
    if (pLast == p)
        pLast = p->pPrev;
    // Last, since the neighbours and both ends are found through p's links.
    if (bAutoDelete)
        delete p;
}

void ODBCObjectList::doClear()
{
    while (pFirst) {
        ODBCObject* p = pFirst;
        doRemove(p);
        // doRemove leaves p's own links as they were; they are reset here only when p still
        // exists.
        if (!bAutoDelete) {
            p->pPrev = nullptr;
            p->pNext = nullptr;
        }
    }
}
