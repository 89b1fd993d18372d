// The texts of result values: the short display text that the result grid paints (markers in place
// of long texts and large binary values) and the whole value as its copy, the exports and the run
// to a file write it, with the field forms of the export formats.
#pragma once

#include <QString>
#include <QVariant>

class SQLValueText
{
public:
    // Texts longer than this show as "[TEXT]"; binary values of at least kMaxBinaryBytes bytes as
    // "[BINARY]".
    static const int kMaxTextLength = 40;
    static const int kMaxBinaryBytes = 20;

    // How a binary value is written: as its data source's own client shows it in text, bytes in
    // hexadecimal digits.
    enum BinaryForm
    {
        HexDigits = 0, // upper-case digits alone ("00FF"; none for an empty value)
        PostgreSQL = 1, // psql's: "\x" and lower-case digits ("\x00ff", "\x")
        MySQL = 2, // mariadb --binary-as-hex's: "0x" and upper-case digits ("0x00FF", "0x")
        SQLite = 3 // sqlite3's literal (its quote()): "X'00FF'", "X''"
    };
    // The form of a product, by its SQL_DBMS_NAME ("PostgreSQL", "MariaDB", "MySQL", "SQLite");
    // HexDigits for any other.
    static BinaryForm getBinaryForm(const QString& product);
    static QString getBinaryText(const QByteArray& bytes, BinaryForm form);

    // The grid's text of a value: a byte array of fewer than 20 bytes in its form, a larger one or a
    // picture as "[BINARY]", any other value as its text, or "[TEXT]" when that is longer than 40
    // characters. NULL and invalid values give a null text; an empty value an empty text, not a
    // null one.
    static QString getDisplayText(const QVariant& value, BinaryForm form = HexDigits);
    // The whole value: binary values in their form, NULL as a null text.
    static QString getFullText(const QVariant& value, BinaryForm form = HexDigits);

    // A TSV field: backslash, tab, line feed and carriage return written as "\\", "\t", "\n"
    // and "\r", so that a value never breaks its row.
    static QString getTsvField(const QString& text);
    // A field of text copied to the clipboard, as spreadsheets read tab-separated text: a text
    // holding a tab, a line break or a double quote in double quotes, a double quote inside
    // written twice; any other text as it is.
    static QString getClipboardField(const QString& text);
    // A CSV field: in double quotes, a double quote inside written twice.
    static QString getCsvField(const QString& text);
    // Text for HTML: "<", ">", "&" and '"' as entities.
    static QString getHtmlText(const QString& text);
    // A valid XML element name for a column label: characters that a name cannot hold become "_",
    // and a name that cannot begin as the label does gets "_" in front ("COUNT(*)" gives
    // "COUNT___", "1st" gives "_1st", an empty label "_").
    static QString getXmlName(const QString& label);
};
