// The dialog around a property page: the page above OK and Cancel. The dialog owns the page;
// accepting it applies the page (`slotApply()`). Cancelling it, with the Cancel button, Escape or
// the window's close, calls `slotCancel()` on the page and on every page inside it, so that the
// object is left as it was. exec() goes through the modal seam, so tests answer it without a
// window.
#pragma once

#include <QDialog>

class FGWPropWidget;
class QDialogButtonBox;

class FGWPropDialog : public QDialog
{
    Q_OBJECT
public:
    // `withDefaults` adds a "Defaults" button that calls the page's slotLoadDefault().
    FGWPropDialog(FGWPropWidget* page, QWidget* parent = nullptr, bool modal = true,
        const char* name = nullptr, bool withDefaults = false, Qt::WindowFlags flags = Qt::WindowFlags());

    FGWPropWidget* getPage() const { return page; }

public slots:
    int exec() override;
    void accept() override;
    void reject() override;

private:
    FGWPropWidget* page;
    QDialogButtonBox* buttons;
    // The page was applied or cancelled: a second OK or Cancel of the same run does nothing.
    bool bClosed = false;
};
