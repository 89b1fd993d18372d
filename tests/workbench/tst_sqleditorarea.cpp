// The SQL editing area offscreen: history and its slider, comment templates, file insertion,
// find and replace with their bars, the shared margins and overwrite mode, the state getters and
// building a run with bind values.
#include "FGWButtonPrompt.h"
#include "FGWSQLEditorAreaFind.h"
#include "FGWTextEditorManager.h"
#include "ModalSeam.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLVariables.h"
#include "TextDocument.h"
#include "TextEditor.h"
#include "TextEditorManager.h"
#include "VtTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

using hkwidgets::TextEditor;

namespace {

// Ends in a slash, so that a key such as "MaxHistory" can be appended directly.
const QString kDefaults = QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/");

// An area of a fixed size in a shown window.
struct Area
{
    // Owns the area below as its child widget, so the plain pointer needs no delete.
    QWidget window;
    SQLFileEditorEditorArea* area;

    // The area is created and sized before the window is shown, because a child added to a visible
    // window stays hidden until it is shown itself. Several tests rely on the 600 by 400 size in
    // their geometry checks.
    Area()
    {
        window.resize(600, 400);
        area = new SQLFileEditorEditorArea(&window, "area");
        area->setGeometry(0, 0, 600, 400);
        window.show();
    }
    // Index 0 is the editable text; the history entries follow from index 1, newest first.
    TextEditor* live() const { return area->getEditors().first(); }
};

// Answers the find dialog with a search text, a replacement and the options.
ModalSeam::Answer findAnswer(const QString& find, const QString& replace = QString(), bool backwards = false)
{
    // Captures by value, since the function runs when the dialog opens, after the arguments of
    // findAnswer() are gone.
    return ModalSeam::Answer::accept([=](QDialog* d) {
        auto* dialog = static_cast<FGWSQLEditorAreaFind*>(d);
        dialog->setFindText(find);
        dialog->setReplaceText(replace);
        // The options are case sensitive, whole words and backwards, in this order.
        dialog->setOptions(false, false, backwards);
    });
}

// Answers a bind-variable dialog: each placeholder row gets (type, text).
ModalSeam::Answer bindAnswer(const QList<QPair<int, QString>>& values)
{
    return ModalSeam::Answer::accept([=](QDialog* d) {
        auto* dialog = static_cast<SQLVariables*>(d);
        for (int row = 0; row < values.size(); ++row) {
            // The row has to be current before type and text are set, as the edit fields are
            // shared by the placeholders. The pair (0, "7") for row 0 ends up as the number 7 for
            // the first placeholder.
            dialog->placeholder->setCurrentRow(row);
            dialog->type->setCurrentIndex(values.at(row).first);
            // Raised by hand, because setting the index from code does not emit activated().
            emit dialog->type->activated(values.at(row).first);
            dialog->value->setText(values.at(row).second);
        }
    });
}

} // namespace

// Most tests work on a fresh area and drive it through its slots, with queued answers in place of
// the user at modal dialogs. Settings are cleared between tests, but the text editor manager and
// the replace bar's found flag last for the whole program, so a test that changes the manager's
// state has to put it back.
class TestSqlEditorArea : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and also before each data row, so a MaxHistory
    // or comment pattern stored by one does not reach the next.
    void init()
    {
        vttest::freshHome();
        QSettings().clear();
    }

    void building()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        QCOMPARE(area->objectName(), QStringLiteral("area"));
        QCOMPARE(area->getEditors().size(), 1);
        QCOMPARE(area->focusProxy(), a.live());
        QSlider* slider = area->getHistorySlider();
        QCOMPARE(slider->orientation(), Qt::Vertical);
        // The slider counts from 1 while the editors count from 0: value 1 shows the live editor
        // and value n the editor at index n - 1. Without history the range is the single value 1.
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 1);
        QCOMPARE(slider->value(), 1);
        QCOMPARE(slider->toolTip(), QStringLiteral("history of executed SQL statements"));
        QVERIFY(slider->whatsThis().startsWith(QStringLiteral("SQL statements which have been run")));
        // The slider takes the left 20 pixels at full height and the editor the remaining 580 of
        // the 600.
        QCOMPARE(slider->geometry(), QRect(0, 0, 20, 400));
        QCOMPARE(a.live()->geometry(), QRect(20, 0, 580, 400));
        // The limit counts the live editor too, so five means four history entries.
        QCOMPARE(area->getMaxRecentSQL(), 5);
        // Buttons are addressed by position in these tests. In the find bar 0 is Next and 1 closes
        // it; in the replace bar 0 is Replace, 1 Skip, 2 All and 3 Done.
        QCOMPARE(area->getFindBar()->getButton(0)->text(), QStringLiteral("Next"));
        QCOMPARE(area->getReplaceBar()->getButton(2)->text(), QStringLiteral("All"));
        QVERIFY(area->getFindBar()->isHidden());
        QVERIFY(area->getReplaceBar()->isHidden());
    }

    void maxHistorySetting_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("max");
        QTest::newRow("none") << QVariant() << 5;
        // Values below 2 are raised to 2, which leaves room for the live editor and one history
        // entry.
        QTest::newRow("zero") << QVariant(0) << 2;
        QTest::newRow("one") << QVariant(1) << 2;
        QTest::newRow("eight") << QVariant(8) << 8;
    }

    void maxHistorySetting()
    {
        QFETCH(QVariant, setting);
        QFETCH(int, max);
        // The "none" row holds an invalid variant and stores nothing, so the built-in limit
        // applies. Otherwise the value is stored before the area is built.
        if (setting.isValid())
            QSettings().setValue(kDefaults + QStringLiteral("MaxHistory"), setting);
        SQLFileEditorEditorArea area(nullptr, nullptr);
        QCOMPARE(area.getMaxRecentSQL(), max);
    }

    void textsAndState()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        QVERIFY(area->setSQL(0, QStringLiteral("  select 1\nfrom t  \n")));
        // An area without history has just editor 0. Writing to another index returns false, and
        // reading from it gives a null string, not merely an empty one.
        QVERIFY(!area->setSQL(1, QStringLiteral("x")));
        QVERIFY(area->getSQL(1).isNull());
        // getSQL() returns the text exactly as set, while getText() trims white space at both ends
        // but keeps the line break inside.
        QCOMPARE(area->getSQL(0), QStringLiteral("  select 1\nfrom t  \n"));
        QCOMPARE(area->getText(), QStringLiteral("select 1\nfrom t"));
        // Text set by the program does not count as a modification; text inserted with
        // doInsertText() further down does.
        QVERIFY(!area->getIsModified());
        QCOMPARE(area->getLineNum(), 1);
        QCOMPARE(area->getColumnNum(), 1);
        // This is the index of the last line counted from 0. The closing line break opens a third,
        // empty line, hence 2; the single line set further down gives 0.
        QCOMPARE(area->getLineLastNum(), 2);
        area->setCursorPos(1, 2);
        QCOMPARE(area->getLineNum(), 2);
        QCOMPARE(area->getColumnNum(), 3);
        // The end column is exclusive: columns 2 to 9 hold the eight characters of "select 1".
        a.live()->setSelection(0, 2, 0, 10);
        QCOMPARE(area->getSelectedText(), QStringLiteral("select 1"));
        QVERIFY(area->getHasSelection());
        QVERIFY(area->getCanCopy());
        QVERIFY(!area->getIsReadOnly());
        area->setSQL(0, QStringLiteral("one line"));
        QCOMPARE(area->getLineLastNum(), 0);

        // Created after the setSQL() calls, so that its first entry comes from the insertion.
        QSignalSpy modified(area, &SQLFileEditorEditorArea::signalChangedModification);
        // Goes in at the cursor, which stands at the start of the text after setSQL().
        area->doInsertText(QStringLiteral("just "));
        QCOMPARE(area->getSQL(0), QStringLiteral("just one line"));
        QVERIFY(area->getIsModified());
        QCOMPARE(modified.value(0), QVariantList {true});
        area->setModified(false);
        QVERIFY(!area->getIsModified());
        area->setHighlight(0, QStringLiteral("PG/SQL"));
        QCOMPARE(a.live()->highlight(), QStringLiteral("PG/SQL"));
        area->setHighlight(3, QStringLiteral("PL/SQL")); // no such editor: nothing
    }

    void editingSlots()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, QStringLiteral("a\nb"));
        // Indenting works on the selected lines, so both are selected first. Each gains four
        // spaces, and unindenting takes the same four away.
        QVERIFY(area->slotSelectAll(true));
        QVERIFY(area->slotIndent());
        QCOMPARE(area->getSQL(0), QStringLiteral("    a\n    b"));
        QVERIFY(area->slotUnindent());
        QCOMPARE(area->getSQL(0), QStringLiteral("a\nb"));
        QVERIFY(area->slotSelectAll(true));
        // Copying comes before deleting, as both need the selection and the paste below needs the
        // clipboard.
        QVERIFY(area->slotCopy());
        QVERIFY(area->slotDelete());
        QVERIFY(area->getSQL(0).isEmpty());
        QVERIFY(area->slotPaste());
        QCOMPARE(area->getSQL(0), QStringLiteral("a\nb"));
        QVERIFY(area->slotSelectAll(true));
        QVERIFY(area->slotCut());
        QVERIFY(area->getSQL(0).isEmpty());
        // Still returns true although the text is empty after the cut.
        QVERIFY(area->slotSelectAll(false));
        const QFont font(QStringLiteral("DejaVu Sans Mono"), 15);
        QVERIFY(area->slotSetFont(font));
        QCOMPARE(area->getFont(), font);
        area->setSQL(0, QStringLiteral("sele"));
        area->setHighlight(0, QStringLiteral("SQL"));
        // The cursor has to stand right behind "sele" for the word to be completed. The text
        // already reads "select" when the slot returns, without a choice from a list.
        area->setCursorPos(0, 4);
        QVERIFY(area->slotCompleteWord());
        QCOMPARE(area->getSQL(0), QStringLiteral("select"));
    }

    // With the default of five: the live editor and the four latest texts, newest first.
    void history()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        // Set on the live editor before any entry is added; the entries are expected to carry the
        // same highlighting.
        area->setHighlight(0, QStringLiteral("PG/SQL"));
        // One text more than the four history places hold, so "select 1" drops out when "select 5"
        // comes in.
        for (int i = 1; i <= 5; ++i)
            area->addHistory(QStringLiteral("select %1").arg(i));
        QSlider* slider = area->getHistorySlider();
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 5);
        QCOMPARE(area->getEditors().size(), 5);
        QStringList texts;
        for (unsigned i = 1; i < 5; ++i)
            texts << area->getSQL(i);
        QCOMPARE(texts, QStringList({"select 5", "select 4", "select 3", "select 2"}));
        for (int i = 1; i < 5; ++i) {
            QVERIFY(area->getEditors().at(i)->isReadOnly());
            QCOMPARE(area->getEditors().at(i)->highlight(), QStringLiteral("PG/SQL"));
            // Entries are added behind the scenes: the live editor stays the shown one until the
            // slider moves.
            QVERIFY(area->getEditors().at(i)->isHidden());
        }
        // The same text twice is kept twice.
        area->addHistory(QStringLiteral("select 5"));
        // The entries are now 5, 5, 4 and 3, so the repeated text has pushed "select 2" out.
        QCOMPARE(area->getSQL(1), QStringLiteral("select 5"));
        QCOMPARE(area->getSQL(2), QStringLiteral("select 5"));
        QCOMPARE(area->getSQL(4), QStringLiteral("select 3"));
    }

    void switchingHistory()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, QStringLiteral("live text"));
        area->addHistory(QStringLiteral("old\ntext"));
        area->addHistory(QStringLiteral("new"));
        // The spies start after the entries are in, so that exactly one notice each can be put
        // down to moving the slider.
        QSignalSpy position(area, &SQLFileEditorEditorArea::signalChangedPosition);
        QSignalSpy copy(area, &SQLFileEditorEditorArea::signalChangedCanCopy);
        // Value 3 is index 2, the older entry, since "new" was put in front of it at index 1.
        area->getHistorySlider()->setValue(3);
        TextEditor* shown = area->getShownEditor();
        QCOMPARE(shown, area->getEditors().at(2));
        QVERIFY(shown->isVisible());
        QVERIFY(a.live()->isHidden());
        // The shown entry takes over the rectangle of the live editor beside the slider.
        QCOMPARE(shown->geometry(), QRect(20, 0, 580, 400));
        QCOMPARE(area->getText(), QStringLiteral("old\ntext"));
        QVERIFY(area->getIsReadOnly());
        QCOMPARE(position.size(), 1);
        QCOMPARE(copy.size(), 1);
        // A history editor is read-only: the shown text cannot be changed.
        area->doInsertText(QStringLiteral("x"));
        QCOMPARE(area->getText(), QStringLiteral("old\ntext"));
        // The live editor's state is still the one reported as modified.
        QVERIFY(!area->getIsModified());

        // A new entry while an older one is shown: it stays shown, the slider follows it.
        area->addHistory(QStringLiteral("newest"));
        QCOMPARE(area->getShownEditor(), shown);
        // "newest" goes in at index 1 and moves the shown editor from index 2 to 3, which is
        // slider value 4. The slider has to follow, or it would point at a different text from the
        // one on screen.
        QCOMPARE(area->getHistorySlider()->value(), 4);
        QCOMPARE(area->getEditors().indexOf(shown), 3);
        area->getHistorySlider()->setValue(1);
        QCOMPARE(area->getShownEditor(), a.live());
        QCOMPARE(area->getText(), QStringLiteral("live text"));
    }

    // Once full, the oldest entry is reused; when it was the one shown, the live editor shows.
    void reusedEntryWhileShown()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        // Room for the live editor and two entries, so the third addHistory() is the first to
        // reuse an editor.
        area->setMaxRecentSQL(3);
        area->addHistory(QStringLiteral("one"));
        area->addHistory(QStringLiteral("two"));
        area->getHistorySlider()->setValue(3); // "one", the oldest
        QCOMPARE(area->getText(), QStringLiteral("one"));
        area->addHistory(QStringLiteral("three"));
        // The editor that showed "one" now holds "three". The view goes back to the live editor
        // and slider value 1, so the user does not see the text change underneath.
        QCOMPARE(area->getShownEditor(), a.live());
        QCOMPARE(area->getHistorySlider()->value(), 1);
        QCOMPARE(area->getSQL(1), QStringLiteral("three"));
        QCOMPARE(area->getSQL(2), QStringLiteral("two"));
        QCOMPARE(area->getEditors().size(), 3);
        QVERIFY(area->getEditors().at(1)->isReadOnly());
        // Showing "two" (now the oldest) and adding again shows the live editor too.
        area->getHistorySlider()->setValue(2);
        QCOMPARE(area->getText(), QStringLiteral("three"));
        area->addHistory(QStringLiteral("four"));
        QCOMPARE(area->getShownEditor(), area->getEditors().at(2));
        QCOMPARE(area->getText(), QStringLiteral("three"));
        QCOMPARE(area->getHistorySlider()->value(), 3);
    }

    void commentTemplates()
    {
        QSettings settings;
        settings.setValue(kDefaults + QStringLiteral("Comments/Author"), QStringLiteral("Ada"));
        // Both placeholders appear twice, because just the first occurrence of each is filled in.
        // The second "%DATE%" and "%AUTHOR%" come out unchanged.
        settings.setValue(kDefaults + QStringLiteral("Comments/StatementPattern"),
            QStringLiteral("-- %AUTHOR% on %DATE%, not %DATE% or %AUTHOR%"));
        settings.setValue(kDefaults + QStringLiteral("Comments/FileHeaderPattern"),
            QStringLiteral("-- file of %AUTHOR%: %DATETIME% / %TIME%"));
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, QStringLiteral("select 1;\nselect 2;"));
        // The cursor is inside the second statement. The comment becomes a line of its own before
        // that statement, not at the cursor's column.
        area->setCursorPos(1, 3);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY(area->slotInsertStatementComment());
        QCOMPARE(area->getSQL(0),
            QStringLiteral("select 1;\n-- Ada on %1, not %DATE% or %AUTHOR%\nselect 2;").arg(today));
        QVERIFY(area->slotInsertFileComment());
        // The file comment goes to the very top wherever the cursor is, so the first line is the
        // header.
        const QString header = area->getSQL(0).section(QLatin1Char('\n'), 0, 0);
        // "%DATETIME%" goes in whole, before "%DATE%" could split it.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^-- file of Ada: \\d\\d\\.\\d\\d\\.\\d{4}  \\d\\d:\\d\\d:\\d\\d [ap]m / "
                                    "\\d\\d:\\d\\d:\\d\\d [ap]m$"))
                     .match(header)
                     .hasMatch(),
            qPrintable(header));
        QVERIFY(header.contains(today));
    }

    void emptyCommentPatternWarns()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, QStringLiteral("select 1;"));
        QSignalSpy messages(area, &SQLFileEditorEditorArea::signalMessage);
        // No pattern is stored, since init() has cleared the settings. The composed text is then
        // empty and a warning goes out through signalMessage().
        QVERIFY(area->doComposeComment(kDefaults + QStringLiteral("Comments/StatementPattern")).isEmpty());
        QCOMPARE(messages.value(0),
            QVariantList({QStringLiteral("WARNING"),
                QStringLiteral("Please configure comment pattern in File->Preferences.")}));
        area->slotInsertFileComment();
        // The slot warns a second time but still inserts its empty comment with the line end,
        // which is why the text now begins with a blank line.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(area->getSQL(0), QStringLiteral("\nselect 1;"));
    }

    void insertFile()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("part.sql"));
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The byte e9 is "é" in Latin-1 and is not valid UTF-8 on its own. It must still arrive in
        // the editor as "é", so a reader that accepts UTF-8 alone would fail here.
        f.write("-- caf\xe9\nselect 2;");
        f.close();
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, QStringLiteral("select 1;\n"));
        area->setCursorPos(1, 0);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(name));
        QVERIFY(area->slotInsertFile());
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Open file"));
        QCOMPARE(answers.requests().at(0).filter, QStringLiteral("SQL (*.sql)"));
        QCOMPARE(area->getSQL(0), QStringLiteral("select 1;\n-- café\nselect 2;"));

        answers.push(ModalSeam::Answer::cancel());
        QVERIFY(!area->slotInsertFile());
        // The chosen file does not exist. The slot returns false and reports it in a message,
        // which is the last request recorded, after the one for the file dialog.
        answers.push(ModalSeam::Answer::file(dir.filePath(QStringLiteral("none.sql"))));
        QVERIFY(!area->slotInsertFile());
        QCOMPARE(answers.requests().last().title, QStringLiteral("Loading..."));
        QCOMPARE(
            answers.requests().last().text, QStringLiteral("Could not open ") + dir.filePath("none.sql"));
        // Neither the cancelled dialog nor the file that could not be opened has touched the text.
        QCOMPARE(area->getSQL(0), QStringLiteral("select 1;\n-- café\nselect 2;"));
    }

    // Declared first of the replace tests: the replace bar's found flag is one for the program.
    void replaceFirstPressSelectsAgain()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, QStringLiteral("a x b x c"));
        ModalSeam::ScriptedAnswers answers;
        answers.push(findAnswer(QStringLiteral("x"), QStringLiteral("Y")));
        QVERIFY(area->slotReplace());
        QVERIFY(area->getReplaceBar()->isVisible());
        QVERIFY(area->getFindBar()->isHidden());
        // The bar takes its height from the editor, so the two together still fill the 400 pixels
        // of the area.
        QCOMPARE(a.live()->geometry().height() + area->getReplaceBar()->height(), 400);
        QCOMPARE(area->getSelectedText(), QStringLiteral("x"));
        area->getReplaceBar()->getButton(0)->click(); // Replace: selects the first match again
        QCOMPARE(area->getSQL(0), QStringLiteral("a x b x c"));
        QCOMPARE(area->getSelectedText(), QStringLiteral("x"));
        area->getReplaceBar()->getButton(0)->click(); // now it replaces and finds the next
        QCOMPARE(area->getSQL(0), QStringLiteral("a Y b x c"));
        // After the replacement the text is "a Y b x c", whose remaining "x" is at position 6. The
        // literal is a long because SendScintilla() returns one and QCOMPARE wants equal types.
        QCOMPARE(a.live()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 6L);
        area->getReplaceBar()->getButton(1)->click(); // Skip: no further match
        area->getReplaceBar()->getButton(0)->click(); // a new search from the cursor round the end
        area->getReplaceBar()->getButton(3)->click(); // Done
        QVERIFY(area->getReplaceBar()->isHidden());
        // Closing the bar gives the editor its full height back.
        QCOMPARE(a.live()->geometry().height(), 400);
    }

    // "All" replaces every match of the dialog's search, with its options, as literal text, in
    // one step that Undo takes back whole; then the bar closes and the next Replace starts anew.
    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("result");

        // The cursor stands inside the second "id", yet matches before and after it are replaced,
        // "ID" included as case is ignored. The replacement contains the search text, so text
        // already replaced must not be searched again, or this would never end.
        QTest::newRow("replacement holds the match, from the cursor")
            << "id, id_x, ID\nid" << 5 << "id" << "\"id\"" << false << false << false
            << "\"id\", \"id\"_x, \"id\"\n\"id\"";
        // Matches at the very start and end of the text and two without a gap between them. The
        // replacement is one character shorter, so positions found earlier shift as the work goes
        // on.
        QTest::newRow("boundaries and adjacent matches")
            << "actoractor, actor\nactor" << 0 << "actor" << "cast" << false << false << false
            << "castcast, cast\ncast";
        // "Actor" fails on case and "actor_id" on whole words, because the underscore belongs to
        // the word. "$1" has to come out as typed, not as a reference to a captured group.
        QTest::newRow("case and whole words") << "Actor actor actor_id (actor)" << 0 << "actor" << "$1" << true
                                              << true << false << "Actor $1 actor_id ($1)";
        // The cursor is between the two dots, so a backward search has to go round the start to
        // reach the second. The dot is plain text here; as a pattern it would match the letters
        // too.
        QTest::newRow("backwards") << "a.b.c" << 2 << "." << ".." << false << false << true << "a..b..c";
        QTest::newRow("nothing found") << "select 1;" << 0 << "actor" << "cast" << false << false << false
                                       << "select 1;";
        QString many;
        // Each line holds "actor" four times, which makes 8000 matches in one go.
        for (int i = 0; i < 2000; ++i)
            many += QStringLiteral("UPDATE film_actor SET actor_id = %1 WHERE actor_id = 'actor';\n").arg(i);
        QString replaced = many;
        // QString::replace() minds case and the search does not, but the script has "actor" in
        // lower case only, so both give the same text.
        replaced.replace(QStringLiteral("actor"), QStringLiteral("performer"));
        QTest::newRow("a longer script") << many << 0 << "actor" << "performer" << false << false << false
                                         << replaced;
    }

    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWords);
        QFETCH(bool, backwards);
        QFETCH(QString, result);
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, text);
        area->setCursorPos(0, cursor);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([=](QDialog* d) {
            auto* dialog = static_cast<FGWSQLEditorAreaFind*>(d);
            dialog->setFindText(what);
            dialog->setReplaceText(with);
            dialog->setOptions(caseSensitive, wholeWords, backwards);
        }));
        // Returns true in the "nothing found" row as well: accepting the dialog is enough, a match
        // is not needed.
        QVERIFY(area->slotReplace());
        area->getReplaceBar()->getButton(2)->click();
        QCOMPARE(area->getSQL(0), result);
        QVERIFY(area->getReplaceBar()->isHidden());
        // A run without a match must leave the text unmodified.
        QCOMPARE(area->getIsModified(), result != text);
        // A single undo has to bring back the original text and the unmodified state, even after
        // thousands of replacements.
        a.live()->undo();
        QCOMPARE(area->getSQL(0), text);
        QVERIFY(!area->getIsModified());
        a.live()->redo();
        QCOMPARE(area->getSQL(0), result);
        // The next Replace of a new bar only selects a match, if any is left.
        answers.push(ModalSeam::Answer::accept());
        QVERIFY(area->slotReplace());
        // The first press after "All" must not replace anything. A found flag left over from the
        // earlier run would make it change the text here.
        area->getReplaceBar()->getButton(0)->click();
        QCOMPARE(area->getSQL(0), result);
        const QString selected = area->getSelectedText();
        // What is left depends on the row: "\"id\"" still contains a match for "id", whereas
        // "cast" leaves none for "actor". An empty selection is therefore fine too.
        QVERIFY(selected.isEmpty() || selected.compare(what, Qt::CaseInsensitive) == 0);
        area->getReplaceBar()->getButton(3)->click();
    }

    void findBar()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        area->setSQL(0, QStringLiteral("one two one two one"));
        ModalSeam::ScriptedAnswers answers;
        answers.push(findAnswer(QStringLiteral("two")));
        QVERIFY(area->slotFind());
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("FGWSQLEditorAreaFind"));
        QVERIFY(!area->getFindDialog()->getReplaceMode());
        QVERIFY(area->getFindBar()->isVisible());
        // "two" is at positions 4 and 12 of this text; the search starts from the beginning and
        // selects the first.
        QCOMPARE(a.live()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 4L);
        area->getFindBar()->getButton(0)->click();
        QCOMPARE(a.live()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 12L);
        QVERIFY(area->slotFindNext());
        // No match follows the one at 12. The slot still returns true and the selection stays
        // there instead of going back to 4.
        QCOMPARE(a.live()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 12L);
        area->getFindBar()->getButton(1)->click();
        QVERIFY(area->getFindBar()->isHidden());
        // A cancelled dialog searches nothing and shows no bar.
        answers.push(ModalSeam::Answer::reject());
        // False tells a cancelled dialog from an accepted one.
        QVERIFY(!area->slotFind());
        QVERIFY(area->getFindBar()->isHidden());
        answers.push(ModalSeam::Answer::reject());
        QVERIFY(!area->slotReplace());
        QVERIFY(area->getReplaceBar()->isHidden());
    }

    // The match found when the bar comes up stays in view above the bar, which shortens the editor.
    void matchStaysAboveTheBar_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("find") << false;
        QTest::newRow("replace") << true;
    }

    void matchStaysAboveTheBar()
    {
        QFETCH(bool, replace);
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << (i == 120 ? QStringLiteral("select needle from hay;")
                               : QStringLiteral("select %1;").arg(i));
        area->setSQL(0, lines.join(QLatin1Char('\n')));
        QCoreApplication::processEvents();
        ModalSeam::ScriptedAnswers answers;
        answers.push(findAnswer(QStringLiteral("needle"), QStringLiteral("pin")));
        QVERIFY(replace ? area->slotReplace() : area->slotFind());
        // Lets the new layout and scroll position take effect before they are measured.
        QCoreApplication::processEvents();
        FGWButtonPrompt* bar = replace ? area->getReplaceBar() : area->getFindBar();
        QVERIFY(bar->isVisible());
        TextEditor* editor = a.live();
        QVERIFY(editor->geometry().bottom() < bar->geometry().top());
        const long start = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        // Scintilla counts lines from 0, the same as the loop that built the text.
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start), 120L);
        // The position goes in the last argument; the one before it is unused by this message. The
        // result is in pixels from the top of the text view, and negative if the line is scrolled
        // off above.
        const long top = editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0L, start);
        const long height = editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 120L);
        // The full height of the line has to fit in the view, not just its upper edge.
        QVERIFY2(top >= 0 && top + height <= editor->viewport()->height(),
            qPrintable(QStringLiteral("match at %1..%2, view %3")
                           .arg(top)
                           .arg(top + height)
                           .arg(editor->viewport()->height())));
    }

    void sharedMarginsAndOverwrite()
    {
        Area a;
        Area b;
        SQLFileEditorEditorArea* area = a.area;
        // Watches the second area while the first is changed, so a notice can only come by way of
        // the state they share.
        QSignalSpy overwrite(b.area, &SQLFileEditorEditorArea::signalChangedOverwriteMode);
        area->setOverwriteMode(true);
        QVERIFY(b.area->getIsOverwriteMode());
        QVERIFY(b.live()->overwriteMode());
        QCOMPARE(overwrite.value(0), QVariantList {true});
        // Switched back, as are both margins below, because the shared state outlives these two
        // areas and later tests start from it.
        area->setOverwriteMode(false);
        QVERIFY(area->getLineNumbers());
        QVERIFY(area->slotSetLineNumbers(false));
        QVERIFY(!b.area->getLineNumbers());
        // Margin 0 holds the line numbers; the other area's editor hides it by giving it no width.
        QCOMPARE(b.live()->marginWidth(0), 0);
        QVERIFY(area->slotSetLineNumbers(true));
        QVERIFY(area->slotSetSelectionMargin(false));
        QVERIFY(!b.area->getSelectionMargin());
        QVERIFY(area->slotSetSelectionMargin(true));
    }

    void withoutAManager()
    {
        // Returns the manager used so far, which is kept so that it can be put back at the end.
        hkwidgets::TextEditorManager* shared = FGWTextEditorManager::setManager(nullptr);
        {
            // Lives in a block of its own, so that it is gone before the shared manager returns.
            SQLFileEditorEditorArea area(nullptr, nullptr);
            QCOMPARE(area.getEditors().size(), 1);
            // Without a manager the getters fall back to fixed answers: both margins on, overwrite
            // off. The setters have nowhere to store a change, so the slots return false and
            // setOverwriteMode() has no effect.
            QVERIFY(area.getLineNumbers());
            QVERIFY(area.getSelectionMargin());
            QVERIFY(!area.getIsOverwriteMode());
            QVERIFY(!area.slotSetLineNumbers(false));
            QVERIFY(!area.slotSetSelectionMargin(false));
            area.setOverwriteMode(true);
            QVERIFY(!area.getIsOverwriteMode());
            // History does not depend on the manager.
            area.addHistory(QStringLiteral("select 1"));
            QCOMPARE(area.getSQL(1), QStringLiteral("select 1"));
        }
        FGWTextEditorManager::setManager(shared);
    }

    void parseStatements_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("dialogs");
        // The semicolons are dropped but the space after the first one stays with the next
        // statement. The line break after the last one does not count as a statement.
        QTest::newRow("no placeholders") << "SQL"
                                         << "select 1; select 2;\n"
                                         << QStringList {"select 1", " select 2"} << 0;
        // A CREATE statement is passed on as it is, so ":x" inside it opens no dialog.
        QTest::newRow("create is not bound")
            << "SQL"
            << "create table t (a int default :x)" << QStringList {"create table t (a int default :x)"} << 0;
        // The semicolons between the $$ marks do not split the block, which stays one statement.
        // Just the SELECT after it has a placeholder to ask for.
        QTest::newRow("dollar body in postgres")
            << "PG/SQL"
            << "do $$ begin perform 1; end $$; select :a"
            << QStringList {"do $$ begin perform 1; end $$", " select :a"} << 1;
        // The comment is removed up to its line end together with the ";" and ":a" in it, leaving
        // "select 1 " and the line break. The next ";" is the one that splits, and only ":b" is
        // asked for.
        QTest::newRow("hash comment in mysql") << "MY/SQL"
                                               << "select 1 # :a;\n;select 2 where x = :b"
                                               << QStringList {"select 1 \n", "select 2 where x = :b"} << 1;
    }

    void parseStatements()
    {
        QFETCH(QString, mode);
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QFETCH(int, dialogs);
        SQLFileEditorEditorArea area(nullptr, nullptr);
        area.setHighlight(0, mode);
        // Queues no answers: the dialogs are merely counted. Without this object on the stack they
        // would not be recorded.
        ModalSeam::ScriptedAnswers answers;
        std::list<SqlQuery> run;
        area.parseSQL(script, run);
        QStringList texts;
        // The queries are collected in the list and not run, so no database connection is needed.
        for (const SqlQuery& q : run)
            texts << q.sql;
        QCOMPARE(texts, statements);
        QCOMPARE(answers.requests().size(), dialogs);
    }

    // One dialog per statement with placeholders; each statement gets only its own values, and a
    // cancelled dialog queues its statement without values.
    void parseWithBindValues()
    {
        SQLFileEditorEditorArea area(nullptr, nullptr);
        ModalSeam::ScriptedAnswers answers;
        // Three answers serve four statements, in the order the dialogs open. Type 0 turns "7"
        // into an unsigned number, type 1 keeps "Smith" as text.
        answers.push(bindAnswer({{0, QStringLiteral("7")}, {1, QStringLiteral("Smith")}}));
        answers.push(ModalSeam::Answer::reject());
        answers.push(bindAnswer({{0, QStringLiteral("9")}}));
        std::list<SqlQuery> run;
        // The same ":id" appears in three statements and must be asked for each time. In the
        // fourth it is inside a quoted literal, which is not a placeholder.
        area.parseSQL(QStringLiteral("select * from t where id = :id and name = :name;\n"
                                     "update t set a = 1 where id = :id;\n"
                                     "delete from t where id = :id;\n"
                                     "select ':id' from t"),
            run);
        QCOMPARE(int(run.size()), 4);
        QCOMPARE(answers.requests().size(), 3);
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("SQLVariables"));
        QCOMPARE(answers.requests().at(0).title, QStringLiteral("Select values"));
        auto it = run.begin();
        QCOMPARE(int(it->values.size()), 2);
        // The values are stored under the placeholder's name with its colon.
        QCOMPARE(it->values.at(QStringLiteral(":id")), QVariant(uint(7)));
        QCOMPARE(it->values.at(QStringLiteral(":name")), QVariant(QStringLiteral("Smith")));
        ++it;
        // Cancelling leaves out the values, not the statement, and does not stop the statements
        // that follow.
        QVERIFY(it->values.empty());
        QCOMPARE(it->sql, QStringLiteral("\nupdate t set a = 1 where id = :id"));
        ++it;
        QCOMPARE(int(it->values.size()), 1);
        // Neither the 7 given to the first statement nor the cancelled dialog has left a trace
        // here.
        QCOMPARE(it->values.at(QStringLiteral(":id")), QVariant(uint(9)));
        ++it;
        QVERIFY(it->values.empty());
    }

    void changeNotices()
    {
        Area a;
        SQLFileEditorEditorArea* area = a.area;
        QSignalSpy position(area, &SQLFileEditorEditorArea::signalChangedPosition);
        QSignalSpy modification(area, &SQLFileEditorEditorArea::signalChangedModification);
        QSignalSpy copy(area, &SQLFileEditorEditorArea::signalChangedCanCopy);
        // The editor may hold back its cursor and selection notices until it is updated on screen,
        // so the window has to be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&a.window));
        area->setSQL(0, QStringLiteral("abc\ndef"));
        a.live()->moveCursor(1, 1);
        // QTRY_VERIFY keeps handling events until the condition holds or time runs out. The empty
        // check comes first because last() needs an entry. The cursor moved to (1, 1) counting
        // from 0 is reported as (2, 2).
        QTRY_VERIFY(!position.isEmpty() && position.last() == QVariantList({2, 2}));
        a.live()->setSelection(0, 0, 0, 2);
        QTRY_VERIFY(!copy.isEmpty() && copy.last() == QVariantList {true});
        // Written straight into the document, past the area's own slots, and the area still
        // reports the modification.
        a.live()->document()->insert(QStringLiteral("x"), 0, 0);
        QCOMPARE(modification.last(), QVariantList {true});
        area->slotCopyAvailableEcho(false);
        QCOMPARE(copy.last(), QVariantList {false});
        // The echo slots pass their values on unchanged: 7 and 8 are not raised by one as a raw
        // cursor position would be.
        area->slotCursorPositionChangedEcho(7, 8);
        QCOMPARE(position.last(), QVariantList({7, 8}));
        area->slotModificationChangedEcho(false);
        QCOMPARE(modification.last(), QVariantList {false});
    }
};

VT_TEST_MAIN(TestSqlEditorArea)
#include "tst_sqleditorarea.moc"
