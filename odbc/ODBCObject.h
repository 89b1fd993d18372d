// Base of every ODBC wrapper object. Objects form an ownership tree: an environment owns its
// connections, a connection its statements, and deleting a parent deletes its children. Linking
// an object into its parent's list and out of it is guarded by one lock, so the objects of a tree
// may be made and deleted from several threads; walking a list of children is not guarded.
#pragma once

#include "ODBCObjectList.h"

class ODBCObject
{
public:
    explicit ODBCObject(ODBCObject* pParent);
    virtual ~ODBCObject();

    ODBCObject(const ODBCObject&) = delete;
    ODBCObject& operator=(const ODBCObject&) = delete;

    // The class name ("ODBCMessage", "ODBCEnvironment", "ODBCConnection", "ODBCStatement").
    virtual const char* getZClassName() const = 0;

    // Deletes the children. A derived class whose children call back into it (an environment
    // whose connections report to it) calls this in its own destructor, while it is whole.
    void doDeleteChildren();

    ODBCObject* pParent; // owner, null for a root (an environment, a message)
    ODBCObjectList listChildren; // the children; the list does not delete them
    ODBCObject* pPrev = nullptr; // links of the one list that holds this object
    ODBCObject* pNext = nullptr;
};
