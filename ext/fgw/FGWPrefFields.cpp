/*
 * Keeps a list of fields, each tying a settings key to a widget, and moves values between the two.
 * The add functions create a widget of the right type and hand it to addField, which records it,
 * lays it out and loads its value. readPreferences fills the widgets and remembers in each field
 * what the widget then shows; getIsChanged and slotApply compare the widgets with that memory. The
 * kind of a field decides which widget type its pointer is cast to, so kind and widget must agree.
 */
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

// `widget` holds the value and `shown`, if given, is what goes into the row in its place; they
// differ when the value sits in a part of a larger control.
void FGWPrefFields::addField(
    Kind kind, const QString& name, const QString& label, const QVariant& defaultValue, QWidget* widget, QWidget* shown)
{
    fields.append({kind, name, defaultValue, widget, QVariant()});
    layout->addRow(label, shown ? shown : widget);
    // Must follow the append, as it loads only recorded fields. It reloads the earlier fields too,
    // so a page adds all its fields before the user edits any.
    readPreferences();
}

void FGWPrefFields::addText(const QString& name, const QString& label, const QString& defaultValue)
{
    addField(KindText, name, label, defaultValue, new QLineEdit(this));
}

void FGWPrefFields::addMultiLineText(const QString& name, const QString& label, const QString& defaultValue)
{
    auto* edit = new QPlainTextEdit(this);
    // Tab moves to the next field instead of entering a tab character into the text.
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
    // The check box carries the label itself, so the row's own label stays empty.
    addField(KindSwitch, name, QString(), defaultValue, new QCheckBox(label, this));
}

void FGWPrefFields::addColor(const QString& name, const QString& label, const QColor& defaultValue)
{
    // The default is kept as a colour name, the same form in which getValue returns the colour and
    // readPreferences parses it.
    addField(KindColor, name, label, defaultValue.name(), new FGWColorListBox(this));
}

void FGWPrefFields::addFontFamily(const QString& name, const QString& label, const QString& defaultValue)
{
    addField(KindFontFamily, name, label, defaultValue, new QFontComboBox(this));
}

void FGWPrefFields::addFolder(const QString& name, const QString& label)
{
    auto* selector = new FGWDirSelector(QString(), this);
    // The field is bound to the selector's line edit, which makes the KindText casts valid, while
    // the whole selector is shown in the row.
    addField(KindText, name, label, QString(), selector->getLineEdit(), selector);
}

void FGWPrefFields::addNote(const QString& text)
{
    auto* note = new QLabel(text, this);
    note->setWordWrap(true);
    // A note is laid out but not recorded as a field, so reading and applying pass it by.
    layout->addRow(note);
}

// Overwrites every widget, so edits that were not applied are lost.
void FGWPrefFields::readPreferences()
{
    FGWSettings settings;
    for (Field& f : fields) {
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
        // As the widget shows it (a number kept in range, a font family as the box resolves it):
        // an untouched field then compares equal.
        f.shown = getValue(f);
    }
}

// Returns the same type for a kind each time, text for colours and fonts, so that two results can
// be compared and the value can be stored directly.
QVariant FGWPrefFields::getValue(const Field& f)
{
    switch (f.kind) {
    case KindText:
        return static_cast<QLineEdit*>(f.widget)->text();
    case KindMultiLineText:
        return static_cast<QPlainTextEdit*>(f.widget)->toPlainText();
    case KindNumber:
        return static_cast<QSpinBox*>(f.widget)->value();
    case KindSwitch:
        return static_cast<QCheckBox*>(f.widget)->isChecked();
    case KindColor:
        return static_cast<FGWColorListBox*>(f.widget)->getColor().name();
    case KindFontFamily:
        return static_cast<QFontComboBox*>(f.widget)->currentFont().family();
    }
    return QVariant();
}

bool FGWPrefFields::getIsChanged(const QString& name) const
{
    // A name that no field has counts as unchanged.
    for (const Field& f : fields) {
        if (f.name == name)
            return getValue(f) != f.shown;
    }
    return false;
}

void FGWPrefFields::slotApply()
{
    // Only what the user changed is written: a field left as it was shown keeps the setting as it
    // is, stored or not (a default in effect stays a default).
    FGWSettings settings;
    for (Field& f : fields) {
        // For a range of 4 to 96 and a stored 200, the box shows 96 and `shown` is 96: an
        // untouched field is skipped and 200 stays stored, while a change to 12 writes 12.
        const QVariant value = getValue(f);
        if (value == f.shown)
            continue;
        settings.setValue(FGWSettings::key(stringPrefix, f.name), value);
        // Makes the written value the new reference, so a second apply without further edits
        // writes nothing.
        f.shown = value;
    }
}
