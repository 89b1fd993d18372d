// PMInherit: the conversion into a logical inheritance link.
#include "PMInherit.h"

#include "LMInheritanceLink.h"
#include "PMLogical.h"

bool PMInherit::doSave(LMInheritanceLink* link)
{
    PMLogical::doSaveLink(this, link, getDescription(), getAnnotation());
    return true;
}
