/*
 * Reads a statement's rows into memory once and then renders them into one of three stacked
 * widgets: a table, an HTML browser or a plain text editor that serves both text formats.
 * slotResult does this in order: clear, fetch the names and rows, fill the widget for the current
 * format, raise it, and report a cut. Format, row limit, name row and delimiter are read at that
 * moment, so they have to be set before the result arrives. getText later reads back from
 * whichever widget is raised.
 */
#include "FGWSQLResultArea.h"

#include "OdixStatement.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

FGWSQLResultArea::FGWSQLResultArea(QWidget* parent, const char* name)
    : QWidget(parent)
    , pstack(new QStackedWidget(this))
    , ptableGrid(new QTableWidget(pstack))
    , pbrowserHTML(new QTextBrowser(pstack))
    , ptextPlain(new QPlainTextEdit(pstack))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    ptableGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ptextPlain->setReadOnly(true);
    ptextPlain->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Padded columns line up only in a fixed-width font; the style hint makes Qt choose another
    // such font where this family is absent.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    ptextPlain->setFont(fixed);
    pstack->addWidget(ptableGrid);
    pstack->addWidget(pbrowserHTML);
    pstack->addWidget(ptextPlain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pstack);
}

// An unknown format falls back to the grid. A result already on screen is not rendered again; the
// new format applies from the next slotResult.
void FGWSQLResultArea::setResultFormat(int format)
{
    nResultFormat = (format >= formatGrid && format <= formatDelimited) ? format : formatGrid;
}

// Empties all three widgets, since an earlier result may be in a different one from the next. The
// raised page stays raised.
void FGWSQLResultArea::slotClear()
{
    ptableGrid->clear();
    ptableGrid->setRowCount(0);
    ptableGrid->setColumnCount(0);
    pbrowserHTML->clear();
    ptextPlain->clear();
}

void FGWSQLResultArea::slotResult(OdixStatement* pstatement)
{
    // Clearing comes before the null check, so a null statement leaves an empty area instead of
    // the old result.
    slotClear();
    if (!pstatement)
        return;
    const int nColumns = pstatement->getColumnCount();
    QStringList names;
    // Statement columns are numbered from 1, while the lists built here count from 0.
    for (int n = 1; n <= nColumns; ++n)
        names.append(pstatement->getColumnName(n));
    QList<QStringList> rows;
    bool bCut = false;
    // The limit is tested after a successful fetch, so one row beyond it is read and discarded to
    // learn whether more exist. With a limit of 1000, a result of exactly 1000 rows ends on the
    // failed fetch and gives no warning, while 1001 rows set bCut.
    while (ODBCSucceeded(pstatement->getFetch())) {
        if (nMaxRows > 0 && rows.size() >= nMaxRows) {
            bCut = true;
            break;
        }
        QStringList row;
        for (int n = 1; n <= nColumns; ++n)
            row.append(pstatement->getColumnText(n, true, true));
        rows.append(row);
    }

    switch (nResultFormat) {
    case formatHTML: {
        QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
        auto line = [&](const QStringList& cells, const char* tag) {
            html += QStringLiteral("<tr>");
            // Escaping keeps characters such as "<" and "&" in the data visible as text. Tag and
            // cell go into a single arg() call, so a "%1" inside a cell is not taken for a
            // placeholder.
            for (const QString& cell : cells)
                html += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), cell.toHtmlEscaped());
            html += QStringLiteral("</tr>");
        };
        if (bFirstRowAsNames)
            line(names, "th");
        for (const QStringList& row : std::as_const(rows))
            line(row, "td");
        html += QStringLiteral("</table>");
        pbrowserHTML->setHtml(html);
        pstack->setCurrentWidget(pbrowserHTML);
        break;
    }
    case formatText:
    case formatDelimited: {
        // Works on a copy so that the names can be put in front as an ordinary line and take part
        // in the width calculation.
        QList<QStringList> lines = rows;
        if (bFirstRowAsNames)
            lines.prepend(names);
        QStringList out;
        if (nResultFormat == formatDelimited) {
            for (const QStringList& cells : std::as_const(lines))
                out.append(cells.join(stringDelimiter));
        } else {
            // Each column gets the width of its longest cell. The lines (a, xyz) and (abc, b) give
            // widths 3 and 3, and so the texts "a   xyz" and "abc b".
            QList<int> widths(nColumns, 0);
            for (const QStringList& cells : std::as_const(lines))
                for (int n = 0; n < nColumns; ++n)
                    widths[n] = qMax(widths[n], int(cells.value(n).size()));
            for (const QStringList& cells : std::as_const(lines)) {
                QString text;
                for (int n = 0; n < nColumns; ++n)
                    text += cells.value(n).leftJustified(widths[n])
                        + (n + 1 < nColumns ? QStringLiteral(" ") : QString());
                // Removes the padding after the last cell, and with it any spaces that the cell's
                // own text ended in.
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                out.append(text);
            }
        }
        ptextPlain->setPlainText(out.join(QLatin1Char('\n')));
        pstack->setCurrentWidget(ptextPlain);
        break;
    }
    default: {
        // The column count has to be set before the labels, because the table only labels columns
        // it already has.
        ptableGrid->setColumnCount(nColumns);
        ptableGrid->setHorizontalHeaderLabels(names);
        ptableGrid->horizontalHeader()->setVisible(bFirstRowAsNames);
        ptableGrid->setRowCount(int(rows.size()));
        // The table takes ownership of each item and deletes it on the next clear().
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < nColumns; ++c)
                ptableGrid->setItem(r, c, new QTableWidgetItem(rows.at(r).value(c)));
        ptableGrid->resizeColumnsToContents();
        pstack->setCurrentWidget(ptableGrid);
        break;
    }
    }
    if (bCut)
        emit signalMessage(QStringLiteral("WARNING"), tr("Only the first %1 rows are shown.").arg(nMaxRows));
}

// Goes by the raised widget and not by nResultFormat, which may have been changed since the result
// was rendered.
QString FGWSQLResultArea::getText() const
{
    if (pstack->currentWidget() == pbrowserHTML)
        return pbrowserHTML->toPlainText();
    if (pstack->currentWidget() == ptextPlain)
        return ptextPlain->toPlainText();
    QStringList lines;
    // isHidden() tells whether the header was switched off explicitly. isVisible() would also be
    // false while the whole area is not on screen, and the names would then be missing from the
    // text.
    if (!ptableGrid->horizontalHeader()->isHidden()) {
        QStringList names;
        for (int c = 0; c < ptableGrid->columnCount(); ++c)
            names.append(ptableGrid->horizontalHeaderItem(c) ? ptableGrid->horizontalHeaderItem(c)->text()
                                                             : QString());
        lines.append(names.join(QLatin1Char('\t')));
    }
    for (int r = 0; r < ptableGrid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ptableGrid->columnCount(); ++c)
            cells.append(ptableGrid->item(r, c) ? ptableGrid->item(r, c)->text() : QString());
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}
