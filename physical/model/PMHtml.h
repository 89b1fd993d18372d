// The short HTML fragments that describe a column, an index, an index column or a line on the
// pages of the documentation: the description, then a "Details" table of label and value rows.
// Every text from the model goes in escaped (MVCExportHTML::escape).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace PMHtml {

// A value cell of a flag: a centred check mark when set.
QString getFlag(bool on);
// The fragment: "<B>Description</B>", the escaped description, "<B>Details</B>" and a table with
// one row per (label, value); the values go in as given (escape them, or use getFlag).
QString getDetails(const QString& description, const QList<QPair<QString, QString>>& rows);

} // namespace PMHtml
