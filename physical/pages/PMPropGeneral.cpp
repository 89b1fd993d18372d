/*
 * Lays out the common fields of a keyed form and fills them from the object, with helpers that
 * return the trimmed entries. It writes nothing back: a derived page picks the current kind and
 * stores the values in its own apply step.
 */
#include "PMPropGeneral.h"

#include "MVCModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

PMPropGeneral::PMPropGeneral(MVCModel* object, const QStringList& types, QWidget* parent)
    : FGWPropWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);
    layout->setHorizontalSpacing(8);
    // Row 5 holds no widget. Its stretch takes up spare height, so the five rows above stay
    // together.
    layout->setRowStretch(5, 10);
    labelOID = new QLabel(QString::number(object->getOID()), this);
    labelOID->setObjectName(QStringLiteral("OID"));
    labelOID->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lineeditName = new QLineEdit(object->getName(), this);
    lineeditName->setObjectName(QStringLiteral("Name"));
    lineeditCode = new QLineEdit(object->getCode(), this);
    lineeditCode->setObjectName(QStringLiteral("Code"));
    texteditComment = new QTextEdit(this);
    texteditComment->setObjectName(QStringLiteral("Comment"));
    texteditComment->setAcceptRichText(false);
    texteditComment->setPlainText(object->getComment());
    comboType = new QComboBox(this);
    comboType->setObjectName(QStringLiteral("Type"));
    comboType->addItems(types);
    comboType->setMinimumContentsLength(14);
    // Captions and fields are parallel lists: entry n of both belongs to grid row n, so they must
    // change together with the loop's bound.
    const QStringList labels = {tr("OID"), tr("Name"), tr("Code"), tr("Comment"), tr("Type")};
    QWidget* fields[] = {labelOID, lineeditName, lineeditCode, texteditComment, comboType};
    for (int row = 0; row < 5; ++row) {
        auto* label = new QLabel(labels.at(row), this);
        // The OID in row 0 is a label that takes no typing, so its caption gets no buddy.
        if (row > 0)
            label->setBuddy(fields[row]);
        layout->addWidget(label, row, 0, row >= 3 ? Qt::AlignTop : Qt::Alignment());
        // An empty alignment lets a field fill its cell, while the kind box in row 4 is aligned
        // left and keeps its own width.
        layout->addWidget(fields[row], row, 1, row == 4 ? Qt::AlignLeft : Qt::Alignment());
    }
    lineeditName->setFocus(Qt::OtherFocusReason);
}

QString PMPropGeneral::getName() const
{
    return lineeditName->text().trimmed();
}

QString PMPropGeneral::getCode() const
{
    return lineeditCode->text().trimmed();
}

QString PMPropGeneral::getComment() const
{
    return texteditComment->toPlainText().trimmed();
}
