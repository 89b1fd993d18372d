// The text editor: highlight modes per dialect, the settings its manager shares, the document
// operations, find, completion, printing, saving, and the undo manager across editors and
// documents.
#include "FGWTextEditorManager.h"
#include "HighlightLexer.h"
#include "ModalSeam.h"
#include "QtUndoManager.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "TextEditorManager.h"
#include "VtTest.h"

#include <Qsci/qsciprinter.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoGroup>
#include <QUndoStack>

using hkwidgets::HighlightLexer;
using hkwidgets::TextDocument;
using hkwidgets::TextEditor;
using hkwidgets::TextEditorManager;

namespace {

// The lexer style at the first occurrence of `word` in the editor's text.
int styleOf(TextEditor* e, const QString& word)
{
    // Scintilla styles text lazily, as it is drawn, and most editors here are not shown. Colouring
    // from 0 to -1, the end of the text, styles all of it at once, so that the style read below is
    // the lexer's and not the initial 0.
    e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const int index = e->text().indexOf(word);
    // A word that is not in the text gives -1, which is no lexer style, so a mistyped test row
    // fails its comparison instead of reading the style at some other place.
    if (index < 0)
        return -1;
    // Scintilla's positions count UTF-8 bytes, while indexOf counts UTF-16 units, so the text
    // before the word is converted and its bytes counted. For a word behind "Grü" the index is 3
    // and the position 4.
    const long position = e->text().left(index).toUtf8().size();
    return int(e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)position));
}

QString selection(TextEditor* e)
{
    return e->selectedText();
}

// The byte offset of the current selection's start.
long selectionStart(TextEditor* e)
{
    // Scintilla gives the lower end of the selection here, whichever end the caret is at, so
    // forward and backward searches can be compared alike. The texts searched with it are ASCII,
    // where byte and character offsets are the same.
    return e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
}

// An undo command whose effect can be read from outside: QUndoStack::push calls redo at once, so
// the counter goes from 0 to 1 on the push and back to 0 on undo. It shows whether an Undo went to
// the stack or to a text editor.
class NoteCommand : public QUndoCommand
{
public:
    explicit NoteCommand(int* counter)
        : value(counter)
    { }
    void redo() override { ++*value; }
    void undo() override { --*value; }

private:
    // Borrowed from the test. The destructor does not touch it, but redo and undo write through
    // it, so the counter must exist whenever the stack is used.
    int* value;
};

// A window with a view that takes the focus (an associated view of the undo manager) beside a
// text editor, shown and active.
struct ViewBesideEditor
{
    // Must stay the first member: the initialisers of the view and the editor take it as their
    // parent. The window owns both and deletes them when it goes, so the raw pointers below need
    // no delete.
    QWidget window;
    QWidget* view = new QWidget(&window);
    TextEditor* editor = new TextEditor(&window);

    // Returns whether the window became active in time. A widget gets the keyboard focus only in
    // an active window, so a test must check the result before it relies on setFocus.
    bool show()
    {
        // A plain QWidget has no focus policy and would be passed over by Tab and clicks; the text
        // editor beside it is no such plain widget.
        view->setFocusPolicy(Qt::StrongFocus);
        window.resize(400, 300);
        view->setGeometry(0, 0, 100, 100);
        editor->setGeometry(100, 0, 300, 300);
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once for each row
// of its "_data" partner. The editors are made afresh in each test, but the undo manager, the
// widget library's shared editor manager and the clipboard belong to the whole process, so a test
// that registers something with the first two must take it back before its locals go.
class TestHkEditor : public QObject
{
    Q_OBJECT

private slots:
    void modeNames()
    {
        // The whole list is compared, so a mode that is added, dropped or moved fails here. A name
        // outside the list, such as COBOL below, is mapped to the standard "SQL".
        QCOMPARE(HighlightLexer::getModes(),
            QStringList({"SQL", "PL/SQL", "DB2/SQL", "MSS/SQL", "SB/SQL", "MY/SQL", "PG/SQL", "FB/SQL"}));
        QCOMPARE(HighlightLexer::getKnownMode(QStringLiteral("PG/SQL")), QStringLiteral("PG/SQL"));
        QCOMPARE(HighlightLexer::getKnownMode(QStringLiteral("COBOL")), QStringLiteral("SQL"));
    }

    void highlightPerDialect_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("style");
        // The styles are copied into int variables because a value streamed into a row must have
        // exactly the type of its column, and the lexer's enumerators are not of type int. The
        // rows that name an enumerator directly cast it for the same reason.
        const int keyword = QsciLexerSQL::Keyword;
        // The modes keep their words in separate keyword sets, so types and functions get styles
        // of their own: set 5 for types and set 6 for functions.
        const int type = QsciLexerSQL::KeywordSet5;
        const int function = QsciLexerSQL::KeywordSet6;
        const int identifier = QsciLexerSQL::Identifier;
        QTest::newRow("standard keyword") << "SQL"
                                          << "SELECT a FROM t"
                                          << "FROM" << keyword;
        QTest::newRow("standard type") << "SQL"
                                       << "cast(a as varchar(3))"
                                       << "varchar" << type;
        QTest::newRow("standard function") << "SQL"
                                           << "select count(*) from t"
                                           << "count" << function;
        QTest::newRow("pg type in pg") << "PG/SQL"
                                       << "create table t (d jsonb)"
                                       << "jsonb" << type;
        // The counterpart of the row before: the same text in another mode leaves jsonb a plain
        // identifier, which shows that the word lists belong to their dialect and do not leak into
        // the standard one. The nvl rows do the same for Oracle and MySQL.
        QTest::newRow("pg type elsewhere") << "SQL"
                                           << "create table t (d jsonb)"
                                           << "jsonb" << identifier;
        QTest::newRow("pg keyword") << "PG/SQL"
                                    << "insert into t values (1) returning id"
                                    << "returning" << keyword;
        QTest::newRow("oracle type") << "PL/SQL"
                                     << "create table t (n varchar2(9))"
                                     << "varchar2" << type;
        QTest::newRow("oracle function") << "PL/SQL"
                                         << "select nvl(a, 0) from dual"
                                         << "nvl" << function;
        QTest::newRow("oracle word in mysql") << "MY/SQL"
                                              << "select nvl(a, 0) from t"
                                              << "nvl" << identifier;
        QTest::newRow("mysql keyword") << "MY/SQL"
                                       << "show tables"
                                       << "show" << keyword;
        // The style is read at the first letter of "note", inside the comment and not at the hash
        // sign, so the row checks that the comment style runs on behind the sign.
        QTest::newRow("mysql hash comment") << "MY/SQL"
                                            << "select 1 # note\n"
                                            << "note" << int(QsciLexerSQL::CommentLineHash);
        // The word starts behind the opening back quote and holds a blank; its style shows that
        // the quoted name is taken as a quoted identifier and not as plain words.
        QTest::newRow("mysql back quotes") << "MY/SQL"
                                           << "select `my col` from t"
                                           << "my col" << int(QsciLexerSQL::QuotedIdentifier);
        QTest::newRow("sql server type") << "MSS/SQL"
                                         << "declare @u uniqueidentifier"
                                         << "uniqueidentifier" << type;
        QTest::newRow("sql server keyword") << "MSS/SQL"
                                            << "select top 5 * from t"
                                            << "top" << keyword;
        QTest::newRow("db2 type") << "DB2/SQL"
                                  << "create table t (g vargraphic(9))"
                                  << "vargraphic" << type;
        QTest::newRow("firebird keyword") << "FB/SQL"
                                          << "create generator g"
                                          << "generator" << keyword;
        QTest::newRow("sqlbase function") << "SB/SQL"
                                          << "select @now from t"
                                          << "now" << identifier;
        // A keyword inside quotes belongs to the string. The search finds the quoted word, which
        // comes before the real FROM in the text.
        QTest::newRow("string") << "SQL"
                                << "select 'from' from t"
                                << "'from'" << int(QsciLexerSQL::SingleQuotedString);
        QTest::newRow("line comment") << "SQL"
                                      << "select 1 -- from\n"
                                      << "-- from" << int(QsciLexerSQL::CommentLine);
        // An unknown mode is styled like the standard one, yet the editor keeps the name it was
        // given: the test compares highlight() with "NOSUCH" too, not with "SQL".
        QTest::newRow("unknown mode as standard") << "NOSUCH"
                                                  << "select 1"
                                                  << "select" << keyword;
    }

    void highlightPerDialect()
    {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, style);
        // No manager and no parent are needed for highlighting: an editor on the stack is enough,
        // and the mode is set before the text comes in.
        TextEditor e(nullptr);
        e.setHighlight(mode);
        e.setText(text);
        QCOMPARE(e.highlight(), mode);
        QCOMPARE(styleOf(&e, word), style);
    }

    // An empty mode takes the lexer away altogether, unlike an unknown mode, which gets the
    // standard one. The mode is set to SQL first, so that there is a lexer to remove.
    void emptyModeSwitchesHighlightingOff()
    {
        TextEditor e(nullptr);
        e.setHighlight(QStringLiteral("SQL"));
        QVERIFY(e.getLexer());
        e.setHighlight(QString());
        QVERIFY(!e.getLexer());
        e.setText(QStringLiteral("select 1"));
        // 0 is Scintilla's default style, which text has without a lexer. Had the word not been
        // found, styleOf would have given -1.
        QCOMPARE(styleOf(&e, QStringLiteral("select")), 0);
    }

    void managerSharesOverwriteModeAndMargins()
    {
        // The manager is declared before the parent widget, so the parent and the editors it owns
        // are destroyed while the manager still exists.
        TextEditorManager m;
        QWidget parent;
        TextEditor* a = m.createEditor(&parent, nullptr, "a");
        TextEditor* b = m.createEditor(&parent);
        QCOMPARE(a->objectName(), QStringLiteral("a"));
        // The list keeps the order in which the editors were made.
        QCOMPARE(m.getEditors(), QList<TextEditor*>({a, b}));
        QSignalSpy spy(&m, &TextEditorManager::overwriteModeChanged);
        m.setOverwriteMode(true);
        QVERIFY(a->overwriteMode());
        QVERIFY(b->overwriteMode());
        // One change of the mode gives one signal, although it was passed on to two editors. An
        // editor that reported the change back as a new one would raise the count.
        QCOMPARE(spy.size(), 1);
        // The Insert key in one editor switches every editor back.
        QTest::keyClick(b, Qt::Key_Insert);
        // The key was pressed in b, so the change has to travel from the editor to the manager and
        // from there to a; the second signal is the manager's for this change.
        QVERIFY(!m.overwriteMode());
        QVERIFY(!a->overwriteMode());
        QCOMPARE(spy.size(), 2);

        // Margin 0 holds the line numbers and margin 1 is the selection margin. A width of 0 is
        // how a hidden margin shows in the editor.
        QVERIFY(a->marginWidth(0) > 0);
        QVERIFY(a->marginWidth(1) > 0);
        m.setLineNumberMarginVisible(false);
        m.setSelectionMarginVisible(false);
        QCOMPARE(a->marginWidth(0), 0);
        QCOMPARE(b->marginWidth(1), 0);
        QVERIFY(!m.isLineNumberMarginVisible());
        // An editor made while the margins are hidden must start with the manager's present
        // settings, not with its own defaults, and must still follow later changes.
        TextEditor* c = m.createEditor(&parent);
        QCOMPARE(c->marginWidth(0), 0);
        QCOMPARE(c->marginWidth(1), 0);
        m.setLineNumberMarginVisible(true);
        QVERIFY(c->marginWidth(0) > 0);
        // The manager has to drop an editor that is deleted from outside; otherwise its list would
        // hold a dangling pointer, and the next shared setting would be sent to it.
        delete b;
        QCOMPARE(m.getEditors(), QList<TextEditor*>({a, c}));
    }

    void managerFonts()
    {
        // Two ways of setting a font are told apart: setFont is for editors made later, while
        // slotFont also reaches those that exist. So a misses the 17 point font but takes the 8
        // point one together with b.
        TextEditorManager m;
        QWidget parent;
        TextEditor* a = m.createEditor(&parent);
        a->setHighlight(QStringLiteral("SQL"));
        QFont big(QStringLiteral("DejaVu Sans Mono"), 17);
        m.setFont(big);
        QVERIFY(a->font() != big); // only editors made from now on
        TextEditor* b = m.createEditor(&parent);
        QCOMPARE(b->font(), big);
        QFont small(QStringLiteral("DejaVu Sans Mono"), 8);
        m.slotFont(small);
        QCOMPARE(a->font(), small);
        QCOMPARE(b->font(), small);
        // Highlighted styles take the font; key words in bold.
        QCOMPARE(a->getLexer()->font(QsciLexerSQL::Default).pointSize(), 8);
        // The font is applied to each style of the lexer, and the keyword style must keep its bold
        // through that.
        QVERIFY(a->getLexer()->font(QsciLexerSQL::Keyword).bold());
        // As a plain widget, too.
        static_cast<QWidget*>(a)->setFont(big);
        // QWidget::setFont is not virtual, so a call through a QWidget pointer passes by any
        // setFont of the editor's own. The lexer's styles must follow all the same, here from 8 to
        // 17 points.
        QCOMPARE(a->getLexer()->font(QsciLexerSQL::Default).pointSize(), 17);
    }

    void sharedManagerOfTheWidgetLibrary()
    {
        TextEditorManager* shared = FGWTextEditorManager::manager();
        QVERIFY(shared);
        QCOMPARE(FGWTextEditorManager::manager(), shared);
        TextEditorManager other;
        // setManager returns the manager it replaces, so the calls can be chained back: first
        // shared comes out, then other, and at the end shared is put in again.
        QCOMPARE(FGWTextEditorManager::setManager(&other), shared);
        QCOMPARE(FGWTextEditorManager::manager(), &other);
        QCOMPARE(FGWTextEditorManager::setManager(nullptr), &other);
        // After a null manager was set, manager() gives null and does not make a new one, so
        // callers must be ready for that.
        QVERIFY(!FGWTextEditorManager::manager());
        // The manager found at the start is put back, because this setting outlives the test.
        FGWTextEditorManager::setManager(shared);
    }

    void documentOperations()
    {
        TextEditor e(nullptr);
        TextDocument* d = e.document();
        QVERIFY(d);
        QCOMPARE(d->getEditor(), &e);
        e.setText(QStringLiteral("select a\nfrom t\nwhere x"));
        QCOMPARE(d->lastLine(), 2);
        QVERIFY(!d->isModified());

        // At the cursor: the cursor moves behind the text; elsewhere it stays.
        e.moveCursor(1, 5);
        // The arguments are text, line and column. "from t" becomes "from abt", and the cursor,
        // which stood at column 5, moves by the two inserted characters to 7.
        d->insert(QStringLiteral("ab"), 1, 5);
        QCOMPARE(e.line(), 1);
        QCOMPARE(e.column(), 7);
        d->insert(QStringLiteral("X"), 0, 0);
        QCOMPARE(e.column(), 7);
        QCOMPARE(e.text(), QStringLiteral("Xselect a\nfrom abt\nwhere x"));
        // Past the end of a line: at its end; past the last line: at the end of the text.
        d->insert(QStringLiteral("!"), 0, 99);
        d->insert(QStringLiteral("?"), 9, 0);
        QCOMPARE(e.text(), QStringLiteral("Xselect a!\nfrom abt\nwhere x?"));
        QVERIFY(d->isModified());
        QVERIFY(e.isModified());

        QSignalSpy changes(&e, &TextEditor::changed);
        // documentChanged sets the modified state in both directions without touching the text:
        // false marks it as unmodified, true as modified. The editor and its document must agree
        // on the state.
        d->documentChanged(false);
        QVERIFY(!e.isModified());
        // The spy is asked whether this kind of change was among the signals, not for an exact
        // number, so signals for other kinds of change do not disturb the check.
        QVERIFY(changes.contains(QVariantList({int(TextEditor::ChangedModification)})));
        d->documentChanged(true);
        QVERIFY(e.isModified());
        d->documentChanged(false);
        QVERIFY(!d->isModified());

        // Columns 0 to 5 of "from abt" are "from " with its blank, so "abt" is left and the line
        // itself stays.
        e.setSelection(1, 0, 1, 5);
        d->selectionCommand(TextDocument::SelectionRemove);
        QCOMPARE(e.text(), QStringLiteral("Xselect a!\nabt\nwhere x?"));
        d->selectionCommand(TextDocument::SelectionAll);
        QCOMPARE(e.selectedText(), e.text());
        d->selectionCommand(TextDocument::SelectionNone);
        QVERIFY(!e.hasSelectedText());
    }

    void sharedDocumentShowsTheSameText()
    {
        TextEditorManager m;
        QWidget parent;
        TextEditor* a = m.createEditor(&parent);
        a->setText(QStringLiteral("one"));
        // Passing a document makes a second view of it instead of a new text: b shows "one" from
        // the start, and what is appended in b appears in a.
        TextEditor* b = m.createEditor(&parent, a->document());
        QCOMPARE(b->document(), a->document());
        QCOMPARE(b->text(), QStringLiteral("one"));
        b->append(QStringLiteral(" two"));
        QCOMPARE(a->text(), QStringLiteral("one two"));
    }

    void cursorCountsCharacters()
    {
        TextEditor e(nullptr);
        e.setText(QStringLiteral("-- Grüße aus Köln\nselect 'ü'"));
        // "-- Grüße" has 8 characters but 10 bytes in UTF-8. If the column were taken as bytes, 8
        // would fall inside the ß, and the exclamation mark below would not land behind the word.
        e.moveCursor(0, 8);
        QCOMPARE(e.line(), 0);
        QCOMPARE(e.column(), 8);
        e.document()->insert(QStringLiteral("!"), 0, 8);
        QCOMPARE(e.text().section(QLatin1Char('\n'), 0, 0), QStringLiteral("-- Grüße! aus Köln"));
        e.moveCursor(1, 0);
        QCOMPARE(e.line(), 1);
    }

    void editingCommands()
    {
        TextEditor e(nullptr);
        e.setText(QStringLiteral("a\nb\nc"));
        e.setSelection(0, 0, 2, 0);
        e.indent();
        QCOMPARE(e.text(), QStringLiteral("    a\n    b\nc"));
        e.setSelection(0, 0, 1, 1);
        e.unindent();
        QCOMPARE(e.text(), QStringLiteral("a\nb\nc"));
        // Without a selection the line of the cursor is indented.
        e.moveCursor(2, 0);
        e.indent();
        QCOMPARE(e.text(), QStringLiteral("a\nb\n    c"));
        // One undo step for the whole indent.
        e.undo();
        QCOMPARE(e.text(), QStringLiteral("a\nb\nc"));

        // Without a selection del removes the character behind the cursor, the "b", and leaves its
        // line empty. With the selection below, "a" and its line break go, so the lines join.
        e.moveCursor(1, 0);
        e.del();
        QCOMPARE(e.text(), QStringLiteral("a\n\nc"));
        e.setSelection(0, 0, 1, 0);
        e.del();
        QCOMPARE(e.text(), QStringLiteral("\nc"));

        e.setText(QStringLiteral("a\nb"));
        e.insertLine(QStringLiteral("-- note"), 1);
        QCOMPARE(e.text(), QStringLiteral("a\n-- note\nb"));
        e.insertLine(QStringLiteral("-- last"), 7);
        QCOMPARE(e.text(), QStringLiteral("a\n-- note\nb\n-- last"));
        e.setText(QString());
        e.insertLine(QStringLiteral("-- only"), 3);
        QCOMPARE(e.text(), QStringLiteral("-- only"));
    }

    void setTextStartsAFreshHistory()
    {
        TextEditor e(nullptr);
        e.setText(QStringLiteral("first"));
        // The insertion makes a real undo step, so that the check after the second setText shows
        // the history was cleared and was not empty all along.
        e.document()->insert(QStringLiteral(" more"), 0, 5);
        QVERIFY(e.isUndoAvailable());
        e.setText(QStringLiteral("second"));
        QVERIFY(!e.isUndoAvailable());
        // With nothing to undo, the call must leave the text alone. A history that survived
        // setText would bring an earlier text back.
        e.undo();
        QCOMPARE(e.text(), QStringLiteral("second"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor"); // character offset in line 0
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QList<int>>("hits"); // selection starts, in order, until nothing more

        // The matches of "id" in any case start at 0, 3, 6, 10 and 13. The one at 6 is the
        // beginning of "idx", so whole words leave it out, and matching case leaves out 3 and 13.
        const QString text = QStringLiteral("id Id idx id ID");
        QTest::newRow("forward from start")
            << text << 0 << "id" << false << false << false << QList<int> {0, 3, 6, 10, 13};
        QTest::newRow("forward wraps to before the cursor")
            << text << 8 << "id" << false << false << false << QList<int> {10, 13, 0, 3, 6};
        QTest::newRow("match case") << text << 0 << "id" << true << false << false << QList<int> {0, 6, 10};
        QTest::newRow("whole words") << text << 0 << "id" << false << true << false
                                     << QList<int> {0, 3, 10, 13};
        // From offset 5 the search goes back over 3 and 0, then on from the end with 13 and 10,
        // and closes the round with 6, the match just behind the start.
        QTest::newRow("backwards wraps to behind the cursor")
            << text << 5 << "id" << false << false << true << QList<int> {3, 0, 13, 10, 6};
        QTest::newRow("nothing") << text << 0 << "zz" << false << false << false << QList<int> {};
        // The match covers 1 to 3 and so lies across the cursor at 2. Neither the part behind the
        // cursor nor the part before it holds all of it, and the round must still find it, once.
        QTest::newRow("across the start place")
            << QStringLiteral("abcd") << 2 << "bc" << false << false << false << QList<int> {1};
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, what);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWords);
        QFETCH(bool, backwards);
        QFETCH(QList<int>, hits);
        TextEditor e(nullptr);
        e.setText(text);
        e.moveCursor(0, cursor);
        QList<int> seen;
        bool further = false;
        // The first call starts a round at the cursor, the later ones continue it because further
        // is then true. find must return false when the round is complete, which is what ends the
        // loop.
        while (e.find(what, caseSensitive, wholeWords, further, backwards)) {
            QCOMPARE(selection(&e).toLower(), what.toLower());
            seen.append(int(selectionStart(&e)));
            further = true;
            // Stops the test as soon as there are more hits than expected; a search that went
            // round without end would otherwise keep the loop running.
            QVERIFY(seen.size() <= hits.size());
        }
        QCOMPARE(seen, hits);
        // The round is over: a new search starts again.
        QCOMPARE(e.find(what, caseSensitive, wholeWords, false, backwards), !hits.isEmpty());
    }

    // Replacing each match through the document, as the editing area does, ends after one round
    // even when the replacement holds the searched text, forwards and backwards.
    void replaceEveryMatchEnds_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("forwards") << false;
        QTest::newRow("backwards") << true;
    }

    void replaceEveryMatchEnds()
    {
        QFETCH(bool, backwards);
        TextEditor e(nullptr);
        e.setText(QStringLiteral("a.b.c\nd.e"));
        e.moveCursor(0, 3);
        int replaced = 0;
        bool found = e.find(QStringLiteral("."), false, false, false, backwards);
        // The limit of 20 turns an endless round, one that keeps finding the stops it has just put
        // in, into a failed count below.
        while (found && replaced < 20) {
            e.document()->selectionCommand(TextDocument::SelectionRemove);
            // After the removal the cursor is where the match began, so its line and column are
            // the place for the replacement. The insertion then moves the cursor behind the new
            // text, and a backward search has to pass over the three new stops without taking them
            // as matches.
            e.document()->insert(QStringLiteral("..."), e.line(), e.column());
            ++replaced;
            found = e.find(QStringLiteral("."), false, false, true, backwards);
        }
        QCOMPARE(replaced, 3);
        QCOMPARE(e.text(), QStringLiteral("a...b...c\nd...e"));
    }

    // Replace All gives what replacing match by match gives (each match found, removed and the
    // replacement put in its place, as the replace bar's Replace does), in one undo step.
    void replaceAllAsMatchByMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor"); // character offset in line 0
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("result");

        QTest::newRow("at both ends") << "actor x actor" << 0 << "actor" << "cast" << false << false << false << 2
                                      << "cast x cast";
        QTest::newRow("adjacent matches") << "abababx" << 0 << "ab" << "-" << false << false << false << 3 << "---x";
        QTest::newRow("replacement holds the match")
            << "id, id_x\nid" << 0 << "id" << "\"id\"" << false << false << false << 3 << "\"id\", \"id\"_x\n\"id\"";
        QTest::newRow("replacement holds the match, backwards")
            << "id, id_x\nid" << 5 << "id" << "id id" << false << false << true << 3 << "id id, id id_x\nid id";
        QTest::newRow("from the cursor round the end")
            << "a.b.c\nd.e" << 3 << "." << "..." << false << false << false << 3 << "a...b...c\nd...e";
        QTest::newRow("backwards round the start")
            << "a.b.c\nd.e" << 3 << "." << "..." << false << false << true << 3 << "a...b...c\nd...e";
        QTest::newRow("case") << "Actor actor ACTOR" << 0 << "actor" << "x" << true << false << false << 1
                              << "Actor x ACTOR";
        QTest::newRow("any case") << "Actor actor ACTOR" << 0 << "actor" << "x" << false << false << false << 3
                                  << "x x x";
        // The underscore belongs to a word and the brackets do not, so "id_x" is left alone while
        // "(id)" is a match.
        QTest::newRow("whole words") << "id idx id_x (id)" << 0 << "id" << "key" << false << true << false << 2
                                     << "key idx id_x (key)";
        QTest::newRow("empty replacement") << "a, b, c" << 0 << ", " << "" << false << false << false << 2 << "abc";
        // Matches do not overlap: after the one at 0 the next begins at 2, which gives two
        // replacements and not three.
        QTest::newRow("overlapping matches") << "aaaa" << 0 << "aa" << "b" << false << false << false << 2 << "bb";
        // The match covers 1 to 3 with the cursor at 2, so it is found when the round comes back
        // to its start.
        QTest::newRow("cursor inside a match") << "xaab" << 2 << "aa" << "A" << false << false << false << 1
                                               << "xAb";
        QTest::newRow("no match") << "select 1;" << 0 << "actor" << "cast" << false << false << false << 0
                                  << "select 1;";
        // Match and replacement differ in bytes as well as in characters: "grüße" has 5 characters
        // in 7 bytes, "Grüß Gott" 9 in 11. Mixing the two counts would cut the text at the wrong
        // place in the second replacement.
        QTest::newRow("characters beyond ASCII")
            << "Grüße, grüße! Straße" << 0 << "grüße" << "Grüß Gott" << false << false << false << 2
            << "Grüß Gott, Grüß Gott! Straße";
        QTest::newRow("line breaks kept") << "a;\nb;\n" << 0 << ";" << ";;" << false << false << false << 2
                                          << "a;;\nb;;\n";
    }

    void replaceAllAsMatchByMatch()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWords);
        QFETCH(bool, backwards);
        QFETCH(int, count);
        QFETCH(QString, result);

        // The first editor does the work match by match and serves as the model; the second does
        // it in one call. Both are checked against the row, so a wrong expectation is not hidden
        // by two equal errors.
        TextEditor byMatch(nullptr);
        byMatch.setText(text);
        byMatch.moveCursor(0, cursor);
        int replaced = 0;
        // The limit of 50 is far above the counts in the rows and ends the loop if a replacement
        // is found again and again.
        for (bool found = byMatch.find(what, caseSensitive, wholeWords, false, backwards); found && replaced < 50;
             found = byMatch.find(what, caseSensitive, wholeWords, true, backwards)) {
            byMatch.document()->selectionCommand(TextDocument::SelectionRemove);
            byMatch.document()->insert(with, byMatch.line(), byMatch.column());
            ++replaced;
        }
        QCOMPARE(replaced, count);
        QCOMPARE(byMatch.text(), result);

        TextEditor e(nullptr);
        e.setText(text);
        e.moveCursor(0, cursor);
        // Set up after the text and the cursor, so that it records only what replaceAll does.
        // Without a match there must be no signal, no modified state and no undo step.
        QSignalSpy changed(&e, &QsciScintilla::textChanged);
        QCOMPARE(e.replaceAll(what, with, caseSensitive, wholeWords, backwards), count);
        QCOMPARE(e.text(), result);
        QCOMPARE(e.isModified(), count > 0);
        QCOMPARE(changed.isEmpty(), count == 0);
        if (count > 0) {
            // The cursor stands behind the last replacement, as after the last Replace.
            QCOMPARE(e.line(), byMatch.line());
            QCOMPARE(e.column(), byMatch.column());
        }
        // One step back gives the text as it was, one forward the replaced text again.
        QCOMPARE(e.isUndoAvailable(), count > 0);
        // For a row without a match this undo, like the redo further down, has nothing to do, and
        // text and result are the same, so the checks hold there too.
        e.undo();
        QCOMPARE(e.text(), text);
        // The single undo must have used up the whole history; a step for each replacement would
        // leave more to undo.
        QVERIFY(!e.isUndoAvailable());
        QVERIFY(!e.isModified());
        e.redo();
        QCOMPARE(e.text(), result);
    }

    // A read-only text and an empty search text replace nothing.
    void replaceAllLeavesReadOnlyText()
    {
        TextEditor e(nullptr);
        e.setText(QStringLiteral("actor actor"));
        // This comes before the editor is made read-only, so that the 0 is owed to the empty
        // search text and not to the read-only state.
        QCOMPARE(e.replaceAll(QString(), QStringLiteral("x"), false, false, false), 0);
        e.setReadOnly(true);
        QCOMPARE(e.replaceAll(QStringLiteral("actor"), QStringLiteral("cast"), false, false, false), 0);
        QCOMPARE(e.text(), QStringLiteral("actor actor"));
        QVERIFY(!e.isModified());
    }

    // The editor's own keys where its window holds no command for them: moving, typing, deleting,
    // the clipboard and undo work; the built-in commands that change or copy away text behind the
    // menus' backs (case changes, whole-line cut, delete, copy, transpose, duplicate) do nothing.
    void keyMapWithoutWindowCommands()
    {
        QWidget window;
        auto* e = new TextEditor(&window);
        e->setGeometry(0, 0, 400, 300);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        e->setFocus();
        QTRY_VERIFY(e->hasFocus());
        const QString text = QStringLiteral("SELECT 'AbC' AS Name\nFROM Actor\nWHERE Id = 1;");
        e->setText(text);
        for (const char* key : {"Ctrl+U", "Ctrl+Shift+U", "Ctrl+L", "Ctrl+Shift+L", "Ctrl+T", "Ctrl+Shift+T", "Ctrl+D",
                 "Ctrl+Shift+Backspace", "Ctrl+Shift+Del"}) {
            // Set again for each key, so that a key that copies or cuts shows up as a changed
            // clipboard under its own name.
            QApplication::clipboard()->setText(QStringLiteral("kept"));
            e->setSelection(0, 7, 1, 4);
            const QKeySequence sequence(QString::fromLatin1(key));
            QTest::keyClick(e, sequence[0].key(), sequence[0].keyboardModifiers());
            QVERIFY2(e->text() == text, qPrintable(QLatin1String(key) + QLatin1String(": ") + e->text()));
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        }
        // Equal text alone would not notice a command that changed the text and put it back; an
        // undo step would remain from it.
        QVERIFY(!e->isUndoAvailable());

        e->setSelection(1, 5, 1, 10); // "Actor"
        QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Actor"));
        QTest::keyClick(e, Qt::Key_Delete);
        QCOMPARE(e->text().section(QLatin1Char('\n'), 1, 1), QStringLiteral("FROM "));
        // Pasting restores "FROM Actor"; Home then goes to column 0 and Delete takes the "F",
        // which leaves "ROM Actor".
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_Delete);
        QCOMPARE(e->text().section(QLatin1Char('\n'), 1, 1), QStringLiteral("ROM Actor"));
        QTest::keyClicks(e, QStringLiteral("Fr"));
        // Ctrl+Backspace removes the word before the cursor, the "Fr" just typed. The undo below
        // must bring back that word alone and leave the typing as an earlier step.
        QTest::keyClick(e, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(e->text().section(QLatin1Char('\n'), 1, 1), QStringLiteral("ROM Actor"));
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->text().section(QLatin1Char('\n'), 1, 1), QStringLiteral("FrROM Actor"));
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(e->selectedText(), e->text());
    }

    // A key that an enabled command of the window holds runs that command, not the editor's own
    // binding of the key; while the command is disabled, the key is the editor's again.
    void windowCommandsTakeTheirKeys()
    {
        QWidget window;
        auto* e = new TextEditor(&window);
        e->setGeometry(0, 0, 400, 300);
        auto* deleteCommand = new QAction(QStringLiteral("Delete"), &window);
        deleteCommand->setShortcut(QKeySequence(Qt::Key_Delete));
        auto* unindent = new QAction(QStringLiteral("Unindent"), &window);
        unindent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
        auto* typing = new QAction(QStringLiteral("Letter"), &window);
        typing->setShortcut(QKeySequence(Qt::Key_X));
        // The actions must belong to the window for their shortcuts to work while the editor has
        // the focus. Qt first offers such a key to the focused widget, which can claim it for
        // itself; this is where the choice between command and editor is made.
        window.addActions({deleteCommand, unindent, typing});
        QSignalSpy deletes(deleteCommand, &QAction::triggered);
        QSignalSpy unindents(unindent, &QAction::triggered);
        QSignalSpy letters(typing, &QAction::triggered);
        // Unindent gets a real effect, while the delete command is watched only by its spy.
        // Unchanged text after Del therefore shows that the editor's own deletion did not run as
        // well.
        connect(unindent, &QAction::triggered, e, [e]() { e->unindent(); });
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        e->setFocus();
        QTRY_VERIFY(e->hasFocus());

        e->setText(QStringLiteral("    Name\nAbC"));
        e->setSelection(0, 4, 1, 3);
        QTest::keyClick(e, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(unindents.size(), 1);
        QCOMPARE(e->text(), QStringLiteral("Name\nAbC"));
        // The selection runs from behind the "N" to the end of the text, so the editor's own Del,
        // once it applies, leaves just "N".
        e->setSelection(0, 1, 1, 3);
        QTest::keyClick(e, Qt::Key_Delete);
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(e->text(), QStringLiteral("Name\nAbC")); // the command, which here does nothing
        deleteCommand->setEnabled(false);
        QTest::keyClick(e, Qt::Key_Delete);
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(e->text(), QStringLiteral("N")); // the editor's own Del, on the selection
        QTest::keyClick(e, Qt::Key_X);
        QCOMPARE(letters.size(), 0); // typed text is the editor's
        QCOMPARE(e->text(), QStringLiteral("Nx"));
    }

    void findGoesOnFromWhereTheUserMovedTheCursor()
    {
        TextEditor e(nullptr);
        e.setText(QStringLiteral("x1 x2 x3 x4"));
        QVERIFY(e.find(QStringLiteral("x"), false, false, false, false));
        QCOMPARE(selectionStart(&e), 0L);
        // The matches start at 0, 3, 6 and 9. Continuing from the last hit would give 3; because
        // the cursor was moved to 7, the continued search has to give 9.
        e.moveCursor(0, 7);
        QVERIFY(e.find(QStringLiteral("x"), false, false, true, false));
        QCOMPARE(selectionStart(&e), 9L);
    }

    void completeWordFromModeAndText()
    {
        TextEditor e(nullptr);
        e.setHighlight(QStringLiteral("PG/SQL"));
        QVERIFY(e.getLexer()->apis());
        e.setText(QStringLiteral("insert into t values (1) RETURNI")); // capitals stay capitals
        // The text is a single line, so its length is also the column of its end, where the
        // unfinished word stands.
        e.moveCursor(0, e.text().size());
        e.completeWord();
        QCOMPARE(e.text(), QStringLiteral("insert into t values (1) RETURNING"));
        // Several candidates (return, returning, returns): the list offers them.
        e.setText(QStringLiteral("retu"));
        e.moveCursor(0, 4);
        e.completeWord();
        // With several candidates the text stays as typed until one is chosen from the list. The
        // list is closed before the next part so that it does not stay open over the new text.
        QVERIFY(e.isListActive());
        e.cancelList();
        QCOMPARE(e.text(), QStringLiteral("retu"));

        // No keyword is needed here: the candidate is a word that stands elsewhere in the same
        // text.
        e.setText(QStringLiteral("select customer_name from t where custo"));
        e.moveCursor(0, e.text().size());
        e.completeWord();
        QCOMPARE(e.text(), QStringLiteral("select customer_name from t where customer_name"));
    }

    void printsThroughThePrintDialog()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
        TextEditor e(nullptr);
        e.setHighlight(QStringLiteral("SQL"));
        QString text;
        for (int i = 0; i < 150; ++i)
            text += QStringLiteral("select %1 from dual;\n").arg(i);
        e.setText(text);
        // Output goes to a PDF file in the temporary directory, so the test needs no printer, and
        // the result can be read back.
        e.getPrinter()->setOutputFormat(QPrinter::PdfFormat);
        e.getPrinter()->setOutputFileName(pdf);
        // The answers stand in for a user at the modal dialog. Each must be pushed before the
        // print call that opens the dialog.
        ModalSeam::ScriptedAnswers answers;
        // Shown, the dialog takes the printer's PDF file into its fields; accepting keeps it.
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
        QVERIFY(e.print());
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("QPrintDialog"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Page objects are counted with the character that follows the word, because a plain
        // search for "/Type /Page" would also count the "/Type /Pages" node. The 150 lines must
        // not end with the first page.
        QVERIFY(
            bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page>") >= 2);

        // A rejected dialog makes print return false, so the caller can tell a cancelled print
        // from a finished one.
        answers.push(ModalSeam::Answer::reject());
        QVERIFY(!e.print());
    }

    void saveAsWritesUtf8()
    {
        QTemporaryDir dir;
        TextEditor e(nullptr);
        e.setText(QStringLiteral("select 'Grüße';\n"));
        const QString name = dir.filePath(QStringLiteral("out.sql"));
        QVERIFY(e.saveAs(name));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are compared exactly, so a byte order mark or a changed line ending would fail
        // as well as a wrong encoding.
        QCOMPARE(file.readAll(), QStringLiteral("select 'Grüße';\n").toUtf8());
        // The directory "missing" does not exist and is not created; saveAs reports the failure by
        // returning false.
        QVERIFY(!e.saveAs(dir.filePath(QStringLiteral("missing/out.sql"))));
    }

    // Undo and Redo follow the focus: a text editor's own history, or the stack of the
    // associated view.
    void undoManagerFollowsTheFocus()
    {
        QtUndoManager* undo = QtUndoManager::manager();
        QCOMPARE(QtUndoManager::manager(), undo);
        ViewBesideEditor shown;
        QVERIFY(shown.show());
        QWidget& window = shown.window;
        QWidget* view = shown.view;
        TextEditor* editor = shown.editor;

        QUndoStack stack;
        int counter = 0;
        // The view's stack becomes the active one of the group by the association itself, before
        // any later change of focus.
        undo->associateView(view, &stack);
        QCOMPARE(undo->getUndoGroup()->activeStack(), &stack);
        QAction* undoAction = undo->createUndoAction(&window);
        QAction* redoAction = undo->createRedoAction(&window);
        QVERIFY(!undoAction->isEnabled());
        stack.push(new NoteCommand(&counter));
        QCOMPARE(counter, 1);
        QVERIFY(undoAction->isEnabled());

        editor->setFocus();
        // The focus change may need the event loop, so the manager's active editor is waited for,
        // not read once.
        QTRY_COMPARE(undo->getActiveEditor(), editor);
        // The stack still holds a command to undo, but the focused editor has an empty history,
        // and that is the one the action must show.
        QVERIFY(!undoAction->isEnabled());
        QTest::keyClicks(editor, QStringLiteral("abc"));
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        QVERIFY(undoAction->isEnabled());
        // The three typed letters go in one step, and the counter stays at 1 because the stack was
        // not touched.
        undoAction->trigger();
        QCOMPARE(editor->text(), QString());
        QCOMPARE(counter, 1);
        QVERIFY(redoAction->isEnabled());
        redoAction->trigger();
        QCOMPARE(editor->text(), QStringLiteral("abc"));

        view->setFocus();
        QTRY_VERIFY(!undo->getActiveEditor());
        QVERIFY(undoAction->isEnabled());
        // Now the same action undoes the command on the stack: the counter falls to 0 and the
        // editor keeps its "abc".
        undoAction->trigger();
        QCOMPARE(counter, 0);
        QCOMPARE(editor->text(), QStringLiteral("abc"));
        // The manager outlives this test, while the view and the stack are locals, so the
        // association must be removed before they go.
        undo->disassociateView(view);
    }

    // A text editor that goes (with the dialog or page that held it) takes its history along:
    // Undo and Redo follow the active stack again, at once, and again when the focus comes back
    // to the view.
    void undoManagerForgetsEditorsThatGo()
    {
        QtUndoManager* undo = QtUndoManager::manager();
        ViewBesideEditor shown;
        QVERIFY(shown.show());
        QWidget& window = shown.window;
        QWidget* view = shown.view;
        TextEditor* editor = shown.editor;
        // Stays empty throughout, so an action that is enabled in this test can owe that only to
        // the editor's history.
        QUndoStack stack;
        undo->associateView(view, &stack);
        QAction* undoAction = undo->createUndoAction(&window);
        QAction* redoAction = undo->createRedoAction(&window);

        editor->setFocus();
        QTRY_COMPARE(undo->getActiveEditor(), editor);
        QTest::keyClicks(editor, QStringLiteral("abc"));
        QVERIFY(undoAction->isEnabled());
        // After this undo the editor has something to redo, so a redo action left over from the
        // deleted editor would be noticed below.
        undoAction->trigger();
        QVERIFY(redoAction->isEnabled());
        // Deleted while it has the focus, with no event loop before the checks: the manager must
        // let go of it at once. The window forgets a child that is deleted, so it is not deleted
        // twice, but the editor pointers here must not be used any more.
        delete editor;
        QVERIFY(!undo->getActiveEditor());
        QVERIFY(!undo->canUndo() && !undo->canRedo());
        QVERIFY(!undoAction->isEnabled());
        QVERIFY(!redoAction->isEnabled());
        // The return of the focus is a second chance for a remembered pointer to be used, so the
        // state is checked again after it.
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QVERIFY(!undoAction->isEnabled());
        undo->disassociateView(view);
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
VT_TEST_MAIN(TestHkEditor)
#include "tst_hkeditor.moc"
