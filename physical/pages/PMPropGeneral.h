// The General page of the objects that have a kind of their own (keys, business rules): the
// object's identifier (read only), name, code, comment and a box of kinds, in a form. The kind's
// page fills the kind box and writes the fields back in its own order.
#pragma once

#include "FGWPropWidget.h"

class MVCModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;

class PMPropGeneral : public FGWPropWidget
{
    Q_OBJECT
public:
    QLineEdit* getNameField() const { return lineeditName; }
    QLineEdit* getCodeField() const { return lineeditCode; }
    QTextEdit* getCommentField() const { return texteditComment; }
    QComboBox* getTypeBox() const { return comboType; }
    QLabel* getOIDLabel() const { return labelOID; }

protected:
    // The form for `object` with the kinds `types` in the box.
    PMPropGeneral(MVCModel* object, const QStringList& types, QWidget* parent);

    QString getName() const;
    QString getCode() const;
    QString getComment() const;

    QLabel* labelOID;
    QLineEdit* lineeditName;
    QLineEdit* lineeditCode;
    QTextEdit* texteditComment;
    QComboBox* comboType;
};
