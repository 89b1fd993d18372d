#include "FGWPropDialog.h"

#include "FGWPropWidget.h"
#include "ModalSeam.h"

#include <QDialogButtonBox>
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
    return ModalSeam::exec(this);
}

void FGWPropDialog::accept()
{
    if (page)
        page->slotApply();
    QDialog::accept();
}
