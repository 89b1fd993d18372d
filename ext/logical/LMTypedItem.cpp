/*
 * Keeps the common part of typed items in one XML element and tells whether the type text taken
 * from a database still matches the logical one. doSave and doLoad mirror each other under the
 * same attribute and tag names, so a field added to one needs its line in the other. The native
 * record carries copies of the logical signature and check it was taken with; getNativeTypeHolds
 * and getNativeCheckHolds compare these with the current fields when asked, so the setters have
 * nothing to invalidate.
 */
#include "LMTypedItem.h"

#include "Diagnostics.h"
#include "LMModel.h"
#include "LMPropItem.h"
#include "LMXml.h"

LMTypedItem::LMTypedItem(LMModel* model, const char* name)
    : MVCModel(model, name)
{ }

LMTypedItem::~LMTypedItem() = default;

LMModel* LMTypedItem::getModel() const
{
    return qobject_cast<LMModel*>(getParent("LMModel"));
}

namespace {

// A list of values as a child `tag` of `e` with a "Value" child (its text in "Val") for each;
// nothing for an empty list.
void saveValues(QDomDocument* doc, QDomElement& e, const QString& tag, const QStringList& values)
{
    // A missing list and an empty one read back alike in a new item, so the element can be left
    // out.
    if (values.isEmpty())
        return;
    QDomElement list = doc->createElement(tag);
    for (const QString& value : values) {
        QDomElement v = doc->createElement(QStringLiteral("Value"));
        v.setAttribute(QStringLiteral("Val"), value);
        list.appendChild(v);
    }
    e.appendChild(list);
}

// Reads the direct "Value" children in file order; one without "Val" still counts, as an empty
// string.
QStringList loadValues(const QDomElement& list)
{
    QStringList values;
    for (QDomElement v = list.firstChildElement(QStringLiteral("Value")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("Value")))
        values << v.attribute(QStringLiteral("Val"));
    return values;
}

} // namespace

QDomElement LMTypedItem::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    LMXml::setText(e, QStringLiteral("DataType"), stringDataType);
    LMXml::setText(e, QStringLiteral("Length"), stringLength);
    LMXml::setText(e, QStringLiteral("Precision1"), stringPrecision1);
    LMXml::setText(e, QStringLiteral("Precision2"), stringPrecision2);
    LMXml::setText(e, QStringLiteral("Scale"), stringScale);
    LMXml::setText(e, QStringLiteral("Minimum"), stringMinimum);
    LMXml::setText(e, QStringLiteral("Maximum"), stringMaximum);
    LMXml::setText(e, QStringLiteral("Default"), stringDefault);
    LMXml::setText(e, QStringLiteral("Format"), stringFormat);
    LMXml::setText(e, QStringLiteral("Unit"), stringUnit);
    LMXml::setFlag(e, QStringLiteral("ForceUpperCase"), bForceUpperCase);
    LMXml::setFlag(e, QStringLiteral("ForceLowerCase"), bForceLowerCase);
    LMXml::setFlag(e, QStringLiteral("RestrictModify"), bRestrictModify);
    LMXml::setLongText(e, QStringLiteral("ServerCheck"), stringServerCheck);
    LMXml::setLongText(e, QStringLiteral("ClientCheck"), stringClientCheck);
    LMXml::setLongText(e, QStringLiteral("Generated"), stringGenerated);
    LMXml::setFlag(e, QStringLiteral("Stored"), bStored);
    LMXml::setText(e, QStringLiteral("OnUpdate"), stringOnUpdate);
    // The native attributes are written only with a dialect; without one neither the native type
    // nor the native check can hold.
    if (!native.dialect.isEmpty()) {
        LMXml::setText(e, QStringLiteral("NativeDialect"), native.dialect);
        LMXml::setText(e, QStringLiteral("NativeType"), native.type);
        LMXml::setText(e, QStringLiteral("NativeLength"), native.length);
        LMXml::setText(e, QStringLiteral("NativePrecision1"), native.precision1);
        LMXml::setText(e, QStringLiteral("NativePrecision2"), native.precision2);
        LMXml::setText(e, QStringLiteral("NativeScale"), native.scale);
        LMXml::setText(e, QStringLiteral("NativeVector"), native.vector);
        LMXml::setLongText(e, QStringLiteral("NativeServerCheck"), native.serverCheck);
        LMXml::setLongText(e, QStringLiteral("NativeGenerated"), native.generated);
        LMXml::setFlag(e, QStringLiteral("Substitute"), native.substitute);
        // Saved with the native texts so that an edit of the type or check is still noticed after
        // a reload.
        LMXml::setText(e, QStringLiteral("NativeOf"), native.logicalType);
        LMXml::setLongText(e, QStringLiteral("NativeCheckOf"), native.logicalCheck);
    }
    saveNotes(e);
    // A tag of its own, since doLoad tells the two lists apart by tag name alone.
    if (!native.dialect.isEmpty())
        saveValues(doc, e, QStringLiteral("NativeValueList"), native.values);
    saveValues(doc, e, QStringLiteral("ValueList"), listValues);
    LMXml::saveUses(doc, e, this, getModel());
    return e;
}

bool LMTypedItem::doLoad(QDomElement* element)
{
    // The base result is only returned at the end: the item's own fields are read even when it is
    // false.
    const bool loaded = MVCModel::doLoad(element);
    const QDomElement& e = *element;
    // The fallback is the field's present value, so an absent attribute leaves the field as it is,
    // while one present but empty clears it.
    auto text = [&e](const char* name, const QString& fallback) {
        return e.attribute(QLatin1String(name), fallback);
    };
    stringDataType = text("DataType", stringDataType);
    stringLength = text("Length", stringLength);
    stringPrecision1 = text("Precision1", stringPrecision1);
    stringPrecision2 = text("Precision2", stringPrecision2);
    stringScale = text("Scale", stringScale);
    stringMinimum = text("Minimum", stringMinimum);
    stringMaximum = text("Maximum", stringMaximum);
    stringDefault = text("Default", stringDefault);
    stringFormat = text("Format", stringFormat);
    stringUnit = text("Unit", stringUnit);
    bForceUpperCase = LMXml::getFlag(e, QStringLiteral("ForceUpperCase"), bForceUpperCase);
    bForceLowerCase = LMXml::getFlag(e, QStringLiteral("ForceLowerCase"), bForceLowerCase);
    bRestrictModify = LMXml::getFlag(e, QStringLiteral("RestrictModify"), bRestrictModify);
    stringServerCheck = LMXml::getLongText(e, QStringLiteral("ServerCheck"), stringServerCheck);
    stringClientCheck = LMXml::getLongText(e, QStringLiteral("ClientCheck"), stringClientCheck);
    stringGenerated = LMXml::getLongText(e, QStringLiteral("Generated"), stringGenerated);
    bStored = LMXml::getFlag(e, QStringLiteral("Stored"), bStored);
    stringOnUpdate = text("OnUpdate", stringOnUpdate);
    native.dialect = text("NativeDialect", native.dialect);
    native.type = text("NativeType", native.type);
    native.length = text("NativeLength", native.length);
    native.precision1 = text("NativePrecision1", native.precision1);
    native.precision2 = text("NativePrecision2", native.precision2);
    native.scale = text("NativeScale", native.scale);
    native.vector = text("NativeVector", native.vector);
    native.serverCheck = LMXml::getLongText(e, QStringLiteral("NativeServerCheck"), native.serverCheck);
    native.generated = LMXml::getLongText(e, QStringLiteral("NativeGenerated"), native.generated);
    native.substitute = LMXml::getFlag(e, QStringLiteral("Substitute"), native.substitute);
    native.logicalType = text("NativeOf", native.logicalType);
    native.logicalCheck = LMXml::getLongText(e, QStringLiteral("NativeCheckOf"), native.logicalCheck);
    loadNotes(e);
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("ValueList")) {
            listValues << loadValues(child);
        } else if (child.tagName() == QLatin1String("NativeValueList")) {
            native.values << loadValues(child);
        } else if (!LMXml::loadUses(child, this)) {
            // Reached when the tag is neither value list and loadUses refused it; the load goes on
            // and its result does not change.
            vtDiag(DiagChannel::Debug, metaObject()->className(), __LINE__,
                "Unknown XML element discarded (%s)", qPrintable(child.tagName()));
        }
    }
    return loaded;
}

// The commas are written even around empty arguments, so each argument keeps its place: DECIMAL
// with first precision 10 and scale 2 gives "DECIMAL(,10,,2)", with length 10 alone
// "DECIMAL(10,,,)". doSave stores such a text as "NativeOf", so a changed format would make saved
// native types stop matching.
QString LMTypedItem::getTypeSignature() const
{
    return stringDataType + QLatin1Char('(') + stringLength + QLatin1Char(',') + stringPrecision1 + QLatin1Char(',')
        + stringPrecision2 + QLatin1Char(',') + stringScale + QLatin1Char(')');
}

// Compares the texts exactly: taken at "VARCHAR(20,,,)", the native type fails once the length is
// 30 and holds again when it is set back to 20.
bool LMTypedItem::getNativeTypeHolds(const QString& dialect) const
{
    return !dialect.isEmpty() && native.dialect == dialect && !native.type.isEmpty()
        && native.logicalType == getTypeSignature();
}

// The empty dialect is refused first, as an item with no native record and no check would
// otherwise match it. The type plays no part, so the check can still hold after the type was
// edited.
bool LMTypedItem::getNativeCheckHolds(const QString& dialect) const
{
    return !dialect.isEmpty() && native.dialect == dialect && native.logicalCheck == stringServerCheck;
}

void LMTypedItem::doPreSave()
{
    // An identifier of 1 or more is kept, so repeated calls do not renumber; without a parent
    // there is nobody to ask for a number and the item stays as it is.
    if (getOID() < 1 && getParent())
        setOID(getParent()->getNextOID(true));
}

QWidget* LMTypedItem::getPropertiesWidget(QWidget* parent)
{
    return new LMPropItem(this, parent);
}
