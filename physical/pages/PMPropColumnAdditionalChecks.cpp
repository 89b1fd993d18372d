/*
 * Edits two checks of a column, each in a small editor of a name line and a text box. The editors
 * know nothing of the column: the outer page loads them when built, slotApply copies their texts
 * to the column and refresh copies the column's texts back.
 */
#include "PMPropColumnAdditionalChecks.h"

#include "PMColumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

PMPropColumnAdditionalCheck::PMPropColumnAdditionalCheck(
    QWidget* parent, const QString& checkName, const QString& check)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    auto* line = new QHBoxLayout;
    layout->addLayout(line);
    line->addWidget(new QLabel(QObject::tr("Constraint name"), this));
    lineName = new QLineEdit(checkName, this);
    lineName->setObjectName(QStringLiteral("checkName"));
    line->addWidget(lineName);
    textCheck = new QTextEdit(this);
    textCheck->setObjectName(QStringLiteral("check"));
    // Pasted formatting is dropped, so what the box shows is what toPlainText returns.
    textCheck->setAcceptRichText(false);
    textCheck->setPlainText(check);
    layout->addWidget(textCheck, 1);
}

QString PMPropColumnAdditionalCheck::getCheckName()
{
    return lineName->text();
}

QString PMPropColumnAdditionalCheck::getCheck()
{
    return textCheck->toPlainText();
}

void PMPropColumnAdditionalCheck::setCheckName(const QString& name)
{
    lineName->setText(name);
}

void PMPropColumnAdditionalCheck::setCheckValue(const QString& check)
{
    textCheck->setPlainText(check);
}

PMPropColumnAdditionalChecks::PMPropColumnAdditionalChecks(PMColumn* c, QWidget* parent)
    : FGWPropWidget(parent)
    , column(c)
{
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    // These inner tabs sit at the bottom, apart from the tabs of the dialog around them.
    tabs->setTabPosition(QTabWidget::South);
    server = new PMPropColumnAdditionalCheck(tabs, column->getServerCheckName(), column->getServerCheck());
    client = new PMPropColumnAdditionalCheck(tabs, column->getClientCheckName(), column->getClientCheck());
    tabs->addTab(server, tr("Server"));
    tabs->addTab(client, tr("Client"));
    tabs->setCurrentIndex(0);
    layout->addWidget(tabs);
}

// All four texts are written whether changed or not, so an emptied editor empties the column's
// check.
void PMPropColumnAdditionalChecks::slotApply()
{
    column->setServerCheckName(server->getCheckName());
    column->setServerCheck(server->getCheck());
    column->setClientCheckName(client->getCheckName());
    column->setClientCheck(client->getCheck());
}

// Replaces whatever is in the editors, so edits not yet applied are lost; call it after slotApply.
void PMPropColumnAdditionalChecks::refresh()
{
    server->setCheckName(column->getServerCheckName());
    server->setCheckValue(column->getServerCheck());
    client->setCheckName(column->getClientCheckName());
    client->setCheckValue(column->getClientCheck());
}
