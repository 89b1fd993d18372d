// What the tests of the schema objects share: a model of the test dialect written to a file and
// read back into a new one, the objects of a class in a model, and the element of an object as
// written.
#pragma once

#include "MVCModel.h"
#include "TSModel.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <memory>

namespace objects {

// The objects of `className` (and its subclasses) in `model`, in child order.
template<typename T> QList<T*> all(MVCModel& model, const char* className)
{
    QList<T*> list;
    for (MVCModel* m : model.getModels(QString(), QString(), QString::fromLatin1(className), -1))
        list.append(static_cast<T*>(m));
    return list;
}

template<typename T> T* first(MVCModel& model, const char* className)
{
    const QList<T*> list = all<T>(model, className);
    return list.isEmpty() ? nullptr : list.first();
}

// `model` written into `dir` and read into a new model; null when either step failed.
inline std::unique_ptr<TSModel> reloaded(TSModel& model, const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("model.TSModel"));
    if (!model.doDataWrite(file))
        return nullptr;
    std::unique_ptr<TSModel> loaded(new TSModel);
    if (!loaded->doDataRead(file))
        return nullptr;
    return loaded;
}

// The element that `object`'s class writes, taken from a whole-model save of `model`.
inline QDomElement elementOf(TSModel& model, MVCModel* object, QDomDocument& doc)
{
    QDomElement root = doc.createElement(QStringLiteral("TSModel"));
    doc.appendChild(root);
    model.doPreSave();
    model.doSaveObjects(&doc, &root, false);
    const QString tag = QString::fromLatin1(object->metaObject()->className());
    for (QDomElement e = root.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        if (e.attribute(QStringLiteral("OID")).toInt() == object->getOID())
            return e;
    }
    return QDomElement();
}

// Texts that a file must carry unchanged: several lines, markup, a CDATA end, blanks at the ends.
inline QString trickyText()
{
    return QStringLiteral("  first line\n<b>second</b> & \"third\" ]]> fourth\n\ttabbed ü 漢  ");
}

} // namespace objects
