// The name page of a model: its name, code and comment. Applying writes the three back.
#pragma once

#include "FGWPropWidget.h"
#include "MVCModel.h"

#include <QPointer>

class QLineEdit;
class QTextEdit;

class MVCPropName : public FGWPropWidget
{
    Q_OBJECT
public:
    MVCPropName(MVCModel* model, QWidget* parent = nullptr);

    MVCModel* getModel() const { return pmodel.data(); }
    // Put a text into the name or comment field only; nothing is written to the model.
    virtual void setName(const QString& name);
    virtual void setComment(const QString& comment);

public slots:
    void slotApply() override;

protected:
    QPointer<MVCModel> pmodel; // null once the model is gone
    QLineEdit* lineeditName;
    QLineEdit* lineeditCode;
    QTextEdit* texteditComment;
};
