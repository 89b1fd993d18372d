// The box shape: a rectangle with a text inside, four corner sizers and any number of connect
// points where line ends are glued. Base of ellipses, texts, titles, images and model tables.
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

    virtual void setGeometry(const QRect& r);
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

private:
    // Makes every handle recompute its square from the geometry.
    void replaceHandles();
};
