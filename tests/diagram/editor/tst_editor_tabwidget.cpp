// The document tab widget: pages addressed by widget, the record of indexes, and the tab events.
#include "TabBar.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QSignalSpy>

using hkwidgets::TabBar;
using hkwidgets::TabWidget;

// Pages are added as plain widgets and from then on addressed by their pointers. The tests compare
// this view with the indexes underneath while pages are added, deleted or removed, and record with
// signal spies what the tab widget reports. The widget's own signals are checked for which page
// they name, as that is not always the page one would expect.
class TestEditorTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreRecordedInOrder()
    {
        TabWidget tabs;
        auto* p1 = new QWidget;
        auto* p2 = new QWidget;
        auto* p3 = new QWidget;
        QCOMPARE(tabs.addPage(p1, "one"), 0);
        QCOMPARE(tabs.addPage(p2, "two"), 1);
        QCOMPARE(tabs.addPage(p3, "three"), 2);
        QCOMPARE(tabs.firstPage(), p1);
        QCOMPARE(tabs.lastPage(), p3);
        // The ends do not wrap around: there is no page after the last and none before the first.
        QVERIFY(!tabs.nextPage(p3));
        QVERIFY(!tabs.prevPage(p1));
        QCOMPARE(tabs.nextPage(p1), p2);
        QCOMPARE(tabs.pageCount(), 3);
        QCOMPARE(tabs.pageTitle(p2), QStringLiteral("two"));
        tabs.setPageTitle(p2, "deux");
        QCOMPARE(tabs.pageTitle(p2), QStringLiteral("deux"));
    }

    void deletingAPageRenumbersTheRest()
    {
        TabWidget tabs;
        auto* p1 = new QWidget;
        auto* p2 = new QWidget;
        auto* p3 = new QWidget;
        tabs.addPage(p1, "one");
        tabs.addPage(p2, "two");
        tabs.addPage(p3, "three");
        // The signal exists in several forms, and qOverload picks the one that carries the widget.
        // The spy starts after the pages were added, so only the deletions are recorded.
        QSignalSpy current(&tabs, qOverload<QWidget*>(&TabWidget::currentChanged));
        // Deleting the widget is enough to take its page out. The third page moves from index 2 to
        // index 1 and is the one reported, so the record of indexes must already be up to date.
        delete p2;
        QCOMPARE(tabs.pageCount(), 2);
        QCOMPARE(tabs.nextPage(p1), p3);
        QCOMPARE(tabs.lastPage(), p3);
        QVERIFY(!current.isEmpty());
        QCOMPARE(current.first().at(0).value<QWidget*>(), p3);
        current.clear();
        delete p3; // the last page: no report from the removal itself
        // The loop also passes when nothing was reported. If there is a report, it must name the
        // page that is left and not the one being destroyed.
        for (const auto& args : current)
            QVERIFY(args.at(0).value<QWidget*>() == p1);
        QCOMPARE(tabs.lastPage(), p1);
    }

    void firstPageReportedAsItselfOrNullWithIcon()
    {
        TabWidget plain;
        QSignalSpy a(&plain, qOverload<QWidget*>(&TabWidget::currentChanged));
        auto* p = new QWidget;
        plain.addPage(p, "p");
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.at(0).at(0).value<QWidget*>(), p);

        TabWidget withIcon;
        QSignalSpy b(&withIcon, qOverload<QWidget*>(&TabWidget::currentChanged));
        QPixmap pm(8, 8);
        pm.fill(Qt::red);
        withIcon.addPage(new QWidget, "q", QIcon(pm));
        QCOMPARE(b.size(), 1);
        // With an icon the signal still comes once for the first page, but with a null pointer, so
        // a receiver has to check for null.
        QVERIFY(!b.at(0).at(0).value<QWidget*>());
    }

    void closeButtonAsksAndKeepsTheTab()
    {
        TabWidget tabs;
        auto* p = new QWidget;
        tabs.addPage(p, "p");
        QSignalSpy close(&tabs, &TabWidget::closePage);
        // Emitted on the tab bar directly, as a click on the close button of tab 0 would do. The
        // tab widget only passes the wish on through closePage, and removing the page is left to
        // the receiver.
        emit qobject_cast<TabBar*>(tabs.tabBar())->tabCloseRequested(0);
        QCOMPARE(close.size(), 1);
        QCOMPARE(close.at(0).at(0).value<QWidget*>(), p);
        QCOMPARE(tabs.pageCount(), 1);
    }

    void rightButtonReportsTheCurrentPage()
    {
        TabWidget tabs;
        auto* p1 = new QWidget;
        auto* p2 = new QWidget;
        tabs.addPage(p1, "one");
        tabs.addPage(p2, "two");
        tabs.setCurrentPage(p1);
        tabs.resize(400, 300);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QSignalSpy right(&tabs, &TabWidget::rightButtonPressed);
        QTabBar* bar = tabs.tabBar();
        // The button is released over the second tab while the first page is current. The signal
        // names the current page and not the one under the pointer.
        QTest::mouseRelease(bar, Qt::RightButton, Qt::NoModifier, bar->tabRect(1).center());
        QCOMPARE(right.size(), 1);
        QCOMPARE(right.at(0).at(0).value<QWidget*>(), p1);
    }

    void lookupsOfStrangersChangeNothing()
    {
        TabWidget tabs;
        // Never added to the tabs. Lookups for it give null or an empty title, and selecting or
        // removing it has no effect.
        QWidget stranger;
        QVERIFY(!tabs.lastPage());
        QVERIFY(!tabs.firstPage());
        QVERIFY(!tabs.nextPage(&stranger));
        QVERIFY(!tabs.prevPage(&stranger));
        QVERIFY(tabs.pageTitle(&stranger).isEmpty());
        tabs.setCurrentPage(&stranger);
        tabs.removePage(&stranger);
        QCOMPARE(tabs.pageCount(), 0);
        QVERIFY(!tabs.currentPage());
    }

    void positionsAndViewStyle()
    {
        TabWidget tabs;
        // Not a position that is known. The number is kept and returned as given, while the
        // underlying QTabWidget falls back to North.
        tabs.setTabPosition(TabWidget::TabPosition(7));
        QCOMPARE(int(tabs.tabPosition()), 7);
        QCOMPARE(tabs.QTabWidget::tabPosition(), QTabWidget::North);
        tabs.setTabPosition(TabWidget::Left);
        QCOMPARE(tabs.QTabWidget::tabPosition(), QTabWidget::West);
        QVERIFY(tabs.tabBar()->tabsClosable());
        // Style 2 takes away the close buttons that were there before it was set.
        tabs.setTabViewStyle(2);
        QCOMPARE(tabs.tabViewStyle(), 2);
        QVERIFY(!tabs.tabBar()->tabsClosable());
    }

    void removePageKeepsTheWidget()
    {
        TabWidget tabs;
        auto* p = new QWidget;
        tabs.addPage(p, "p");
        tabs.removePage(p);
        QCOMPARE(tabs.pageCount(), 0);
        // Removing a page does not delete its widget, so the caller has to do it.
        delete p;
    }
};

VT_TEST_MAIN(TestEditorTabWidget)
#include "tst_editor_tabwidget.moc"
