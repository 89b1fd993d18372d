// DDiagramEditorCanvas: pointer and key interaction (pressing, dragging and releasing the mouse,
// keys, the rubber band, moving shapes and handles, glue and drawing new shapes).
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasPrivate.h"

#include "DDiagram.h"
#include "DLine.h"
#include "DRectangle.h"
#include "ExceptionHandler.h"
#include "FGWRuler.h"

#include <QContextMenuEvent>
#include <QDomDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <string>

// ---- mouse and keys -----------------------------------------------------------------------------

namespace {

// The size of a box placed with a click of a drawing tool, and the size below which a drawn box
// counts as placed with a click.
const QSize kPlacedBoxSize(140, 80);
const int kDrawnBoxMinimum = 8;

} // namespace

void DDiagramEditorCanvas::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    bSelecting = false;
    d->bObjectsMoving = false;
    d->bHandleMoving = false;
    d->pobjectDrawn = nullptr;
    d->plineDrawn = nullptr;
    pointPress = pos;
    pointLast = pos;
    pobject = nullptr;
    phandle = nullptr;
    if (e->button() != Qt::LeftButton || !pdiagram)
        return;
    const QPoint s = scrollOffset();
    if (pdiagram->getDrawMode() == 0) {
        const QPoint p = pos + s;
        phandle = handleUnderPoint(p);
        pobject = phandle ? phandle->getParent() : objectUnderPoint(p, static_cast<DObject*>(nullptr));
        if (!pobject) {
            unselectAll();
            return;
        }
        if (!(e->modifiers() & Qt::ControlModifier) && !pobject->selected())
            unselectAll();
        if (nSelected != 1 || !pobject->selected())
            setSelected(pobject, true);
        emitProperties(pobject);
        return;
    }
    QPoint point(qRound((pos.x() + s.x()) / nZoom), qRound((pos.y() + s.y()) / nZoom));
    if (bSnap) {
        const int g = d->nGranularity;
        auto snap = [&](int value) {
            const int w = value - nBorder - 1;
            const int k = w / g;
            const int r = w - k * g;
            return r < g / 2 ? nBorder + 1 + k * g : nBorder + 1 + (k + 1) * g;
        };
        point = QPoint(snap(point.x()), snap(point.y()));
    }
    // The box a new line starts on: the one shown as the glue target, else the one under the press.
    DObject* target = alive(pobjectHighlight) ? pobjectHighlight : objectUnderPoint(pos + s, false);
    d->bModifiedBeforeDrawing = pdiagram->getModified();
    DObject* created = pdiagram->getNewObject(point);
    if (!created)
        return;
    if (created->inherits("DLine")) {
        phandle = static_cast<DLine*>(created)->getHandleEnd();
        d->plineDrawn = created;
    } else {
        d->pobjectDrawn = created;
    }
    unselectAll();
    setSelected(created, true);
    pobject = created;
    if (!phandle)
        phandle = created->handleUnderPoint(point);
    auto* line = qobject_cast<DLine*>(created);
    if (target && alive(target) && (!line || line->getGluesTo(target))) {
        if (DHandle* begin = created->handleUnderPoint(point, DHandle::connectSource, DHandle::handleBegin))
            target->glue(begin);
    }
    setHighlight(nullptr);
}

void DDiagramEditorCanvas::emitProperties(DObject* object)
{
    QDomDocument doc(QStringLiteral("props"));
    doc.setContent(QStringLiteral("<properties></properties>"));
    object->getProperties(&doc);
    emit pdiagram->signalObjectProperties(doc.toString(1), object);
}

void DDiagramEditorCanvas::stepDragged(const QPoint& delta)
{
    if (d->bHandleMoving)
        stepHandle(delta);
    else
        stepObject(delta);
}

void DDiagramEditorCanvas::snapStep(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const QPoint q = d->toDiagram(pos + scrollOffset());
    QPoint a;
    QPoint k;
    if (d->bHandleMoving) {
        a = phandle->getPoint();
        k = q;
    } else {
        if (!pobject)
            return;
        const QRect b = pobject->boundingRect();
        const QPoint tl = b.topLeft();
        const QPoint br = b.bottomRight();
        const QPoint dxy = pos - pointSnap;
        const bool xDominant = qAbs(dxy.x()) > qAbs(dxy.y());
        const int along = xDominant ? dxy.x() : dxy.y();
        int corner = 0; // 0 none, 1 top-left, 2 bottom-right
        if (along < -5)
            corner = 1;
        else if (along > 5)
            corner = tl == br ? 1 : 2;
        else if (q == tl)
            corner = 1;
        else if (q == br)
            corner = 2;
        if (corner == 0)
            return;
        const QPoint offset = corner == 1 ? pointOffsetTopLeft : pointOffsetBottomRight;
        if (offset == QPoint(0, 0))
            return;
        a = corner == 1 ? tl : br;
        k = offset + d->toDiagram(pos);
    }
    QPoint target = a;
    bool changed = false;
    auto axis = [&](int kv, int av, int* out) {
        const int n = getNearestCell(kv);
        const int m = getNearestCell(av);
        const int line = nBorder + 1 + n * d->nGranularity;
        if (n != m && line != av) {
            *out = line;
            changed = true;
        }
    };
    axis(k.x(), a.x(), &target.rx());
    axis(k.y(), a.y(), &target.ry());
    if (!changed)
        return;
    pointSnap = pos;
    if (nZoom == 1.0) {
        stepDragged(target - a);
    } else {
        stepDragged(pointDragStart - QPoint(qRound(nZoom * a.x()), qRound(nZoom * a.y())));
        stepDragged(QPoint(qRound(nZoom * target.x()), qRound(nZoom * target.y())) - pointDragStart);
    }
}

void DDiagramEditorCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const QPoint global = e->globalPosition().toPoint();
    if (pHRuler)
        pHRuler->setPointerPosition(global.x());
    if (pVRuler)
        pVRuler->setPointerPosition(global.y());
    const bool qualifies = e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier;
    const QPoint p = pos + scrollOffset();
    // One drag step of a handle or of the shapes: snapped to the grid, or by the pointer's move
    // (at another zoom in two steps, back to where the drag started and on from there).
    const auto drag = [&](void (DDiagramEditorCanvas::*step)(const QPoint&)) {
        if (bSnap)
            snapStep(e);
        else if (nZoom == 1.0)
            (this->*step)(pos - pointLast);
        else {
            (this->*step)(pointDragStart - pointLast);
            (this->*step)(pos - pointDragStart);
        }
    };
    if (qualifies) {
        // The first move after a press starts the drag from the press: the dragged items follow
        // the whole way the pointer went, this first step included.
        if (!d->bHandleMoving && !d->bObjectsMoving && !bSelecting) {
            if (phandle && alive(pobject)) {
                pointDragStart = pointPress;
                pointLast = pointPress;
                startHandle();
            } else if (alive(pobject)) {
                pointDragStart = pointPress;
                pointLast = pointPress;
                if (bSnap)
                    pointSnap = pointPress;
                const QRect b = pobject->boundingRect();
                pointOffsetTopLeft = QPoint(int((qRound(nZoom * b.left()) - pointPress.x()) / nZoom),
                    int((qRound(nZoom * b.top()) - pointPress.y()) / nZoom));
                pointOffsetBottomRight = QPoint(int((qRound(nZoom * b.right()) - pointPress.x()) / nZoom),
                    int((qRound(nZoom * b.bottom()) - pointPress.y()) / nZoom));
                startObject();
            } else {
                pointLast = pos;
                startSelect();
            }
        }
        if (d->bHandleMoving) {
            drag(&DDiagramEditorCanvas::stepHandle);
            if (phandle && phandle->getHandleConnectType() == DHandle::connectSource) {
                // Only a box the line may be glued to is shown as its target.
                DObject* target = objectUnderPoint(p, false);
                auto* line = qobject_cast<DLine*>(pobject);
                setHighlight(target && line && !line->getGluesTo(target) ? nullptr : target);
                viewport()->update();
            }
        } else if (d->bObjectsMoving) {
            drag(&DDiagramEditorCanvas::stepObject);
        } else if (bSelecting) {
            stepSelect(pos);
        }
    } else if (pdiagram) {
        if (pdiagram->getDrawMode() == 0) {
            if (DHandle* h = handleUnderPoint(p)) {
                viewport()->setCursor(h->getCursor());
                emit signalMessageStatus(h->getParent() ? h->getParent()->getName() : QString());
            } else if (DObject* o = objectUnderPoint(p, static_cast<DObject*>(nullptr))) {
                viewport()->setCursor(Qt::UpArrowCursor);
                emit signalMessageStatus(o->getName());
            } else {
                viewport()->setCursor(Qt::ArrowCursor);
                emit signalMessageStatus(QString());
            }
        } else {
            DObject* target = objectUnderPoint(p, false);
            setHighlight(target && !pdiagram->getDrawnLineGluesTo(target) ? nullptr : target);
            viewport()->update();
        }
    }
    emit signalMessageStatus(QString::asprintf("%d,%d", pos.x(), pos.y()));
    pointLast = pos;
}

void DDiagramEditorCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        if (d->bHandleMoving)
            stopHandle();
        else if (d->bObjectsMoving)
            stopObject();
        else if (bSelecting)
            stopSelect();
        if (d->pobjectDrawn)
            stopDrawnBox();
        if (d->plineDrawn)
            stopDrawnLine();
    }
    setHighlight(nullptr);
}

bool DDiagramEditorCanvas::drawnLineStands(DLine* line)
{
    DHandle* begin = line->getHandleBegin();
    DHandle* end = line->getHandleEnd();
    if (!begin || !end)
        return false;
    // A press and release on one spot draws no line.
    if (line->getSegmentsCnt() <= 1 && begin->getPoint() == end->getPoint())
        return false;
    // A line that only means something between two boxes needs a box at each end, and the
    // document may ask more of the boxes it joins.
    if (line->getJoinsBoxes() && (!begin->sink || !end->sink))
        return false;
    return !pdiagram || pdiagram->getDrawnLineStands(line);
}

void DDiagramEditorCanvas::stopDrawnLine()
{
    DObject* drawn = d->plineDrawn;
    d->plineDrawn = nullptr;
    if (!pdiagram || !alive(drawn))
        return;
    auto* line = qobject_cast<DLine*>(drawn);
    if (line && !drawnLineStands(line)) {
        // Nothing was drawn: the line goes as if it had never been made.
        setSelected(line, false);
        if (pobject == line) {
            pobject = nullptr;
            phandle = nullptr;
        }
        delete line;
        pdiagram->setModified(d->bModifiedBeforeDrawing);
    }
    viewport()->update();
    // One line per use of a tool, as for boxes: the next press selects (a double click opens the
    // new line's dialog).
    pdiagram->slotSetDrawModeArrow();
}

void DDiagramEditorCanvas::stopDrawnBox()
{
    DObject* drawn = d->pobjectDrawn;
    d->pobjectDrawn = nullptr;
    if (!pdiagram || !alive(drawn))
        return;
    // A click places the box at a size to work with; a box dragged open keeps the size given.
    auto* box = qobject_cast<DRectangle*>(drawn);
    const QRect r = drawn->boundingRect();
    if (box && r.width() < kDrawnBoxMinimum && r.height() < kDrawnBoxMinimum) {
        box->setGeometry(QRect(r.topLeft(), kPlacedBoxSize));
        box->doSync();
        ensurePages();
        pdiagram->setModified(true);
    } else if (box) {
        box->setUserSized(true);
    }
    viewport()->update();
    // One box per use of a tool: the next press selects (a double click opens the new box's
    // dialog) instead of making another box.
    pdiagram->slotSetDrawModeArrow();
}

void DDiagramEditorCanvas::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !pdiagram || pdiagram->getDrawMode() != 0)
        return;
    pobject = objectUnderPoint(e->position().toPoint() + scrollOffset(), static_cast<DObject*>(nullptr));
    // Only an accepted dialog changes the diagram (and the diagram shows the change at once).
    DObject* shape = pobject;
    const bool accepted = shape ? shape->slotProperties(nullptr) : pdiagram->slotProperties();
    if (accepted && pdiagram)
        pdiagram->setModified(true);
    // The Properties dock shows the shape as the dialog left it (its name, its new size).
    if (accepted && pdiagram && alive(shape) && shape->selected())
        emitProperties(shape);
}

void DDiagramEditorCanvas::contextMenuEvent(QContextMenuEvent* e)
{
    if (!pdiagram)
        return;
    pdiagram->slotSetDrawModeArrow();
    pobject = objectUnderPoint(e->pos() + scrollOffset(), static_cast<DObject*>(nullptr));
    if (!pobject)
        getContextMenu(e->globalPos());
    else
        pobject->slotContextMenu(e->globalPos(), getSelectionMenu());
}

void DDiagramEditorCanvas::keyPressEvent(QKeyEvent* e)
{
    const int g = d->nGranularity;
    const int s = bShift ? 1 : int(g * nZoom);
    QPoint delta;
    switch (e->key()) {
    case Qt::Key_Left:
        delta = QPoint(-s, 0);
        break;
    case Qt::Key_Right:
        delta = QPoint(s, 0);
        break;
    case Qt::Key_Up:
        delta = QPoint(0, -s);
        break;
    case Qt::Key_Down:
        delta = QPoint(0, s);
        break;
    case Qt::Key_Shift:
        bShift = true;
        break;
    default:
        break;
    }
    if (!delta.isNull() && pobject) {
        startObject();
        stepObject(delta);
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void DDiagramEditorCanvas::keyReleaseEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (d->bObjectsMoving && !e->isAutoRepeat())
            stopObject();
        break;
    case Qt::Key_Shift:
        bShift = false;
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyReleaseEvent(e);
}

// ---- rubber band --------------------------------------------------------------------------------

void DDiagramEditorCanvas::startSelect()
{
    if (!prubberBand)
        prubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    prubberBand->hide();
    drawSelect(pointPress, pointLast);
    viewport()->setCursor(Qt::PointingHandCursor);
    bSelecting = true;
}

void DDiagramEditorCanvas::drawSelect(const QPoint& a, const QPoint& b)
{
    const QRect r = QRect(a, b).normalized();
    prubberBand->setGeometry(QRect(viewport()->mapTo(this, r.topLeft()), r.size()));
    if (prubberBand->isHidden())
        prubberBand->show();
}

void DDiagramEditorCanvas::stepSelect(const QPoint& p)
{
    drawSelect(pointPress, p);
}

void DDiagramEditorCanvas::stopSelect()
{
    const QPoint s = scrollOffset();
    const QRect r = QRect(d->toDiagram(pointPress + s), d->toDiagram(pointLast + s)).normalized();
    drawSelect(pointPress, pointLast);
    unselectAll();
    for (DObject* o : objects()) {
        if (r.contains(o->boundingRect(), true) && !o->selected()) {
            o->setSelected(true);
            ++nSelected;
        }
    }
    viewport()->setCursor(Qt::ArrowCursor);
    bSelecting = false;
    if (nSelected > 0) {
        viewport()->update();
        emitSelection();
    }
    prubberBand->hide();
}

// ---- dragging shapes ----------------------------------------------------------------------------

namespace {

// Whether every box that an end of `line` is glued to is selected.
bool gluedBoxesSelected(DObject* line)
{
    for (DHandle* h : line->getHandles()) {
        if (h->getHandleConnectType() == DHandle::connectSource && h->sink && h->sink->getParent()
            && !h->sink->getParent()->selected())
            return false;
    }
    return true;
}

} // namespace

void DDiagramEditorCanvas::startObject()
{
    viewport()->setCursor(Qt::PointingHandCursor);
    // The selection moves, and nothing else: a selected line moves whole only with the boxes its
    // ends are glued to, else its ends follow their boxes (were it to move, it would carry the
    // boxes that are not selected along). A line the drag took hold of carries its boxes.
    for (DObject* o : objects()) {
        if (!o->selected())
            continue;
        if (o->connector() && o != pobject && !gluedBoxesSelected(o))
            continue;
        o->start(o->connector());
    }
    d->bObjectsMoving = true;
}

void DDiagramEditorCanvas::stepObject(const QPoint& delta)
{
    const QPoint step = d->toDiagram(delta);
    for (DObject* o : objects()) {
        if (o->moving())
            o->step(step);
    }
    viewport()->update();
}

void DDiagramEditorCanvas::stopObject()
{
    for (DObject* o : objects()) {
        if (o->moving())
            o->stop();
    }
    viewport()->setCursor(Qt::ArrowCursor);
    d->bObjectsMoving = false;
    ensurePages();
    viewport()->update();
    if (pdiagram)
        pdiagram->setModified(true);
}

// ---- dragging a handle --------------------------------------------------------------------------

void DDiagramEditorCanvas::startHandle()
{
    d->bHandleMoving = true;
    viewport()->setCursor(Qt::PointingHandCursor);
    if (pobject)
        pobject->handleStart(phandle);
}

void DDiagramEditorCanvas::stepHandle(const QPoint& delta)
{
    if (!pobject || !phandle)
        return;
    pobject->handleStep(phandle, d->toDiagram(delta));
    viewport()->update();
    if (phandle->getHandleConnectType() == DHandle::connectSource && phandle->sink) {
        DHandle* sink = phandle->sink;
        if (DObject* box = sink->getParent())
            box->unglue(phandle, sink);
    }
}

void DDiagramEditorCanvas::stopHandle()
{
    viewport()->setCursor(Qt::ArrowCursor);
    d->bHandleMoving = false;
    if (!pobject || !phandle)
        return;
    pobject->handleStop(phandle);
    // A box sized with a corner keeps the size the user gave it.
    const int type = phandle->getHandleType();
    if (type >= DHandle::handleSizeVer && type <= DHandle::handleSizeAll) {
        if (auto* box = qobject_cast<DRectangle*>(pobject))
            box->setUserSized(true);
    }
    if (phandle->getHandleConnectType() == DHandle::connectSource && alive(pobjectHighlight)) {
        auto* line = qobject_cast<DLine*>(pobject);
        if (!line || line->getGluesTo(pobjectHighlight))
            pobjectHighlight->glue(phandle);
    }
    viewport()->update();
    if (pdiagram)
        pdiagram->setModified(true);
    if (phandle->getHandleType() == DHandle::handleIntermediate || !pobject->inherits("DLine"))
        return;
    // A new line that does not stand goes at the release (stopDrawnLine) and uses no box.
    if (pobject == d->plineDrawn && !drawnLineStands(static_cast<DLine*>(pobject)))
        return;

    auto* line = static_cast<DLine*>(pobject);
    DHandle* begin = line->getHandleBegin();
    DHandle* end = line->getHandleEnd();
    MVCModel* oldProxy = line->listUsedBy.empty() ? nullptr : line->listUsedBy.front();
    if (oldProxy && line->listUsedBy.size() != 1)
        ExceptionHandler::instance(
            std::wstring(), std::wstring(), std::wstring(), std::wstring(), nullptr, false)
            ->AssertFailed("DDiagramEditorCanvas", 1285, "DDiagramEditorCanvas::stopHandle0",
                "pobjectSource->listUsedBy.size() == 1", 0);
    auto dropOld = [&]() {
        if (oldProxy) {
            oldProxy->doUsesRemove(line);
            line->doUsedByRemove(oldProxy, false);
        }
    };
    if (!begin || !begin->sink) {
        dropOld();
        return;
    }
    DObject* box = begin->sink->getParent();
    MVCModel* proxy = box ? box->getProxyUses(line) : nullptr;
    if (proxy == oldProxy)
        return;
    dropOld();
    if (!proxy) {
        ExceptionHandler::instance(
            std::wstring(), std::wstring(), std::wstring(), std::wstring(), nullptr, false)
            ->AssertFailed("DDiagramEditorCanvas", 1307, "DDiagramEditorCanvas::stopHandle1", "proxy", 0);
        return;
    }
    proxy->doUsesAdd(line);
    line->doUsedByAdd(proxy);
    // The box shows the line's key (a new foreign key is a new row of a table).
    proxy->doContentChanged();
    if (end && end->sink && end->sink->getParent() == box && line->getSegmentsCnt() == 1) {
        const QRect b = box->boundingRect();
        const int height = b.bottom() - b.top() + 1;
        const QPoint offset(0, int(1.5 * height));
        if (DHandle* bend = line->segmentAdd()) {
            line->moveHandleBy(bend, offset);
            if (DHandle* text = line->getHandleText())
                line->moveHandleBy(text, offset);
        }
    }
}
