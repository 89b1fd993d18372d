// The texts of result values: the short display text of the result grid (markers in place of long
// texts and large binary values) and the whole value as the exports and the run to a file write
// it, with the field forms of the export formats.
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

    // The grid's text of a value: a byte array of fewer than 20 bytes as upper-case hexadecimal
    // digits (an empty text, not a null one, when it has none), a larger one or a picture as "[BINARY]", any other
    // value as its text, or "[TEXT]" when that is longer than 40 characters. NULL and invalid
    // values give a null text.
    static QString getDisplayText(const QVariant& value);
    // The whole value: binary values in upper-case hexadecimal digits, NULL as a null text.
    static QString getFullText(const QVariant& value);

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
