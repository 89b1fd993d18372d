/*
 * Wraps a property page in a dialog and turns OK and Cancel into calls on the page. The ways out
 * lead through accept() and reject(), which share bClosed: the first to run sets it, and exec()
 * clears it so that the same dialog can run again.
 */
#include "FGWPropDialog.h"

#include "FGWPropWidget.h"
#include "ModalSeam.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FGWPropDialog::FGWPropDialog(
    FGWPropWidget* p, QWidget* parent, bool modal, const char* name, bool withDefaults, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , page(p)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    auto* layout = new QVBoxLayout(this);
    if (page) {
        page->setParent(this);
        layout->addWidget(page);
        if (!page->windowTitle().isEmpty())
            setWindowTitle(page->windowTitle());
    }
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (withDefaults && page) {
        QPushButton* defaults = buttons->addButton(tr("Defaults"), QDialogButtonBox::ResetRole);
        connect(defaults, &QPushButton::clicked, page, &FGWPropWidget::slotLoadDefault);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &FGWPropDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FGWPropDialog::reject);
    layout->addWidget(buttons);
}

int FGWPropDialog::exec()
{
    bClosed = false;
    return ModalSeam::exec(this);
}

void FGWPropDialog::accept()
{
    if (bClosed)
        return;
    // Set before the page is called, so that a call back into accept() or reject() from
    // slotApply() ends at the test above.
    bClosed = true;
    if (page)
        page->slotApply();
    QDialog::accept();
}

void FGWPropDialog::reject()
{
    if (bClosed)
        return;
    bClosed = true;
    if (page) {
        // The pages inside first, the page last: each takes back what it made itself.
        QList<QPointer<FGWPropWidget>> pages;
        // findChildren() lists a page before the pages inside it and prepending reverses that: A
        // holding B is found as A, B and cancelled as B, A.
        for (FGWPropWidget* inner : page->findChildren<FGWPropWidget*>())
            pages.prepend(inner);
        pages.append(page);
        // The list holds QPointers because one page's slotCancel() may delete another page.
        for (const QPointer<FGWPropWidget>& p : std::as_const(pages)) {
            if (p)
                p->slotCancel();
        }
    }
    QDialog::reject();
}
