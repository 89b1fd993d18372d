// The box shape: a rectangle with a text inside, four corner sizers and any number of connect
// points where line ends are glued. Base of ellipses, texts, titles, images and model tables.
//
// A box that fits its content (getFitsContent: the tables and views of a model) takes the size of
// its content after each change of it, until the user gives it a size of his own (dragging it
// open with a drawing tool, a corner sizer, the width or height in the Properties dock); "Adjust
// to Text" fits it again. The element carries "UserSized" only for a box the user sized.
#pragma once

#include "DObject.h"

class DRectangle : public DObject
{
    Q_OBJECT

public:
    DRectangle(const QPoint& p, DDiagram* diagram, const char* name);
    ~DRectangle() override;

    using DObject::doLoad;
    using DObject::doPaint;
    using DObject::doSave;

    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* e) override;
    void doPaint(QPainter* painter) override;
    QRect boundingRect() override;
    void moveBy(const QPoint& d) override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;
    void step(const QPoint& d) override;
    void handleStart(DHandle* h) override;
    void handleStep(DHandle* h, const QPoint& d) override;
    void handleStop(DHandle* h) override;
    void glue(DHandle* lineEnd) override;
    void unglue(DHandle* lineEnd, DHandle* connectPoint) override;
    void getProperties(QDomDocument* doc) override;
    // Fits the box to its content unless the user sized it (see above).
    void doContentChanged() override;

    virtual void setGeometry(const QRect& r);
    // Sets the geometry as setGeometry does and carries the ends of the lines glued to the box
    // along with their connect points, as moving or sizing the box with the mouse does.
    void setGeometryWithGluedEnds(const QRect& r);
    // Whether the box takes the size of its content (doAdjustToText); false here.
    virtual bool getFitsContent() const;
    // Whether the user gave the box its size; only a box that fits its content keeps the mark.
    bool getUserSized() const { return bUserSized; }
    void setUserSized(bool sized);
    virtual bool doSave(DRectangle* target);
    virtual bool doLoad(DRectangle* source);

    // The stored geometry, not normalised.
    QRect getGeometry() const { return geometry; }
    // The connect points (handles of connect type 2) in child order.
    QList<DHandle*> getConnectPoints();
    // A connect point at the fractions (fx, fy) of the box, with the identifier `oid`, at `index`
    // in the child order: one that a removal took away, put back by its undo.
    DHandle* doRestoreConnectPoint(float fx, float fy, int oid, int index);

public slots:
    void slotApplyProperties(QString xml) override;

protected:
    DHandle* handleTopLeft = nullptr;
    DHandle* handleTopRight = nullptr;
    DHandle* handleBottomLeft = nullptr;
    DHandle* handleBottomRight = nullptr;
    QRect geometry;
    bool bUserSized = false;

private:
    // Makes every handle recompute its square from the geometry.
    void replaceHandles();
};
