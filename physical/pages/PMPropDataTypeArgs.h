// The "Arguments" panel of a Data Type tab: fields for a type's arguments laid out from its syntax
// text. "numeric(p,s)" gives the bold label "numeric(", a field for precision 1, the label ",", a
// field for the scale and the label ")"; inside brackets n, p, q and s stand for length, precision
// 1, precision 2 and scale, other characters there are dropped. Each scan rebuilds the panel and
// fills the fields from the object's stored arguments. Applying writes the fields as typed; an
// argument without a field is written empty on a column and left alone on a domain.
#pragma once

#include "FGWPropWidget.h"

class PMColumn;
class PMDomain;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class PMPropDataTypeArgs : public FGWPropWidget
{
    Q_OBJECT
public:
    enum enumArgument
    {
        argLength = 0,
        argPrecision1 = 1,
        argPrecision2 = 2,
        argScale = 3
    };

    // The field that is read for an argument, or null when the syntax has none.
    QLineEdit* getField(enumArgument argument) const { return fields[argument]; }
    QGroupBox* getGroup() const { return group; }
    // The texts of the group's labels and fields in row order, fields as "[n]", "[p]" ...: what the
    // user sees, for tests and pictures.
    QStringList getRowTexts() const;

public slots:
    virtual void slotDataTypeSyntax(const QString& syntax);
    void slotApply() override;

protected:
    PMPropDataTypeArgs(QWidget* parent, bool writeMissing);
    virtual QString getArgument(enumArgument argument) = 0;
    virtual void setArgument(enumArgument argument, const QString& text) = 0;

private:
    QLabel* addLabel(const QString& text);

    QVBoxLayout* layout;
    QGroupBox* group = nullptr;
    class QHBoxLayout* row = nullptr;
    QLineEdit* fields[4] = {nullptr, nullptr, nullptr, nullptr};
    bool bWriteMissing;
};

class PMPropColumnDataTypeArgs : public PMPropDataTypeArgs
{
    Q_OBJECT
public:
    PMPropColumnDataTypeArgs(PMColumn* column, QWidget* parent);

protected:
    QString getArgument(enumArgument argument) override;
    void setArgument(enumArgument argument, const QString& text) override;

private:
    PMColumn* column;
};

class PMPropDomainDataTypeArgs : public PMPropDataTypeArgs
{
    Q_OBJECT
public:
    PMPropDomainDataTypeArgs(PMDomain* domain, QWidget* parent);

protected:
    QString getArgument(enumArgument argument) override;
    void setArgument(enumArgument argument, const QString& text) override;

private:
    PMDomain* domain;
};
