/*
 * Looks through the prolog of an XML text for entity declarations, and words the refusal for the
 * user.
 */
#include "MVCXmlEntities.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

bool MVCXmlEntities::declares(const QByteArray& content)
{
    QXmlStreamReader reader(content);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // The reader gives the whole document type declaration as one token, so this single look
        // decides the answer.
        case QXmlStreamReader::DTD:
            // Parameter entities are not listed among the declarations: the text tells them too.
            return !reader.entityDeclarations().isEmpty()
                || reader.text().contains(QLatin1String("<!ENTITY"));
        // A document type declaration cannot follow the start of the document element.
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

QString MVCXmlEntities::getMessage(const QString& fileName)
{
    return QCoreApplication::translate("MVCXmlEntities",
               "Invalid file format.\nThe file declares entities, which files of Vantorel never hold.")
        + QStringLiteral("\n\n") + fileName;
}
