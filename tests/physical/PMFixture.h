// Small builders for the tests of tables, keys and lines: a model (of the test dialect, or of a
// database plug-in) with tables, columns, indexes, keys, reference and inheritance lines made the
// way the editor and the file reader make them.
#pragma once

#include "DHandle.h"
#include "PMColumn.h"
#include "PMInherit.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMModel.h"
#include "MVCXmlWriter.h"

#include <QDomDocument>
#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace pmfixture {

// A new table named `name` with its box at `box` and its defaults loaded, as the canvas shows it.
template<typename Table> Table* placed(Table* t, const QString& name, const QRect& box)
{
    t->setName(name);
    t->setGeometry(box);
    t->doLoadDefaults();
    return t;
}

inline PMTableNormal* table(PMModel& model, const QString& name, const QRect& box = QRect(10, 10, 160, 120))
{
    return placed(model.getNewTable(box.topLeft()), name, box);
}

inline PMTableDerived* derived(PMModel& model, const QString& name, const QRect& box = QRect(10, 10, 160, 120))
{
    return placed(model.getNewTableDerived(box.topLeft()), name, box);
}

// A column: the arguments first, then the type, as the file reader sets them.
inline PMColumn* column(PMTableBase* table, const QString& name, const QString& type = QStringLiteral("NUMBER"),
    const QString& length = QString())
{
    PMColumn* c = table->getNewColumn();
    c->setName(name);
    c->setLength(length);
    c->setDataType(type);
    return c;
}

// An index over the named columns.
inline PMIndex* index(PMTableBase* table, const QString& name, const QStringList& columns, bool unique = false)
{
    PMIndex* i = table->getNewIndex();
    i->setName(name);
    i->setUnique(unique);
    for (const QString& c : columns)
        i->getNewIndexColumn()->setName(c);
    return i;
}

// A primary (1) or unique (2) key over the named columns, bound as after a load.
inline PMKey* key(PMTableBase* table, const QString& name, int kind, const QStringList& columns)
{
    PMKey* k = table->getNewKey(name, kind, nullptr);
    for (const QString& c : columns)
        k->getNewRefExpression()->setChildColumn(c);
    k->doPostLoad(false);
    return k;
}

// A reference line from `child` to `parent` with its foreign key over the column pairs, placed,
// glued and bound as a conversion or catalog read makes it.
inline PMReference* reference(PMModel& model, PMTableBase* child, PMTableBase* parent, const QString& name,
    const QList<QPair<QString, QString>>& pairs)
{
    PMReference* line = model.getNewReference(QPoint(0, 0));
    line->doLoadDefaults();
    line->setName(name);
    line->doSetUp(child, parent);
    PMKey* k = child->getNewKey(name, 4, line);
    for (const auto& pair : pairs) {
        PMRefExpression* p = k->getNewRefExpression();
        p->setChildColumn(pair.first);
        p->setParentColumn(pair.second);
        p->doPostLoad(false);
    }
    k->setForeign(true);
    return line;
}

// An inheritance line from the derived table `from` to its base table `to`, glued at both ends.
inline PMInherit* inherit(PMModel& model, PMTableBase* from, PMTableBase* to)
{
    PMInherit* line = model.getNewInherit(QPoint(0, 0));
    DHandle* begin = line->getHandleBegin();
    DHandle* end = line->getHandleEnd();
    line->moveHandleBy(begin, from->boundingRect().center() - begin->getPoint());
    line->moveHandleBy(end, to->boundingRect().center() - end->getPoint());
    from->glue(begin);
    to->glue(end);
    return line;
}

// The model painted as the canvas paints it, on white.
inline QImage picture(PMModel& model, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (DObject* object : model.getObjects()) {
        if (!object->getDefaultsLoaded())
            object->doLoadDefaults();
        object->doPaint(&painter, DObject::paintModeScreen);
    }
    painter.end();
    return image;
}

inline QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether two saved files have the same bytes; when not, both are kept in the build folder as
// "<tag>-first.xml" and "<tag>-second.xml" for a look.
inline bool sameFiles(const QString& first, const QString& second, const QString& tag)
{
    const QByteArray a = readFile(first);
    const QByteArray b = readFile(second);
    if (!a.isEmpty() && a == b)
        return true;
    const QString base = qEnvironmentVariable("VT_BUILD_DIR") + QLatin1Char('/') + tag;
    for (const auto& [from, to] : {std::pair<QString, QString>(first, base + "-first.xml"), {second, base + "-second.xml"}}) {
        QFile::remove(to);
        QFile::copy(from, to);
    }
    return false;
}

// Whether the file save of `model` into `fileName`, which hands the objects' elements out to the
// file as it makes them, gives the bytes of the whole document made in memory and written at
// once (kept beside it as `fileName` + ".document"; both kept in the build folder when not).
inline bool streamedAsDocument(PMModel& model, const QString& fileName, const QString& tag)
{
    if (!model.doDataWrite(fileName))
        return false;
    QDomDocument document;
    QDomElement root = document.createElement(QString::fromLatin1(model.metaObject()->className()));
    document.appendChild(root);
    document.insertBefore(document.createProcessingInstruction(
                              QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")),
        root);
    root.setAttribute(QStringLiteral("Version"), DDiagram::getVersion());
    if (!model.doSave(&document, &root))
        return false;
    QFile whole(fileName + QStringLiteral(".document"));
    if (!whole.open(QIODevice::WriteOnly))
        return false;
    whole.write(MVCXmlWriter::toByteArray(document, 1));
    whole.close();
    return sameFiles(fileName, whole.fileName(), tag);
}

} // namespace pmfixture
