// Attribute forms shared by the model files: a long text is written encoded with a companion size
// attribute (its name followed by "Size") only when it is not empty, and read only when both are
// there; a plain text is written only when it is not empty; a flag is written as "1" only when it
// is set.
#pragma once

#include <QDomElement>
#include <QString>

namespace MVCXmlAttributes {

void setLongText(QDomElement& element, const QString& name, const QString& text);
// The decoded text; `fallback` when the size attribute or the text is missing.
QString getLongText(const QDomElement& element, const QString& name, const QString& fallback);
void setText(QDomElement& element, const QString& name, const QString& text);
void setFlag(QDomElement& element, const QString& name, bool on);
// True when the attribute holds a number other than 0; `fallback` when it is missing.
bool getFlag(const QDomElement& element, const QString& name, bool fallback);
// Whether the attribute is there with a text that is not empty.
bool hasText(const QDomElement& element, const QString& name);

} // namespace MVCXmlAttributes
