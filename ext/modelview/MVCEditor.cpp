/*
 * Ties an editor window to its model: construction registers the window, closing needs the model's
 * consent, destruction unregisters it.
 */
#include "MVCEditor.h"

#include "MVCModel.h"

#include <QCloseEvent>

MVCEditor::MVCEditor(MVCModel* m, QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , model(m)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (m)
        m->setEditor(this);
}

MVCEditor::~MVCEditor()
{
    // A model that has meanwhile taken another editor keeps that one.
    if (model && model->getEditor() == this)
        model->setEditor(nullptr);
}

void MVCEditor::closeEvent(QCloseEvent* event)
{
    if (model && !model->slotCloseEditor()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MVCEditor::forgetModel()
{
    if (!model)
        return;
    // Cleared before the signal, so slots already get null from getMVCModel(); a repeated call
    // emits nothing.
    model = nullptr;
    emit signalModelGone();
}
