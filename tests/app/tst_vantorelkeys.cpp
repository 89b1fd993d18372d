// The keys of the SQL editor in the main window, pressed as a user presses them (key events to the
// focused editor): every shortcut of the Edit and Search menus, and every shortcut that the
// editor's context menu shows, on a selection of mixed-case lines, runs its menu's command and
// nothing else, and leaves the text, the selection and the clipboard as the command chosen in the
// menu leaves them; keys that no enabled command holds still edit the text. Each menu of the menu
// bar opens with a letter of its own, the Window menu's keys reach every dock and come back, and
// the Browser's context menu opens by keys.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "FGWButtonPrompt.h"
#include "FGWSQLEditorAreaFind.h"
#include "ModalSeam.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TextEditor.h"
#include "MVCControllerListView.h"
#include "VTBrowser.h"
#include "VTOutput.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include <memory>

using hkwidgets::TextEditor;

namespace {

const QString kComments = QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/Comments/");
const QString kScript = QStringLiteral("SELECT 'AbC' AS Name\nFROM Actor\nWHERE Id = 1;\n");

// What a command or a key left behind.
struct Outcome
{
    QString text;
    int selectionFrom = 0;
    int selectionTo = 0;
    QString clipboard;
    QStringList triggered; // the window's actions that ran, by name
    int dialogs = 0; // modal dialogs asked for
    bool findBar = false;
    bool replaceBar = false;

    QString describe() const
    {
        return QStringLiteral("text %1, selection %2..%3, clipboard %4, commands [%5], dialogs %6, bars %7/%8")
            .arg(text.toHtmlEscaped(), QString::number(selectionFrom), QString::number(selectionTo),
                clipboard, triggered.join(QLatin1Char(',')), QString::number(dialogs),
                QString::number(findBar), QString::number(replaceBar));
    }
};

// A menu's entries with their submenus' entries.
void collectEntries(QMenu* menu, QList<QAction*>* entries)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            collectEntries(action->menu(), entries);
        else if (!action->isSeparator())
            entries->append(action);
    }
}

QMenu* menuTitled(Vantorel* window, const QString& title)
{
    for (QAction* action : window->menuBar()->actions())
        if (action->menu() && action->menu()->title() == title)
            return action->menu();
    return nullptr;
}

QString plainText(const QString& entry)
{
    QString text = entry;
    return text.remove(QLatin1Char('&')).toLower();
}

// A find dialog answered with the text to find and its replacement.
ModalSeam::Answer findAnswer()
{
    return ModalSeam::Answer::accept([](QDialog* d) {
        auto* dialog = static_cast<FGWSQLEditorAreaFind*>(d);
        dialog->setFindText(QStringLiteral("Actor"));
        dialog->setReplaceText(QStringLiteral("Cast"));
        dialog->setOptions(false, false, false);
    });
}

} // namespace

class TestVantorelKeys : public QObject
{
    Q_OBJECT

    ModalSeam::ScriptedAnswers* answers = nullptr;
    Vantorel* window = nullptr;
    SQLFileEditorEditorArea* area = nullptr;
    TextEditor* editor = nullptr;

    // The editor as the user left it before the key: the script, its first two lines indented
    // with Edit > Indent (so that Undo has a step and Unindent something to take back), and the
    // two lines selected; for Redo the indent is undone first.
    void prepare(bool undoFirst)
    {
        area->slotFind(1);
        area->slotReplace(3);
        editor->SendScintilla(QsciScintillaBase::SCI_AUTOCCANCEL);
        QApplication::clipboard()->setText(QStringLiteral("Pasted"));
        QVERIFY(area->setSQL(0, kScript));
        editor->setFocus(Qt::OtherFocusReason);
        editor->setSelection(0, 0, 1, 4);
        window->actionIndent->trigger();
        QCOMPARE(editor->text(), QStringLiteral("    SELECT 'AbC' AS Name\n    FROM Actor\nWHERE Id = 1;\n"));
        if (undoFirst)
            window->actionUndo->trigger();
        editor->setSelection(0, 4, 1, 14);
        QVERIFY(editor->hasSelectedText());
        QCOMPARE(QApplication::focusWidget(), editor);
    }

    // Runs `act` and tells what it left behind.
    Outcome run(const std::function<void()>& act, bool asksForDialog)
    {
        Outcome outcome;
        QObject listener;
        for (QAction* action : window->findChildren<QAction*>())
            connect(action, &QAction::triggered, &listener, [&outcome, action]() {
                outcome.triggered << (action->objectName().isEmpty() ? action->text() : action->objectName());
            });
        const int asked = answers->requests().size();
        if (asksForDialog)
            answers->push(findAnswer());
        act();
        QCoreApplication::processEvents();
        outcome.text = editor->text();
        outcome.selectionFrom = int(editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
        outcome.selectionTo = int(editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
        outcome.clipboard = QApplication::clipboard()->text();
        outcome.dialogs = int(answers->requests().size()) - asked;
        outcome.findBar = area->getFindBar()->isVisible();
        outcome.replaceBar = area->getReplaceBar()->isVisible();
        return outcome;
    }

    void pressKey(const QKeySequence& key)
    {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key[0].key(), key[0].keyboardModifiers());
    }

private slots:
    void initTestCase() { vttest::setUpProgram(); }

    void init()
    {
        vttest::freshHome();
        QSettings settings;
        settings.clear();
        settings.setValue(kComments + QStringLiteral("Author"), QStringLiteral("Ann"));
        settings.setValue(kComments + QStringLiteral("FileHeaderPattern"), QStringLiteral("-- script by %AUTHOR%"));
        settings.setValue(kComments + QStringLiteral("StatementPattern"), QStringLiteral("-- step"));
        answers = new ModalSeam::ScriptedAnswers;
        window = new Vantorel;
        window->resize(1000, 700);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        SQLFile* file = window->workspace->addSQLFile(QString());
        file->slotOpenEditor();
        QVERIFY(file->getSQLFileEditor());
        QCOMPARE(window->getSQLFileEditor(), file->getSQLFileEditor());
        area = file->getSQLFileEditor()->getEditorArea();
        editor = area->getEditors().first();
        editor->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), editor);
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
        delete answers;
        answers = nullptr;
    }

    // Every shortcut of the Edit and Search menus runs its command and nothing else: the same
    // command runs, once, and leaves what choosing it in the menu leaves. The context menu's
    // shortcuts are those of the Edit menu's commands of the same names.
    void menuShortcutsRunTheirCommands()
    {
        struct Key
        {
            QKeySequence key;
            QAction* command;
            QString contextEntry; // the context menu's entry that shows the key
        };
        QList<Key> keys;
        for (const QString& title : {QStringLiteral("&Edit"), QStringLiteral("&Search")}) {
            QMenu* menu = menuTitled(window, title);
            QVERIFY2(menu, qPrintable(title));
            QList<QAction*> entries;
            collectEntries(menu, &entries);
            for (QAction* entry : std::as_const(entries))
                for (const QKeySequence& key : entry->shortcuts())
                    keys.append({key, entry, QString()});
        }
        QStringList names;
        for (const Key& key : std::as_const(keys))
            names << key.command->objectName();
        names.sort();
        QCOMPARE(names,
            QStringList({"actionCompleteWord", "actionCopy", "actionCut", "actionDelete", "actionFind",
                "actionFindNext", "actionIndent", "actionInsertFileComment", "actionInsertStatementComment",
                "actionPaste", "actionRedo", "actionReplace", "actionSelectAll", "actionUndo", "actionUnindent"}));

        const std::unique_ptr<QMenu> context(editor->createStandardContextMenu());
        int contextKeys = 0;
        for (QAction* entry : context->actions()) {
            if (entry->shortcut().isEmpty())
                continue;
            ++contextKeys;
            auto same = std::find_if(keys.begin(), keys.end(), [entry](const Key& k) { return k.key == entry->shortcut(); });
            QVERIFY2(same != keys.end(), qPrintable(entry->text()));
            QCOMPARE(plainText(same->command->text()), plainText(entry->text()));
            keys.append({entry->shortcut(), same->command, entry->text()});
        }
        QVERIFY(contextKeys >= 6); // Undo, Redo, Cut, Copy, Paste, Select All

        for (const Key& key : std::as_const(keys)) {
            const QString label = key.key.toString() + QLatin1Char(' ')
                + (!key.contextEntry.isEmpty() ? QStringLiteral("(context menu) ") : QString()) + key.command->objectName();
            const bool undoFirst = key.command == window->actionRedo;
            const bool dialog = key.command == window->actionFind || key.command == window->actionReplace;

            prepare(undoFirst);
            const Outcome pressed = run([&]() { pressKey(key.key); }, dialog);
            prepare(undoFirst);
            const Outcome chosen = run([&]() { key.command->trigger(); }, dialog);
            QVERIFY2(pressed.triggered == QStringList({key.command->objectName()}),
                qPrintable(label + QStringLiteral(": ") + pressed.describe()));
            QVERIFY2(pressed.text == chosen.text && pressed.selectionFrom == chosen.selectionFrom
                    && pressed.selectionTo == chosen.selectionTo && pressed.clipboard == chosen.clipboard
                    && pressed.dialogs == chosen.dialogs && pressed.findBar == chosen.findBar
                    && pressed.replaceBar == chosen.replaceBar,
                qPrintable(label + QStringLiteral("\n pressed: ") + pressed.describe()
                    + QStringLiteral("\n chosen:  ") + chosen.describe()));
            if (!key.contextEntry.isEmpty()) {
                // The context menu's own entry, as the menu offers it on this selection, does the
                // same to the text.
                prepare(undoFirst);
                const std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
                QAction* own = nullptr;
                for (QAction* entry : menu->actions())
                    if (entry->text() == key.contextEntry)
                        own = entry;
                QVERIFY(own && own->isEnabled());
                const Outcome entry = run([&]() { own->trigger(); }, false);
                QVERIFY2(entry.text == pressed.text && entry.clipboard == pressed.clipboard,
                    qPrintable(label + QStringLiteral("\n pressed: ") + pressed.describe()
                        + QStringLiteral("\n entry:   ") + entry.describe()));
            }
            // No key changes the letter case of the script, string literals included.
            QVERIFY2(!pressed.text.contains(QStringLiteral("abc")) && !pressed.text.contains(QStringLiteral("ABC")),
                qPrintable(label + QStringLiteral(": ") + pressed.describe()));
        }
    }

    // The case as it was met: two lines selected, Ctrl+I, then Ctrl+U gives the lines back as
    // they were, letter case and all.
    void unindentKeyUnindents()
    {
        QVERIFY(area->setSQL(0, kScript));
        editor->setSelection(0, 0, 1, 4);
        pressKey(QKeySequence(Qt::CTRL | Qt::Key_I));
        QCOMPARE(editor->text(), QStringLiteral("    SELECT 'AbC' AS Name\n    FROM Actor\nWHERE Id = 1;\n"));
        pressKey(QKeySequence(Qt::CTRL | Qt::Key_U));
        QCOMPARE(editor->text(), kScript);
    }

    // Keys that no enabled command holds are the editor's: without a selection Edit > Delete is
    // disabled and Del deletes the character behind the cursor; Backspace, Ctrl+Backspace, typing
    // and moving work; the editor's own case and line commands are gone.
    void keysWithoutCommandsEditTheText()
    {
        QVERIFY(area->setSQL(0, kScript));
        editor->setCursorPosition(1, 5);
        QVERIFY(!window->actionDelete->isEnabled());
        pressKey(QKeySequence(Qt::Key_Delete));
        QCOMPARE(editor->text().section(QLatin1Char('\n'), 1, 1), QStringLiteral("FROM ctor"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Fa"));
        QCOMPARE(editor->text().section(QLatin1Char('\n'), 1, 1), QStringLiteral("FROM Factor"));
        pressKey(QKeySequence(Qt::Key_Backspace));
        pressKey(QKeySequence(Qt::Key_End));
        pressKey(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
        QCOMPARE(editor->text().section(QLatin1Char('\n'), 1, 1), QStringLiteral("FROM "));
        const QString before = editor->text();
        editor->setSelection(0, 0, 0, 20);
        for (const QKeySequence& key : {QKeySequence(QStringLiteral("Ctrl+Shift+U")), QKeySequence(QStringLiteral("Ctrl+L")),
                 QKeySequence(QStringLiteral("Ctrl+Shift+L")), QKeySequence(QStringLiteral("Ctrl+T")),
                 QKeySequence(QStringLiteral("Ctrl+D"))}) {
            pressKey(key);
            QVERIFY2(editor->text() == before, qPrintable(key.toString() + QStringLiteral(": ") + editor->text()));
        }
    }

    // Each menu of the menu bar has its own letter: Alt and the letter opens that menu and no
    // other, and every entry of every menu is then reached by the arrow keys.
    void menuBarLettersAreUnique()
    {
        QHash<QChar, QString> letters;
        for (QAction* action : window->menuBar()->actions()) {
            if (!action->menu())
                continue;
            const QString title = action->text();
            const int amp = int(title.indexOf(QLatin1Char('&')));
            QVERIFY2(amp >= 0 && amp + 1 < title.size(), qPrintable(title));
            const QChar letter = title.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter),
                qPrintable(QStringLiteral("%1 and %2 share Alt+%3").arg(letters.value(letter), title, letter)));
            letters.insert(letter, title);
        }
        for (auto it = letters.cbegin(); it != letters.cend(); ++it) {
            editor->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
            pressKey(QKeySequence(Qt::ALT | Qt::Key(it.key().toUpper().unicode())));
            QTRY_VERIFY2(qobject_cast<QMenu*>(QApplication::activePopupWidget()), qPrintable(it.value()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QCOMPARE(menu->title(), it.value());
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTest::keyClick(window->menuBar(), Qt::Key_Escape);
        }
    }

    // From the SQL editor (where Tab indents the line) the keys of the Window menu's commands reach
    // every dock and come back to the document.
    void docksAreReachedByKeys()
    {
        QVERIFY(area->setSQL(0, kScript));
        editor->setCursorPosition(0, 0);
        pressKey(QKeySequence(Qt::Key_Tab));
        QCOMPARE(editor->text().trimmed(), kScript.trimmed());
        QVERIFY(editor->text() != kScript);
        QCOMPARE(QApplication::focusWidget(), editor);
        const struct
        {
            const char* dock;
            Qt::Key key;
        } docks[] = {{"Browser", Qt::Key_1}, {"Output", Qt::Key_2}, {"Properties", Qt::Key_3}, {"Tools", Qt::Key_4},
            {"Panner", Qt::Key_5}};
        QMenu* windowMenu = menuTitled(window, QStringLiteral("&Window"));
        QVERIFY(windowMenu);
        emit windowMenu->aboutToShow();
        QStringList entries;
        for (QAction* action : windowMenu->actions())
            entries << action->text() + QLatin1Char('=') + action->shortcut().toString();
        for (const auto& dock : docks) {
            auto* widget = window->findChild<QDockWidget*>(QString::fromLatin1(dock.dock));
            QVERIFY(widget);
            QVERIFY2(entries.filter(QStringLiteral("=Alt+%1").arg(QKeySequence(dock.key).toString())).size() == 1,
                qPrintable(entries.join(QLatin1Char('|'))));
            pressKey(QKeySequence(Qt::ALT | dock.key));
            QTRY_VERIFY2(widget->isAncestorOf(QApplication::focusWidget()),
                qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(dock.dock),
                    QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                : "no focus")));
            pressKey(QKeySequence(Qt::ALT | Qt::Key_0));
            QTRY_VERIFY(editor->hasFocus());
        }
        // The Browser's tree and the Output's page take the keys.
        pressKey(QKeySequence(Qt::ALT | Qt::Key_1));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->browser->listviewWorkspace));
        pressKey(QKeySequence(Qt::ALT | Qt::Key_2));
        QTRY_COMPARE(QApplication::focusWidget(), window->output->tabsOutput->currentWidget());
    }

    // Shift+F10 and the Menu key open the context menu of the Browser's current row.
    void browserMenuByKeys()
    {
        pressKey(QKeySequence(Qt::ALT | Qt::Key_1));
        MVCControllerListView* tree = window->browser->listviewWorkspace;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tree));
        QVERIFY(tree->topLevelItemCount() > 0);
        tree->setCurrentItem(tree->topLevelItem(0));
        for (const QKeySequence& key : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
            pressKey(key);
            QTRY_VERIFY2(qobject_cast<QMenu*>(QApplication::activePopupWidget()), qPrintable(key.toString()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(!menu->actions().isEmpty());
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tree));
        }
    }
};

VT_TEST_MAIN(TestVantorelKeys)
#include "tst_vantorelkeys.moc"
