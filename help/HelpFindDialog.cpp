#include "HelpFindDialog.h"

#include "HelpBrowser.h"
#include "HelpInteraction.h"
#include "HelpMainWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTextCursor>

HelpFindDialog::HelpFindDialog(QWidget* parent, HelpBrowser* browser)
    : QDialog(parent)
    , browser(browser)
{
    setWindowTitle(tr("Find text"));
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());

    auto* mainGrid = new QGridLayout(this);
    mainGrid->setContentsMargins(8, 8, 8, 8);
    mainGrid->setSpacing(10);

    auto* top = new QGridLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(4);
    auto* findRow = new QGridLayout;
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->setSpacing(4);
    findLabel = new QLabel(tr("Find:"), this);
    findEdit = new QLineEdit(this);
    findRow->addWidget(findLabel, 0, 0);
    findRow->addWidget(findEdit, 0, 1);
    top->addLayout(findRow, 0, 0, 1, 2);

    optionsGroup = new QGroupBox(tr("Options"), this);
    auto* options = new QGridLayout(optionsGroup);
    options->setContentsMargins(8, 8, 8, 8);
    options->setSpacing(4);
    options->setAlignment(Qt::AlignTop);
    wholeWordsCheck = new QCheckBox(tr("Whole words only"), optionsGroup);
    caseSensitiveCheck = new QCheckBox(tr("Case sensitive"), optionsGroup);
    options->addWidget(wholeWordsCheck, 0, 0);
    options->addWidget(caseSensitiveCheck, 1, 0);
    top->addWidget(optionsGroup, 1, 0);

    directionGroup = new QGroupBox(tr("Direction"), this);
    auto* direction = new QGridLayout(directionGroup);
    direction->setContentsMargins(8, 8, 8, 8);
    direction->setSpacing(4);
    direction->setAlignment(Qt::AlignTop);
    forwardRadio = new QRadioButton(tr("Forward"), directionGroup);
    backwardRadio = new QRadioButton(tr("Backward"), directionGroup);
    direction->addWidget(forwardRadio, 0, 0);
    direction->addWidget(backwardRadio, 1, 0);
    top->addWidget(directionGroup, 1, 1);
    mainGrid->addLayout(top, 0, 0);

    mainGrid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding), 1, 0);

    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    buttons->addItem(new QSpacerItem(57, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    findButton = new QPushButton(tr("Find"), this);
    closeButton = new QPushButton(tr("Close"), this);
    findButton->setDefault(true);
    buttons->addWidget(findButton, 0, 1);
    buttons->addWidget(closeButton, 0, 2);
    mainGrid->addLayout(buttons, 2, 0);

    connect(findButton, &QPushButton::clicked, this, &HelpFindDialog::slotFind);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(findEdit, wholeWordsCheck);
    setTabOrder(wholeWordsCheck, caseSensitiveCheck);
    setTabOrder(caseSensitiveCheck, forwardRadio);
    setTabOrder(forwardRadio, backwardRadio);
    setTabOrder(backwardRadio, findButton);
    setTabOrder(findButton, closeButton);

    forwardRadio->setChecked(true);
    resetFind();
}

void HelpFindDialog::resetFind()
{
    notFound = false;
    startFromBegin = true;
}

bool HelpFindDialog::search(bool fromEdge)
{
    if (!browser)
        return false;
    QTextDocument::FindFlags flags;
    if (caseSensitiveCheck->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWordsCheck->isChecked())
        flags |= QTextDocument::FindWholeWords;
    const bool forward = forwardRadio->isChecked();
    if (!forward)
        flags |= QTextDocument::FindBackward;
    if (fromEdge) {
        QTextCursor cursor = browser->textCursor();
        cursor.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
        browser->setTextCursor(cursor);
    }
    return browser->find(findEdit->text(), flags);
}

void HelpFindDialog::slotFind()
{
    if (!notFound) {
        notFound = !search(false);
        if (notFound) {
            const auto answer = HelpInteraction::message(this, QMessageBox::Information, tr("Not found"),
                tr("Start search from begin ?"), QMessageBox::Yes | QMessageBox::No);
            startFromBegin = answer == QMessageBox::Yes;
            // No: the next Find searches on from the cursor again (and asks again at the end),
            // rather than doing nothing until the dialog is reopened.
            if (!startFromBegin)
                resetFind();
        }
    } else if (startFromBegin) {
        notFound = !search(true);
        if (notFound)
            HelpInteraction::message(this, QMessageBox::Information, tr("Not found"),
                QStringLiteral("'") + findEdit->text() + tr("' not found."), QMessageBox::Ok);
    }
}

void HelpFindDialog::done(int r)
{
    QDialog::done(r);
    emit done();
}
