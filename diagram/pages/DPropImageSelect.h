// The "Image" tab of an image shape: the picture and its placement.
#pragma once

#include "FGWPropWidget.h"

class DImage;
class QComboBox;
class QPushButton;

class DPropImageSelect : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropImageSelect(DImage* image, QWidget* parent = nullptr);

    QPushButton* getImageButton() const { return pbutton; }
    QComboBox* getPlacementBox() const { return pplacement; }

public slots:
    void slotApply() override;
    void slotSelectImage();

private:
    DImage* pimage;
    QPushButton* pbutton;
    QComboBox* pplacement;
    QPixmap pixmapChosen;
};
