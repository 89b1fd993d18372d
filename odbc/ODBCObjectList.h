// An intrusive doubly linked list of ODBC wrapper objects: it keeps no nodes of its own but uses the
// pPrev/pNext links inside the objects, so an object is in at most one list.
#pragma once

class ODBCObject;

class ODBCObjectList
{
public:
    ODBCObjectList() = default;
    virtual ~ODBCObjectList();

    ODBCObjectList(const ODBCObjectList&) = delete;
    ODBCObjectList& operator=(const ODBCObjectList&) = delete;

    // Links p at the end (a null p is ignored).
    void doAppend(ODBCObject* p);
    // Links p at the front (a null p is ignored).
    void doPrepend(ODBCObject* p);
    // Unlinks p, a member of this list, and deletes it when the list owns its objects.
    void doRemove(ODBCObject* p);
    // Removes the first object until the list is empty.
    void doClear();

    bool bAutoDelete = false; // the list deletes each object it removes
    ODBCObject* pFirst = nullptr;
    ODBCObject* pLast = nullptr;
};
