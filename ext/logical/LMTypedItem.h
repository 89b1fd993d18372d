// What a data item and a domain of the logical model have in common: a data type given by its
// logical (ODBC-style) name with its arguments (length, two precisions, scale), limits, a default,
// a display format and unit, case forcing, a modify restriction, allowed values, server and client
// checks, and notes. The texts are kept as they were given; the logical model knows no grammar.
#pragma once

#include "LMNotes.h"
#include "MVCModel.h"

#include <QStringList>

class LMModel;

class LMTypedItem : public MVCModel, public LMNotes
{
    Q_OBJECT

public:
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
};
