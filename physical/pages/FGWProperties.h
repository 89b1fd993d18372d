// An editor over a list of properties (the validation rules of a model, for example): one row per
// property, in list order, with the property's name and its value. A value with choices
// (severity, yes/no, list) is picked from a drop-down, any other is typed. Each change is written
// into the property itself at once and announced by signalChanged; the editor never owns the
// properties, and the list must outlive it.
#pragma once

#include <QWidget>
#include <list>

class FGWProperty;
class QTableWidget;

class FGWProperties : public QWidget
{
    Q_OBJECT
public:
    FGWProperties(std::list<FGWProperty*>* properties, QWidget* parent = nullptr);

    QTableWidget* getTable() const { return table; }
    int count() const;
    // The property of a row, or null.
    FGWProperty* getProperty(int row) const;
    // Sets the value of a row as the user would; false when the row does not exist or the value
    // is not one of the row's choices.
    bool setValue(int row, const QString& value);

signals:
    // A property's value was changed by the user.
    void signalChanged(FGWProperty* property);

private:
    void doFill();
    void doChanged(int row, const QString& value);

    std::list<FGWProperty*>* properties;
    QList<FGWProperty*> rows;
    QTableWidget* table;
    bool filling = false;
};
