/*
 * Builds the text editor on QScintilla: a document that editors can share, highlighting, a
 * modified state, printing, and a search that goes once round the text. The search keeps its state
 * in `round`: startRound notes the origin, searchRound runs to the end of the text and then from
 * the other end back to the origin, and slotModified moves the noted places along with edits. find
 * selects one match, while replaceAll goes through the whole round at once. Text is held as UTF-8,
 * so the positions and lengths exchanged with Scintilla count bytes, not characters.
 */
#include "TextEditor.h"

#include "FileWriter.h"
#include "HighlightLexer.h"
#include "ModalSeam.h"
#include "TextDocument.h"
#include "TextEditorManager.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciprinter.h>

#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPrintDialog>

namespace hkwidgets {

namespace {

// Scintilla's margin numbers; the width below them is in pixels.
const int kLineNumberMargin = 0;
const int kSelectionMargin = 1;
const int kSelectionMarginWidth = 14;

// Moves a place of the text along with an insertion or deletion at `position`. An insertion right
// at the place moves it only when `moveAtSame`.
void follow(long& place, bool insertion, long position, long length, bool moveAtSame)
{
    if (insertion) {
        if (position < place || (position == place && moveAtSame))
            place += length;
    } else if (position < place) {
        // A deletion that reaches across the place takes it back only to the deletion's start:
        // place 10 with 5 bytes deleted from 8 becomes 8, not 5.
        place -= qMin(length, place - position);
    }
}

} // namespace

TextEditor::TextEditor(QWidget* parent, TextEditorManager* m, TextDocument* shared)
    : QsciScintilla(parent)
    , manager(m)
{
    setUtf8(true);
    // Sharing takes over the text together with its undo history. When the sharing document's
    // editor is already gone, this editor starts with a document of its own.
    if (shared && shared->getEditor()) {
        setDocument(shared->getEditor()->QsciScintilla::document());
        doc = shared;
    } else {
        doc = new TextDocument(this);
    }
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginType(kSelectionMargin, SymbolMargin);
    setMarginSensitivity(kSelectionMargin, false);
    setMarginWidth(2, 0);
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(0xf2, 0xf5, 0xfa));
    setMarginsBackgroundColor(QColor(0xee, 0xee, 0xee));
    setMarginsForegroundColor(QColor(0x80, 0x80, 0x80));
    setBraceMatching(SloppyBraceMatch);
    setAutoCompletionUseSingle(AcusExplicit);
    setAutoCompletionCaseSensitivity(false);
    setAutoIndent(true);
    setTabWidth(4);
    setIndentationsUseTabs(false);
    trimKeyMap();
    // The horizontal scroll bar shows only when a line is wider than the view.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    // Tracking widens the scroll width from the 1 pixel set above as wider lines are displayed.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);

    // Listeners such as the undo manager need only the one signal, changed; its argument says what
    // kind of change it was.
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this]() { emit changed(ChangedCursor); });
    connect(this, &QsciScintilla::modificationChanged, this, [this]() { emit changed(ChangedModification); });
    connect(this, &QsciScintilla::textChanged, this, [this]() { emit changed(ChangedText); });
    connect(this, &QsciScintilla::selectionChanged, this, [this]() { emit changed(ChangedSelection); });
    connect(this, &QsciScintilla::linesChanged, this, &TextEditor::slotLinesChanged);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TextEditor::slotModified);

    if (manager) {
        QWidget::setFont(manager->font());
        setOverwriteMode(manager->overwriteMode());
        setLineNumberMarginVisible(manager->isLineNumberMarginVisible());
        setSelectionMarginVisible(manager->isSelectionMarginVisible());
    } else {
        QWidget::setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        setLineNumberMarginVisible(true);
        setSelectionMarginVisible(true);
    }
    // Needed even after the font was set above: a font equal to the present one raises no
    // FontChange event, and the styles would keep their own fonts.
    applyFont();
}

TextEditor::~TextEditor() = default;

void TextEditor::trimKeyMap()
{
    // Commands that change (or copy away) more than the user sees selected, or change a selection
    // in ways no menu offers: a key hit by mistake would alter the script, string literals
    // included, with nothing but Undo to tell. Ctrl+U is Unindent in the menus, not lower case.
    const QsciCommand::Command hidden[] = {QsciCommand::SelectionLowerCase, QsciCommand::SelectionUpperCase,
        QsciCommand::LineCut, QsciCommand::LineDelete, QsciCommand::LineCopy, QsciCommand::LineTranspose,
        QsciCommand::LineDuplicate, QsciCommand::SelectionDuplicate, QsciCommand::MoveSelectedLinesUp,
        QsciCommand::MoveSelectedLinesDown, QsciCommand::DeleteLineLeft, QsciCommand::DeleteLineRight};
    QsciCommandSet* commands = standardCommands();
    for (QsciCommand::Command id : hidden) {
        if (QsciCommand* command = commands->find(id)) {
            // A command can hold two keys, so both are cleared; the command itself stays in the
            // set.
            command->setKey(0);
            command->setAlternateKey(0);
        }
    }
}

TextEditorManager* TextEditor::getManager() const
{
    return manager.data();
}

TextDocument* TextEditor::document() const
{
    // A shared document belongs to the editor that made it and goes with it; this then returns
    // null.
    return doc.data();
}

void TextEditor::setHighlight(const QString& mode)
{
    stringHighlight = mode;
    HighlightLexer* old = lexer;
    lexer = nullptr;
    if (!mode.isEmpty()) {
        lexer = new HighlightLexer(mode, this);
    }
    setLexer(lexer);
    // The old lexer goes only after setLexer has moved the widget to the new one, or to none for
    // an empty mode. The new lexer has no editor font yet, hence applyFont.
    delete old;
    applyFont();
}

void TextEditor::setFont(const QFont& font)
{
    QWidget::setFont(font);
    applyFont();
}

void TextEditor::applyFont()
{
    if (bApplyingFont)
        return;
    // Stops a nested call, should setting a font below come back through changeEvent.
    bApplyingFont = true;
    const QFont f = font();
    if (lexer)
        lexer->setEditorFont(f);
    else
        QsciScintilla::setFont(f);
    setMarginsFont(f);
    // The number margin is measured in its font, so its width is worked out again.
    slotLinesChanged();
    bApplyingFont = false;
}

void TextEditor::changeEvent(QEvent* event)
{
    QsciScintilla::changeEvent(event);
    // Also catches a font that arrives from the parent widget or the application, not only one
    // given to setFont.
    if (event->type() == QEvent::FontChange)
        applyFont();
}

void TextEditor::setText(const QString& text)
{
    // No undo record of the replaced text: the history starts afresh anyway, and a large text
    // is not copied into it.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    QsciScintilla::setText(text);
    // Collecting again must be followed by emptying the buffer: older undo records hold positions
    // of the replaced text and would corrupt the new one.
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModifiedState(false);
    // The places of a running search belong to the old text.
    round.active = false;
}

void TextEditor::moveCursor(int line, int column)
{
    setCursorPosition(line, column);
    ensureCursorVisible();
}

int TextEditor::line() const
{
    int l = 0;
    int c = 0;
    getCursorPosition(&l, &c);
    return l;
}

int TextEditor::column() const
{
    int l = 0;
    int c = 0;
    getCursorPosition(&l, &c);
    return c;
}

bool TextEditor::isModified() const
{
    // QScintilla can only clear its modified state, not set it. The flag adds a "modified" without
    // an edit, and undoing back to the save point does not remove it.
    return bForcedModified || QsciScintilla::isModified();
}

void TextEditor::setModifiedState(bool modified)
{
    const bool was = isModified();
    // Set before QScintilla's state, so that a listener called from within setModified already
    // gets the new answer.
    bForcedModified = modified;
    if (!modified)
        QsciScintilla::setModified(false);
    if (was != isModified())
        emit modificationChanged(isModified());
}

void TextEditor::del()
{
    // Deletes the selection or, without one, the character behind the cursor.
    SendScintilla(SCI_CLEAR);
}

void TextEditor::indent()
{
    forEachSelectedLine([this](int l) { indent(l); });
}

void TextEditor::unindent()
{
    forEachSelectedLine([this](int l) { unindent(l); });
}

void TextEditor::forEachSelectedLine(const std::function<void(int)>& act)
{
    int lineFrom = line();
    int lineTo = lineFrom;
    if (hasSelectedText()) {
        int indexFrom = 0;
        int indexTo = 0;
        getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        if (indexTo == 0 && lineTo > lineFrom)
            --lineTo; // a selection that ends at a line's start leaves that line alone
    }
    // Groups the lines into one undo step. The range is fixed before the loop, so `act` must not
    // add or remove lines.
    beginUndoAction();
    for (int l = lineFrom; l <= lineTo; ++l)
        act(l);
    endUndoAction();
}

void TextEditor::insertLine(const QString& text, int line)
{
    if (line < 0)
        line = 0;
    if (line >= lines()) {
        const long length = SendScintilla(SCI_GETLENGTH);
        const bool needBreak = length > 0 && SendScintilla(SCI_GETCHARAT, length - 1) != '\n';
        const QByteArray bytes = ((needBreak ? QStringLiteral("\n") : QString()) + text).toUtf8();
        SendScintilla(SCI_INSERTTEXT, length, bytes.constData());
        return;
    }
    insertAt(text + QLatin1Char('\n'), line, 0);
}

void TextEditor::insertAtPlace(const QString& text, int line, int column)
{
    // The end of the text stands for any line outside it, a negative one included.
    long position = SendScintilla(SCI_GETLENGTH);
    if (line >= 0 && line < lines()) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        // The line's end position lies before its break, so a column that is too large cannot put
        // the text into the next line.
        position = qBound(start, long(positionFromLineIndex(line, qMax(0, column))), end);
    }
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    // Scintilla leaves a caret that stands exactly at the insertion in front of the new text, so
    // it is moved by hand. With a selection it is left alone, because SCI_GOTOPOS would drop the
    // selection.
    const bool moveCaret = caret == position && !hasSelectedText();
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_INSERTTEXT, position, bytes.constData());
    if (moveCaret)
        SendScintilla(SCI_GOTOPOS, position + long(bytes.size()));
}

void TextEditor::completeWord()
{
    // Since the constructor sets AcusExplicit, a single match is inserted at once, without a list.
    autoCompleteFromAll();
}

QsciPrinter* TextEditor::getPrinter()
{
    // Made on first use and then kept, so that the choices of one print dialog are there for the
    // next.
    if (!printer)
        printer.reset(new QsciPrinter(QPrinter::HighResolution));
    return printer.get();
}

bool TextEditor::print()
{
    QPrintDialog dialog(getPrinter(), this);
    if (ModalSeam::exec(&dialog) != QDialog::Accepted)
        return false;
    return printer->printRange(this) != 0;
}

bool TextEditor::saveAs(const QString& fileName, QString* message)
{
    // The modified state is left as it is, even after success; clearing it is up to the caller.
    return FileWriter::writeFile(fileName, text().toUtf8(), message);
}

long TextEditor::searchRange(const QByteArray& what, long from, long to, int flags)
{
    // With `from` greater than `to`, Scintilla searches backwards. The result is the match's
    // start, or -1; the target then covers the match, and callers read its end from there before
    // they set another target.
    SendScintilla(SCI_SETSEARCHFLAGS, flags);
    SendScintilla(SCI_SETTARGETSTART, from);
    SendScintilla(SCI_SETTARGETEND, to);
    return SendScintilla(SCI_SEARCHINTARGET, what.size(), what.constData());
}

void TextEditor::startRound(const QString& text, int flags, bool backwards)
{
    round = FindRound();
    round.active = true;
    round.backwards = backwards;
    round.text = text;
    round.flags = flags;
    // Starts at the near edge of the selection, so that a selected match is itself the first one
    // found.
    round.origin = SendScintilla(backwards ? SCI_GETSELECTIONEND : SCI_GETSELECTIONSTART);
    round.next = round.origin;
}

long TextEditor::searchRound(const QByteArray& what)
{
    const bool backwards = round.backwards;
    const long length = SendScintilla(SCI_GETLENGTH);
    long found = -1;
    // The first leg runs from `next` to the end of the text (its start, backwards). When it finds
    // nothing, the same call turns to the second leg, and later calls of the round go straight
    // there.
    if (!round.wrapped) {
        found = searchRange(what, round.next, backwards ? 0 : length, round.flags);
        if (found < 0) {
            round.wrapped = true;
            round.next = backwards ? length : 0;
        }
    }
    // With the origin at 10 and 3 bytes to find, the forward limit is 12: a match at 9 to 12 is
    // still seen. Backwards the limit is 8, which admits a match at 8 to 11.
    if (found < 0) {
        // The rest of the round: up to the place where it started, a match may reach across it.
        const long limit = backwards ? qMax(0L, round.origin - long(what.size()) + 1)
                                     : qMin(length, round.origin + long(what.size()) - 1);
        // Without this test a `next` already past the limit would turn the search round and find
        // earlier matches again.
        if (backwards ? round.next > limit : round.next < limit)
            found = searchRange(what, round.next, limit, round.flags);
        if (found >= 0) {
            const long end = SendScintilla(SCI_GETTARGETEND);
            // A match wholly on the first leg's side of the origin was that leg's to report,
            // whatever its length in bytes.
            if (backwards ? end <= round.origin : found >= round.origin)
                found = -1;
        }
    }
    // The round is over, so the next find begins a new one at the selection.
    if (found < 0)
        round.active = false;
    return found;
}

bool TextEditor::find(
    const QString& text, bool caseSensitive, bool wholeWords, bool continueSearch, bool backwards)
{
    if (text.isEmpty())
        return false;
    const int flags = (caseSensitive ? SCFIND_MATCHCASE : 0) | (wholeWords ? SCFIND_WHOLEWORD : 0);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    // Any change of text, options or direction starts a new round, as does a round that has run
    // out.
    const bool sameRound = continueSearch && round.active && round.text == text && round.flags == flags
        && round.backwards == backwards;
    if (!sameRound) {
        startRound(text, flags, backwards);
    } else if (caret != round.caret) {
        // The user moved the cursor: go on from there.
        round.next = SendScintilla(backwards ? SCI_GETSELECTIONSTART : SCI_GETSELECTIONEND);
        // On the second leg a cursor set beyond the origin must not carry the search into the part
        // already covered; it is held at the origin, where the round ends.
        if (round.wrapped)
            round.next = backwards ? qMax(round.next, round.origin) : qMin(round.next, round.origin);
    }

    const long found = searchRound(text.toUtf8());
    if (found < 0)
        return false;
    const long end = SendScintilla(SCI_GETTARGETEND);
    // The caret goes to the match's start, the side where a backward search continues.
    if (backwards)
        SendScintilla(SCI_SETSEL, end, found);
    else
        SendScintilla(SCI_SETSEL, found, end);
    SendScintilla(SCI_SCROLLCARET);
    // Going on behind the whole match keeps matches from overlapping: "aa" in "aaaa" is found at 0
    // and 2, not at 1.
    round.next = backwards ? found : end;
    // Remembered so that the next find can tell whether the user has moved the cursor since.
    round.caret = SendScintilla(SCI_GETCURRENTPOS);
    return true;
}

int TextEditor::replaceAll(
    const QString& text, const QString& replacement, bool caseSensitive, bool wholeWords, bool backwards)
{
    if (text.isEmpty() || isReadOnly())
        return 0;
    const int flags = (caseSensitive ? SCFIND_MATCHCASE : 0) | (wholeWords ? SCFIND_WHOLEWORD : 0);
    startRound(text, flags, backwards);
    const QByteArray what = text.toUtf8();
    const QByteArray with = replacement.toUtf8();
    const long added = long(with.size());
    const QByteArray before = bytes();

    // Each replacement takes the match's place in the document and the search goes on behind it
    // (before it, backwards), so that the text's gap moves once through it and the places of the
    // round follow the edits as they follow the user's. Every edit that the editor reports costs
    // its listeners a look at the whole text, and so would every step of an undo record per
    // match: the edits are made unreported and unrecorded, and their sum becomes one edit.
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    int count = 0;
    long caret = -1;
    for (long found = searchRound(what); found >= 0; found = searchRound(what)) {
        const long removed = SendScintilla(SCI_GETTARGETEND) - found;
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(with.size()), with.constData());
        // With the event mask at 0 slotModified hears nothing, so the origin is moved here, as a
        // deletion and then an insertion. With the origin at 20, a 3-byte match at 4 replaced by 5
        // bytes moves it to 17 and then to 22.
        follow(round.origin, false, found, removed, false);
        follow(round.origin, true, found, added, backwards);
        // The replacement itself is not searched; otherwise replacing "a" by "aa" would not end.
        round.next = backwards ? found : found + added;
        caret = found + added;
        ++count;
    }
    round.active = false;
    if (count > 0) {
        // The part that changed, from the first changed byte to the last, on whole characters.
        const QByteArray after = bytes();
        const char* was = before.constData();
        const char* now = after.constData();
        const long wasSize = long(before.size());
        const long nowSize = long(after.size());
        const long shorter = qMin(wasSize, nowSize);
        long head = 0;
        // Replacing "foo" by "fo" in "foo bar foo" gives a head of 2 and a tail of 1: the one edit
        // turns the 8 bytes "o bar fo" into the 6 bytes " bar f".
        while (head < shorter && was[head] == now[head])
            ++head;
        long tail = 0;
        // The bound keeps head and tail from overlapping: for "aaa" turned into "aa" the head is 2
        // and the tail must stay 0, or the lengths below would be negative.
        while (tail < shorter - head && was[wasSize - 1 - tail] == now[nowSize - 1 - tail])
            ++tail;
        // Finds UTF-8 continuation bytes. "é" (C3 A9) and "è" (C3 A8) share their first byte, so
        // the head would end inside the character; it steps back, and the tail shrinks likewise.
        auto inside = [was, wasSize](long at) { return at < wasSize && (uchar(was[at]) & 0xc0) == 0x80; };
        while (head > 0 && inside(head))
            --head;
        while (tail > 0 && inside(wasSize - tail))
            --tail;
        // Back to the text as it was, unheard; then the one recorded edit, heard.
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(head), nowSize - tail);
        // The older undo steps hold positions of the text before the replacements, so that text
        // must be back before recording resumes.
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(wasSize - tail - head), was + head);
        SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
        SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
        // Replacing the target is a deletion and an insertion; the group makes them one undo step.
        SendScintilla(SCI_BEGINUNDOACTION);
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(head), wasSize - tail);
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(nowSize - tail - head), now + head);
        SendScintilla(SCI_ENDUNDOACTION);
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(caret));
    }
    // Restores recording and events also when nothing was found; after a replacement this repeats
    // what is already set.
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    return count;
}

QByteArray TextEditor::bytes()
{
    // The result is a copy, since Scintilla's pointer holds only until the text next changes, and
    // replaceAll compares the texts of two moments.
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(text, length);
}

void TextEditor::slotModified(int position, int type, const char*, int length, int, int, int, int, int, int)
{
    const bool insertion = type & SC_MOD_INSERTTEXT;
    if (!round.active || !(insertion || (type & SC_MOD_DELETETEXT)))
        return;
    // Going forwards, text inserted exactly at the origin stays inside the round and text inserted
    // at `next` is skipped; backwards it is the mirror image. The caret place moves with typing,
    // so that typing alone does not count as moving the cursor.
    follow(round.origin, insertion, position, length, round.backwards);
    follow(round.next, insertion, position, length, !round.backwards);
    follow(round.caret, insertion, position, length, true);
}

void TextEditor::setLineNumberMarginVisible(bool visible)
{
    bLineNumbers = visible;
    slotLinesChanged();
}

void TextEditor::setSelectionMarginVisible(bool visible)
{
    setMarginWidth(kSelectionMargin, visible ? kSelectionMarginWidth : 0);
}

void TextEditor::slotLinesChanged()
{
    if (!bLineNumbers) {
        setMarginWidth(kLineNumberMargin, 0);
        return;
    }
    // One digit more than needed leaves some room, and the minimum of three keeps the width steady
    // in short texts: up to 999 lines measure "9999", 1000 lines "99999".
    const int digits = qMax(3, int(QString::number(lines()).size()));
    setMarginWidth(kLineNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

bool TextEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Typed text stays the editor's (an action's single-letter shortcut does not take it).
        // Any other key is left to the window's shortcuts: one that an enabled command holds
        // runs that command, and one that none holds comes back as a key press for the key map.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Digits typed on the keypad carry this modifier and count as typed text too. Qt's codes
        // for character keys lie below Key_Escape, those for function and cursor keys from there
        // on.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool typed = (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
            && key->key() < Qt::Key_Escape;
        if (!typed) {
            // An ignored override lets Qt try the shortcuts first. QScintilla's own handler is
            // passed over, as it would claim the keys in its key map.
            event->ignore();
            return true;
        }
    }
    return QsciScintilla::event(event);
}

void TextEditor::keyPressEvent(QKeyEvent* event)
{
    // Only the plain key switches the mode; with a modifier, Insert goes on to the key map. With a
    // manager the mode is switched there, where the constructor also reads it.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        if (manager)
            manager->setOverwriteMode(!manager->overwriteMode());
        else
            setOverwriteMode(!overwriteMode());
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

} // namespace hkwidgets
