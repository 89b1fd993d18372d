// The help viewer's main window: actions, captions, opening and removing contents files,
// settings, printing, the installed list and the find and settings dialogs.

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpFindDialog.h"
#include "HelpIndex.h"
#include "HelpMainWindow.h"
#include "HelpSettings.h"
#include "HelpTestSupport.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>

using helptest::ModalAnswers;
using helptest::writeFile;
using helptest::writePage;

// Drives the help window through its actions, menus and panes, then checks what it shows, asks and
// stores. The pages and contents files are written once into a temporary folder, and the settings
// group is emptied before each test function, so a test starts from defaults but shares the files.
// A window saves its state when it is destroyed; tests of saved state therefore close one window
// in an inner block, then read QSettings or build a second window. A ModalAnswers object has to
// exist before the step that opens a modal dialog or message box, because it answers in the user's
// place and records what was asked.
class TestHelpMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // The temporary folder in canonical form, without a trailing slash. It stays empty until
    // initTestCase() has run, which Qt Test does before it calls the _data functions that use
    // path().
    QString d;

    // Builds the absolute name that the window is expected to report, so the comparisons are plain
    // string matches against the canonical folder.
    QString path(const char* name) const { return d + QLatin1Char('/') + QLatin1String(name); }

    // Flattens a menu into its entry texts with "-" for a separator, so that one comparison checks
    // wording, order and grouping. Mnemonic ampersands are kept.
    static QStringList menuTexts(QMenu* menu)
    {
        QStringList out;
        for (QAction* action : menu->actions())
            out << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return out;
    }

    // Returns the captions of the enabled actions in the fixed order of the list below, not in
    // menu order, so an expected list must follow that order too.
    static QStringList enabledActions(HelpMainWindow& w)
    {
        QStringList out;
        for (QAction* a : {w.addContentsAction, w.printAction, w.exitAction, w.copyAction, w.findAction,
                 w.zoomInAction, w.zoomOutAction, w.contentsAction, w.goToolbarAction, w.settingsAction,
                 w.backAction, w.forwardAction, w.upAction, w.homeAction, w.syncAction}) {
            // The ampersand is removed from a copy of the text, because remove() changes the
            // string it is called on.
            if (a->isEnabled())
                out << QString(a->text()).remove(QLatin1Char('&'));
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // A default-constructed QSettings finds its storage through these two names, so they must
        // be set before the first window or QSettings object is made.
        QCoreApplication::setOrganizationName(QStringLiteral("Quellbit"));
        QCoreApplication::setApplicationName(QStringLiteral("hkHelp"));
        // The temporary path may lead through a symbolic link. Resolving it here keeps the
        // expected paths equal to canonical ones reported by the window.
        d = QFileInfo(tmp.path()).canonicalFilePath();
        // The search tests depend on the character positions in this text: "alpha" starts at 0 and
        // 11, "beta" at 6 and "gamma" at 17. Changing the words means changing those numbers.
        writePage(d, QStringLiteral("a.html"), QStringLiteral("alpha beta alpha gamma"));
        writePage(d, QStringLiteral("b.html"), QStringLiteral("Page B"));
        writePage(d, QStringLiteral("c.html"), QStringLiteral("Page C"));
        // The space before B makes it a child of A in the tree, which is what lets the Up action
        // lead from b.html to a.html.
        writeFile(
            d, QStringLiteral("a.cnt"), QStringLiteral(":title=alpha\n:index=a.idx\nA=a.html\n B=b.html\n"));
        writeFile(d, QStringLiteral("a.idx"), QStringLiteral("key a=a.html\n"));
        // The capital B of this title matters: it sorts before the small a of "alpha", so the
        // title order differs from the order in which tests open the files.
        writeFile(d, QStringLiteral("beta.cnt"), QStringLiteral(":title=Beta\n:index=b.idx\nC=c.html\n"));
        writeFile(d, QStringLiteral("b.idx"), QStringLiteral("key b=c.html\n"));
    }

    void init()
    {
        // Qt Test calls this before each test function and each data row. Removing the group also
        // removes the keys below it, such as the geometry, so a size or contents list saved by one
        // test does not reach the next.
        QSettings().remove(QStringLiteral("HelpMainWindow"));
        // The copy check reads the clipboard, so text left there earlier must not be able to
        // satisfy it.
        QApplication::clipboard()->clear();
    }

    void construction()
    {
        HelpMainWindow w;
        // The global pointer has to refer to the window as soon as the constructor is done.
        QCOMPARE(mainWindow, &w);
        QCOMPARE(w.windowTitle(), QStringLiteral("On-line Help"));
        // With no contents file open, the actions that need a page, a selection, a history or a
        // tree entry must be off.
        QCOMPARE(enabledActions(w),
            QStringList({QStringLiteral("Add Contents..."), QStringLiteral("Exit"),
                QStringLiteral("Contents"), QStringLiteral("Go Toolbar"), QStringLiteral("Settings...")}));
        QCOMPARE(w.homeAction->shortcut(), QKeySequence(QStringLiteral("Alt+Up")));
        QVERIFY(w.upAction->shortcut().isEmpty());
        QCOMPARE(w.backAction->shortcut(), QKeySequence(QStringLiteral("Alt+Left")));
        QCOMPARE(w.findAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QStringList bar;
        for (QAction* a : w.menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar,
            QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                QStringLiteral("&Go")}));
        // The separators are part of the expected list, so moving an entry into another group
        // fails here even if the order of the entries stays the same.
        QCOMPARE(menuTexts(w.menuBar()->actions().at(0)->menu()),
            QStringList({QStringLiteral("&Add Contents..."), QStringLiteral("&Remove Contents"),
                QStringLiteral("-"), QStringLiteral("&Installed Contents"), QStringLiteral("-"),
                QStringLiteral("&Print..."), QStringLiteral("-"), QStringLiteral("E&xit")}));
        QCOMPARE(w.toolBar()->actions().size(), 5);
        // Both submenus are empty at this point, as nothing is open and the installed list was
        // cleared, and an empty submenu is disabled.
        QVERIFY(!w.removeMenu()->isEnabled());
        QVERIFY(!w.installedMenu()->isEnabled());
        for (QAction* a : w.toolBar()->actions())
            QVERIFY(!a->icon().isNull());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        // An empty title must give the plain caption, with no colon left at its end.
        QTest::newRow("empty") << QString() << QStringLiteral("On-line Help");
        QTest::newRow("title") << QStringLiteral("User Guide") << QStringLiteral("On-line Help: User Guide");
    }

    void captions()
    {
        QFETCH(QString, title);
        QFETCH(QString, caption);
        HelpMainWindow w;
        w.setHelpCaption(title);
        QCOMPARE(w.windowTitle(), caption);
    }

    void pageStateDrivesActions()
    {
        HelpMainWindow w;
        // Opening a contents file also shows its first page, so the caption and the page actions
        // can be checked without choosing a topic.
        w.insertContents(path("a.cnt"));
        QCOMPARE(w.windowTitle(), QStringLiteral("On-line Help: alpha"));
        QVERIFY(w.printAction->isEnabled());
        QVERIFY(w.findAction->isEnabled());
        // A page shown enables Copy with the other page actions, until the selection changes.
        QVERIFY(w.copyAction->isEnabled());
        QVERIFY(!w.backAction->isEnabled());
        QVERIFY(w.syncAction->isEnabled());

        // Copy follows the selection.
        QTextCursor cursor = w.browserPane()->textCursor();
        cursor.movePosition(QTextCursor::Start);
        // Moving to the next word with the anchor kept also selects the space between the words,
        // hence "alpha " with a trailing blank in the clipboard.
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        w.browserPane()->setTextCursor(cursor);
        QVERIFY(w.copyAction->isEnabled());
        w.copyAction->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha "));
        cursor.clearSelection();
        w.browserPane()->setTextCursor(cursor);
        QVERIFY(!w.copyAction->isEnabled());

        // Up and synchronize work on the tree.
        w.browserPane()->setSource(path("b.html"));
        // b.html has a parent topic and was reached from a.html, so both Up and Back become
        // available.
        QVERIFY(w.upAction->isEnabled());
        QVERIFY(w.backAction->isEnabled());
        w.upAction->trigger();
        QCOMPARE(w.browserPane()->getCurrentLink()->file, path("a.html"));
        // The selection is cleared first, so that the row found selected afterwards can only have
        // been selected by the synchronize action.
        w.contentsPane()->treeView()->clearSelection();
        w.syncAction->trigger();
        QVERIFY(w.browserPane()->getCurrentLink()->listItem->isSelected());

        // An empty index entry shows an empty page under the plain title.
        w.loadHtml(static_cast<const HelpIndexItem*>(nullptr));
        QCOMPARE(w.windowTitle(), QStringLiteral("On-line Help"));
        QVERIFY(w.browserPane()->document()->isEmpty());
        QVERIFY(!w.printAction->isEnabled());
        QVERIFY(!w.zoomInAction->isEnabled());
    }

    void sameFileUnderTwoNames()
    {
        const QString before = QDir::currentPath();
        // The relative names below are resolved against the current folder. It is put back before
        // the first check, because a failing check returns from the function at once.
        QDir::setCurrent(d);
        HelpMainWindow w;
        ModalAnswers answers;
        w.insertContents(QStringLiteral("a.cnt"));
        // Open files are told apart by the name as given, not by the file it leads to: "a.cnt" and
        // "./a.cnt" become two entries with separate items, although both first pages resolve to
        // the same a.html.
        w.insertContents(QStringLiteral("./a.cnt"));
        // An empty name adds nothing and brings up no message.
        w.insertContents(QString());
        QDir::setCurrent(before);
        QVERIFY(answers.messages.isEmpty());
        QCOMPARE(menuTexts(w.removeMenu()), QStringList({QStringLiteral("alpha"), QStringLiteral("alpha")}));
        HelpContentsItem* one = w.getContentsByFileName(QStringLiteral("a.cnt"));
        HelpContentsItem* two = w.getContentsByFileName(QStringLiteral("./a.cnt"));
        QVERIFY(one && two && one != two);
        QCOMPARE(one->file, path("a.html"));
        // The lookup compares the given text too, so the absolute path finds neither of the two
        // entries opened by relative names.
        QVERIFY(!w.getContentsByFileName(path("a.cnt")));
        QCOMPARE(w.contentsPane()->treeView()->topLevelItemCount(), 2);
    }

    // A contents file that cannot be read is reported with the system's reason and adds nothing.
    void unreadableContentsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The rows come from the support code, each with a file name and the reason expected for
        // it, so the number of rows is not fixed here.
        for (const vttest::UnreadableFile& file : vttest::unreadableFiles(QStringLiteral(".cnt")))
            QTest::newRow(qPrintable(file.label)) << file.name << file.reason;
    }

    void unreadableContentsFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The files are made again for each row, before the window tries to open the one named in
        // it.
        vttest::makeUnreadableFiles(d, QStringLiteral(".cnt"));
        ModalAnswers answers;
        HelpMainWindow w;
        w.openCommandLine({d + QLatin1Char('/') + name}, false);
        // The three-argument arg() fills the placeholders in one pass, so a percent sign in the
        // folder or file name is not taken for another placeholder.
        QCOMPARE(answers.messages,
            QStringList(
                {QStringLiteral("Load contents error: '%1/%2' cannot be read: %3").arg(d, name, reason)}));
        // A failed load must leave no trace: no menu entry, no item in the list and no row in the
        // tree.
        QVERIFY(w.removeMenu()->actions().isEmpty());
        QVERIFY(!w.removeMenu()->isEnabled());
        QVERIFY(w.contentsItemList().empty());
        QCOMPARE(w.contentsPane()->treeView()->topLevelItemCount(), 0);
    }

    // Files named on the command line are remembered by their absolute paths, so that the viewer
    // started later without arguments from another folder opens them again.
    void commandLineFilesAreRememberedByAbsolutePath()
    {
        const QString before = QDir::currentPath();
        {
            // The file is named relative to this folder, while the second window starts from the
            // root folder. A stored relative name would not be found from there.
            QDir::setCurrent(d);
            HelpMainWindow w;
            w.openCommandLine({QStringLiteral("a.cnt")}, false);
            QCOMPARE(menuTexts(w.removeMenu()), QStringList({QStringLiteral("alpha")}));
        }
        // The window was destroyed at the end of the block above, and that is when the list of
        // open files was written.
        QCOMPARE(QSettings().value(QStringLiteral("/HelpMainWindow/contents")).toStringList(),
            QStringList({path("a.cnt")}));
        QDir::setCurrent(QDir::rootPath());
        HelpMainWindow w;
        // With no arguments and the second parameter true, the window falls back on the remembered
        // files.
        w.openCommandLine({}, true);
        QDir::setCurrent(before);
        QCOMPARE(menuTexts(w.removeMenu()), QStringList({QStringLiteral("alpha")}));
        QCOMPARE(w.browserPane()->getCurrentLink()->file, path("a.html"));
    }

    // "--page" shows the topic of that page (with its tree row current); a page no topic names
    // leaves the first page shown.
    void pageOnTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("shown");
        QTest::newRow("after the contents")
            << QStringList({path("a.cnt"), QStringLiteral("--page"), QStringLiteral("b.html")})
            << QStringLiteral("b.html");
        // The option is accepted with one dash as well as two, and also ahead of the file that
        // contains the page.
        QTest::newRow("before the contents")
            << QStringList({QStringLiteral("-page"), QStringLiteral("b.html"), path("a.cnt")})
            << QStringLiteral("b.html");
        // The page belongs to the second file, so the search for it must go beyond the first
        // contents file opened.
        QTest::newRow("second contents file") << QStringList(
            {path("a.cnt"), path("beta.cnt"), QStringLiteral("--page"), QStringLiteral("c.html")})
                                              << QStringLiteral("c.html");
        QTest::newRow("no such page")
            << QStringList({path("a.cnt"), QStringLiteral("--page"), QStringLiteral("z.html")})
            << QStringLiteral("a.html");
    }

    void pageOnTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, shown);
        ModalAnswers answers;
        HelpMainWindow w;
        w.openCommandLine(arguments, false);
        // An unknown page is no error: the "no such page" row also expects no message.
        QVERIFY(answers.messages.isEmpty());
        HelpContentsItem* current = w.browserPane()->getCurrentLink();
        QVERIFY(current);
        QCOMPARE(current->file, d + QLatin1Char('/') + shown);
        QVERIFY(current->listItem && current->listItem->isSelected());
        // The option is no contents file of its own.
        QCOMPARE(w.removeMenu()->actions().size(), int(arguments.size()) - 2);
    }

    void removingContents()
    {
        HelpMainWindow w;
        w.insertContents(path("a.cnt"));
        w.insertContents(path("beta.cnt"));
        // The page shown belongs to the file about to be removed, so the removal has to find
        // another page to show.
        w.browserPane()->setSource(path("b.html"));
        QCOMPARE(w.indexPane()->list()->count(), 2);

        // The list is fetched once for the first removal and again for the second, because
        // removing a file changes the menu and its actions.
        const QList<QAction*> items = w.removeMenu()->actions();
        QCOMPARE(items.size(), 2);
        items.at(0)->trigger();
        QCOMPARE(menuTexts(w.removeMenu()), QStringList({QStringLiteral("Beta")}));
        QCOMPARE(w.contentsPane()->treeView()->topLevelItemCount(), 1);
        QCOMPARE(w.indexPane()->list()->count(), 1);
        // The first page of the remaining file takes over, and the history is emptied so that Back
        // cannot lead to a page of the removed file.
        QCOMPARE(w.browserPane()->getCurrentLink()->file, path("c.html"));
        QVERIFY(w.browserPane()->backHistory().isEmpty());
        QVERIFY(w.removeMenu()->isEnabled());

        w.removeMenu()->actions().at(0)->trigger();
        QVERIFY(!w.removeMenu()->isEnabled());
        QVERIFY(w.browserPane()->document()->isEmpty());
        QCOMPARE(w.indexPane()->list()->count(), 0);
        // Items still in the list after the last removal must be neither roots nor owned by a
        // contents file. An empty list passes as well.
        for (const auto& item : w.contentsItemList())
            QVERIFY(item->isRoot() == false && !item->owner);
    }

    void settingsRoundTrip()
    {
        // The first installed family is used, with "Sans" as the fallback where the font database
        // is empty.
        const QString family = QFontDatabase::families().value(0, QStringLiteral("Sans"));
        {
            HelpMainWindow w;
            w.browserPane()->setFontFamily(family);
            w.browserPane()->setFontSize(15);
            w.browserPane()->setFontFixedFamily(QStringLiteral("Fixed Family"));
            w.browserPane()->setLinkUnderline(false);
            w.browserPane()->setLinkColor(QColor(0x12, 0x34, 0x56));
            w.resize(700, 500);
        }
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("/HelpMainWindow/fontSize")).toInt(), 15);
        // The colour is stored as a signed integer including its opaque alpha: 0xff123456 becomes
        // -15584170. The expected value needs the same conversion to int.
        QCOMPARE(settings.value(QStringLiteral("/HelpMainWindow/linkColor")).toInt(),
            int(QColor(0x12, 0x34, 0x56).rgb()));
        QCOMPARE(settings.value(QStringLiteral("/HelpMainWindow/geometry/w")).toInt(), 700);
        // With no file open the stored list reads back as one empty string, not as an empty list.
        // Code reading it must skip that entry, which loadFromSettings() is checked for below.
        QCOMPARE(settings.value(QStringLiteral("/HelpMainWindow/contents")).toStringList(),
            QStringList({QString()}));

        HelpMainWindow w;
        QCOMPARE(w.browserPane()->getFontFamily(), family);
        QCOMPARE(w.browserPane()->getFontSize(), 15);
        QCOMPARE(w.browserPane()->getFontFixedFamily(), QStringLiteral("Fixed Family"));
        QVERIFY(!w.browserPane()->getLinkUnderline());
        QCOMPARE(w.browserPane()->getLinkColor(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(w.size(), QSize(700, 500));
        w.loadFromSettings();
        QCOMPARE(w.contentsPane()->treeView()->topLevelItemCount(), 0);
    }

    void defaultGeometry()
    {
        HelpMainWindow w;
        // init() has removed any saved geometry, so this is the size used when nothing is stored.
        QCOMPARE(w.size(), QSize(590, 400));
    }

    void savedGeometryWins()
    {
        {
            HelpMainWindow w;
            w.resize(810, 610);
        }
        QSettings settings;
        // The separate width and height are changed after the window has saved itself. The next
        // window still opens at 810 by 610 and not at 300 by 200, so these two keys do not decide
        // the size when the other saved state is present.
        settings.setValue(QStringLiteral("/HelpMainWindow/geometry/w"), 300);
        settings.setValue(QStringLiteral("/HelpMainWindow/geometry/h"), 200);
        settings.sync();
        HelpMainWindow w;
        QCOMPARE(w.size(), QSize(810, 610));
    }

    void contentsComeBackInTitleOrder()
    {
        {
            HelpMainWindow w;
            w.insertContents(path("a.cnt"));
            w.insertContents(path("beta.cnt"));
        }
        // The list is saved in the order of opening. Sorting happens on loading, which is why the
        // menu below shows Beta first.
        QCOMPARE(QSettings().value(QStringLiteral("/HelpMainWindow/contents")).toStringList(),
            QStringList({path("a.cnt"), path("beta.cnt")}));
        HelpMainWindow w;
        w.loadDefault();
        QCOMPARE(menuTexts(w.removeMenu()), QStringList({QStringLiteral("Beta"), QStringLiteral("alpha")}));
        // The comparison is case-sensitive, so "Beta" precedes "alpha". A file that does not exist
        // has no title to read and sorts ahead of both.
        QCOMPARE(HelpMainWindow::sortingCntList({path("a.cnt"), path("beta.cnt"), path("missing.cnt")}),
            QStringList({path("missing.cnt"), path("beta.cnt"), path("a.cnt")}));
    }

    void installedList()
    {
        // The static functions answer with codes. Here 2 means the file is not in the list; from
        // installContents() 0 means added, 2 already present and 1 no such file.
        QCOMPARE(HelpMainWindow::isinstallContents(path("a.cnt")), 2);
        QCOMPARE(HelpMainWindow::installContents(path("a.cnt")), 0);
        QCOMPARE(HelpMainWindow::installContents(path("a.cnt")), 2);
        QCOMPARE(HelpMainWindow::installContents(path("beta.cnt")), 0);
        QCOMPARE(HelpMainWindow::installContents(path("missing.cnt")), 1);
        // The list is kept in title order whatever the order of installing: a.cnt went in first
        // but comes second.
        QCOMPARE(HelpMainWindow::loadInstalledFromSettings(), QStringList({path("beta.cnt"), path("a.cnt")}));

        // Nothing open at the last exit: every installed file opens, in title order.
        {
            HelpMainWindow w;
            QCOMPARE(
                menuTexts(w.installedMenu()), QStringList({QStringLiteral("Beta"), QStringLiteral("alpha")}));
            QVERIFY(w.installedMenu()->isEnabled());
            w.loadDefault();
            QCOMPARE(
                menuTexts(w.removeMenu()), QStringList({QStringLiteral("Beta"), QStringLiteral("alpha")}));

            // Showing an installed file that is open already opens it no second time.
            w.browserPane()->setSource(path("b.html"));
            // Entry 1 is "alpha". Choosing it goes back to the file's first page, a.html, and
            // clears the history that the move to b.html had made.
            w.installedMenu()->actions().at(1)->trigger();
            QCOMPARE(menuTexts(w.removeMenu()).size(), 2);
            QCOMPARE(w.browserPane()->getCurrentLink()->file, path("a.html"));
            QVERIFY(w.browserPane()->backHistory().isEmpty());
            QVERIFY(w.browserPane()->getCurrentLink()->listItem->isSelected());
        }

        // A file that has gone is dropped from the list when the viewer starts.
        const QString gone
            = writeFile(d, QStringLiteral("gone.cnt"), QStringLiteral(":title=Gone\nG=g.html\n"));
        QCOMPARE(HelpMainWindow::installContents(gone), 0);
        QFile::remove(gone);
        // Uninstalling also answers 1 when the file is no longer on disk.
        QCOMPARE(HelpMainWindow::uninstallContents(gone), 1);
        {
            HelpMainWindow w;
            QCOMPARE(w.installedMenu()->actions().size(), 2);
        }
        QCOMPARE(HelpMainWindow::loadInstalledFromSettings(), QStringList({path("beta.cnt"), path("a.cnt")}));

        QCOMPARE(HelpMainWindow::uninstallContents(path("a.cnt")), 0);
        // A second removal answers 2, as the entry is already gone.
        QCOMPARE(HelpMainWindow::uninstallContents(path("a.cnt")), 2);
        QCOMPARE(HelpMainWindow::uninstallContents(path("beta.cnt")), 0);
        // Removing the last entry leaves an empty string as the stored value. It reads back as a
        // list with one empty entry, which is why the next install gives an empty string followed
        // by a.cnt.
        QCOMPARE(QSettings().value(QStringLiteral("/HelpMainWindow/contentsInstalled")), QVariant(QString()));
        QCOMPARE(HelpMainWindow::installContents(path("a.cnt")), 0);
        QCOMPARE(HelpMainWindow::loadInstalledFromSettings(), QStringList({QString(), path("a.cnt")}));
        {
            // Starting a window drops the empty entry: the menu shows just "alpha", and the stored
            // list is down to a.cnt afterwards.
            HelpMainWindow w;
            QCOMPARE(menuTexts(w.installedMenu()), QStringList({QStringLiteral("alpha")}));
        }
        QCOMPARE(HelpMainWindow::loadInstalledFromSettings(), QStringList({path("a.cnt")}));
    }

    void addContents()
    {
        HelpMainWindow w;
        // Without a handler the dialog is counted and cancelled, so the contents must stay
        // unchanged.
        ModalAnswers cancel;
        w.addContentsAction->trigger();
        QCOMPARE(cancel.dialogs, 1);
        QVERIFY(w.removeMenu()->actions().isEmpty());

        // The handler picks the file and returns the dialog's result. A dialog of another type is
        // rejected, so it cannot pass as a successful choice.
        ModalAnswers choose(QMessageBox::Ok, [this](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(path("beta.cnt"));
            return int(QDialog::Accepted);
        });
        w.addContentsAction->trigger();
        QCOMPARE(menuTexts(w.removeMenu()), QStringList({QStringLiteral("Beta")}));
    }

    void dockAndToolBar()
    {
        HelpMainWindow w;
        // Closing the dock and testing visibility mean something only for a window on screen, so
        // it is shown and waited for first.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.contentsAction->isChecked());
        w.dock()->close();
        // The check mark follows the dock, even when the dock is closed by its own button and not
        // by the action. The retrying check allows for changes that arrive through the event loop.
        QTRY_VERIFY(!w.contentsAction->isChecked());
        w.contentsAction->trigger();
        QVERIFY(w.contentsAction->isChecked());
        QTRY_VERIFY(w.dock()->isVisible());
        w.goToolbarAction->trigger();
        QTRY_VERIFY(!w.toolBar()->isVisible());
        QVERIFY(!w.goToolbarAction->isChecked());
    }

    void printing()
    {
        HelpMainWindow w;
        w.insertContents(path("a.cnt"));
        const QString pdf = path("page.pdf");
        {
            ModalAnswers cancel;
            w.printAction->trigger();
            QCOMPARE(cancel.dialogs, 1);
        }
        // A cancelled print dialog must not have produced the file, which also proves that the
        // size check below sees fresh output.
        QVERIFY(!QFile::exists(pdf));

        ModalAnswers print(QMessageBox::Ok, [&pdf](QDialog* dialog) {
            auto* printDialog = qobject_cast<QPrintDialog*>(dialog);
            if (!printDialog)
                return int(QDialog::Rejected);
            // The printer is switched to PDF output from inside the dialog, so the action writes a
            // file and needs no real printer.
            printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            printDialog->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        w.printAction->trigger();
        QVERIFY(QFileInfo(pdf).size() > 0);

        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("one.pdf"));
        // printPage() returns the number of pages printed; the one-line page fits on a single one.
        QCOMPARE(w.printPage(&printer), 1);

        QString longText;
        // 400 paragraphs are far more than one sheet holds, so the text must run over a page
        // break. The exact count depends on fonts and is not checked.
        for (int i = 0; i < 400; ++i)
            longText += QStringLiteral("<p>line %1</p>").arg(i);
        writePage(d, QStringLiteral("long.html"), longText);
        w.browserPane()->setSource(path("long.html"));
        QPrinter longPrinter(QPrinter::ScreenResolution);
        longPrinter.setOutputFormat(QPrinter::PdfFormat);
        longPrinter.setOutputFileName(path("long.pdf"));
        QVERIFY(w.printPage(&longPrinter) > 1);
    }

    void findStates()
    {
        HelpMainWindow w;
        w.insertContents(path("a.cnt"));
        HelpBrowser* b = w.browserPane();
        // Yes is the answer to the "start again" question until the test changes the button
        // further down.
        ModalAnswers answers(QMessageBox::Yes);
        w.findAction->trigger();
        HelpFindDialog* find = w.findDialogShown();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QVERIFY(!find->isModal());
        QCOMPARE(find->windowTitle(), QStringLiteral("Find text"));
        QVERIFY(find->forwardRadio->isChecked());
        find->findEdit->setText(QStringLiteral("alpha"));

        // Ready: searches on from the cursor.
        find->findButton->click();
        QCOMPARE(b->textCursor().selectionStart(), 0);
        find->findButton->click();
        // The second press continues after the first match, so it finds the "alpha" at 11 and not
        // the one at 0 again.
        QCOMPARE(b->textCursor().selectionStart(), 11);
        QVERIFY(!find->isNotFound());

        // Nothing more: asked, Yes, then from the beginning.
        find->findButton->click();
        QCOMPARE(answers.messages, QStringList({QStringLiteral("Not found: Start search from begin ?")}));
        QVERIFY(find->isNotFound());
        QVERIFY(find->isStartFromBegin());
        find->findButton->click();
        QCOMPARE(b->textCursor().selectionStart(), 0);
        QVERIFY(!find->isNotFound());

        // Backward after Yes starts from the end.
        find->backwardRadio->setChecked(true);
        // The match at 0 has nothing before it, so this press asks again. The press after it
        // starts from the end of the page and meets the "alpha" at 11 first.
        find->findButton->click();
        QCOMPARE(answers.messages.size(), 2);
        find->findButton->click();
        QCOMPARE(b->textCursor().selectionStart(), 11);

        // No: nothing more happens on that answer, and the next press searches on from the cursor.
        answers.button = QMessageBox::No;
        find->forwardRadio->setChecked(true);
        // No "alpha" follows position 11, so the question comes up a third time. After No the
        // selection stays there, and the search for "gamma" reaches 17 without another question.
        find->findButton->click();
        QCOMPARE(answers.messages.size(), 3);
        QCOMPARE(b->textCursor().selectionStart(), 11);
        QVERIFY(!find->isNotFound());
        find->findEdit->setText(QStringLiteral("gamma"));
        find->findButton->click();
        QCOMPARE(b->textCursor().selectionStart(), 17);
        QCOMPARE(answers.messages.size(), 3);
        // At the end of the page it asks again.
        find->findButton->click();
        QCOMPARE(answers.messages.size(), 4);
        QCOMPARE(answers.messages.last(), QStringLiteral("Not found: Start search from begin ?"));

        // The find command resets the dialog and takes the selected text.
        QTextCursor cursor = b->textCursor();
        // Positions 6 to 10 cover "beta".
        cursor.setPosition(6);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        b->setTextCursor(cursor);
        w.findAction->trigger();
        // The command reuses the open dialog and does not create a second one.
        QCOMPARE(w.findDialogShown(), find);
        QCOMPARE(find->findEdit->text(), QStringLiteral("beta"));
        QVERIFY(!find->isNotFound());

        // A text not on the page: asked, then reported on every press.
        answers.button = QMessageBox::Yes;
        find->findEdit->setText(QStringLiteral("zzz"));
        find->findButton->click();
        find->findButton->click();
        find->findButton->click();
        // The first four messages belong to the steps above. The first press for "zzz" asks, the
        // second searches from the beginning and fails, and the third reports the same failure
        // without asking again.
        QCOMPARE(answers.messages.mid(4),
            QStringList({QStringLiteral("Not found: Start search from begin ?"),
                QStringLiteral("Not found: 'zzz' not found."),
                QStringLiteral("Not found: 'zzz' not found.")}));

        // Options.
        find->findEdit->setText(QStringLiteral("ALPHA"));
        find->caseSensitiveCheck->setChecked(true);
        // The command clears the not-found state left by the step before, which would otherwise
        // satisfy the check below. It can also replace the search text with the selection, so the
        // text is set again afterwards.
        w.findAction->trigger();
        find->findEdit->setText(QStringLiteral("ALPHA"));
        find->findButton->click();
        QVERIFY(find->isNotFound());
        // Case sensitivity is switched off again so that whole-word matching alone can make the
        // next search fail: "alph" is only the beginning of "alpha".
        find->caseSensitiveCheck->setChecked(false);
        find->wholeWordsCheck->setChecked(true);
        w.findAction->trigger();
        find->findEdit->setText(QStringLiteral("alph"));
        find->findButton->click();
        QVERIFY(find->isNotFound());
    }

    void findDialogGoesAfterClosing()
    {
        HelpMainWindow w;
        w.insertContents(path("a.cnt"));
        w.findAction->trigger();
        // A QPointer turns null when the dialog is destroyed, so the test can ask whether it still
        // exists without touching freed memory.
        QPointer<HelpFindDialog> find = w.findDialogShown();
        QVERIFY(find);
        find->closeButton->click();
        // The window forgets the dialog at once, although the object lives until its deferred
        // deletion. A find command in between therefore does not get the closing dialog.
        QVERIFY(!w.findDialogShown());
        QVERIFY(find); // still there while its signal is delivered
        // Deferred deletion normally waits for the event loop, which is not running here, so the
        // event is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!find);
        w.findAction->trigger();
        QVERIFY(w.findDialogShown());
    }

    void settingsDialog_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(QDialog::Accepted);
        QTest::newRow("cancel") << int(QDialog::Rejected);
    }

    void settingsDialog()
    {
        QFETCH(int, answer);
        HelpMainWindow w;
        HelpBrowser* b = w.browserPane();
        const QString family = b->getFontFamily();
        const QColor colour = b->getLinkColor();
        QStringList seen;
        // The handler first notes the values the dialog opened with, then edits them and closes it
        // with the row's answer. Both rows make the same edits, so any difference afterwards comes
        // from the answer.
        ModalAnswers answers(QMessageBox::Ok, [&](QDialog* dialog) {
            auto* settings = qobject_cast<HelpSettings*>(dialog);
            if (!settings)
                return int(QDialog::Rejected);
            seen << settings->getFontFamily() << settings->getFontFixedFamily()
                 << QString::number(settings->getLinkUnderline()) << settings->getLinkColor().name();
            settings->setFontFamily(QStringLiteral("Not Installed Family"));
            settings->setLinkUnderline(false);
            settings->setLinkColor(QColor(Qt::red));
            return answer;
        });
        w.settingsAction->trigger();
        // The fixed family may be read after the dialog has closed because the handler does not
        // change it. The "1" is the underline flag turned into a number.
        QCOMPARE(seen, QStringList({family, b->getFontFixedFamily(), QStringLiteral("1"), colour.name()}));
        if (answer == QDialog::Accepted) {
            QCOMPARE(b->getFontFamily(), QStringLiteral("Not Installed Family"));
            QVERIFY(!b->getLinkUnderline());
            QCOMPARE(b->getLinkColor(), QColor(Qt::red));
        } else {
            // After Cancel the browser must still have its earlier values, so edits in the dialog
            // may not reach it before the dialog is accepted.
            QCOMPARE(b->getFontFamily(), family);
            QVERIFY(b->getLinkUnderline());
            QCOMPARE(b->getLinkColor(), colour);
        }
    }

    void settingsDialogFields()
    {
        HelpMainWindow w;
        HelpSettings settings(&w);
        QCOMPARE(settings.windowTitle(), QStringLiteral("Settings"));
        QVERIFY(settings.isModal());
        QCOMPARE(settings.fontCombo->count(), settings.fontFixedCombo->count());
        QVERIFY(!settings.fontCombo->isEditable());

        // A family that is not installed is added in front and given back unchanged.
        const int count = settings.fontCombo->count();
        settings.setFontFamily(QStringLiteral("Not Installed"));
        QCOMPARE(settings.fontCombo->count(), count + 1);
        QCOMPARE(settings.fontCombo->itemText(0), QStringLiteral("Not Installed"));
        QCOMPARE(settings.getFontFamily(), QStringLiteral("Not Installed"));
        // Setting the same family again must find the entry added before and leave the count at
        // one more than at the start. The combo for fixed fonts is not affected.
        settings.setFontFamily(QStringLiteral("Not Installed"));
        QCOMPARE(settings.fontCombo->count(), count + 1);
        QCOMPARE(settings.fontFixedCombo->count(), count);

        // The colour chooser: cancelled keeps the colour, chosen shows at once.
        settings.setLinkColor(QColor(Qt::blue));
        {
            ModalAnswers cancel;
            settings.linkColorButton->click();
            QCOMPARE(cancel.dialogs, 1);
        }
        QCOMPARE(settings.getLinkColor(), QColor(Qt::blue));
        ModalAnswers choose(QMessageBox::Ok, [](QDialog* dialog) {
            qobject_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(Qt::green));
            return int(QDialog::Accepted);
        });
        // The colour set in the chooser can be read from the dialog straight away, without
        // accepting the settings.
        settings.linkColorButton->click();
        QCOMPARE(settings.getLinkColor(), QColor(Qt::green));
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included at the end, after the full declaration.
VT_TEST_MAIN(TestHelpMainWindow)
#include "tst_helpmainwindow.moc"
