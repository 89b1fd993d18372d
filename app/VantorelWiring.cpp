// The editor wiring: the main window follows the editor whose page is current. Leaving an editor
// resets everything bound to it (actions disabled, status fields cleared); entering one connects
// and enables what its kind offers.

#include "Vantorel.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "Diagnostics.h"
#include "DObject.h"
#include "DPanner.h"
#include "FGWBrushStyleListBox.h"
#include "FGWFont.h"
#include "FGWListBoxOutput.h"
#include "FGWPenStyleListBox.h"
#include "FGWPropEditor.h"
#include "FGWTextEditorManager.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "OdixConnection.h"
#include "OdixMessageOutput.h"
#include "PMModel.h"
#include "PMModelEditor.h"
#include "SelectColorAction.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLThread.h"
#include "TabWidget.h"
#include "TextEditorManager.h"
#include "VTOutput.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDomDocument>
#include <QLabel>
#include <QPair>
#include <QSpinBox>
#include <QTimer>

namespace {

// The editor's kind, by the exact class name of its meta-object.
enum EditorKind
{
    // The catch-all: a class not named below, and also an editor under destruction, whose
    // meta-object has already fallen back to a base class.
    EditorOther,
    EditorDiagram,
    EditorLogicalModel,
    EditorPhysicalModel,
    EditorSQLFile
};

// Compares the run-time class name as text, so LMModelEditor can be recognised without its header.
// The match is exact: a subclass of PMModelEditor carries its own name and comes out as
// EditorOther, unwired, until a line is added here and a case in both connectEditor and
// disconnectEditor.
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

// True while the model or one of its containers is being deleted: a model under destruction
// has already lost its own class and is a bare MVCModel.
bool getIsTornDown(const MVCModel* model)
{
    // metaObject() is virtual, and while a base destructor runs it answers for that base, which is
    // what makes the test work. The walk goes up through the parents because a model can still be
    // whole while the container that owns it is already being deleted. A null model falls through
    // to false, so getHasDocument checks for null itself.
    for (const MVCModel* m = model; m; m = m->getParent())
        if (m->metaObject() == &MVCModel::staticMetaObject)
            return true;
    return false;
}

// Whether the editor still shows a document that is there: one whose model let go of it (its
// page closed, its document dropped) or is being deleted is wired to nothing.
bool getHasDocument(const MVCEditor* editor)
{
    // A null editor is treated like one without a model, so callers can pass the result of a
    // qobject_cast straight in.
    const MVCModel* model = editor ? editor->getMVCModel() : nullptr;
    return model && !getIsTornDown(model);
}

// Unlike qobject_cast this rejects subclasses of T. The cast itself is unchecked and rests wholly
// on the name comparison, so className must be the name of T: the compiler does not notice a
// mismatched pair.
template<typename T>
T* getIfExactly(MVCEditor* editor, const char* className)
{
    if (!editor || qstrcmp(editor->metaObject()->className(), className) != 0)
        return nullptr;
    return static_cast<T*>(editor);
}

} // namespace

// Null when there is no current editor or when it is of another kind; callers must test the
// result. The getters below follow the same rule, and those that return a document can also give
// null when the editor has none.
PMModelEditor* Vantorel::getPMModelEditor()
{
    return getIfExactly<PMModelEditor>(currentEditor, "PMModelEditor");
}

PMModel* Vantorel::getPMModel()
{
    PMModelEditor* editor = getPMModelEditor();
    return editor ? editor->getPMModel() : nullptr;
}

// Gives null for a logical or physical model editor, although connectDiagramEditor accepts those
// too where they cast to DDiagramEditor. Code meant for every kind of diagram needs the
// qobject_cast, as in slotTurnOnOffPanner.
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

// Moves the wiring from the old editor to the one that came forward. The tests run in a fixed
// order: window teardown first, then pages that need no change, then editors without a live
// document, and only then the actual switch.
void Vantorel::slotWindowActivated(QWidget* pwidget)
{
    auto* editor = qobject_cast<MVCEditor*>(pwidget);
    if (bTearingDown) {
        // The window is going: nothing is wired to what remains of it.
        if (currentEditor)
            disconnectEditor(nullptr);
        // Cleared after the disconnect, so that later activations during the teardown find nothing
        // left to undo.
        currentEditor = nullptr;
        return;
    }
    // A page that is not an MVCEditor leaves the previous editor wired. The same editor activated
    // again is skipped, since wiring it twice would make one menu click run its slot twice;
    // slotReconnectEditor exists for the case where the same editor does need new wiring.
    if (!editor || editor == currentEditor)
        return;
    // This comes before currentEditor is touched, so an editor with a dying document is never made
    // current, and the old one is let go as well.
    if (!getHasDocument(editor)) {
        // A document is being torn down (its editor's page went while its container is deleted):
        // the editor that comes forward may go with it. The page that stays current is wired
        // once the teardown has ended.
        doDropEditor();
        return;
    }
    // The old editor goes first: disconnectEditor blanks the status fields and disables the
    // actions, and connectEditor then fills and enables them for the new one. In the other order
    // the reset would wipe out what the new editor had just set.
    if (currentEditor)
        disconnectEditor(currentEditor);
    // Must be set before connectEditor, because the diagram wiring calls slotTurnOnOffPanner,
    // which reads currentEditor to find the diagram to show.
    currentEditor = editor;
    connectEditor(editor);
    syncFormatToolBar(nullptr);
    editor->setFocus(Qt::OtherFocusReason);
}

// Runs from the zero timer that doDropEditor starts, and looks up the current page afresh, since
// pages may have come and gone since the drop.
void Vantorel::doWireCurrentPage()
{
    // Reset before anything else, so that a drop caused by the wiring below can schedule another
    // pass.
    bWiringPending = false;
    if (bTearingDown || !tabWidget)
        return;
    // An editor whose document is gone or still going is left alone: its page goes with it, and
    // the page that then comes forward is wired.
    auto* editor = qobject_cast<MVCEditor*>(tabWidget->currentPage());
    // Also false when there is no page or the page is not an editor. The test is needed although
    // slotWindowActivated makes it too: there an editor without a document leads to doDropEditor,
    // which would start this timer again, and so on for as long as that page stayed current.
    if (getHasDocument(editor))
        slotWindowActivated(editor);
}

// Lets go of the current editor and plans one later attempt to wire whatever page is then in
// front. It passes null to disconnectEditor so that nothing is asked of an editor that may be half
// destroyed.
void Vantorel::doDropEditor()
{
    if (currentEditor)
        disconnectEditor(nullptr);
    // With this left set, the planned pass would stop at the same-editor test in
    // slotWindowActivated if that editor turned out to be still in front with a live document.
    currentEditor = nullptr;
    // One pass is enough for any number of drops: if closing a container drops three editors in a
    // row, the first sets the flag and starts the timer, and the other two only disconnect.
    if (!bWiringPending && !bTearingDown) {
        bWiringPending = true;
        // A zero timer fires once control is back in the event loop, so after the deletions now on
        // the call stack have unwound. With the window as receiver, it is dropped if the window is
        // destroyed first.
        QTimer::singleShot(0, this, &Vantorel::doWireCurrentPage);
    }
}

// The signal stays connected for the life of each editor that was ever wired, so it can also come
// from one that is no longer current; the sender test keeps such an editor from unwiring the
// current one. Called directly, without a signal, the slot does nothing, as sender() is then null.
void Vantorel::slotEditorModelGone()
{
    // The current editor's document let go of it (a close dropped its page, or the document
    // went): nothing stays wired to it, whatever reaches the window before the editor is deleted.
    if (sender() && sender() == currentEditor)
        doDropEditor();
}

// QObject::destroyed is sent from the base destructor, when the editor's own class is already
// gone. The pointer is therefore only compared, never cast or called, and disconnectEditor gets
// null in its place. No rewiring is planned here, unlike in doDropEditor.
void Vantorel::slotWindowDestroyed(QObject* pobject)
{
    if (!pobject || pobject != currentEditor)
        return;
    disconnectEditor(nullptr);
    currentEditor = nullptr;
}

// Rewires without a change of page, which slotWindowActivated would refuse to do. For an SQL
// editor this is what turns the catalog actions and the data source label on or off, since
// connectSQLFileEditor reads the connection's state only at the moment it runs.
void Vantorel::slotReconnectEditor()
{
    // A connection's state changed (connected, disconnected, or lost at the end of a session):
    // the current editor is wired again, when it still shows a document.
    if (!currentEditor)
        return;
    if (!getHasDocument(currentEditor)) {
        doDropEditor();
        return;
    }
    // The full round is needed. The disconnect disables what a lost connection no longer offers,
    // and it empties the connection lists, which connectEditor would otherwise add to, doubling
    // each slot call.
    disconnectEditor(currentEditor);
    connectEditor(currentEditor);
}

// The class is tested by name and then cast statically. The connection is not put in either list,
// so it outlasts every change of editor, and the unique flag makes a second report of the same
// model harmless.
void Vantorel::slotCreated(MVCModel* pmodel)
{
    // Every connection made anywhere in the workspace sends its diagnostics to the ODBC page.
    if (pmodel && pmodel->inherits("SQLConnection"))
        connect(static_cast<SQLConnection*>(pmodel), &SQLConnection::signalMessage, output->pageODBC,
            &OdixMessageOutput::slotMessage, Qt::UniqueConnection);
}

// Gives the panner the current diagram, or null to show none. With no current editor it leaves the
// panner alone, as disconnectEditor has already set it to null. The cast accepts any editor
// derived from DDiagramEditor, so model editors get a panner as well.
void Vantorel::slotTurnOnOffPanner(bool visibility)
{
    if (!currentEditor)
        return;
    auto* editor = qobject_cast<DDiagramEditor*>(currentEditor);
    panner->setDiagram(visibility && editor ? editor->getDDiagram() : nullptr);
}

// Wires and enables for one editor, expecting the state disconnectEditor leaves: both lists empty
// and the actions disabled. The connections made here directly are kept out of those lists on
// purpose and use the unique flag, because the same editor passes through here each time it comes
// forward.
void Vantorel::connectEditor(QObject* editor)
{
    // The one connection that stays while the editor lives: its end takes the window to the
    // no-editor state.
    connect(editor, &QObject::destroyed, this, &Vantorel::slotWindowDestroyed, Qt::UniqueConnection);
    // Nor does it stay wired once its document has let go of it.
    if (auto* mvcEditor = qobject_cast<MVCEditor*>(editor))
        connect(mvcEditor, &MVCEditor::signalModelGone, this, &Vantorel::slotEditorModelGone,
            Qt::UniqueConnection);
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
        // Every run ends with its line on the General page, whichever page is in front then: this
        // one stays while the editor lives.
        connect(static_cast<SQLFileEditor*>(editor), &SQLFileEditor::signalFinishedQuery, this,
            &Vantorel::slotFinishedQuery, Qt::UniqueConnection);
        connectSQLFileEditor(editor);
        break;
    case EditorOther:
        // Nothing is enabled for an unknown kind, so after a switch the disabled state left by
        // disconnectEditor simply stands.
        vtDiag(DiagChannel::Output, "Vantorel", __LINE__, "Unknown MVCEditor type %s\n", editor->metaObject()->className());
        break;
    }
}

// Brings the window to the no-editor state and then drops the connections. Null means that the
// current editor must not be touched any more; the reset is the same, but the kind is not looked
// up and the property dock is emptied as well.
void Vantorel::disconnectEditor(QObject* editor)
{
    labelDataSource->setText(QString());
    labelUser->setText(QString());
    // The slots are called directly with their resting values, so the fields are cleared along the
    // same path the editor's signals use to fill them.
    slotChangedModification(false);
    slotElapsedSeconds(0);
    slotNumRows(0);
    slotNumCols(0);
    slotChangedPosition(0, 0);
    panner->setDiagram(nullptr);

    // The counterpart of all the enabling in the connect functions. An action that one of them
    // enables has to be in this list too, or it stays enabled under the next editor, which may
    // have no slot connected to it.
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
    // Disabling an action makes it send changed(), and createToolBox has tied the dock's tools to
    // that signal, so the palette greys out along with the drawing-tool actions and needs no code
    // here.
    for (QAction* action : editorActions)
        action->setEnabled(false);
    for (QActionGroup* group : {groupAlignHorizontal, groupAlignVertical})
        group->setEnabled(false);
    // The element type is spelled out because the widgets are of different classes, from which the
    // compiler could not deduce one common type for the list.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             comboZoom, fontChooser, comboLineStyle, spinLineWidth, comboFillStyle})
        widget->setEnabled(false);

    if (!editor) {
        // The editor is gone or going: whatever was wired to it is dropped all the same, so
        // that the next editor is not wired on top.
        doDisconnect(&editorConnections);
        doDisconnect(&kindConnections);
        // Done only for an editor that is gone or going, since the object shown may be going with
        // it. In a switch between two live editors the dock's content is not cleared here.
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
        // An editor on its way out has lost its class already.
        break;
    }
    // Whatever its kind, nothing stays wired to the editor that is left.
    doDisconnect(&editorConnections);
    // For the known kinds this usually finds the list already empty, which costs nothing. It
    // matters for EditorOther, where no function of its own has run.
    doDisconnect(&kindConnections);
}

// Shared by the diagram and SQL wiring. The four actions are only enabled here; no connection to
// the editor is made for them.
void Vantorel::doEnableDocumentActions()
{
    for (QAction* action : {actionClose, actionCloseAll, actionSave, actionSaveAs})
        action->setEnabled(true);
}

// Breaks the connections through their stored handles, so neither end has to be known or even
// alive: disconnecting a handle whose sender or receiver is gone just returns false. Clearing the
// list afterwards makes a second call a no-op and keeps old handles from piling up with each
// change of editor.
void Vantorel::doDisconnect(QList<QMetaObject::Connection>* connections)
{
    for (const QMetaObject::Connection& connection : std::as_const(*connections))
        QObject::disconnect(connection);
    connections->clear();
}

// The common base for plain diagrams and both model editors, which call it first and then add
// their own part. Everything it connects goes into editorConnections, while the model editors keep
// theirs in kindConnections. Signals report only later changes, so each current state is read from
// the editor here as well.
void Vantorel::connectDiagramEditor(QObject* pobject)
{
    auto* e = qobject_cast<DDiagramEditor*>(pobject);
    if (!e)
        return;
    // Both the diagram and the canvas may be null. The parts that need them are guarded one by one
    // below, so the editor's own commands still work without them.
    DDiagram* d = e->getDDiagram();
    DDiagramEditorCanvas* c = e->getContainer();
    // A reference to the member, not a copy: a connection appended to a copy would never be found
    // again by doDisconnect.
    QList<QMetaObject::Connection>& list = editorConnections;

    if (d) {
        slotChangedModification(d->getModified());
        list << connect(d, &DDiagram::signalChangedModification, this, &Vantorel::slotChangedModification);
    }
    list << connect(e, &DDiagramEditor::signalChangedSelection, this, &Vantorel::slotChangedSelection);
    // Relies on currentEditor being this editor already; see slotWindowActivated.
    slotTurnOnOffPanner(true);

    // File
    list << connect(actionExportBitmap, &QAction::triggered, e, &DDiagramEditor::slotExportBitmap);
    list << connect(actionExportSvg, &QAction::triggered, e, &DDiagramEditor::slotExportSvg);
    list << connect(actionExportHtml, &QAction::triggered, e, &DDiagramEditor::slotExportHTML);
    list << connect(actionPageSetup, &QAction::triggered, e, &DDiagramEditor::slotPageSetup);
    list << connect(actionPrint, &QAction::triggered, e, &DDiagramEditor::slotPrint);
    list << connect(actionPrintReport, &QAction::triggered, e, &DDiagramEditor::slotPrintReport);
    doEnableDocumentActions();
    for (QAction* action : {actionExportBitmap, actionExportSvg, actionExportHtml, actionPageSetup, actionPrint,
             actionPrintReport, actionHideLines, actionHideRectangles, actionHideEllipses, actionHideArcs,
             actionHideTexts, actionHideTitles, actionHideImages})
        action->setEnabled(true);

    // Edit, select and hide
    list << connect(actionCut, &QAction::triggered, e, &DDiagramEditor::slotCut);
    list << connect(actionCopy, &QAction::triggered, e, &DDiagramEditor::slotCopy);
    list << connect(actionPaste, &QAction::triggered, e, &DDiagramEditor::slotPaste);
    list << connect(actionDelete, &QAction::triggered, e, &DDiagramEditor::slotDel);
    list << connect(actionSelectAll, &QAction::triggered, e, &DDiagramEditor::slotSelectAll);
    list << connect(actionSelectNone, &QAction::triggered, e, &DDiagramEditor::slotSelectNone);
    // Pointers to members let the compiler check each slot's name and signature. triggered()
    // carries a bool that these slots do not take; Qt drops surplus arguments.
    const QList<QPair<QAction*, void (DDiagramEditor::*)()>> selects = {
        {actionSelectLines, &DDiagramEditor::slotSelectLines}, {actionSelectArcs, &DDiagramEditor::slotSelectArcs},
        {actionSelectRectangles, &DDiagramEditor::slotSelectRectangles},
        {actionSelectEllipses, &DDiagramEditor::slotSelectEllipses},
        {actionSelectTexts, &DDiagramEditor::slotSelectTexts},
        {actionSelectTitles, &DDiagramEditor::slotSelectTitles},
        {actionSelectImages, &DDiagramEditor::slotSelectImages}};
    for (const auto& select : selects) {
        list << connect(select.first, &QAction::triggered, e, select.second);
        select.first->setEnabled(true);
    }
    // The hide commands have two states, so they are wired to toggled(), which delivers the new
    // state to the slot. It also fires when a program call changes the check mark, unlike
    // triggered().
    const QList<QPair<QAction*, void (DDiagramEditor::*)(bool)>> hides = {
        {actionHideLines, &DDiagramEditor::slotHideLines}, {actionHideRectangles, &DDiagramEditor::slotHideRectangles},
        {actionHideEllipses, &DDiagramEditor::slotHideEllipses}, {actionHideArcs, &DDiagramEditor::slotHideArcs},
        {actionHideTexts, &DDiagramEditor::slotHideTexts}, {actionHideTitles, &DDiagramEditor::slotHideTitles},
        {actionHideImages, &DDiagramEditor::slotHideImages}};
    for (const auto& hide : hides)
        list << connect(hide.first, &QAction::toggled, e, hide.second);
    // The selection as it is now. Later changes arrive through signalChangedSelection, connected
    // above.
    const bool selected = e->getHasSelection();
    actionCut->setEnabled(e->getCanCut());
    actionCopy->setEnabled(e->getCanCopy());
    actionPaste->setEnabled(e->getCanPaste());
    actionDelete->setEnabled(selected);
    actionSelectAll->setEnabled(true);
    actionSelectNone->setEnabled(selected);
    // These keep up to date the three states just read. Without that first reading, the actions
    // would stay disabled after a switch until the editor's state next changed.
    list << connect(e, &DDiagramEditor::signalChangedCanCut, this, &Vantorel::slotChangedCanCut);
    list << connect(e, &DDiagramEditor::signalChangedCanCopy, this, &Vantorel::slotChangedCanCopy);
    list << connect(e, &DDiagramEditor::signalChangedCanPaste, this, &Vantorel::slotChangedCanPaste);

    // View
    list << connect(actionZoomIn, &QAction::triggered, this, &Vantorel::slotZoomIn);
    list << connect(actionZoomOut, &QAction::triggered, this, &Vantorel::slotZoomOut);
    // editTextChanged fires on each change of the text, so while a user types 150 the editor is
    // also sent 1 and 15; slotZoom has to cope with unfinished input.
    list << connect(comboZoom, &QComboBox::editTextChanged, e, &DDiagramEditor::slotZoom);
    list << connect(actionGrid, &QAction::triggered, e, &DDiagramEditor::slotGridProperties);
    list << connect(actionPageBreaks, &QAction::triggered, e, &DDiagramEditor::slotTogglePageBreaks);
    for (QAction* action : {actionZoomIn, actionZoomOut, actionGrid, actionPageBreaks})
        action->setEnabled(true);
    comboZoom->setEnabled(true);
    // Shows the editor's state without changing it: setChecked sends toggled(), while the action
    // is wired to the editor through triggered(). If it were wired to toggled(), a change of
    // editor could flip the page breaks of the one coming forward.
    actionPageBreaks->setChecked(e->getPageBreaks());

    // Symbol and object alignment
    list << connect(actionSymbolProperties, &QAction::triggered, e, &DDiagramEditor::slotSymbolProperties);
    list << connect(actionAdjustToText, &QAction::triggered, e, &DDiagramEditor::slotAdjustToText);
    list << connect(actionToFront, &QAction::triggered, e, &DDiagramEditor::slotToFront);
    list << connect(actionToBack, &QAction::triggered, e, &DDiagramEditor::slotToBack);
    // These act on selected symbols, so they start out enabled only if the editor comes forward
    // with a selection.
    for (QAction* action : {actionSymbolProperties, actionAdjustToText, actionToFront, actionToBack,
             actionObjAlignLeft, actionObjAlignHCenter, actionObjAlignRight, actionObjAlignTop,
             actionObjAlignVCenter, actionObjAlignBottom})
        action->setEnabled(selected);
    if (c) {
        const QList<QPair<QAction*, void (DDiagramEditorCanvas::*)()>> aligns = {
            {actionObjAlignTop, &DDiagramEditorCanvas::slotObjAlignTop},
            {actionObjAlignBottom, &DDiagramEditorCanvas::slotObjAlignBottom},
            {actionObjAlignRight, &DDiagramEditorCanvas::slotObjAlignRight},
            {actionObjAlignLeft, &DDiagramEditorCanvas::slotObjAlignLeft},
            {actionObjAlignHCenter, &DDiagramEditorCanvas::slotObjAlignHCenter},
            {actionObjAlignVCenter, &DDiagramEditorCanvas::slotObjAlignVCenter}};
        for (const auto& align : aligns)
            list << connect(align.first, &QAction::triggered, c, align.second);
    }

    // The basic drawing tools
    if (d) {
        // Picks from a menu and from the dock both end here. A click on the dock's Line button,
        // for example, reaches vtbButtonGroupClicked, which triggers actionToolLine, which calls
        // slotSetDrawModeLine on the diagram.
        const QList<QPair<QAction*, void (DDiagram::*)()>> tools = {
            {actionToolArrow, &DDiagram::slotSetDrawModeArrow}, {actionToolText, &DDiagram::slotSetDrawModeText},
            {actionToolTitle, &DDiagram::slotSetDrawModeTitle}, {actionToolLine, &DDiagram::slotSetDrawModeLine},
            {actionToolArc, &DDiagram::slotSetDrawModeArc},
            {actionToolRectangle, &DDiagram::slotSetDrawModeRectangle},
            {actionToolEllipse, &DDiagram::slotSetDrawModeEllipse},
            {actionToolImage, &DDiagram::slotSetDrawModeImage}};
        for (const auto& tool : tools) {
            list << connect(tool.first, &QAction::triggered, d, tool.second);
            tool.first->setEnabled(true);
        }
    }

    // Format: the combo boxes speak styles, the editor their names.
    list << connect(fontChooser, &FGWFont::fontChanged, e, &DDiagramEditor::slotFont);
    list << connect(actionFontColor, &hkwidgets::SelectColorAction::activated, e, &DDiagramEditor::slotFontColor);
    list << connect(actionLineColor, &hkwidgets::SelectColorAction::activated, e, &DDiagramEditor::slotLineColor);
    list << connect(actionFillColor, &hkwidgets::SelectColorAction::activated, e, &DDiagramEditor::slotFillColor);
    // The editor is given as the context object, so Qt drops the connection when the editor is
    // destroyed and the pointer captured by the lambda is not used after that.
    list << connect(comboLineStyle, &FGWPenStyleListBox::penStyleChanged, e, [e](Qt::PenStyle style) {
        e->slotLineStyle(QString::fromLatin1(FGWPenStyleListBox::getPenStyle(style)));
    });
    list << connect(comboFillStyle, &FGWBrushStyleListBox::brushStyleChanged, e, [e](Qt::BrushStyle style) {
        e->slotFillStyle(QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(style)));
    });
    // valueChanged has more than one form in Qt 5; qOverload picks the one that passes a number.
    list << connect(spinLineWidth, qOverload<int>(&QSpinBox::valueChanged), e, &DDiagramEditor::slotLineWidth);
    // The text-alignment actions live in two exclusive groups, which decide their enabled state.
    for (QActionGroup* group : {groupAlignHorizontal, groupAlignVertical})
        group->setEnabled(true);
    // The colour actions are of a class of their own, and the casts give the braced list the
    // single element type it needs.
    for (QAction* action : {static_cast<QAction*>(actionFontColor), static_cast<QAction*>(actionLineColor),
             static_cast<QAction*>(actionFillColor), actionAlignLeft, actionAlignHCenter, actionAlignRight,
             actionAlignTop, actionAlignVCenter, actionAlignBottom})
        action->setEnabled(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{fontChooser, comboLineStyle, spinLineWidth, comboFillStyle})
        widget->setEnabled(true);

    if (d) {
        // Goes straight from the diagram to the property dock, while the contents signal below
        // takes the way through the window so that several changes can be merged into one refresh.
        list << connect(d, &DDiagram::signalObjectProperties, propEditor, &FGWPropEditor::slotSetProperties);
        list << connect(d, &DDiagram::signalContentsChanged, this, &Vantorel::slotDiagramContentsChanged);
        // slotSetArrowMode only sets check marks, which does not send triggered(), so the
        // diagram's own slotSetDrawModeArrow is not called back from there.
        list << connect(d, &DDiagram::signalSetArrawMode, this, &Vantorel::slotSetArrowMode);
    }
}

// The stored handles are all it takes, so the editor is not used. The connections made in
// connectEditor itself are not in the list and stay.
void Vantorel::disconnectDiagramEditor(QObject* editor)
{
    Q_UNUSED(editor);
    doDisconnect(&editorConnections);
}

// Merges a burst of changes into one refresh. If a command changes the diagram in five steps, the
// first call sets the flag and starts the timer, the other four return at once, and the dock is
// rebuilt once from the final state.
void Vantorel::slotDiagramContentsChanged()
{
    // Once, after the change: a command changes the diagram in several steps.
    if (bPropertiesRefreshPending)
        return;
    bPropertiesRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a change made while refreshing is not lost but plans
        // another one.
        bPropertiesRefreshPending = false;
        doRefreshProperties();
    });
}

// Reads the shown shape's properties again and hands them to the dock. It runs later than the
// change that caused it, so the window may be closing by now, the dock hidden or the shape
// deleted; each case is tested first.
void Vantorel::doRefreshProperties()
{
    if (bTearingDown || !propEditor->getShowing())
        return;
    // Null has two meanings here: the dock has no object any more, or it shows one that is not a
    // DObject. The test inside tells them apart, clearing the dock in the first case and leaving
    // it as it is in the second.
    auto* shape = qobject_cast<DObject*>(propEditor->getObject());
    if (!shape) {
        // The shape it showed is gone (deleted, cut): the dock shows nothing that would change
        // nothing.
        if (!propEditor->getObject())
            propEditor->doClear(true);
        return;
    }
    // The shape adds its properties to a document prepared with an empty properties root. The
    // resulting XML text, indented by one space, goes to the dock together with the shape it
    // describes.
    QDomDocument description;
    description.setContent(QStringLiteral("<properties></properties>"));
    shape->getProperties(&description);
    propEditor->slotUpdateProperties(description.toString(1), shape);
}

// Adds the logical model's commands to the diagram wiring. Slots named by text are looked up at
// run time: a misspelt name still compiles, Qt prints a warning, and the action is enabled but
// does nothing. The names must therefore be kept in step with the editor by hand.
void Vantorel::connectLMModelEditor(QObject* e)
{
    connectDiagramEditor(e);
    // The logical-model editor is known by its slots' names only.
    struct Wire
    {
        QAction* action;
        // The text produced by the SLOT() macro, not a bare method name; connect relies on the
        // marker the macro puts in front.
        const char* slot;
    };
    const Wire wires[] = {{actionToolEntity, SLOT(slotSetDrawModeEntity())},
        {actionToolRelationship, SLOT(slotSetDrawModeRelationship())},
        {actionToolAssociation, SLOT(slotSetDrawModeAssociation())},
        {actionToolAssociationLink, SLOT(slotSetDrawModeAssociationLink())},
        {actionToolInheritanceLink, SLOT(slotSetDrawModeInheritanceLink())}, {actionToolLMRule, SLOT(slotNewRule())},
        {actionToolLMDomain, SLOT(slotNewDomain())}, {actionToolDataItem, SLOT(slotNewDataItem())},
        {actionSelectEntities, SLOT(slotSelectEntities())}, {actionSelectRelationships, SLOT(slotSelectRelationships())},
        {actionSelectAssociations, SLOT(slotSelectAssociations())},
        {actionSelectAssociationLinks, SLOT(slotSelectAssociationLinks())},
        {actionSelectInheritanceLinks, SLOT(slotSelectInheritanceLinks())},
        {actionModelProperties, SLOT(slotProperties())}};
    for (const Wire& wire : wires) {
        // A failed connect yields an invalid handle, which may sit in the list: disconnecting it
        // later has no effect.
        kindConnections << connect(wire.action, SIGNAL(triggered()), e, wire.slot);
        wire.action->setEnabled(true);
    }
    // Kept apart from the table above because the signal must match: toggled(bool) supplies the
    // argument that the slots declare, which triggered() without arguments could not.
    const Wire hides[] = {{actionHideEntities, SLOT(slotHideEntities(bool))},
        {actionHideRelationships, SLOT(slotHideRelationships(bool))},
        {actionHideAssociations, SLOT(slotHideAssociations(bool))},
        {actionHideAssociationLinks, SLOT(slotHideAssociationLinks(bool))},
        {actionHideInheritanceLinks, SLOT(slotHideInheritanceLinks(bool))}};
    for (const Wire& hide : hides) {
        kindConnections << connect(hide.action, SIGNAL(toggled(bool)), e, hide.slot);
        hide.action->setEnabled(true);
    }
    // These two are enabled only; this function connects nothing to them.
    actionValidate->setEnabled(true);
    actionCreatePhysicalModel->setEnabled(true);
}

void Vantorel::disconnectLMModelEditor(QObject* editor)
{
    disconnectDiagramEditor(editor);
    doDisconnect(&kindConnections);
}

// Adds the physical model's part in three steps: messages to the output pages, commands to the
// editor, and then the enabling, which depends partly on what the model's database dialect
// supports.
void Vantorel::connectPMModelEditor(QObject* pobject)
{
    connectDiagramEditor(pobject);
    auto* e = qobject_cast<PMModelEditor*>(pobject);
    // An editor that fails this cast keeps the diagram wiring made just above and merely gets no
    // physical-model commands.
    if (!e)
        return;
    PMModel* m = e->getPMModel();
    QList<QMetaObject::Connection>& list = kindConnections;
    // slotAppend is overloaded, so its two-string form is chosen once here for the three message
    // connections below.
    const auto append = qOverload<const QString&, const QString&>(&FGWListBoxOutput::slotAppend);

    // The output pages
    list << connect(e, &PMModelEditor::signalMessageReverse, output->pageReverse, append);
    list << connect(e, &PMModelEditor::signalOutputReverseClear, output->pageReverse, &FGWListBoxOutput::slotClear);
    list << connect(e, &PMModelEditor::signalOutputReverseShow, output, &VTOutput::slotShowPageReverse);
    list << connect(e, &PMModelEditor::signalMessageGeneration, output->pageGeneration, append);
    list << connect(
        e, &PMModelEditor::signalOutputGenerationClear, output->pageGeneration, &FGWListBoxOutput::slotClear);
    list << connect(e, &PMModelEditor::signalOutputGenerationShow, output, &VTOutput::slotShowPageGeneration);
    // Import messages and progress come from the model, not the editor, hence the separate check.
    if (m) {
        list << connect(m, &PMModel::signalMessageImport, output->pageImport, append);
        list << connect(m, &PMModel::signalInitializeProgress, this, &Vantorel::slotInitializeProgress);
        list << connect(m, &PMModel::signalUpdateProgress, this, &Vantorel::slotUpdateProgress);
        list << connect(m, &PMModel::signalDoneProgress, this, &Vantorel::slotDoneProgress);
    }

    // The actions
    const QList<QPair<QAction*, void (PMModelEditor::*)()>> wires = {
        {actionSelectTables, &PMModelEditor::slotSelectTables},
        {actionSelectTablesDerived, &PMModelEditor::slotSelectTablesDerived},
        {actionSelectViews, &PMModelEditor::slotSelectViews},
        {actionSelectReferences, &PMModelEditor::slotSelectReferences},
        {actionSelectInherits, &PMModelEditor::slotSelectInherits},
        {actionToolTable, &PMModelEditor::slotSetDrawModeTable},
        {actionToolTableDerived, &PMModelEditor::slotSetDrawModeTableDerived},
        {actionToolView, &PMModelEditor::slotSetDrawModeView},
        {actionToolReference, &PMModelEditor::slotSetDrawModeReference},
        {actionToolInherit, &PMModelEditor::slotSetDrawModeInherit}, {actionToolPMRule, &PMModelEditor::slotNewRule},
        {actionToolPMDomain, &PMModelEditor::slotNewDomain}, {actionToolSequence, &PMModelEditor::slotNewSequence},
        {actionToolProcedure, &PMModelEditor::slotNewProcedure},
        {actionToolFunction, &PMModelEditor::slotNewFunction}, {actionToolTrigger, &PMModelEditor::slotNewTrigger},
        {actionModelProperties, &PMModelEditor::slotProperties},
        {actionShowDependencies, &PMModelEditor::slotShowDependencies}};
    for (const auto& wire : wires)
        list << connect(wire.first, &QAction::triggered, e, wire.second);
    // As with the diagram's own hide commands, toggled() is used so that the slot receives the new
    // state.
    const QList<QPair<QAction*, void (PMModelEditor::*)(bool)>> hides = {
        {actionHideTables, &PMModelEditor::slotHideTables},
        {actionHideTablesDerived, &PMModelEditor::slotHideTablesDerived},
        {actionHideViews, &PMModelEditor::slotHideViews},
        {actionHideReferences, &PMModelEditor::slotHideReferences},
        {actionHideInherits, &PMModelEditor::slotHideInherits}};
    for (const auto& hide : hides)
        list << connect(hide.first, &QAction::toggled, e, hide.second);

    // What the dialect offers; references always.
    const auto enable = [](std::initializer_list<QAction*> actions, bool on) {
        for (QAction* action : actions)
            action->setEnabled(on);
    };
    // Independent of the dialect, and so outside the check for a model below.
    enable({actionToolPMRule, actionToolTable, actionToolReference, actionSelectTables, actionSelectReferences,
               actionHideTables, actionHideReferences},
        true);
    // Each kind of object is switched as a whole: where views are not supported, the tool and the
    // select and hide commands for them all go off together. The dock's tools follow by
    // themselves. Without a model none of this runs and the actions stay disabled, as
    // disconnectEditor left them.
    if (m) {
        enable({actionToolView, actionSelectViews, actionHideViews}, m->getSupportsViews());
        // Derived tables and inherit links depend on the same answer, so these six actions are on
        // or off together.
        enable({actionToolTableDerived, actionToolInherit, actionSelectTablesDerived, actionSelectInherits,
                   actionHideTablesDerived, actionHideInherits},
            m->getSupportsInheritance());
        enable({actionToolPMDomain}, m->getSupportsDomains());
        enable({actionToolSequence}, m->getSupportsSequences());
        enable({actionToolProcedure}, m->getSupportsProcedures());
        enable({actionToolTrigger}, m->getSupportsTriggers());
        enable({actionToolFunction}, m->getSupportsFunctions());
    }
    enable({actionModelProperties, actionShowDependencies, actionValidate, actionCreateLogicalModel,
               actionDatabaseCreate, actionDatabaseReverse, actionImport},
        true);
}

void Vantorel::disconnectPMModelEditor(QObject* editor)
{
    disconnectDiagramEditor(editor);
    doDisconnect(&kindConnections);
}

// Shows the editor's state in the window, connects its signals and the commands, then enables in
// two stages: editing always, and what needs a database only while a connection is open.
void Vantorel::connectSQLFileEditor(QObject* pobject)
{
    auto* e = qobject_cast<SQLFileEditor*>(pobject);
    if (!e)
        return;
    SQLFile* d = e->getFile();
    QList<QMetaObject::Connection>& list = editorConnections;
    // The manager holds the font used for text editing and may be null, in which case the font
    // chooser is neither filled nor connected.
    hkwidgets::TextEditorManager* manager = FGWTextEditorManager::manager();

    // Done before the chooser's fontChanged is connected further down, so that showing the font
    // cannot be taken for the user picking one.
    if (manager)
        fontChooser->setFont(manager->font());
    if (d)
        slotChangedModification(d->getModified());
    // disconnectEditor has set these fields to zero. The editor's figures are read back here, so
    // returning to a page shows its last run and cursor position without waiting for a new signal.
    slotElapsedSeconds(e->getElapsedSeconds());
    slotNumRows(e->getNumRows());
    slotNumCols(e->getNumCols());
    slotChangedPosition(e->getLineNum(), e->getColumnNum());
    // The insert/overwrite mode belongs to the window and carries over from editor to editor.
    e->setOverwriteMode(labelOverwrite->text() == QLatin1String("OVR"));
    // Both actions are wired through triggered() to slots that toggle. setChecked does not send
    // that signal, so these lines show the editor's settings without flipping them.
    actionLineNumbers->setChecked(e->getLineNumbers());
    actionSelectionMargin->setChecked(e->getSelectionMargin());

    // An editor may have no connection, the connection may hold no OdixConnection, and that one
    // may be closed. All three count as not connected, and the labels keep the empty text set by
    // disconnectEditor.
    SQLConnection* connection = e->getConnection();
    OdixConnection* odix = connection ? connection->getConnection() : nullptr;
    const bool connected = odix && odix->getIsConnected();
    if (connected) {
        labelDataSource->setText(odix->getDataSourceName());
        labelUser->setText(connection->getUID());
    }

    if (d)
        list << connect(d, &SQLFile::signalChangedModification, this, &Vantorel::slotChangedModification);
    list << connect(e, &SQLFileEditor::signalElapsedSeconds, this, &Vantorel::slotElapsedSeconds);
    list << connect(e, &SQLFileEditor::signalNumRows, this, &Vantorel::slotNumRows);
    list << connect(e, &SQLFileEditor::signalNumCols, this, &Vantorel::slotNumCols);
    list << connect(e, &SQLFileEditor::signalChangedPosition, this, &Vantorel::slotChangedPosition);
    list << connect(e, &SQLFileEditor::signalChangedOverwriteMode, this, &Vantorel::slotChangedOverwriteMode);
    // One signal drives both Cut and Copy here, whereas a diagram editor reports the two
    // separately.
    list << connect(e, &SQLFileEditor::signalChangedCanCopy, this, &Vantorel::slotChangedCanCut);
    list << connect(e, &SQLFileEditor::signalChangedCanCopy, this, &Vantorel::slotChangedCanCopy);
    list << connect(e, &SQLFileEditor::transactionStatusChanged, this, &Vantorel::slotTransactionStatusChanged);
    list << connect(e, &SQLFileEditor::signalRunStateChanged, this, &Vantorel::slotQueryStateChanged);
    list << connect(e, &SQLFileEditor::signalStopEnded, this, &Vantorel::slotStopEnded);
    // Slots that return nothing and slots that return bool have different pointer types, so each
    // needs a table of its own. The bool results of the second table are dropped, since a signal
    // ignores what its slots return.
    const QList<QPair<QAction*, void (SQLFileEditor::*)()>> voidWires = {{actionInsertFile,
                                                                           &SQLFileEditor::slotInsertFile},
        {actionCut, &SQLFileEditor::slotCut}, {actionCopy, &SQLFileEditor::slotCopy},
        {actionPaste, &SQLFileEditor::slotPaste}, {actionDelete, &SQLFileEditor::slotDelete},
        {actionSelectAll, &SQLFileEditor::slotSelectAll}, {actionIndent, &SQLFileEditor::slotIndent},
        {actionUnindent, &SQLFileEditor::slotUnindent}, {actionCompleteWord, &SQLFileEditor::slotCompleteWord},
        {actionInsertFileComment, &SQLFileEditor::slotInsertFileComment},
        {actionInsertStatementComment, &SQLFileEditor::slotInsertStatementComment},
        {actionFind, &SQLFileEditor::slotFind}, {actionFindNext, &SQLFileEditor::slotFindNext},
        {actionReplace, &SQLFileEditor::slotReplace}, {actionLineNumbers, &SQLFileEditor::slotToggleLineNumbers},
        {actionSelectionMargin, &SQLFileEditor::slotToggleSelectionMargin},
        {actionExecuteNP, &SQLFileEditor::slotExecuteNP}, {actionExecuteAll, &SQLFileEditor::slotExecuteAll}};
    for (const auto& wire : voidWires)
        list << connect(wire.first, &QAction::triggered, e, wire.second);
    const QList<QPair<QAction*, bool (SQLFileEditor::*)()>> boolWires = {{actionPrint, &SQLFileEditor::slotPrint},
        {actionShowSchemas, &SQLFileEditor::slotShowSchemas}, {actionShowTables, &SQLFileEditor::slotShowTables},
        {actionShowViews, &SQLFileEditor::slotShowViews}, {actionShowColumns, &SQLFileEditor::slotShowColumns},
        {actionShowIndexes, &SQLFileEditor::slotShowIndexes},
        {actionShowPrimaryKey, &SQLFileEditor::slotShowPrimaryKey},
        {actionShowForeignKeys, &SQLFileEditor::slotShowForeignKeys},
        {actionShowSpecialColumns, &SQLFileEditor::slotShowSpecialColumns},
        {actionShowProcedures, &SQLFileEditor::slotShowProcedures},
        {actionShowProcedureColumns, &SQLFileEditor::slotShowProcedureColumns},
        {actionShowDataTypes, &SQLFileEditor::slotShowDataTypes},
        {actionExecuteToFile, &SQLFileEditor::slotExecuteToFile}};
    for (const auto& wire : boolWires)
        list << connect(wire.first, &QAction::triggered, e, wire.second);
    // The font goes to the shared manager and not to this editor, while in the diagram wiring the
    // same chooser acts on the diagram editor.
    if (manager)
        list << connect(fontChooser, &FGWFont::fontChanged, manager, &hkwidgets::TextEditorManager::slotFont);
    list << connect(actionExecute, &QAction::triggered, this, &Vantorel::slotExecute);
    list << connect(actionStopQuery, &QAction::triggered, this, &Vantorel::slotStopQuery);
    list << connect(actionCommit, &QAction::triggered, this, &Vantorel::slotCommit);
    list << connect(actionRollback, &QAction::triggered, this, &Vantorel::slotRollback);

    doEnableDocumentActions();
    // The starting state for Cut, Copy and Delete, matching the signals connected above, which
    // report only changes.
    const bool canCopy = e->getCanCopy();
    for (QAction* action : {actionCut, actionCopy, actionDelete})
        action->setEnabled(canCopy);
    for (QAction* action : {actionInsertFile, actionPrint, actionPaste, actionSelectAll, actionIndent,
             actionUnindent, actionCompleteWord, actionInsertFileComment, actionInsertStatementComment, actionFind,
             actionFindNext, actionReplace, actionGotoLine, actionLineNumbers, actionSelectionMargin})
        action->setEnabled(true);
    fontChooser->setEnabled(true);

    // Everything from here on needs an open connection; without one the catalog and query actions
    // stay disabled, as disconnectEditor left them. When the connection's state changes,
    // slotReconnectEditor runs this function again and gets past this point.
    if (!connected)
        return;
    for (QAction* action : {actionShowSchemas, actionShowTables, actionShowViews, actionShowColumns,
             actionShowIndexes, actionShowPrimaryKey, actionShowForeignKeys, actionShowSpecialColumns,
             actionShowProcedures, actionShowProcedureColumns, actionShowDataTypes})
        action->setEnabled(true);
    // A query can still be running in an editor whose page was left, so the run state and the
    // pending transaction are taken from the editor coming forward instead of being assumed idle.
    // Later changes arrive through signalRunStateChanged and transactionStatusChanged.
    setQueryRunning(e->getQueryRunning());
    actionCommit->setEnabled(e->getTransactionPending());
    actionRollback->setEnabled(e->getTransactionPending());
}

// The SQL wiring puts nothing in kindConnections, so one list is enough. signalFinishedQuery is
// not in it and stays connected, which lets a run that ends in the background still report its
// result.
void Vantorel::disconnectSQLFileEditor(QObject* editor)
{
    Q_UNUSED(editor);
    doDisconnect(&editorConnections);
}
