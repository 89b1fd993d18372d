// DDiagram: the shapes by identifier, the handles that glue ends to shapes, the identifier map of
// a renumbering load and the factories of new shapes.
#include "DDiagram.h"

#include "DArc.h"
#include "DEllipse.h"
#include "DHandle.h"
#include "DImage.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DText.h"
#include "DTitle.h"

namespace {

// A new shape of the diagram at `point`, shown under the diagram's row in the model tree.
template<class Shape> Shape* newShape(DDiagram* diagram, const QPoint& point)
{
    Shape* shape = new Shape(point, diagram, nullptr);
    shape->setListViewItem(diagram->getListViewItem());
    return shape;
}

} // namespace

// ---- shapes, identifiers, factories -----------------------------------------------------------

QList<DObject*> DDiagram::getObjects()
{
    QList<DObject*> list;
    const auto& children = getChildren();
    list.reserve(qsizetype(children.size()));
    for (MVCModel* m : children) {
        if (DObject* shape = qobject_cast<DObject*>(m))
            list.append(shape);
    }
    return list;
}

// With no renumbering map in place, the identifier is looked up as it stands. Once addLoadedOID
// has filled the map, it counts as one from the file and is translated first: after
// addLoadedOID(5, 42), getModel(5) returns the model numbered 42.
MVCModel* DDiagram::getModel(int oid)
{
    if (listOldOIDs.isEmpty())
        return MVCModelFile::getModel(oid);
    const auto it = oldOIDIndex.constFind(oid);
    // An identifier outside the map gives null, so a reference from the file can't land on an
    // unrelated model that happens to carry the same number. While pastingCut is set it is looked
    // up untranslated instead.
    if (it == oldOIDIndex.constEnd())
        return pastingCut ? MVCModelFile::getModel(oid) : nullptr;
    return MVCModelFile::getModel(listNewOIDs.at(it.value()));
}

DObject* DDiagram::object(int oid)
{
    return qobject_cast<DObject*>(getModel(oid));
}

DHandle* DDiagram::handle(int objectOID, int handleOID)
{
    DObject* shape = object(objectOID);
    return shape ? shape->handle(handleOID) : nullptr;
}

DLine* DDiagram::getNewDLine(QPoint point)
{
    return newShape<DLine>(this, point);
}

DRectangle* DDiagram::getNewDRectangle(QPoint point)
{
    return newShape<DRectangle>(this, point);
}

DEllipse* DDiagram::getNewDEllipse(QPoint point)
{
    return newShape<DEllipse>(this, point);
}

DArc* DDiagram::getNewDArc(QPoint point)
{
    return newShape<DArc>(this, point);
}

DText* DDiagram::getNewDText(QPoint point)
{
    return newShape<DText>(this, point);
}

DTitle* DDiagram::getNewDTitle(QPoint point)
{
    return newShape<DTitle>(this, point);
}

DImage* DDiagram::getNewDImage(QPoint point)
{
    return newShape<DImage>(this, point);
}

bool DDiagram::getDrawnLineGluesTo(DObject* box)
{
    return box != nullptr;
}

bool DDiagram::getDrawnLineStands(DLine*)
{
    return true;
}

DObject* DDiagram::getNewObject(QPoint point)
{
    DObject* shape = nullptr;
    switch (drawMode) {
    // Modes 0 and 1 both make a text shape.
    case 0:
    case 1:
        shape = getNewDText(point);
        break;
    case 2:
        shape = getNewDTitle(point);
        break;
    case 3:
        shape = getNewDLine(point);
        break;
    case 4:
        shape = getNewDRectangle(point);
        break;
    case 5:
        shape = getNewDEllipse(point);
        break;
    case 6:
        shape = getNewDImage(point);
        break;
    case 7:
        shape = getNewDArc(point);
        break;
    default:
        break;
    }
    // An unknown mode ends here with null and no signal, so callers must check the result.
    if (!shape)
        return nullptr;
    QDomDocument document;
    document.setContent(QStringLiteral("<properties></properties>"));
    shape->getProperties(&document);
    emit signalObjectProperties(document.toString(1), shape);
    return shape;
}

// The four containers go together: the index holds positions in the lists, and an empty
// listOldOIDs is what returns getModel to direct lookup.
void DDiagram::clearLoadedOIDs()
{
    listLoadedObjects.clear();
    listOldOIDs.clear();
    listNewOIDs.clear();
    oldOIDIndex.clear();
}

void DDiagram::addLoadedOID(int oldOID, int newOID)
{
    // The first entry wins for a repeated old identifier: after (5, 40) and (5, 41) the index
    // still leads from 5 to 40. The size is read before the appends below, so it is the position
    // this pair is about to take in both lists.
    if (!oldOIDIndex.contains(oldOID))
        oldOIDIndex.insert(oldOID, listOldOIDs.size());
    listOldOIDs.append(oldOID);
    listNewOIDs.append(newOID);
}

// Unlike getModel, an identifier without an entry comes back unchanged.
int DDiagram::getLoadedOID(int oid) const
{
    const auto it = oldOIDIndex.constFind(oid);
    return it == oldOIDIndex.constEnd() ? oid : listNewOIDs.at(it.value());
}
