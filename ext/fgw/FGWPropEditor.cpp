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
    std::function<void()> onDone;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        if (onDone && document()->isModified()) {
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
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

void FGWPropEditor::doClear(bool forget)
{
    while (form->rowCount() > 0)
        form->removeRow(0);
    fields.clear();
    document = QDomDocument();
    if (forget)
        object = nullptr;
}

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
    doClear(true);
    QDomDocument doc;
    if (!doc.setContent(xml) || doc.documentElement().tagName() != QLatin1String("properties"))
        return;
    document = doc;
    object = target;
    building = true;
    for (QDomNode n = document.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement e = n.toElement();
        if (e.isNull())
            continue;
        QWidget* field = createField(e);
        if (!field)
            continue;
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
        family->setCurrentFont(QFont(e.attribute(QStringLiteral("family"))));
        family->setMinimumContentsLength(8);
        family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* size = new QSpinBox(field);
        size->setObjectName(QStringLiteral("size"));
        size->setRange(-1, 999);
        size->setValue(e.attribute(QStringLiteral("size")).toInt());
        grid->addWidget(family, 0, 0, 1, 3);
        grid->addWidget(size, 0, 3);
        connect(family, &QFontComboBox::currentFontChanged, this, [this] { changed(); });
        connect(size, &QSpinBox::editingFinished, this, [this] { changed(); });
        int column = 0;
        for (const char* sw : {"bold", "italic", "underline", "striked"}) {
            auto* box = new QCheckBox(tr(sw), field);
            box->setObjectName(QString::fromLatin1(sw));
            box->setChecked(e.attribute(QString::fromLatin1(sw)).toInt() != 0);
            connect(box, &QCheckBox::toggled, this, [this] { changed(); });
            grid->addWidget(box, 1, column++);
        }
    } else if (type == QLatin1String("color")) {
        auto* button = new QPushButton(body);
        const QColor c(e.attribute(QStringLiteral("name")));
        button->setProperty("color", c);
        button->setStyleSheet(colorStyle(c));
        connect(button, &QPushButton::clicked, this, [this, button] {
            const QColor chosen = ModalSeam::getColor(button->property("color").value<QColor>(), this);
            if (!chosen.isValid())
                return;
            button->setProperty("color", chosen);
            button->setStyleSheet(colorStyle(chosen));
            changed();
        });
        field = button;
    } else if (type == QLatin1String("line") || type == QLatin1String("fill")
        || type == QLatin1String("list")) {
        auto* combo = new QComboBox(body);
        for (QDomElement o = e.firstChildElement(QStringLiteral("option")); !o.isNull();
             o = o.nextSiblingElement(QStringLiteral("option")))
            combo->addItem(o.attribute(QStringLiteral("value")));
        combo->setCurrentIndex(e.hasAttribute(QStringLiteral("value"))
                ? combo->findText(e.attribute(QStringLiteral("value")))
                : -1);
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this] { changed(); });
        field = combo;
    } else if (type == QLatin1String("text")) {
        if (e.attribute(QStringLiteral("multiline")) == QLatin1String("1")) {
            auto* edit = new MultiLineEdit(body);
            edit->setMaximumHeight(5 * edit->fontMetrics().lineSpacing());
            edit->setPlainText(e.attribute(QStringLiteral("value")));
            edit->document()->setModified(false);
            edit->onDone = [this] { changed(); };
            field = edit;
        } else {
            auto* edit = new QLineEdit(e.attribute(QStringLiteral("value")), body);
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
                if (edit->isModified()) {
                    edit->setModified(false);
                    changed();
                }
            });
            field = edit;
        }
    } else if (type == QLatin1String("bool")) {
        auto* box = new QCheckBox(body);
        const QString v = e.attribute(QStringLiteral("value"));
        box->setChecked(v == QLatin1String("1") || v == QLatin1String("true"));
        connect(box, &QCheckBox::toggled, this, [this] { changed(); });
        field = box;
    } else if (type == QLatin1String("int")) {
        auto* spin = new QSpinBox(body);
        spin->setRange(-1000000, 1000000);
        spin->setValue(e.attribute(QStringLiteral("value")).toInt());
        connect(spin, &QSpinBox::editingFinished, this, [this] { changed(); });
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
            spin->setValue(e.attribute(QString::fromLatin1(a)).toInt());
            connect(spin, &QSpinBox::editingFinished, this, [this] { changed(); });
            grid->addWidget(spin, i / 2, i % 2);
            ++i;
        }
    } else {
        return nullptr;
    }
    field->setProperty(typeProperty, type);
    return field;
}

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

QString FGWPropEditor::getProperties() const
{
    if (document.isNull())
        return QString();
    QDomDocument copy = document.cloneNode(true).toDocument();
    for (QDomNode n = copy.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        QDomElement e = n.toElement();
        if (!e.isNull())
            readField(e);
    }
    return copy.toString(1);
}

void FGWPropEditor::changed()
{
    if (!building)
        slotApply();
}

void FGWPropEditor::slotApply()
{
    if (!object || document.isNull())
        return;
    const QString xml = getProperties();
    QMetaObject::invokeMethod(
        object.data(), "slotApplyProperties", Qt::DirectConnection, Q_ARG(QString, xml));
    emit signalApplied(xml);
}
