// One step of an object path, and the path itself. A path leads from a start object (the first
// item, of kind valueTypeObject, whose number holds the start object's address) down through the
// tree of models to the object that a find or validation message concerns. Each further item
// names one child: its class name, its name and its position among its parent's children.
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class FGWObjectPathItem
{
public:
    enum enumValueTypes
    {
        valueTypeNone = 0, // a plain step (a line of a text, for example)
        valueTypeObject = 1, // the number holds the address of the object of this step
        valueTypeFind = 2, // a step recorded by a find
        valueTypeValidate = 3 // a step recorded by a validation
    };

    FGWObjectPathItem() = default;
    FGWObjectPathItem(
        enumValueTypes type, int number, const QString& className, const QString& name, int value);
    FGWObjectPathItem(
        enumValueTypes type, qintptr number, const QString& className, const QString& name, int value);
    // A step that names `object` by its address.
    FGWObjectPathItem(
        enumValueTypes type, const QObject* object, const QString& className, const QString& name, int value);

    enumValueTypes getValueType() const { return type; }
    qintptr getNumber() const { return number; }
    QString getClassName() const { return className; }
    QString getName() const { return name; }
    int getValue() const { return value; }

    void setValueType(enumValueTypes t) { type = t; }
    void setNumber(qintptr n) { number = n; }
    void setClassName(const QString& s) { className = s; }
    void setName(const QString& s) { name = s; }
    void setValue(int v) { value = v; }

    // The address that the number holds. Only compare it with objects known to be alive: the
    // object may have been deleted since the path was made.
    const void* getAddress() const { return reinterpret_cast<const void*>(number); }

    bool operator==(const FGWObjectPathItem& o) const
    {
        return type == o.type && number == o.number && className == o.className && name == o.name
            && value == o.value;
    }

    // A readable form for diagnostics: "class:name@value".
    QString toString() const;

private:
    enumValueTypes type = valueTypeNone;
    qintptr number = 0;
    QString className;
    QString name;
    int value = 0;
};

typedef QList<FGWObjectPathItem> FGWObjectPathList;

Q_DECLARE_METATYPE(FGWObjectPathItem)
Q_DECLARE_METATYPE(FGWObjectPathList)
