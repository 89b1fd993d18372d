// The reference line of an Oracle model: the generic line under its own class name, so that its
// element in the model file is "ORAReference".
#pragma once

#include "PMReference.h"

class ORAModel;

class ORAReference : public PMReference
{
    Q_OBJECT
public:
    ORAReference(const QPoint& point, ORAModel* model);
    ~ORAReference() override;
};
