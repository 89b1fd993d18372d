/*
 * Holds the text of an SQL window together with its history of executed statements. The list of
 * editors has the live, editable one at index 0 and read-only entries behind it, newest first; one
 * is shown at a time, and the slider's value is its index plus 1. Selection, search and execution
 * work on the shown editor, whereas modification and syntax come from the live one. Text to run is
 * split into statements, then either executed here one by one or turned into queries with their
 * placeholder values. Catalog requests share one routine that reads the selected name, makes the
 * call and reports the counts by signals.
 */
#include "SQLFileEditorEditorArea.h"

#include "FGWButtonPrompt.h"
#include "FGWSQLEditorAreaFind.h"
#include "FGWTextEditorManager.h"
#include "ModalSeam.h"
#include "OdixStatement.h"
#include "SQLSplitter.h"
#include "SQLTextFile.h"
#include "SQLVariables.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QDateTime>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <functional>

#include <sqlext.h>

using hkwidgets::TextDocument;
using hkwidgets::TextEditor;

namespace {

// Each setting of this class is read under this prefix, which settingsKey puts before the short
// name.
const char* const kDefaults = "/Farrowgate/SQLFileEditorEditorArea/Defaults/";
const int kSliderWidth = 20;

QString settingsKey(const char* name)
{
    return QLatin1String(kDefaults) + QLatin1String(name);
}

// One manager serves the whole program and may be null, so callers test it and fall back on a
// default or do nothing.
hkwidgets::TextEditorManager* editorManager()
{
    return FGWTextEditorManager::manager();
}

// Replaces the first place of `token` in `text`, if any.
void replaceFirst(QString& text, const QString& token, const QString& value)
{
    // Just the first occurrence is replaced: a pattern that has %DATE% twice keeps the second as
    // it stands.
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), value);
}

} // namespace

// What a catalog request says and whether it needs a name selected in the editor.
struct SQLFileEditorEditorArea::CatalogRequest
{
    enum Needs
    {
        NoName,
        TableName,
        ProcedureName
    };
    // The texts here are untranslated. QT_TR_NOOP marks them for the translators where a request
    // is defined, and doCatalogRequest passes them through tr when it shows them.
    const char* progress;
    Needs needs;
    const char* emptyResult; // the warning box of a failure, or null
    const char* failure;
    // Makes the actual request. It is given the three parts of the selected name, and a request
    // that has no use for them ignores them.
    std::function<SQLRETURN(
        OdixStatement*, const QString& catalog, const QString& schema, const QString& name)>
        call;
};

SQLFileEditorEditorArea::SQLFileEditorEditorArea(QWidget* parent, const char* name)
    : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // The live editor must be the first in the list: getIsModified, getRunSyntax and addHistory
    // take editors.first() for it.
    TextEditor* live = getNewEditor();
    editors.append(live);
    setFocusProxy(live);
    currentEditor = 0;

    historySlider = new QSlider(Qt::Vertical, this);
    historySlider->setTickPosition(QSlider::TicksRight);
    historySlider->setTickInterval(1);
    historySlider->setSingleStep(1);
    historySlider->setPageStep(1);
    // The range is 1 to the number of editors, so with the live editor alone the slider cannot
    // move.
    historySlider->setRange(1, 1);
    historySlider->setValue(1);
    historySlider->setWhatsThis(
        tr("SQL statements which have been run successfully are logged<br><br>Slide the "
           "slider up or down to browse through your recently executed SQL."));
    historySlider->setToolTip(QStringLiteral("history of executed SQL statements"));

    findDialog = new FGWSQLEditorAreaFind(this);
    findBar = new FGWButtonPrompt(this, tr("Next"), tr("Done"));
    replaceBar = new FGWButtonPrompt(this, tr("Replace"), tr("Skip"), tr("All"), tr("Done"));
    findBar->hide();
    replaceBar->hide();

    // slotFind and slotReplace exist both without an argument and with a button number; qOverload
    // picks the one that answers the bar.
    connect(
        findBar, &FGWButtonPrompt::signalClicked, this, qOverload<int>(&SQLFileEditorEditorArea::slotFind));
    connect(replaceBar, &FGWButtonPrompt::signalClicked, this,
        qOverload<int>(&SQLFileEditorEditorArea::slotReplace));
    connect(historySlider, &QSlider::valueChanged, this, &SQLFileEditorEditorArea::slotGotoHistory);
    connect(live, &TextEditor::changed, this, &SQLFileEditorEditorArea::slotChangedEcho);
    // Overwrite mode belongs to the shared manager, so a switch made in one window is told by this
    // area too.
    if (hkwidgets::TextEditorManager* manager = editorManager())
        connect(manager, &hkwidgets::TextEditorManager::overwriteModeChanged, this,
            &SQLFileEditorEditorArea::slotChangedOverwriteModeEcho);
    doLoadState();
}

SQLFileEditorEditorArea::~SQLFileEditorEditorArea()
{
    // The list is emptied and the connections are cut before the editors die. A notice sent during
    // their deletion would otherwise reach slotChangedEcho, which calls editors.first() and must
    // not find an empty list.
    const QList<TextEditor*> gone = editors;
    editors.clear();
    for (TextEditor* editor : gone)
        disconnect(editor, nullptr, this, nullptr);
    qDeleteAll(gone);
}

TextEditor* SQLFileEditorEditorArea::getNewEditor()
{
    // The shared manager gives its editors its font, which the preferences set.
    if (hkwidgets::TextEditorManager* manager = editorManager())
        return manager->createEditor(this);
    // Without a manager the editor takes its font from the settings directly.
    auto* editor = new TextEditor(this);
    editor->setFont(getSettingsFont());
    return editor;
}

TextEditor* SQLFileEditorEditorArea::getShownEditor() const
{
    // value() gives null for an index outside the list where at() would assert. That matters
    // inside addHistory, when the last entry has been taken out and currentEditor may still point
    // at its place.
    return editors.value(currentEditor);
}

// ---- texts and state ----------------------------------------------------------------------------

bool SQLFileEditorEditorArea::setSQL(unsigned int index, const QString& text)
{
    // An index past the last editor is refused, and no editor is created for it.
    if (index >= unsigned(editors.size()))
        return false;
    TextEditor* editor = editors.at(int(index));
    editor->setText(text);
    editor->moveCursor(0, 0);
    // The mark is cleared last, after the text and the cursor have been set, so that loading a
    // text does not leave it marked as modified.
    editor->document()->documentChanged(false);
    return true;
}

void SQLFileEditorEditorArea::setHighlight(unsigned int index, const QString& mode)
{
    if (index < unsigned(editors.size()))
        editors.at(int(index))->setHighlight(mode);
}

void SQLFileEditorEditorArea::setOverwriteMode(bool overwrite)
{
    // The mode is set for the editors of the shared manager, not for this area alone.
    if (hkwidgets::TextEditorManager* manager = editorManager())
        manager->setOverwriteMode(overwrite);
}

void SQLFileEditorEditorArea::setCursorPos(int line, int column)
{
    TextEditor* editor = getShownEditor();
    editor->moveCursor(line, column);
    editor->setFocus(Qt::OtherFocusReason);
}

void SQLFileEditorEditorArea::setMaxRecentSQL(int n)
{
    // The number includes the live editor, so it is kept at 2 or more: 0 and 1 both become 2.
    // addHistory relies on this, since with a limit of 1 it would take the live editor for the
    // oldest entry and reuse it.
    maxRecentSQL = n > 1 ? n : 2;
}

void SQLFileEditorEditorArea::setModified(bool modified)
{
    // Marks the shown editor, which may be a history entry; getIsModified reads the live one.
    getShownEditor()->document()->documentChanged(modified);
}

QString SQLFileEditorEditorArea::getSQL(unsigned int index)
{
    if (index >= unsigned(editors.size()))
        return QString();
    return editors.at(int(index))->text();
}

bool SQLFileEditorEditorArea::getLineNumbers()
{
    hkwidgets::TextEditorManager* manager = editorManager();
    return manager ? manager->isLineNumberMarginVisible() : true;
}

bool SQLFileEditorEditorArea::getSelectionMargin()
{
    hkwidgets::TextEditorManager* manager = editorManager();
    return manager ? manager->isSelectionMarginVisible() : true;
}

QString SQLFileEditorEditorArea::getSelectedText()
{
    // Trimmed, so a selection of blanks alone counts as empty for catalog requests and
    // slotExecuteSelected, although getHasSelection says true for it.
    return getShownEditor()->getSelectedText().trimmed();
}

QString SQLFileEditorEditorArea::getText()
{
    return getShownEditor()->text().trimmed();
}

bool SQLFileEditorEditorArea::getIsModified()
{
    return !editors.isEmpty() && editors.first()->isModified();
}

bool SQLFileEditorEditorArea::getIsReadOnly()
{
    return getShownEditor()->isReadOnly();
}

bool SQLFileEditorEditorArea::getCanCopy()
{
    return getHasSelection();
}

bool SQLFileEditorEditorArea::getHasSelection()
{
    return getShownEditor()->hasSelectedText();
}

bool SQLFileEditorEditorArea::getIsOverwriteMode()
{
    hkwidgets::TextEditorManager* manager = editorManager();
    return manager && manager->overwriteMode();
}

int SQLFileEditorEditorArea::getLineNum()
{
    // The editor counts lines and columns from 0; this and getColumnNum add 1, and
    // signalChangedPosition carries these numbers.
    return getShownEditor()->line() + 1;
}

int SQLFileEditorEditorArea::getColumnNum()
{
    return getShownEditor()->column() + 1;
}

int SQLFileEditorEditorArea::getLineLastNum()
{
    return getShownEditor()->document()->lastLine();
}

int SQLFileEditorEditorArea::getMaxRecentSQL()
{
    return maxRecentSQL;
}

QFont SQLFileEditorEditorArea::getFont()
{
    return getShownEditor()->font();
}

QFont SQLFileEditorEditorArea::getSettingsFont()
{
    // The built-in font stands in for whatever the settings lack. The style hint lets Qt choose
    // another typewriter font where the family is not installed.
    QFont font(QStringLiteral("Monospace"), 10);
    font.setStyleHint(QFont::TypeWriter);
    const QSettings settings;
    font.setFamily(settings.value(settingsKey("FontFamily"), font.family()).toString());
    // A stored value that is no number reads as 0, and like a negative size it leaves the default
    // of 10 points.
    const int points = settings.value(settingsKey("FontPoints"), font.pointSize()).toInt();
    if (points > 0)
        font.setPointSize(points);
    return font;
}

void SQLFileEditorEditorArea::doApplySettingsFont()
{
    // The manager hands the font to its editors, so there is nothing to do here without one.
    if (hkwidgets::TextEditorManager* manager = editorManager())
        manager->slotFont(getSettingsFont());
}

void SQLFileEditorEditorArea::doInsertText(const QString& text)
{
    TextEditor* editor = getShownEditor();
    editor->document()->insert(text, editor->line(), editor->column());
}

// ---- history ------------------------------------------------------------------------------------

void SQLFileEditorEditorArea::addHistory(const QString& text)
{
    // Puts an executed statement at the head of the history, at index 1. Until the limit is
    // reached a new editor is made for it; after that the oldest entry is reused. With the default
    // limit of 5 there is room for the live editor and four entries, and the fifth statement takes
    // over the editor of the first. The editor shown before stays on screen, unless it is the one
    // reused.
    const QString mode = editors.first()->highlight();
    // Remembered as a pointer, because the index in currentEditor goes stale as soon as the list
    // is changed below.
    TextEditor* shown = getShownEditor();
    TextEditor* entry = nullptr;
    if (historySlider->maximum() < getMaxRecentSQL()) {
        entry = getNewEditor();
        entry->hide();
        // Connected only when created: a reused entry still has its connection, and a second one
        // would report each change twice.
        connect(entry, &TextEditor::changed, this, &SQLFileEditorEditorArea::slotChangedEcho);
    } else {
        // The last editor is never the live one here, as the limit is at least 2. A limit lowered
        // later does not shorten the list; entries are just reused from then on.
        entry = editors.takeLast();
        entry->setReadOnly(false);
    }
    entry->setText(text);
    entry->setHighlight(mode);
    entry->setReadOnly(true);
    editors.insert(1, entry);
    {
        // The slider is kept silent while its range grows, so that the change cannot call
        // slotGotoHistory in the middle of the update.
        const QSignalBlocker blocker(historySlider);
        historySlider->setMaximum(int(editors.size()));
    }
    if (entry == shown) {
        // The shown entry was the oldest and now holds the new text: back to the live editor.
        currentEditor = 1;
        // currentEditor was set to 1, the place of the reused entry, so that slotGotoHistory sees
        // a change from index 1 to 0 and doShow hides the right editor.
        slotGotoHistory(1);
    } else {
        // The shown entry may have moved down by one: the entry at index 1 is now at 2, and the
        // slider goes to 3. The live editor stays at 0.
        currentEditor = int(editors.indexOf(shown));
    }
    const QSignalBlocker blocker(historySlider);
    historySlider->setValue(currentEditor + 1);
    historySlider->update();
}

void SQLFileEditorEditorArea::slotGotoHistory(int nValue)
{
    // Value 1 is the live editor, 2 the newest entry, 3 the one before it.
    const int index = nValue - 1;
    // A value for the editor already shown changes nothing and sends no signals; one outside the
    // list is ignored.
    if (index == currentEditor || index < 0 || index >= editors.size())
        return;
    doShow(index);
    {
        // When code and not the user asked for the entry, the slider has to follow, without
        // calling this slot again.
        const QSignalBlocker blocker(historySlider);
        historySlider->setValue(nValue);
    }
    // Another editor has its own cursor and selection, so listeners are told the position and the
    // copy state afresh. The modification does not depend on which editor is shown.
    emit signalChangedPosition(getLineNum(), getColumnNum());
    emit signalChangedModification(getIsModified());
    emit signalChangedCanCopy(getCanCopy());
}

void SQLFileEditorEditorArea::doShow(int index)
{
    TextEditor* old = getShownEditor();
    TextEditor* next = editors.at(index);
    // Asked before the old editor is hidden, since a hidden widget loses the focus.
    const bool hadFocus = old && old->hasFocus();
    if (old && old != next) {
        old->hide();
        // doLayout sizes only the shown editor, so the next one takes over the place of the old,
        // which may have changed since it was last seen.
        next->setGeometry(old->geometry());
    }
    currentEditor = index;
    // The proxy has to move along, or focusing the area would go to a hidden editor.
    setFocusProxy(next);
    next->show();
    if (hadFocus)
        next->setFocus(Qt::OtherFocusReason);
}

// ---- change notices -----------------------------------------------------------------------------

void SQLFileEditorEditorArea::slotChangedEcho(int nWhatChanged)
{
    // Cursor and selection are those of the shown editor; the modification that of the live one.
    const bool shown = sender() == getShownEditor();
    // Which editor has changed is known only through sender(), so this slot works as the receiver
    // of a signal and not when called directly.
    switch (nWhatChanged) {
    case TextEditor::ChangedCursor:
        if (shown)
            emit signalChangedPosition(getLineNum(), getColumnNum());
        break;
    case TextEditor::ChangedModification:
        if (sender() == editors.first())
            emit signalChangedModification(getIsModified());
        break;
    case TextEditor::ChangedSelection:
        if (shown)
            emit signalChangedCanCopy(getShownEditor()->hasSelectedText());
        break;
    default:
        break;
    }
}

void SQLFileEditorEditorArea::slotChangedOverwriteModeEcho()
{
    emit signalChangedOverwriteMode(getIsOverwriteMode());
}

void SQLFileEditorEditorArea::slotSelectionChangedEcho()
{ }

void SQLFileEditorEditorArea::slotCopyAvailableEcho(bool b)
{
    emit signalChangedCanCopy(b);
}

void SQLFileEditorEditorArea::slotCursorPositionChangedEcho(int nPara, int nPos)
{
    emit signalChangedPosition(nPara, nPos);
}

void SQLFileEditorEditorArea::slotModificationChangedEcho(bool b)
{
    emit signalChangedModification(b);
}

// ---- comments and files -------------------------------------------------------------------------

QString SQLFileEditorEditorArea::doComposeComment(const QString& key)
{
    QSettings settings;
    const QString author = settings.value(settingsKey("Comments/Author"), QString()).toString();
    QString comment = settings.value(key, QString()).toString();
    // An unset pattern and an empty one are treated alike: a warning is sent and the comment is
    // empty.
    if (comment.isEmpty()) {
        emit signalMessage(
            QStringLiteral("WARNING"), tr("Please configure comment pattern in File->Preferences."));
        return QString();
    }
    // The clock is read once, so the date and the time in one comment belong to the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    replaceFirst(comment, QStringLiteral("%AUTHOR%"), author);
    // With "ap" in the format the hours run from 01 to 12: a quarter past three in the afternoon
    // gives 03:15:00 pm.
    replaceFirst(
        comment, QStringLiteral("%DATETIME%"), now.toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss ap")));
    replaceFirst(comment, QStringLiteral("%DATE%"), now.date().toString(QStringLiteral("dd.MM.yyyy")));
    replaceFirst(comment, QStringLiteral("%TIME%"), now.time().toString(QStringLiteral("hh:mm:ss ap")));
    return comment;
}

bool SQLFileEditorEditorArea::slotInsertStatementComment()
{
    TextEditor* editor = getShownEditor();
    editor->insertLine(doComposeComment(settingsKey("Comments/StatementPattern")), editor->line());
    return true;
}

bool SQLFileEditorEditorArea::slotInsertFileComment()
{
    getShownEditor()->insertLine(doComposeComment(settingsKey("Comments/FileHeaderPattern")), 0);
    return true;
}

bool SQLFileEditorEditorArea::slotInsertFile()
{
    const QString name = ModalSeam::getOpenFileName(this, tr("Open file"), QString(), tr("SQL (*.sql)"));
    QString text;
    // An empty name means that the user closed the file dialog, which passes without a message. A
    // file that cannot be read has been reported by doLoadString by then.
    if (name.isEmpty() || !doLoadString(name, &text))
        return false;
    doInsertText(text);
    return true;
}

bool SQLFileEditorEditorArea::doLoadString(const QString& fileName, QString* text)
{
    QString reason;
    if (SQLTextFile::doRead(fileName, text, &reason))
        return true;
    QString message = tr("Could not open ") + fileName;
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    ModalSeam::warning(nullptr, tr("Loading..."), message);
    return false;
}

void SQLFileEditorEditorArea::doSaveState()
{ }

void SQLFileEditorEditorArea::doLoadState()
{
    QSettings settings;
    // The default of 5 counts the live editor too. Passing it through setMaxRecentSQL applies the
    // lower bound to a stored value as well.
    setMaxRecentSQL(settings.value(settingsKey("MaxHistory"), 5).toInt());
}

// ---- editing ------------------------------------------------------------------------------------

bool SQLFileEditorEditorArea::slotSetLineNumbers(bool b)
{
    hkwidgets::TextEditorManager* manager = editorManager();
    if (!manager)
        return false;
    manager->setLineNumberMarginVisible(b);
    return true;
}

bool SQLFileEditorEditorArea::slotSetSelectionMargin(bool b)
{
    hkwidgets::TextEditorManager* manager = editorManager();
    if (!manager)
        return false;
    manager->setSelectionMarginVisible(b);
    return true;
}

bool SQLFileEditorEditorArea::slotCompleteWord()
{
    getShownEditor()->completeWord();
    return true;
}

bool SQLFileEditorEditorArea::slotPrint()
{
    getShownEditor()->print();
    return true;
}

bool SQLFileEditorEditorArea::slotSetFont(QFont font)
{
    // Only the editor shown at the moment gets this font, unlike doApplySettingsFont, which goes
    // through the manager.
    TextEditor* editor = getShownEditor();
    editor->setFont(font);
    editor->update();
    return true;
}

bool SQLFileEditorEditorArea::slotCut()
{
    getShownEditor()->cut();
    return true;
}

bool SQLFileEditorEditorArea::slotCopy()
{
    getShownEditor()->copy();
    return true;
}

bool SQLFileEditorEditorArea::slotPaste()
{
    getShownEditor()->paste();
    return true;
}

bool SQLFileEditorEditorArea::slotDelete()
{
    getShownEditor()->del();
    return true;
}

bool SQLFileEditorEditorArea::slotIndent()
{
    getShownEditor()->indent();
    return true;
}

bool SQLFileEditorEditorArea::slotUnindent()
{
    getShownEditor()->unindent();
    return true;
}

bool SQLFileEditorEditorArea::slotSelectAll(bool b)
{
    getShownEditor()->selectAll(b);
    return true;
}

// ---- find and replace ---------------------------------------------------------------------------

bool SQLFileEditorEditorArea::doSearch(bool further)
{
    // The search terms stay in findDialog between calls, so the bars and slotFindNext can repeat a
    // search without opening it. With `further` false a new search begins, with true the last one
    // goes on.
    return getShownEditor()->find(findDialog->getFindText(), findDialog->getCaseSensitive(),
        findDialog->getWholeWords(), further, findDialog->getBackwards());
}

void SQLFileEditorEditorArea::doReplaceFound()
{
    TextEditor* editor = getShownEditor();
    // The match is the selection that find left. It is removed first, and the cursor is read only
    // afterwards, so the replacement goes in where the match stood.
    editor->document()->selectionCommand(TextDocument::SelectionRemove);
    editor->document()->insert(findDialog->getReplaceText(), editor->line(), editor->column());
}

bool SQLFileEditorEditorArea::slotFind()
{
    // The find bar and the replace bar share the same strip at the bottom, so opening one hides
    // the other.
    replaceBar->hide();
    findDialog->setReplaceMode(false);
    if (findDialog->exec() != QDialog::Accepted)
        return false;
    // The bar first: the editor it shortens scrolls the match into what stays in view.
    findBar->show();
    doLayout();
    doSearch(false);
    return true;
}

bool SQLFileEditorEditorArea::slotReplace()
{
    findBar->hide();
    findDialog->setReplaceMode(true);
    if (findDialog->exec() != QDialog::Accepted)
        return false;
    replaceBar->show();
    doLayout();
    doSearch(false);
    return true;
}

bool SQLFileEditorEditorArea::slotFindNext()
{
    doSearch(true);
    return true;
}

void SQLFileEditorEditorArea::slotFind(int nButton)
{
    // Button 0 is Next; the other one, Done, closes the bar and gives its height back to the
    // editor.
    if (nButton == 0) {
        doSearch(true);
        return;
    }
    findBar->hide();
    doLayout();
}

void SQLFileEditorEditorArea::slotReplace(int nButton)
{
    // Whether the last search of the replace bar found a match; one for the whole program.
    static bool found = false;
    // The numbers follow the order in which the constructor named the buttons: 0 Replace, 1 Skip,
    // 2 All, 3 Done.
    switch (nButton) {
    case 0:
        if (!found) {
            found = doSearch(false);
        } else {
            // The match found before is replaced and the search moves on to the next one, which
            // waits selected for the following click. With no match at hand, a click only searches
            // and changes no text.
            doReplaceFound();
            found = doSearch(true);
        }
        break;
    case 1:
        found = doSearch(true);
        break;
    case 2:
        // Every match of a new search's round, replaced in one pass and undone in one step.
        getShownEditor()->replaceAll(findDialog->getFindText(), findDialog->getReplaceText(),
            findDialog->getCaseSensitive(), findDialog->getWholeWords(), findDialog->getBackwards());
        found = false;
        replaceBar->hide();
        doLayout();
        break;
    default:
        replaceBar->hide();
        doLayout();
        break;
    }
}

// ---- catalog requests ---------------------------------------------------------------------------

bool SQLFileEditorEditorArea::doCatalogRequest(OdixStatement* pstatement, const CatalogRequest& request)
{
    if (!pstatement)
        return false;
    const QString progress = tr(request.progress);
    emit signalMessage(QStringLiteral("INFORMATION"), progress);
    const QString selected = getSelectedText();
    // Requests for columns, keys and indexes need a table, those for procedure columns a
    // procedure. The check comes before any call to the driver, and the message then reads, for
    // example, "Columns...failed".
    if (request.needs != CatalogRequest::NoName && selected.isEmpty()) {
        emit signalMessage(QStringLiteral("ERROR"), progress + tr("failed"));
        ModalSeam::warning(this, tr("Advanced SQL Editor"),
            request.needs == CatalogRequest::TableName
                ? tr("No table name selected. Please select/highlight\na table name in the editor then\ntry "
                     "again.")
                : tr("No procedure name selected. Please select/highlight\na procedure name in the editor "
                     "then\ntry again."));
        return false;
    }
    QString catalog;
    QString schema;
    QString name;
    // With nothing selected the three parts stay empty. For requests that need no name, a
    // selection still narrows the list.
    if (!selected.isEmpty())
        OdixStatement::getParsedFilter(OdixFilter(selected), &catalog, &schema, &name);
    const SQLRETURN result = request.call(pstatement, catalog, schema, name);
    // SQL_SUCCESS_WITH_INFO means that the call worked and the driver has a remark, so it counts
    // as success. Any other result ends as a failure.
    if (result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO) {
        commonProcessSQL(pstatement);
        return true;
    }
    // Only the requests for schemas, tables, views and procedures bring up a box here; the others
    // leave it at the message.
    if (request.emptyResult)
        ModalSeam::warning(this, tr("Advanced SQL Editor"), tr(request.emptyResult));
    emit signalMessage(QStringLiteral("ERROR"), tr(request.failure));
    return false;
}

bool SQLFileEditorEditorArea::slotGetSchemas(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Schemas..."), CatalogRequest::NoName, QT_TR_NOOP("No schemas returned."),
            QT_TR_NOOP("Failed request for schemas."),
            [](OdixStatement* s, const QString&, const QString&, const QString&) {
                // The parts of the selected name are not used, so a selection in the editor does
                // not narrow the list of schemas.
                return s->getTables(QString(), QStringLiteral("%"), QString(), QString());
            }});
}

bool SQLFileEditorEditorArea::slotGetTables(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Tables..."), CatalogRequest::NoName, QT_TR_NOOP("No tables returned."),
            QT_TR_NOOP("Failed: request for tables."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                // Tables and views come from the same call and differ only in the type asked for.
                return s->getTables(c, sc, n, QStringLiteral("TABLE"));
            }});
}

bool SQLFileEditorEditorArea::slotGetViews(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Views..."), CatalogRequest::NoName, QT_TR_NOOP("No views returned."),
            QT_TR_NOOP("Failed: request for views."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                return s->getTables(c, sc, n, QStringLiteral("VIEW"));
            }});
}

bool SQLFileEditorEditorArea::slotGetColumns(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Columns..."), CatalogRequest::TableName, nullptr,
            QT_TR_NOOP("Failed: request for columns."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                return s->getColumns(c, sc, n, QString());
            }});
}

bool SQLFileEditorEditorArea::slotGetIndexes(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Indexes..."), CatalogRequest::TableName, nullptr,
            QT_TR_NOOP("Failed: request for indexes."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                // SQL_INDEX_ALL asks for unique and other indexes alike. SQL_QUICK lets the driver
                // leave out page and row figures that it does not have at hand.
                return s->getStatistics(c, sc, n, SQL_INDEX_ALL, SQL_QUICK);
            }});
}

bool SQLFileEditorEditorArea::slotGetPrimaryKey(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Primary key..."), CatalogRequest::TableName, nullptr,
            QT_TR_NOOP("Failed: request for Primary key."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                return s->getPrimaryKeys(c, sc, n);
            }});
}

bool SQLFileEditorEditorArea::slotGetForeignKeys(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Foreign keys..."), CatalogRequest::TableName, nullptr,
            QT_TR_NOOP("Failed: request for Foreign keys."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                return s->getForeignKeys(c, sc, n, QString(), QString(), QString());
            }});
}

bool SQLFileEditorEditorArea::slotGetSpecialColumns(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Special columns..."), CatalogRequest::TableName, nullptr,
            QT_TR_NOOP("Failed: request for Special Columns."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                // Asks for the columns that best identify a row. SQL_SCOPE_CURROW accepts an
                // identifier that holds only while the cursor is on the row, and SQL_NULLABLE lets
                // columns that can be null take part.
                return s->getSpecialColumns(SQL_BEST_ROWID, c, sc, n, SQL_SCOPE_CURROW, SQL_NULLABLE);
            }});
}

bool SQLFileEditorEditorArea::slotGetProcedures(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Procedures..."), CatalogRequest::NoName, QT_TR_NOOP("No procedures returned."),
            QT_TR_NOOP("Failed: request for procedures."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                return s->getProcedures(c, sc, n);
            }});
}

bool SQLFileEditorEditorArea::slotGetProcedureColumns(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Procedure columns..."), CatalogRequest::ProcedureName, nullptr,
            QT_TR_NOOP("Failed: request for Procedure columns."),
            [](OdixStatement* s, const QString& c, const QString& sc, const QString& n) {
                return s->getProcedureColumns(c, sc, n, QString());
            }});
}

bool SQLFileEditorEditorArea::slotGetTypeInfo(OdixStatement* pstatement)
{
    return doCatalogRequest(pstatement,
        {QT_TR_NOOP("Data types..."), CatalogRequest::NoName, nullptr,
            QT_TR_NOOP("Failed: request for data types."),
            [](OdixStatement* s, const QString&, const QString&, const QString&) {
                return s->getTypeInfo(SQL_ALL_TYPES);
            }});
}

void SQLFileEditorEditorArea::doReportResult(OdixStatement* pstatement, bool freeHandle)
{
    SQLLEN rowCount = 0;
    SQLSMALLINT columnCount = 0;
    // Both counts are fetched before the handle is freed, as they belong to the result that goes
    // with it.
    const SQLRETURN rowsResult = pstatement->getRowCount(&rowCount);
    const SQLRETURN colsResult = pstatement->getNumResultCols(&columnCount);
    if (freeHandle)
        pstatement->doFree(false, __FILE__, __LINE__);
    // A count that the driver refused is reported as -1, which tells it apart from a result with 0
    // rows.
    const int rows = rowsResult == SQL_SUCCESS || rowsResult == SQL_SUCCESS_WITH_INFO ? int(rowCount) : -1;
    const int cols = colsResult == SQL_SUCCESS || colsResult == SQL_SUCCESS_WITH_INFO ? int(columnCount) : -1;
    emit signalRows(rows);
    emit signalCols(cols);
    emit signalMessage(
        QStringLiteral("INFORMATION"), QStringLiteral("Rows: %1  Cols: %2").arg(rows).arg(cols));
}

void SQLFileEditorEditorArea::commonProcessSQL(OdixStatement* pstatement)
{
    // Catalog requests free the handle after the counts, while RealExecuteSQL leaves it as it is.
    doReportResult(pstatement, true);
}

// ---- direct execution ---------------------------------------------------------------------------

bool SQLFileEditorEditorArea::slotExecute(OdixStatement* pstatement)
{
    if (!pstatement)
        return false;
    // The text is that of the shown editor, so an entry of the history can be run again as it
    // stands.
    return ExecuteSQL(pstatement, getText());
}

bool SQLFileEditorEditorArea::slotExecuteSelected(OdixStatement* pstatement)
{
    if (!pstatement)
        return false;
    const QString selected = getSelectedText();
    if (selected.isEmpty()) {
        ModalSeam::warning(this, tr("Advanced SQL Editor"),
            tr("No SQL selected. Please select/highlight\nan SQL statement in the editor then\ntry again."));
        return false;
    }
    return ExecuteSQL(pstatement, selected);
}

bool SQLFileEditorEditorArea::ExecuteSQL(OdixStatement* pstatement, const QString& text)
{
    QStringList statements;
    splitSQL(text, statements);
    // The first failure ends the run. If the second of three statements fails, the first has taken
    // effect and is in the history, and the third is not tried.
    for (const QString& sql : std::as_const(statements)) {
        if (!RealExecuteSQL(pstatement, sql))
            return false;
    }
    return true;
}

bool SQLFileEditorEditorArea::RealExecuteSQL(OdixStatement* pstatement, const QString& sql)
{
    if (sql.isEmpty()) {
        emit signalMessage(QStringLiteral("ERROR"), tr("Failed: execute"));
        ModalSeam::critical(
            this, QStringLiteral("Farrowgate"), tr("You must enter some SQL before executing."));
        return false;
    }
    const SQLRETURN result = pstatement->slotExecute(sql, false);
    if (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO) {
        emit signalMessage(QStringLiteral("ERROR"), tr("Failed: execute"));
        return false;
    }
    emit signalMessage(QStringLiteral("INFORMATION"), tr("Execute ok... history entry made."));
    doReportResult(pstatement, false);
    // Reached only after success, so failed statements leave no entry. Each statement of a text
    // gets an entry of its own.
    addHistory(sql);
    return true;
}

// ---- statements ---------------------------------------------------------------------------------

int SQLFileEditorEditorArea::getRunSyntax() const
{
    // A syntax set explicitly (0 or above) wins. Otherwise the highlighting mode of the live
    // editor decides, also when a history entry is run.
    return runSyntax >= 0 ? runSyntax : SQLSplitter::getSyntax(editors.first()->highlight());
}

void SQLFileEditorEditorArea::splitSQL(const QString& text, QStringList& list)
{
    SQLSplitter::doSplit(text, list, getRunSyntax());
}

void SQLFileEditorEditorArea::parseSQL(const QString& text, std::list<SqlQuery>& queries)
{
    QStringList statements;
    splitSQL(text, statements);
    // The same syntax as in splitSQL, so that splitting and the search for placeholders agree on
    // how the text is read.
    const int syntax = getRunSyntax();
    for (const QString& statement : std::as_const(statements)) {
        SqlQuery query;
        query.sql = statement;
        // The user is asked for values only when the statement can take them and has placeholders.
        // Each such statement opens its own dialog, in the order of the text. A dialog that is not
        // accepted leaves the values unset, and the statement is queued all the same.
        if (SQLSplitter::getIsBindable(statement, syntax)) {
            const QStringList names = SQLSplitter::getPlaceholders(statement, syntax);
            if (!names.isEmpty()) {
                SQLVariables dialog(this);
                dialog.setPlaceholders(names);
                if (ModalSeam::exec(&dialog) == QDialog::Accepted)
                    query.values = dialog.getValues();
            }
        }
        queries.push_back(query);
    }
}

// ---- layout -------------------------------------------------------------------------------------

void SQLFileEditorEditorArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    doLayout();
}

void SQLFileEditorEditorArea::doLayout()
{
    const int w = width();
    const int h = height();
    // The slider takes the left 20 pixels over the full height; editor and bar share the rest. In
    // an area of 400 by 300 with a bar 30 high, the bar lies at (20, 270) with 380 by 30, and the
    // editor above it gets 380 by 270.
    historySlider->setGeometry(0, 0, kSliderWidth, h);
    int editorHeight = h;
    for (FGWButtonPrompt* bar : {findBar, replaceBar}) {
        // isHidden tells whether the bar itself was hidden. Unlike a test of isVisible, it gives
        // the right answer also while the window is not on screen yet.
        if (bar->isHidden())
            continue;
        const int barHeight = bar->sizeHint().height();
        editorHeight = h - barHeight;
        bar->setGeometry(kSliderWidth, editorHeight, w - kSliderWidth, barHeight);
    }
    // Hidden editors are left out; doShow gives them their place when their turn comes.
    getShownEditor()->setGeometry(kSliderWidth, 0, w - kSliderWidth, editorHeight);
}
