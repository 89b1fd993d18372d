/*
 * Edits two check constraints, each in a small widget with a name field and a text field. The
 * outer page creates one widget for the server and one for the client from the table's current
 * values, and on apply reads them back through getCheckName and getCheck. The inner widgets know
 * nothing of the table, so writing to it is left to the outer slotApply.
 */
#include "PMPropTableAdditionalChecks.h"

#include "PMTableBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

PMPropTableAdditionalCheck::PMPropTableAdditionalCheck(
    QWidget* parent, const QString& name, const QString& check)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    auto* row = new QHBoxLayout;
    // The inner class has no Q_OBJECT and so no translation context of its own; it borrows the
    // page's.
    auto* label = new QLabel(PMPropTableAdditionalChecks::tr("Constraint name"), this);
    lineeditName = new QLineEdit(name, this);
    // Both tabs use the same object names, so a lookup by name has to start from the server or the
    // client widget.
    lineeditName->setObjectName(QStringLiteral("ConstraintName"));
    label->setBuddy(lineeditName);
    row->addWidget(label);
    row->addWidget(lineeditName);
    layout->addLayout(row);
    texteditCheck = new QTextEdit(this);
    texteditCheck->setObjectName(QStringLiteral("Check"));
    // Keeps pasted formatting out; together with setPlainText, a check such as a < b stays literal
    // text instead of being read as markup.
    texteditCheck->setAcceptRichText(false);
    texteditCheck->setPlainText(check);
    layout->addWidget(texteditCheck);
}

QString PMPropTableAdditionalCheck::getCheckName()
{
    return lineeditName->text();
}

QString PMPropTableAdditionalCheck::getCheck()
{
    return texteditCheck->toPlainText();
}

PMPropTableAdditionalChecks::PMPropTableAdditionalChecks(PMTableBase* t, QWidget* parent)
    : FGWPropWidget(parent)
    , table(t)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    auto* tabs = new QTabWidget(this);
    tabs->setTabPosition(QTabWidget::South);
    layout->addWidget(tabs);
    server = new PMPropTableAdditionalCheck(tabs, t->getServerCheckName(), t->getServerCheck());
    client = new PMPropTableAdditionalCheck(tabs, t->getClientCheckName(), t->getClientCheck());
    tabs->addTab(server, tr("Server"));
    tabs->addTab(client, tr("Client"));
    tabs->setCurrentIndex(0);
}

void PMPropTableAdditionalChecks::slotApply()
{
    if (!table)
        return;
    table->setServerCheckName(server->getCheckName());
    table->setServerCheck(server->getCheck());
    table->setClientCheckName(client->getCheckName());
    table->setClientCheck(client->getCheck());
}
