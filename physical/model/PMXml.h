// Attribute forms of the physical-model file: the model files' shared forms (MVCXmlAttributes)
// under the names the physical model's classes use.
#pragma once

#include "MVCXmlAttributes.h"

namespace PMXml {

using MVCXmlAttributes::getLongText;
using MVCXmlAttributes::hasText;
using MVCXmlAttributes::setFlag;
using MVCXmlAttributes::setLongText;
using MVCXmlAttributes::setText;

} // namespace PMXml
