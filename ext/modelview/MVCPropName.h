// The name page of a model: its name, code and comment. Applying writes the three back.
#pragma once

#include "FGWPropWidget.h"

class MVCModel;
class QLineEdit;
class QTextEdit;

class MVCPropName : public FGWPropWidget
{
    Q_OBJECT
public:
    MVCPropName(MVCModel* model, QWidget* parent = nullptr);

    MVCModel* getModel() const { return pmodel; }
    // Put a text into the name or comment field only; nothing is written to the model.
    virtual void setName(const QString& name);
    virtual void setComment(const QString& comment);

public slots:
    void slotApply() override;

protected:
    MVCModel* pmodel;
    QLineEdit* lineeditName;
    QLineEdit* lineeditCode;
    QTextEdit* texteditComment;
};
