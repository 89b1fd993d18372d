/*
 * Wraps a tab widget and a button box in a dialog whose buttons just close it with a result code.
 * Pages and the optional Cancel button are added before exec().
 */
#include "FGWTabDialog.h"

#include "ModalSeam.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

FGWTabDialog::FGWTabDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , tabs(new QTabWidget(this))
    , buttons(new QDialogButtonBox(QDialogButtonBox::Ok, this))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Connected from the start, so a Cancel button added later works without further wiring.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FGWTabDialog::addTab(QWidget* page, const QString& label)
{
    tabs->addTab(page, label);
}

void FGWTabDialog::addTab(QWidget* page, const QIcon& icon, const QString& label)
{
    tabs->addTab(page, icon, label);
}

void FGWTabDialog::setCancelButton()
{
    // Combining with the present buttons keeps OK, and a repeated call changes nothing.
    buttons->setStandardButtons(buttons->standardButtons() | QDialogButtonBox::Cancel);
}

int FGWTabDialog::exec()
{
    return ModalSeam::exec(this);
}
