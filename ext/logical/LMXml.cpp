/*
 * Records the used objects by class, name and path instead of by pointer, so a load can note each
 * as pending on the object before the used one exists.
 */
#include "LMXml.h"

#include "MVCModel.h"

void LMXml::saveUses(QDomDocument* doc, QDomElement& element, const MVCModel* object, MVCModel* model)
{
    for (MVCModel* used : object->listUses) {
        QDomElement uses = doc->createElement(QStringLiteral("Uses"));
        uses.setAttribute(QStringLiteral("Path"), used->getPathString(model));
        uses.setAttribute(QStringLiteral("Class"), QString::fromLatin1(used->metaObject()->className()));
        uses.setAttribute(QStringLiteral("Name"), used->getName());
        element.appendChild(uses);
    }
}

bool LMXml::loadUses(const QDomElement& element, MVCModel* object)
{
    if (element.tagName() != QLatin1String("Uses"))
        return false;
    // An element without "Path" is passed on with "0".
    object->doUsesPendingAdd(element.attribute(QStringLiteral("Class")),
        element.attribute(QStringLiteral("Name")),
        element.attribute(QStringLiteral("Path"), QStringLiteral("0")));
    return true;
}
