// The physical model file: the root's attributes, the objects in their order with the rules and
// the grammar, the objects a copied selection carries along, the reading of each child element,
// the preparation before a save and completion after a load, and the copy of a part of the model
// that a preview writes its scripts from.
#include "PMModel.h"

#include "DHandle.h"
#include "DObject.h"
#include "FGWProperty.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMLogical.h"
#include "PMModelObjects.h"
#include "PMProcedure.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "PMXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QMultiHash>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSet>
#include <QtDebug>

namespace {

// The model-level classes whose objects the whole-model save writes after the rules and the
// grammar, in this order.
const char* const savedClasses[] = {"PMProcedure", "PMFunction", "PMTrigger", "PMSequence", "PMDomain", "PMRule"};

bool inheritsAny(const QObject* object, std::initializer_list<const char*> classNames)
{
    for (const char* name : classNames) {
        if (object->inherits(name))
            return true;
    }
    return false;
}

// The model-level classes that prepare themselves before a save and complete themselves after a
// load; business rules only prepare themselves.
bool isCompleted(const QObject* object)
{
    return inheritsAny(object, {"PMDomain", "PMProcedure", "PMFunction", "PMTrigger", "PMSequence"});
}

// ---- the object classes ------------------------------------------------------------------------
// The model reaches the classes of its objects (tables, references, inheritance lines and the
// schema objects) by their class names. The steps below are the only places where it calls their
// own operations.

// The object's own preparation before a save (domains, routines, sequences, rules).
void preSaveObject(MVCModel* object)
{
    if (PMDomain* domain = qobject_cast<PMDomain*>(object))
        domain->doPreSave();
    else if (PMRoutine* routine = qobject_cast<PMRoutine*>(object))
        routine->doPreSave();
    else if (PMSequence* sequence = qobject_cast<PMSequence*>(object))
        sequence->doPreSave();
    else if (PMRule* rule = qobject_cast<PMRule*>(object))
        rule->doPreSave();
}

// The object's own completion after a load or a paste (domains, routines, sequences).
void postLoadObject(MVCModel* object, bool pasted)
{
    if (PMDomain* domain = qobject_cast<PMDomain*>(object))
        domain->doPostLoad(pasted);
    else if (PMRoutine* routine = qobject_cast<PMRoutine*>(object))
        routine->doPostLoad(pasted);
    else if (PMSequence* sequence = qobject_cast<PMSequence*>(object))
        sequence->doPostLoad(pasted);
}

// The object's own element under `parent` (routines, sequences, domains, rules).
void saveObject(MVCModel* object, QDomDocument* doc, QDomElement* parent)
{
    if (PMDomain* domain = qobject_cast<PMDomain*>(object))
        domain->doSave(doc, parent);
    else if (PMRoutine* routine = qobject_cast<PMRoutine*>(object))
        routine->doSave(doc, parent);
    else if (PMSequence* sequence = qobject_cast<PMSequence*>(object))
        sequence->doSave(doc, parent);
    else if (PMRule* rule = qobject_cast<PMRule*>(object))
        rule->doSave(doc, parent);
}

// A reference of an older file moves its column pairs and options to its key.
void upgradeReference(MVCModel* object)
{
    if (PMReference* reference = qobject_cast<PMReference*>(object))
        reference->doUpgrade();
}

// References complete themselves after the tables, whose keys they complete in turn.
bool isCompletedLast(const MVCModel* object)
{
    return object->inherits("PMReference");
}

} // namespace

using PMModelObjects::madeObject;

// ---- the model file ---------------------------------------------------------------------------

bool PMModel::doSave(QDomDocument* doc, QDomElement* root)
{
    // A cancelled save is no save: the caller drops the document and keeps the old file.
    if (!DDiagram::doSave(doc, root))
        return false;
    root->setAttribute(QStringLiteral("CreateFlags"), QString::number(getCreateOption()));
    const QString type = getDatabaseType();
    if (!type.isEmpty())
        root->setAttribute(QStringLiteral("DatabaseType"), type);
    if (!getDatabaseName().isEmpty())
        root->setAttribute(QStringLiteral("DatabaseName"), getDatabaseName());
    PMXml::setLongText(*root, QStringLiteral("Description"), getDescription());
    PMXml::setLongText(*root, QStringLiteral("Annotation"), getAnnotation());
    root->setAttribute(QStringLiteral("DisplayFlags"), QString::number(getDisplayFlags()));
    return true;
}

bool PMModel::doSaveObjects(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    bSavingSelection = selectedOnly;
    saveSelectionElement = *parent;
    savedOutOfTurn.clear();
    const auto passOver = qScopeGuard([this] {
        bSavingSelection = false;
        saveSelectionElement = QDomElement();
        savedOutOfTurn.clear();
    });
    if (!DDiagram::doSaveObjects(doc, parent, selectedOnly))
        return false;
    if (!selectedOnly) {
        QDomElement validation = doc->createElement(QStringLiteral("Validation"));
        parent->appendChild(validation);
        for (const FGWProperty* property : listValidations) {
            QDomElement rule = doc->createElement(QStringLiteral("Rule"));
            rule.setAttribute(QStringLiteral("Name"), property->getName());
            rule.setAttribute(QStringLiteral("Value"), property->getValue());
            validation.appendChild(rule);
        }
        doSaveGrammar(doc, parent);
        if (!doSaveFlush(*parent))
            return false;
    }
    if (selectedOnly) {
        // The schema objects are the model's own children (as doPreSave has them): a selection is
        // saved from them in the classes' order, without walking the tables' columns and keys.
        for (const char* className : savedClasses) {
            for (MVCModel* object : getChildren()) {
                if (object->selected() && object->inherits(className))
                    doSaveOutOfTurn(object, doc); // once, also when a copied object carried it
            }
        }
        return true;
    }
    for (const char* className : savedClasses) {
        const std::list<MVCModel*> objects = getModels(QString(), QString(), QLatin1String(className), -1);
        for (MVCModel* object : objects) {
            saveObject(object, doc, parent);
            if (!doSaveFlush(*parent))
                return false;
            if (QProgressDialog* dialog = getProgressDialog()) {
                IncProgress();
                if (dialog->wasCanceled()) {
                    setProgressDialog(nullptr);
                    return false;
                }
            }
        }
    }
    return true;
}

bool PMModel::doLoad(QDomElement* root)
{
    auto has = [root](const char* name) { return root->hasAttribute(QLatin1String(name)); };
    auto attr = [root](const char* name) { return root->attribute(QLatin1String(name)); };
    // Before the objects: a new view takes its parse flag from the create options. A text that
    // is not a number reads as 0.
    if (has("CreateFlags"))
        setCreateOption(attr("CreateFlags").toUInt());
    if (!DDiagram::doLoad(root))
        return false;
    if (has("DatabaseName"))
        setDatabaseName(attr("DatabaseName"));
    if (has("DisplayFlags"))
        nDisplayFlags = attr("DisplayFlags").toInt();
    if (has("Description"))
        setDescription(getDecoded(attr("Description"), attr("DescriptionSize").toULong()));
    if (has("Annotation"))
        setAnnotation(getDecoded(attr("Annotation"), attr("AnnotationSize").toULong()));
    setLoaded(true);
    return true;
}

bool PMModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    if (DDiagram::doLoadObject(object, reused, element, merge))
        return true;
    *object = nullptr;
    *reused = false;
    const QString tag = element->tagName();
    if (tag == QLatin1String("Validation")) {
        doLoadValidation(element);
        return true;
    }
    if (tag == QLatin1String("Grammar")) {
        doLoadGrammar(element);
        // A file has the model's types after its tables, whose columns were expanded with the
        // dialect's own: they are expanded again with the model's, as a paste or an undo
        // expands them later.
        for (MVCModel* child : getChildren()) {
            if (auto* table = qobject_cast<PMTableBase*>(child)) {
                for (MVCModel* object : table->getChildren()) {
                    if (auto* column = qobject_cast<PMColumn*>(object))
                        column->doExpandDataType();
                }
            }
        }
        return true;
    }
    // A pasted domain or rule that the model holds already is used again, not read twice.
    if (merge && (tag == QLatin1String("PMDomain") || tag == QLatin1String("PMRule"))) {
        if (MVCModel* existing = getModel(element)) {
            *object = existing;
            *reused = true;
            return true;
        }
    }
    const QPoint origin(0, 0);
    MVCModel* made = nullptr;
    if (tag == QLatin1String("PMTableNormal") || tag == QLatin1String("PMTable"))
        made = madeObject(getNewTable(origin));
    else if (tag == QLatin1String("PMTableDerived"))
        made = madeObject(getNewTableDerived(origin));
    else if (tag == QLatin1String("PMInherit"))
        made = madeObject(getNewInherit(origin));
    else if (tag == QLatin1String("PMView"))
        made = madeObject(getNewView(origin));
    else if (tag == QLatin1String("PMReference"))
        made = madeObject(getNewReference(origin));
    else if (tag == QLatin1String("PMDomain"))
        made = madeObject(getNewDomain());
    else if (tag == QLatin1String("PMRule"))
        made = madeObject(getNewRule());
    else if (tag == QLatin1String("PMProcedure"))
        made = madeObject(getNewProcedure());
    else if (tag == QLatin1String("PMFunction"))
        made = madeObject(getNewFunction());
    else if (tag == QLatin1String("PMTrigger"))
        made = madeObject(getNewTrigger());
    else if (tag == QLatin1String("PMSequence"))
        made = madeObject(getNewSequence());
    // No object: a tag that the model does not know, or a kind that the dialect does not have.
    if (!made)
        return false;
    *object = made;
    made->doLoad(element);
    return true;
}

MVCModel* PMModel::getModel(QDomElement* element)
{
    const int oid = element->attribute(QStringLiteral("OID"), QStringLiteral("0")).toInt();
    const QString name = element->attribute(QStringLiteral("Name"));
    const QString tag = element->tagName();
    MVCModel* sameName = nullptr;
    for (MVCModel* child : getChildren()) {
        if (tag != QLatin1String(child->metaObject()->className()) || child->getName() != name)
            continue;
        if (child->getOID() == oid)
            return child;
        if (!sameName)
            sameName = child;
    }
    return sameName;
}

void PMModel::doPreSave()
{
    if (getOID() < 1) {
        if (MVCModel* owner = getParent())
            setOID(owner->getNextOID(true));
    }
    // The objects are the model's children; tables prepare their own children.
    const std::vector<MVCModel*> children = getChildren();
    for (MVCModel* child : children) {
        if (DObject* shape = qobject_cast<DObject*>(child))
            shape->doPreSave();
        else if (isCompleted(child) || child->inherits("PMRule"))
            preSaveObject(child);
    }
}

void PMModel::doPostLoad()
{
    auto complete = [](MVCModel* object, bool pasted) {
        if (DObject* shape = qobject_cast<DObject*>(object))
            shape->doPostLoad(pasted);
        else if (isCompleted(object))
            postLoadObject(object, pasted);
        else if (!inheritsAny(object, {"PMRule", "MVCContainer"}))
            qDebug("[%s][%d] ERROR: Do not understabnd %s.", "PMModel", __LINE__, object->metaObject()->className());
    };
    // Only a paste fills the list of the objects read last.
    const bool pasted = !listLoadedObjects.isEmpty();
    const QList<MVCModel*> objects
        = pasted ? listLoadedObjects : QList<MVCModel*>(getChildren().begin(), getChildren().end());
    for (MVCModel* object : objects) {
        if (!isCompletedLast(object))
            complete(object, pasted);
    }
    for (MVCModel* object : objects) {
        if (isCompletedLast(object))
            complete(object, pasted);
    }
}

void PMModel::doUpgrade()
{
    const std::list<MVCModel*> references = getModels(QString(), QString(), QStringLiteral("PMReference"), -1);
    for (MVCModel* reference : references)
        upgradeReference(reference);
}

void PMModel::doSaveOutOfTurn(MVCModel* object, QDomDocument* doc)
{
    if (!bSavingSelection || !object || savedOutOfTurn.contains(object))
        return;
    savedOutOfTurn.insert(object);
    if (DObject* shape = qobject_cast<DObject*>(object))
        shape->doSave(doc, &saveSelectionElement, true);
    else
        saveObject(object, doc, &saveSelectionElement);
}

// ---- the undoable removal ------------------------------------------------------------------------

namespace {

// The parts of a SCHEMA.NAME as a script or the model writes it, each without its quotes ("...",
// `...` or [...], a doubled quote inside read once) and in lower case, for comparing names.
QStringList getNameKey(const QString& name)
{
    QStringList parts;
    QString part;
    QChar close;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!close.isNull()) {
            if (c != close)
                part += c;
            else if (i + 1 < name.size() && name.at(i + 1) == close && close != QLatin1Char(']'))
                part += name.at(++i);
            else
                close = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            close = c;
        } else if (c == QLatin1Char('[')) {
            close = QLatin1Char(']');
        } else if (c == QLatin1Char('.')) {
            parts << part.toLower();
            part.clear();
        } else if (!c.isSpace()) {
            part += c;
        }
    }
    parts << part.toLower();
    return parts;
}

// The model's tables by their names, to find the table that a trigger or a sequence names: the
// whole name first, then, for a name without a schema (or with one the model's table lacks), the
// one table of that name, or the one in the schema of the object that names it.
class TableNames
{
public:
    explicit TableNames(PMModel* model)
    {
        for (MVCModel* child : model->getChildren()) {
            auto* table = qobject_cast<PMTableBase*>(child);
            if (!table)
                continue;
            const QStringList key = getNameKey(table->getName());
            whole.insert(key.join(QLatin1Char('.')), table);
            byLast.insert(key.last(), {table, key.size() > 1 ? key.first() : QString()});
        }
    }

    PMTableBase* find(const QString& name, const QString& ownerName) const
    {
        if (name.trimmed().isEmpty())
            return nullptr;
        const QStringList key = getNameKey(name);
        if (PMTableBase* table = whole.value(key.join(QLatin1Char('.'))))
            return table;
        const QStringList owner = getNameKey(ownerName);
        const QString schema = key.size() > 1 ? key.at(key.size() - 2) : owner.size() > 1 ? owner.first() : QString();
        PMTableBase* only = nullptr;
        int count = 0;
        for (auto it = byLast.constFind(key.last()); it != byLast.constEnd() && it.key() == key.last(); ++it) {
            if (key.size() == 1 || it->schema.isEmpty()) {
                if (!schema.isEmpty() && it->schema == schema)
                    return it->table;
                only = it->table;
                ++count;
            }
        }
        return count == 1 ? only : nullptr;
    }

private:
    struct Named
    {
        PMTableBase* table;
        QString schema;
    };
    QHash<QString, PMTableBase*> whole;
    QMultiHash<QString, Named> byLast;
};

} // namespace

namespace {

// Whether the table has another key of the name of `key`.
bool keyNameTaken(PMTableBase* table, const PMKey* key)
{
    for (MVCModel* child : table->getChildren()) {
        if (child != key && qobject_cast<PMKey*>(child) && child->getName() == key->getName())
            return true;
    }
    return false;
}

} // namespace

QList<MVCModel*> PMModel::getRemovedWith(const QList<MVCModel*>& objects)
{
    // The references and inheritance lines at the tables that go: they join boxes.
    QList<MVCModel*> with = DDiagram::getRemovedWith(objects);
    QSet<const MVCModel*> boxes;
    for (const MVCModel* object : objects) {
        if (object && object->inherits("DRectangle"))
            boxes.insert(object);
    }
    if (boxes.isEmpty())
        return with;
    const QSet<const MVCModel*> going(objects.cbegin(), objects.cend());
    // What exists only for a removed table: the triggers that fire on it and the sequences that
    // its columns own (its keys, checks and indexes are its children and go with it anyway).
    const TableNames tables(this);
    for (MVCModel* child : getChildren()) {
        if (going.contains(child))
            continue;
        QString table;
        if (auto* trigger = qobject_cast<PMTrigger*>(child))
            table = trigger->getTableName();
        else if (auto* sequence = qobject_cast<PMSequence*>(child))
            table = sequence->getOwnerTableName();
        if (!table.isEmpty() && boxes.contains(tables.find(table, child->getName())))
            with.append(child);
    }
    return with;
}

void PMModel::doSaveRemoved(QDomDocument* doc, QDomElement* record, const QList<MVCModel*>& objects)
{
    const QSet<const MVCModel*> going(objects.cbegin(), objects.cend());
    for (MVCModel* object : objects) {
        auto* line = qobject_cast<PMReference*>(object);
        PMKey* key = line ? line->getKey() : nullptr;
        PMTableBase* table = key ? key->getChildTableObject() : nullptr;
        if (!table || going.contains(table))
            continue;
        QDomElement element = doc->createElement(QStringLiteral("Key"));
        element.setAttribute(QStringLiteral("Table"), table->getOID());
        element.setAttribute(QStringLiteral("Index"), table->MVCModel::getIndex(key));
        key->doSave(doc, &element);
        // Where the table stood and how big it was, and where the line ends glued to it were, for
        // undo: the removal fits the table to what is left, which moves them.
        const QRect box = table->getGeometry();
        element.setAttribute(QStringLiteral("Box"),
            QStringLiteral("%1,%2,%3,%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()));
        for (DHandle* point : table->getConnectPoints()) {
            DHandle* end = point->sink;
            auto* owner = end ? qobject_cast<DLine*>(end->getParent()) : nullptr;
            const int k = owner ? int(owner->getHandles().indexOf(end)) : -1;
            if (!owner || owner->getOID() < 1 || end->getOID() < 1 || k < 0 || k >= owner->getPoints().size())
                continue;
            QDomElement glued = doc->createElement(QStringLiteral("End"));
            glued.setAttribute(QStringLiteral("Object"), owner->getOID());
            glued.setAttribute(QStringLiteral("OID"), end->getOID());
            glued.setAttribute(QStringLiteral("x"), owner->getPoints().at(k).x());
            glued.setAttribute(QStringLiteral("y"), owner->getPoints().at(k).y());
            element.appendChild(glued);
        }
        record->appendChild(element);
    }
}

void PMModel::doLoadRemoved(QDomElement* record)
{
    for (QDomElement element = record->firstChildElement(QStringLiteral("Key")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("Key"))) {
        auto* table = qobject_cast<PMTableBase*>(object(element.attribute(QStringLiteral("Table")).toInt()));
        QDomElement saved = element.firstChildElement();
        if (!table || saved.isNull())
            continue;
        PMKey* key = table->getNewKey();
        if (!key)
            continue;
        key->doLoad(&saved);
        // A cut pasted back a second time: the table has the key again already.
        if (getPastingCut() && keyNameTaken(table, key)) {
            delete key;
            continue;
        }
        table->doToIndex(key, element.attribute(QStringLiteral("Index")).toInt());
        // The key takes its line again; the line binds the key's columns when it is completed.
        key->doPostLoad(false);
        // A cut pasted back without the key's line: the key does not come back alone.
        if (getPastingCut() && !key->getReference())
            delete key;
    }
}

bool PMModel::getKeepPasted(MVCModel* object)
{
    if (!DDiagram::getKeepPasted(object))
        return false;
    auto* line = qobject_cast<PMReference*>(object);
    return !line || line->getKey();
}

namespace {

// The word a new object of the kind of `object` is named with, or none for the kinds whose
// copies keep their names.
const char* pastedKind(const MVCModel* object)
{
    if (object->inherits("PMTableBase"))
        return "table";
    if (object->inherits("PMView"))
        return "view";
    if (object->inherits("PMReference"))
        return "ref";
    return nullptr;
}

// Tables and views share the names of a schema; references have names of their own.
QString nameSlot(const char* kind, const QString& name)
{
    return (qstrcmp(kind, "ref") == 0 ? QStringLiteral("ref:") : QStringLiteral("relation:"))
        + getNameKey(name).join(QLatin1Char('.'));
}

} // namespace

void PMModel::doNamePasted(const QList<MVCModel*>& pasted)
{
    const QSet<const MVCModel*> fresh(pasted.cbegin(), pasted.cend());
    QSet<QString> taken;
    // The names of the keys and indexes of the tables that were there: a copy's keys and indexes
    // take others (PostgreSQL keeps them beside the tables of a schema, MySQL its foreign keys
    // per database).
    QSet<QString> keyNames;
    for (MVCModel* child : getChildren()) {
        const char* kind = pastedKind(child);
        if (kind && !fresh.contains(child))
            taken.insert(nameSlot(kind, child->getName()));
        if (!fresh.contains(child) && child->inherits("PMTableBase")) {
            for (MVCModel* part : child->getChildren()) {
                if (part->inherits("PMKey") || part->inherits("PMIndex"))
                    keyNames.insert(part->getName().toLower());
            }
        }
    }
    QHash<const MVCModel*, QString> formerNames;
    for (MVCModel* object : pasted) {
        const char* kind = pastedKind(object);
        if (!kind)
            continue;
        if (taken.contains(nameSlot(kind, object->getName()))) {
            formerNames.insert(object, object->getName());
            if (object->getOID() < 1)
                object->setOID(getNextOID(true));
            const QString name = QLatin1String(kind) + QString::number(object->getOID());
            QString free = name;
            for (int n = 2; taken.contains(nameSlot(kind, free)); ++n)
                free = name + QLatin1Char('_') + QString::number(n);
            object->setName(free);
        }
        taken.insert(nameSlot(kind, object->getName()));
    }
    for (MVCModel* object : pasted) {
        if (!object->inherits("PMTableBase"))
            continue;
        const QString former = PMLogical::getBareName(formerNames.value(object));
        const QString now = PMLogical::getBareName(object->getName());
        for (MVCModel* part : object->getChildren()) {
            auto* key = qobject_cast<PMKey*>(part);
            if (!key && !part->inherits("PMIndex"))
                continue;
            // The foreign key of a pasted line goes by the line's name, which it may have changed.
            PMReference* line = key ? key->getReference() : nullptr;
            QString name = line && fresh.contains(line) ? line->getName() : part->getName();
            if (keyNames.contains(name.toLower())) {
                if (!former.isEmpty() && name.contains(former))
                    name.replace(former, now);
                const QString base = name;
                for (int n = 2; keyNames.contains(name.toLower()); ++n)
                    name = base + QLatin1Char('_') + QString::number(n);
            }
            part->setName(name);
            keyNames.insert(name.toLower());
        }
    }
}

namespace {

// The size a removal left a table that lost a key with.
const char kFitted[] = "Fitted";

QSize sizeOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool ok = parts.size() == 2;
    const int width = ok ? parts.at(0).toInt(&ok) : 0;
    const int height = ok ? parts.at(1).toInt(&ok) : 0;
    return ok ? QSize(width, height) : QSize();
}

} // namespace

void PMModel::doRefitAfterRemoval(QDomElement* record, bool undone)
{
    // The places were noted before pages above or left of the shapes changed maybe.
    const QPoint offset = getRemovedOffset(*record);
    QSet<const PMTableBase*> sizedAgain;
    for (QDomElement element = record->firstChildElement(QStringLiteral("Key")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("Key"))) {
        auto* table = qobject_cast<PMTableBase*>(object(element.attribute(QStringLiteral("Table")).toInt()));
        if (!table)
            continue;
        const QStringList box = element.attribute(QStringLiteral("Box")).split(QLatin1Char(','));
        bool ok = box.size() == 4;
        int values[4] = {0, 0, 0, 0};
        for (int i = 0; ok && i < 4; ++i)
            values[i] = box.at(i).toInt(&ok);
        // A cut pasted back gives the table its size again unless its size changed since the cut
        // fitted it (the user sized it, or fitted it to other content). A table that lost more
        // than one key is named once for each.
        const QSize fitted = sizeOf(element.attribute(QLatin1String(kFitted)));
        const bool back = undone
            && (!getPastingCut() || sizedAgain.contains(table) || table->getGeometry().size() == fitted);
        if (!back || !ok || values[2] <= 0 || values[3] <= 0) {
            table->doContentChanged();
            if (!undone)
                element.setAttribute(QLatin1String(kFitted),
                    QStringLiteral("%1,%2").arg(table->getGeometry().width()).arg(table->getGeometry().height()));
            continue;
        }
        // The size it had; the place where it stands now, which the user may have moved it to
        // since (where it stood is where it stands, the pages' change aside, when nobody did).
        sizedAgain.insert(table);
        const QRect was = QRect(values[0], values[1], values[2], values[3]).translated(offset);
        const QPoint moved = table->getGeometry().topLeft() - was.topLeft();
        table->setGeometryWithGluedEnds(was.translated(moved));
        for (QDomElement glued = element.firstChildElement(QStringLiteral("End")); !glued.isNull();
             glued = glued.nextSiblingElement(QStringLiteral("End"))) {
            const int lineOID = glued.attribute(QStringLiteral("Object")).toInt();
            auto* owner = qobject_cast<DLine*>(object(lineOID));
            DHandle* end = owner ? handle(lineOID, glued.attribute(QStringLiteral("OID")).toInt()) : nullptr;
            const int k = end ? int(owner->getHandles().indexOf(end)) : -1;
            if (k < 0 || k >= owner->getPoints().size())
                continue;
            const QPoint at = offset + moved
                + QPoint(glued.attribute(QStringLiteral("x")).toInt(),
                    glued.attribute(QStringLiteral("y")).toInt());
            owner->moveHandleBy(end, at - owner->getPoints().at(k));
        }
        // Ends glued to it that the record does not name (lines that came to it since) stand on
        // it as it is now.
        for (DHandle* point : table->getConnectPoints()) {
            if (auto* line = point->sink ? qobject_cast<DLine*>(point->sink->getParent()) : nullptr)
                line->doFollowSinks();
        }
    }
}

// ---- previews ------------------------------------------------------------------------------------

namespace {

// Every model at and below `root`, depth first.
void collectModels(MVCModel* root, QList<MVCModel*>* all)
{
    all->append(root);
    for (MVCModel* child : root->getChildren())
        collectModels(child, all);
}

// The place of `object` among the children of its parent that are of its own class.
int placeAmongKind(const MVCModel* object)
{
    const MVCModel* parent = object->getParent();
    if (!parent)
        return -1;
    const char* kind = object->metaObject()->className();
    int place = 0;
    for (const MVCModel* child : parent->getChildren()) {
        if (child == object)
            return place;
        if (qstrcmp(child->metaObject()->className(), kind) == 0)
            ++place;
    }
    return -1;
}

} // namespace

PMModel* PMModel::getPreviewCopy(MVCModel* object, QHash<const MVCModel*, MVCModel*>* tops)
{
    MVCModel* top = object;
    while (top && top->getParent() != this)
        top = top->getParent();
    if (!top || !tops)
        return nullptr;
    auto* copy = qobject_cast<PMModel*>(metaObject()->newInstance(Q_ARG(MVCContainer*, nullptr)));
    if (!copy)
        return nullptr;

    // The shapes that go: the top-level object; for a box, the lines glued to it and the boxes at
    // their other ends (the tables its foreign keys and inheritance name).
    QSet<const MVCModel*> shapes {top};
    if (auto* box = qobject_cast<DObject*>(top)) {
        for (DHandle* point : box->getHandles()) {
            DObject* line = point->sink ? point->sink->getParent() : nullptr;
            if (!line || point->getHandleConnectType() != DHandle::connectSink)
                continue;
            shapes.insert(line);
            for (DHandle* end : line->getHandles()) {
                if (end->sink && end->sink->getParent())
                    shapes.insert(end->sink->getParent());
            }
        }
    }

    // Written as a save writes them, with the identifiers a save gives to objects that have none
    // yet, which are then taken back.
    QList<MVCModel*> all;
    collectModels(this, &all);
    // A model without an identifier draws one from its container.
    if (MVCModel* owner = getParent())
        all.append(owner);
    QList<IdentifierState> identifiers;
    identifiers.reserve(all.size());
    for (const MVCModel* m : std::as_const(all))
        identifiers.append(m->getIdentifierState());
    doPreSave();
    QDomDocument doc;
    QDomElement root = doc.createElement(QString::fromLatin1(metaObject()->className()));
    doc.appendChild(root);
    QList<QPair<const MVCModel*, int>> written;
    for (DObject* shape : getObjects()) {
        if (shapes.contains(shape)) {
            shape->doSave(&doc, &root, false);
            written.append({shape, shape->getOID()});
        }
    }
    doSaveGrammar(&doc, &root);
    for (const char* className : savedClasses) {
        for (MVCModel* m : getModels(QString(), QString(), QLatin1String(className), -1)) {
            saveObject(m, &doc, &root);
            written.append({m, m->getOID()});
        }
    }
    for (int i = 0; i < all.size(); ++i)
        all.at(i)->setIdentifierState(identifiers.at(i));

    copy->setName(getName());
    copy->stringDatabaseName = stringDatabaseName;
    copy->nCreateOption = nCreateOption;
    copy->nColumnCreateOption = nColumnCreateOption;
    copy->nDisplayFlags = nDisplayFlags;
    copy->bScriptCreateComments = bScriptCreateComments;
    copy->bScriptCreateScriptComments = bScriptCreateScriptComments;
    copy->doLoadObjects(&root, false);
    copy->doPostLoad();
    copy->clearLoadedOIDs();

    // Each object written at the top level and its copy, by identifier and class.
    tops->clear();
    for (const auto& [original, oid] : std::as_const(written)) {
        for (MVCModel* candidate : copy->getChildren()) {
            if (candidate->getOID() == oid
                && qstrcmp(candidate->metaObject()->className(), original->metaObject()->className()) == 0) {
                tops->insert(original, candidate);
                break;
            }
        }
    }
    return copy;
}

MVCModel* PMModel::getPreviewTwin(const QHash<const MVCModel*, MVCModel*>& tops, MVCModel* object)
{
    // The way down from the nearest object that the copy holds at its top level.
    QList<const MVCModel*> way;
    const MVCModel* top = object;
    while (top && !tops.contains(top)) {
        way.prepend(top);
        top = top->getParent();
    }
    if (!top)
        return nullptr;
    MVCModel* twin = tops.value(top);
    for (const MVCModel* step : std::as_const(way)) {
        if (!twin)
            return nullptr;
        const int place = placeAmongKind(step);
        const char* kind = step->metaObject()->className();
        MVCModel* next = nullptr;
        int seen = 0;
        for (MVCModel* child : twin->getChildren()) {
            if (qstrcmp(child->metaObject()->className(), kind) != 0)
                continue;
            if (seen++ == place) {
                next = child;
                break;
            }
        }
        twin = next;
    }
    return twin;
}
