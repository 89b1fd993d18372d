/*
 * Copies a model's name, code and comment into edit fields at construction and, on apply, calls a
 * setter only for a field whose text differs from the model's.
 */
#include "MVCPropName.h"

#include "MVCModel.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTextEdit>

MVCPropName::MVCPropName(MVCModel* model, QWidget* parent)
    : FGWPropWidget(parent)
    , pmodel(model)
{
    auto* layout = new QFormLayout(this);
    lineeditName = new QLineEdit(this);
    lineeditName->setObjectName(QStringLiteral("name"));
    lineeditCode = new QLineEdit(this);
    lineeditCode->setObjectName(QStringLiteral("code"));
    texteditComment = new QTextEdit(this);
    texteditComment->setObjectName(QStringLiteral("comment"));
    // Pasted formatting is refused, as the comment is read back with toPlainText() and would lose
    // it anyway.
    texteditComment->setAcceptRichText(false);
    layout->addRow(tr("Name:"), lineeditName);
    layout->addRow(tr("Code:"), lineeditCode);
    layout->addRow(tr("Comment:"), texteditComment);
    if (pmodel) {
        lineeditName->setText(pmodel->getName());
        lineeditCode->setText(pmodel->getCode());
        texteditComment->setPlainText(pmodel->getComment());
    }
    setWindowTitle(tr("Properties"));
}

void MVCPropName::setName(const QString& name)
{
    lineeditName->setText(name);
}

void MVCPropName::setComment(const QString& comment)
{
    texteditComment->setPlainText(comment);
}

void MVCPropName::slotApply()
{
    // Null when the page was made without a model or the model has since been destroyed; there is
    // then nothing to write to.
    if (!pmodel)
        return;
    if (pmodel->getCode() != lineeditCode->text())
        pmodel->setCode(lineeditCode->text());
    if (pmodel->getComment() != texteditComment->toPlainText())
        pmodel->setComment(texteditComment->toPlainText());
    if (pmodel->getName() != lineeditName->text())
        pmodel->setName(lineeditName->text());
}
