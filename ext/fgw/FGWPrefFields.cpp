#include "FGWPrefFields.h"

#include "FGWColorListBox.h"
#include "FGWDirSelector.h"
#include "FGWSettings.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

FGWPrefFields::FGWPrefFields(const QString& prefix, QWidget* parent)
    : FGWPropWidget(parent)
    , stringPrefix(prefix)
    , layout(new QFormLayout(this))
{ }

QWidget* FGWPrefFields::getField(const QString& name) const
{
    for (const Field& f : fields) {
        if (f.name == name)
            return f.widget;
    }
    return nullptr;
}

void FGWPrefFields::addField(
    Kind kind, const QString& name, const QString& label, const QVariant& defaultValue, QWidget* widget, QWidget* shown)
{
    fields.append({kind, name, defaultValue, widget});
    layout->addRow(label, shown ? shown : widget);
    readPreferences();
}

void FGWPrefFields::addText(const QString& name, const QString& label, const QString& defaultValue)
{
    addField(KindText, name, label, defaultValue, new QLineEdit(this));
}

void FGWPrefFields::addMultiLineText(const QString& name, const QString& label, const QString& defaultValue)
{
    auto* edit = new QPlainTextEdit(this);
    edit->setTabChangesFocus(true);
    addField(KindMultiLineText, name, label, defaultValue, edit);
}

void FGWPrefFields::addNumber(const QString& name, const QString& label, int minimum, int maximum, int defaultValue)
{
    auto* spin = new QSpinBox(this);
    spin->setRange(minimum, maximum);
    addField(KindNumber, name, label, defaultValue, spin);
}

void FGWPrefFields::addSwitch(const QString& name, const QString& label, bool defaultValue)
{
    addField(KindSwitch, name, QString(), defaultValue, new QCheckBox(label, this));
}

void FGWPrefFields::addColor(const QString& name, const QString& label, const QColor& defaultValue)
{
    addField(KindColor, name, label, defaultValue.name(), new FGWColorListBox(this));
}

void FGWPrefFields::addFontFamily(const QString& name, const QString& label, const QString& defaultValue)
{
    addField(KindFontFamily, name, label, defaultValue, new QFontComboBox(this));
}

void FGWPrefFields::addFolder(const QString& name, const QString& label)
{
    auto* selector = new FGWDirSelector(QString(), this);
    addField(KindText, name, label, QString(), selector->getLineEdit(), selector);
}

void FGWPrefFields::addNote(const QString& text)
{
    auto* note = new QLabel(text, this);
    note->setWordWrap(true);
    layout->addRow(note);
}

void FGWPrefFields::readPreferences()
{
    FGWSettings settings;
    for (const Field& f : std::as_const(fields)) {
        const QVariant value = settings.value(FGWSettings::key(stringPrefix, f.name), f.defaultValue);
        switch (f.kind) {
        case KindText:
            static_cast<QLineEdit*>(f.widget)->setText(value.toString());
            break;
        case KindMultiLineText:
            static_cast<QPlainTextEdit*>(f.widget)->setPlainText(value.toString());
            break;
        case KindNumber:
            // QSpinBox keeps a stored value that is out of range within its range.
            static_cast<QSpinBox*>(f.widget)->setValue(value.toInt());
            break;
        case KindSwitch:
            static_cast<QCheckBox*>(f.widget)->setChecked(value.toBool());
            break;
        case KindColor:
            static_cast<FGWColorListBox*>(f.widget)->setColor(QColor::fromString(value.toString()));
            break;
        case KindFontFamily:
            static_cast<QFontComboBox*>(f.widget)->setCurrentFont(QFont(value.toString()));
            break;
        }
    }
}

void FGWPrefFields::slotApply()
{
    FGWSettings settings;
    for (const Field& f : std::as_const(fields)) {
        QVariant value;
        switch (f.kind) {
        case KindText:
            value = static_cast<QLineEdit*>(f.widget)->text();
            break;
        case KindMultiLineText:
            value = static_cast<QPlainTextEdit*>(f.widget)->toPlainText();
            break;
        case KindNumber:
            value = static_cast<QSpinBox*>(f.widget)->value();
            break;
        case KindSwitch:
            value = static_cast<QCheckBox*>(f.widget)->isChecked();
            break;
        case KindColor:
            value = static_cast<FGWColorListBox*>(f.widget)->getColor().name();
            break;
        case KindFontFamily:
            value = static_cast<QFontComboBox*>(f.widget)->currentFont().family();
            break;
        }
        settings.setValue(FGWSettings::key(stringPrefix, f.name), value);
    }
}
