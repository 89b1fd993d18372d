/*
 * Makes part of a page into a paint device of its own, so that code given a separate QPainter
 * still draws on the page. Each call on that painter reaches the engine, which replays it on the
 * page's painter with the part's transform and clip combined with those the page had at begin.
 * Pictures are cut to the area and text is forwarded, turned into outlines or dropped according to
 * where it falls, while other shapes rely on the clip alone. The page's painter is borrowed: it
 * must be active throughout and outlive the device.
 */
#include "DPagePart.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

// Hands every drawing of a painter on DPagePart to the page's painter.
class DPagePartEngine : public QPaintEngine
{
public:
    // Claiming all features stops QPainter from emulating transforms, gradients or opacity first,
    // so the calls arrive in their original form. The area is in the page painter's coordinates as
    // they stand at begin.
    DPagePartEngine(QPainter* target, const QRectF& area)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , ptarget(target)
        , rectArea(area)
    { }

    bool begin(QPaintDevice*) override
    {
        // Matched by the restore in end, which undoes every pen, clip and transform that the part
        // put on the page's painter.
        ptarget->save();
        transformBase = ptarget->worldTransform();
        bBaseClip = ptarget->hasClipping();
        // The clip path is read in the page's coordinates at this moment, so it is only valid
        // again under transformBase; doClip depends on that.
        if (bBaseClip)
            pathBaseClip = ptarget->clipPath();
        transformNow = QTransform();
        return true;
    }

    bool end() override
    {
        ptarget->restore();
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags flags = state.state();
        // The transform is taken before the clip because one update can carry both, and doClip
        // maps the new path with transformNow.
        if (flags & DirtyTransform) {
            transformNow = state.transform();
            // Qt applies the left factor first: from the part to the page, then on to the device.
            // With a part moved by (10, 0) on a page moved by (100, 50), the origin lands at (110,
            // 50).
            ptarget->setWorldTransform(transformNow * transformBase);
        }
        if (flags & DirtyPen)
            ptarget->setPen(state.pen());
        if (flags & DirtyBrush)
            ptarget->setBrush(state.brush());
        if (flags & DirtyBrushOrigin)
            ptarget->setBrushOrigin(state.brushOrigin());
        if (flags & DirtyFont)
            ptarget->setFont(state.font());
        if (flags & DirtyBackground)
            ptarget->setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            ptarget->setBackgroundMode(state.backgroundMode());
        if (flags & DirtyHints)
            ptarget->setRenderHints(state.renderHints());
        if (flags & DirtyCompositionMode)
            ptarget->setCompositionMode(state.compositionMode());
        if (flags & DirtyOpacity)
            ptarget->setOpacity(state.opacity());
        if (flags & DirtyClipPath) {
            doClip(state.clipOperation(), state.clipPath());
        } else if (flags & DirtyClipRegion) {
            // A region becomes a path, so both kinds of clip take the same route through doClip.
            QPainterPath path;
            path.addRegion(state.clipRegion());
            doClip(state.clipOperation(), path);
        } else if ((flags & DirtyClipEnabled) && !state.isClipEnabled()) {
            doClip(Qt::NoClip, QPainterPath());
        }
    }

    void drawRects(const QRect* rects, int count) override { ptarget->drawRects(rects, count); }
    void drawRects(const QRectF* rects, int count) override { ptarget->drawRects(rects, count); }
    void drawLines(const QLine* lines, int count) override { ptarget->drawLines(lines, count); }
    void drawLines(const QLineF* lines, int count) override { ptarget->drawLines(lines, count); }
    void drawEllipse(const QRectF& rect) override { ptarget->drawEllipse(rect); }
    void drawEllipse(const QRect& rect) override { ptarget->drawEllipse(rect); }
    void drawPath(const QPainterPath& path) override { ptarget->drawPath(path); }
    void drawPoints(const QPointF* points, int count) override { ptarget->drawPoints(points, count); }
    void drawPoints(const QPoint* points, int count) override { ptarget->drawPoints(points, count); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        switch (mode) {
        case PolylineMode:
            ptarget->drawPolyline(points, count);
            break;
        case ConvexMode:
            ptarget->drawConvexPolygon(points, count);
            break;
        case WindingMode:
            ptarget->drawPolygon(points, count, Qt::WindingFill);
            break;
        case OddEvenMode:
            ptarget->drawPolygon(points, count, Qt::OddEvenFill);
            break;
        }
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        // Integer points are widened so that the choice by mode stays in the floating-point
        // overload.
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), count, mode);
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        QRectF to = rect;
        QRectF from = source;
        if (doCut(&to, &from))
            ptarget->drawPixmap(to, pixmap, from);
    }

    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        QRectF to = rect;
        QRectF from = source;
        if (doCut(&to, &from))
            ptarget->drawImage(to, image, from, flags);
    }

    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        // Passed on uncut, unlike single pictures; only a clip on the page's painter bounds it.
        ptarget->drawTiledPixmap(rect, pixmap, offset);
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // The position given is the baseline, so the box starts one ascent above it: at (10, 100)
        // with ascent 12 and descent 3 it runs from y 88 to 103.
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRectF onPage = transformNow.mapRect(box);
        // Text stays real text only when its whole box lies in the area. Text wholly outside is
        // skipped, so it leaves nothing in the output, and text across the edge falls through to
        // outlines, which the clip can cut.
        if (rectArea.contains(onPage)) {
            ptarget->drawTextItem(at, item);
            return;
        }
        if (!rectArea.intersects(onPage))
            return;
        // The outlines of the glyphs, drawn as paths through this engine.
        QPaintEngine::drawTextItem(at, item);
    }

private:
    // Applies a clip of the painter on the part (in its coordinates now) within the page's clip.
    void doClip(Qt::ClipOperation operation, const QPainterPath& path)
    {
        // Clips are kept in page coordinates, so a later change of the part's transform doesn't
        // move a clip already set.
        const QPainterPath mapped = transformNow.map(path);
        switch (operation) {
        case Qt::NoClip:
            pathClip = QPainterPath();
            bClip = false;
            break;
        case Qt::ReplaceClip:
            pathClip = mapped;
            bClip = true;
            break;
        case Qt::IntersectClip:
            // With no clip yet, the path itself is the result; intersecting with the empty
            // pathClip would hide everything.
            pathClip = bClip ? pathClip.intersected(mapped) : mapped;
            bClip = true;
            break;
        }
        // Both stored paths are in page coordinates, and setClipPath reads a path under the
        // current transform, so the base transform has to be in force here. The page's clip goes
        // first and the part's narrows it, so even NoClip can't draw outside the page's clip.
        ptarget->setWorldTransform(transformBase);
        if (bBaseClip)
            ptarget->setClipPath(pathBaseClip, Qt::ReplaceClip);
        else
            ptarget->setClipping(false);
        if (bClip)
            ptarget->setClipPath(pathClip, bBaseClip ? Qt::IntersectClip : Qt::ReplaceClip);
        // Drawing that follows expects the combined transform again.
        ptarget->setWorldTransform(transformNow * transformBase);
    }

    // Cuts a picture's target and source rectangles to the page's area, where the painter neither
    // turns nor shears; false when nothing of it is on the page.
    bool doCut(QRectF* pto, QRectF* pfrom) const
    {
        // A turned or sheared picture has no upright rectangle to cut, so it passes whole and the
        // clip does the work. An empty target also leaves here, before its width and height become
        // divisors.
        if (transformNow.type() > QTransform::TxScale || pto->isEmpty())
            return true;
        const QRectF onPage = transformNow.mapRect(*pto);
        const QRectF shown = onPage.intersected(rectArea);
        if (shown.isEmpty())
            return false;
        if (shown == onPage)
            return true;
        // The cut goes back to the part's coordinates, where the target is given. A zero scale has
        // already left as an empty intersection, so the inverse exists.
        const QRectF cut = transformNow.inverted().mapRect(shown);
        // Source pixels per target unit. A 400 x 200 source on a 200 x 100 target gives 2 both
        // ways; if the area shows x 50 to 150, the source becomes left 100, width 200.
        const qreal sx = pfrom->width() / pto->width();
        const qreal sy = pfrom->height() / pto->height();
        *pfrom = QRectF(pfrom->left() + (cut.left() - pto->left()) * sx, pfrom->top() + (cut.top() - pto->top()) * sy,
            cut.width() * sx, cut.height() * sy);
        *pto = cut;
        return true;
    }

    QPainter* ptarget;
    QRectF rectArea;
    QTransform transformBase; // the page painter's transform when the part began
    QTransform transformNow; // the part's painter's transform
    bool bBaseClip = false;
    QPainterPath pathBaseClip; // the page's clip, in the page painter's coordinates
    bool bClip = false;
    QPainterPath pathClip; // the part's own clip, in the page painter's coordinates
};

DPagePart::DPagePart(QPainter* target, const QRectF& area)
    : ptarget(target)
    , pengine(std::make_unique<DPagePartEngine>(target, area))
{ }

// Defined where DPagePartEngine is a complete type, which deleting it through the smart pointer
// needs.
DPagePart::~DPagePart() = default;

// The same engine is returned at each call and stays owned by this device.
QPaintEngine* DPagePart::paintEngine() const
{
    return pengine.get();
}

// Gives a fresh painter the page's current look. Call it after that painter has begun and before
// it draws: drawing puts its own pen, brush and font on the page's painter, which is where these
// values are read. Transform and clip are left out because the engine combines them itself.
void DPagePart::doTakeState(QPainter* painter) const
{
    painter->setPen(ptarget->pen());
    painter->setBrush(ptarget->brush());
    painter->setFont(ptarget->font());
    painter->setRenderHints(ptarget->renderHints());
    painter->setBackground(ptarget->background());
    painter->setBackgroundMode(ptarget->backgroundMode());
}

// Answers with the page device's own figures, so fonts and layouts measure as they would on the
// page. Width and height are those of the whole device, not of the area.
int DPagePart::metric(PaintDeviceMetric metric) const
{
    const QPaintDevice* device = ptarget->device();
    switch (metric) {
    case PdmWidth:
        return device->width();
    case PdmHeight:
        return device->height();
    case PdmWidthMM:
        return device->widthMM();
    case PdmHeightMM:
        return device->heightMM();
    case PdmNumColors:
        return device->colorCount();
    case PdmDepth:
        return device->depth();
    case PdmDpiX:
        return device->logicalDpiX();
    case PdmDpiY:
        return device->logicalDpiY();
    case PdmPhysicalDpiX:
        return device->physicalDpiX();
    case PdmPhysicalDpiY:
        return device->physicalDpiY();
    case PdmDevicePixelRatio:
        return int(device->devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        // The scaled form keeps the fraction of a ratio such as 1.5, which the plain form above
        // cuts to 1.
        return int(device->devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}
