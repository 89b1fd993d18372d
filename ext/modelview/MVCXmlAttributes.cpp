/*
 * Keeps optional attributes out of the element while they hold nothing: the setters skip an empty
 * text or a cleared flag, leaving the element as it was, and getLongText and getFlag give back the
 * caller's fallback when the attribute is absent.
 */
#include "MVCXmlAttributes.h"

#include "MVCModel.h"

namespace MVCXmlAttributes {

void setLongText(QDomElement& element, const QString& name, const QString& text)
{
    if (text.isEmpty())
        return;
    unsigned long size = 0;
    // getEncoded also fills size, which getLongText has to hand back to getDecoded.
    element.setAttribute(name, MVCModel::getEncoded(text, &size));
    element.setAttribute(name + QStringLiteral("Size"), QString::number(size));
}

QString getLongText(const QDomElement& element, const QString& name, const QString& fallback)
{
    const QString sizeName = name + QStringLiteral("Size");
    if (!element.hasAttribute(sizeName) || !element.hasAttribute(name))
        return fallback;
    return MVCModel::getDecoded(element.attribute(name), element.attribute(sizeName).toULong());
}

void setText(QDomElement& element, const QString& name, const QString& text)
{
    if (!text.isEmpty())
        element.setAttribute(name, text);
}

void setFlag(QDomElement& element, const QString& name, bool on)
{
    if (on)
        element.setAttribute(name, QStringLiteral("1"));
}

bool getFlag(const QDomElement& element, const QString& name, bool fallback)
{
    if (!element.hasAttribute(name))
        return fallback;
    // toInt gives 0 for a text that is no number, so "true" reads as false.
    return element.attribute(name).toInt() != 0;
}

bool hasText(const QDomElement& element, const QString& name)
{
    return !element.attribute(name).isEmpty();
}

} // namespace MVCXmlAttributes
