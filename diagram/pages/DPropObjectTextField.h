// A page with the text-field choice of a shape alone.
#pragma once

#include "FGWPropWidget.h"

class DObject;
class QComboBox;

class DPropObjectTextField : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropObjectTextField(DObject* object, QWidget* parent = nullptr);

    QComboBox* getTextFieldBox() const { return ptextField; }

public slots:
    void slotApply() override;

private:
    DObject* pobject;
    QComboBox* ptextField;
};
