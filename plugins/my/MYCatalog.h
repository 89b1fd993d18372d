// The catalog reads that the MySQL classes share: one statement with text parameters, run on a
// connection, whose rows are read as texts.
//
// A table of information_schema holds nothing of its own: the server makes its rows for each
// query, from the tables of every database unless the query compares the table's own schema and
// table columns (TABLE_SCHEMA and TABLE_NAME; CONSTRAINT_SCHEMA and TABLE_NAME of
// REFERENTIAL_CONSTRAINTS and CHECK_CONSTRAINTS; EVENT_OBJECT_SCHEMA and EVENT_OBJECT_TABLE of
// TRIGGERS) with values. A column equated with another table's column does not count, so a
// query that joins tables of information_schema gives each of them its own values (the same bound
// names again) and joins them by the other columns, such as the constraint's name. On a server
// that holds thousands of tables this makes a table's read take milliseconds instead of seconds.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class OdixConnection;

namespace mycatalog {

// The rows of `sql` (prepared, with the texts of `parameters` bound to "?" in order; run directly
// when there are none), each row as the texts of its first `columns` columns. False when the
// statement could not be prepared or run.
bool getRows(OdixConnection* connection, const QString& sql, const QStringList& parameters, int columns,
    QList<QStringList>* rows);
// The same rows given to `take` one by one as they are read (a block at a time from the server), so
// that a caller that keeps only what it needs of them never holds the whole result.
bool forRows(OdixConnection* connection, const QString& sql, const QStringList& parameters, int columns,
    const std::function<void(QStringList& row)>& take);

} // namespace mycatalog
