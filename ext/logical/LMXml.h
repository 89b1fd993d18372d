// Attribute forms shared by the elements of the logical-model file: a long text is written encoded
// with a companion size attribute (its name followed by "Size") only when it is not empty, a flag
// as "1" only when it is set, and each object that an object uses as one "Uses" child (its class,
// name and path in the model), which the model links again after a load.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class MVCModel;

namespace LMXml {

void setLongText(QDomElement& element, const QString& name, const QString& text);
// The decoded text; `fallback` when the text or its size attribute is missing.
QString getLongText(const QDomElement& element, const QString& name, const QString& fallback);
void setText(QDomElement& element, const QString& name, const QString& text);
void setFlag(QDomElement& element, const QString& name, bool on);
// True when the attribute holds a number other than 0; `fallback` when it is missing.
bool getFlag(const QDomElement& element, const QString& name, bool fallback);

// One "Uses" child per object of `object`'s uses list, in list order, paths relative to `model`.
void saveUses(QDomDocument* doc, QDomElement& element, const MVCModel* object, MVCModel* model);
// When `element` is a "Uses" element: keeps it as a pending use of `object` and returns true.
bool loadUses(const QDomElement& element, MVCModel* object);

} // namespace LMXml
