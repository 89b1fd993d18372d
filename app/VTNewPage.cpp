/*
 * Builds the two-column page and reads it back for the New dialog's pages. Subclass constructors
 * call addType and addField, then addNameAndLocation last, since each form row is appended below
 * the earlier ones. The name and location widgets are null until that last call, so the getters
 * return empty strings before it, while validate() needs them to exist.
 */
#include "VTNewPage.h"

#include "FGWDirSelector.h"
#include "FGWNew.h"
#include "ModalSeam.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>

VTNewPage::VTNewPage(VTNew* newDialog, QWidget* parent)
    : QWidget(parent)
    , dialog(newDialog)
{
    auto* layout = new QHBoxLayout(this);
    viewTypes = FGWNew::getNewIconView(this);
    viewTypes->setMaximumWidth(260);
    layout->addWidget(viewTypes, 1);
    form = new QFormLayout;
    layout->addLayout(form, 1);
}

void VTNewPage::addType(const QString& text, const QString& picture)
{
    FGWNew::insertItem(viewTypes, text, picture);
    if (viewTypes->count() == 1)
        viewTypes->setCurrentRow(0);
}

void VTNewPage::addField(const QString& label, QWidget* field)
{
    form->addRow(label, field);
}

void VTNewPage::addNameAndLocation(const QString& nameLabel)
{
    editName = new QLineEdit(this);
    selectorLocation = new FGWDirSelector(QString(), this);
    form->addRow(nameLabel, editName);
    form->addRow(tr("Location"), selectorLocation);
}

QString VTNewPage::getType() const
{
    QListWidgetItem* item = viewTypes->currentItem();
    return item ? item->text() : QString();
}

QString VTNewPage::getName() const
{
    return editName ? editName->text() : QString();
}

QString VTNewPage::getLocation() const
{
    const QString directory = selectorLocation ? selectorLocation->getDirectory() : QString();
    // An empty folder stays empty instead of becoming "/", which validate() would accept as a
    // location; "/tmp" gives "/tmp/".
    return directory.isEmpty() ? QString() : directory + QLatin1Char('/');
}

// Reports just the first gap and reads through the virtual getters, so a page that overrides one
// is checked by its own answer.
bool VTNewPage::validate()
{
    QString message;
    QWidget* focus = nullptr;
    if (getType().isEmpty()) {
        message = tr("Please select the type you want to create.");
        focus = viewTypes;
    } else if (getName().isEmpty()) {
        message = tr("Please enter name.");
        focus = editName;
    } else if (getLocation().isEmpty()) {
        message = tr("Please select a location.");
        focus = selectorLocation;
    } else {
        return true;
    }
    ModalSeam::warning(this, QStringLiteral("Vantorel"), message);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}
