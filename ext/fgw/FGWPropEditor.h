// The side-panel property editor. It shows a property description (an XML text whose root is
// "properties" and whose elements each describe one property by its tag, its "type" and its value
// attributes, with "option" children for choices) as a form, one field per property. Each change
// the user makes is sent back at once as a whole description to the object's slot
// `slotApplyProperties(QString)`. Types: "font", "color", "line", "fill", "text" (with
// "multiline"), "bool", "list", "int" and "rectangle".
#pragma once

#include <QDomDocument>
#include <QPointer>
#include <QWidget>

class QFormLayout;
class QLabel;

class FGWPropEditor : public QWidget
{
    Q_OBJECT
public:
    explicit FGWPropEditor(QWidget* parent = nullptr, const char* name = nullptr);

    // Empties the editor. With `forget` it also lets go of the object it edits.
    void doClear(bool forget = true);

    // The description as it stands with the user's changes, in the form that is sent back:
    // "bool" values as "true"/"false", colours as "#rrggbb", font switches as 1 or 0.
    QString getProperties() const;
    QObject* getObject() const { return object; }
    // The field that edits the property of that tag, or null.
    QWidget* getField(const QString& tag) const;

public slots:
    // Shows `xml` for `object`; a text that is not a description shows nothing.
    void slotSetProperties(QString xml, QObject* object);
    // Sends the current description to the object.
    void slotApply();

signals:
    void signalApplied(const QString& xml);

private:
    QWidget* createField(const QDomElement& e);
    void readField(QDomElement& e) const;
    void changed();

    QDomDocument document;
    QPointer<QObject> object;
    QFormLayout* form;
    QWidget* body;
    QList<QWidget*> fields;
    bool building = false;
};
