// The form of the bind-variable dialog (SQLVariables): the list of placeholders, the name, type
// and value of the selected one with a file button and a date editor, and the Ok and Cancel
// buttons. setupUi builds it on a dialog; retranslateUi sets its texts.
#pragma once

#include <QtCore/qglobal.h>

class QComboBox;
class QDateEdit;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Ui_Variables
{
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QGroupBox* groupBox1 = nullptr;
    QGridLayout* gridLayout1 = nullptr;
    QListWidget* placeholder = nullptr;
    QLabel* textLabel2 = nullptr;
    QLineEdit* holder = nullptr;
    QLabel* textLabel3 = nullptr;
    QComboBox* type = nullptr;
    QLabel* textLabel4 = nullptr;
    QLineEdit* value = nullptr;
    QPushButton* browse = nullptr;
    QDateEdit* date = nullptr;

    void setupUi(QDialog* Variables);
    void retranslateUi(QDialog* Variables);
};

namespace Ui {
class Variables : public Ui_Variables
{
};
} // namespace Ui
