/*
 * Lets the user pick a picture and its placement for an image shape. The choice is held in
 * pixmapChosen and shown on the button; the shape changes only in slotApply.
 */
#include "DPropImageSelect.h"

#include "DImage.h"
#include "ModalSeam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

DPropImageSelect::DPropImageSelect(DImage* image, QWidget* parent)
    : FGWPropWidget(parent)
    , pimage(image)
    , pixmapChosen(image->getPixmap())
{
    auto* grid = new QGridLayout(this);
    pbutton = new QPushButton(this);
    pbutton->setFixedSize(75, 75);
    pbutton->setIcon(QIcon(pixmapChosen));
    // Without this the icon would be drawn at the style's small default size.
    pbutton->setIconSize(pixmapChosen.size());
    pplacement = new QComboBox(this);
    pplacement->setEditable(false);
    // slotApply casts the row to enumImagePlacements, so the order here must follow that enum,
    // while the initial row is found by its text.
    pplacement->addItems({tr("Normal"), tr("Tiled"), tr("Scaled")});
    pplacement->setCurrentText(QString::fromLatin1(DImage::getImagePlacements(image->getImagePlacement())));
    grid->addWidget(new QLabel(tr("Image"), this), 0, 0);
    grid->addWidget(pbutton, 0, 1);
    grid->addWidget(new QLabel(tr("Placement"), this), 1, 0);
    grid->addWidget(pplacement, 1, 1);
    grid->setRowStretch(2, 1);
    connect(pbutton, &QPushButton::clicked, this, &DPropImageSelect::slotSelectImage);
}

void DPropImageSelect::slotSelectImage()
{
    const QString file = ModalSeam::getOpenFileName(this, QString(), QString(),
        tr("Images (*.png *.xpm *.jpg *.bmp *.xbm *.pbm *.pgm *.ppm *.jpeg *.mng)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    QPixmap pixmap;
    // Loaded into a local pixmap first, so an unreadable file leaves the earlier choice in place.
    if (!pixmap.load(file))
        return;
    pixmapChosen = pixmap;
    pbutton->setIcon(QIcon(pixmap));
    pbutton->setIconSize(pixmap.size());
}

void DPropImageSelect::slotApply()
{
    // The picture is kept as chosen, at its own size, not as the button's icon rendering.
    if (!pixmapChosen.isNull())
        pimage->setPixmap(pixmapChosen);
    pimage->setImagePlacement(DImage::enumImagePlacements(pplacement->currentIndex()));
}
