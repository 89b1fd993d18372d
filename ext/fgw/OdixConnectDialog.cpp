/*
 * Builds all three fields whatever is asked for and hides the rows that are not. The caller fills
 * them with setValues(), runs the dialog and reads the getters once it is accepted; a hidden field
 * gives back the value it was given.
 */
#include "OdixConnectDialog.h"

#include "OdixEnvironment.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

OdixConnectDialog::OdixConnectDialog(
    QWidget* parent, OdixEnvironment* penvironment, bool askDataSource, bool askUserID, bool askPassword)
    : QDialog(parent)
    , pcomboDataSource(new QComboBox(this))
    , plineUserID(new QLineEdit(this))
    , plinePassword(new QLineEdit(this))
{
    setObjectName(QStringLiteral("OdixConnectDialog"));
    setWindowTitle(tr("Connect"));
    pcomboDataSource->setObjectName(QStringLiteral("dataSource"));
    pcomboDataSource->setEditable(true);
    plineUserID->setObjectName(QStringLiteral("userID"));
    plinePassword->setObjectName(QStringLiteral("password"));
    plinePassword->setEchoMode(QLineEdit::Password);
    // The data sources are fetched only when their row will show; without an environment the list
    // stays empty and a name can still be typed.
    if (askDataSource && penvironment) {
        OdixDataSourceList sources;
        penvironment->getDataSources(&sources, true, true);
        for (const auto& source : std::as_const(sources))
            pcomboDataSource->addItem(source.first);
    }

    auto* form = new QFormLayout;
    form->addRow(tr("Data Source Name"), pcomboDataSource);
    form->addRow(tr("User ID"), plineUserID);
    form->addRow(tr("Password"), plinePassword);
    form->setRowVisible(pcomboDataSource, askDataSource);
    form->setRowVisible(plineUserID, askUserID);
    form->setRowVisible(plinePassword, askPassword);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void OdixConnectDialog::setValues(const QString& dsn, const QString& uid, const QString& pwd)
{
    // A name that is not in the list, as when the list was never filled, goes into the edit line
    // as text without becoming an entry.
    const int index = pcomboDataSource->findText(dsn);
    if (index >= 0)
        pcomboDataSource->setCurrentIndex(index);
    else
        pcomboDataSource->setEditText(dsn);
    plineUserID->setText(uid);
    plinePassword->setText(pwd);
    // Before the dialog is shown isVisible() is false for every field; isVisibleTo() tells whether
    // the password row will show with it. The focus then starts on the one value still missing.
    if (plinePassword->isVisibleTo(this) && pwd.isEmpty())
        plinePassword->setFocus();
}

QString OdixConnectDialog::getDataSourceName() const
{
    // In an editable box this is the text of the edit line, so a typed name counts as much as a
    // chosen one.
    return pcomboDataSource->currentText();
}

QString OdixConnectDialog::getUserID() const
{
    return plineUserID->text();
}

QString OdixConnectDialog::getPassword() const
{
    return plinePassword->text();
}
