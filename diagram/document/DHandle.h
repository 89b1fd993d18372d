// A small square point of a shape: a line end, an inner point of a line, a label point, a corner
// sizer or a connect point of a box. Handles are child models of their shape. There are many of
// them, so they are kept light: the name given is the handle's name (getName), not a QObject name,
// and a handle forwards no messages to its shape (it emits none).
#pragma once

#include "MVCModel.h"

#include <QCursor>
#include <QPoint>
#include <QRect>

class DDiagram;
class DObject;
class QPainter;

class DHandle : public MVCModel
{
    Q_OBJECT

public:
    enum HandleType
    {
        handleBegin = 0,
        handleEnd = 1,
        handleIntermediate = 2,
        handleSizeVer = 3,
        handleSizeHor = 4,
        handleSizeBDiag = 5,
        handleSizeFDiag = 6,
        handleSizeAll = 7,
        handleConnectPoint = 8
    };
    enum HandleConnectType
    {
        connectNone = 0,
        connectSource = 1,
        connectSink = 2
    };

    // Placed by fractions of the owner's bounding rectangle.
    DHandle(DObject* owner, DDiagram* diagram, float px, float py, const char* name, HandleType type);
    // Following another handle's centre at an offset.
    DHandle(DObject* owner, DDiagram* diagram, DHandle* other, const QPoint& offset, const char* name,
        HandleType type);
    // At a stored place, centred on p.
    DHandle(DObject* owner, DDiagram* diagram, const QPoint& p, const char* name, HandleType type);
    ~DHandle() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;

    QPixmap getIcon() const override;

    virtual void paint(QPainter* p, bool b1, bool b2);
    virtual void paintMove(QPainter* p);
    virtual void start();
    virtual void step(const QPoint& d);
    virtual void step();
    virtual void stop();
    virtual void moveBy(const QPoint& d);
    virtual void setPos(const QPoint& p);
    virtual void setHandleType(HandleType type);
    virtual void setLoadedSinkObjectOID(int oid);
    virtual DObject* getSinkObject();
    virtual void setLoadedSinkOID(int oid);
    virtual DObject* getParent();
    virtual QCursor getCursor();
    virtual HandleType getHandleType();
    virtual HandleConnectType getHandleConnectType();
    virtual QPoint getPoint();
    virtual bool getRelative();
    virtual float getPercentX();
    virtual float getPercentY();
    virtual QPoint getOffset();
    virtual int getLoadedSinkObjectOID();
    virtual int getLoadedSinkOID();
    virtual int getSinkObjectOID();
    virtual int getSinkOID();
    virtual bool doSave(DHandle* target);
    virtual bool doLoad(DHandle* source);

    // The handle glued to this one, or null; the box's glue and unglue set and clear both ends.
    DHandle* sink = nullptr;
    // Edge length of the square in pixels.
    int size = 6;

    // The handle's square in diagram coordinates.
    QRect getRect() const { return rect; }

protected:
    // Recomputes the square of a relative handle from its owner or the handle it follows.
    void rectCalc();

    QRect rect;
    DHandle* relativeHandle = nullptr;

private:
    void init(const char* name, HandleType type);

    DObject* parent;
    DDiagram* diagram;
    HandleType handleType = handleBegin;
    HandleConnectType connectType = connectNone;
    QCursor cursor;
    bool relative = false;
    float percentX = 0.0f;
    float percentY = 0.0f;
    QPoint offset;
    int loadedSinkObjectOID = 0;
    int loadedSinkOID = 0;
};
