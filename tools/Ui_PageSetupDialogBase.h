// The form of the page-setup dialog: preview, margins with their unit, colour mode, orientation,
// paper size, OK and Cancel.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

class Ui_PageSetupDialogBase
{
public:
    QGridLayout* gridLayout;
    QHBoxLayout* hboxLayout1;
    QVBoxLayout* vboxLayout;
    QLabel* m_plabelPreview;
    QLabel* textLabel5;
    QVBoxLayout* vboxLayout1;
    QGroupBox* groupBox1;
    QVBoxLayout* groupBox1Layout;
    QGridLayout* gridLayout1;
    QLabel* textLabel1;
    QLineEdit* m_plineEditLeft;
    QLabel* textLabel2;
    QLineEdit* m_plineEditRight;
    QLabel* textLabel3;
    QLineEdit* m_plineEditTop;
    QLabel* textLabel4;
    QLineEdit* m_plineEditBottom;
    QLabel* textLabel6;
    QComboBox* m_pcomboBoxUnitMeasure;
    QHBoxLayout* hboxLayout2;
    // The colour-mode box and its buttons: Gray is number 0, Color number 1.
    QGroupBox* buttonGroup1;
    QButtonGroup* buttonGroup1Buttons;
    QGridLayout* gridLayout2;
    QRadioButton* m_pradioBoxColor;
    QRadioButton* m_pradioBoxGray;
    // The orientation box and its buttons: Portrait is number 0, Landscape number 1.
    QGroupBox* buttonGroup2;
    QButtonGroup* buttonGroup2Buttons;
    QGridLayout* gridLayout3;
    QRadioButton* m_pradioBoxLandscape;
    QRadioButton* m_pradioBoxPortrait;
    QVBoxLayout* vboxLayout2;
    QLabel* textLabel1_2;
    QComboBox* m_pcomboBoxPageSize;
    QHBoxLayout* hboxLayout;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;

    void setupUi(QDialog* PageSetupDialogBase);
    void retranslateUi(QDialog* PageSetupDialogBase);
};

namespace Ui {
class PageSetupDialogBase : public Ui_PageSetupDialogBase
{
};
} // namespace Ui
