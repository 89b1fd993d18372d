/*
 * Chooses between a brush pattern and an image as the diagram's background. Two radio buttons hold
 * the mode, and their toggled slots keep exactly one of them checked and enable the controls that
 * belong to it. A picked image lives only in the icon of the image button until slotApply, which
 * writes the brush, placement, image and type to the diagram, whichever mode is chosen.
 */
#include "DPropWidgetBackground.h"

#include "DDiagram.h"
#include "FGWBrushStyleListBox.h"
#include "FGWColorListBox.h"
#include "FGWPrefFillSample.h"
#include "ModalSeam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
const char* const kImageFilter = "Images (*.png *.xpm *.jpg *.bmp *.xbm *.pbm *.pgm *.ppm *.jpeg *.mng)";
}

DPropWidgetBackground::DPropWidgetBackground(DDiagram* diagram, QWidget* parent)
    : FGWPropWidget(parent)
    , pdiagram(diagram)
{
    auto* grid = new QGridLayout(this);
    const QBrush brush = diagram->getBackgroundBrush();
    pradioPattern = new QRadioButton(tr("Background Pattern"), this);
    pradioImage = new QRadioButton(tr("Background Image"), this);
    // Qt's own exclusion is switched off because the two toggled slots do that work. It also means
    // a click can uncheck a checked button, which the slots have to undo.
    pradioPattern->setAutoExclusive(false);
    pradioImage->setAutoExclusive(false);
    pstyle = new FGWBrushStyleListBox(this, true);
    pstyle->setBrushStyle(brush.style());
    pcolor = new FGWColorListBox(this, true);
    pcolor->setColor(brush.color());
    pimage = new QPushButton(this);
    pimage->setFixedSize(50, 50);
    const QPixmap pixmap = diagram->getBackgroundPixmap();
    pimage->setIcon(QIcon(pixmap));
    // The icon size is the full size of the picture, not the 50 by 50 of the button, because
    // slotApply can fall back on it.
    pimage->setIconSize(pixmap.size());
    pplacement = new QComboBox(this);
    pplacement->setEditable(false);
    pplacement->addItems({tr("Normal"), tr("Tiled"), tr("Scaled")});
    // The index is cast to DDiagram::enumImagePlacement on apply, so the order of the entries has
    // to match that enum.
    pplacement->setCurrentIndex(diagram->getBackgroundImagePlacement());
    psample = new FGWPrefFillSample(brush, this);

    grid->addWidget(pradioPattern, 0, 0, 1, 2);
    grid->addWidget(pradioImage, 0, 2, 1, 2);
    grid->addWidget(new QLabel(tr("Style"), this), 1, 0);
    grid->addWidget(pstyle, 1, 1);
    grid->addWidget(new QLabel(tr("Image"), this), 1, 2);
    grid->addWidget(pimage, 1, 3);
    grid->addWidget(new QLabel(tr("Color"), this), 2, 0);
    grid->addWidget(pcolor, 2, 1);
    grid->addWidget(new QLabel(tr("Placement"), this), 2, 2);
    grid->addWidget(pplacement, 2, 3);
    grid->addWidget(psample, 3, 0, 1, 4);

    // The first state is set before the signals are connected, so the slots do not run for it and
    // the controls are enabled by hand here.
    const bool pattern = diagram->getBackgroundType() == DDiagram::backgroundTypeBrush;
    pradioPattern->setChecked(pattern);
    pradioImage->setChecked(!pattern);
    pimage->setEnabled(!pattern);
    pplacement->setEnabled(!pattern);
    pstyle->setEnabled(pattern);
    pcolor->setEnabled(pattern);

    connect(pimage, &QPushButton::clicked, this, &DPropWidgetBackground::slotSelectImage);
    connect(pradioImage, &QRadioButton::toggled, this, &DPropWidgetBackground::slotImageToggled);
    connect(pradioPattern, &QRadioButton::toggled, this, &DPropWidgetBackground::slotPatternToggled);
}

void DPropWidgetBackground::slotPatternToggled(bool on)
{
    if (on) {
        // Unchecking the other button fires slotImageToggled(false), which finds the pattern
        // button already checked and does nothing, so the exchange ends there.
        pradioImage->setChecked(false);
        pimage->setEnabled(false);
        pplacement->setEnabled(false);
        pstyle->setEnabled(true);
        pcolor->setEnabled(true);
    } else if (!pradioImage->isChecked()) {
        // Reached when the user clicks the checked button off while the other is off too. Checking
        // it again calls this slot with true, and one mode stays selected.
        pradioPattern->setChecked(true);
    }
}

void DPropWidgetBackground::slotImageToggled(bool on)
{
    if (on) {
        // Mirrors the pattern slot: the nested slotPatternToggled(false) sees the image button
        // checked and stops.
        pradioPattern->setChecked(false);
        pimage->setEnabled(true);
        pplacement->setEnabled(true);
        pstyle->setEnabled(false);
        pcolor->setEnabled(false);
    } else if (!pradioPattern->isChecked()) {
        pradioImage->setChecked(true);
    }
}

void DPropWidgetBackground::slotSelectImage()
{
    const QString file
        = ModalSeam::getOpenFileName(this, QString(), QString(), QString::fromLatin1(kImageFilter));
    // An empty name, or below a file that does not load, leaves the previous icon in place.
    if (file.isEmpty())
        return;
    QPixmap pixmap;
    if (!pixmap.load(file))
        return;
    // Only the button changes here; the diagram gets the picture in slotApply.
    pimage->setIcon(QIcon(pixmap));
    pimage->setIconSize(pixmap.size());
}

void DPropWidgetBackground::slotApply()
{
    QBrush brush = pdiagram->getBackgroundBrush();
    if (pstyle->currentIndex() >= 0)
        brush.setStyle(pstyle->getBrushStyle());
    if (pcolor->currentIndex() >= 0)
        brush.setColor(pcolor->getColor());
    psample->setBrush(brush);
    pdiagram->setBackgroundBrush(brush);
    pdiagram->setBackgroundImagePlacement(DDiagram::enumImagePlacement(pplacement->currentIndex()));
    const QIcon icon = pimage->icon();
    // Without a picture the icon is null, and the diagram keeps the pixmap it has.
    if (!icon.isNull()) {
        // Asks for the picture at its own size rather than the button's: a 640 by 480 image is
        // listed as 640 by 480 and fetched at that size.
        const QList<QSize> sizes = icon.availableSizes();
        pdiagram->setBackgroundPixmap(icon.pixmap(sizes.isEmpty() ? pimage->iconSize() : sizes.first()));
    }
    pdiagram->setBackgroundType(
        pradioPattern->isChecked() ? DDiagram::backgroundTypeBrush : DDiagram::backgroundTypeImage);
}
