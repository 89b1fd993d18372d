// The source-text editor of the system: QScintilla's editor with the SQL highlight modes
// (HighlightLexer), a line-number margin and a selection margin, find, word completion from the
// mode's words and the text, printing, saving and undo. An editor made by a TextEditorManager
// follows the manager's font, overwrite mode and margins; the Insert key switches the overwrite
// mode of every editor of that manager.
//
// Keys: typed text is the editor's; any other key goes first to the commands of the editor's
// window (the menus' shortcuts), and only a key that no enabled command holds comes to the
// editor's own key map. That map keeps moving, selecting, typing, deleting, the clipboard, undo
// and zoom, and has none of the commands that change text out of sight of the menus (case
// changes; cutting, deleting, copying, moving or doubling whole lines; deleting to a line's
// start or end).
//
// changed(int) reports what changed: ChangedCursor, ChangedModification, ChangedText or
// ChangedSelection.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QsciPrinter;

namespace hkwidgets {

class HighlightLexer;
class TextDocument;
class TextEditorManager;

class TextEditor : public QsciScintilla
{
    Q_OBJECT
public:
    enum ChangeKind
    {
        ChangedCursor = 0,
        ChangedModification = 1,
        ChangedText = 2,
        ChangedSelection = 3
    };

    // An editor under `parent`. With a manager it takes the manager's settings; with a document
    // it shows that document's text.
    explicit TextEditor(
        QWidget* parent, TextEditorManager* manager = nullptr, TextDocument* document = nullptr);
    ~TextEditor() override;

    TextEditorManager* getManager() const;
    TextDocument* document() const;

    // A highlight mode name (HighlightLexer); an empty name switches highlighting off.
    void setHighlight(const QString& mode);
    QString highlight() const { return stringHighlight; }
    HighlightLexer* getLexer() const { return lexer; }

    // The font of the text (of every style when highlighting); also QWidget::setFont.
    void setFont(const QFont& font);

    // Replaces the text, which counts as not modified; the undo history starts afresh.
    void setText(const QString& text) override;
    // Puts the cursor at a line and column (from 0) and scrolls it into view.
    void moveCursor(int line, int column);
    int line() const;
    int column() const;
    QString getSelectedText() const { return selectedText(); }

    bool isModified() const;
    void setModifiedState(bool modified);

    // Deletes the selection, or the character after the cursor.
    void del();
    // Indent or unindent the lines of the selection, or the cursor's line.
    using QsciScintilla::indent;
    using QsciScintilla::unindent;
    void indent();
    void unindent();
    // Inserts `text` as a line of its own before line `line` (at the end when past it).
    void insertLine(const QString& text, int line);
    // Inserts at a place; the cursor moves behind the text when it stood there (TextDocument).
    void insertAtPlace(const QString& text, int line, int column);
    // Completes the word before the cursor from the mode's words and the words of the text.
    void completeWord();
    // Asks for a printer and prints the text; false when cancelled or not printed. The printer
    // keeps its settings from one print to the next.
    bool print();
    QsciPrinter* getPrinter();
    // Writes the whole text as UTF-8; the file is replaced only when all of it was written
    // (FileWriter), and otherwise `*message` (when given) tells why.
    bool saveAs(const QString& fileName, QString* message = nullptr);

    // Searches plain text and selects the match. A new search (`continueSearch` false) starts at
    // the selection (or the cursor) and goes round the end of the text once, back to where it
    // started; a further search goes on from the last match, or from the cursor when the user
    // moved it, within that same round, so that replacing every match ends. False when nothing
    // (more) is found.
    bool find(const QString& text, bool caseSensitive, bool wholeWords, bool continueSearch, bool backwards);
    // Replaces, literally, every match that a new search of `text` meets in its round (as find
    // goes on after each replacement, so that a replacement is never searched again), in one
    // pass over the text, as one undo step; the cursor ends behind the last replacement.
    // Returns the number of matches replaced (none in a read-only editor).
    int replaceAll(const QString& text, const QString& replacement, bool caseSensitive, bool wholeWords,
        bool backwards);

    // The margins that the manager switches for every editor.
    void setLineNumberMarginVisible(bool visible);
    void setSelectionMarginVisible(bool visible);

signals:
    void changed(int whatChanged);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void slotModified(int position, int type, const char* text, int length, int linesAdded, int line,
        int foldNow, int foldPrev, int token, int annotationLines);
    void slotLinesChanged();

private:
    void applyFont();
    // Runs `act` on each line of the selection, or on the cursor's line, as one undo step.
    void forEachSelectedLine(const std::function<void(int)>& act);
    long searchRange(const QByteArray& what, long from, long to, int flags);
    // Starts the round of a new search from the selection.
    void startRound(const QString& text, int flags, bool backwards);
    // The next match of the round from its place on (the target then holds it), or -1 when the
    // round is over.
    long searchRound(const QByteArray& what);
    // The document's UTF-8 bytes.
    QByteArray bytes();
    // Takes the built-in commands that change text behind the menus' backs out of the key map.
    void trimKeyMap();

    QPointer<TextEditorManager> manager;
    QPointer<TextDocument> doc;
    HighlightLexer* lexer = nullptr;
    std::unique_ptr<QsciPrinter> printer;
    QString stringHighlight;
    bool bForcedModified = false;
    bool bLineNumbers = true;
    bool bApplyingFont = false;

    // The round of the present search: where it started, where it goes on, where it left the
    // cursor, and whether it has passed the end of the text. Edits move the places with the text.
    struct FindRound
    {
        bool active = false;
        bool wrapped = false;
        bool backwards = false;
        long origin = 0;
        long next = 0;
        long caret = 0;
        QString text;
        int flags = 0;
    } round;
};

} // namespace hkwidgets
