// The program's one undo manager: Undo and Redo actions that act on whatever the user works in.
// Documents keep their commands in QUndoStacks of one QUndoGroup; associateView ties an editor
// window to its document's stack and makes that stack the active one. When the keyboard focus
// enters an associated view, its stack becomes active again; when it enters a text editor, Undo
// and Redo act on that editor's own history until the focus enters an associated view or another
// text editor, or a view is associated anew.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QUndoGroup;
class QUndoStack;
class QWidget;

namespace hkwidgets {
class TextEditor;
}

class QtUndoManager : public QObject
{
    Q_OBJECT
public:
    static QtUndoManager* manager();

    QUndoGroup* getUndoGroup() const { return group; }
    // `view` (an editor window) works on `stack`, which becomes the active one now.
    void associateView(QObject* view, QUndoStack* stack);
    void disassociateView(QObject* view);
    // The text editor that Undo and Redo act on, or null when they act on the active stack.
    hkwidgets::TextEditor* getActiveEditor() const;
    void setActiveEditor(hkwidgets::TextEditor* editor);

    bool canUndo() const;
    bool canRedo() const;

    // Actions for menus and tool bars under `parent`; they follow canUndo and canRedo.
    QAction* createUndoAction(QObject* parent);
    QAction* createRedoAction(QObject* parent);

public slots:
    void undo();
    void redo();

signals:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);

private:
    explicit QtUndoManager(QObject* parent);
    void slotFocusChanged(QWidget* old, QWidget* now);
    // Undo (forward false) or redo on the active editor or stack.
    bool canStep(bool forward) const;
    void doStep(bool forward);
    QAction* createStepAction(bool forward, QObject* parent);
    void updateState();

    QUndoGroup* group;
    QHash<QObject*, QPointer<QUndoStack>> views;
    QPointer<hkwidgets::TextEditor> activeEditor;
    QMetaObject::Connection editorConnection;
    QMetaObject::Connection editorGoneConnection;
    bool bCanUndo = false;
    bool bCanRedo = false;
};
