// The writers of the result grid's exports: CSV, TSV, an HTML table and an XML document of the
// rows a grid model shows, in the grid's order, numbered from 1, each file in UTF-8 with "\n"
// between lines.
//
// The exports write whole values (binary values in their product's form, NULL as an empty field),
// never the grid's "[TEXT]" and "[BINARY]" markers. CSV fields are quoted with
// inner quotes doubled; TSV fields escape backslash, tab, line feed and carriage return; HTML
// escapes its texts; XML element names are made valid from the column labels and a label that
// had to change is kept in the attribute "label". While a result is still loading, only the rows
// that have arrived are written, and the writer says so.
#pragma once

#include <QCoreApplication>
#include <QString>

class QIODevice;
class SQLTableModel;

class SQLTableExport
{
    Q_DECLARE_TR_FUNCTIONS(SQLTableExport)
public:
    enum Format
    {
        CSV = 0,
        TSV = 1,
        HTML = 2,
        XML = 3
    };

    struct Outcome
    {
        bool written = false;
        int rows = 0;
        // The result had not delivered all its rows: only `rows` were written.
        bool partial = false;
        QString error;
    };

    // The file chooser's filter and the extension of a format.
    static QString getFilter(Format format);
    static QString getExtension(Format format);
    // The name as the user gave it, with the format's extension when its second "."-separated
    // section is empty (a name without any ".", or one ending in ".").
    static QString getFileName(const QString& name, Format format);

    static Outcome doWrite(const SQLTableModel& model, Format format, QIODevice* device);
    // Writes the file atomically; on failure the file that was there stays.
    static Outcome doWriteFile(const SQLTableModel& model, Format format, const QString& fileName);
};
