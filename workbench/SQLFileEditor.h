// The editor window of one SQL file: a model/view editor that the file opens as a page of the
// document tab widget (or a window of an MDI area). A vertical splitter holds the editing area
// (SQLFileEditorEditorArea); the window hands its operations to the area and passes the area's
// state on as its own signals. Closing the window asks the file (SQLFile::slotCloseEditor).
//
// The splitter leaves room below the editing area for the result widgets of a run.
#pragma once

#include "MVCEditor.h"

#include <QFont>
#include <QString>

class QSplitter;
class SQLConnection;
class SQLFile;
class SQLFileEditorEditorArea;

class SQLFileEditor : public MVCEditor
{
    Q_OBJECT
public:
    SQLFileEditor(SQLFile* file, QWidget* parent = nullptr, const char* name = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~SQLFileEditor() override;

    virtual void setSQL(const QString& text);
    virtual bool setSQL(int index, const QString& text);
    virtual void setHighlight(const QString& mode);
    virtual void setCursorPos(int line, int column);
    virtual SQLFileEditorEditorArea* getEditorArea() const { return editorArea; }
    virtual QString getSQL(int index);
    virtual bool getIsModified();
    // Marks the live editor's text modified or not.
    virtual void setModified(bool modified);
    // The font of the text that the editing area shows.
    virtual QFont getFont();
    virtual SQLFile* getFile() const { return sqlFile; }
    // The file's connection, or null.
    virtual SQLConnection* getConnection() const;
    virtual int getNumRows() const { return numRows; }
    virtual int getNumCols() const { return numCols; }
    QSplitter* getSplitter() const { return splitter; }

public slots:
    // The file's setFont, which hands the font on to this window.
    virtual bool slotFont(const QFont& font);
    virtual void slotNumRowsEcho(int nRows);
    virtual void slotNumColsEcho(int nCols);

public:
    virtual void doInit();
    virtual void doLoadState();
    virtual void doSaveState();

signals:
    void signalMessage(QString stringSeverity, QString stringMessage);
    void signalNumRows(int nRows);
    void signalNumCols(int nCols);
    void signalChangedModification(bool);
    void signalChangedCanCopy(bool);
    void signalChangedPosition(int nLine, int nColumn);
    void signalChangedOverwriteMode(bool);

private:
    SQLFile* sqlFile;
    QSplitter* splitter = nullptr;
    SQLFileEditorEditorArea* editorArea = nullptr;
    int numRows = 0;
    int numCols = 0;
};
