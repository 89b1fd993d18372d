// An associative entity of the logical model: an entity that stands for a relationship between
// other entities and carries its attributes; it becomes an ordinary table.
#pragma once

#include "LMEntityBase.h"

class LMEntityAssociative : public LMEntityBase
{
    Q_OBJECT

public:
    LMEntityAssociative(const QPoint& point, LMModel* model);
    ~LMEntityAssociative() override;
};
