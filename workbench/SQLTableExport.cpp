/*
 * Turns the rows of a grid model into a text file in one of four formats. doWriteFile opens the
 * file and passes its device to doWrite, which fixes the list of rows first and then runs the
 * writer of the format over it. The writers take labels and cell texts through the model, so a
 * sorted grid is exported as sorted. Success is settled in two stages: the stream must have taken
 * all the text, and then the file must commit.
 */
#include "SQLTableExport.h"

#include "FileWriter.h"
#include "SQLDataSource.h"
#include "SQLTableModel.h"
#include "SQLValueText.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QTextStream>

#include <functional>

namespace {

// The grid rows to write: those whose row has arrived, in the grid's order.
QVector<int> getRows(const SQLTableModel& model, bool* partial)
{
    // The result holds grid positions, not source rows, because the model maps them again when a
    // text is read. After a sort, rows still to come can stand anywhere, so the whole grid is
    // scanned: with 3 of 5 rows loaded and the source order 4, 0, 2, 1, 3, grid rows 1, 2 and 3
    // are kept.
    const SQLDataSource* source = model.getSource();
    const int rows = std::min(model.rowCount(), source->numRows());
    const int arrived = source->getIsComplete() ? rows : std::min(rows, source->getRowsLoaded());
    *partial = !source->getIsComplete();
    QVector<int> out;
    out.reserve(arrived);
    for (int r = 0; r < rows; ++r) {
        if (model.getSourceRow(r) < arrived)
            out.append(r);
    }
    return out;
}

QString getFull(const SQLTableModel& model, int row, int col)
{
    return model.getFullText(row, col);
}

QStringList getLabels(const SQLTableModel& model)
{
    QStringList labels;
    for (int c = 0; c < model.columnCount(); ++c)
        labels << model.headerData(c, Qt::Horizontal).toString();
    return labels;
}

// CSV and TSV: a header line, then a line for each row holding its number and its values.
void writeDelimited(QTextStream& out, const SQLTableModel& model, const QVector<int>& rows, QChar separator,
    const QString& firstHeaderField, const std::function<QString(const QString&)>& field)
{
    const QStringList labels = getLabels(model);
    out << field(firstHeaderField);
    for (const QString& label : labels)
        out << separator << field(label);
    // Counts the rows written, not grid positions, so the numbers have no gaps where rows were
    // left out.
    int number = 0;
    for (const int row : rows) {
        // The line break comes before each row, so the text ends without one, and an empty result
        // is the header line alone.
        out << '\n' << field(QString::number(++number));
        for (int c = 0; c < labels.size(); ++c)
            out << separator << field(getFull(model, row, c));
    }
}

void writeHtml(QTextStream& out, const SQLTableModel& model, const QVector<int>& rows)
{
    const QStringList labels = getLabels(model);
    out << "<head> \n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf8\" /> \n</head> \n";
    out << "<TABLE BORDER=\"1\">\n  <TR><TD>Row</TD>";
    // Labels are escaped like values, since a column name may contain characters such as "<" or
    // "&".
    for (const QString& label : labels)
        out << "<TD>" << SQLValueText::getHtmlText(label) << "</TD>";
    out << "</TR>";
    int number = 0;
    for (const int row : rows) {
        out << "\n<TR><TD>" << ++number << "</TD>";
        for (int c = 0; c < labels.size(); ++c)
            out << "<TD>" << SQLValueText::getHtmlText(getFull(model, row, c)) << "</TD>";
        out << "</TR>";
    }
    out << "</TABLE>\n";
}

void writeXml(QTextStream& out, const SQLTableModel& model, const QVector<int>& rows)
{
    const QStringList labels = getLabels(model);
    // Names are worked out once per column and used by position. Columns with equal labels give
    // repeated elements within a row, told apart by their order.
    QStringList names;
    for (const QString& label : labels)
        names << SQLValueText::getXmlName(label);
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("RowData"));
    doc.appendChild(root);
    for (const int row : rows) {
        QDomElement rowElement = doc.createElement(QStringLiteral("Row"));
        root.appendChild(rowElement);
        for (int c = 0; c < labels.size(); ++c) {
            QDomElement value = doc.createElement(names.at(c));
            if (names.at(c) != labels.at(c))
                value.setAttribute(QStringLiteral("label"), labels.at(c));
            // A text node takes the raw text: QDomDocument escapes it when the document is turned
            // into a string.
            value.appendChild(doc.createTextNode(getFull(model, row, c)));
            rowElement.appendChild(value);
        }
    }
    // The whole document is built in memory before anything reaches the stream, so a large result
    // needs room for its tree and its text.
    out << doc.toString(1);
}

} // namespace

QString SQLTableExport::getFilter(Format format)
{
    return QStringLiteral("File ( *%1)").arg(getExtension(format));
}

QString SQLTableExport::getExtension(Format format)
{
    switch (format) {
    case CSV:
        return QStringLiteral(".csv");
    case TSV:
        return QStringLiteral(".tsv");
    case HTML:
        return QStringLiteral(".html");
    case XML:
        return QStringLiteral(".xml");
    }
    // Reached only by a number outside the enum, which gets an empty extension.
    return QString();
}

QString SQLTableExport::getFileName(const QString& name, Format format)
{
    // An extension the user typed wins over the format: for CSV, "report" becomes "report.csv" but
    // "report.txt" stays.
    if (name.section(QLatin1Char('.'), 1, 1).isEmpty())
        return name + getExtension(format);
    return name;
}

SQLTableExport::Outcome SQLTableExport::doWrite(const SQLTableModel& model, Format format, QIODevice* device)
{
    Outcome outcome;
    // The row list also sets `partial`, which is true while the source is incomplete, even if the
    // list leaves out no grid row.
    const QVector<int> rows = getRows(model, &outcome.partial);
    outcome.rows = int(rows.size());
    QTextStream out(device);
    out.setEncoding(QStringConverter::Utf8);
    switch (format) {
    case CSV:
        writeDelimited(out, model, rows, QLatin1Char(','), QStringLiteral("0"), &SQLValueText::getCsvField);
        break;
    case TSV:
        writeDelimited(out, model, rows, QLatin1Char('\t'), QString(), &SQLValueText::getTsvField);
        break;
    case HTML:
        writeHtml(out, model, rows);
        break;
    case XML:
        writeXml(out, model, rows);
        break;
    }
    // QTextStream buffers, so a failed write may show only here. Without the flush, the status
    // could still be Ok with text not yet on the device.
    out.flush();
    outcome.written = out.status() == QTextStream::Ok;
    if (!outcome.written)
        outcome.error = device->errorString();
    return outcome;
}

SQLTableExport::Outcome SQLTableExport::doWriteFile(
    const SQLTableModel& model, Format format, const QString& fileName)
{
    FileWriter file(fileName);
    if (!file.open()) {
        // A fresh outcome already says not written, with 0 rows.
        Outcome outcome;
        outcome.error = file.getErrorString();
        return outcome;
    }
    Outcome outcome = doWrite(model, format, file.getDevice());
    if (!outcome.written) {
        // A failed write is cancelled, never committed, and the file writer's error text replaces
        // the one doWrite took from the device.
        file.cancelFailed();
        outcome.error = file.getErrorString();
    } else if (!file.commit()) {
        // doWrite had reported success, so the flag is taken back here. `rows` and `partial` keep
        // their values, so callers must check `written` first.
        outcome.written = false;
        outcome.error = file.getErrorString();
    }
    return outcome;
}
