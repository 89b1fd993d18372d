/*
 * Writes and reads an identifier's flags, notes, uses and column names on top of the base model's
 * element. Flags become attributes and each column name a Column child, so saving and loading must
 * change together.
 */
#include "LMIdentifier.h"

#include "Diagnostics.h"
#include "LMEntityBase.h"
#include "LMModel.h"
#include "LMXml.h"

LMIdentifier::LMIdentifier(LMEntityBase* entity)
    : MVCModel(entity, nullptr)
{ }

LMIdentifier::~LMIdentifier() = default;

LMModel* LMIdentifier::getModel() const
{
    return qobject_cast<LMModel*>(getParent("LMModel"));
}

QDomElement LMIdentifier::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    LMXml::setFlag(e, QStringLiteral("Primary"), bPrimary);
    LMXml::setFlag(e, QStringLiteral("Unique"), bUnique);
    saveNotes(e);
    LMXml::saveUses(doc, e, this, getModel());
    // One element per name in list order; doLoad appends them in document order, which keeps the
    // key's column order.
    for (const QString& name : std::as_const(listColumnNames)) {
        QDomElement column = doc->createElement(QStringLiteral("Column"));
        column.setAttribute(QStringLiteral("Name"), name);
        e.appendChild(column);
    }
    return e;
}

bool LMIdentifier::doLoad(QDomElement* element)
{
    const bool loaded = MVCModel::doLoad(element);
    bPrimary = LMXml::getFlag(*element, QStringLiteral("Primary"), bPrimary);
    bUnique = LMXml::getFlag(*element, QStringLiteral("Unique"), bUnique);
    loadNotes(*element);
    // An element that is neither a column nor a use is dropped with a debug message; only the
    // base's result decides the return value.
    for (QDomElement child = element->firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Column"))
            listColumnNames << child.attribute(QStringLiteral("Name"));
        else if (!LMXml::loadUses(child, this))
            vtDiag(DiagChannel::Debug, "LMIdentifier", __LINE__, "Unknown XML element discarded (%s)",
                qPrintable(child.tagName()));
    }
    return loaded;
}
