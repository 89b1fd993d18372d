/*
 * Pairs a line edit with a browse button. The edit's text is the only record of the folder, so
 * typing, setDirectory and browsing all report through its textChanged signal.
 */
#include "FGWDirSelector.h"

#include "ModalSeam.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FGWDirSelector::FGWDirSelector(const QString& directory, QWidget* parent, const char* name)
    : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(directory, this);
    button = new QToolButton(this);
    button->setText(QStringLiteral("..."));
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    setFocusProxy(edit);
    connect(button, &QToolButton::clicked, this, &FGWDirSelector::slotBrowse);
    // The signal carries the text exactly as typed, while getDirectory trims it: " /tmp " is
    // reported with its spaces but read back as "/tmp".
    connect(edit, &QLineEdit::textChanged, this, &FGWDirSelector::signalChanged);
}

QString FGWDirSelector::getDirectory() const
{
    return edit->text().trimmed();
}

void FGWDirSelector::setDirectory(const QString& directory)
{
    edit->setText(directory);
}

void FGWDirSelector::slotBrowse()
{
    const QString dir = ModalSeam::getExistingDirectory(this, tr("Select a folder"), getDirectory());
    if (!dir.isEmpty())
        edit->setText(dir);
}
