// A preference page of labelled fields, each bound to one settings key below the page's prefix:
// texts, multi-line texts, whole numbers in a range, switches, colours, font families and folders.
// The fields show the stored values (or their defaults, which are those in effect where nothing is
// stored); apply writes back only the fields the user changed since they were shown, so that a
// page left as it was stores nothing. The library's ready-made preference pages are built from it.
#pragma once

#include "FGWPropWidget.h"

#include <QList>
#include <QVariant>

class QFormLayout;

class FGWPrefFields : public FGWPropWidget
{
    Q_OBJECT
public:
    explicit FGWPrefFields(const QString& prefix, QWidget* parent = nullptr);

    QString getPrefix() const { return stringPrefix; }
    // The widget of the field bound to `name`, or null.
    QWidget* getField(const QString& name) const;

    void addText(const QString& name, const QString& label, const QString& defaultValue = QString());
    void addMultiLineText(const QString& name, const QString& label, const QString& defaultValue = QString());
    void addNumber(const QString& name, const QString& label, int minimum, int maximum, int defaultValue);
    void addSwitch(const QString& name, const QString& label, bool defaultValue = false);
    void addColor(const QString& name, const QString& label, const QColor& defaultValue);
    void addFontFamily(const QString& name, const QString& label, const QString& defaultValue);
    void addFolder(const QString& name, const QString& label);
    // A line of explanation below the fields.
    void addNote(const QString& text);
    // Shows the stored values again.
    void readPreferences();
    // Whether the field bound to `name` shows another value than it was given (stored or default).
    bool getIsChanged(const QString& name) const;

public slots:
    void slotApply() override;

private:
    enum Kind
    {
        KindText,
        KindMultiLineText,
        KindNumber,
        KindSwitch,
        KindColor,
        KindFontFamily
    };
    struct Field
    {
        Kind kind;
        QString name;
        QVariant defaultValue;
        QWidget* widget;
        QVariant shown; // what the widget showed when it was given its value
    };
    static QVariant getValue(const Field& field);
    void addField(Kind kind, const QString& name, const QString& label, const QVariant& defaultValue, QWidget* widget,
        QWidget* shown = nullptr);

    QString stringPrefix;
    QFormLayout* layout;
    QList<Field> fields;
};
