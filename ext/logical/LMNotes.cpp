/*
 * Writes and reads the two notes under the same attribute names; the saving and loading methods of
 * derived classes call this pair.
 */
#include "LMNotes.h"

#include "LMXml.h"

void LMNotes::saveNotes(QDomElement& element) const
{
    LMXml::setLongText(element, QStringLiteral("Description"), stringDescription);
    LMXml::setLongText(element, QStringLiteral("Annotation"), stringAnnotation);
}

void LMNotes::loadNotes(const QDomElement& element)
{
    stringDescription = LMXml::getLongText(element, QStringLiteral("Description"), stringDescription);
    stringAnnotation = LMXml::getLongText(element, QStringLiteral("Annotation"), stringAnnotation);
}
