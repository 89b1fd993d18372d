// Base of every property page. A page edits its object's values in its own fields and writes
// them to the object only when `slotApply()` runs (the dialog calls it when the user accepts).
// When the user cancels the dialog (its Cancel button, Escape or the window's close), the dialog
// calls `slotCancel()` on the page and on every page inside it, so that a page that had to make
// something at once (a new child object to edit) takes it back.
#pragma once

#include <QWidget>

class FGWPropWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FGWPropWidget(QWidget* parent = nullptr, const char* name = nullptr);

public slots:
    virtual void slotApply();
    // Nothing here: a page that writes only in slotApply has nothing to take back.
    virtual void slotCancel();
    virtual void slotLoadDefault();
    virtual void slotInsertMacros();
};
