// Base of every property page. A page edits its object's values in its own fields and writes
// them to the object only when `slotApply()` runs (the dialog calls it when the user accepts).
#pragma once

#include <QWidget>

class FGWPropWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FGWPropWidget(QWidget* parent = nullptr, const char* name = nullptr);

public slots:
    virtual void slotApply();
    virtual void slotLoadDefault();
    virtual void slotInsertMacros();
};
