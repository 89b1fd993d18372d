#include "QtUndoManager.h"

#include "TextEditor.h"

#include <QAction>
#include <QApplication>
#include <QUndoGroup>
#include <QUndoStack>

QtUndoManager* QtUndoManager::manager()
{
    static QPointer<QtUndoManager> instance;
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
    setActiveEditor(nullptr);
    group->setActiveStack(stack);
}

void QtUndoManager::disassociateView(QObject* view)
{
    views.remove(view);
}

hkwidgets::TextEditor* QtUndoManager::getActiveEditor() const
{
    return activeEditor.data();
}

void QtUndoManager::setActiveEditor(hkwidgets::TextEditor* editor)
{
    if (editor == activeEditor)
        return;
    disconnect(editorConnection);
    activeEditor = editor;
    if (editor)
        editorConnection = connect(editor, &hkwidgets::TextEditor::changed, this, &QtUndoManager::updateState);
    updateState();
}

bool QtUndoManager::canUndo() const
{
    if (activeEditor)
        return !activeEditor->isReadOnly() && activeEditor->isUndoAvailable();
    return group->canUndo();
}

bool QtUndoManager::canRedo() const
{
    if (activeEditor)
        return !activeEditor->isReadOnly() && activeEditor->isRedoAvailable();
    return group->canRedo();
}

void QtUndoManager::undo()
{
    if (activeEditor) {
        if (canUndo())
            activeEditor->undo();
    } else {
        group->undo();
    }
    updateState();
}

void QtUndoManager::redo()
{
    if (activeEditor) {
        if (canRedo())
            activeEditor->redo();
    } else {
        group->redo();
    }
    updateState();
}

QAction* QtUndoManager::createUndoAction(QObject* parent)
{
    auto* action = new QAction(tr("&Undo"), parent);
    action->setEnabled(canUndo());
    connect(this, &QtUndoManager::canUndoChanged, action, &QAction::setEnabled);
    connect(action, &QAction::triggered, this, &QtUndoManager::undo);
    return action;
}

QAction* QtUndoManager::createRedoAction(QObject* parent)
{
    auto* action = new QAction(tr("&Redo"), parent);
    action->setEnabled(canRedo());
    connect(this, &QtUndoManager::canRedoChanged, action, &QAction::setEnabled);
    connect(action, &QAction::triggered, this, &QtUndoManager::redo);
    return action;
}

void QtUndoManager::slotFocusChanged(QWidget*, QWidget* now)
{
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
        bCanUndo = undo;
        emit canUndoChanged(undo);
    }
    if (redo != bCanRedo) {
        bCanRedo = redo;
        emit canRedoChanged(redo);
    }
}
