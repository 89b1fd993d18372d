// An inheritance link of the logical model: a line from a specialised entity (its Begin end) to
// the entity that it specialises (its End end).
#pragma once

#include "LMLink.h"

class LMInheritanceLink : public LMLink
{
    Q_OBJECT

public:
    LMInheritanceLink(const QPoint& point, LMModel* model);
    ~LMInheritanceLink() override;
};
