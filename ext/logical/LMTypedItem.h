// What a data item and a domain of the logical model have in common: a data type given by its
// logical (ODBC-style) name with its arguments (length, two precisions, scale), limits, a default,
// a display format and unit, case forcing, a modify restriction, allowed values, server and client
// checks, and notes. The texts are kept as they were given; the logical model knows no grammar.
// An item taken from a physical model also keeps the type as its own database wrote it (Native),
// so that a model of that database takes it back whole, and what a column is made of beyond its
// type: an expression that generates its values and the value an update gives it.
#pragma once

#include "LMNotes.h"
#include "MVCModel.h"

#include <QStringList>

class LMModel;

class LMTypedItem : public MVCModel, public LMNotes
{
    Q_OBJECT

public:
    // The type as the database of the physical model it came from holds it: that database's name
    // ("PostgreSQL", "MySQL", "Oracle", "SQL Server"), its type name with the arguments and array
    // brackets, the values that type lists, and the server check in that database's syntax.
    // `substitute` says that the logical type is no counterpart of it, only the nearest type that
    // holds every value (a text for an interval or an array).
    struct Native
    {
        QString dialect;
        QString type;
        QString length;
        QString precision1;
        QString precision2;
        QString scale;
        QString vector;
        QStringList values;
        QString serverCheck;
        QString generated;
        bool substitute = false;
        // The logical type (getTypeSignature) and server check the item had when the native
        // texts were taken: once either is edited, the native text no longer holds.
        QString logicalType;
        QString logicalCheck;
    };

    LMTypedItem(LMModel* model, const char* name);
    ~LMTypedItem() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;

    LMModel* getModel() const;

    QString getDataType() const { return stringDataType; }
    void setDataType(const QString& s) { stringDataType = s; }
    QString getLength() const { return stringLength; }
    void setLength(const QString& s) { stringLength = s; }
    QString getPrecision1() const { return stringPrecision1; }
    void setPrecision1(const QString& s) { stringPrecision1 = s; }
    QString getPrecision2() const { return stringPrecision2; }
    void setPrecision2(const QString& s) { stringPrecision2 = s; }
    QString getScale() const { return stringScale; }
    void setScale(const QString& s) { stringScale = s; }
    QString getMinimum() const { return stringMinimum; }
    void setMinimum(const QString& s) { stringMinimum = s; }
    QString getMaximum() const { return stringMaximum; }
    void setMaximum(const QString& s) { stringMaximum = s; }
    QString getDefault() const { return stringDefault; }
    void setDefault(const QString& s) { stringDefault = s; }
    QString getFormat() const { return stringFormat; }
    void setFormat(const QString& s) { stringFormat = s; }
    QString getUnit() const { return stringUnit; }
    void setUnit(const QString& s) { stringUnit = s; }
    bool getForceUpperCase() const { return bForceUpperCase; }
    void setForceUpperCase(bool on) { bForceUpperCase = on; }
    bool getForceLowerCase() const { return bForceLowerCase; }
    void setForceLowerCase(bool on) { bForceLowerCase = on; }
    bool getRestrictModify() const { return bRestrictModify; }
    void setRestrictModify(bool on) { bRestrictModify = on; }
    QStringList getValues() const { return listValues; }
    void setValues(const QStringList& values) { listValues = values; }
    QString getServerCheck() const { return stringServerCheck; }
    void setServerCheck(const QString& s) { stringServerCheck = s; }
    QString getClientCheck() const { return stringClientCheck; }
    void setClientCheck(const QString& s) { stringClientCheck = s; }
    const Native& getNative() const { return native; }
    void setNative(const Native& n) { native = n; }
    void setSubstitute(bool on) { native.substitute = on; }
    // The type with its arguments in one text, as getNative's logicalType keeps it.
    QString getTypeSignature() const;
    // Whether the native type, or the native check, of database `dialect` still says what the
    // item says.
    bool getNativeTypeHolds(const QString& dialect) const;
    bool getNativeCheckHolds(const QString& dialect) const;
    // The expression that generates the values (empty: none), whether they are stored, and the
    // value an update of the row gives the item (MySQL's ON UPDATE).
    QString getGenerated() const { return stringGenerated; }
    void setGenerated(const QString& s) { stringGenerated = s; }
    bool getStored() const { return bStored; }
    void setStored(bool on) { bStored = on; }
    QString getOnUpdate() const { return stringOnUpdate; }
    void setOnUpdate(const QString& s) { stringOnUpdate = s; }

    // The property page: name, definition and notes (LMPropItem).
    QWidget* getPropertiesWidget(QWidget* parent) override;

    // The element: the base attributes, the type, limits, flags, checks and notes, a "ValueList"
    // child and the "Uses" children.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    // Gives the item an identifier when it has none.
    virtual void doPreSave();

private:
    QString stringDataType;
    QString stringLength;
    QString stringPrecision1;
    QString stringPrecision2;
    QString stringScale;
    QString stringMinimum;
    QString stringMaximum;
    QString stringDefault;
    QString stringFormat;
    QString stringUnit;
    QStringList listValues;
    QString stringServerCheck;
    QString stringClientCheck;
    bool bForceUpperCase = false;
    bool bForceLowerCase = false;
    bool bRestrictModify = false;
    Native native;
    QString stringGenerated;
    bool bStored = false;
    QString stringOnUpdate;
};
