// The text page of a shape: which text it shows and how the text is broken and clipped.
#pragma once

#include "FGWPropWidget.h"

class DObject;
class QCheckBox;
class QComboBox;

// The "Text Field" choice (none, name, description) of a shape, shared by the text pages.
QComboBox* makeTextFieldBox(DObject* object, QWidget* parent);

class DPropObjectText : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropObjectText(DObject* object, QWidget* parent = nullptr);

    QCheckBox* getTruncateBox() const { return ptruncate; }
    QCheckBox* getWordWrapBox() const { return pwordWrap; }
    QComboBox* getTextFieldBox() const { return ptextField; }

public slots:
    void slotApply() override;

private:
    DObject* pobject;
    QCheckBox* ptruncate;
    QCheckBox* pwordWrap;
    QComboBox* ptextField;
};
