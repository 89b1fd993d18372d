// Attribute forms of the logical-model file: the model files' shared forms (MVCXmlAttributes), and
// each object that an object uses as one "Uses" child (its class, name and path in the model),
// which the model links again after a load.
#pragma once

#include "MVCXmlAttributes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class MVCModel;

namespace LMXml {

using MVCXmlAttributes::getFlag;
using MVCXmlAttributes::getLongText;
using MVCXmlAttributes::setFlag;
using MVCXmlAttributes::setLongText;
using MVCXmlAttributes::setText;

// One "Uses" child per object of `object`'s uses list, in list order, paths relative to `model`.
void saveUses(QDomDocument* doc, QDomElement& element, const MVCModel* object, MVCModel* model);
// When `element` is a "Uses" element: keeps it as a pending use of `object` and returns true.
bool loadUses(const QDomElement& element, MVCModel* object);

} // namespace LMXml
