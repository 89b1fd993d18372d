// The ODBC rule that the dialects' catalog reads share: which return codes count as success.
#pragma once

#include <sql.h>

namespace PMOdbc {

// Whether an ODBC return code counts as success (SQL_SUCCESS or SQL_SUCCESS_WITH_INFO).
inline bool getSucceeded(SQLRETURN code)
{
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}

} // namespace PMOdbc
