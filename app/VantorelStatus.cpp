// The status bar and the edit state that follow the current editor, zoom, and the commands on the
// current SQL editor's query: run, stop, finish, commit, rollback, go to a line and export the
// result.

#include "Vantorel.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "FGWListBoxOutput.h"
#include "FGWObjectPathItem.h"
#include "ModalSeam.h"
#include "SQLFileEditor.h"
#include "VTOutput.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>

#include <exception>

namespace {

const char kSeverityError[] = "ERROR";
const char kSeverityInformation[] = "INFORMATION";

// Asks whether to end the open transaction: "&Ok" (the default) or "&Cancel" (also Escape).
bool getEndTransactionConfirmed(QWidget* parent, const QString& title, const QString& text)
{
    return ModalSeam::choice(parent, QMessageBox::Warning, title, text,
               {Vantorel::tr("&Ok"), Vantorel::tr("&Cancel")}, 0, 1)
        == 0;
}

} // namespace

void Vantorel::slotNumRows(int nRows)
{
    labelRows->setText(QStringLiteral("Rows: ") + QString::number(nRows));
}

void Vantorel::slotNumCols(int nCols)
{
    labelCols->setText(QStringLiteral("Cols: ") + QString::number(nCols));
}

void Vantorel::slotChangedPosition(int nLine, int nColumn)
{
    labelLine->setText(QStringLiteral("Line: ") + QString::number(nLine));
    labelColumn->setText(QStringLiteral("Col: ") + QString::number(nColumn));
}

void Vantorel::slotElapsedSeconds(double nSecs)
{
    labelSeconds->setText(QString::number(nSecs, 'g', 6) + QStringLiteral(" secs"));
}

void Vantorel::slotChangedOverwriteMode(bool overwrite)
{
    labelOverwrite->setText(overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void Vantorel::slotChangedModification(bool modified)
{
    labelEditStatus->setPixmap(modified ? QPixmap(QStringLiteral(":/Draw16x16.png")) : QPixmap());
}

void Vantorel::slotMessageGeneral(const QString& stringSeverity, const QString& stringMessage)
{
    // The SQL editor's row counts go to the status bar only; everything else to the General page
    // and the status bar, errors too.
    if (!stringMessage.contains(QLatin1String("retrived")))
        output->pageGeneral->slotAppend(FGWObjectPathList(), stringSeverity, stringMessage);
    labelMessage->setText(stringMessage.simplified());
    labelMessage->setToolTip(stringMessage);
}

void Vantorel::slotChangedSelection(bool selected)
{
    // Select All stays: with nothing selected it is what selects (after a Delete, say).
    for (QAction* action : {actionDelete, actionSelectNone, actionSymbolProperties,
             actionAdjustToText, actionToFront, actionToBack, actionObjAlignLeft, actionObjAlignHCenter,
             actionObjAlignRight, actionObjAlignTop, actionObjAlignVCenter, actionObjAlignBottom})
        action->setEnabled(selected);
    syncFormatToolBar(nullptr);
}

int Vantorel::getDocumentReadOnly()
{
    if (!currentEditor)
        return -1;
    if (qstrcmp(currentEditor->metaObject()->className(), "SQLFileEditor") == 0)
        return static_cast<SQLFileEditor*>(currentEditor)->getIsReadOnly() ? 1 : 0;
    if (auto* editor = qobject_cast<DDiagramEditor*>(currentEditor)) {
        DDiagram* diagram = editor->getDDiagram();
        return diagram && diagram->getIsReadOnly() ? 1 : 0;
    }
    return -1;
}

void Vantorel::slotChangedCanCut(bool canCut)
{
    if (!currentEditor)
        return;
    const bool enabled = canCut && getDocumentReadOnly() == 0;
    actionCut->setEnabled(enabled);
    actionDelete->setEnabled(enabled);
}

void Vantorel::slotChangedCanCopy(bool canCopy)
{
    if (!currentEditor)
        return;
    // A read-only document (or an editor of no known kind) keeps Copy.
    actionCopy->setEnabled(canCopy || getDocumentReadOnly() != 0);
}

void Vantorel::slotChangedCanPaste(bool canPaste)
{
    if (!currentEditor)
        return;
    // The documents report true when their content can take the clipboard's, as getCanPaste().
    actionPaste->setEnabled(canPaste && getDocumentReadOnly() == 0);
}

void Vantorel::doShowZoom()
{
    auto* editor = qobject_cast<DDiagramEditor*>(currentEditor);
    if (editor && editor->getContainer() && comboZoom->lineEdit())
        comboZoom->lineEdit()->setText(editor->getContainer()->stringZoom);
}

void Vantorel::slotZoomIn()
{
    auto* editor = qobject_cast<DDiagramEditor*>(currentEditor);
    if (!editor)
        return;
    editor->slotZoomIn();
    doShowZoom();
}

void Vantorel::slotZoomOut()
{
    auto* editor = qobject_cast<DDiagramEditor*>(currentEditor);
    if (!editor)
        return;
    editor->slotZoomOut();
    doShowZoom();
}

void Vantorel::setQueryRunning(bool running)
{
    // The commands follow the run of the current SQL editor: Stop while it runs, paging while the
    // select it shows has rows left to give.
    SQLFileEditor* editor = getSQLFileEditor();
    const bool fetchable = running && editor && editor->getCanFetch();
    actionExecute->setEnabled(!running);
    actionExecuteToFile->setEnabled(!running);
    actionStopQuery->setEnabled(running);
    actionExecuteNP->setEnabled(fetchable);
    actionExecuteAll->setEnabled(fetchable);
}

void Vantorel::slotQueryStateChanged()
{
    if (SQLFileEditor* editor = getSQLFileEditor())
        setQueryRunning(editor->getQueryRunning());
}

void Vantorel::slotExecute()
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (!editor)
        return;
    editor->slotExecute();
    slotQueryStateChanged();
}

void Vantorel::slotStopQuery()
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (!editor)
        return;
    // The stop goes on while the window is used: the editor says how it ended (signalStopEnded,
    // "Cancelled statement." here), and a run that does not end in time is cut off from it.
    editor->doStopLater();
    slotQueryStateChanged();
}

void Vantorel::slotStopEnded(bool stopped)
{
    if (stopped)
        output->pageGeneral->slotAppend(
            FGWObjectPathList(), QLatin1String(kSeverityInformation), tr("Cancelled statement."));
    slotQueryStateChanged();
}

void Vantorel::slotFinishedQuery(const QString& msg, int type)
{
    // The run of any SQL editor, whether its page is in front or not; the commands and the status
    // bar follow the current one only.
    auto* editor = qobject_cast<SQLFileEditor*>(sender());
    if (!editor)
        editor = getSQLFileEditor();
    const bool current = editor && editor == getSQLFileEditor();
    if (current)
        slotQueryStateChanged();
    // Failures are reported once, by the editor's own message.
    if (type == 1)
        return;
    if (!msg.isEmpty()) {
        output->pageGeneral->slotAppend(FGWObjectPathList(), QLatin1String(kSeverityInformation), msg);
        return;
    }
    // The end of a run, which the line that counts its statements ends on the General page. A
    // run that failed leaves its last error in the status bar, or the count when statements
    // reported after that error.
    const QString summary = editor ? editor->getRunSummary() : QString();
    if (!editor || editor->getRunFailures() == 0) {
        if (current || !editor)
            slotMessageGeneral(QLatin1String(kSeverityInformation), tr("Done."));
        else
            output->pageGeneral->slotAppend(
                FGWObjectPathList(), QLatin1String(kSeverityInformation), tr("Done."));
    }
    if (summary.isEmpty())
        return;
    if (current && editor->getRunFailures() > 0 && !editor->getRunEndsOnFailure())
        slotMessageGeneral(QLatin1String(kSeverityError), summary);
    else
        output->pageGeneral->slotAppend(FGWObjectPathList(),
            QLatin1String(editor->getRunFailures() > 0 ? kSeverityError : kSeverityInformation), summary);
}

void Vantorel::slotTransactionStatusChanged()
{
    // Commit and Rollback while the current editor's connection has an open transaction.
    SQLFileEditor* editor = getSQLFileEditor();
    const bool open = editor && editor->getTransactionPending();
    actionCommit->setEnabled(open);
    actionRollback->setEnabled(open);
}

void Vantorel::slotCommit()
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (!editor || !getEndTransactionConfirmed(this, tr("Commit transaction"),
                        tr("Do you want to commit this transaction ?")))
        return;
    actionCommit->setEnabled(false);
    actionRollback->setEnabled(false);
    editor->commit();
    slotTransactionStatusChanged();
}

void Vantorel::slotRollback()
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (!editor || !getEndTransactionConfirmed(this, tr("Rollback transaction"),
                        tr("Do you want to rollback this transaction ?")))
        return;
    actionCommit->setEnabled(false);
    actionRollback->setEnabled(false);
    editor->rollback();
    slotTransactionStatusChanged();
}

bool Vantorel::slotGotoLine()
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (!editor)
        return false;
    bool ok = false;
    const QString answer
        = ModalSeam::getText(this, tr("Vantorel"), tr("Line:"), QString::number(editor->getLineNum() + 1), &ok);
    if (!ok)
        return true;
    bool number = false;
    const int line = answer.trimmed().toInt(&number);
    if (!number) {
        ModalSeam::warning(this, tr("Vantorel"), tr("%1 is not a line number.").arg(answer));
        return true;
    }
    // As a number field would: the line is kept within the text.
    editor->setCursorPos(qBound(1, line, editor->getLineLastNum() + 1) - 1, 0);
    return true;
}

bool Vantorel::slotResultExport()
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (!editor)
        return false;
    const QString name = ModalSeam::getSaveFileName(nullptr, QString());
    if (name.isEmpty())
        return false;
    return writeFile(name, editor->getResult());
}
