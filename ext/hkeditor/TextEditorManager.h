// Makes the text editors of the program and keeps what they share: the font of new editors, the
// overwrite mode and whether the line-number and selection margins show. Changing the overwrite
// mode or a margin changes it in every editor the manager made; slotFont gives every editor a
// new font. The widget library hands out the program's one manager (FGWTextEditorManager).
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace hkwidgets {

class TextDocument;
class TextEditor;

class TextEditorManager : public QObject
{
    Q_OBJECT
public:
    explicit TextEditorManager(QObject* parent = nullptr);
    ~TextEditorManager() override;

    // A new editor under `parent` with the shared settings; with a document it shows that text.
    TextEditor* createEditor(QWidget* parent, TextDocument* document = nullptr, const char* name = nullptr);
    // The editors made and not yet deleted, in the order they were made.
    QList<TextEditor*> getEditors() const;

    // The font that editors made from now on start with.
    QFont font() const { return fontEditors; }
    void setFont(const QFont& font);

    bool overwriteMode() const { return bOverwrite; }
    void setOverwriteMode(bool overwrite);
    bool isLineNumberMarginVisible() const { return bLineNumbers; }
    void setLineNumberMarginVisible(bool visible);
    bool isSelectionMarginVisible() const { return bSelectionMargin; }
    void setSelectionMarginVisible(bool visible);

public slots:
    // The font of new editors and of every open one.
    void slotFont(const QFont& font);

signals:
    void overwriteModeChanged();

private:
    QList<QPointer<TextEditor>> editors;
    QFont fontEditors;
    bool bOverwrite = false;
    bool bLineNumbers = true;
    bool bSelectionMargin = true;
};

} // namespace hkwidgets
