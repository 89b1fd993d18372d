// The reference line of a MySQL model: the generic line, whose script is its MYKey's ALTER TABLE
// statement.
#pragma once

#include "PMReference.h"

class MYModel;

class MYReference : public PMReference
{
    Q_OBJECT
public:
    MYReference(const QPoint& point, MYModel* model);
    ~MYReference() override;
};
