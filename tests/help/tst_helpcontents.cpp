// The contents tree of the help viewer: contents files, nested and merged files, levels, paths,
// titles, navigation and removal.

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpIndex.h"
#include "HelpMainWindow.h"
#include "HelpTestSupport.h"
#include "VtTest.h"

#include <QStyledItemDelegate>
#include <QTemporaryDir>

using helptest::ModalAnswers;
using helptest::writeFile;

class TestHelpContents : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString d; // the fixture folder, ending without "/"

    // One line per tree item: indentation by depth, text, file (fixture folder as "D"), icon.
    QStringList dump(HelpContents* contents) const
    {
        QStringList lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            auto* it = static_cast<HelpContentsListViewItem*>(item);
            const qint64 icon = it->icon().cacheKey();
            const QString kind = icon == contents->bookCloseIcon().cacheKey() ? QStringLiteral("c")
                : icon == contents->bookOpenIcon().cacheKey()                 ? QStringLiteral("o")
                : icon == contents->bookItemIcon().cacheKey()                 ? QStringLiteral("p")
                                                                              : QStringLiteral("?");
            QString file = it->contentsItem ? it->contentsItem->file : QStringLiteral("<none>");
            file.replace(d, QStringLiteral("D"));
            lines << QString(depth * 2, QLatin1Char(' ')) + it->text() + QStringLiteral(" -> ") + file
                    + QStringLiteral(" [") + kind + QStringLiteral("]");
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < contents->treeView()->topLevelItemCount(); ++i)
            walk(contents->treeView()->topLevelItem(i), 0);
        return lines;
    }

    HelpContentsItem* load(HelpMainWindow& w, const QString& file)
    {
        return w.contentsPane()->loadContents(file, w.getNewContentsItem(), QString(), nullptr, 0);
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quellbit"));
        QCoreApplication::setApplicationName(QStringLiteral("hkHelp"));
        QVERIFY(tmp.isValid());
        d = QFileInfo(tmp.path()).canonicalFilePath();
        writeFile(d, QStringLiteral("top.cnt"),
            QStringLiteral(":title=Top\n"
                           "A=a.html\n"
                           " B=b.html\n"
                           "\tC=c.html\n"
                           "  D=d.html\n"
                           "E=e.html\n"
                           "Nested=sub/nested.cnt\n"
                           "Merged=sub/merged.cnt\n"
                           "Two=sub/two.cnt\n"
                           "Self=top.cnt\n"
                           "Loop=sub/loop1.cnt\n"
                           "Abs=%1/abs/abs.cnt\n"
                           "Jump=jump.cnt\n"
                           "\n"
                           "   \n"
                           "Last\n")
                .arg(d));
        writeFile(d, QStringLiteral("sub/nested.cnt"),
            QStringLiteral(":title=Nested title\nN1=n1.html\nN2=n2.html\n N21=n21.html\n"));
        writeFile(d, QStringLiteral("sub/merged.cnt"), QStringLiteral("Merged=merged.html\n M1=m1.html\n"));
        writeFile(d, QStringLiteral("sub/two.cnt"), QStringLiteral("Two=t.html\nOther=o.html\n"));
        writeFile(d, QStringLiteral("sub/loop1.cnt"), QStringLiteral("L1=loop2.cnt\n"));
        writeFile(d, QStringLiteral("sub/loop2.cnt"), QStringLiteral("L2=loop1.cnt\n"));
        writeFile(d, QStringLiteral("abs/abs.cnt"), QStringLiteral("X=x.html\n"));
        writeFile(d, QStringLiteral("jump.cnt"), QStringLiteral("J1=j1.html\n   J2=j2.html\nJ3=j3.html\n"));
    }

    void nestedTree_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute path") << false;
        QTest::newRow("relative to the working folder") << true;
    }

    void nestedTree()
    {
        QFETCH(bool, relative);
        const QString before = QDir::currentPath();
        if (relative)
            QDir::setCurrent(d);
        ModalAnswers answers;
        HelpMainWindow w;
        HelpContentsItem* first
            = load(w, relative ? QStringLiteral("top.cnt") : d + QStringLiteral("/top.cnt"));
        QDir::setCurrent(before);

        const QStringList expected = {
            QStringLiteral("A -> D/a.html [c]"),
            QStringLiteral("  B -> D/b.html [p]"),
            QStringLiteral("  C -> D/c.html [c]"),
            QStringLiteral("    D -> D/d.html [p]"),
            QStringLiteral("E -> D/e.html [p]"),
            QStringLiteral("Nested -> sub/nested.cnt [c]"),
            QStringLiteral("  N1 -> D/sub/n1.html [p]"),
            QStringLiteral("  N2 -> D/sub/n2.html [c]"),
            QStringLiteral("    N21 -> D/sub/n21.html [p]"),
            // A nested file with one top-level topic named like the topic that names it merges.
            QStringLiteral("Merged -> D/sub/merged.html [c]"),
            QStringLiteral("  M1 -> D/sub/m1.html [p]"),
            // With two top-level topics there is no merge.
            QStringLiteral("Two -> sub/two.cnt [c]"),
            QStringLiteral("  Two -> D/sub/t.html [p]"),
            QStringLiteral("  Other -> D/sub/o.html [p]"),
            // A file that names itself is read once.
            QStringLiteral("Self -> top.cnt [p]"),
            QStringLiteral("Loop -> sub/loop1.cnt [c]"),
            QStringLiteral("  L1 -> loop2.cnt [c]"),
            QStringLiteral("    L2 -> loop1.cnt [p]"),
            // A nested file named by an absolute path reads its pages from the naming file's folder.
            QStringLiteral("Abs -> D/abs/abs.cnt [c]"),
            QStringLiteral("  X -> D/x.html [p]"),
            // A level jump stops the nested file; the file that names it goes on.
            QStringLiteral("Jump -> jump.cnt [c]"),
            QStringLiteral("  J1 -> D/j1.html [p]"),
            QStringLiteral("Last -> D/ [p]"),
        };
        QCOMPARE(dump(w.contentsPane()), expected);
        QVERIFY(first);
        QCOMPARE(first->file, d + QStringLiteral("/a.html"));
        QCOMPARE(answers.messages,
            QStringList({QStringLiteral(
                             "Load contents error: '%1/top.cnt' names itself; it is read only once.")
                             .arg(d),
                QStringLiteral("Load contents error: '%1/sub/loop1.cnt' names itself; it is read only once.")
                    .arg(d),
                QStringLiteral("Load contents error: '%1/jump.cnt' not a contents file.").arg(d)}));

        // Entries know their title text and their root; the nested file's entries carry its title.
        auto* n1
            = static_cast<HelpContentsListViewItem*>(w.contentsPane()->treeView()->topLevelItem(2)->child(0));
        QVERIFY(n1->contentsItem->title);
        QCOMPARE(*n1->contentsItem->title, QStringLiteral("Nested title"));
        QCOMPARE(n1->contentsItem->owner, first->owner);
        QCOMPARE(*first->title, QStringLiteral("Top"));
    }

    void levelJumps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<int>("messages");
        QTest::newRow("indented first topic")
            << QStringLiteral(" I=i.html\nJ=j.html\n") << QStringList() << 1;
        QTest::newRow("two levels deeper") << QStringLiteral("A=a.html\n  B=b.html\nC=c.html\n")
                                           << QStringList({QStringLiteral("A -> D/a.html [p]")}) << 1;
        QTest::newRow("a tab and a blank count alike")
            << QStringLiteral("A=a.html\n\tB=b.html\n C=c.html\n \tD=d.html\n")
            << QStringList({QStringLiteral("A -> D/a.html [c]"), QStringLiteral("  B -> D/b.html [p]"),
                   QStringLiteral("  C -> D/c.html [c]"), QStringLiteral("    D -> D/d.html [p]")})
            << 0;
        QTest::newRow("empty and directives only")
            << QStringLiteral(":title=T\n\n:index=x.idx\n") << QStringList() << 0;
        QTest::newRow("several equals signs")
            << QStringLiteral("A = x=y.html \n") << QStringList({QStringLiteral("A -> D/x=y.html [p]")}) << 0;
        QTest::newRow("capital suffix is a page")
            << QStringLiteral("A=other.CNT\n") << QStringList({QStringLiteral("A -> D/other.CNT [p]")}) << 0;
    }

    void levelJumps()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tree);
        QFETCH(int, messages);
        const QString file = writeFile(d, QStringLiteral("levels.cnt"), text);
        ModalAnswers answers;
        HelpMainWindow w;
        HelpContentsItem* first = load(w, file);
        QCOMPARE(dump(w.contentsPane()), tree);
        QCOMPARE(answers.messages.size(), messages);
        QCOMPARE(first == nullptr, tree.isEmpty());
    }

    void missingFile()
    {
        ModalAnswers answers;
        HelpMainWindow w;
        QVERIFY(!load(w, d + QStringLiteral("/missing.cnt")));
        QCOMPARE(w.contentsPane()->treeView()->topLevelItemCount(), 0);
        QVERIFY(answers.messages.isEmpty());
    }

    // A chain of contents files, each naming the next, is read as deep as real help goes and cut off
    // below with a message, not followed until the stack runs out.
    void deepChainOfNestedFilesIsCutOff()
    {
        const int depth = 20000;
        for (int n = 0; n < depth; ++n)
            writeFile(
                d, QStringLiteral("chain/c%1.cnt").arg(n), QStringLiteral("T%1=c%2.cnt\n").arg(n).arg(n + 1));
        ModalAnswers answers;
        HelpMainWindow w;
        load(w, d + QStringLiteral("/chain/c0.cnt"));
        int levels = 0;
        for (QTreeWidgetItem* item = w.contentsPane()->treeView()->topLevelItem(0); item;
             item = item->childCount() ? item->child(0) : nullptr)
            ++levels;
        QCOMPARE(levels, HelpContents::maxNestedFiles);
        QCOMPARE(answers.messages,
            QStringList({QStringLiteral("Load contents error: '%1/chain/c%2.cnt' is nested more than %2 "
                                        "contents files deep; it is not read.")
                             .arg(d)
                             .arg(HelpContents::maxNestedFiles)}));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("CR") << QStringLiteral("\r");
        QTest::newRow("mixed") << QStringLiteral("\r\n\r");
    }

    void lineEnds()
    {
        QFETCH(QString, end);
        const QStringList lines = {QStringLiteral(":title=Ends"), QStringLiteral("A=a.html"),
            QStringLiteral(" B=b.html"), QStringLiteral("C=ends-sub.cnt")};
        writeFile(
            d, QStringLiteral("ends-sub.cnt"), QStringLiteral("S=s.html") + end + QStringLiteral("T=t.html"));
        const QString file = writeFile(d, QStringLiteral("ends.cnt"), lines.join(end) + end);
        ModalAnswers answers;
        HelpMainWindow w;
        QVERIFY(load(w, file));
        QCOMPARE(dump(w.contentsPane()),
            QStringList({QStringLiteral("A -> D/a.html [c]"), QStringLiteral("  B -> D/b.html [p]"),
                QStringLiteral("C -> ends-sub.cnt [c]"), QStringLiteral("  S -> D/s.html [p]"),
                QStringLiteral("  T -> D/t.html [p]")}));
        QCOMPARE(HelpContents::getTitle(file), QStringLiteral("Ends"));
        QVERIFY(!w.contentsPane()->onlyOneTopContent(file));
        QVERIFY(answers.messages.isEmpty());
    }

    // The tree's column is measured when a contents file is done, not after each file it names:
    // with many nested files the cost would grow with the square of their number.
    void columnMeasuredOnceForNestedFiles()
    {
        class CountingDelegate : public QStyledItemDelegate
        {
        public:
            QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
            {
                ++calls;
                return QStyledItemDelegate::sizeHint(option, index);
            }
            mutable int calls = 0;
        };

        const int nested = 300;
        QString text;
        for (int n = 0; n < nested; ++n) {
            writeFile(d, QStringLiteral("many/n%1.cnt").arg(n), QStringLiteral("Page %1=p.html\n").arg(n));
            text += QStringLiteral("Topic %1=n%1.cnt\n").arg(n);
        }
        const QString file = writeFile(d, QStringLiteral("many/all.cnt"), text);
        HelpMainWindow w;
        CountingDelegate delegate;
        w.contentsPane()->treeView()->setItemDelegate(&delegate);
        QVERIFY(load(w, file));
        QCOMPARE(w.contentsPane()->treeView()->topLevelItemCount(), nested);
        QVERIFY2(delegate.calls <= 2 * nested, qPrintable(QString::number(delegate.calls)));
        // The one measure covers the widest topic.
        QVERIFY(
            w.contentsPane()->treeView()->columnWidth(0) >= w.contentsPane()->treeView()->contentsWidth());
        w.contentsPane()->treeView()->setItemDelegate(nullptr);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title"); // "PATH" stands for the file's own path
        QTest::addColumn<QString>("loaded"); // the title that loading gives the entries, "NONE" for none
        QTest::newRow("plain") << QStringLiteral(":title=User Guide\nA=a.html\n")
                               << QStringLiteral("User Guide") << QStringLiteral("User Guide");
        QTest::newRow("blanks around equals") << QStringLiteral("  :title  =  Guide  \nA=a.html\n")
                                              << QStringLiteral("Guide") << QStringLiteral("Guide");
        QTest::newRow("first without equals skipped")
            << QStringLiteral(":title\n:title=Second\n:title=Third\nA=a.html\n") << QStringLiteral("Second")
            << QStringLiteral("Second");
        QTest::newRow("empty title") << QStringLiteral(":title=\nA=a.html\n") << QStringLiteral("PATH")
                                     << QString();
        QTest::newRow("none") << QStringLiteral("A=a.html\n") << QStringLiteral("PATH")
                              << QStringLiteral("NONE");
    }

    void titles()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, loaded);
        const QString file = writeFile(d, QStringLiteral("title.cnt"), text);
        QCOMPARE(HelpContents::getTitle(file), title == QStringLiteral("PATH") ? file : title);
        HelpMainWindow w;
        HelpContentsItem* first = load(w, file);
        QVERIFY(first);
        if (loaded == QStringLiteral("NONE")) {
            QVERIFY(!first->title);
        } else {
            QVERIFY(first->title);
            QCOMPARE(*first->title, loaded);
        }
        QCOMPARE(
            HelpContents::getTitle(d + QStringLiteral("/nothing.cnt")), d + QStringLiteral("/nothing.cnt"));
    }

    void indexFilesGetTheTitleReadBeforeThem()
    {
        writeFile(d, QStringLiteral("idx/k.idx"), QStringLiteral("key=k.html\n"));
        const QString before = writeFile(
            d, QStringLiteral("idx/before.cnt"), QStringLiteral(":index=k.idx\n:title=T\nA=a.html\n"));
        const QString after = writeFile(d, QStringLiteral("idx/after.cnt"),
            QStringLiteral(":title=T\n:index = k.idx\n:index=other.idx\nA=a.html\n"));
        HelpMainWindow w;
        load(w, before);
        load(w, after);
        const auto& items = w.indexItemList();
        QCOMPARE(int(items.size()), 2);
        QVERIFY(!items[0]->title);
        QVERIFY(items[1]->title);
        QCOMPARE(*items[1]->title, QStringLiteral("T"));
        QCOMPARE(items[1]->file, d + QStringLiteral("/idx/k.html"));
    }

    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<QString>("rightDir");
        QTest::newRow("empty") << QString() << false << QString();
        QTest::newRow("root") << QStringLiteral("/x") << true << QStringLiteral("/x/");
        QTest::newRow("home") << QStringLiteral("~/x") << true << QStringLiteral("~/x/");
        QTest::newRow("drive") << QStringLiteral("c:\\x\\") << true << QStringLiteral("c:\\x\\");
        QTest::newRow("relative") << QStringLiteral("x/y/") << false << QStringLiteral("x/y/");
        QTest::newRow("colon later") << QStringLiteral("ab:c") << false << QStringLiteral("ab:c/");
    }

    void paths()
    {
        QFETCH(QString, path);
        QFETCH(bool, absolute);
        QFETCH(QString, rightDir);
        QCOMPARE(HelpContents::isAbsolutePath(path), absolute);
        QCOMPARE(HelpContents::getRightDir(path), rightDir);
    }

    void sameFile()
    {
        const QString before = QDir::currentPath();
        QDir::setCurrent(d);
        QVERIFY(HelpContents::isOneFile(QStringLiteral("a.html"), d + QStringLiteral("/a.html")));
        QVERIFY(!HelpContents::isOneFile(QStringLiteral("a.html#x"), d + QStringLiteral("/a.html")));
        QCOMPARE(
            HelpContents::extractRightDir(QStringLiteral("sub/nested.cnt")), d + QStringLiteral("/sub/"));
        QDir::setCurrent(before);
    }

    void onlyOneTopContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("one");
        QTest::newRow("one") << QStringLiteral(":title=x\nA=a\n B=b\n\tC=c\n") << true;
        QTest::newRow("two") << QStringLiteral("A=a\nB=b\n") << false;
        QTest::newRow("none") << QStringLiteral(":title=x\n") << false;
    }

    void onlyOneTopContent()
    {
        QFETCH(QString, text);
        QFETCH(bool, one);
        HelpMainWindow w;
        QCOMPARE(w.contentsPane()->onlyOneTopContent(writeFile(d, QStringLiteral("one.cnt"), text)), one);
        QVERIFY(!w.contentsPane()->onlyOneTopContent(d + QStringLiteral("/nothing.cnt")));
    }

    void navigation()
    {
        ModalAnswers answers;
        HelpMainWindow w;
        HelpContents* contents = w.contentsPane();
        // A parent and its child that show the same file: the child is found first.
        const QString file = writeFile(d, QStringLiteral("nav/nav.cnt"),
            QStringLiteral("P=same.html\n C=same.html\n  Deep=deep.html\nQ=q.html\n"));
        load(w, file);
        HelpContentsItem* found = contents->getPage(d + QStringLiteral("/nav/same.html"));
        QCOMPARE(found->listItem->text(), QStringLiteral("C"));

        // A deep entry is shown with the branches above it opened.
        HelpContentsItem* deep = contents->getPage(d + QStringLiteral("/nav/deep.html"));
        QVERIFY(deep->listItem);
        contents->gotoPage(deep);
        QCOMPARE(contents->treeView()->currentItem(), deep->listItem);
        QVERIFY(deep->listItem->parent()->isExpanded());
        QVERIFY(deep->listItem->parent()->parent()->isExpanded());
        QCOMPARE(static_cast<HelpContentsListViewItem*>(deep->listItem->parent())->icon().cacheKey(),
            contents->bookOpenIcon().cacheKey());
        QCOMPARE(w.browserPane()->getCurrentLink(), deep);

        // A file that no item shows gets a page entry of its own, again on every call.
        const size_t before = w.contentsItemList().size();
        HelpContentsItem* page = contents->getPage(d + QStringLiteral("/nav/loose.html"));
        QVERIFY(!page->listItem);
        QVERIFY(!page->title);
        QVERIFY(contents->getPage(d + QStringLiteral("/nav/loose.html")) != page);
        QCOMPARE(w.contentsItemList().size(), before + 2);

        // An entry without a tree item shows no page.
        contents->gotoPage(page);
        QVERIFY(w.browserPane()->document()->isEmpty());

        contents->gotoFirstPage();
        QCOMPARE(contents->treeView()->currentItem()->text(0), QStringLiteral("P"));
    }

    void removeContents()
    {
        ModalAnswers answers;
        HelpMainWindow w;
        HelpContents* contents = w.contentsPane();
        const QString one = writeFile(
            d, QStringLiteral("rm/one.cnt"), QStringLiteral("One=1.html\n Sub=s.html\nTwo=2.html\n"));
        const QString other = writeFile(d, QStringLiteral("rm/other.cnt"), QStringLiteral("Other=o.html\n"));
        HelpContentsItem* rootOne = w.getNewContentsItem();
        contents->loadContents(one, rootOne, QString(), nullptr, 0);
        HelpContentsItem* rootOther = w.getNewContentsItem();
        contents->loadContents(other, rootOther, QString(), nullptr, 0);
        QCOMPARE(contents->treeView()->topLevelItemCount(), 3);

        contents->removeContents(rootOne);
        QCOMPARE(dump(contents), QStringList({QStringLiteral("Other -> D/rm/o.html [p]")}));
        for (const auto& item : w.contentsItemList())
            QVERIFY(item->owner != rootOne);
    }

    void firstTopicFollowsTheCurrentItem()
    {
        ModalAnswers answers;
        HelpMainWindow w;
        const QString one
            = writeFile(d, QStringLiteral("cur/one.cnt"), QStringLiteral("A=a.html\nB=b.html\nC=c.html\n"));
        const QString two
            = writeFile(d, QStringLiteral("cur/two.cnt"), QStringLiteral("X=x.html\n Y=y.html\n"));
        load(w, one);
        w.contentsPane()->treeView()->setCurrentItem(w.contentsPane()->treeView()->topLevelItem(1));
        load(w, two);
        QCOMPARE(dump(w.contentsPane()),
            QStringList({QStringLiteral("A -> D/cur/a.html [p]"), QStringLiteral("B -> D/cur/b.html [p]"),
                QStringLiteral("X -> D/cur/x.html [c]"), QStringLiteral("  Y -> D/cur/y.html [p]"),
                QStringLiteral("C -> D/cur/c.html [p]")}));
    }
};

VT_TEST_MAIN(TestHelpContents)
#include "tst_helpcontents.moc"
