// Attribute forms shared by the elements of the physical-model file: a long text is written
// encoded with a companion size attribute (its name followed by "Size") only when it is not empty,
// and read only when the size attribute is there; a flag is written as "1" only when it is set.
#pragma once

#include <QDomElement>
#include <QString>

namespace PMXml {

void setLongText(QDomElement& element, const QString& name, const QString& text);
// The decoded text; `fallback` when the size attribute or the text is missing.
QString getLongText(const QDomElement& element, const QString& name, const QString& fallback);
void setText(QDomElement& element, const QString& name, const QString& text);
void setFlag(QDomElement& element, const QString& name, bool on);
// Whether the attribute is there with a text that is not empty.
bool hasText(const QDomElement& element, const QString& name);

} // namespace PMXml
