// The failures of the SQL editor window's runs: a run without a connection (SQLException), and a
// query thread that did not end in time after a stop (SQLThreadException).
#pragma once

#include "MVCException.h"

class SQLException : public MVCException
{
public:
    using MVCException::MVCException;
};

class SQLThreadException : public MVCException
{
public:
    using MVCException::MVCException;
};
