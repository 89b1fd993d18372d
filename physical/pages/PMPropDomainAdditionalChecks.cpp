/*
 * Shows the two check texts of a domain in plain-text editors on an inner tab widget, filled at
 * construction and copied back to the domain on apply.
 */
#include "PMPropDomainAdditionalChecks.h"

#include "PMDomain.h"

#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

PMPropDomainAdditionalChecks::PMPropDomainAdditionalChecks(PMDomain* d, QWidget* parent)
    : FGWPropWidget(parent)
    , domain(d)
{
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setTabPosition(QTabWidget::South);
    textServer = new QTextEdit(tabs);
    // Without rich text, pasted formatting is dropped, which fits a text that is loaded and read
    // back as plain text.
    textServer->setAcceptRichText(false);
    textServer->setPlainText(domain->getServerCheck());
    textClient = new QTextEdit(tabs);
    textClient->setAcceptRichText(false);
    textClient->setPlainText(domain->getClientCheck());
    tabs->addTab(textServer, tr("Server"));
    tabs->addTab(textClient, tr("Client"));
    tabs->setCurrentIndex(0);
    layout->addWidget(tabs);
}

// The texts are not trimmed, so indentation and blank lines survive.
void PMPropDomainAdditionalChecks::slotApply()
{
    domain->setServerCheck(textServer->toPlainText());
    domain->setClientCheck(textClient->toPlainText());
}
