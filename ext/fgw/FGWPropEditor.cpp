/*
 * Turns a property description into a form and the user's edits back into descriptions.
 * slotSetProperties() parses the text and has createField() make a widget per property, which
 * setField() fills; an edit reaches changed(), which reads the widget back with readField(),
 * compares it with `document` and passes a difference to send(). `document` holds the values last
 * shown or read back and is the base of that comparison. While `building` is set, signals that
 * come from filling the widgets are ignored. slotUpdateProperties() refreshes the widgets in place
 * as long as the set of properties is the same.
 */
#include "FGWPropEditor.h"

#include "ModalSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The dynamic property that keeps a field's type on its widget. setField() and readField() need it
// because font and rectangle fields are plain QWidgets that a cast cannot tell apart.
const char* const typeProperty = "fgwType";

QString colorStyle(const QColor& c)
{
    return QStringLiteral("background-color: %1;").arg(c.name());
}

// A plain text field that reports the end of an edit when it loses the focus.
class MultiLineEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Called at the end of an edit; createField() points it at changed(). The class declares no
    // signal of its own, so a callback does that work.
    std::function<void()> onDone;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        if (onDone && document()->isModified()) {
            // Cleared before the callback: if the object answers with slotUpdateProperties(),
            // getPending() must no longer take this text for unsent typing. It also keeps a second
            // loss of focus from reporting the same edit.
            document()->setModified(false);
            onDone();
        }
    }
};
} // namespace

FGWPropEditor::FGWPropEditor(QWidget* parent, const char* name)
    : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The body follows the width of the view, which is why the horizontal scroll bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    form = new QFormLayout;
    column->addLayout(form);
    // The stretch takes the spare height, so a short form stays at the top.
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

// With `forget` false the object stays while the document is null; slotUpdateProperties() and
// slotApply() then do nothing until slotSetProperties() shows a description again.
void FGWPropEditor::doClear(bool forget)
{
    // removeRow() deletes the row's label and field, so the pointers in `fields` dangle until the
    // list is cleared below.
    while (form->rowCount() > 0)
        form->removeRow(0);
    fields.clear();
    document = QDomDocument();
    if (forget)
        object = nullptr;
}

// Searches `fields` and not the widget tree, because the parts of font and rectangle fields have
// object names too: a property called "width" must not find a rectangle's "width" box. Of two
// properties with the same tag the first is found.
QWidget* FGWPropEditor::getField(const QString& tag) const
{
    for (QWidget* w : fields) {
        if (w->objectName() == tag)
            return w;
    }
    return nullptr;
}

void FGWPropEditor::slotSetProperties(QString xml, QObject* target)
{
    // Cleared before the text is parsed, so a text that is no description leaves an empty editor
    // without an object.
    doClear(true);
    QDomDocument doc;
    if (!doc.setContent(xml) || doc.documentElement().tagName() != QLatin1String("properties"))
        return;
    document = doc;
    object = target;
    // Filling the widgets emits the same signals as the user's edits; without this flag, showing
    // an object would write its values back to it.
    building = true;
    for (QDomNode n = document.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement e = n.toElement();
        if (e.isNull())
            continue;
        // An element of an unknown type gets no field but stays in `document`, so getProperties()
        // returns it as it came.
        QWidget* field = createField(e);
        if (!field)
            continue;
        // The object name is the link from the widget back to its property: getField() and
        // changed() find the element by it.
        field->setObjectName(e.tagName());
        fields << field;
        form->addRow(e.tagName(), field);
    }
    building = false;
}

QWidget* FGWPropEditor::createField(const QDomElement& e)
{
    const QString type = e.attribute(QStringLiteral("type"));
    QWidget* field = nullptr;
    if (type == QLatin1String("font")) {
        // Family and size on the first line, the four switches on the second.
        field = new QWidget(body);
        auto* grid = new QGridLayout(field);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* family = new QFontComboBox(field);
        family->setObjectName(QStringLiteral("family"));
        // The combo asks for the room of eight characters instead of that of the longest family
        // name, so the panel can be narrow.
        family->setMinimumContentsLength(8);
        family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* size = new QSpinBox(field);
        size->setObjectName(QStringLiteral("size"));
        // -1 is allowed because that is the point size of a font set in pixels; a lower bound of 0
        // would alter it on display.
        size->setRange(-1, 999);
        grid->addWidget(family, 0, 0, 1, 3);
        grid->addWidget(size, 0, 3);
        connect(family, &QFontComboBox::currentFontChanged, this,
            [this, field] { changed(field, QStringLiteral("family")); });
        // editingFinished comes with Enter and with each loss of focus, whether or not the number
        // is new; changed() drops the calls that bring no new value.
        connect(size, &QSpinBox::editingFinished, this,
            [this, field] { changed(field, QStringLiteral("size")); });
        int column = 0;
        // These names serve as label, object name and XML attribute at once, so setField() and
        // readField() can run through the same list.
        for (const char* sw : {"bold", "italic", "underline", "striked"}) {
            auto* box = new QCheckBox(tr(sw), field);
            box->setObjectName(QString::fromLatin1(sw));
            const QString part = QString::fromLatin1(sw);
            connect(box, &QCheckBox::toggled, this, [this, field, part] { changed(field, part); });
            grid->addWidget(box, 1, column++);
        }
    } else if (type == QLatin1String("color")) {
        auto* button = new QPushButton(body);
        connect(button, &QPushButton::clicked, this, [this, button] {
            // The button has no colour value of its own, so its "color" property holds it and the
            // style sheet only displays it. A cancelled choice comes back as an invalid colour and
            // changes nothing.
            const QColor chosen = ModalSeam::getColor(button->property("color").value<QColor>(), this);
            if (!chosen.isValid())
                return;
            button->setProperty("color", chosen);
            button->setStyleSheet(colorStyle(chosen));
            changed(button);
        });
        field = button;
    } else if (type == QLatin1String("line") || type == QLatin1String("fill")
        || type == QLatin1String("list")) {
        auto* combo = new QComboBox(body);
        for (QDomElement o = e.firstChildElement(QStringLiteral("option")); !o.isNull();
             o = o.nextSiblingElement(QStringLiteral("option")))
            combo->addItem(o.attribute(QStringLiteral("value")));
        // activated comes from the user's choice only, not from setCurrentIndex(), and it comes
        // even when the same entry is chosen again.
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo] { changed(combo); });
        field = combo;
    } else if (type == QLatin1String("text")) {
        if (e.attribute(QStringLiteral("multiline")) == QLatin1String("1")) {
            auto* edit = new MultiLineEdit(body);
            edit->setMaximumHeight(5 * edit->fontMetrics().lineSpacing());
            edit->onDone = [this, edit] { changed(edit); };
            field = edit;
        } else {
            auto* edit = new QLineEdit(body);
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
                if (edit->isModified()) {
                    // Cleared before changed() for the same reason as in the multi-line field: an
                    // update that arrives during the call must find the text no longer pending.
                    edit->setModified(false);
                    changed(edit);
                }
            });
            field = edit;
        }
    } else if (type == QLatin1String("bool")) {
        auto* box = new QCheckBox(body);
        connect(box, &QCheckBox::toggled, this, [this, box] { changed(box); });
        field = box;
    } else if (type == QLatin1String("int")) {
        auto* spin = new QSpinBox(body);
        // A QSpinBox holds 0 to 99 unless told otherwise and would cut larger or negative values
        // down to that.
        spin->setRange(-1000000, 1000000);
        connect(spin, &QSpinBox::editingFinished, this, [this, spin] { changed(spin); });
        field = spin;
    } else if (type == QLatin1String("rectangle")) {
        field = new QWidget(body);
        auto* grid = new QGridLayout(field);
        grid->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        for (const char* a : {"x", "y", "width", "height"}) {
            auto* spin = new QSpinBox(field);
            spin->setObjectName(QString::fromLatin1(a));
            spin->setRange(-1000000, 1000000);
            // No part is named here, so a change of one number sends the whole rectangle.
            connect(spin, &QSpinBox::editingFinished, this, [this, field] { changed(field); });
            // Two boxes to a line: "x" and "y" are 0 and 1 and go to row 0; "width" is 2 and goes
            // to row 1, column 0.
            grid->addWidget(spin, i / 2, i % 2);
            ++i;
        }
    } else {
        return nullptr;
    }
    // Must come before setField(), which picks its branch by this property.
    field->setProperty(typeProperty, type);
    setField(field, e);
    return field;
}

void FGWPropEditor::setField(QWidget* field, const QDomElement& e)
{
    // Saved and restored, not simply cleared: slotSetProperties() calls this with the flag already
    // set and needs it to stay set for the fields that follow.
    const bool wasBuilding = building;
    building = true;
    const QString type = field->property(typeProperty).toString();
    if (type == QLatin1String("font")) {
        field->findChild<QFontComboBox*>(QStringLiteral("family"))
            ->setCurrentFont(QFont(e.attribute(QStringLiteral("family"))));
        auto* size = field->findChild<QSpinBox*>(QStringLiteral("size"));
        size->setValue(e.attribute(QStringLiteral("size")).toInt());
        for (const char* sw : {"bold", "italic", "underline", "striked"})
            field->findChild<QCheckBox*>(QString::fromLatin1(sw))
                ->setChecked(e.attribute(QString::fromLatin1(sw)).toInt() != 0);
    } else if (type == QLatin1String("color")) {
        const QColor c(e.attribute(QStringLiteral("name")));
        field->setProperty("color", c);
        field->setStyleSheet(colorStyle(c));
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // Index -1 shows no choice. A missing value gives it directly, and a value that is not
        // among the entries gives it through findText().
        combo->setCurrentIndex(e.hasAttribute(QStringLiteral("value"))
                ? combo->findText(e.attribute(QStringLiteral("value")))
                : -1);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        text->setPlainText(e.attribute(QStringLiteral("value")));
        text->document()->setModified(false);
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(e.attribute(QStringLiteral("value")));
        line->setModified(false);
    } else if (auto* box = qobject_cast<QCheckBox*>(field)) {
        const QString v = e.attribute(QStringLiteral("value"));
        // Both spellings occur: FGWPropDescription writes "1" and "0", readField() writes "true"
        // and "false".
        box->setChecked(v == QLatin1String("1") || v == QLatin1String("true"));
    } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
        spin->setValue(e.attribute(QStringLiteral("value")).toInt());
    } else if (type == QLatin1String("rectangle")) {
        for (const char* a : {"x", "y", "width", "height"}) {
            auto* spin = field->findChild<QSpinBox*>(QString::fromLatin1(a));
            spin->setValue(e.attribute(QString::fromLatin1(a)).toInt());
        }
    }
    building = wasBuilding;
}

// Writes the widget's values into the attributes of `e`, the reverse of setField(). An element
// without a field is left as it is.
void FGWPropEditor::readField(QDomElement& e) const
{
    QWidget* field = getField(e.tagName());
    if (!field)
        return;
    const QString type = field->property(typeProperty).toString();
    if (type == QLatin1String("font")) {
        auto* family = field->findChild<QFontComboBox*>(QStringLiteral("family"));
        auto* size = field->findChild<QSpinBox*>(QStringLiteral("size"));
        e.setAttribute(QStringLiteral("family"), family->currentFont().family());
        e.setAttribute(QStringLiteral("size"), QString::number(size->value()));
        for (const char* sw : {"bold", "italic", "underline", "striked"}) {
            auto* box = field->findChild<QCheckBox*>(QString::fromLatin1(sw));
            e.setAttribute(
                QString::fromLatin1(sw), box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    } else if (type == QLatin1String("color")) {
        e.setAttribute(QStringLiteral("name"), field->property("color").value<QColor>().name());
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // Without a choice the "value" attribute is not touched, so a list that came without one
        // goes back without one.
        if (combo->currentIndex() >= 0)
            e.setAttribute(QStringLiteral("value"), combo->currentText());
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        e.setAttribute(QStringLiteral("value"), line->text());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        e.setAttribute(QStringLiteral("value"), text->toPlainText());
    } else if (auto* box = qobject_cast<QCheckBox*>(field)) {
        e.setAttribute(
            QStringLiteral("value"), box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
        e.setAttribute(QStringLiteral("value"), QString::number(spin->value()));
    } else if (type == QLatin1String("rectangle")) {
        for (const char* a : {"x", "y", "width", "height"}) {
            auto* s = field->findChild<QSpinBox*>(QString::fromLatin1(a));
            e.setAttribute(QString::fromLatin1(a), QString::number(s->value()));
        }
    }
}

// Tells unsent typing from shown values. Text fields have a modified flag for it; check boxes,
// combos and colour buttons send at once and so have nothing pending.
bool FGWPropEditor::getPending(QWidget* field, const QDomElement& shown) const
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->isModified();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return text->document()->isModified();
    // A number typed into a box that still has the focus; the box sends it when the typing ends.
    QList<QSpinBox*> spins = field->findChildren<QSpinBox*>();
    if (auto* spin = qobject_cast<QSpinBox*>(field))
        spins << spin;
    for (const QSpinBox* spin : std::as_const(spins)) {
        const QString attribute = spin == field ? QStringLiteral("value") : spin->objectName();
        // Spin boxes have no modified flag, so the number is compared with the one shown: with
        // "10" shown, a focused box at 12 is pending, while one at 10 may be overwritten. A lone
        // box is compared with "value", a box inside a font or rectangle field with the attribute
        // it is named after.
        if (spin->hasFocus() && QString::number(spin->value()) != shown.attribute(attribute))
            return true;
    }
    return false;
}

QString FGWPropEditor::getProperties() const
{
    if (document.isNull())
        return QString();
    // The fields are read into a deep copy. Read into `document` itself, they would become the
    // base of comparison, and changed() would then find no difference to send.
    QDomDocument copy = document.cloneNode(true).toDocument();
    for (QDomNode n = copy.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        QDomElement e = n.toElement();
        if (!e.isNull())
            readField(e);
    }
    return copy.toString(1);
}

void FGWPropEditor::slotUpdateProperties(QString xml, QObject* target)
{
    if (!object || target != object || document.isNull())
        return;
    QDomDocument doc;
    if (!doc.setContent(xml) || doc.documentElement().tagName() != QLatin1String("properties"))
        return;
    // The same properties of the same kinds, in the same order: only the values change.
    auto kinds = [](const QDomDocument& d) {
        // One text per property: tag, type and options. A list "style" with options "a" and "b"
        // gives "style list", "a" and "b" on three lines. Options count because the combo's
        // entries were made from them, so new options need a new form.
        QStringList list;
        for (QDomElement e = d.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            QString kind = e.tagName() + QLatin1Char(' ') + e.attribute(QStringLiteral("type"));
            for (QDomElement o = e.firstChildElement(QStringLiteral("option")); !o.isNull();
                 o = o.nextSiblingElement(QStringLiteral("option")))
                kind += QLatin1Char('\n') + o.attribute(QStringLiteral("value"));
            list << kind;
        }
        return list;
    };
    if (kinds(doc) != kinds(document)) {
        slotSetProperties(xml, target);
        return;
    }
    // Equal kinds mean the two documents have the same elements in the same order, so stepping
    // through both at once keeps each pair together.
    QDomElement shown = document.documentElement().firstChildElement();
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement(), shown = shown.nextSiblingElement()) {
        QWidget* field = getField(e.tagName());
        if (!field)
            continue;
        if (getPending(field, shown)) {
            // The user's typing stays, to be sent when it ends; the element shown stays with it.
            const QDomNode kept = doc.importNode(shown, true);
            doc.documentElement().replaceChild(kept, e);
            // The replaced element has left the tree and has no next sibling there; the loop has
            // to go on from the node that took its place.
            e = kept.toElement();
            continue;
        }
        setField(field, e);
    }
    // Done last, since getPending() above still compares with the elements of the old document.
    document = doc;
}

void FGWPropEditor::changed(QWidget* field, const QString& part)
{
    // Signals raised while setField() fills the widgets end here.
    if (building || !field || document.isNull())
        return;
    const QString tag = field->objectName();
    QDomElement shown = document.documentElement().firstChildElement(tag);
    if (shown.isNull())
        return;
    // A box left or a choice made again without a new value sends nothing.
    const QDomElement before = shown.cloneNode(true).toElement();
    // `shown` is a handle into `document`, so this also moves the base on: the next change is
    // compared with the values read now. That is why `before` has to be a clone and not a second
    // handle.
    readField(shown);
    const QDomNamedNodeMap values = shown.attributes();
    bool differs = false;
    for (int i = 0; i < values.count() && !differs; ++i) {
        const QString name = values.item(i).nodeName();
        // With a part, the other attributes do not count. If a font goes from size 10 to 12 with
        // the part "size", 10 against 12 decides, and the element sent carries "type" and
        // size="12".
        if (part.isEmpty() || name == part)
            differs = !before.hasAttribute(name) || before.attribute(name) != values.item(i).nodeValue();
    }
    if (!differs)
        return;
    // The description sent holds this property only, and of a font only the part changed.
    QDomDocument sent;
    sent.setContent(QStringLiteral("<properties></properties>"));
    QDomElement e = sent.importNode(shown, true).toElement();
    if (!part.isEmpty()) {
        const QDomNamedNodeMap attributes = e.attributes();
        // The names are gathered first because the map follows the element: removing attributes
        // while counting through it would upset the indexes.
        QStringList others;
        for (int i = 0; i < attributes.count(); ++i) {
            const QString name = attributes.item(i).nodeName();
            if (name != part && name != QLatin1String("type"))
                others << name;
        }
        for (const QString& name : std::as_const(others))
            e.removeAttribute(name);
    }
    sent.documentElement().appendChild(e);
    // Last on purpose: the object's slot runs inside this call and may show a new description, so
    // neither `field` nor `shown` is used afterwards.
    send(sent.toString(1));
}

void FGWPropEditor::slotApply()
{
    if (!object || document.isNull())
        return;
    send(getProperties());
}

void FGWPropEditor::send(const QString& xml)
{
    // The QPointer turns null when the object is deleted, and then nothing is sent or signalled.
    if (!object)
        return;
    // The slot is called by name, so the object needs no common base class, only an invokable
    // slotApplyProperties(QString). The direct connection runs it before invokeMethod() returns,
    // so signalApplied() comes after the call.
    QMetaObject::invokeMethod(
        object.data(), "slotApplyProperties", Qt::DirectConnection, Q_ARG(QString, xml));
    emit signalApplied(xml);
}
