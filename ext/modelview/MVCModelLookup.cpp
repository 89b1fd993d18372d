#include "MVCModel.h"

#include "MVCControllerListViewItem.h"

#include <QSet>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

// The model's children: their order, the look-up of models by class, name and schema (through a
// name index once look-ups by name walk many models), of children by identifier and of duplicate
// names and codes.

namespace {

QString lookupKey(const char* className, const QString& text)
{
    return QString::fromLatin1(className) + QChar(0x1f) + text;
}

// A look-up by name that walks at least this many models makes the model keep a name index.
constexpr size_t indexAfterVisits = 256;

// The keys under which a model of that name and schema is found: its name, and schema.name.
// The models of one key are a set, so that taking one out does not walk the many models that share
// a common name (the columns called id, the handles of every shape).
void addKeys(MVCModel::NameIndex& index, const QString& name, const QString& schema, MVCModel* m)
{
    if (!name.isEmpty())
        index[name].insert(m);
    if (!schema.isEmpty())
        index[schema + QLatin1Char('.') + name].insert(m);
}

void dropKey(MVCModel::NameIndex& index, const QString& key, MVCModel* m)
{
    const auto it = index.find(key);
    if (it == index.end())
        return;
    it->remove(m);
    if (it->isEmpty())
        index.erase(it);
}

void dropKeys(MVCModel::NameIndex& index, const QString& name, const QString& schema, MVCModel* m)
{
    if (!name.isEmpty())
        dropKey(index, name, m);
    if (!schema.isEmpty())
        dropKey(index, schema + QLatin1Char('.') + name, m);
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

size_t MVCModel::collect(std::list<MVCModel*>& out, const QStringList& names, const QString& schema,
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
    size_t visited = 0;
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next >= top.model->listModels.size()) {
            stack.pop_back();
            continue;
        }
        MVCModel* m = top.model->listModels[top.next++];
        ++visited;
        const int level = top.depth;
        bool match = nameSet.isEmpty() || nameSet.contains(m->stringName)
            || (!m->readRare().schema.isEmpty()
                && nameSet.contains(m->readRare().schema + QLatin1Char('.') + m->stringName));
        if (match && !schema.isEmpty())
            match = m->readRare().schema == schema;
        if (match && !cls.isEmpty())
            match = m->inherits(cls.constData());
        if (match)
            out.push_back(m);
        if ((depth < 0 || level < depth) && !m->listModels.empty())
            stack.push_back({m, 0, level + 1});
    }
    return visited;
}

std::list<MVCModel*> MVCModel::getModels(
    const QString& name, const QString& schema, const QString& className, int depth) const
{
    return getModels(name.isEmpty() ? QStringList() : QStringList(name), schema, className, depth);
}

std::list<MVCModel*> MVCModel::getModels(
    const QStringList& names, const QString& schema, const QString& className, int depth) const
{
    std::list<MVCModel*> out;
    if (depth == 0)
        depth = 1;
    if (lookupIndexed(out, names, schema, className, depth))
        return out;
    const size_t visited = collect(out, names, schema, className, depth);
    // A look-up by name that walked many models makes the index that serves the next ones.
    if (visited >= indexAfterVisits && std::any_of(names.begin(), names.end(), [](const QString& n) {
            return !n.isEmpty();
        })) {
        Rare& r = const_cast<MVCModel*>(this)->getRare();
        r.nameIndex.clear();
        for (const MVCModel* m : getModels(QStringList(), QString(), QString(), -1))
            addKeys(r.nameIndex, m->stringName, m->readRare().schema, const_cast<MVCModel*>(m));
        r.nameIndexed = true;
    }
    return out;
}

bool MVCModel::lookupIndexed(std::list<MVCModel*>& out, const QStringList& names, const QString& schema,
    const QString& className, int depth) const
{
    if (!rare || !rare->nameIndexed)
        return false;
    QStringList wanted;
    for (const QString& n : names) {
        if (!n.isEmpty() && !wanted.contains(n))
            wanted.append(n);
    }
    if (wanted.isEmpty())
        return false; // by class alone: the walk
    const QByteArray cls = className.toLatin1();
    std::vector<MVCModel*> found;
    for (const QString& n : wanted) {
        const auto named = rare->nameIndex.constFind(n);
        if (named == rare->nameIndex.cend())
            continue;
        for (MVCModel* m : *named) {
            if (!schema.isEmpty() && m->readRare().schema != schema)
                continue;
            if (depth > 0) {
                int level = 1;
                for (const MVCModel* p = m->pParent; p && p != this; p = p->pParent)
                    ++level;
                if (level > depth)
                    continue;
            }
            if (!cls.isEmpty() && !m->inherits(cls.constData()))
                continue;
            found.push_back(m);
        }
    }
    if (found.size() > 1) {
        // In the walk's order: each model before its children, siblings in child order. A model's
        // place is the list of its positions from here down; the positions among the children of
        // a model are counted once for each model that holds a match.
        std::unordered_map<const MVCModel*, std::unordered_map<const MVCModel*, size_t>> positions;
        auto place = [&](const MVCModel* m) {
            std::vector<size_t> steps;
            for (; m != this; m = m->pParent) {
                auto& among = positions[m->pParent];
                if (among.empty()) {
                    for (size_t i = 0; i < m->pParent->listModels.size(); ++i)
                        among.emplace(m->pParent->listModels[i], i);
                }
                steps.push_back(among[m]);
            }
            std::reverse(steps.begin(), steps.end());
            return steps;
        };
        std::vector<std::pair<std::vector<size_t>, MVCModel*>> ordered;
        ordered.reserve(found.size());
        for (MVCModel* m : found)
            ordered.emplace_back(place(m), m);
        std::sort(ordered.begin(), ordered.end());
        // A model that two of the names find comes once.
        ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
        for (const auto& entry : ordered)
            out.push_back(entry.second);
        return true;
    }
    out.insert(out.end(), found.begin(), found.end());
    return true;
}

void MVCModel::renamed(const QString& oldName, const QString& oldSchema)
{
    const QString& schema = readRare().schema;
    if (oldName == stringName && oldSchema == schema)
        return;
    for (MVCModel* a = pParent; a; a = a->pParent) {
        if (a->rare && a->rare->nameIndexed) {
            dropKeys(a->rare->nameIndex, oldName, oldSchema, this);
            addKeys(a->rare->nameIndex, stringName, schema, this);
        }
    }
    // A row is often made before its model is named (a file's objects get their rows, then read
    // their names).
    if (listViewItem)
        listViewItem->doShowText();
}

void MVCModel::unindexed()
{
    if (rare) {
        rare->nameIndex.clear();
        rare->nameIndexed = false;
    }
    const QString& schema = readRare().schema;
    for (MVCModel* a = pParent; a; a = a->pParent) {
        if (a->rare && a->rare->nameIndexed)
            dropKeys(a->rare->nameIndex, stringName, schema, this);
    }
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
