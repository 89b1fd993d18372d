/*
 * Keeps a table's columns, indexes and keys as children in the model tree and finds them by
 * walking that tree, not through lists of its own. Loading has two stages: doLoad reads the texts,
 * then the columns, then the indexes that bind to them by name, while doPostLoad turns the stored
 * paths of used objects into links. Other tables are reached through the handles of lines glued to
 * the box, which is how the dependency tree and the foreign-key rule work. Links are always
 * recorded on both objects.
 */
#include "PMTableBase.h"

#include "DDiagram.h"
#include "DLine.h"
#include "DPropertyXml.h"
#include "ExceptionHandler.h"
#include "FGWSettings.h"
#include "MVCContainer.h"
#include "MVCProgress.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMPropTable.h"
#include "PMPropTableOptions.h"
#include "PMReference.h"
#include "PMUses.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QPainter>
#include <QSet>
#include <QTreeWidgetItem>
#include <QtDebug>

// The highlight and the create option are copied from the model at creation, so a later change in
// the model does not reach this table through them. Without a model the create option stays 0.
PMTableBase::PMTableBase(const QPoint& pos, PMModel* model, const char* name)
    : DRectangle(pos, model, name)
{
    if (model) {
        setHighlight(model->getHighlight());
        nCreateOption = model->getCreateOption();
    }
}

PMTableBase::~PMTableBase() = default;

PMModel* PMTableBase::getModel()
{
    // The model is searched for among the parents at each call and not stored. The result is null
    // when the table stands under no model, so callers test it.
    return qobject_cast<PMModel*>(getParent("PMModel"));
}

namespace {

// Calls `visit` with each model below `root`, each before its own children and siblings in child
// order, until it answers true; the model it stopped at, or null. A table's tree is shallow (its
// columns, keys, indexes and handles, and their parts).
template <typename Visit>
MVCModel* walkBelow(const MVCModel* root, const Visit& visit)
{
    for (MVCModel* child : root->getChildren()) {
        if (visit(child))
            return child;
        // A null from the subtree means that nothing matched there, and the walk goes on with the
        // next sibling. The first match ends the walk at every level.
        if (!child->getChildren().empty()) {
            if (MVCModel* found = walkBelow(child, visit))
                return found;
        }
    }
    return nullptr;
}

} // namespace

std::list<MVCModel*> PMTableBase::getChildrenOf(const char* className) const
{
    std::list<MVCModel*> out;
    // Answering false each time makes the walk cover the whole tree. The class test also accepts
    // derived classes, so "PMColumn" finds the columns of every dialect. The caller gets its own
    // list of pointers, which stays valid while children are added but not for a child that is
    // deleted.
    walkBelow(this, [&](MVCModel* m) {
        if (m->inherits(className))
            out.push_back(m);
        return false;
    });
    return out;
}

// ---- plain accessors -----------------------------------------------------------------------------

void PMTableBase::setServerCheck(const QString& text)
{
    stringServerCheck = text;
}

void PMTableBase::setClientCheck(const QString& text)
{
    stringClientCheck = text;
}

void PMTableBase::setServerCheckName(const QString& text)
{
    stringServerCheckName = text;
}

void PMTableBase::setClientCheckName(const QString& text)
{
    stringClientCheckName = text;
}

void PMTableBase::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMTableBase::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

void PMTableBase::setCreateOption(unsigned int option)
{
    nCreateOption = option;
}

QString PMTableBase::getSchema() const
{
    return MVCModel::getSchema();
}

QString PMTableBase::getServerCheck()
{
    return stringServerCheck;
}

QString PMTableBase::getClientCheck()
{
    return stringClientCheck;
}

QString PMTableBase::getServerCheckName()
{
    return stringServerCheckName;
}

QString PMTableBase::getClientCheckName()
{
    return stringClientCheckName;
}

QString PMTableBase::getDescription()
{
    return stringDescription;
}

QString PMTableBase::getAnnotation()
{
    return stringAnnotation;
}

unsigned int PMTableBase::getCreateOption() const
{
    return nCreateOption;
}

// ---- pages and folders ---------------------------------------------------------------------------

QWidget* PMTableBase::getPropertiesWidget(QWidget* parent)
{
    return new PMPropTable(this, parent);
}

QWidget* PMTableBase::getOptionsWidget(QWidget* parent)
{
    return new PMPropTableOptions(this, parent);
}

MVCContainer* PMTableBase::getFolder(MVCContainer** folder, const char* name)
{
    // The folder is made at the first request and kept in the member that the caller points to, so
    // a table has at most one of each. It takes the table's tree row as it is at that moment, so
    // the row should exist before a folder is asked for.
    if (!*folder) {
        *folder = new MVCContainer(this);
        (*folder)->setObjectName(QLatin1String(name));
        (*folder)->setName(QLatin1String(name));
        (*folder)->setListViewItem(getListViewItem());
    }
    return *folder;
}

MVCContainer* PMTableBase::getFolderColumns()
{
    return getFolder(&folderColumns, "Columns");
}

MVCContainer* PMTableBase::getFolderIndexs()
{
    return getFolder(&folderIndexs, "Indexes");
}

MVCContainer* PMTableBase::getFolderKeys()
{
    return getFolder(&folderKeys, "Keys");
}

// ---- look-ups and factories ------------------------------------------------------------------------

PMKey* PMTableBase::getNewKey()
{
    // The table becomes the parent of the key, and that alone makes the key visible to getKey and
    // getProxyUses.
    PMKey* key = new PMKey(this);
    // A table without a tree row lists its parts nowhere, and so needs no folders for them.
    if (getListViewItem())
        key->setListViewItem(getFolderKeys()->getListViewItem());
    return key;
}

PMKey* PMTableBase::getNewKey(const QString& name, int kind, PMReference* reference)
{
    // The refusal comes before the key is made, so no foreign key without its reference is left
    // among the table's children.
    if (kind == 4 && !reference) {
        ExceptionHandler::instance()->AssertFailed(
            "PMTableBase", __LINE__, "PMTableBase::getNewKey0", "preference != 0", 0);
        return nullptr;
    }
    PMKey* key = getNewKey();
    if (!key)
        return nullptr;
    key->setName(name);
    // Here the kind is one value and not a set of bits: kind 3 matches no branch and gives a key
    // with no flag set.
    if (kind == 1)
        key->setPrimary(true);
    else if (kind == 2)
        key->setUnique(true);
    else if (kind == 4) {
        key->setForeign(true);
        // The key uses the reference and the reference knows its user; both calls belong together.
        key->doUsesAdd(reference);
        reference->doUsedByAdd(key);
    }
    return key;
}

QStringList PMTableBase::getColumnNames(int kind)
{
    QStringList names;
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        PMColumn* column = static_cast<PMColumn*>(object);
        // Here the kind is a set of bits. Kind 5 (1 and 4) lists the columns that are primary or
        // foreign, and a column that is both passes the one condition once, so its name is not
        // repeated.
        if (kind == 0 || ((kind & 1) && column->getPrimaryKey()) || ((kind & 2) && column->getUniqueKey())
            || ((kind & 4) && column->getForeignKey()))
            names << column->getName();
    }
    return names;
}

PMColumn* PMTableBase::getColumn(const QString& name)
{
    // The names are compared exactly, upper and lower case included, and the first match in tree
    // order is returned. The class test passes over a key or index of the same name; the cheaper
    // name test runs first. The result is null when no column matches.
    return static_cast<PMColumn*>(
        walkBelow(this, [&](MVCModel* m) { return m->getName() == name && qobject_cast<PMColumn*>(m); }));
}

PMIndex* PMTableBase::getIndex(const QString& name)
{
    // The class test matters here too: an index may share its name with a column or key, and those
    // are passed over.
    return static_cast<PMIndex*>(
        walkBelow(this, [&](MVCModel* m) { return m->getName() == name && qobject_cast<PMIndex*>(m); }));
}

PMKey* PMTableBase::getKey(int kind)
{
    // Unlike in getColumnNames, combined bits are refused: kind 3 gives null and not the first
    // primary or unique key.
    if (kind != 1 && kind != 2 && kind != 4)
        return nullptr;
    for (MVCModel* object : getChildrenOf("PMKey")) {
        PMKey* key = static_cast<PMKey*>(object);
        if ((kind == 1 && key->getPrimary()) || (kind == 2 && key->getUnique()) || (kind == 4 && key->getForeign()))
            return key;
    }
    return nullptr;
}

MVCModel* PMTableBase::getProxyUses(const DObject* line)
{
    // The name of the line identifies the key, so asking again for the same line returns the key
    // made the first time. A null line counts as one with an empty name.
    const QString name = line ? line->getName() : QString();
    for (MVCModel* object : getChildrenOf("PMKey")) {
        if (object->getName() == name)
            return object;
    }
    // The virtual factory is used so that a dialect gets its own key class. The key is marked
    // foreign, but it is not linked to a reference here, as getNewKey does for kind 4.
    PMKey* key = getNewKey();
    if (key) {
        key->setName(name);
        key->setForeign(true);
    }
    return key;
}

QList<PMTableBase*> PMTableBase::getTablesOverLines(const char* lineClass, int lineEnd)
{
    QList<PMTableBase*> tables;
    for (DHandle* handle : getHandles()) {
        // Only a handle of this box with something glued to it leads to a line; all others are
        // passed over.
        if (handle->getHandleConnectType() != DHandle::connectSink || !handle->sink)
            continue;
        // The glued handle belongs to the line, so its parent is the line and its type tells which
        // end of the line touches this table.
        DHandle* end = handle->sink;
        DObject* line = end->getParent();
        if (!line || !line->inherits(lineClass) || int(end->getHandleType()) != lineEnd)
            continue;
        DLine* shape = static_cast<DLine*>(line);
        // The opposite end leads to the other table. For a reference that begins at "orders" and
        // ends at "customers", asking "orders" for handleBegin takes the end handle and yields
        // "customers". A loose end, or one glued to something that is not a table, adds nothing.
        // Two references to one table list it twice.
        DHandle* other = lineEnd == DHandle::handleBegin ? shape->getHandleEnd() : shape->getHandleBegin();
        if (other && other->sink) {
            if (PMTableBase* table = qobject_cast<PMTableBase*>(other->sink->getParent()))
                tables << table;
        }
    }
    return tables;
}

// ---- dependencies ---------------------------------------------------------------------------------

QTreeWidgetItem* PMTableBase::getDependencyItem(MVCModel* object, QTreeWidgetItem* parent)
{
    // The address of the object, kept as text in column 2, identifies it even when names repeat.
    // Only the rows above are compared, so an object may appear in several branches but not below
    // itself.
    const QString identity = QString::number(qintptr(object));
    for (QTreeWidgetItem* item = parent; item; item = item->parent()) {
        if (item->text(2) == identity)
            return nullptr;
    }
    // A row made without a parent belongs to no tree, so whoever receives it must place or delete
    // it.
    QTreeWidgetItem* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
    item->setText(0, object->getName());
    item->setText(1, QString::fromLatin1(object->metaObject()->className()));
    item->setText(2, identity);
    item->setText(3, QString::number(object->getOID()));
    item->setIcon(0, object->getIcon());
    return item;
}

QTreeWidgetItem* PMTableBase::getDependencies(QTreeWidgetItem* parent)
{
    QTreeWidgetItem* item = getDependencyItem(this, parent);
    // This ends the recursion: with "orders" referring to "customers" and back, the second
    // "orders" finds itself on the path above and adds no row.
    if (!item)
        return nullptr;
    // The parent tables of the references that begin at this table.
    for (PMTableBase* table : getTablesOverLines("PMReference", DHandle::handleBegin))
        table->getDependencies(item);
    // Several columns may share a domain, so the names already shown are remembered and each
    // domain gets one row under this table.
    QSet<QString> domains;
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        PMDomain* domain = static_cast<PMColumn*>(object)->getDomain();
        if (!domain || domains.contains(domain->getName()))
            continue;
        domains.insert(domain->getName());
        domain->getDependencies(item);
    }
    return item;
}

// ---- editing ---------------------------------------------------------------------------------------

void PMTableBase::slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth)
{
    // Items left in the path lead further down and go to the base class. At the end of the path
    // the table itself is the target and its properties open: of three items, depth 2 goes on and
    // depth 3 opens the page.
    if (uint(listObjectPathItems.size()) > nDepth)
        MVCModel::slotGoToView(listObjectPathItems, nDepth);
    else
        slotProperties(nullptr);
}

void PMTableBase::getProperties(QDomDocument* doc)
{
    DRectangle::getProperties(doc);
    // The element has the name and the "value" attribute that slotApplyProperties reads back; the
    // two must change together.
    QDomElement code = doc->createElement(QStringLiteral("Code"));
    code.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
    code.setAttribute(QStringLiteral("value"), getCode());
    doc->documentElement().appendChild(code);
}

void PMTableBase::slotApplyProperties(QString xml)
{
    // The text is parsed before anything is changed, so input that cannot be read leaves the box
    // and the code as they were.
    QDomDocument document(QStringLiteral("object"));
    if (!DPropertyXml::parse(xml, "LMEntity", &document))
        return;
    // The box's own elements (name, comment, font, colours, geometry), then the code.
    DRectangle::slotApplyProperties(xml);
    const QDomElement root = document.documentElement();
    // Without a "Code" element the code stays unchanged; with several, the last one counts.
    for (QDomElement e = root.firstChildElement(QStringLiteral("Code")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Code")))
        setCode(e.attribute(QStringLiteral("value")));
    // A new place keeps the size; a new size is the user's own.
    if (DPropertyXml::changesContent(root))
        doContentChanged();
    if (DDiagram* diagram = getDiagram())
        diagram->update();
}

bool PMTableBase::getFitsContent() const
{
    return true;
}

void PMTableBase::doLoadDefaults()
{
    FGWSettings settings;
    const QString key = QStringLiteral("/Farrowgate/PM/Defaults/Table/");
    const QPen pen(QColor(QStringLiteral("#0000ff")));
    const QBrush brush(QColor(QStringLiteral("#00ff00")), Qt::SolidPattern);
    setPen(settings.readLinePrefEntry(key, pen));
    setBrush(settings.readFillPrefEntry(key, brush));
    setDefaultsLoaded(true);
}

// ---- file -----------------------------------------------------------------------------------------

QDomElement PMTableBase::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    // The base class makes the element; everything below is added to that same element, and doLoad
    // reads it back from there.
    QDomElement element = DRectangle::doSave(doc, parent, selectedOnly);
    PMXml::setText(element, QStringLiteral("ServerCheckName"), stringServerCheckName);
    PMXml::setLongText(element, QStringLiteral("ServerCheck"), stringServerCheck);
    PMXml::setText(element, QStringLiteral("ClientCheckName"), stringClientCheckName);
    PMXml::setLongText(element, QStringLiteral("ClientCheck"), stringClientCheck);
    PMXml::setLongText(element, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(element, QStringLiteral("Annotation"), stringAnnotation);
    // Each part writes its own child element. The order in the file does not matter to
    // doLoadParts, which picks the elements by tag and takes the columns first.
    for (MVCModel* column : getChildrenOf("PMColumn"))
        static_cast<PMColumn*>(column)->doSave(doc, &element);
    for (MVCModel* index : getChildrenOf("PMIndex"))
        static_cast<PMIndex*>(index)->doSave(doc, &element);
    PMUses::doSave(doc, &element, this, getModel());
    return element;
}

bool PMTableBase::doLoad(QDomElement* element)
{
    // The result of the base reader is only passed on at the end; the table's own parts are read
    // whatever it was.
    const bool loaded = DRectangle::doLoad(element);
    // A missing attribute gives an empty string, so reading an element without this name clears
    // the one held before.
    stringServerCheckName = element->attribute(QStringLiteral("ServerCheckName"));
    stringServerCheck = PMXml::getLongText(*element, QStringLiteral("ServerCheck"), stringServerCheck);
    stringClientCheckName = element->attribute(QStringLiteral("ClientCheckName"));
    stringClientCheck = PMXml::getLongText(*element, QStringLiteral("ClientCheck"), stringClientCheck);
    stringDescription = PMXml::getLongText(*element, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(*element, QStringLiteral("Annotation"), stringAnnotation);
    // The uses are only noted as paths here, since an object they name may be read later than this
    // table. doPostLoad looks them up.
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        PMUses::doLoad(child, this);
    doLoadParts(element, QStringLiteral("PMColumn"), QStringLiteral("PMIndex"));
    return loaded;
}

void PMTableBase::doLoadParts(QDomElement* element, const QString& columnTag, const QString& indexTag)
{
    // The columns first: index columns bind to them by name as they are read.
    for (QDomElement child = element->firstChildElement(columnTag); !child.isNull();
         child = child.nextSiblingElement(columnTag)) {
        // The factory decides the class, so one reader serves all dialects. When it returns null,
        // that element is skipped and the next one is read.
        if (PMColumn* column = getNewColumn())
            column->doLoad(&child);
    }
    for (QDomElement child = element->firstChildElement(indexTag); !child.isNull();
         child = child.nextSiblingElement(indexTag)) {
        if (PMIndex* index = getNewIndex())
            index->doLoad(&child);
    }
}

void PMTableBase::doPreSave()
{
    DRectangle::doPreSave();
    // One walk for both kinds (a removal prepares every table of the model); the columns come
    // first, as they are numbered before the indexes.
    std::vector<PMIndex*> indexes;
    for (MVCModel* child : getModels(QString(), QString(), QString(), -1)) {
        if (auto* column = qobject_cast<PMColumn*>(child))
            column->doPreSave();
        else if (auto* index = qobject_cast<PMIndex*>(child))
            indexes.push_back(index);
    }
    for (PMIndex* index : indexes)
        index->doPreSave();
}

void PMTableBase::doPostLoad(bool pasted)
{
    DRectangle::doPostLoad(pasted);
    PMModel* model = getModel();
    // The paths are copied before links are added, so the loop does not depend on the pending list
    // while the table's uses change.
    const QStringList paths = getUsesPendingPaths();
    for (const QString& path : paths) {
        MVCModel* used = model ? model->getModel(path, 0) : nullptr;
        // A path that leads nowhere, or back to the table itself, is logged and dropped; the load
        // goes on with the next path. Without a model this happens to each path.
        if (!used || used == this) {
            qDebug("[%s][%d] : Could not find Used object.", "PMTableBase", __LINE__);
        } else if (used->inherits("PMReference")) {
            qDebug("[%s][%d] : skip reference Used object %s.", "PMTableBase", __LINE__, qPrintable(used->getName()));
        } else {
            doUsesAdd(used);
            used->doUsedByAdd(this);
        }
    }
    // Clearing the list keeps a later call from adding the same links a second time.
    doUsesPendingClear();
    for (MVCModel* child : getModels(QString(), QString(), QString(), -1)) {
        if (PMColumn* column = qobject_cast<PMColumn*>(child))
            column->doPostLoad(pasted);
        else if (PMIndex* index = qobject_cast<PMIndex*>(child))
            index->doPostLoad(pasted);
    }
}

// ---- the logical model and the catalog -------------------------------------------------------------
// The logical-model conversion is in the source file of the class with the suffix "Logical".

bool PMTableBase::doLoadCheckConstraints(OdixConnection*, const QString&, const QString&, const QString&)
{
    // True stands for nothing to read, so a dialect without check constraints does not make the
    // catalog read stop as failed.
    return true;
}

// ---- validation -----------------------------------------------------------------------------------

void PMTableBase::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMTableBase"), level, list);
}

void PMTableBase::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMModel* model = getModel();
    PMValidator validator(this, model, path);
    validator.check(QStringLiteral("Table name missing"), getName().isEmpty());
    validator.check(QStringLiteral("Table code missing"), getCode().isEmpty());
    validator.check(QStringLiteral("Table comment missing"), getComment().isEmpty());
    validator.check(QStringLiteral("Table description missing"), getDescription().isEmpty());
    validator.checkDuplicates(model, QStringLiteral("Table name duplicate"), QStringLiteral("Table code duplicate"));
    // A primary key column counts as being indexed: a table with no index is reported only when
    // getColumnNames(1) is empty as well.
    validator.check(QStringLiteral("Table index missing"),
        getChildrenOf("PMIndex").empty() && getColumnNames(1).isEmpty());

    const QString notForeign = QStringLiteral("Table column not really a foreign key");
    bool primary = false;
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        // A false answer ends the whole validation of the table at once, so the rules further down
        // are not checked either.
        if (!MVCProgress::stepCurrent())
            return;
        PMColumn* column = static_cast<PMColumn*>(object);
        if (column->getPrimaryKey()) {
            // Primary key columns are left out of this rule. The severity is asked first so that
            // the handles are not searched for each column when the rule has none.
            primary = true;
        } else if (column->getForeignKey() && !validator.getSeverity(notForeign).isEmpty()) {
            bool carried = false;
            for (DHandle* handle : getHandles()) {
                if (handle->getHandleConnectType() != DHandle::connectSink || !handle->sink)
                    continue;
                PMReference* reference = qobject_cast<PMReference*>(handle->sink->getParent());
                if (!reference)
                    continue;
                const int end = int(handle->sink->getHandleType());
                // The end glued to this table tells its role in the reference: at End it is the
                // parent, at Begin the child. The column is therefore searched for among the names
                // on the matching side, and one reference that has it is enough.
                if ((end == DHandle::handleEnd && reference->getParentColumnExists(column->getName()))
                    || (end == DHandle::handleBegin && reference->getChildColumnExists(column->getName()))) {
                    carried = true;
                    break;
                }
            }
            // The table reports it once for each such column: its finding names the column too.
            const QString label = getName().isEmpty() || column->getName().isEmpty()
                ? PMValidator::getLabel(column)
                : getName() + QLatin1Char('.') + column->getName();
            validator.check(notForeign, !carried, PMValidator::named(notForeign, label));
        }
        // The path is extended for one column and shortened again after it, so that each column is
        // validated with the path of the table plus its own item. Both steps have to stay paired.
        path.append(FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, static_cast<const QObject*>(column),
            QString::fromLatin1(column->metaObject()->className()), column->getName(), -1));
        column->doValidate(kind, path);
        path.removeLast();
    }
    // This can be judged only after the loop, when all columns have been seen.
    validator.check(QStringLiteral("Table primary key missing"), !primary);
    // The framework's step to the other children: the columns have had theirs.
    int position = 0;
    const std::vector<MVCModel*> children = getChildren();
    for (MVCModel* child : children) {
        // The position is counted before columns are skipped, so it stays the place among all
        // children: an index that follows two columns gets position 2, not 0.
        const int at = position++;
        if (child->inherits("PMColumn"))
            continue;
        if (!MVCProgress::stepCurrent())
            return;
        path.append(FGWObjectPathItem(
            kind, static_cast<const QObject*>(child), QString::fromLatin1(child->metaObject()->className()), child->getName(), at));
        child->doValidate(kind, path);
        path.removeLast();
    }
}
