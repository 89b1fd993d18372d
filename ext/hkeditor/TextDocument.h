// The text of a text editor seen as a document: its modified state, its last line, inserting at a
// place and the commands on its selection. Every editor has one (TextEditor::document()); an
// editor created on another editor's document shows and edits the same text, and the document's
// operations then act through the editor that made it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace hkwidgets {

class TextEditor;

class TextDocument : public QObject
{
    Q_OBJECT
public:
    enum SelectionCommand
    {
        SelectionAll = 0, // select the whole text
        SelectionNone = 1, // clear the selection
        SelectionRemove = 2 // delete the selected text
    };

    explicit TextDocument(TextEditor* editor);

    TextEditor* getEditor() const { return editor.data(); }

    bool isModified() const;
    // Marks the text modified or not; false also makes the present text the unmodified one.
    void documentChanged(bool modified);
    // The index of the last line, counted from 0.
    int lastLine() const;
    // Inserts at a line and column (both from 0; a place past the end of a line inserts at its
    // end, past the last line at the end of the text). When the cursor stood at that place it
    // moves behind the inserted text, as when typing.
    void insert(const QString& text, int line, int column);
    void selectionCommand(int command);
    QString text() const;

private:
    QPointer<TextEditor> editor;
};

} // namespace hkwidgets
