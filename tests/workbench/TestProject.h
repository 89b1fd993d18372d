// A stand-in for the main program's project class: a connection whose class name is "VTProject",
// so that its files have the project's root element.
#pragma once

#include "SQLConnection.h"

class VTProject : public SQLConnection
{
    Q_OBJECT
public:
    using SQLConnection::SQLConnection;
};
