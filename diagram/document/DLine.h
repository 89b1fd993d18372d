// The connector shape: a poly-line through its points with one handle per point, a text handle
// for its label, decorations at its two ends, and ends that can be glued to boxes.
#pragma once

#include "DObject.h"

#include <QPolygon>

class DLine : public DObject
{
    Q_OBJECT

public:
    enum enumEOL
    {
        eolBegin = 0,
        eolEnd = 1
    };
    enum enumArrowTypes
    {
        arrowNone = 0,
        arrowNormal = 1,
        arrowNormalSolid = 2,
        arrowComposed = 3
    };
    enum enumArrowFlags
    {
        arrowMany = 1,
        arrowDependence = 2,
        arrowOptional = 4
    };
    enum enumArrowDirectionTypes
    {
        arrowDirectionNone = 0
    };

    DLine(const QPoint& point, DDiagram* diagram, const char* name);
    ~DLine() override;

    using DObject::doLoad;
    using DObject::doPaint;
    using DObject::doSave;
    using DObject::getContextMenu;

    QPixmap getIcon() const override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QDomElement doSave(QDomDocument* document, QDomElement* parent, bool flag) override;
    bool doLoad(QDomElement* element) override;
    void doPaint(QPainter* painter) override;
    QRect boundingRect() override;
    void moveBy(const QPoint& delta) override;
    // Within DGeometry::hitTolerance screen pixels of the drawn poly-line (getDrawnPoints).
    bool objectUnderPoint(const QPointF& p, double pixel = 1.0) override;
    void doPreSave() override;
    void doPostLoad(bool flag) override;
    void step(const QPoint& delta) override;
    void handleStart(DHandle* handle) override;
    void handleStep(DHandle* handle, const QPoint& delta) override;
    void handleStop(DHandle* handle) override;
    int getRubberBandShape() const override;
    void getProperties(QDomDocument* doc) override;

    virtual void moveHandleBy(DHandle* handle, const QPoint& delta);
    // Brings each glued end that lies away from its connect point onto it (a line read back
    // beside a box that moved meanwhile).
    void doSeatEnds();
    virtual void setArrowType(enumEOL end, enumArrowTypes type);
    virtual void setArrowFlag(enumEOL end, enumArrowFlags flag);
    virtual void setClearArrowFlag(enumEOL end, enumArrowFlags flag);
    virtual void setArrowDirection(enumEOL end, enumArrowDirectionTypes direction);
    virtual void setTruncate(enumEOL end, bool on);
    // The shape's menu with the segment commands of the segment at p (diagram coordinates; `pixel`
    // as for objectUnderPoint).
    virtual QMenu* getContextMenu(const QPointF& p, QWidget* parent, double pixel = 1.0);
    virtual int getArrowFlags(enumEOL end);
    virtual int getArrowType(enumEOL end);
    virtual int getArrowDirection(enumEOL end);
    virtual bool getTruncate(enumEOL end);
    virtual DHandle* getHandleBegin();
    virtual DHandle* getHandleEnd();
    virtual DHandle* getHandleText();
    virtual int getSegmentsCnt() const;
    virtual bool doSave(DLine* target);
    virtual bool doLoad(DLine* source);
    // Whether the line means something only between two boxes (a reference, an inheritance): one
    // drawn or pasted without a box glued at each end is not kept. False here.
    virtual bool getJoinsBoxes() const { return false; }
    // Whether an end of the line may be glued to `box`: any box here. A line that joins boxes of
    // one kind only (a reference between tables) glues to no other.
    virtual bool getGluesTo(DObject* box) const { return box != nullptr; }
    // The segment of the drawn poly-line within DGeometry::hitTolerance screen pixels of p (`pixel`
    // as for objectUnderPoint), -1 when none.
    virtual int segmentUnderPoint(const QPointF& p, double pixel = 1.0);
    // The poly-line as it is drawn: the points with each glued end cut at its box where the line
    // cuts it. Hit tests use it, so that the part of a line hidden under its box is not hit.
    virtual QPolygon getDrawnPoints();
    virtual bool haveLineIntersections(
        const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2, QPoint& crossing);
    virtual bool intercept(const QRect& r, const QPoint& p1, const QPoint& p2, QPoint& first, QPoint& second,
        QPoint& firstSideStart, QPoint& firstSideEnd, QPoint& secondSideStart, QPoint& secondSideEnd);
    virtual bool intercept(const QRect& r, const QPoint& p1, const QPoint& p2, QPoint& first, QPoint& second);
    // The decorations of the ends (see DArrowEnds); subclasses may draw their own.
    virtual void drawComposedArrow(QPainter* painter, float x, float y, float dx, float dy, float ax,
        float ay, float bx, float by, float scale, int flags, bool drawLine);
    virtual void drawArrow(QPainter* painter, float x, float y, float dx, float dy, float scale, int type);
    // Turns the vector (x, y) by degrees, as the free function rotate does.
    void rotate(float x, float y, float* ox, float* oy, float degrees);

    // The vertices in order, begin first.
    const QPolygon& getPoints() const { return points; }
    int getCurrentSegment() const { return currentSegment; }
    void setCurrentSegment(int s) { currentSegment = s; }

public slots:
    void slotContextMenu(const QPoint& point, QMenu* ppopupEmbedMenu = nullptr) override;
    virtual DHandle* segmentAdd();
    virtual void segmentRemove();
    void slotApplyProperties(QString xml) override;

protected:
    // Cuts the end p at the outline of the box its handle is glued to, along the segment from
    // inner; corner1 and corner2 receive the corners of the side crossed. Only for a glued end;
    // an inner point inside the box leaves p where it is, with both corners on it.
    void truncateEnd(DHandle* end, const QPoint& inner, QPoint& p, QPoint& corner1, QPoint& corner2);
    // Draws the decoration of one end at p, pointing along direction; corner1 and corner2 are
    // the corners of the box side a truncated end was cut at (for a composed end).
    void drawEnd(QPainter* painter, enumEOL end, const QPoint& p, const QPoint& direction,
        const QPoint& corner1, const QPoint& corner2, bool drawLine);
    // Draws the label: each line of the text from the text handle's centre downward.
    void drawLabel(QPainter* painter);

    // The parts of the file element that lines and arcs share. Saving: the arrow and truncation
    // attributes with the "point" elements (handles and glue), and the "TextHandle" element.
    void saveEndsAndPoints(QDomDocument* document, QDomElement& e);
    void saveTextHandle(QDomDocument* document, QDomElement& e);
    // Loading: refuses (false, with a message naming `className`) an element with fewer than two
    // points before anything changes; else loads the object's own attributes and the ends'.
    bool loadObjectAndEnds(QDomElement* element, const char* className);
    // Where the label handle goes, as a "TextHandle" element gives it.
    struct TextHandlePlace
    {
        int oid = 0;
        float x = 0.5f;
        float y = 0.5f;
    };
    // Reads a "point" element (adding the point and its handle, `last`) or a "TextHandle"
    // element; false for any other element.
    bool loadPointOrTextHandle(const QDomElement& c, DHandle*& last, TextHandlePlace& text);
    // Makes the last point's handle the end handle.
    void setEndHandle(DHandle* last);
    // Adds the label handle at its place.
    void addTextHandle(const TextHandlePlace& text);

    QPolygon points;
    int currentSegment = 0;
    int arrowFlags[2] = {0, 0};
    int arrowTypes[2] = {0, 0};
    int arrowDirections[2] = {0, 0};
    bool truncates[2] = {false, false};

private:
    // Copies one line into another: the shape's own values, the ends, the points and their
    // handles, and the label handle ("texthandle" too when keepOldTextName is set).
    static void copyLine(DLine* from, DLine* to, bool keepOldTextName);
};
