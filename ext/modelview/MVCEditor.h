// Base of the editor windows of models. The editor knows its model; the model keeps the editor
// (getEditor) until the editor is closed. Closing asks the model (slotCloseEditor) first.
#pragma once

#include <QPointer>
#include <QWidget>

class MVCModel;

class MVCEditor : public QWidget
{
    Q_OBJECT
    friend class MVCModel;

public:
    MVCEditor(MVCModel* model, QWidget* parent = nullptr, const char* name = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~MVCEditor() override;

    // The model, or null once the model is gone or has let go of this editor.
    MVCModel* getMVCModel() const { return model; }

signals:
    // The model has let go of this editor: its editor was closed (the editor is deleted soon), or
    // the model is going. Nothing may act on the model through this editor any more.
    void signalModelGone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void forgetModel();

    QPointer<MVCModel> model;
};
