// The form of the value viewers (SQLFieldEditor): a frame for the viewer's view and, at its
// right, the OK and Save buttons above a spacer. setupUi builds it on a dialog; retranslateUi
// sets its texts.
#pragma once

#include <QtCore/qglobal.h>

class QDialog;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class Ui_FieldEditorBase
{
public:
    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QPushButton* buttonOk = nullptr;
    QPushButton* buttonSave = nullptr;
    QSpacerItem* spacer = nullptr;
    QGroupBox* objectFrame = nullptr;

    void setupUi(QDialog* FieldEditorBase);
    void retranslateUi(QDialog* FieldEditorBase);
};

namespace Ui {
class FieldEditorBase : public Ui_FieldEditorBase
{
};
} // namespace Ui
