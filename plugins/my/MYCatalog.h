// The catalog reads that the MySQL classes share: one statement with text parameters, run on a
// connection, whose rows are read as texts.
#pragma once

#include <QString>
#include <QStringList>

class OdixConnection;

namespace mycatalog {

// The rows of `sql` (prepared, with the texts of `parameters` bound to "?" in order; run directly
// when there are none), each row as the texts of its first `columns` columns. False when the
// statement could not be prepared or run.
bool getRows(OdixConnection* connection, const QString& sql, const QStringList& parameters, int columns,
    QList<QStringList>* rows);

} // namespace mycatalog
