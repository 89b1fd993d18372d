// DDiagramEditorCanvas: the commands on the selection (context menus, alignment, front and back,
// minimising, adjusting to the text) and selecting and hiding shapes by class.
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasPrivate.h"

#include "ContextMenu.h"
#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DLine.h"
#include "DRectangle.h"
#include "QtUndoManager.h"

#include <QAction>
#include <QMenu>

namespace {

// Builds the canvas's two context menus and carries out the commands that act on many shapes at
// once. Most commands walk objects(), pick shapes by their selected() flag or by a predicate,
// change them and then ask for a repaint. Those that change the diagram also mark it modified,
// while selecting and hiding leave that mark alone. Restacking, selecting and hiding share loops
// in the private class, which are given a member function or a predicate to apply. The nSelected
// count has to agree with the shapes' own flags, because the menus and several commands test the
// count instead of walking the shapes.
QIcon menuIcon(const QString& name)
{
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/%1.png").arg(name)), QIcon::Normal);
    icon.addPixmap(QPixmap(QStringLiteral(":/%1_inactive.png").arg(name)), QIcon::Disabled);
    return icon;
}

// Matches the shapes of exactly that class.
std::function<bool(DObject*)> classNamed(const QString& name)
{
    return [name](DObject* o) { return QString::fromLatin1(o->metaObject()->className()) == name; };
}

// Matches the shapes of that class or of a class derived from it.
std::function<bool(DObject*)> inheriting(const QString& name)
{
    // The lambda keeps its own copy of the bytes, so the pointer given to inherits() stays valid
    // for as long as the predicate lives.
    const QByteArray className = name.toLatin1();
    return [className](DObject* o) { return o->inherits(className.constData()); };
}

} // namespace

// ---- commands -----------------------------------------------------------------------------------

void DDiagramEditorCanvas::getContextMenu(const QPoint& global)
{
    DDiagramEditor* editor = pdiagram ? pdiagram->getDiagramEditor() : nullptr;
    if (!pmenuContext) {
        // The menu's entries stand for the canvas's commands and run them once the menu has
        // returned from the click (ContextMenu).
        pmenuContext = new QMenu(this);
        QtUndoManager* undoManager = QtUndoManager::manager();
        QAction* undo = undoManager->createUndoAction(this);
        undo->setIcon(menuIcon(QStringLiteral("Undo16x16")));
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QAction* redo = undoManager->createRedoAction(this);
        redo->setIcon(menuIcon(QStringLiteral("Redo16x16")));
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
        ContextMenu::addShared(pmenuContext, undo);
        ContextMenu::addShared(pmenuContext, redo);
        pmenuContext->addSeparator();
        // Gives an action its icon, text and optional shortcut and puts it in the menu. The canvas
        // is the action's parent, and the action is returned so that it can be connected below and
        // enabled or disabled at each opening.
        auto make = [&](const QString& text, const QString& icon, const QKeySequence& key) {
            QAction* a = new QAction(menuIcon(icon), text, this);
            if (!key.isEmpty())
                a->setShortcut(key);
            ContextMenu::addShared(pmenuContext, a);
            return a;
        };
        pactionCut = make(tr("&Cut"), QStringLiteral("Cut16x16"), QKeySequence(Qt::CTRL | Qt::Key_X));
        pactionCopy = make(tr("&Copy"), QStringLiteral("Copy16x16"), QKeySequence(Qt::CTRL | Qt::Key_C));
        pactionPaste = make(tr("&Paste"), QStringLiteral("Paste16x16"), QKeySequence(Qt::CTRL | Qt::Key_V));
        pmenuContext->addSeparator();
        pactionSelectAll
            = make(tr("Select &All"), QStringLiteral("SelectAll16x16"), QKeySequence(Qt::CTRL | Qt::Key_A));
        pactionSelectNone = make(tr("S&elect None"), QStringLiteral("SelectNone16x16"), QKeySequence());
        pmenuContext->addSeparator();
        pactionDelete = make(tr("&Delete"), QStringLiteral("Delete16x16"), QKeySequence(Qt::Key_Delete));
        pmenuContext->addSeparator();
        QAction* minimize = ContextMenu::addEntry(
            pmenuContext, tr("Minimize all..."), this, &DDiagramEditorCanvas::slotMinimizeAll);
        minimize->setStatusTip(tr("Minimize all objects in diagram"));
        QAction* restore = ContextMenu::addEntry(
            pmenuContext, tr("Restore all..."), this, &DDiagramEditorCanvas::slotRestoreAll);
        restore->setStatusTip(tr("Restore all minimized objects in diagram"));
        // The connections belong to the one-time build: made at each opening, they would pile up
        // and one click would run a slot several times.
        if (editor) {
            connect(pactionCut, &QAction::triggered, editor, &DDiagramEditor::slotCut);
            connect(pactionCopy, &QAction::triggered, editor, &DDiagramEditor::slotCopy);
            connect(pactionPaste, &QAction::triggered, editor, &DDiagramEditor::slotPaste);
            connect(pactionSelectAll, &QAction::triggered, editor, &DDiagramEditor::slotSelectAll);
            connect(pactionSelectNone, &QAction::triggered, editor, &DDiagramEditor::slotSelectNone);
            connect(pactionDelete, &QAction::triggered, editor, &DDiagramEditor::slotDel);
        }
    }
    // The menu outlives changes of selection and clipboard, so these states are worked out anew
    // before it is shown. Without an editor only Select All stays enabled among these six.
    pactionCut->setEnabled(editor && editor->getCanCut());
    pactionCopy->setEnabled(editor && editor->getCanCopy());
    pactionPaste->setEnabled(editor && editor->getCanPaste());
    pactionSelectAll->setEnabled(true);
    pactionSelectNone->setEnabled(editor && editor->getHasSelection());
    pactionDelete->setEnabled(editor && editor->getHasSelection());
    // Shown without a nested event loop; the chosen entry runs once the menu has returned.
    pmenuContext->popup(global);
}

// Makes a new menu at each call, with the viewport as parent, so it is destroyed with the viewport
// at the latest. contextMenuEvent hands the result to the clicked shape's own menu, null included
// when nothing is selected.
QMenu* DDiagramEditorCanvas::getSelectionMenu()
{
    if (nSelected <= 0)
        return nullptr;
    DDiagramEditor* editor = pdiagram ? pdiagram->getDiagramEditor() : nullptr;
    QMenu* menu = new QMenu(viewport());
    QAction* front = menu->addAction(tr("Arrange to Front"));
    QAction* back = menu->addAction(tr("Arrange to Back"));
    if (editor) {
        ContextMenu::connectEntry(front, editor, &DDiagramEditor::slotToFront);
        ContextMenu::connectEntry(back, editor, &DDiagramEditor::slotToBack);
    }
    // Alignment compares shapes with each other, so its entries need at least two selected.
    if (nSelected >= 2) {
        ContextMenu::addEntry(menu, tr("Align &Top"), this, &DDiagramEditorCanvas::slotObjAlignTop);
        ContextMenu::addEntry(menu, tr("Align &Bottom"), this, &DDiagramEditorCanvas::slotObjAlignBottom);
        ContextMenu::addEntry(menu, tr("Align &Left"), this, &DDiagramEditorCanvas::slotObjAlignLeft);
        ContextMenu::addEntry(menu, tr("Align &Right"), this, &DDiagramEditorCanvas::slotObjAlignRight);
        ContextMenu::addEntry(menu, tr("Align &VCenter"), this, &DDiagramEditorCanvas::slotObjAlignVCenter);
        ContextMenu::addEntry(menu, tr("Align &HCenter"), this, &DDiagramEditorCanvas::slotObjAlignHCenter);
    }
    return menu;
}

void DDiagramEditorCanvas::slotObjAlignTop()
{
    objectAlign(alignTop);
}

void DDiagramEditorCanvas::slotObjAlignBottom()
{
    objectAlign(alignBottom);
}

void DDiagramEditorCanvas::slotObjAlignLeft()
{
    objectAlign(alignLeft);
}

void DDiagramEditorCanvas::slotObjAlignRight()
{
    objectAlign(alignRight);
}

void DDiagramEditorCanvas::slotObjAlignHCenter()
{
    objectAlign(alignHCenter);
}

void DDiagramEditorCanvas::slotObjAlignVCenter()
{
    objectAlign(alignVCenter);
}

// Works in two rounds: first the common bounds of the selected shapes other than lines, then one
// offset for each selected shape towards the chosen edge or centre. With tops at 10 and 40,
// alignTop gives offsets of 0 and -30.
void DDiagramEditorCanvas::objectAlign(enumAlign align)
{
    if (!viewport() || !pdiagram)
        return;
    const QList<DObject*> list = objects();
    // Tells whether the bounds hold a real shape yet. Starting from the zeros instead would pull
    // the top of a single shape at 50 to 0.
    bool any = false;
    int top = 0, left = 0, bottom = 0, right = 0;
    for (DObject* o : list) {
        if (!o->selected() || o->inherits("DLine"))
            continue;
        const QRect b = o->boundingRect();
        if (!any) {
            top = b.top();
            left = b.left();
            bottom = b.bottom();
            right = b.right();
            any = true;
        } else {
            top = qMin(top, b.top());
            left = qMin(left, b.left());
            bottom = qMax(bottom, b.bottom());
            right = qMax(right, b.right());
        }
    }
    // With only lines selected, or nothing, there is no edge to align to, and the diagram is not
    // marked as modified.
    if (!any)
        return;
    // The shapes move as a drag moves them: started first, so that a line's end glued to a box
    // stays glued and follows its box, and stopped at the end.
    for (DObject* o : list) {
        if (o->selected())
            o->start(o->connector());
    }
    for (DObject* o : list) {
        if (!o->selected())
            continue;
        // The bounds are read again at each shape's turn, as a glued line may already have
        // followed a box moved earlier in this loop.
        const QRect b = o->boundingRect();
        QPoint offset;
        switch (align) {
        case alignTop:
            offset = QPoint(0, top - b.top());
            break;
        case alignLeft:
            offset = QPoint(left - b.left(), 0);
            break;
        case alignBottom:
            offset = QPoint(0, bottom - b.bottom());
            break;
        case alignRight:
            offset = QPoint(right - b.right(), 0);
            break;
        // This centres along x, so the shapes end up on one vertical axis. With common bounds 0 to
        // 199 and a shape from 20 to 59, the offset is 99 - 39 = 60.
        case alignVCenter:
            offset = QPoint((left + right) / 2 - (b.left() + b.right()) / 2, 0);
            break;
        // The counterpart along y: the centres end up on one horizontal axis and x does not
        // change.
        case alignHCenter:
            offset = QPoint(0, (top + bottom) / 2 - (b.top() + b.bottom()) / 2);
            break;
        }
        o->step(offset);
    }
    for (DObject* o : list) {
        if (o->moving())
            o->stop();
    }
    pdiagram->setModified(true);
    viewport()->update();
}

// Runs the given stacking function of the diagram on each selected shape, so toFront and toBack
// differ only in the function they pass. Only the areas of the restacked shapes are repainted.
void DDdiagramEditorCanvasPrivate::restackSelected(void (MVCModel::*restack)(MVCModel*))
{
    if (q->nSelected <= 0 || !q->pdiagram)
        return;
    for (DObject* o : q->objects()) {
        if (!o->selected())
            continue;
        (q->pdiagram->*restack)(o);
        q->updateArea(o);
    }
    q->pdiagram->setModified(true);
}

void DDiagramEditorCanvas::toFront()
{
    d->restackSelected(&MVCModel::doToFront);
}

void DDiagramEditorCanvas::toBack()
{
    d->restackSelected(&MVCModel::doToBack);
}

// Acts on the selected shapes if there are some, else on every shape: with 3 of 10 selected, 3
// change, and with none selected, all 10 do.
void DDiagramEditorCanvas::setMinimizedAll(bool minimized)
{
    if (!viewport() || !pdiagram)
        return;
    const int selected = nSelected;
    // Text can only be measured with a painter on a paint device, and a pixmap of one pixel serves
    // without drawing on the canvas.
    QPixmap measure(1, 1);
    QPainter painter(&measure);
    for (DObject* o : objects()) {
        if (selected != 0 && !o->selected())
            continue;
        o->setMinimized(minimized);
        // The size is fitted after the state is set, so that it suits the minimized or restored
        // shape.
        o->doAdjustToText(&painter);
    }
    painter.end();
    pdiagram->setModified(true);
    viewport()->update();
}

void DDiagramEditorCanvas::slotMinimizeAll()
{
    setMinimizedAll(true);
}

void DDiagramEditorCanvas::slotRestoreAll()
{
    setMinimizedAll(false);
}

// Fits the selected shapes to their text and clears the user-sized flag that stopDrawnBox and
// stopHandle set on boxes. With nothing selected the diagram stays unmodified.
void DDiagramEditorCanvas::slotAdjustToText()
{
    if (!viewport() || !pdiagram)
        return;
    QPixmap measure(1, 1);
    QPainter painter(&measure);
    // The painter measures at the canvas's zoom: at nZoom 2.0 one unit covers two pixels.
    painter.scale(nZoom, nZoom);
    bool any = false;
    for (DObject* o : objects()) {
        if (!o->selected())
            continue;
        o->doAdjustToText(&painter);
        // Fitted to its text, the box follows its content again.
        if (auto* box = qobject_cast<DRectangle*>(o))
            box->setUserSized(false);
        any = true;
    }
    painter.end();
    if (any) {
        pdiagram->setModified(true);
        viewport()->update();
    }
}

// Adds the matching shapes to the selection and keeps those already selected. With 2 selected and
// 5 matching, one of them already selected, nSelected becomes 6.
void DDdiagramEditorCanvasPrivate::selectWhere(const std::function<bool(DObject*)>& match)
{
    if (!q->viewport())
        return;
    bool any = false;
    for (DObject* o : q->objects()) {
        // A shape already selected is passed over, else it would be counted twice in nSelected.
        if (o->selected() || !match(o))
            continue;
        o->setSelected(true);
        ++q->nSelected;
        q->updateArea(o);
        any = true;
    }
    // Listeners are told once, after the whole loop, and not at all when the selection stayed the
    // same.
    if (any)
        q->emitSelection();
}

// Sets the hidden state of the matching shapes to the given value, so false shows them again. The
// selection is not touched: a selected shape that gets hidden stays selected and counted.
void DDdiagramEditorCanvasPrivate::hideWhere(const std::function<bool(DObject*)>& match, bool hide)
{
    if (!q->viewport())
        return;
    for (DObject* o : q->objects()) {
        if (!match(o))
            continue;
        o->hide(hide);
        q->updateArea(o);
    }
}

// The exact name is needed: "DLine" does not select shapes of a class derived from DLine, which
// doSelectByInherits does.
void DDiagramEditorCanvas::doSelectByClassName(const QString& name)
{
    d->selectWhere(classNamed(name));
}

void DDiagramEditorCanvas::doSelectByInherits(const QString& name)
{
    d->selectWhere(inheriting(name));
}

void DDiagramEditorCanvas::doHideByClassName(const QString& name, bool b)
{
    d->hideWhere(classNamed(name), b);
}

void DDiagramEditorCanvas::doHideByInherits(const QString& name, bool b)
{
    d->hideWhere(inheriting(name), b);
}

// The predicate must hold a function, since calling an empty std::function throws. It is not asked
// about shapes that are already selected.
void DDiagramEditorCanvas::doSelectWhere(const std::function<bool(DObject*)>& match)
{
    d->selectWhere(match);
}

// Unlike in doSelectWhere, the predicate is asked about every shape, whether selected or already
// hidden.
void DDiagramEditorCanvas::doHideWhere(const std::function<bool(DObject*)>& match, bool b)
{
    d->hideWhere(match, b);
}
