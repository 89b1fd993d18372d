#include "ODBCObject.h"

#include <mutex>

namespace {

// Guards every parent's list of children: objects of one tree may be made and deleted from
// several threads (a connection's statements from a worker thread and from the GUI thread).
std::mutex& treeMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

ODBCObject::ODBCObject(ODBCObject* pParent)
    : pParent(pParent)
{
    if (pParent) {
        std::lock_guard<std::mutex> lock(treeMutex());
        pParent->listChildren.doAppend(this);
    }
}

ODBCObject::~ODBCObject()
{
    doDeleteChildren();
    if (pParent) {
        std::lock_guard<std::mutex> lock(treeMutex());
        pParent->listChildren.doRemove(this);
    }
}

void ODBCObject::doDeleteChildren()
{
    // Each child's destructor unlinks it from this list.
    for (;;) {
        ODBCObject* pChild = nullptr;
        {
            std::lock_guard<std::mutex> lock(treeMutex());
            pChild = listChildren.pFirst;
        }
        if (!pChild)
            break;
        delete pChild;
    }
}
