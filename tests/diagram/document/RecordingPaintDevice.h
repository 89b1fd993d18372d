// A paint device that records what is painted on it, call by call, so that tests compare the
// primitives and their coordinates rather than pixels.
#pragma once

#include <QBrush>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QVector>

// Turns painting into a list of calls. A QPainter opened on the device uses the device's engine:
// state updates keep the current pen and brush, and the draw functions append PaintCall entries
// stamped with both. The engine is itself a PaintRecord, so tests read the entries from it in
// painting order.
struct PaintCall
{
    enum Kind
    {
        Lines,
        Polygon,
        Polyline,
        Ellipse,
        Rects,
        Path,
        Text,
        Pixmap,
        TiledPixmap
    };
    // Decides which fields below are filled; the others stay default-constructed. Only pen and
    // brush are set for every kind.
    Kind kind;
    QVector<QLineF> lines; // Lines
    QPolygonF points; // Polygon, Polyline
    QRectF rect; // Ellipse, Rects (first), Path (bounds), Pixmap and TiledPixmap (target)
    QRectF source; // Pixmap (source rectangle)
    QPointF offset; // TiledPixmap; Text (baseline start)
    QString text; // Text
    QSize pixmapSize; // Pixmap, TiledPixmap
    QBrush brush; // brush in force
    QPen pen; // pen in force
};

// The calls recorded, in painting order.
struct PaintRecord
{
    QVector<PaintCall> calls;

    // Returns copies, so the result stays valid and unchanged while more is recorded.
    QVector<PaintCall> ofKind(PaintCall::Kind kind) const
    {
        QVector<PaintCall> out;
        for (const PaintCall& c : calls)
            if (c.kind == kind)
                out.append(c);
        return out;
    }

    // Every line drawn, from line and line-list calls alike, in painting order.
    QVector<QLineF> allLines() const
    {
        QVector<QLineF> out;
        for (const PaintCall& c : calls)
            if (c.kind == PaintCall::Lines)
                out += c.lines;
        return out;
    }
};

class RecordingPaintEngine : public QPaintEngine, public PaintRecord
{
public:
    // Claiming all features keeps QPainter from emulating any of them, which would replace the
    // primitives drawn by others.
    RecordingPaintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // QPainter flags what has changed, and only flagged values are taken over. Other state, such
    // as font, clip and transform, is not recorded.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush = state.brush();
    }

    void drawLines(const QLineF* lines, int count) override
    {
        // A whole list becomes one entry: three lines in one call give one PaintCall with three
        // lines. Rectangles are handled differently, see drawRects().
        PaintCall c = make(PaintCall::Lines);
        for (int i = 0; i < count; ++i)
            c.lines.append(lines[i]);
        calls.append(c);
    }
    void drawLines(const QLine* lines, int count) override
    {
        PaintCall c = make(PaintCall::Lines);
        for (int i = 0; i < count; ++i)
            c.lines.append(QLineF(lines[i]));
        calls.append(c);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // Only an open polyline is told apart; the remaining modes all become Polygon, so the fill
        // rule is not kept.
        PaintCall c = make(mode == PolylineMode ? PaintCall::Polyline : PaintCall::Polygon);
        for (int i = 0; i < count; ++i)
            c.points.append(points[i]);
        calls.append(c);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        PaintCall c = make(mode == PolylineMode ? PaintCall::Polyline : PaintCall::Polygon);
        for (int i = 0; i < count; ++i)
            c.points.append(QPointF(points[i]));
        calls.append(c);
    }
    void drawEllipse(const QRectF& r) override
    {
        PaintCall c = make(PaintCall::Ellipse);
        c.rect = r;
        calls.append(c);
    }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
    void drawRects(const QRectF* rects, int count) override
    {
        // One entry for each rectangle, so three rectangles in one call give three entries.
        for (int i = 0; i < count; ++i) {
            PaintCall c = make(PaintCall::Rects);
            c.rect = rects[i];
            calls.append(c);
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            PaintCall c = make(PaintCall::Rects);
            c.rect = QRectF(rects[i]);
            calls.append(c);
        }
    }
    void drawPath(const QPainterPath& path) override
    {
        PaintCall c = make(PaintCall::Path);
        // Just the bounds are kept, so two different paths with equal bounds look the same in the
        // record.
        c.rect = path.boundingRect();
        calls.append(c);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        PaintCall c = make(PaintCall::Text);
        c.offset = p;
        c.text = item.text();
        calls.append(c);
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        PaintCall c = make(PaintCall::Pixmap);
        c.rect = r;
        c.source = sr;
        // The picture's content is not recorded, only its size.
        c.pixmapSize = pm.size();
        calls.append(c);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& offset) override
    {
        PaintCall c = make(PaintCall::TiledPixmap);
        c.rect = r;
        c.offset = offset;
        c.pixmapSize = pm.size();
        calls.append(c);
    }

private:
    // Copies the pen and brush of this moment, so later state changes do not alter entries already
    // made.
    PaintCall make(PaintCall::Kind kind) const
    {
        PaintCall c;
        c.kind = kind;
        c.pen = pen;
        c.brush = brush;
        return c;
    }
    QPen pen;
    QBrush brush;
};

class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(QSize size = QSize(1000, 1000))
        : deviceSize(size)
    { }
    ~RecordingPaintDevice() override { }

    // Public so that tests can read the record. It is not cleared when painting begins, so several
    // painters on one device add to the same list.
    RecordingPaintEngine engine;

    // The function is const but has to hand out a writable engine, hence the cast. The engine is a
    // member and lives as long as the device.
    QPaintEngine* paintEngine() const override { return const_cast<RecordingPaintEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return deviceSize.width();
        case PdmHeight:
            return deviceSize.height();
        case PdmWidthMM:
            // Millimetres at 96 dots per inch, with 25.4 mm to the inch: 1000 pixels give 1000 *
            // 254 / 960 = 264, rounded down.
            return deviceSize.width() * 254 / 960;
        case PdmHeightMM:
            return deviceSize.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale; here the ratio is 1, so the
            // scale itself is returned.
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize deviceSize;
};
