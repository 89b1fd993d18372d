#include "SQLFileEditor.h"

#include "SQLFile.h"
#include "SQLFileEditorEditorArea.h"
#include "TextDocument.h"
#include "TextEditor.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The window icon: a sheet of script with a database drum.
const char* const xpmSQLEditor16x16[] = {
    "16 16 6 1",
    ". c None",
    "a c #4a5a78",
    "b c #ffffff",
    "c c #9aa8c4",
    "d c #2f6fb0",
    "e c #cfe0f5",
    "..aaaaaaaaa.....",
    "..abbbbbbba.....",
    "..abcccccba.....",
    "..abbbbbbba.....",
    "..abcccbbba.....",
    "..abbbbbbba.....",
    "..abccccdddd....",
    "..abbbbdeeeed...",
    "..abccbddddddd..",
    "..abbbbdeeeeed..",
    "..aaaaadddddd...",
    ".......deeeeed..",
    ".......dddddd...",
    ".......deeeeed..",
    "........ddddd...",
    "................",
};

} // namespace

SQLFileEditor::SQLFileEditor(SQLFile* file, QWidget* parent, const char* name, Qt::WindowFlags flags)
    : MVCEditor(file, parent, name, flags)
    , sqlFile(file)
{
    doInit();
}

SQLFileEditor::~SQLFileEditor()
{
    delete editorArea;
}

void SQLFileEditor::doInit()
{
    numRows = 0;
    numCols = 0;
    setWindowIcon(QIcon(QPixmap(xpmSQLEditor16x16)));
    setWindowTitle(sqlFile ? sqlFile->getFileName() : QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);
    editorArea = new SQLFileEditorEditorArea(splitter, "editorArea");
    editorArea->setWhatsThis(tr("this is where you review and edit your SQL statement(s)"));
    editorArea->setToolTip(QStringLiteral("edit your SQL here and then Run or Run Selected"));
    splitter->addWidget(editorArea);
    splitter->setStretchFactor(0, 0);
    setFocusProxy(editorArea);

    connect(editorArea, &SQLFileEditorEditorArea::signalMessage, this, &SQLFileEditor::signalMessage);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedModification, this,
        &SQLFileEditor::signalChangedModification);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedCanCopy, this,
        &SQLFileEditor::signalChangedCanCopy);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedPosition, this,
        &SQLFileEditor::signalChangedPosition);
    connect(editorArea, &SQLFileEditorEditorArea::signalChangedOverwriteMode, this,
        &SQLFileEditor::signalChangedOverwriteMode);
    connect(editorArea, &SQLFileEditorEditorArea::signalRows, this, &SQLFileEditor::slotNumRowsEcho);
    connect(editorArea, &SQLFileEditorEditorArea::signalCols, this, &SQLFileEditor::slotNumColsEcho);

    setMinimumSize(50, 50);
    setMaximumSize(32767, 32767);
    doLoadState();
}

void SQLFileEditor::doLoadState()
{ }

void SQLFileEditor::doSaveState()
{ }

void SQLFileEditor::setSQL(const QString& text)
{
    setSQL(0, text);
}

bool SQLFileEditor::setSQL(int index, const QString& text)
{
    editorArea->setSQL(unsigned(index), text);
    return true;
}

void SQLFileEditor::setHighlight(const QString& mode)
{
    editorArea->setHighlight(0, mode);
}

void SQLFileEditor::setCursorPos(int line, int column)
{
    editorArea->setCursorPos(line, column);
}

QString SQLFileEditor::getSQL(int index)
{
    return editorArea->getSQL(unsigned(index));
}

bool SQLFileEditor::getIsModified()
{
    return editorArea->getIsModified();
}

void SQLFileEditor::setModified(bool modified)
{
    editorArea->getEditors().first()->document()->documentChanged(modified);
}

QFont SQLFileEditor::getFont()
{
    return editorArea->getFont();
}

SQLConnection* SQLFileEditor::getConnection() const
{
    return sqlFile ? sqlFile->getConnection() : nullptr;
}

bool SQLFileEditor::slotFont(const QFont& font)
{
    if (sqlFile)
        sqlFile->setFont(font);
    return true;
}

void SQLFileEditor::slotNumRowsEcho(int nRows)
{
    numRows = nRows;
    emit signalNumRows(nRows);
}

void SQLFileEditor::slotNumColsEcho(int nCols)
{
    numCols = nCols;
    emit signalNumCols(nCols);
}
