// The "Preferences" tab of the model's dialog: the create options that new tables, views and keys
// and the scripts start from, on the tabs "Table" (compact primary, unique and foreign keys),
// "View" (parse definition) and "Key" (an index for each new primary key). Each box sets or
// clears its own bit of the model's create options only.
#pragma once

#include "FGWPropWidget.h"

#include <QList>
#include <QPair>
#include <QTabWidget>

class PMModel;
class QCheckBox;

// A page of boxes, each bound to one bit of the create options.
class PMPropModelPrefPage : public FGWPropWidget
{
    Q_OBJECT
public:
    QList<QCheckBox*> getBoxes() const { return boxes; }

public slots:
    void slotApply() override;

protected:
    PMPropModelPrefPage(PMModel* model, QWidget* parent, const QList<QPair<QString, unsigned int>>& rows);

private:
    PMModel* model;
    QList<QCheckBox*> boxes;
    QList<unsigned int> bits;
};

class PMPropModelPrefTable : public PMPropModelPrefPage
{
    Q_OBJECT
public:
    PMPropModelPrefTable(PMModel* model, QWidget* parent);
};

class PMPropModelPrefView : public PMPropModelPrefPage
{
    Q_OBJECT
public:
    PMPropModelPrefView(PMModel* model, QWidget* parent);
};

class PMPropModelPrefKey : public PMPropModelPrefPage
{
    Q_OBJECT
public:
    PMPropModelPrefKey(PMModel* model, QWidget* parent);
};

class PMPropModelPreferences : public QTabWidget
{
    Q_OBJECT
public:
    PMPropModelPreferences(PMModel* model, QWidget* parent);

public slots:
    virtual void slotApply();

private:
    PMPropModelPrefTable* table;
    PMPropModelPrefView* view;
    PMPropModelPrefKey* key;
};
