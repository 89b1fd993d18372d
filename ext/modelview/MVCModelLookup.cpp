#include "MVCModel.h"

#include <QSet>
#include <algorithm>

// The model's children: their order, the look-up of models by class, name and schema, of children
// by identifier and of duplicate names and codes.

namespace {

QString lookupKey(const char* className, const QString& text)
{
    return QString::fromLatin1(className) + QChar(0x1f) + text;
}

} // namespace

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
