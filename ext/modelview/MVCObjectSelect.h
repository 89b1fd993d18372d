// A page that offers objects to choose from: one row per object with its icon, name and class,
// several rows may be chosen (or one, when asked). It changes nothing; its owner reads the choice
// with getSelected() once its dialog is accepted. Objects deleted meanwhile are left out.
#pragma once

#include <QPointer>
#include <QWidget>
#include <list>

class MVCModel;
class QTreeWidget;

class MVCObjectSelect : public QWidget
{
    Q_OBJECT
public:
    MVCObjectSelect(const std::list<MVCModel*>& objects, QWidget* parent = nullptr, bool multiple = true);

    // The chosen objects, in the order of the list.
    std::list<MVCModel*> getSelected() const;
    // Chooses (or un-chooses) the object of row `row`.
    void setSelected(int row, bool selected);
    int count() const { return int(objects.size()); }
    QTreeWidget* getList() const { return list; }

private:
    QTreeWidget* list;
    QList<QPointer<MVCModel>> objects;
};
