// The "Data Type" tab of the column and domain dialogs. The user picks a type of the model's
// grammar (entries show the types' syntax, an empty first entry means none) or, on a column, a
// domain instead; the Arguments panel below lays out fields for the chosen syntax and a pane
// describes the choice. Choosing a domain empties the type, choosing a type empties the domain.
// Entries map to domains and types by position in the page's own copies of the model's lists.
//
// A stored type that the grammar does not know shows as an extra last entry of its own; while it
// stays chosen, applying keeps the type and its arguments as they were.
//
// PMPropDataType holds what both pages share; PMPropColumnDataType and PMPropDomainDataType are
// the column's and the domain's pages.
#pragma once

#include "FGWPropWidget.h"

#include <QList>

class MVCModel;
class PMColumn;
class PMDataType;
class PMDomain;
class PMModel;
class PMPropDataTypeArgs;
class QComboBox;
class QTextEdit;

class PMPropDataType : public FGWPropWidget
{
    Q_OBJECT
public:
    QComboBox* getDataTypeChoice() const { return comboDataType; }
    PMPropDataTypeArgs* getArguments() const { return args; }
    QTextEdit* getDescription() const { return textDescription; }
    // The record of the current type entry, or null (the empty entry, or a type of no record).
    PMDataType* getChosenDataType() const;
    // Whether the entry of a stored type that no record matches is current.
    bool getKeepsUnknownType() const;

    // The entry that a stored data type selects: the last record matching it, compared in upper
    // case (through its first name only, or through any name with the alias flag); 0 for none.
    static int getMatchingEntry(const QList<PMDataType*>& types, const QString& stored);

public slots:
    virtual void slotDataTypeChanged(const QString& syntax);

protected:
    PMPropDataType(QWidget* parent, PMModel* model, const QString& storedType);
    // Fills the type choice and selects the stored type's entry.
    void doFillDataTypes(const QString& storedType);
    // Sets the description pane to the information icon followed by `html`.
    void setDescription(const QString& html);
    // The first name of the current entry's record; empty for the empty entry.
    QString getChosenTypeName() const;
    // Rich text for the pane when the current entry is of no record.
    virtual QString getNoRecordText() const;

    PMModel* model;
    QList<PMDataType*> listDataTypes;
    QComboBox* comboDataType = nullptr;
    PMPropDataTypeArgs* args = nullptr;
    QTextEdit* textDescription = nullptr;
    // The entry of an unknown stored type, or -1.
    int nUnknownEntry = -1;
};

class PMPropColumnDataType : public PMPropDataType
{
    Q_OBJECT
public:
    PMPropColumnDataType(PMColumn* column, QWidget* parent);

    QComboBox* getDomainChoice() const { return comboDomain; }

public slots:
    virtual void slotDomainChanged(const QString& domain);
    void slotDataTypeChanged(const QString& syntax) override;
    void slotApply() override;

private:
    PMDomain* getChosenDomain() const;

    PMColumn* column;
    QList<MVCModel*> listDomains;
    QComboBox* comboDomain;
};

class PMPropDomainDataType : public PMPropDataType
{
    Q_OBJECT
public:
    PMPropDomainDataType(PMDomain* domain, QWidget* parent);

public slots:
    void slotApply() override;

protected:
    QString getNoRecordText() const override;

private:
    PMDomain* domain;
};
