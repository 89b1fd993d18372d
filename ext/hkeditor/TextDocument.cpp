/*
 * Passes the document's operations on to the editor that made it and keeps no text itself. That
 * editor is the parent, held by a guarded pointer: once it is gone, queries answer false, 0 or an
 * empty string, and changes do nothing.
 */
#include "TextDocument.h"

#include "TextEditor.h"

namespace hkwidgets {

TextDocument::TextDocument(TextEditor* e)
    : QObject(e)
    , editor(e)
{ }

bool TextDocument::isModified() const
{
    return editor && editor->isModified();
}

void TextDocument::documentChanged(bool modified)
{
    if (editor)
        editor->setModifiedState(modified);
}

int TextDocument::lastLine() const
{
    return editor ? qMax(0, editor->lines() - 1) : 0;
}

void TextDocument::insert(const QString& text, int line, int column)
{
    if (editor)
        editor->insertAtPlace(text, line, column);
}

void TextDocument::selectionCommand(int command)
{
    if (!editor)
        return;
    switch (command) {
    case SelectionAll:
        editor->selectAll(true);
        break;
    case SelectionNone:
        editor->selectAll(false);
        break;
    case SelectionRemove:
        editor->removeSelectedText();
        break;
    default:
        break;
    }
}

QString TextDocument::text() const
{
    return editor ? editor->text() : QString();
}

} // namespace hkwidgets
