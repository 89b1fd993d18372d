// Helpers of the editor tests: a diagram with its editor window open and shown on the offscreen
// screen at a fixed size, shapes at given places, and points of the canvas's viewport.
#pragma once

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DLine.h"
#include "DRectangle.h"

#include <QScrollBar>
#include <QtTest/QtTest>
#include <memory>

namespace editortest {

inline DRectangle* box(DDiagram* d, const QRect& r, const QString& name = QString())
{
    DRectangle* b = d->getNewDRectangle(r.topLeft());
    b->setGeometry(r);
    if (!name.isEmpty())
        b->setName(name);
    return b;
}

inline DLine* line(DDiagram* d, const QPoint& from, const QPoint& to)
{
    DLine* l = d->getNewDLine(from);
    l->moveHandleBy(l->getHandleEnd(), to - from);
    return l;
}

// A diagram whose editor is open, shown and sized; destroyed in the right order.
struct OpenDiagram
{
    std::unique_ptr<DDiagram> diagram;
    DDiagramEditor* editor = nullptr;
    DDiagramEditorCanvas* canvas = nullptr;

    explicit OpenDiagram(const QSize& size = QSize(700, 500))
        : diagram(new DDiagram(nullptr))
    {
        diagram->slotOpenEditor();
        editor = diagram->getDiagramEditor();
        canvas = editor->getContainer();
        editor->showNormal();
        editor->resize(size);
        if (!QTest::qWaitForWindowExposed(editor))
            qWarning("editor window not exposed");
        QCoreApplication::processEvents();
    }
    ~OpenDiagram()
    {
        delete editor;
        diagram.reset();
    }
    QWidget* viewport() const { return canvas->viewport(); }
    // The viewport position of a diagram point.
    QPoint at(const QPoint& p) const
    {
        return QPoint(int(p.x() * canvas->nZoom) - canvas->horizontalScrollBar()->value(),
            int(p.y() * canvas->nZoom) - canvas->verticalScrollBar()->value());
    }
};

// Sends one mouse move with the buttons and modifiers given, as a pointer device would.
inline void moveTo(QWidget* w, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(
        QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

// Press at a, move through b to c, release at c: the drag goes the whole way from a to c.
inline void drag(QWidget* w, const QPoint& a, const QPoint& b, const QPoint& c,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
    moveTo(w, b, Qt::LeftButton, modifiers);
    moveTo(w, c, Qt::LeftButton, modifiers);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, c);
}

// A double click as the window system gives it: press, release, a second press followed by the
// double-click event, release.
inline void doubleClick(QWidget* w, const QPoint& pos)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
}

} // namespace editortest
