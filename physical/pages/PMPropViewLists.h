// The "Tables" and "Columns" pages of a view: the names of the tables the view reads, and the
// names of its columns, each in a list editor. Applying hands the edited list, in order, to the
// view (setTables, setColumns).
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class FGWValueList;
class PMView;

class PMPropViewList : public FGWPropWidget
{
    Q_OBJECT
public:
    FGWValueList* getList() const { return list; }

protected:
    PMPropViewList(PMView* view, const QStringList& names, QWidget* parent);

    QPointer<PMView> view;
    FGWValueList* list;
};

class PMPropViewTables : public PMPropViewList
{
    Q_OBJECT
public:
    PMPropViewTables(PMView* view, QWidget* parent = nullptr);

public slots:
    void slotApply() override;
};

class PMPropViewColumns : public PMPropViewList
{
    Q_OBJECT
public:
    PMPropViewColumns(PMView* view, QWidget* parent = nullptr);

public slots:
    void slotApply() override;
};
