// The "Values" tab of the column and domain dialogs: the values the object may take, edited in a
// value list. Applying stores the list whole, in the order the list shows.
#pragma once

#include "FGWPropWidget.h"

#include <functional>

class FGWValueList;
class PMColumn;
class PMDomain;

class PMPropValueList : public FGWPropWidget
{
    Q_OBJECT
public:
    FGWValueList* getValueList() const { return valueList; }

public slots:
    void slotApply() override;

protected:
    PMPropValueList(const QStringList& values, std::function<void(const QStringList&)> store, QWidget* parent);

private:
    std::function<void(const QStringList&)> store;
    FGWValueList* valueList;
};

class PMPropColumnValueList : public PMPropValueList
{
    Q_OBJECT
public:
    PMPropColumnValueList(PMColumn* column, QWidget* parent);
};

class PMPropDomainValueList : public PMPropValueList
{
    Q_OBJECT
public:
    PMPropDomainValueList(PMDomain* domain, QWidget* parent);
};
