// The Qt-aware ODBC statement of the widget library: an ODBC statement on an OdixConnection with
// the catalog calls and column values in Qt texts, and the split of the qualified object names
// that reverse engineering hands around ("name", "schema.name", "catalog.schema.name",
// "catalog..name").
#pragma once

#include "ODBCStatement.h"

#include <QString>

class OdixConnection;

class OdixStatement : public ODBCStatement
{
public:
    explicit OdixStatement(OdixConnection* connection);
    ~OdixStatement() override;

    // Splits a qualified name into its catalog, schema and object parts (empty when absent):
    // one part is the object; two are schema and object; three or more are catalog, schema and
    // the rest as the object. Any output may be null.
    static void getParsedFilter(const QString& filter, QString* catalog, QString* schema, QString* object);

    using ODBCStatement::getColumns;
    // The columns catalog (SQLColumns) of the table or view `table` in `schema` and `catalog`;
    // an empty catalog or schema is not passed. The schema and table names are sent as search
    // patterns with their "_" and "%" escaped, so that they match only themselves; `column` is a
    // pattern as it stands (empty: every column).
    SQLRETURN getColumns(const QString& catalog, const QString& schema, const QString& table, const QString& column);
    // The text of result column `column` (1-based) of the current row; a null text for NULL.
    QString getString(int column);

private:
    OdixConnection* pOdixConnection;
};
