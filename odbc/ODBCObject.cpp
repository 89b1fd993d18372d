#include "ODBCObject.h"

ODBCObject::ODBCObject(ODBCObject* pParent)
    : pParent(pParent)
{
    if (pParent)
        pParent->listChildren.doAppend(this);
}

ODBCObject::~ODBCObject()
{
    // Each child's destructor unlinks it from this list.
    while (listChildren.pFirst)
        delete listChildren.pFirst;
    if (pParent)
        pParent->listChildren.doRemove(this);
}
