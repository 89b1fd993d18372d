// Helpers of the tests that work on a test server's session directly: a statement executed, and
// the first value of a query's first row (a text that no value has when there is none).
#pragma once

#include "OdixConnection.h"
#include "OdixStatement.h"

namespace sessionhelpers {

inline bool execute(OdixConnection* c, const QString& sql)
{
    OdixStatement st(c);
    return ODBCSucceeded(st.slotExecute(sql, false));
}

inline QString first(OdixConnection* c, const QString& sql)
{
    OdixStatement st(c);
    if (!ODBCSucceeded(st.slotExecute(sql, false)) || !ODBCSucceeded(st.getFetch()))
        return QStringLiteral("<none>");
    return st.getColumnText(1);
}

} // namespace sessionhelpers
