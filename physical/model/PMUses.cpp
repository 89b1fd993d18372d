/*
 * Saves the links from an object to those it uses and restores them in two steps. doLoad only
 * notes each link as pending, because the used object may not be loaded yet; doResolve then looks
 * the paths up in the model and links both sides. It has to run once the used objects are in the
 * model.
 */
#include "PMUses.h"

#include "MVCModel.h"
#include "PMModel.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>

namespace PMUses {

void doSave(QDomDocument* doc, QDomElement* element, const MVCModel* object, MVCModel* model)
{
    for (MVCModel* used : object->listUses) {
        QDomElement uses = doc->createElement(QStringLiteral("Uses"));
        uses.setAttribute(QStringLiteral("Path"), used->getPathString(model));
        uses.setAttribute(QStringLiteral("Class"), QString::fromLatin1(used->metaObject()->className()));
        uses.setAttribute(QStringLiteral("Name"), used->getName());
        element->appendChild(uses);
        // A copied object carries the rules it uses, each once per copy.
        if (used->inherits("PMRule")) {
            if (PMModel* physical = qobject_cast<PMModel*>(model))
                physical->doSaveOutOfTurn(used, doc);
        }
    }
}

bool doLoad(const QDomElement& element, MVCModel* object)
{
    // Another tag leaves the object unchanged, and false tells the caller that the element was not
    // taken.
    if (element.tagName() != QLatin1String("Uses"))
        return false;
    object->doUsesPendingAdd(element.attribute(QStringLiteral("Class")),
        element.attribute(QStringLiteral("Name")), element.attribute(QStringLiteral("Path"), QStringLiteral("0")));
    return true;
}

int doResolve(MVCModel* object, MVCModel* model, const char* source, int line)
{
    int linked = 0;
    const QStringList paths = object->getUsesPendingPaths();
    for (const QString& path : paths) {
        MVCModel* used = model ? model->getModel(path, 0) : nullptr;
        // An object whose path leads back to itself is refused like a path that finds nothing.
        if (!used || used == object) {
            qDebug("[%s][%d] ERROR: Could not find Used object.", source, line);
            continue;
        }
        object->doUsesAdd(used);
        used->doUsedByAdd(object);
        ++linked;
    }
    // Paths that found nothing are cleared too, so a second call does not try them again.
    object->doUsesPendingClear();
    return linked;
}

} // namespace PMUses
