// A page that lists objects with their icon, name and class: the objects given, or the objects
// that use one model. It edits nothing; double-clicking a row opens that object's properties.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>
#include <list>

class MVCModel;
class QTreeWidget;

class MVCPropModelViewList : public FGWPropWidget
{
    Q_OBJECT
public:
    MVCPropModelViewList(std::list<MVCModel*> objects, QWidget* parent = nullptr);
    // The objects that use `model`.
    MVCPropModelViewList(MVCModel* model, QWidget* parent = nullptr);

    QTreeWidget* getList() const { return list; }
    int count() const { return objects.size(); }
    MVCModel* getObject(int i) const { return i >= 0 && i < objects.size() ? objects.at(i).data() : nullptr; }

private:
    void doInit(const std::list<MVCModel*>& models);

    QTreeWidget* list;
    QList<QPointer<MVCModel>> objects;
};
