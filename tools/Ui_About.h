// The form of the about box: logo strip, product logo, product box and the contact lines.
#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

class Ui_About
{
public:
    QPushButton* ok_button;
    QWidget* layout7;
    QHBoxLayout* hboxLayout;
    QSpacerItem* spacer1;
    QLabel* pixmapLabel;
    QSpacerItem* spacer2;
    QLabel* m_productLogo;
    QGroupBox* productGB;
    QLabel* m_productName;
    QLabel* m_productVersion;
    QLabel* m_productCopyright;
    QWidget* layout13;
    QGridLayout* gridLayout;
    QLabel* textLabel7_2;
    QLabel* textLabel10_2;
    QLabel* textLabel9_2;
    QLabel* web_2;

    void setupUi(QDialog* About);
    void retranslateUi(QDialog* About);

    // The form's picture for image 0, an empty pixmap for any other.
    static QPixmap qt_get_icon(int id);
};

namespace Ui {
class About : public Ui_About
{
};
} // namespace Ui
