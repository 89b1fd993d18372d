#include "LMModel.h"

#include "Diagnostics.h"
#include "DDiagramEditorCanvas.h"
#include "FGWSettings.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityBase.h"
#include "LMEntityNormal.h"
#include "LMInheritanceLink.h"
#include "LMModelEditor.h"
#include "LMPropModel.h"
#include "LMRelationship.h"
#include "LMRule.h"
#include "MVCContainer.h"
#include "TabWidget.h"

#include <QProgressDialog>
#include <QSet>

namespace {

// Children of the model that are not shapes but are kept in its file.
bool isKeptItem(const MVCModel* child)
{
    return qobject_cast<const LMRule*>(child) || qobject_cast<const LMTypedItem*>(child);
}

// Whether a class named in a use is the class of such a child.
bool getIsKeptClass(const QByteArray& className)
{
    static const QList<QByteArray> kept {"LMRule", "LMDomain", "LMDataItem", "LMTypedItem"};
    return kept.contains(className);
}

template<typename T> T* withOID(LMModel* model, T* object)
{
    object->setOID(model->getNextOID(true));
    return object;
}

// A rule, domain or data item listed under the model's row of the tree, where it can be found,
// edited and deleted.
template<typename T> T* listed(LMModel* model, T* item)
{
    if (MVCControllerListViewItem* row = model->getListViewItem())
        item->setListViewItem(row);
    return item;
}

// A shape made in a draw mode, named after its kind and its identifier.
template<typename T> T* named(T* object, const char* kind)
{
    object->setName(QLatin1String(kind) + QString::number(object->getOID()));
    object->setListViewItem(object->getModel()->getListViewItem());
    object->getModel()->setModified(true);
    return object;
}

// A line as drawn: its ends stop at the outline of the entities they are glued to.
template<typename T> T* truncated(T* link)
{
    for (DLine::enumEOL end : {DLine::eolBegin, DLine::eolEnd})
        link->setTruncate(end, true);
    return link;
}

// A relationship as drawn: from the child (Begin, many) to the parent (End, exactly one).
LMRelationship* drawn(LMRelationship* relationship)
{
    truncated(relationship);
    for (DLine::enumEOL end : {DLine::eolBegin, DLine::eolEnd})
        relationship->setArrowType(end, DLine::arrowComposed);
    relationship->setCardinality(DLine::eolBegin, QStringLiteral("0,n"));
    relationship->setCardinality(DLine::eolEnd, QStringLiteral("1,1"));
    return relationship;
}

// A drawn shape takes its line and fill from the Logical page of the preferences, below
// "/Farrowgate/LM/Defaults/" + `kind` + "/"; what was never set there is the page's factory
// default (a blue line, the fill given).
template<typename T> T* styled(T* shape, const char* kind, const char* fill)
{
    FGWSettings settings;
    const QString prefix = QStringLiteral("/Farrowgate/LM/Defaults/") + QLatin1String(kind) + QLatin1Char('/');
    shape->setPen(settings.readLinePrefEntry(prefix, QPen(QColor(QStringLiteral("#0000ff")))));
    shape->setBrush(
        settings.readFillPrefEntry(prefix, QBrush(QColor(QLatin1String(fill)), Qt::SolidPattern)));
    return shape;
}

} // namespace

LMModel::LMModel(MVCContainer* parent)
    : DDiagram(parent)
{ }

LMModel::~LMModel() = default;

QString LMModel::getFileSpec() const
{
    return tr("Logical Model (*.LMModel)");
}

QString LMModel::getFileExtension() const
{
    return QStringLiteral(".LMModel");
}

LMRule* LMModel::getNewRule()
{
    return listed(this, withOID(this, new LMRule(this)));
}

LMDomain* LMModel::getNewDomain()
{
    return listed(this, withOID(this, new LMDomain(this)));
}

LMDataItem* LMModel::getNewDataItem()
{
    return listed(this, withOID(this, new LMDataItem(this)));
}

LMEntityNormal* LMModel::getNewEntity(const QPoint& point)
{
    return withOID(this, new LMEntityNormal(point, this));
}

LMEntityAssociative* LMModel::getNewEntityAssociative(const QPoint& point)
{
    return withOID(this, new LMEntityAssociative(point, this));
}

LMRelationship* LMModel::getNewRelationship(const QPoint& point)
{
    return withOID(this, new LMRelationship(point, this));
}

LMInheritanceLink* LMModel::getNewInheritanceLink(const QPoint& point)
{
    return withOID(this, new LMInheritanceLink(point, this));
}

DObject* LMModel::getNewObject(QPoint point)
{
    switch (getDrawMode()) {
    // A box starts as a point, as every drawn box does: the canvas gives it the rectangle the
    // user drags open, or the size of a box placed with a click.
    case drawModeEntity:
        return named(styled(getNewEntity(point), "Entity", "#9932cc"), "Entity");
    case drawModeAssociation:
        return named(styled(getNewEntityAssociative(point), "Entity", "#9932cc"), "Association");
    case drawModeRelationship:
        return named(styled(drawn(getNewRelationship(point)), "Relationship", "white"), "Relationship");
    case drawModeAssociationLink:
        return named(styled(drawn(getNewRelationship(point)), "AssociativeLink", "#9932cc"), "Link");
    case drawModeInheritanceLink: {
        LMInheritanceLink* link = truncated(getNewInheritanceLink(point));
        link->setArrowType(DLine::eolEnd, DLine::arrowNormal);
        return named(styled(link, "InheritanceLink", "#9932cc"), "Inheritance");
    }
    default:
        // The diagram's own modes; it makes nothing for any other.
        return DDiagram::getNewObject(point);
    }
}

QWidget* LMModel::getPropertiesWidget(QWidget* parent)
{
    return new LMPropModel(this, parent);
}

bool LMModel::getDrawnLineGluesTo(DObject* box)
{
    switch (getDrawMode()) {
    case drawModeRelationship:
    case drawModeAssociationLink:
    case drawModeInheritanceLink:
        return qobject_cast<LMEntityBase*>(box) != nullptr;
    default:
        return DDiagram::getDrawnLineGluesTo(box);
    }
}

bool LMModel::getDrawnLineStands(DLine* line)
{
    if (getDrawMode() != drawModeAssociationLink)
        return DDiagram::getDrawnLineStands(line);
    auto* relationship = qobject_cast<LMRelationship*>(line);
    return relationship && getIsAssociationLink(relationship);
}

void LMModel::doNamePasted(const QList<MVCModel*>& pasted)
{
    const QSet<const MVCModel*> brought(pasted.cbegin(), pasted.cend());
    QSet<QString> taken;
    for (DObject* shape : getObjects()) {
        if (!brought.contains(shape))
            taken.insert(shape->getName());
    }
    for (MVCModel* object : pasted) {
        auto* shape = qobject_cast<DObject*>(object);
        if (!shape)
            continue;
        if (taken.contains(shape->getName())) {
            const char* kind = "Shape";
            if (qobject_cast<LMEntityAssociative*>(shape))
                kind = "Association";
            else if (qobject_cast<LMEntityBase*>(shape))
                kind = "Entity";
            else if (qobject_cast<LMInheritanceLink*>(shape))
                kind = "Inheritance";
            else if (auto* relationship = qobject_cast<LMRelationship*>(shape))
                kind = getIsAssociationLink(relationship) ? "Link" : "Relationship";
            const QString base = QLatin1String(kind) + QString::number(shape->getOID());
            QString name = base;
            for (int n = 2; taken.contains(name); ++n)
                name = base + QLatin1Char('_') + QString::number(n);
            shape->setName(name);
        }
        taken.insert(shape->getName());
    }
}

bool LMModel::getIsAssociationLink(LMRelationship* relationship)
{
    return qobject_cast<LMEntityAssociative*>(relationship->getEntity(DLine::eolBegin))
        || qobject_cast<LMEntityAssociative*>(relationship->getEntity(DLine::eolEnd));
}

bool LMModel::slotOpenEditor()
{
    // One file, one document: the file open through another row comes to the front there.
    if (!getEditor()) {
        if (MVCModelFile* twin = getOpenTwin())
            return twin->slotOpenEditor();
    }
    auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent());
    if (DDiagramEditor* open = getDiagramEditor()) {
        if (tabs)
            tabs->setCurrentPage(open);
        open->setFocus(Qt::OtherFocusReason);
        return true;
    }
    auto* editor = new LMModelEditor(this, getEditorParent());
    setEditor(editor);
    // A new model has no file yet: there is nothing to read. A file that cannot be read leaves
    // nothing open.
    if (!doReadForEditor())
        return false;
    editor->getContainer()->setSize();
    editor->getContainer()->ensurePages();
    if (tabs) {
        tabs->addPage(editor, getName().isEmpty() ? tr("Untitled") : getName());
        tabs->setCurrentPage(editor);
    }
    editor->showMaximized();
    return true;
}

bool LMModel::doSaveObjects(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    const std::vector<MVCModel*> children = getChildren();
    QProgressDialog* dialog = getProgressDialog();
    if (dialog)
        dialog->setMaximum(int(children.size()));
    for (MVCModel* child : children) {
        if (qobject_cast<DObject*>(child) || isKeptItem(child)) {
            if (!selectedOnly || child->selected())
                child->doSave(doc, parent, selectedOnly);
        }
        if (dialog) {
            IncProgress();
            if (dialog->wasCanceled())
                return false;
        }
    }
    return true;
}

bool LMModel::doLoadObject(MVCModel** model, bool* existing, QDomElement* element, bool renumber)
{
    *model = nullptr;
    *existing = false;
    const QString tag = element->tagName();
    const QPoint origin(0, 0);
    MVCModel* made = nullptr;
    if (tag == QLatin1String("LMEntityNormal"))
        made = new LMEntityNormal(origin, this);
    else if (tag == QLatin1String("LMEntityAssociative"))
        made = new LMEntityAssociative(origin, this);
    else if (tag == QLatin1String("LMRelationship"))
        made = new LMRelationship(origin, this);
    else if (tag == QLatin1String("LMInheritanceLink"))
        made = new LMInheritanceLink(origin, this);
    else if (tag == QLatin1String("LMRule"))
        made = new LMRule(this);
    else if (tag == QLatin1String("LMDomain"))
        made = new LMDomain(this);
    else if (tag == QLatin1String("LMDataItem"))
        made = new LMDataItem(this);
    else
        return DDiagram::doLoadObject(model, existing, element, renumber);
    // A line with fewer than two points refuses its element (and says so): it is dropped.
    if (!made->doLoad(element)) {
        delete made;
        return true;
    }
    // A shape, rule, domain or data item read is listed in the tree as a new one is.
    if (qobject_cast<DObject*>(made) || isKeptItem(made))
        made->setListViewItem(getListViewItem());
    *model = made;
    return true;
}

void LMModel::doValidateLoaded(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    MVCModelFile::doValidateLoaded(kind, path);
}

void LMModel::doPreSave()
{
    DDiagram::doPreSave();
    for (MVCModel* child : getChildren()) {
        if (auto* rule = qobject_cast<LMRule*>(child))
            rule->doPreSave();
        else if (auto* item = qobject_cast<LMTypedItem*>(child))
            item->doPreSave();
    }
}

void LMModel::doPostLoad()
{
    DDiagram::doPostLoad();
    QMultiHash<QString, MVCModel*> byName;
    bool byNameBuilt = false;
    const std::list<MVCModel*> all = getModels(QString(), QString(), QString(), -1);
    for (MVCModel* object : all) {
        if (!object->getUsesPendingPaths().isEmpty())
            doResolveUses(object, byName, byNameBuilt);
    }
}

MVCModel* LMModel::getStayingModel(const QString& path)
{
    // The first step as the model holds it now, not as a load that renumbers reads it.
    const QStringList steps = path.split(QLatin1Char(','));
    bool number = false;
    const int oid = steps.value(0).trimmed().toInt(&number);
    MVCModel* first = number ? MVCModelFile::getModel(oid) : nullptr;
    if (!first || steps.size() == 1)
        return first;
    return first->getModel(path, 1);
}

int LMModel::doResolveUses(MVCModel* object, QMultiHash<QString, MVCModel*>& byName, bool& byNameBuilt)
{
    const QStringList classes = object->getUsesPendingClasses();
    const QStringList names = object->getUsesPendingNames();
    const QStringList paths = object->getUsesPendingPaths();
    int linked = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QByteArray className = classes.value(i).toLatin1();
        const QString name = names.value(i);
        auto fits = [&](MVCModel* m) {
            return m && m != object && (className.isEmpty() || m->inherits(className.constData()))
                && (name.isEmpty() || m->getName() == name);
        };
        MVCModel* used = getModel(paths.at(i), 0);
        // A pasted copy names rules, domains and data items that the clipboard does not hold:
        // those of the model, which the path names while they are there, else their class and
        // name.
        const bool kept = getIsKeptClass(className);
        if (!used && kept)
            used = getStayingModel(paths.at(i));
        if ((used && !fits(used)) || (!used && kept)) {
            // The path names another object (identifiers taken over from another model that
            // collide): the object of that class and name, looked up in one table for the whole
            // model. A path that names no shape stays unresolved.
            used = nullptr;
            if (!byNameBuilt) {
                for (MVCModel* m : getModels(QString(), QString(), QString(), -1))
                    byName.insert(m->getName(), m);
                byNameBuilt = true;
            }
            const QList<MVCModel*> candidates = byName.values(name);
            // values() gives the latest insertion first; the first in model order is wanted.
            for (auto it = candidates.crbegin(); it != candidates.crend() && !used; ++it) {
                if (fits(*it))
                    used = *it;
            }
        }
        if (!used) {
            vtDiag(DiagChannel::Debug, "LMModel", __LINE__, "Could not find used object (%s %s at %s).",
                className.constData(), qPrintable(name), qPrintable(paths.at(i)));
            continue;
        }
        object->doUsesAdd(used);
        used->doUsedByAdd(object);
        ++linked;
    }
    object->doUsesPendingClear();
    return linked;
}
