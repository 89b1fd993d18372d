// The editor wiring: the main window follows the editor whose page is current. Leaving an editor
// resets everything bound to it (actions disabled, status fields cleared); entering one connects
// and enables what its kind offers.

#include "Vantorel.h"

#include "DDiagramEditor.h"
#include "DPanner.h"
#include "Diagnostics.h"
#include "FGWBrushStyleListBox.h"
#include "FGWFont.h"
#include "FGWPenStyleListBox.h"
#include "FGWPropEditor.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "PMModelEditor.h"
#include "SQLFileEditor.h"
#include "SelectColorAction.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace {

// The editor's kind, by the exact class name of its meta-object.
enum EditorKind
{
    EditorOther,
    EditorDiagram,
    EditorLogicalModel,
    EditorPhysicalModel,
    EditorSQLFile
};

EditorKind getEditorKind(const QObject* editor)
{
    const QByteArray name = editor->metaObject()->className();
    if (name == "DDiagramEditor")
        return EditorDiagram;
    if (name == "LMModelEditor")
        return EditorLogicalModel;
    if (name == "PMModelEditor")
        return EditorPhysicalModel;
    if (name == "SQLFileEditor")
        return EditorSQLFile;
    return EditorOther;
}

template<typename T>
T* getIfExactly(MVCEditor* editor, const char* className)
{
    if (!editor || qstrcmp(editor->metaObject()->className(), className) != 0)
        return nullptr;
    return static_cast<T*>(editor);
}

} // namespace

PMModelEditor* Vantorel::getPMModelEditor()
{
    return getIfExactly<PMModelEditor>(currentEditor, "PMModelEditor");
}

PMModel* Vantorel::getPMModel()
{
    PMModelEditor* editor = getPMModelEditor();
    return editor ? editor->getPMModel() : nullptr;
}

DDiagramEditor* Vantorel::getDiagramEditor()
{
    return getIfExactly<DDiagramEditor>(currentEditor, "DDiagramEditor");
}

DDiagram* Vantorel::getDiagram()
{
    DDiagramEditor* editor = getDiagramEditor();
    return editor ? editor->getDDiagram() : nullptr;
}

SQLFileEditor* Vantorel::getSQLFileEditor()
{
    return getIfExactly<SQLFileEditor>(currentEditor, "SQLFileEditor");
}

SQLFile* Vantorel::getSQLFile()
{
    SQLFileEditor* editor = getSQLFileEditor();
    return editor ? editor->getFile() : nullptr;
}

void Vantorel::slotWindowActivated(QWidget* pwidget)
{
    auto* editor = qobject_cast<MVCEditor*>(pwidget);
    if (!editor || editor == currentEditor)
        return;
    if (currentEditor)
        disconnectEditor(currentEditor);
    currentEditor = editor;
    connectEditor(editor);
    syncFormatToolBar(nullptr);
    editor->setFocus(Qt::OtherFocusReason);
}

void Vantorel::slotWindowDestroyed(QObject* pobject)
{
    if (!pobject || pobject != currentEditor)
        return;
    disconnectEditor(nullptr);
    currentEditor = nullptr;
}

void Vantorel::slotReconnectEditor()
{
    if (!currentEditor)
        return;
    disconnectEditor(currentEditor);
    connectEditor(currentEditor);
}

void Vantorel::slotCreated(MVCModel* pmodel)
{
    Q_UNUSED(pmodel);
}

void Vantorel::slotTurnOnOffPanner(bool visibility)
{
    Q_UNUSED(visibility);
}

void Vantorel::connectEditor(QObject* editor)
{
    // The one connection that stays while the editor lives: its end takes the window to the
    // no-editor state.
    connect(editor, &QObject::destroyed, this, &Vantorel::slotWindowDestroyed, Qt::UniqueConnection);
    switch (getEditorKind(editor)) {
    case EditorDiagram:
        connectDiagramEditor(editor);
        break;
    case EditorLogicalModel:
        connectLMModelEditor(editor);
        break;
    case EditorPhysicalModel:
        connectPMModelEditor(editor);
        break;
    case EditorSQLFile:
        connectSQLFileEditor(editor);
        break;
    case EditorOther:
        vtDiag(DiagChannel::Output, "Vantorel", __LINE__, "Unknown MVCEditor type %s\n", editor->metaObject()->className());
        break;
    }
}

void Vantorel::disconnectEditor(QObject* editor)
{
    labelDataSource->setText(QString());
    labelUser->setText(QString());
    slotChangedModification(false);
    slotElapsedSeconds(0);
    slotNumRows(0);
    slotNumCols(0);
    slotChangedPosition(0, 0);
    panner->setDiagram(nullptr);

    const QList<QAction*> editorActions = {actionClose, actionCloseAll, actionSave, actionSaveAs, actionInsertFile,
        actionExportBitmap, actionExportSvg, actionExportHtml, actionPageSetup, actionPrint, actionPrintReport,
        actionCut, actionCopy, actionPaste, actionDelete, actionSelectAll, actionSelectNone, actionSelectLines,
        actionSelectArcs, actionSelectRectangles, actionSelectEllipses, actionSelectTexts, actionSelectTitles,
        actionSelectImages, actionSelectTables, actionSelectTablesDerived, actionSelectViews,
        actionSelectReferences, actionSelectInherits, actionSelectEntities, actionSelectRelationships,
        actionSelectAssociations, actionSelectAssociationLinks, actionSelectInheritanceLinks, actionIndent,
        actionUnindent, actionCompleteWord, actionInsertFileComment, actionInsertStatementComment,
        actionHideLines, actionHideRectangles, actionHideEllipses, actionHideArcs, actionHideTexts,
        actionHideTitles, actionHideImages, actionHideTables, actionHideTablesDerived, actionHideViews,
        actionHideReferences, actionHideInherits, actionHideEntities, actionHideRelationships,
        actionHideAssociations, actionHideAssociationLinks, actionHideInheritanceLinks, actionFind,
        actionFindNext, actionReplace, actionGotoLine, actionZoomIn, actionZoomOut, actionGrid, actionPageBreaks,
        actionLineNumbers, actionSelectionMargin, actionSymbolProperties, actionAdjustToText, actionToFront,
        actionToBack, actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight, actionObjAlignTop,
        actionObjAlignVCenter, actionObjAlignBottom, actionToolArrow, actionToolText, actionToolTitle,
        actionToolLine, actionToolArc, actionToolRectangle, actionToolEllipse, actionToolImage, actionToolTable,
        actionToolTableDerived, actionToolView, actionToolReference, actionToolInherit, actionToolPMRule,
        actionToolPMDomain, actionToolSequence, actionToolProcedure, actionToolFunction, actionToolTrigger,
        actionToolEntity, actionToolRelationship, actionToolAssociation, actionToolAssociationLink,
        actionToolInheritanceLink, actionToolLMRule, actionToolLMDomain, actionToolDataItem,
        actionModelProperties, actionShowDependencies, actionValidate, actionCreatePhysicalModel,
        actionCreateLogicalModel, actionDatabaseCreate, actionDatabaseReverse, actionImport, actionFontColor,
        actionLineColor, actionFillColor, actionAlignLeft, actionAlignHCenter, actionAlignRight, actionAlignTop,
        actionAlignVCenter, actionAlignBottom, actionShowSchemas, actionShowTables, actionShowViews,
        actionShowColumns, actionShowIndexes, actionShowPrimaryKey, actionShowForeignKeys,
        actionShowSpecialColumns, actionShowProcedures, actionShowProcedureColumns, actionShowDataTypes,
        actionExecute, actionExecuteToFile, actionStopQuery, actionExecuteNP, actionExecuteAll, actionCommit,
        actionRollback};
    for (QAction* action : editorActions)
        action->setEnabled(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             comboZoom, fontChooser, comboLineStyle, spinLineWidth, comboFillStyle})
        widget->setEnabled(false);

    if (!editor) {
        propEditor->doClear(true);
        return;
    }
    switch (getEditorKind(editor)) {
    case EditorDiagram:
        disconnectDiagramEditor(editor);
        break;
    case EditorLogicalModel:
        disconnectLMModelEditor(editor);
        break;
    case EditorPhysicalModel:
        disconnectPMModelEditor(editor);
        break;
    case EditorSQLFile:
        disconnectSQLFileEditor(editor);
        break;
    case EditorOther:
        vtDiag(DiagChannel::Output, "Vantorel", __LINE__, "Unknown MVCEditor type %s\n", editor->metaObject()->className());
        break;
    }
}

void Vantorel::doEnableDocumentActions()
{
    for (QAction* action : {actionClose, actionCloseAll, actionSave, actionSaveAs})
        action->setEnabled(true);
}

void Vantorel::connectDiagramEditor(QObject* editor)
{
    Q_UNUSED(editor);
    doEnableDocumentActions();
}

void Vantorel::disconnectDiagramEditor(QObject* editor)
{
    Q_UNUSED(editor);
}

void Vantorel::connectLMModelEditor(QObject* editor)
{
    Q_UNUSED(editor);
    doEnableDocumentActions();
}

void Vantorel::disconnectLMModelEditor(QObject* editor)
{
    Q_UNUSED(editor);
}

void Vantorel::connectPMModelEditor(QObject* editor)
{
    Q_UNUSED(editor);
    doEnableDocumentActions();
}

void Vantorel::disconnectPMModelEditor(QObject* editor)
{
    Q_UNUSED(editor);
}

void Vantorel::connectSQLFileEditor(QObject* editor)
{
    Q_UNUSED(editor);
    doEnableDocumentActions();
}

void Vantorel::disconnectSQLFileEditor(QObject* editor)
{
    Q_UNUSED(editor);
}
