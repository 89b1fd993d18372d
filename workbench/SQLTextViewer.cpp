/*
 * Builds a window around one text editor that the constructor fills; saving later passes the
 * chosen file name to that same editor, so this class keeps no second copy of the text.
 */
#include "SQLTextViewer.h"

#include "FGWTextEditorManager.h"
#include "ModalSeam.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QGridLayout>
#include <QGroupBox>

SQLTextViewer::SQLTextViewer(QWidget* parent, const QString& text, const QString& highlightingMode)
    : SQLFieldEditor(parent)
{
    setWindowTitle(QStringLiteral("Text Viewer"));
    auto* layout = new QGridLayout(objectFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The editor is created for "sql" whatever the caller passes; highlightingMode takes effect
    // only through setHighlight below.
    editor = FGWTextEditorManager::manager()->createEditor(objectFrame, nullptr, "sql");
    layout->addWidget(editor, 0, 0);
    editor->setHighlight(highlightingMode);
    editor->setText(text);
    // Comes after setText so that the position applies to the loaded text and a long value shows
    // from its start.
    editor->moveCursor(0, 0);
    editor->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void SQLTextViewer::saveObject()
{
    // Each entry but the last ends in ";;", Qt's separator between file filters, so one added
    // after "All Files" would need it there too.
    const QStringList filters {QStringLiteral("SQL Scrips (*.sql; *.SQL);;"),
        QStringLiteral("C++ Files (*.cpp; *.C; *.cxx; *.cc; *.h; *.H);;"),
        QStringLiteral("Resource Files (*.ui; *.rc);;"), QStringLiteral("Web Files (*.html; *.htm; *.xml);;"),
        QStringLiteral("PHP Files (*.PHP; *.PHP3; *.php; *.php3; *.phtml; *.PHTML; *.inc; *.INC);;"),
        QStringLiteral("All Files (*)")};
    QString kind;
    const QString name = getSaveName(tr("Save text"), filters, &kind);
    // Without a name the save ends silently, before the editor is asked to write.
    if (name.isEmpty())
        return;
    QString message;
    if (!editor->saveAs(name, &message))
        ModalSeam::critical(
            this, QStringLiteral("Error:"), QStringLiteral("Text can not be saved! \n\n") + message);
}
