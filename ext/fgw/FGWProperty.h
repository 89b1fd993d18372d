// One named property with a text value, as the property lists (validation rules, for example)
// hold them. The type says what kind of value the property takes.
#pragma once

#include <QString>
#include <QStringList>

class FGWProperty
{
public:
    enum PropertyType
    {
        propertyText = 0, // free text
        propertyBool = 1, // "true" or "false"
        propertySeverity = 2, // "", "Information", "Warning" or "Error"
        propertyList = 3 // one of the options
    };

    FGWProperty(PropertyType type, const QString& name);
    FGWProperty(int type, const QString& name);

    PropertyType getType() const { return type; }
    QString getName() const { return name; }
    QString getValue() const { return value; }
    void setValue(const QString& v) { value = v; }
    // The choices offered by the editor; a severity property offers the three words and none.
    QStringList getOptions() const;
    void setOptions(const QStringList& list) { options = list; }

private:
    PropertyType type;
    QString name;
    QString value;
    QStringList options;
};
