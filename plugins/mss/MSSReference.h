// The reference line of a SQL Server model: the generic line under its own class name, which
// names its element in the model file ("MSSReference").
#pragma once

#include "PMReference.h"

class MSSModel;

class MSSReference : public PMReference
{
    Q_OBJECT
public:
    MSSReference(const QPoint& point, MSSModel* model, const char* name);
    ~MSSReference() override;
};
