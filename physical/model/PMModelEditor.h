// The editor window of a physical model: the diagram editor (rulers and canvas) with the physical
// model's commands. The main program connects its menu and tool-bar actions to these slots by name
// and its output pages to the editor's Reverse and Generation signals, which repeat the model's, so
// the editor is the main program's handle on an open model. A model has at most one editor; the
// model makes it on first opening (PMModel::slotOpenEditor).
#pragma once

#include "DDiagramEditor.h"

class PMModel;

class PMModelEditor : public DDiagramEditor
{
    Q_OBJECT

public:
    PMModelEditor(PMModel* model, QWidget* parent = nullptr, const char* name = nullptr);

    virtual PMModel* getPMModel();

signals:
    void signalMessageReverse(QString stringSeverity, QString stringMessage);
    void signalOutputReverseClear();
    void signalOutputReverseShow();
    void signalMessageGeneration(QString stringSeverity, QString stringMessage);
    void signalOutputGenerationClear();
    void signalOutputGenerationShow();

public slots:
    // Draw modes 8 to 12 of the model.
    virtual void slotSetDrawModeTable();
    virtual void slotSetDrawModeView();
    virtual void slotSetDrawModeReference();
    virtual void slotSetDrawModeTableDerived();
    virtual void slotSetDrawModeInherit();
    // The model's dependencies window.
    virtual void slotShowDependencies();
    // The model's property dialog.
    virtual void slotProperties();
    // A new object of the kind from the model's factory, kept when the user accepts its property
    // dialog and deleted again when the user cancels it.
    virtual void slotNewSequence();
    virtual void slotNewProcedure();
    virtual void slotNewTrigger();
    virtual void slotNewFunction();
    virtual void slotNewRule();
    virtual void slotNewDomain();
    void slotPrintReport() override;
    void slotExportHTML() override;
    // Select (hide or show) every object of the kind on the canvas, the dialects' classes included.
    virtual void slotSelectTables();
    virtual void slotSelectViews();
    virtual void slotSelectReferences();
    virtual void slotSelectTablesDerived();
    virtual void slotSelectInherits();
    virtual void slotHideTables(bool hide);
    virtual void slotHideViews(bool hide);
    virtual void slotHideReferences(bool hide);
    virtual void slotHideTablesDerived(bool hide);
    virtual void slotHideInherits(bool hide);

private:
    // Keeps a new object when its property dialog is accepted, deletes it otherwise.
    void doNewObject(MVCModel* object);
};
