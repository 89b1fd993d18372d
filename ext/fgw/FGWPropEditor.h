// The side-panel property editor. It shows a property description (an XML text whose root is
// "properties" and whose elements each describe one property by its tag, its "type" and its value
// attributes, with "option" children for choices) as a form, one field per property. Each change
// the user makes is sent back at once to the object's slot `slotApplyProperties(QString)` as a
// description that holds only the property changed (of a font, only the part changed), so that
// nothing else of the object is written back. Types: "font", "color", "line", "fill", "text"
// (with "multiline"), "bool", "list", "int" and "rectangle".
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
    // Whether the editor shows a description (it may show none although it keeps its object).
    bool getShowing() const { return !document.isNull(); }

public slots:
    // Shows `xml` for `object`; a text that is not a description shows nothing.
    void slotSetProperties(QString xml, QObject* object);
    // Shows what `object` is now, when the editor shows that object: the fields take the values
    // of `xml` in place, keeping the focus and what the user is typing into a field and has not
    // yet sent; a description of other properties is shown anew. Nothing for another object or
    // while nothing is shown.
    void slotUpdateProperties(QString xml, QObject* object);
    // Sends the current description, all of it, to the object.
    void slotApply();

signals:
    void signalApplied(const QString& xml);

private:
    QWidget* createField(const QDomElement& e);
    // Gives the field the values of its element.
    void setField(QWidget* field, const QDomElement& e);
    void readField(QDomElement& e) const;
    // Whether the user has typed into the field what is not sent yet (`shown` is its element as
    // last shown).
    bool getPending(QWidget* field, const QDomElement& shown) const;
    // Sends the property of `field` (with `part`, only that value attribute of it).
    void changed(QWidget* field, const QString& part = QString());
    void send(const QString& xml);

    QDomDocument document;
    QPointer<QObject> object;
    QFormLayout* form;
    QWidget* body;
    QList<QWidget*> fields;
    bool building = false;
};
