// The dialog base of the value viewers: the form Ui_FieldEditorBase on a dialog; its Save button
// calls saveObject(), which each viewer implements.
#pragma once

#include "Ui_FieldEditorBase.h"

#include <QDialog>

class FieldEditorBase : public QDialog, public Ui::FieldEditorBase
{
    Q_OBJECT
public:
    FieldEditorBase(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void saveObject() = 0;

protected slots:
    virtual void languageChange();
};
