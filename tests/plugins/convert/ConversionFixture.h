// What the conversion tests share: the test server's PostgreSQL database, a schema reverse
// engineered into a model, a model carried through the logical model into another dialect, and a
// model's script as its script dialog gives it.
#pragma once

#include "LMModel.h"
#include "ModalSeam.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMTableNormal.h"

#include <QTemporaryDir>

#include <memory>

namespace conversionfixture {

// The test server's database of the PostgreSQL data source.
inline QString pgDatabase()
{
    return QStringLiteral("vantorel_test");
}

// Reads the tables of `names`, the domains of `domains` and the references between the tables.
inline void reverse(PMModel* model, OdixConnection* connection, const QStringList& names, const QStringList& domains)
{
    for (const QString& name : domains)
        model->getNewDomain()->doLoad(connection, name);
    for (const QString& name : names)
        model->getNewTable(QPoint(0, 0))->doLoad(connection, name);
    model->doLoadReferences(connection, names);
}

// A model converted through a new logical model into a new model of `Target`'s dialect; the
// messages of both steps (the source's, then the target's) go to `messages`. With `throughFile`
// the logical model is saved to a file and read again in between.
template<typename Target>
std::unique_ptr<Target> converted(PMModel* source, QStringList* messages = nullptr, bool throughFile = false)
{
    LMModel logical(nullptr);
    auto collect = [messages](const QString& severity, const QString& text) {
        if (messages)
            *messages << severity + " " + text;
    };
    QMetaObject::Connection link = QObject::connect(source, &MVCModel::signalMessageGeneral, collect);
    source->doSave(&logical);
    QObject::disconnect(link);
    LMModel read(nullptr);
    if (throughFile) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("carried.LMModel"));
        if (!logical.doDataWrite(file) || !read.doDataRead(file))
            return nullptr;
    }
    auto target = std::make_unique<Target>(nullptr);
    link = QObject::connect(target.get(), &MVCModel::signalMessageGeneral, collect);
    target->doLoad(throughFile ? &read : &logical);
    QObject::disconnect(link);
    return target;
}

// The model's script through its script dialog, answered with the options a new model has.
inline QString scriptOf(PMModel* model)
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    return model->getSQL();
}

} // namespace conversionfixture
