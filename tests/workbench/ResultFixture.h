// Helpers of the result tests: a result source filled as the query thread fills it, by sending it
// the thread's events.
#pragma once

#include "SQLThreadEvents.h"
#include "SQLThreadSource.h"

#include <QCoreApplication>

namespace resultfixture {

// A header with each column's order (SQLDataSource::ColumnOrder) and the product's form of binary
// values (SQLValueText::BinaryForm), as the query thread sends them.
inline void sendHeader(
    SQLThreadSource& source, const QStringList& names, const QVector<int>& orders = {}, int binaryForm = 0)
{
    HeaderInfoEvent header(names, int(names.size()), nullptr, orders, binaryForm);
    QCoreApplication::sendEvent(&source, &header);
}

inline void sendPage(SQLThreadSource& source, int firstRow, const QList<QVariantList>& rows)
{
    QVector<QVariant> cells;
    for (const QVariantList& row : rows)
        cells += QVector<QVariant>(row.cbegin(), row.cend());
    PageEvent page(std::move(cells), firstRow, nullptr);
    QCoreApplication::sendEvent(&source, &page);
}

inline void sendRows(SQLThreadSource& source, int rows, bool complete)
{
    RowsEvent event(rows, complete);
    QCoreApplication::sendEvent(&source, &event);
}

// A whole result: header, one page, the final rows count.
inline void fill(SQLThreadSource& source, const QStringList& names, const QList<QVariantList>& rows,
    const QVector<int>& orders = {}, int binaryForm = 0)
{
    sendHeader(source, names, orders, binaryForm);
    sendPage(source, 0, rows);
    sendRows(source, int(rows.size()), true);
}

} // namespace resultfixture
