/*
 * Sends Undo and Redo to one of two targets: the active text editor or, when there is none, the
 * active stack of the group. A focus change picks the target by walking up from the focused
 * widget. Signals of the group and of the active editor lead to updateState, which compares
 * canUndo and canRedo with their last answers and reports a change to the actions. A triggered
 * action comes back through doStep, which steps the target and refreshes the state.
 */
#include "QtUndoManager.h"

#include "TextEditor.h"

#include <QAction>
#include <QApplication>
#include <QUndoGroup>
#include <QUndoStack>

QtUndoManager* QtUndoManager::manager()
{
    static QPointer<QtUndoManager> instance;
    // The instance is a child of the application object and goes with it; the QPointer then reads
    // null and the next call makes a new one. The first call must come after the QApplication
    // exists, or the constructor cannot connect to its focus changes.
    if (!instance)
        instance = new QtUndoManager(qApp);
    return instance;
}

QtUndoManager::QtUndoManager(QObject* parent)
    : QObject(parent)
    , group(new QUndoGroup(this))
{
    connect(group, &QUndoGroup::canUndoChanged, this, &QtUndoManager::updateState);
    connect(group, &QUndoGroup::canRedoChanged, this, &QtUndoManager::updateState);
    connect(group, &QUndoGroup::activeStackChanged, this, &QtUndoManager::updateState);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &QtUndoManager::slotFocusChanged);
}

void QtUndoManager::associateView(QObject* view, QUndoStack* stack)
{
    if (view) {
        if (!views.contains(view))
            connect(view, &QObject::destroyed, this, [this, view]() { views.remove(view); });
        views.insert(view, stack);
    }
    if (stack && !group->stacks().contains(stack))
        group->addStack(stack);
    // The editor goes first, since canStep prefers it to the stack. When the stack is already the
    // active one the group sends no signal, and this call is what refreshes the state.
    setActiveEditor(nullptr);
    group->setActiveStack(stack);
}

void QtUndoManager::disassociateView(QObject* view)
{
    // Only the focus lookup forgets the view: its stack stays in the group, and stays active if it
    // was.
    views.remove(view);
}

hkwidgets::TextEditor* QtUndoManager::getActiveEditor() const
{
    return activeEditor.data();
}

void QtUndoManager::setActiveEditor(hkwidgets::TextEditor* editor)
{
    if (editor == activeEditor) {
        // The editor may have gone meanwhile (a dialog's text closed with it): the state is
        // the stack's again.
        updateState();
        return;
    }
    disconnect(editorConnection);
    disconnect(editorGoneConnection);
    activeEditor = editor;
    if (editor) {
        editorConnection
            = connect(editor, &hkwidgets::TextEditor::changed, this, &QtUndoManager::updateState);
        // An editor that goes (its dialog or page closed) takes its history with it: Undo and
        // Redo follow the active stack again.
        editorGoneConnection = connect(editor, &QObject::destroyed, this, [this] {
            // Forgotten before it is asked: a widget may say it goes while it is half gone.
            disconnect(editorConnection);
            activeEditor = nullptr;
            updateState();
        });
    }
    updateState();
}

bool QtUndoManager::canUndo() const
{
    return canStep(false);
}

bool QtUndoManager::canRedo() const
{
    return canStep(true);
}

bool QtUndoManager::canStep(bool forward) const
{
    // A read-only active editor answers false both ways; the stack is not asked in its place.
    if (activeEditor)
        return !activeEditor->isReadOnly()
            && (forward ? activeEditor->isRedoAvailable() : activeEditor->isUndoAvailable());
    return forward ? group->canRedo() : group->canUndo();
}

void QtUndoManager::undo()
{
    doStep(false);
}

void QtUndoManager::redo()
{
    doStep(true);
}

void QtUndoManager::doStep(bool forward)
{
    if (activeEditor) {
        if (canStep(forward))
            forward ? activeEditor->redo() : activeEditor->undo();
    } else {
        forward ? group->redo() : group->undo();
    }
    updateState();
}

QAction* QtUndoManager::createUndoAction(QObject* parent)
{
    return createStepAction(false, parent);
}

QAction* QtUndoManager::createRedoAction(QObject* parent)
{
    return createStepAction(true, parent);
}

QAction* QtUndoManager::createStepAction(bool forward, QObject* parent)
{
    auto* action = new QAction(forward ? tr("&Redo") : tr("&Undo"), parent);
    // The signals below tell of changes only, so a new action needs the present state first.
    action->setEnabled(canStep(forward));
    connect(this, forward ? &QtUndoManager::canRedoChanged : &QtUndoManager::canUndoChanged, action,
        &QAction::setEnabled);
    connect(action, &QAction::triggered, this, [this, forward]() { doStep(forward); });
    return action;
}

void QtUndoManager::slotFocusChanged(QWidget*, QWidget* now)
{
    // The nearest match wins, so a text editor inside an associated view takes Undo for itself.
    // When nothing matches, or `now` is null, the target stays as it was.
    for (QObject* o = now; o; o = o->parent()) {
        if (auto* editor = qobject_cast<hkwidgets::TextEditor*>(o)) {
            setActiveEditor(editor);
            return;
        }
        const auto it = views.constFind(o);
        if (it != views.constEnd()) {
            setActiveEditor(nullptr);
            QUndoStack* stack = it.value();
            if (stack && !group->stacks().contains(stack))
                group->addStack(stack);
            group->setActiveStack(stack);
            return;
        }
    }
}

void QtUndoManager::updateState()
{
    const bool undo = canUndo();
    const bool redo = canRedo();
    if (undo != bCanUndo) {
        // Stored before the signal, so that a slot that leads back here finds nothing changed and
        // does not send it again.
        bCanUndo = undo;
        emit canUndoChanged(undo);
    }
    if (redo != bCanRedo) {
        bCanRedo = redo;
        emit canRedoChanged(redo);
    }
}
