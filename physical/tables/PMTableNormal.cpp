/*
 * Extends the base table's save, load and post-load steps to the keys the table owns. Each step
 * runs the base class first and then visits the keys, so keys are handled once the rest of the
 * table is. After loading, keys that still lack an index are matched to one by name.
 */
#include "PMTableNormal.h"

#include "PMIcons.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMPropTable.h"

PMTableNormal::PMTableNormal(const QPoint& pos, PMModel* model, const char* name)
    : PMTableBase(pos, model, name)
{
    PMIcons::doCache("tableIcon", ":/Table16x16.png");
}

PMTableNormal::~PMTableNormal() = default;

QPixmap PMTableNormal::getIcon() const
{
    return PMIcons::getCached("tableIcon");
}

QWidget* PMTableNormal::getPropertiesWidget(QWidget* parent)
{
    return new PMPropTableNormal(this, parent);
}

QDomElement PMTableNormal::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = PMTableBase::doSave(doc, parent, selectedOnly);
    // Keys are written into the table's own element, which is where doLoadKeys looks for them as
    // direct children.
    for (MVCModel* key : getChildrenOf("PMKey"))
        static_cast<PMKey*>(key)->doSave(doc, &element);
    return element;
}

bool PMTableNormal::doLoad(QDomElement* element)
{
    const bool loaded = PMTableBase::doLoad(element);
    // Keys are read even if the base reports failure, and the result returned is the base's alone.
    doLoadKeys(element, QStringLiteral("PMKey"));
    return loaded;
}

void PMTableNormal::doLoadKeys(QDomElement* element, const QString& keyTag)
{
    for (QDomElement child = element->firstChildElement(keyTag); !child.isNull();
         child = child.nextSiblingElement(keyTag)) {
        // If getNewKey gives no key, the element is skipped and reading goes on with the next one.
        if (PMKey* key = getNewKey())
            key->doLoad(&child);
    }
}

void PMTableNormal::doPreSave()
{
    PMTableBase::doPreSave();
    for (MVCModel* key : getChildrenOf("PMKey"))
        static_cast<PMKey*>(key)->doPreSave();
}

void PMTableNormal::doPostLoad(bool pasted)
{
    PMTableBase::doPostLoad(pasted);
    // All keys finish their own post-load work before the linking below asks for their index.
    const std::list<MVCModel*> keys = getChildrenOf("PMKey");
    for (MVCModel* key : keys)
        static_cast<PMKey*>(key)->doPostLoad(pasted);
    // A key without an index of its own uses the table's index of its name.
    for (MVCModel* object : getChildrenOf("PMKey")) {
        PMKey* key = static_cast<PMKey*>(object);
        if (key->getIndex())
            continue;
        const std::list<MVCModel*> indexes = getModels(key->getName(), QString(), QStringLiteral("PMIndex"), -1);
        for (MVCModel* index : indexes) {
            // Only an exactly equal name counts, whatever the lookup returned.
            if (index->getName() != key->getName())
                continue;
            // The link is recorded at both ends, and the first match ends the search, so a key
            // gets at most one index here.
            key->doUsesAdd(index);
            index->doUsedByAdd(key);
            break;
        }
    }
}

// ---- the logical model ------------------------------------------------------------------------------
// The logical-model conversion is in the source file of the class with the suffix "Logical".
