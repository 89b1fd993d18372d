#include "MVCModel.h"

#include "Diagnostics.h"
#include "FGWPropDialog.h"
#include "FGWPropWidget.h"
#include "FGWProperty.h"
#include "MVCControllerListViewItem.h"
#include "MVCEditor.h"
#include "MVCExportHTML.h"
#include "MVCPropName.h"
#include "MVCPropSession.h"
#include "MVCXmlNumber.h"
#include "ModalSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QMenu>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

struct PixmapCache
{
    QHash<QString, QPixmap*> pixmaps;
};

PixmapCache* pixmapCache()
{
    // Held through a pointer and emptied before the application object goes, since pixmaps must
    // not outlive it.
    static PixmapCache* cache = nullptr;
    if (!cache) {
        cache = new PixmapCache;
        qAddPostRoutine([] {
            qDeleteAll(pixmapCache()->pixmaps);
            pixmapCache()->pixmaps.clear();
        });
    }
    return cache;
}

QString lookupKey(const char* className, const QString& text)
{
    return QString::fromLatin1(className) + QChar(0x1f) + text;
}

bool isHex(const QString& text)
{
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

QPen defaultPen()
{
    return QPen(QBrush(Qt::black), 0, Qt::SolidLine);
}

// One step of an object path: the model with its class, name and position among its siblings.
FGWObjectPathItem pathItem(FGWObjectPathItem::enumValueTypes kind, const MVCModel* model, int position)
{
    return FGWObjectPathItem(kind, static_cast<const QObject*>(model),
        QString::fromLatin1(model->metaObject()->className()), model->getName(), position);
}

// Counts one more entry of `holder` in the lists of a model (`holders`), or one less.
void addHolder(QHash<MVCModel*, int>& holders, MVCModel* holder)
{
    ++holders[holder];
}

void dropHolder(QHash<MVCModel*, int>& holders, MVCModel* holder)
{
    const auto it = holders.find(holder);
    if (it != holders.end() && --it.value() <= 0)
        holders.erase(it);
}

} // namespace

MVCModel::MVCModel(MVCModel* parent, const char* name)
    : MVCModel(parent, name, messagesForwarded)
{ }

MVCModel::MVCModel(MVCModel* parent, const char* name, enumMessageForwarding forwarding)
    : QObject(parent)
    , pParent(parent)
    , pen(defaultPen())
    , penFont(defaultPen())
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    if (parent)
        parent->addChild(this);
    if (parent && forwarding == messagesForwarded) {
        // Messages climb from model to model up to the workspace.
        connect(this, &MVCModel::signalMessageGeneral, parent, &MVCModel::signalMessageGeneral);
        connect(this, &MVCModel::signalMessageFind, parent, &MVCModel::signalMessageFind);
        connect(this, &MVCModel::signalMessageValidate, parent, &MVCModel::signalMessageValidate);
    }
}

MVCModel::Rare& MVCModel::getRare()
{
    if (!rare)
        rare = std::make_unique<Rare>();
    return *rare;
}

const MVCModel::Rare& MVCModel::readRare() const
{
    static const Rare none;
    return rare ? *rare : none;
}

MVCModel::~MVCModel()
{
    bDeleting = true;
    delete contextMenu.data();
    // Children go first, while this model is still whole: their own clean-up may reach it.
    while (!listModels.empty())
        delete listModels.back();
    // Leave every link list, so that no model keeps a pointer to this one. The models in this
    // one's own lists are alive (each takes itself out when it dies), and so are its holders.
    for (MVCModel* used : listUses)
        dropHolder(used->hashHolders, this);
    for (MVCModel* user : listUsedBy)
        dropHolder(user->hashHolders, this);
    listUses.clear();
    listUsedBy.clear();
    const QList<MVCModel*> holders = hashHolders.keys();
    hashHolders.clear();
    for (MVCModel* holder : holders) {
        holder->listUses.remove(this);
        holder->listUsedBy.remove(this);
    }
    if (listViewItem) {
        MVCControllerListViewItem* row = listViewItem;
        listViewItem = nullptr;
        row->model = nullptr;
        delete row;
    }
    if (MVCEditor* e = getEditor()) {
        getRare().editor = nullptr;
        e->forgetModel();
        delete e;
    }
    if (pParent)
        pParent->removeChild(this);
}

// ---- identity ------------------------------------------------------------------------------

void MVCModel::setOID(int oid)
{
    nOID = oid;
    if (pParent) {
        pParent->bLookupStale = true;
        pParent->nMaxChildOID = std::max(pParent->nMaxChildOID, oid);
    }
}

int MVCModel::getNextOID(bool lasting)
{
    // Counted in 64 bits and kept within int: at the top of the range the last identifier
    // comes again rather than a negative one.
    const qint64 largest = std::max<qint64>({nNextOID, nNextOIDTemp, qint64(nMaxChildOID) + 1, 1});
    const int n = int(std::min<qint64>(largest, INT_MAX));
    const int after = int(std::min<qint64>(qint64(n) + 1, INT_MAX));
    if (lasting)
        nNextOID = after;
    nNextOIDTemp = after;
    return n;
}

// ---- texts -------------------------------------------------------------------------------

void MVCModel::setName(const QString& s)
{
    stringName = s;
    touchParent();
}

void MVCModel::setSchema(const QString& s)
{
    getRare().schema = s;
}

void MVCModel::setCode(const QString& s)
{
    getRare().code = s;
    touchParent();
}

void MVCModel::setComment(const QString& s)
{
    stringComment = s;
}

QString MVCModel::getListViewItemText() const
{
    const QString& schema = readRare().schema;
    if (schema.isEmpty())
        return stringName;
    return schema + QLatin1Char('.') + stringName;
}

QString MVCModel::getSQLCreate(bool)
{
    return QString();
}

QString MVCModel::getSQLDrop(bool)
{
    return QString();
}

void MVCModel::touchParent()
{
    if (pParent)
        pParent->bLookupStale = true;
}

// ---- child models --------------------------------------------------------------------------

void MVCModel::addChild(MVCModel* child)
{
    listModels.push_back(child);
    bLookupStale = true;
    nMaxChildOID = std::max(nMaxChildOID, child->nOID);
}

void MVCModel::removeChild(MVCModel* child)
{
    auto it = std::find(listModels.rbegin(), listModels.rend(), child);
    if (it != listModels.rend())
        listModels.erase(std::next(it).base());
    bLookupStale = true;
}

MVCModel* MVCModel::getParent(const char* className) const
{
    for (MVCModel* m = pParent; m; m = m->pParent) {
        if (!className || !*className || m->inherits(className))
            return m;
    }
    return nullptr;
}

MVCModel* MVCModel::getParent(const QString& className) const
{
    const QByteArray name = className.toLatin1();
    return getParent(name.constData());
}

void MVCModel::collect(std::list<MVCModel*>& out, const QStringList& names, const QString& schema,
    const QString& className, int depth) const
{
    const QByteArray cls = className.toLatin1();
    QSet<QString> nameSet;
    for (const QString& n : names) {
        if (!n.isEmpty())
            nameSet.insert(n);
    }
    // An explicit stack keeps deep trees off the call stack; each model comes before its children.
    struct Level
    {
        const MVCModel* model;
        size_t next;
        int depth;
    };
    std::vector<Level> stack;
    stack.push_back({this, 0, 1});
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next >= top.model->listModels.size()) {
            stack.pop_back();
            continue;
        }
        MVCModel* m = top.model->listModels[top.next++];
        const int level = top.depth;
        bool match = cls.isEmpty() || m->inherits(cls.constData());
        if (match && !nameSet.isEmpty())
            match = nameSet.contains(m->stringName)
                || (!m->readRare().schema.isEmpty()
                    && nameSet.contains(m->readRare().schema + QLatin1Char('.') + m->stringName));
        if (match && !schema.isEmpty())
            match = m->readRare().schema == schema;
        if (match)
            out.push_back(m);
        if ((depth < 0 || level < depth) && !m->listModels.empty())
            stack.push_back({m, 0, level + 1});
    }
}

std::list<MVCModel*> MVCModel::getModels(
    const QString& name, const QString& schema, const QString& className, int depth) const
{
    std::list<MVCModel*> out;
    collect(
        out, name.isEmpty() ? QStringList() : QStringList(name), schema, className, depth == 0 ? 1 : depth);
    return out;
}

std::list<MVCModel*> MVCModel::getModels(
    const QStringList& names, const QString& schema, const QString& className, int depth) const
{
    std::list<MVCModel*> out;
    collect(out, names, schema, className, depth == 0 ? 1 : depth);
    return out;
}

void MVCModel::rebuildLookup() const
{
    if (!bLookupStale)
        return;
    hashByOID.clear();
    hashNames.clear();
    hashCodes.clear();
    for (MVCModel* m : listModels) {
        if (m->nOID > 0 && !hashByOID.contains(m->nOID))
            hashByOID.insert(m->nOID, m);
        const char* cls = m->metaObject()->className();
        if (!m->stringName.isEmpty())
            ++hashNames[lookupKey(cls, m->stringName)];
        if (!m->readRare().code.isEmpty())
            ++hashCodes[lookupKey(cls, m->readRare().code)];
    }
    bLookupStale = false;
}

MVCModel* MVCModel::getModel(int oid)
{
    if (oid < 1)
        return nullptr;
    rebuildLookup();
    return hashByOID.value(oid, nullptr);
}

MVCModel* MVCModel::getModel(const QString& path, int index)
{
    const QStringList steps = path.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (index < 0 || index >= steps.size())
        return nullptr;
    MVCModel* m = this;
    for (int i = index; i < steps.size() && m; ++i) {
        bool ok = false;
        const int oid = steps.at(i).trimmed().toInt(&ok);
        if (!ok)
            return nullptr;
        m = m->getModel(oid);
    }
    return m;
}

MVCModel* MVCModel::getModel(MVCModel* object, const QString&, const QString&, const QString&, bool recursive)
{
    if (!object)
        return nullptr;
    if (object == this)
        return this;
    const std::list<MVCModel*> all = getModels(QString(), QString(), QString(), recursive ? -1 : 1);
    for (MVCModel* m : all) {
        if (m == object)
            return m;
    }
    return nullptr;
}

int MVCModel::getIndex(const MVCModel* child) const
{
    auto it = std::find(listModels.begin(), listModels.end(), child);
    return it == listModels.end() ? -1 : int(it - listModels.begin());
}

void MVCModel::doToFront(MVCModel* child)
{
    doToIndex(child, int(listModels.size()) - 1);
}

void MVCModel::doToBack(MVCModel* child)
{
    doToIndex(child, 0);
}

void MVCModel::doToIndex(MVCModel* child, int index)
{
    // Searched from the back: a child is mostly moved right after it was added.
    const auto found = std::find(listModels.rbegin(), listModels.rend(), child);
    if (found == listModels.rend())
        return;
    const int from = int(listModels.rend() - found) - 1;
    listModels.erase(listModels.begin() + from);
    index = std::clamp(index, 0, int(listModels.size()));
    listModels.insert(listModels.begin() + index, child);
}

// ---- paths ---------------------------------------------------------------------------------

QString MVCModel::getPathString(MVCModel* root) const
{
    QStringList steps;
    const MVCModel* m = this;
    while (m && m != root) {
        steps.prepend(QString::number(m->nOID));
        m = m->pParent;
    }
    if (m != root || !root)
        return QString();
    return steps.join(QLatin1Char(','));
}

FGWObjectPathList MVCModel::getPath(MVCModel* root, FGWObjectPathItem::enumValueTypes kind) const
{
    FGWObjectPathList path;
    std::vector<const MVCModel*> chain;
    const MVCModel* m = this;
    while (m && m != root) {
        chain.push_back(m);
        m = m->pParent;
    }
    if (!root || m != root)
        return path;
    path.append(pathItem(FGWObjectPathItem::valueTypeObject, root, 0));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const MVCModel* step = *it;
        path.append(pathItem(kind, step, step->pParent->getIndex(step)));
    }
    return path;
}

QString MVCModel::getPathDiff(const QString& baseDir, const QString& targetDir)
{
    QString rel = QDir(QDir::cleanPath(baseDir)).relativeFilePath(QDir::cleanPath(targetDir));
    // Qt gives "../" for the parent folder; a location joined to it must not get a doubled "/".
    while (rel.endsWith(QLatin1Char('/')))
        rel.chop(1);
    if (rel.isEmpty() || rel == QLatin1String("."))
        return QString();
    return rel;
}

MVCModel* MVCModel::getModelOfPathItem(const FGWObjectPathItem& item) const
{
    // By address, but only when the address is one of the children: the object may be gone.
    if (item.getNumber() != 0) {
        for (MVCModel* m : listModels) {
            if (static_cast<const void*>(static_cast<QObject*>(m)) == item.getAddress())
                return m;
        }
    }
    const QByteArray cls = item.getClassName().toLatin1();
    const int position = item.getValue();
    if (position >= 0 && position < int(listModels.size())) {
        MVCModel* m = listModels[size_t(position)];
        if (cls.isEmpty() || m->inherits(cls.constData()))
            return m;
    }
    for (MVCModel* m : listModels) {
        if ((cls.isEmpty() || m->inherits(cls.constData())) && m->stringName == item.getName())
            return m;
    }
    return nullptr;
}

// ---- uses and used-by ---------------------------------------------------------------------

namespace {
std::list<MVCModel*> ofClass(const std::list<MVCModel*>& models, const QString& className)
{
    if (className.isEmpty())
        return models;
    const QByteArray cls = className.toLatin1();
    std::list<MVCModel*> out;
    for (MVCModel* m : models) {
        if (m->inherits(cls.constData()))
            out.push_back(m);
    }
    return out;
}
} // namespace

std::list<MVCModel*> MVCModel::getUses(const QString& className) const
{
    return ofClass(listUses, className);
}

std::list<MVCModel*> MVCModel::getUsedBy(const QString& className) const
{
    return ofClass(listUsedBy, className);
}

void MVCModel::doUsesAdd(MVCModel* used)
{
    if (!used || std::find(listUses.begin(), listUses.end(), used) != listUses.end())
        return;
    listUses.push_back(used);
    addHolder(used->hashHolders, this);
}

void MVCModel::doUsesRemove(MVCModel* used)
{
    const auto it = std::find(listUses.begin(), listUses.end(), used);
    if (it == listUses.end())
        return;
    listUses.erase(it);
    dropHolder(used->hashHolders, this);
}

void MVCModel::doUsedByAdd(MVCModel* user)
{
    if (!user || std::find(listUsedBy.begin(), listUsedBy.end(), user) != listUsedBy.end())
        return;
    listUsedBy.push_back(user);
    addHolder(user->hashHolders, this);
}

void MVCModel::doUsedByRemove(MVCModel* user, bool deleteWhenUnused)
{
    if (const auto it = std::find(listUsedBy.begin(), listUsedBy.end(), user); it != listUsedBy.end()) {
        listUsedBy.erase(it);
        dropHolder(user->hashHolders, this);
    }
    if (deleteWhenUnused && listUsedBy.empty() && !bDeleting)
        deleteLater();
}

void MVCModel::doUsedByApply()
{
    QList<QPointer<MVCModel>> users;
    for (MVCModel* m : listUsedBy)
        users << QPointer<MVCModel>(m);
    for (const QPointer<MVCModel>& user : users) {
        if (user)
            user->doUsesApply(this);
    }
}

void MVCModel::doUsesApply(MVCModel*)
{ }

void MVCModel::doUsesPendingAdd(const QString& className, const QString& name, const QString& path)
{
    Rare& r = getRare();
    r.usesPendingClass << className;
    r.usesPendingName << name;
    r.usesPendingPath << path;
}

void MVCModel::doUsesPendingClear()
{
    if (rare) {
        rare->usesPendingClass.clear();
        rare->usesPendingName.clear();
        rare->usesPendingPath.clear();
    }
}

int MVCModel::doUsesPendingResolve(MVCModel* root)
{
    int linked = 0;
    const Rare& pending = readRare();
    for (int i = 0; i < pending.usesPendingPath.size(); ++i) {
        MVCModel* used = root ? root->getModel(pending.usesPendingPath.at(i), 0) : nullptr;
        if (!used || used == this) {
            vtDiag(DiagChannel::Debug, "MVCModel", __LINE__,
                "ERROR: Could not find Used object (%s %s at %s).", qPrintable(pending.usesPendingClass.value(i)),
                qPrintable(pending.usesPendingName.value(i)), qPrintable(pending.usesPendingPath.at(i)));
            continue;
        }
        doUsesAdd(used);
        used->doUsedByAdd(this);
        ++linked;
    }
    doUsesPendingClear();
    return linked;
}

// ---- encoded texts -------------------------------------------------------------------------

QString MVCModel::getEncoded(const QString& text, unsigned long* size)
{
    const QByteArray utf8 = text.toUtf8();
    if (size)
        *size = static_cast<unsigned long>(utf8.size());
    return QString::fromLatin1(utf8.toHex());
}

QString MVCModel::getDecoded(const QString& text, unsigned long size)
{
    if (!isHex(text)) {
        // Not in the encoded form: older files kept the plain text.
        return text;
    }
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    if (static_cast<unsigned long>(bytes.size()) == size)
        return QString::fromUtf8(bytes);
    // A plain text of older files may consist of hex digits only ("cafe", "1234"); its size is
    // then its own length, which an encoded text (two digits a byte) never has.
    if (static_cast<unsigned long>(text.size()) == size)
        return text;
    vtDiag(DiagChannel::Debug, "MVCModel", __LINE__, "Encoded text of %lld bytes has the size %lu",
        static_cast<long long>(bytes.size()), size);
    return QString::fromUtf8(bytes);
}

// ---- XML -----------------------------------------------------------------------------------

QDomElement MVCModel::doSave(QDomDocument* doc, QDomElement* parent, bool)
{
    QDomElement e = doc->createElement(QString::fromLatin1(metaObject()->className()));
    if (parent && !parent->isNull())
        parent->appendChild(e);
    else
        doc->appendChild(e);
    e.setAttribute(QStringLiteral("OID"), QString::number(nOID));
    e.setAttribute(QStringLiteral("Name"), stringName);
    const Rare& r = readRare();
    if (!r.schema.isEmpty())
        e.setAttribute(QStringLiteral("Schema"), r.schema);
    if (!r.code.isEmpty())
        e.setAttribute(QStringLiteral("Code"), r.code);
    if (!stringComment.isEmpty())
        e.setAttribute(QStringLiteral("Comment"), stringComment);
    if (!bCreateSQLCreate)
        e.setAttribute(QStringLiteral("CreateSQLCreate"), QStringLiteral("0"));
    // Written when it differs from the model's base default, and when it differs from the
    // class's own (a class that does not drop by default), so that a reopened model keeps it.
    if (!bCreateSQLDrop)
        e.setAttribute(QStringLiteral("CreateSQLDrop"), QStringLiteral("0"));
    else if (!bCreateSQLDropDefault)
        e.setAttribute(QStringLiteral("CreateSQLDrop"), QStringLiteral("1"));
    if (bCreateSQLCreateManual)
        e.setAttribute(QStringLiteral("CreateSQLCreateManual"), QStringLiteral("1"));
    if (bCreateSQLDropManual)
        e.setAttribute(QStringLiteral("CreateSQLDropManual"), QStringLiteral("1"));
    unsigned long size = 0;
    if (!r.sqlCreateManual.isEmpty()) {
        e.setAttribute(QStringLiteral("SQLCreateManual"), getEncoded(r.sqlCreateManual, &size));
        e.setAttribute(QStringLiteral("SQLCreateManualSize"), QString::number(size));
    }
    if (!r.sqlDropManual.isEmpty()) {
        e.setAttribute(QStringLiteral("SQLDropManual"), getEncoded(r.sqlDropManual, &size));
        e.setAttribute(QStringLiteral("SQLDropManualSize"), QString::number(size));
    }
    return e;
}

bool MVCModel::doLoad(QDomElement* e)
{
    if (!e || e->isNull())
        return false;
    if (e->hasAttribute(QStringLiteral("OID")))
        setOID(MVCXmlNumber::getOID(*e, "OID", 0, "MVCModel", __LINE__));
    if (e->hasAttribute(QStringLiteral("Name"))) {
        stringName = e->attribute(QStringLiteral("Name"));
        touchParent();
    }
    if (e->hasAttribute(QStringLiteral("Schema")))
        getRare().schema = e->attribute(QStringLiteral("Schema"));
    if (e->hasAttribute(QStringLiteral("Code"))) {
        getRare().code = e->attribute(QStringLiteral("Code"));
        touchParent();
    }
    if (e->hasAttribute(QStringLiteral("Comment")))
        stringComment = e->attribute(QStringLiteral("Comment"));
    if (e->hasAttribute(QStringLiteral("CreateSQLCreate")))
        bCreateSQLCreate = e->attribute(QStringLiteral("CreateSQLCreate")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("CreateSQLDrop")))
        bCreateSQLDrop = e->attribute(QStringLiteral("CreateSQLDrop")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("CreateSQLCreateManual")))
        bCreateSQLCreateManual = e->attribute(QStringLiteral("CreateSQLCreateManual")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("CreateSQLDropManual")))
        bCreateSQLDropManual = e->attribute(QStringLiteral("CreateSQLDropManual")).toInt() != 0;
    if (e->hasAttribute(QStringLiteral("SQLCreateManual")))
        getRare().sqlCreateManual = getDecoded(e->attribute(QStringLiteral("SQLCreateManual")),
            e->attribute(QStringLiteral("SQLCreateManualSize")).toULong());
    if (e->hasAttribute(QStringLiteral("SQLDropManual")))
        getRare().sqlDropManual = getDecoded(e->attribute(QStringLiteral("SQLDropManual")),
            e->attribute(QStringLiteral("SQLDropManualSize")).toULong());
    return true;
}

namespace {
void copyBase(const MVCModel* from, MVCModel* to)
{
    to->setOID(from->getOID());
    to->setNextOID(from->getNextOID());
    to->setNextOIDTemp(from->getNextOIDTemp());
    to->MVCModel::setName(from->getName());
    to->MVCModel::setSchema(from->getSchema());
    to->MVCModel::setCode(from->getCode());
    to->MVCModel::setComment(from->getComment());
    to->MVCModel::setPen(from->getPen());
    to->MVCModel::setBrush(from->getBrush());
    to->MVCModel::setPenFont(from->getPenFont());
    to->MVCModel::setFont(from->getFont());
    to->MVCModel::setAlign(from->getAlign());
    to->MVCModel::setTextFlag(from->getTextFlag());
    to->MVCModel::setCreateSQLCreate(from->getIsCreateSQLCreate());
    to->MVCModel::setCreateSQLDrop(from->getIsCreateSQLDrop());
    to->MVCModel::setIsCreateSQLCreateManual(from->getIsCreateSQLCreateManual());
    to->MVCModel::setIsCreateSQLDropManual(from->getIsCreateSQLDropManual());
    to->MVCModel::setCreateSQLCreateManual(from->getCreateSQLCreateManual());
    to->MVCModel::setCreateSQLDropManual(from->getCreateSQLDropManual());
    to->setHighlight(from->getHighlight());
}
} // namespace

bool MVCModel::doSave(MVCModel* target)
{
    if (!target)
        return false;
    copyBase(this, target);
    return true;
}

bool MVCModel::doLoad(MVCModel* source)
{
    if (!source)
        return false;
    copyBase(source, this);
    return true;
}

bool MVCModel::doDataClear()
{
    return true;
}

void MVCModel::doUpdate()
{ }

// ---- icons ---------------------------------------------------------------------------------

QPixmap MVCModel::getIcon() const
{
    return QPixmap();
}

void MVCModel::insertPixmapIntoCache(const QString& key, QPixmap* pixmap)
{
    if (!pixmap)
        return;
    QHash<QString, QPixmap*>& pixmaps = pixmapCache()->pixmaps;
    auto it = pixmaps.find(key);
    if (it == pixmaps.end()) {
        pixmaps.insert(key, pixmap);
        return;
    }
    // Keep the cached object, so that pointers handed out before stay valid.
    if (it.value() != pixmap) {
        *it.value() = *pixmap;
        delete pixmap;
    }
}

QPixmap* MVCModel::getPixmapFromCache(const QString& key)
{
    return pixmapCache()->pixmaps.value(key, nullptr);
}

// ---- tree rows -----------------------------------------------------------------------------

MVCControllerListViewItem* MVCModel::getListViewItem(MVCControllerListView* view)
{
    return new MVCControllerListViewItem(this, view);
}

MVCControllerListViewItem* MVCModel::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new MVCControllerListViewItem(this, parentRow);
}

void MVCModel::setListViewItem(MVCControllerListViewItem* parentRow)
{
    if (listViewItem) {
        MVCControllerListViewItem* row = listViewItem;
        listViewItem = nullptr;
        delete row;
    }
    if (parentRow)
        listViewItem = getListViewItem(parentRow);
}

void MVCModel::setListView(MVCControllerListView* view)
{
    setListViewItem(nullptr);
    if (view)
        listViewItem = getListViewItem(view);
}

// ---- editor --------------------------------------------------------------------------------

void MVCModel::setEditor(MVCEditor* e)
{
    getRare().editor = e;
}

bool MVCModel::slotOpenEditor()
{
    return false;
}

bool MVCModel::slotCloseEditor()
{
    if (MVCEditor* e = getEditor()) {
        getRare().editor = nullptr;
        e->forgetModel();
        e->deleteLater();
    }
    return true;
}

// ---- properties and menus ------------------------------------------------------------------

QWidget* MVCModel::getPropertiesWidget(QWidget* parent)
{
    return new MVCPropName(this, parent);
}

bool MVCModel::slotProperties(QWidget* parent)
{
    QWidget* widget = getPropertiesWidget(parent);
    if (!widget)
        return false;
    auto* page = qobject_cast<FGWPropWidget*>(widget);
    if (!page) {
        // A plain widget: wrap it so that the dialog can own it; there is nothing to apply.
        page = new FGWPropWidget(parent);
        auto* layout = new QVBoxLayout(page);
        widget->setParent(page);
        layout->addWidget(widget);
    }
    FGWPropDialog dialog(page, parent, true, nullptr, false);
    if (dialog.windowTitle().isEmpty())
        dialog.setWindowTitle(tr("Properties - %1").arg(getListViewItemText()));
    return MVCPropSession::exec(this, &dialog) == QDialog::Accepted;
}

QMenu* MVCModel::getContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* properties = menu->addAction(tr("&Properties..."));
    connect(properties, &QAction::triggered, this, [this] { slotProperties(nullptr); });
    return menu;
}

void MVCModel::setContextMenu(QMenu* menu)
{
    if (contextMenu && contextMenu != menu)
        delete contextMenu.data();
    contextMenu = menu;
}

bool MVCModel::slotDelete(MVCModel* model, bool)
{
    if (!model || model->pParent != this)
        return false;
    delete model;
    return true;
}

bool MVCModel::slotDelete()
{
    if (!pParent)
        return false;
    return pParent->slotDelete(this, true);
}

// ---- find, validation, messages ------------------------------------------------------------

void MVCModel::doFind(FGWObjectPathItem::enumValueTypes kind, const QString& text)
{
    FGWObjectPathList path;
    path.append(pathItem(FGWObjectPathItem::valueTypeObject, this, 0));
    doFind(kind, path, text);
}

void MVCModel::doFind(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text)
{
    if (text.isEmpty())
        return;
    if (stringName.contains(text))
        emit signalMessageFind(path, getIcon(), stringName);
    if (stringComment.contains(text))
        emit signalMessageFind(path, getIcon(), stringComment);
    int position = 0;
    const std::vector<MVCModel*> children = listModels;
    for (MVCModel* child : children) {
        path.append(pathItem(kind, child, position++));
        child->doFind(kind, path, text);
        path.removeLast();
    }
}

void MVCModel::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    int position = 0;
    const std::vector<MVCModel*> children = listModels;
    for (MVCModel* child : children) {
        path.append(pathItem(kind, child, position++));
        child->doValidate(kind, path);
        path.removeLast();
    }
}

void MVCModel::slotValidate()
{
    FGWObjectPathList path;
    path.append(pathItem(FGWObjectPathItem::valueTypeObject, this, 0));
    doValidate(FGWObjectPathItem::valueTypeValidate, path);
}

void MVCModel::getValidations(enumValidationLevels)
{ }

void MVCModel::doInitValidationProperty(FGWProperty* property, const QString& severity)
{
    if (property)
        property->setValue(severity);
}

bool MVCModel::getDuplicate(MVCModel* model, bool* name, bool* code)
{
    if (!model)
        return false;
    rebuildLookup();
    // The model itself counts once when it is a child of this one.
    const int self = model->pParent == this ? 1 : 0;
    const char* cls = model->metaObject()->className();
    bool found = false;
    if (name && !model->stringName.isEmpty() && hashNames.value(lookupKey(cls, model->stringName)) > self) {
        *name = true;
        found = true;
    }
    if (code && !model->getCode().isEmpty() && hashCodes.value(lookupKey(cls, model->getCode())) > self) {
        *code = true;
        found = true;
    }
    return found;
}

int MVCModel::doMessageBox(QWidget* parent, const QString& kind, const QString& caption, const QString& text)
{
    const QString k = kind.toUpper();
    if (k == QLatin1String("QUESTION"))
        return ModalSeam::question(parent, caption, text);
    QMessageBox::Icon icon = QMessageBox::Information;
    if (k == QLatin1String("WARNING"))
        icon = QMessageBox::Warning;
    else if (k == QLatin1String("ERROR") || k == QLatin1String("CRITICAL"))
        icon = QMessageBox::Critical;
    return ModalSeam::message(parent, icon, caption, text);
}

void MVCModel::slotGoTo(FGWObjectPathList path, uint depth)
{
    if (depth >= uint(path.size()))
        return;
    if (MVCModel* child = getModelOfPathItem(path.at(int(depth))))
        child->slotGoTo(path, depth + 1);
}

void MVCModel::slotGoToView(FGWObjectPathList path, uint depth)
{
    if (depth >= uint(path.size()))
        return;
    if (MVCModel* child = getModelOfPathItem(path.at(int(depth))))
        child->slotGoToView(path, depth + 1);
}

// ---- HTML export ---------------------------------------------------------------------------

QString MVCModel::getExportDescription(MVCExportHTML* exporter, bool withChildren)
{
    QString html;
    html += QStringLiteral("<H2>%1</H2>\n").arg(MVCExportHTML::escape(getListViewItemText()));
    if (!getCode().isEmpty())
        html += QStringLiteral("<P><B>Code:</B> %1</P>\n").arg(MVCExportHTML::escape(getCode()));
    if (!stringComment.isEmpty())
        html += QStringLiteral("<P>%1</P>\n").arg(MVCExportHTML::escapeText(stringComment));
    if (withChildren) {
        for (MVCModel* child : listModels)
            html += child->getExportDescription(exporter, true);
    }
    return html;
}

QString MVCModel::getExportDescription(MVCExportHTML* exporter)
{
    return getExportDescription(exporter, true);
}

bool MVCModel::slotExportHTML()
{
    const QString dir = ModalSeam::getExistingDirectory(nullptr, tr("Export to HTML"));
    if (dir.isEmpty())
        return false;
    MVCExportHTML exporter(dir);
    const QString title = getListViewItemText();
    QString page = MVCExportHTML::getHeader(
        QStringLiteral("index.html"), QString(), tr("Documentation page"), title, true);
    page += QStringLiteral("<BODY BGCOLOR=\"white\">\n") + getExportDescription(&exporter)
        + QStringLiteral("</BODY>\n</html>\n");
    const QString css = QStringLiteral("/* Vantorel style sheet */\n");
    const bool ok = exporter.writeFile(QStringLiteral("index.html"), page)
        && exporter.writeFile(QStringLiteral("stylesheet.css"), css);
    if (!ok)
        doMessageBox(nullptr, tr("ERROR"), tr("Export..."),
            tr("Failed to write ") + exporter.getFilePath(QStringLiteral("index.html")));
    return ok;
}
