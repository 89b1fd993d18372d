// A normal entity of the logical model: a thing of the domain, which becomes a table of its own.
#pragma once

#include "LMEntityBase.h"

class LMEntityNormal : public LMEntityBase
{
    Q_OBJECT

public:
    LMEntityNormal(const QPoint& point, LMModel* model);
    ~LMEntityNormal() override;
};
