// The interface that the test plug-ins offer.
#pragma once

#include "Interface.h"

#include <QString>

class TestService : public plexa::Interface
{
public:
    virtual QString serviceName() const = 0;
};
