/*
 * Keeps a script's text in step between the model and its editor: setSQL pushes text into an open
 * editor, and getSQL fetches it back before it is used or written. slotOpenEditor creates the
 * editor, has the file read, shows the editor and only then connects its signals. Closing takes
 * two steps: doAskClose asks and queues work in the plan, and doClose later takes the editor down.
 * The modified flag travels both ways, through setModified to the editor and through
 * slotChangedModificationEcho back.
 */
#include "SQLFile.h"

#include "MVCClosePlan.h"
#include "MVCContainer.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "SQLConnection.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLListViewItemFile.h"
#include "SQLSplitter.h"
#include "SQLTextFile.h"
#include "TabWidget.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace {

const char* const kSourceFile = "SQLFile.cpp";
const char* const kTitle = "Model View SQL";

// The tree icon: a page of script.
const char* const xpmSQLFile16x16[] = {
    "16 16 5 1",
    ". c None",
    "a c #5b6b88",
    "b c #ffffff",
    "c c #2f6fb0",
    "d c #c04020",
    "..aaaaaaaaa.....",
    "..abbbbbbbaa....",
    "..abccbcccaba...",
    "..abbbbbbbaaaa..",
    "..abcccbccbbba..",
    "..abbbbbbbbbba..",
    "..abddbdddbbba..",
    "..abbbbbbbbbba..",
    "..abccbcccccba..",
    "..abbbbbbbbbba..",
    "..abcccbddbbba..",
    "..abbbbbbbbbba..",
    "..abccbcccbbba..",
    "..abbbbbbbbbba..",
    "..aaaaaaaaaaaa..",
    "................",
};

} // namespace

SQLFile::SQLFile(MVCContainer* parent, const char* name)
    : MVCModelFile(parent, name)
{
    MVCModel::setHighlight(QStringLiteral("SQL"));
}

SQLFile::~SQLFile() = default;

// Null when no editor is open, which the callers here test for before each use.
SQLFileEditor* SQLFile::getSQLFileEditor() const
{
    return qobject_cast<SQLFileEditor*>(getEditor());
}

void SQLFile::setSQL(const QString& text)
{
    stringSQL = text;
    if (SQLFileEditor* editor = getSQLFileEditor())
        editor->setSQL(text);
    emit signalChangedModification(false);
}

void SQLFile::setHighlight(const QString& mode)
{
    MVCModel::setHighlight(mode);
}

QString SQLFile::getSQL()
{
    // Refreshes the stored copy as a side effect; code that reads stringSQL directly sees the text
    // as of the last such call or setSQL.
    if (SQLFileEditor* editor = getSQLFileEditor())
        stringSQL = editor->getSQL(0);
    return stringSQL;
}

QPixmap SQLFile::getIcon() const
{
    return QPixmap(xpmSQLFile16x16);
}

SQLConnection* SQLFile::getConnection() const
{
    return qobject_cast<SQLConnection*>(getParent("SQLConnection"));
}

void SQLFile::setFont(const QFont& font)
{
    MVCModelFile::setFont(font);
    if (SQLFileEditor* editor = getSQLFileEditor())
        editor->getEditorArea()->slotSetFont(font);
}

QFont SQLFile::getFont()
{
    if (SQLFileEditor* editor = getSQLFileEditor()) {
        const QFont shown = editor->getFont();
        // The editor can show another font than the model holds. Taking it over through setFont
        // updates the model, so the next call finds both equal.
        if (shown != MVCModel::getFont())
            setFont(shown);
    }
    // The qualified name is needed: a plain getFont() would call this method again without end.
    return MVCModel::getFont();
}

void SQLFile::setModified(bool modified)
{
    MVCModelFile::setModified(modified);
    // Saved or marked by a caller: the editor's text counts as the same from now on.
    if (SQLFileEditor* editor = getSQLFileEditor())
        editor->setModified(modified);
}

void SQLFile::slotChangedModificationEcho(bool modified)
{
    // Calls the base version because this class's setModified would hand the flag back to the
    // editor that has just reported it.
    MVCModelFile::setModified(modified);
}

MVCControllerListViewItem* SQLFile::getListViewItem(MVCControllerListView* view)
{
    return new SQLListViewItemFile(this, view);
}

MVCControllerListViewItem* SQLFile::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new SQLListViewItemFile(this, parentRow);
}

void SQLFile::setFileName(const QString& fileName)
{
    MVCModelFile::setFileName(fileName);
    doTitlePage();
}

void SQLFile::doTitlePage()
{
    auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent());
    // Does nothing while the editor is not yet a page, as between its creation and addPage in
    // slotOpenEditor; that method gives the title itself when it adds the page.
    SQLFileEditor* editor = getSQLFileEditor();
    if (!tabs || !editor || tabs->indexOf(editor) < 0)
        return;
    // Only the last extension is cut off: "/work/load.v2.sql" gives "load.v2".
    const QString title = QFileInfo(getFileName()).completeBaseName();
    tabs->setPageTitle(editor, title.isEmpty() ? QStringLiteral("Untitled") : title);
}

QString SQLFile::getFileSpec() const
{
    return tr("SQL (*.sql)");
}

QString SQLFile::getFileExtension() const
{
    return QStringLiteral(".sql");
}

// ---- editor -------------------------------------------------------------------------------------

QString SQLFile::getHighlightOfProduct(const QString& productName)
{
    return SQLSplitter::getModeOfProduct(productName);
}

// Returns true when an editor is open on the file, be it a new one, the present one or that of a
// twin row, and false when the file could not be read.
bool SQLFile::slotOpenEditor()
{
    // One file, one document: the file open through another row comes to the front there.
    if (!getEditor()) {
        if (MVCModelFile* twin = getOpenTwin())
            return twin->slotOpenEditor();
    }
    if (SQLFileEditor* open = getSQLFileEditor()) {
        // Already open: its page comes to the front, wherever it was opened from again.
        if (auto* area = qobject_cast<QMdiArea*>(getEditorParent())) {
            if (auto* window = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
                area->setActiveSubWindow(window);
        } else if (auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent())) {
            tabs->setCurrentPage(open);
        }
        open->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Created before the file is read, because setSQL hands the text to an editor only if there is
    // one.
    auto* editor = new SQLFileEditor(this, getEditorParent(), "SQLFileEditor");
    // The base version stores the new editor's font in the model without sending it back to the
    // editor.
    MVCModelFile::setFont(editor->getFont());
    // A new file without a name has nothing to read. A file read gives its editor its text; one
    // that cannot be read leaves nothing open.
    bool read = false;
    if (!doReadForEditor(&read))
        return false;

    const QString title = QFileInfo(getFileName()).completeBaseName();
    if (auto* area = qobject_cast<QMdiArea*>(getEditorParent())) {
        const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
        // The first window opens maximized; later ones do so only when the active window is
        // maximized.
        const bool maximized
            = windows.isEmpty() || (area->activeSubWindow() && area->activeSubWindow()->isMaximized());
        QMdiSubWindow* window = area->addSubWindow(editor);
        // The sub-window is only a frame around the editor; without this it would stay behind
        // empty when the editor is destroyed.
        connect(editor, &QObject::destroyed, window, &QObject::deleteLater);
        // An area of 800 by 600 gives a window of 400 by 300.
        window->resize(qRound(area->width() / 2.0), qRound(area->height() / 2.0));
        if (maximized)
            window->showMaximized();
        else
            window->show();
    } else if (auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent())) {
        tabs->addPage(editor, title.isEmpty() ? QStringLiteral("Untitled") : title);
        tabs->setCurrentPage(editor);
        editor->show();
    } else {
        editor->show();
    }

    // No file supplied the text, so the editor gets what the model holds: nothing for a new file,
    // or the text kept from an earlier opening.
    if (!read)
        editor->setSQL(stringSQL);
    if (SQLConnection* connection = getConnection()) {
        OdixConnection* odix = connection->getConnection();
        // Without a live connection, or with a product that has no mode of its own, the stored
        // mode stays.
        if (odix && odix->getIsConnected()) {
            const QString mode = getHighlightOfProduct(odix->getDBMSName());
            if (!mode.isEmpty())
                setHighlight(mode);
        }
    }
    // Must follow the choice above, since setHighlight on the model does not reach an open editor.
    editor->setHighlight(getHighlight());

    // Connected last, so that what the editor emits while it is being filled does not reach the
    // model as a change by the user. An editor already open returns earlier, so its signals are
    // never connected twice.
    connect(editor, &SQLFileEditor::signalMessage, this,
        [this](const QString& severity, const QString& text) { doMessageGeneral(severity, text); });
    connect(editor, &SQLFileEditor::signalNumRows, this, &SQLFile::signalNumRows);
    connect(editor, &SQLFileEditor::signalNumCols, this, &SQLFile::signalNumCols);
    connect(editor, &SQLFileEditor::signalChangedCanCopy, this, &SQLFile::signalChangedCanCopy);
    connect(editor, &SQLFileEditor::signalChangedPosition, this, &SQLFile::signalChangedPosition);
    connect(editor, &SQLFileEditor::signalChangedOverwriteMode, this, &SQLFile::signalChangedOverwriteMode);
    connect(editor, &SQLFileEditor::signalChangedModification, this, &SQLFile::slotChangedModificationEcho);
    return true;
}

// Closes nothing itself: it returns false when the user cancels, and otherwise leaves the steps in
// the plan. The steps hold the plan by pointer, so it must live until they have run.
bool SQLFile::doAskClose(MVCClosePlan* plan)
{
    if (getSQLFileEditor() && getOpenWithEditor() && getModified()) {
        if (MVCControllerListViewItem* row = getListViewItem(); row && row->treeWidget())
            row->treeWidget()->setCurrentItem(row);
        // The question every document asks (Escape cancels: it never throws the user's work away).
        if (!doAskSaveChanges(plan))
            return false;
        // The save is queued only for the answer "Save"; after "Lose Changes" just the closing
        // remains.
        if (plan->getAnswer(this) == MVCClosePlan::answerSave)
            plan->add(MVCClosePlan::stageSave, this, [this, plan] { return doSaveAnswered(*plan); });
    }
    plan->add(MVCClosePlan::stageClose, this, [this, plan] { return doClose(*plan); });
    return true;
}

bool SQLFile::doClose(const MVCClosePlan& plan)
{
    SQLFileEditor* editor = getSQLFileEditor();
    if (!editor)
        return true;
    // The editor goes; nothing it still reports on its way concerns the file.
    disconnect(editor, nullptr, this, nullptr);
    // A file that was forgotten needs none of the steps below.
    if (plan.getForgets(this) && doForget())
        return true;
    // Taken now because the text typed exists only in the editor, which the next call closes.
    if (!getOpenWithEditor())
        stringSQL = editor->getSQL(0);
    MVCModel::slotCloseEditor();
    if (getOpenWithEditor()) {
        doDataClear();
        setModified(false);
    }
    return true;
}

void SQLFile::slotGoTo(FGWObjectPathList listObjectPathItems, uint nDepth)
{
    slotOpenEditor();
    SQLFileEditor* editor = getSQLFileEditor();
    // The editor is still null when the file could not be read or is open through another row. A
    // depth beyond the path just opens the editor.
    if (!editor || nDepth >= uint(listObjectPathItems.size()))
        return;
    const FGWObjectPathItem& item = listObjectPathItems.at(int(nDepth));
    if (item.getClassName() == QLatin1String("Line"))
        editor->setCursorPos(item.getValue(), 0);
    else
        qDebug("[%s][%d] Invalid stringClassName %s", kSourceFile, __LINE__, qPrintable(item.getClassName()));
}

void SQLFile::slotGoToView(FGWObjectPathList, uint)
{ }

// ---- find ---------------------------------------------------------------------------------------

void SQLFile::doFindLoaded(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path, const QString& text)
{
    const QPixmap icon = getIcon();
    if (getName().contains(text))
        doMessageFind(path, icon, getName());
    if (getComment().contains(text))
        doMessageFind(path, icon, getComment());
    const QStringList lines = stringSQL.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        if (!lines.at(n).contains(text))
            continue;
        // For the line at index 4 the item carries the text "5" and the number 4. It is removed
        // again after the report, so that each match has the original path plus its own line.
        path.append(FGWObjectPathItem(
            FGWObjectPathItem::valueTypeNone, 0, QStringLiteral("Line"), QString::number(n + 1), n));
        doMessageFind(path, icon, lines.at(n));
        path.removeLast();
    }
}

void SQLFile::doValidateLoaded(FGWObjectPathItem::enumValueTypes, FGWObjectPathList)
{ }

// ---- file ---------------------------------------------------------------------------------------

bool SQLFile::doDataRead(const QString& fileName)
{
    QString text;
    QString reason;
    SQLTextFile::Encoding encoding = SQLTextFile::Utf8;
    // The reason, when there is one, is shown below the message after a blank line.
    if (!SQLTextFile::doRead(fileName, &text, &reason, &encoding)) {
        QString message = tr("Could not open ") + fileName;
        if (!reason.isEmpty())
            message += QStringLiteral("\n\n") + reason;
        doMessageBox(nullptr, QStringLiteral("WARNING"), QString::fromLatin1(kTitle),
            MVCModelFile::getReadFailedText(message, fileName));
        // Text from an earlier read must not pass for the content of a file that could not be
        // read. The encoding is left unchanged in this case.
        setSQL(QString());
        return false;
    }
    fileEncoding = encoding;
    setSQL(text);
    setLoaded(true);
    doTitlePage();
    return true;
}

bool SQLFile::doDataWrite(const QString& fileName)
{
    QString message;
    // getSQL fetches the latest text from an open editor, so what is written is what the user
    // sees. The modified flag is not touched here; the caller learns the outcome from the result.
    if (!SQLTextFile::doWrite(fileName, getSQL(), &message, fileEncoding)) {
        doMessageBox(nullptr, QStringLiteral("WARNING"), QString::fromLatin1(kTitle), message);
        return false;
    }
    return true;
}

bool SQLFile::doDataClear()
{
    setSQL(QString());
    setName(QString());
    setComment(QString());
    setLoaded(false);
    setModified(false);
    emit signalChangedModification(false);
    return true;
}
