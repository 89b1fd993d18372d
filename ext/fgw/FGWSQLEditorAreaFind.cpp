/*
 * Collects search and replacement input and leaves the searching to its caller. The caller picks
 * the mode and may preset texts and options, runs exec(), and then reads the getters. The widgets
 * themselves hold the values, so input survives from one exec() to the next on the same object.
 */
#include "FGWSQLEditorAreaFind.h"

#include "ModalSeam.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FGWSQLEditorAreaFind::FGWSQLEditorAreaFind(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    findEdit = new QLineEdit(this);
    // The object names let the two fields be looked up with findChild from outside the class.
    findEdit->setObjectName(QStringLiteral("find"));
    replaceEdit = new QLineEdit(this);
    replaceEdit->setObjectName(QStringLiteral("replace"));
    replaceLabel = new QLabel(tr("Replace with:"), this);
    form->addRow(tr("Find:"), findEdit);
    form->addRow(replaceLabel, replaceEdit);
    layout->addLayout(form);
    caseBox = new QCheckBox(tr("Match case"), this);
    wordsBox = new QCheckBox(tr("Whole words only"), this);
    backwardsBox = new QCheckBox(tr("Search backwards"), this);
    layout->addWidget(caseBox);
    layout->addWidget(wordsBox);
    layout->addWidget(backwardsBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both buttons only close the dialog with a result code; the fields keep what was typed even
    // after Cancel, so the caller has to check the result before using them.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Has to follow the creation of the replacement label and field, which it hides.
    setReplaceMode(false);
}

// Hiding does not clear the replacement field, so getReplaceText() still returns its text in find
// mode.
void FGWSQLEditorAreaFind::setReplaceMode(bool replace)
{
    replaceMode = replace;
    replaceLabel->setVisible(replace);
    replaceEdit->setVisible(replace);
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
}

QString FGWSQLEditorAreaFind::getFindText() const
{
    return findEdit->text();
}

void FGWSQLEditorAreaFind::setFindText(const QString& text)
{
    findEdit->setText(text);
}

QString FGWSQLEditorAreaFind::getReplaceText() const
{
    return replaceEdit->text();
}

void FGWSQLEditorAreaFind::setReplaceText(const QString& text)
{
    replaceEdit->setText(text);
}

bool FGWSQLEditorAreaFind::getCaseSensitive() const
{
    return caseBox->isChecked();
}

bool FGWSQLEditorAreaFind::getWholeWords() const
{
    return wordsBox->isChecked();
}

bool FGWSQLEditorAreaFind::getBackwards() const
{
    return backwardsBox->isChecked();
}

void FGWSQLEditorAreaFind::setOptions(bool caseSensitive, bool wholeWords, bool backwards)
{
    caseBox->setChecked(caseSensitive);
    wordsBox->setChecked(wholeWords);
    backwardsBox->setChecked(backwards);
}

int FGWSQLEditorAreaFind::exec()
{
    // Selecting the previous search text lets the user overwrite it by simply typing, or keep it
    // by confirming.
    findEdit->setFocus();
    findEdit->selectAll();
    return ModalSeam::exec(this);
}
