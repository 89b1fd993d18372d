// The "Grammar" tab of the model's dialog, read only: what the dialect supports (tab "Features",
// nine boxes that cannot be changed) and its data types with their syntax and formatted
// description (tab "Data Types"). Nothing here is written back.
#pragma once

#include <QTabWidget>
#include <QWidget>

class PMModel;
class QCheckBox;
class QTableWidget;

class PMPropModelFeatures : public QWidget
{
    Q_OBJECT
public:
    PMPropModelFeatures(PMModel* model, QWidget* parent);
    virtual void doRefresh();
    // The boxes in order: sequences, procedures, functions, triggers, domains, inheritance, views,
    // references, comments.
    QList<QCheckBox*> getBoxes() const { return boxes; }

private:
    PMModel* model;
    QList<QCheckBox*> boxes;
};

class PMPropModelDataTypes : public QWidget
{
    Q_OBJECT
public:
    PMPropModelDataTypes(PMModel* model, QWidget* parent);
    virtual void doRefresh();
    QTableWidget* getTable() const { return table; }

private:
    PMModel* model;
    QTableWidget* table;
};

class PMPropModelGrammar : public QTabWidget
{
    Q_OBJECT
public:
    PMPropModelGrammar(PMModel* model, QWidget* parent);
    virtual PMPropModelFeatures* getFeatures();
    virtual PMPropModelDataTypes* getDataTypes();
    virtual void doRefresh();

private:
    PMPropModelFeatures* features;
    PMPropModelDataTypes* dataTypes;
};
