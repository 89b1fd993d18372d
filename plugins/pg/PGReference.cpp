/*
 * Carries two values of older model files from the line to its foreign key. doLoad reads them into
 * the line, and doUpgrade hands them to the key and clears them. As doSave writes each attribute
 * only when its value is set, an upgraded line is saved without them.
 */
#include "PGReference.h"

#include "MVCExportHTML.h"
#include "PGModel.h"
#include "PMHtml.h"
#include "PMKey.h"

#include <QDomElement>

PGReference::PGReference(const QPoint& point, PGModel* model)
    : PMReference(point, model, nullptr)
{ }

PGReference::~PGReference() = default;

QDomElement PGReference::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    // A null element is handed back before the line's own attributes are added, as there is
    // nothing to put them on.
    QDomElement element = PMReference::doSave(doc, parent, selectedOnly);
    if (element.isNull())
        return element;
    if (bDeferrable)
        element.setAttribute(QStringLiteral("Deferrable"), 1);
    if (!stringInitially.isEmpty())
        element.setAttribute(QStringLiteral("Initially"), stringInitially);
    return element;
}

bool PGReference::doLoad(QDomElement* element)
{
    PMReference::doLoad(element);
    // A missing attribute reads as empty text and leaves the flag as it was; the value itself is
    // not interpreted.
    if (!element->attribute(QStringLiteral("Deferrable")).isEmpty())
        bDeferrable = true;
    const QString initially = element->attribute(QStringLiteral("Initially"));
    if (!initially.isEmpty())
        stringInitially = initially;
    return true;
}

void PGReference::setMatch(const QString& match)
{
    PMReference::setMatch(match == QLatin1String("UNSPECIFIED") ? QString() : match);
}

void PGReference::doUpgrade()
{
    PMReference::doUpgrade();
    PMKey* key = getKey();
    // The clearing stands outside the test for the key, so a line without a key loses the values
    // too. A second run finds nothing left to move.
    if (bDeferrable) {
        if (key)
            key->setDeferrable(true);
        bDeferrable = false;
    }
    if (!stringInitially.isEmpty()) {
        // The comparison is exact: another text, such as "IMMEDIATE", is cleared without touching
        // the key.
        if (key && stringInitially == QLatin1String("DEFERRED"))
            key->setDeferred(true);
        stringInitially.clear();
    }
}

QString PGReference::getExportDescription(MVCExportHTML*)
{
    // Names and rule texts are escaped because they go into HTML, where < or & would be read as
    // markup.
    const auto escape = &MVCExportHTML::escape;
    return PMHtml::getDetails(getDescription(),
        {{QStringLiteral("Child Table"), escape(getChildTable())}, {QStringLiteral("Parent Table"), escape(getParentTable())},
            {QStringLiteral("On Delete"), escape(getOnDelete())}, {QStringLiteral("On Update"), escape(getOnUpdate())},
            {QStringLiteral("Match"), escape(getMatch())}, {QStringLiteral("Deferrable"), PMHtml::getFlag(bDeferrable)},
            {QStringLiteral("Initially"), escape(stringInitially)}});
}

void PGReference::setDeferrable(bool on)
{
    bDeferrable = on;
}

void PGReference::setInitially(const QString& text)
{
    stringInitially = text;
}

bool PGReference::getDeferrable() const
{
    return bDeferrable;
}

QString PGReference::getInitially() const
{
    return stringInitially;
}
