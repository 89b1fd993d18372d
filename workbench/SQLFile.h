// The model of one SQL script file (".sql") in the workspace tree: the script text, the name of
// the editor's highlight mode ("SQL" at first) and the editor font. It belongs to a connection, a
// project or the workspace, and opens its editor (SQLFileEditor) as a page of the document tab
// widget or as a window of an MDI area. When the file's connection is connected as the editor
// opens, the highlight mode follows the database's product name ("PG/SQL" for PostgreSQL ...).
//
// A file with the open-with-editor flag keeps its text only while its editor is open: it is read
// when the editor opens and dropped when it closes; a file without the flag keeps its text.
// Files are read in the encoding their bytes show (SQLTextFile) and written back in the encoding
// they were read in, mark included (a new file as UTF-8), replacing the old file only when all of
// it was written; a file that cannot be written is reported and
// stays modified. Closing the editor of a modified file asks "Save", "Lose Changes" or "Cancel";
// Escape cancels.
//
// The tree row is SQLListViewItemFile. find searches the name, the comment and each line of the
// stored text; going to a "Line" item opens the editor at that line.
#pragma once

#include "MVCModelFile.h"
#include "SQLTextFile.h"

#include <QFont>

class MVCContainer;
class SQLConnection;
class SQLFileEditor;

class SQLFile : public MVCModelFile
{
    Q_OBJECT
public:
    explicit SQLFile(MVCContainer* parent = nullptr, const char* name = nullptr);
    ~SQLFile() override;

    // Stores the text (and gives it to an open editor); emits signalChangedModification(false).
    virtual void setSQL(const QString& text);
    // Stores the highlight mode for the next opening of the editor; an open editor keeps its own.
    virtual void setHighlight(const QString& mode);
    // The text, first taken from an open editor.
    virtual QString getSQL();
    QPixmap getIcon() const override;
    // The nearest ancestor that is a connection (or a project), or null.
    virtual SQLConnection* getConnection() const;
    virtual SQLFileEditor* getSQLFileEditor() const;

    // The editor font; an open editor's text area gets it too.
    void setFont(const QFont& font) override;
    using MVCModel::setFont;
    // The editor font, first taken from an open editor when it differs.
    QFont getFont();
    // Also marks an open editor's text (so that a save leaves both unmodified).
    void setModified(bool modified) override;

    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    using MVCModel::getListViewItem;
    // Also titles the editor's page with the file's base name ("Untitled" for none).
    void setFileName(const QString& fileName) override;
    QString getFileSpec() const override;
    QString getFileExtension() const override;
    void doFindLoaded(
        FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text) override;
    void doValidateLoaded(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    bool doDataRead(const QString& fileName) override;
    bool doDataWrite(const QString& fileName) override;
    bool doDataClear() override;
    // Closing asks about a changed file only while its editor is open on the file (its row made
    // current in its tree); a file without the open-with-editor flag keeps its text instead.
    bool doAskClose(MVCClosePlan* plan) override;
    // The editor goes; a file read by its editor drops its text, so that the next opening reads
    // the file; a file never saved whose changes were thrown away is forgotten.
    bool doClose(const MVCClosePlan& plan) override;

public slots:
    void slotGoTo(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    bool slotOpenEditor() override;
    // The model's modified flag follows the editor's.
    virtual void slotChangedModificationEcho(bool modified);

signals:
    void signalNumRows(int nRows);
    void signalNumCols(int nCols);
    void signalChangedCanCopy(bool canCopy);
    void signalChangedPosition(int nLine, int nColumn);
    void signalChangedOverwriteMode(bool overwrite);

public:
    // The highlight mode of a connected database's product name; empty when none fits.
    static QString getHighlightOfProduct(const QString& productName);

private:
    // The title of the editor's page for the present file name.
    void doTitlePage();

    QString stringSQL;
    // The encoding the file was read in, for writing it back.
    SQLTextFile::Encoding fileEncoding = SQLTextFile::Utf8;
};
