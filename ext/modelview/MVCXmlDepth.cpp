/*
 * Counts the open elements while streaming over the text, without building a tree, and words the
 * refusal for the user.
 */
#include "MVCXmlDepth.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

bool MVCXmlDepth::exceeds(const QByteArray& content, int limit)
{
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // With limit 2, c inside b inside a raises depth to 3 and ends the pass; siblings do
            // not add up.
            if (++depth > limit)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

QString MVCXmlDepth::getMessage(const QString& fileName)
{
    return QCoreApplication::translate(
               "MVCXmlDepth", "Invalid file format.\nThe elements of the file are nested deeper than %1 levels.")
               .arg(defaultLimit)
        + QStringLiteral("\n\n") + fileName;
}
