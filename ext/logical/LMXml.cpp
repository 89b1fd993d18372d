#include "LMXml.h"

#include "MVCModel.h"

void LMXml::setLongText(QDomElement& element, const QString& name, const QString& text)
{
    if (text.isEmpty())
        return;
    unsigned long size = 0;
    element.setAttribute(name, MVCModel::getEncoded(text, &size));
    element.setAttribute(name + QStringLiteral("Size"), QString::number(size));
}

QString LMXml::getLongText(const QDomElement& element, const QString& name, const QString& fallback)
{
    const QString sizeName = name + QStringLiteral("Size");
    if (!element.hasAttribute(name) || !element.hasAttribute(sizeName))
        return fallback;
    return MVCModel::getDecoded(element.attribute(name), element.attribute(sizeName).toULong());
}

void LMXml::setText(QDomElement& element, const QString& name, const QString& text)
{
    if (!text.isEmpty())
        element.setAttribute(name, text);
}

void LMXml::setFlag(QDomElement& element, const QString& name, bool on)
{
    if (on)
        element.setAttribute(name, QStringLiteral("1"));
}

bool LMXml::getFlag(const QDomElement& element, const QString& name, bool fallback)
{
    if (!element.hasAttribute(name))
        return fallback;
    return element.attribute(name).toInt() != 0;
}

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
    object->doUsesPendingAdd(element.attribute(QStringLiteral("Class")),
        element.attribute(QStringLiteral("Name")),
        element.attribute(QStringLiteral("Path"), QStringLiteral("0")));
    return true;
}
