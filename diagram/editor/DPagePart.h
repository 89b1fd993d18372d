// A paint device for the part of a shape that lies on one printed page: a painter on it draws on
// the page's painter, in the same coordinates and with the same resolution, and keeps to the page's
// area. A text that lies whole inside the area stays a text; a text that crosses its edge is drawn
// as the outlines of its glyphs, so that the page's clip shows its part on the page and the file
// holds no words beyond it; a text wholly outside is left out, and so is the part of a picture
// outside the area. Every drawing keeps the page's clip.
#pragma once

#include <QPaintDevice>
#include <QRectF>

#include <memory>

class QPainter;
class DPagePartEngine;

class DPagePart : public QPaintDevice
{
public:
    // `target` is the page's painter, active; `area` is the page's area in its current coordinates.
    DPagePart(QPainter* target, const QRectF& area);
    ~DPagePart() override;

    DPagePart(const DPagePart&) = delete;
    DPagePart& operator=(const DPagePart&) = delete;

    QPaintEngine* paintEngine() const override;

    // Sets up a painter begun on this device with the page painter's pen, brush, font and hints.
    void doTakeState(QPainter* painter) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPainter* ptarget;
    std::unique_ptr<DPagePartEngine> pengine;
};
