// A helper of the model/view framework's tests: the names of a list of models, in its order.
#pragma once

#include "MVCModel.h"

#include <QStringList>
#include <list>

inline QStringList names(const std::list<MVCModel*>& models)
{
    QStringList out;
    for (MVCModel* m : models)
        out << m->getName();
    return out;
}
