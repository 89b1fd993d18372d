/*
 * Draws a picture inside a rectangle shape and stores it with the diagram. Two pixmaps are kept:
 * the original, which is saved and handed out, and a copy fitted to the box, which scaled painting
 * uses. The copy depends on both the picture and the box, so makeScaled has to follow a change of
 * either; the constructor, setPixmap, handleStep and doLoad call it. Saving, loading, painting and
 * the property code run the rectangle's own step first and then add the picture's part.
 */
#include "DImage.h"

#include "DDiagram.h"
#include "DPropertyXml.h"
#include "FGWPropDescription.h"

#include <QPainter>

#include "DPropImage.h"

namespace {
// getImagePlacements indexes this table by enum value, so the order has to stay that of
// enumImagePlacements: 0, 1, 2.
const char* const ppszImagePlacement[] = {"Normal", "Tiled", "Scaled"};
}

DImage::DImage(const QPoint& p, DDiagram* diagram, const char* name)
    : DRectangle(p, diagram, name)
    , pixmap(QStringLiteral(":/Image16x16.png"))
{
    makeScaled();
}

DImage::~DImage()
{ }

QWidget* DImage::getPropertiesWidget(QWidget* parent)
{
    return new DPropImage(this, parent);
}

QPixmap DImage::getIcon() const
{
    return QPixmap(QStringLiteral(":/Image16x16.png"));
}

void DImage::makeScaled()
{
    // Right and bottom are the last pixels inside, hence the + 1: a box from 10 to 109 is 100
    // wide.
    const int w = geometry.right() - geometry.left() + 1;
    const int h = geometry.bottom() - geometry.top() + 1;
    // A copy larger than this is not kept: the painter scales the picture itself (a huge box
    // would otherwise cost gigabytes).
    const qint64 maxScaledPixels = 4096 * 4096;
    // The product is taken in 64 bits: 60000 x 60000 is 3600000000, more than a 32-bit int holds.
    // An empty box or a null picture also ends with no copy.
    if (pixmap.isNull() || w <= 0 || h <= 0 || qint64(w) * h > maxScaledPixels)
        pixmapScaled = QPixmap();
    else
        pixmapScaled = pixmap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void DImage::setPixmap(const QPixmap& pm)
{
    pixmap = pm;
    makeScaled();
    doSync();
}

QPixmap DImage::getPixmap()
{
    return pixmap;
}

void DImage::setImagePlacement(enumImagePlacements v)
{
    placement = v;
    doSync();
}

DImage::enumImagePlacements DImage::getImagePlacement()
{
    return placement;
}

const char* DImage::getImagePlacements(enumImagePlacements v)
{
    const int i = int(v);
    // A value outside 0 to 2 reads as "Normal", so the index never leaves the table.
    return (i >= 0 && i <= 2) ? ppszImagePlacement[i] : ppszImagePlacement[0];
}

DImage::enumImagePlacements DImage::getImagePlacements(const QString& s)
{
    if (s == QLatin1String("Tiled"))
        return placementTiled;
    if (s == QLatin1String("Scaled"))
        return placementScaled;
    return placementNormal;
}

QString DImage::getEncodedImage(const QImage& image, unsigned long* size)
{
    return DDiagram::getEncodedImage(image, size);
}

QImage DImage::getDecodedImage(const QString& text, unsigned long size)
{
    return DDiagram::getDecodedImage(text, size);
}

void DImage::handleStart(DHandle* h)
{
    DRectangle::handleStart(h);
}

void DImage::handleStep(DHandle* h, const QPoint& d)
{
    // The box steps first, because makeScaled works from the geometry that this leaves.
    DRectangle::handleStep(h, d);
    makeScaled();
}

void DImage::handleStop(DHandle* h)
{
    DRectangle::handleStop(h);
}

QDomElement DImage::doSave(QDomDocument* doc, QDomElement* parent, bool flag)
{
    QDomElement e = DRectangle::doSave(doc, parent, flag);
    unsigned long size = 0;
    // Encoded before the attributes are set, because this call fills in size. The original is
    // stored, not the fitted copy, so a small box costs the picture no detail.
    const QString encoded = getEncodedImage(pixmap.toImage(), &size);
    e.setAttribute(QStringLiteral("ImageSize"), QString::number(size));
    e.setAttribute(QStringLiteral("Image"), encoded);
    e.setAttribute(QStringLiteral("ImagePlacement"), QString::fromLatin1(getImagePlacements(placement)));
    return e;
}

// The result says whether a picture was decoded. On false, the box's values and the placement may
// already have been taken from the element.
bool DImage::doLoad(QDomElement* e)
{
    DRectangle::doLoad(e);
    if (e->hasAttribute(QStringLiteral("ImagePlacement")))
        setImagePlacement(getImagePlacements(e->attribute(QStringLiteral("ImagePlacement"))));
    if (e->hasAttribute(QStringLiteral("ImageSize")) && e->hasAttribute(QStringLiteral("Image"))) {
        bool ok = false;
        const unsigned long size = e->attribute(QStringLiteral("ImageSize")).toULong(&ok, 10);
        const QImage image = getDecodedImage(e->attribute(QStringLiteral("Image")), ok ? size : 0);
        // A picture that cannot be decoded leaves the current one in place.
        if (!image.isNull()) {
            pixmap = QPixmap::fromImage(image);
            makeScaled();
            return true;
        }
    }
    return false;
}

void DImage::doPaint(QPainter* painter)
{
    DRectangle::doPaint(painter);
    const QRect r = boundingRect();
    const int l = r.left();
    const int t = r.top();
    const int w = r.width();
    const int h = r.height();
    if (paintMode != paintModeMoving) {
        switch (placement) {
        case placementTiled:
            painter->drawTiledPixmap(l, t, w, h, pixmap, 0, 0);
            break;
        case placementScaled:
            // The fitted copy is drawn one to one; without a copy the painter stretches the
            // original over the box.
            if (pixmapScaled.isNull())
                painter->drawPixmap(QRect(l, t, w, h), pixmap);
            else
                painter->drawPixmap(l, t, pixmapScaled, 0, 0, w, h);
            break;
        default:
            // Drawn at its own size from the top left corner; what exceeds w by h is cut off.
            painter->drawPixmap(l, t, pixmap, 0, 0, w, h);
            break;
        }
    }
    // Corner marks, in every mode.
    painter->setPen(QPen(Qt::black));
    const int rr = r.right();
    const int bb = r.bottom();
    painter->drawLine(l, t, l, t + 3);
    painter->drawLine(l, t, l + 3, t);
    painter->drawLine(rr, t, rr, t + 3);
    painter->drawLine(rr, t, rr - 3, t);
    painter->drawLine(l, bb, l, bb - 3);
    painter->drawLine(l, bb, l + 3, bb);
    painter->drawLine(rr, bb, rr, bb - 3);
    painter->drawLine(rr, bb, rr - 3, bb);
}

void DImage::getProperties(QDomDocument* doc)
{
    DRectangle::getProperties(doc);
    FGWPropDescription::addList(doc, QStringLiteral("placementType"),
        QString::fromLatin1(getImagePlacements(placement)),
        {QStringLiteral("Normal"), QStringLiteral("Tiled"), QStringLiteral("Scaled")});
}

void DImage::slotApplyProperties(QString xml)
{
    DRectangle::slotApplyProperties(xml);
    QDomDocument document;
    document.setContent(xml, false);
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != QLatin1String("properties"))
        return; // already reported by the box's level
    // The placement is set directly, without the doSync of setImagePlacement. Of several
    // placementType elements the last one with an offered name counts.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String("placementType") || !e.hasAttribute(QStringLiteral("value")))
            continue;
        const QString value = e.attribute(QStringLiteral("value"));
        // Only the offered names change the placement.
        if (value == QLatin1String("Normal") || value == QLatin1String("Tiled")
            || value == QLatin1String("Scaled"))
            placement = getImagePlacements(value);
    }
}
