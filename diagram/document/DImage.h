// A picture inside a box, placed at its own size, tiled or scaled to the box.
#pragma once

#include "DRectangle.h"

#include <QImage>
#include <QPixmap>

class DImage : public DRectangle
{
    Q_OBJECT

public:
    enum enumImagePlacements
    {
        placementNormal = 0,
        placementTiled = 1,
        placementScaled = 2
    };

    DImage(const QPoint& p, DDiagram* diagram, const char* name);
    ~DImage() override;

    using DRectangle::doLoad;
    using DRectangle::doSave;

    QPixmap getIcon() const override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool flag) override;
    bool doLoad(QDomElement* e) override;
    void doPaint(QPainter* painter) override;
    void handleStart(DHandle* h) override;
    void handleStep(DHandle* h, const QPoint& d) override;
    void handleStop(DHandle* h) override;
    void getProperties(QDomDocument* doc) override;
    // Applies the box's properties and the placement.
    void slotApplyProperties(QString xml) override;

    virtual void setPixmap(const QPixmap& pm);
    virtual void setImagePlacement(enumImagePlacements v);
    virtual QPixmap getPixmap();
    virtual enumImagePlacements getImagePlacement();

    // The names of the placements, as the file and the property description write them.
    static const char* getImagePlacements(enumImagePlacements v);
    // The placement of a name: "Tiled" and "Scaled" exactly, every other text is Normal.
    static enumImagePlacements getImagePlacements(const QString& s);

    // The image encoding of diagram files.
    static QString getEncodedImage(const QImage& image, unsigned long* size);
    static QImage getDecodedImage(const QString& text, unsigned long size);

    // The copy of the picture scaled to the box when it was last made; none for a box of more
    // than 4096 x 4096 pixels.
    QPixmap getScaledPixmap() const { return pixmapScaled; }

private:
    void makeScaled();

    QPixmap pixmap;
    QPixmap pixmapScaled;
    enumImagePlacements placement = placementScaled;
};
