// The upper half of the SQL editor window: the live text editor of the script, a history of the
// texts run, kept as read-only editors behind it, and a slider on the left that switches between
// them. It offers find and replace (a modal find dialog, then a bar of Next/Done or
// Replace/Skip/All/Done buttons under the editor), comment templates from the settings, file
// insertion, the catalog requests and a direct execution on a statement object, and it turns a
// script into the statements of a run, asking for bind values (splitSQL, parseSQL).
//
// Nearly every operation works on the shown editor; getIsModified asks the live editor, and
// getSQL, setSQL and setHighlight take an editor's index (0 the live editor, then the history,
// newest first). The editors come from the shared text-editor manager, whose overwrite mode and
// margins hold for every editor of the program; without a manager they are made directly and the
// shared settings report their defaults.
//
// The area keeps the position of the slider and the shown editor together: when the history
// grows while an older text is shown, that text stays shown.
#pragma once

#include "SqlQuery.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class FGWButtonPrompt;
class FGWSQLEditorAreaFind;
class OdixStatement;
class QSlider;

namespace hkwidgets {
class TextEditor;
class TextEditorManager;
} // namespace hkwidgets

class SQLFileEditorEditorArea : public QWidget
{
    Q_OBJECT
public:
    explicit SQLFileEditorEditorArea(QWidget* parent = nullptr, const char* name = nullptr);
    ~SQLFileEditorEditorArea() override;

    // False when there is no such editor; else sets its text, puts its cursor at the start and
    // marks it not modified.
    virtual bool setSQL(unsigned int index, const QString& text);
    virtual void setHighlight(unsigned int index, const QString& mode);
    virtual void setOverwriteMode(bool overwrite);
    // Moves the shown editor's cursor (line and column from 0) and gives it the focus.
    virtual void setCursorPos(int line, int column);
    // At least 2: the live editor and one history entry.
    virtual void setMaxRecentSQL(int n);
    virtual void setModified(bool modified);
    // A null text when there is no such editor.
    virtual QString getSQL(unsigned int index);
    virtual bool getLineNumbers();
    virtual bool getSelectionMargin();
    // The shown editor's selection, respectively whole text, trimmed at both ends.
    virtual QString getSelectedText();
    virtual QString getText();
    virtual bool getIsModified();
    virtual bool getIsReadOnly();
    virtual bool getCanCopy();
    virtual bool getHasSelection();
    virtual bool getIsOverwriteMode();
    // The cursor's line and column counted from 1.
    virtual int getLineNum();
    virtual int getColumnNum();
    // The index of the last line, counted from 0.
    virtual int getLineLastNum();
    virtual int getMaxRecentSQL();
    virtual QFont getFont();
    // The font of SQL editors that the preferences hold ("FontFamily" and "FontPoints" under
    // "/Farrowgate/SQLFileEditorEditorArea/Defaults/"); where they hold none, a fixed-width font
    // (the family "Monospace" at 10 points, the preferences' own defaults).
    static QFont getSettingsFont();
    // Gives the preferences' font to the shared editor manager: every open editor and every one
    // made from now on takes it.
    static void doApplySettingsFont();
    virtual void doInsertText(const QString& text);
    // Puts a text in front of the history, reusing the oldest entry once the history is full.
    virtual void addHistory(const QString& text);
    // Splits the text and appends one record per statement to `queries`; for a bindable
    // statement with placeholders the bind-variable dialog asks for the values (a cancelled
    // dialog queues the statement without values).
    virtual void parseSQL(const QString& text, std::list<SqlQuery>& queries);

    // The editors, the live one first; the one shown.
    QList<hkwidgets::TextEditor*> getEditors() const { return editors; }
    hkwidgets::TextEditor* getShownEditor() const;
    QSlider* getHistorySlider() const { return historySlider; }
    FGWSQLEditorAreaFind* getFindDialog() const { return findDialog; }
    FGWButtonPrompt* getFindBar() const { return findBar; }
    FGWButtonPrompt* getReplaceBar() const { return replaceBar; }

    // Runs each statement of the text directly on the statement object; false at the first that
    // fails.
    bool ExecuteSQL(OdixStatement* pstatement, const QString& text);
    bool RealExecuteSQL(OdixStatement* pstatement, const QString& sql);

public slots:
    virtual bool slotInsertFileComment();
    virtual bool slotInsertStatementComment();
    virtual bool slotInsertFile();
    virtual bool slotSetLineNumbers(bool b);
    virtual bool slotSetSelectionMargin(bool b);
    virtual bool slotCompleteWord();
    virtual bool slotPrint();
    virtual bool slotExecute(OdixStatement* pstatement);
    virtual bool slotExecuteSelected(OdixStatement* pstatement);
    virtual bool slotGetSchemas(OdixStatement* pstatement);
    virtual bool slotGetTables(OdixStatement* pstatement);
    virtual bool slotGetViews(OdixStatement* pstatement);
    virtual bool slotGetColumns(OdixStatement* pstatement);
    virtual bool slotGetIndexes(OdixStatement* pstatement);
    virtual bool slotGetPrimaryKey(OdixStatement* pstatement);
    virtual bool slotGetForeignKeys(OdixStatement* pstatement);
    virtual bool slotGetSpecialColumns(OdixStatement* pstatement);
    virtual bool slotGetProcedures(OdixStatement* pstatement);
    virtual bool slotGetProcedureColumns(OdixStatement* pstatement);
    virtual bool slotGetTypeInfo(OdixStatement* pstatement);
    virtual bool slotSetFont(QFont font);
    virtual bool slotFind();
    virtual bool slotFindNext();
    virtual bool slotReplace();
    virtual bool slotCut();
    virtual bool slotCopy();
    virtual bool slotPaste();
    virtual bool slotDelete();
    virtual bool slotIndent();
    virtual bool slotUnindent();
    virtual bool slotSelectAll(bool b);
    virtual void slotChangedEcho(int nWhatChanged);
    virtual void slotChangedOverwriteModeEcho();
    virtual void slotSelectionChangedEcho();
    virtual void slotCopyAvailableEcho(bool b);
    virtual void slotCursorPositionChangedEcho(int nPara, int nPos);
    virtual void slotModificationChangedEcho(bool b);
    virtual void slotGotoHistory(int nValue);
    // The buttons of the find bar (0 Next, else Done) and the replace bar (0 Replace, 1 Skip,
    // 2 All, else Done).
    virtual void slotFind(int nButton);
    virtual void slotReplace(int nButton);

public:
    // Reads a whole file (SQLTextFile); false, after a "Loading..." warning, when it cannot.
    virtual bool doLoadString(const QString& fileName, QString* text);
    virtual void doSaveState();
    virtual void doLoadState();
    // The comment pattern of the settings key with %AUTHOR%, %DATETIME%, %DATE% and %TIME% put in
    // (each at its first place); empty, after a warning message, when no pattern is set.
    virtual QString doComposeComment(const QString& key);
    // After a catalog call: reports the rows and columns and frees the statement's handle.
    virtual void commonProcessSQL(OdixStatement* pstatement);
    // The statements of a text, read with the syntax of the live editor's highlight mode.
    virtual void splitSQL(const QString& text, QStringList& list);
    // The syntax (SQLSplitter::Syntax, as the client of the connected product reads a script) in
    // which the statements of the next runs are split; -1: that of the editor's highlight mode.
    void setRunSyntax(int syntax) { runSyntax = syntax; }
    int getRunSyntax() const;

signals:
    void signalMessage(QString stringSeverity, QString stringMessage);
    void signalRows(int nRows);
    void signalCols(int nCols);
    void signalChangedModification(bool);
    void signalChangedCanCopy(bool);
    void signalChangedPosition(int nLine, int nColumn);
    void signalChangedOverwriteMode(bool);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CatalogRequest;
    bool doCatalogRequest(OdixStatement* pstatement, const CatalogRequest& request);
    hkwidgets::TextEditor* getNewEditor();
    // The search of the find dialog in the shown editor; a further one when `further`.
    bool doSearch(bool further);
    void doReplaceFound();
    // Shows the editor at `index` in place of the shown one.
    void doShow(int index);
    void doLayout();
    // Rows and columns of the statement's result, with their signals and message; the handle
    // is freed first when asked.
    void doReportResult(OdixStatement* pstatement, bool freeHandle);

    QSlider* historySlider = nullptr;
    int maxRecentSQL = 5;
    int currentEditor = 0;
    QList<hkwidgets::TextEditor*> editors;
    FGWSQLEditorAreaFind* findDialog = nullptr;
    FGWButtonPrompt* findBar = nullptr;
    FGWButtonPrompt* replaceBar = nullptr;
    int runSyntax = -1;
};
