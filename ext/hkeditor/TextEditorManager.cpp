/*
 * Makes the text editors and remembers them through guarded pointers, so that a change of a shared
 * setting reaches every one still alive. The setters for the mode and the margins store the value
 * first and then walk getEditors(). An editor made later gets the stored settings through the
 * manager handed to its constructor.
 */
#include "TextEditorManager.h"

#include "TextEditor.h"

#include <QFontDatabase>

namespace hkwidgets {

TextEditorManager::TextEditorManager(QObject* parent)
    : QObject(parent)
    , fontEditors(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{ }

TextEditorManager::~TextEditorManager() = default;

TextEditor* TextEditorManager::createEditor(QWidget* parent, TextDocument* document, const char* name)
{
    auto* editor = new TextEditor(parent, this, document);
    if (name)
        editor->setObjectName(QString::fromLatin1(name));
    // A QPointer turns null when its editor is deleted; dropping those entries here keeps the list
    // from growing with every editor closed.
    editors.removeAll(nullptr);
    editors.append(editor);
    return editor;
}

QList<TextEditor*> TextEditorManager::getEditors() const
{
    QList<TextEditor*> list;
    for (const QPointer<TextEditor>& e : editors) {
        if (e)
            list.append(e.data());
    }
    return list;
}

// Open editors keep the font they have; slotFont changes them as well.
void TextEditorManager::setFont(const QFont& font)
{
    fontEditors = font;
}

void TextEditorManager::slotFont(const QFont& font)
{
    fontEditors = font;
    for (TextEditor* e : getEditors())
        e->setFont(font);
}

void TextEditorManager::setOverwriteMode(bool overwrite)
{
    // Compared before the value is overwritten: the editors are set in either case, but the signal
    // goes out only for a real change.
    const bool changed = overwrite != bOverwrite;
    bOverwrite = overwrite;
    for (TextEditor* e : getEditors())
        e->setOverwriteMode(overwrite);
    if (changed)
        emit overwriteModeChanged();
}

void TextEditorManager::setLineNumberMarginVisible(bool visible)
{
    bLineNumbers = visible;
    for (TextEditor* e : getEditors())
        e->setLineNumberMarginVisible(visible);
}

void TextEditorManager::setSelectionMarginVisible(bool visible)
{
    bSelectionMargin = visible;
    for (TextEditor* e : getEditors())
        e->setSelectionMarginVisible(visible);
}

} // namespace hkwidgets
