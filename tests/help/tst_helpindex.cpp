// The keyword index of the help viewer: index files, sort order, groups, incremental search and the
// found-topics dialog.

#include "HelpBrowser.h"
#include "HelpContents.h"
#include "HelpIndex.h"
#include "HelpIndexFound.h"
#include "HelpMainWindow.h"
#include "HelpTestSupport.h"
#include "VtTest.h"

#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

using helptest::ModalAnswers;
using helptest::writeFile;
using helptest::writePage;

class TestHelpIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString d;

    QStringList rows(HelpIndex* index) const
    {
        QStringList out;
        for (int i = 0; i < index->list()->count(); ++i)
            out << index->list()->item(i)->text();
        return out;
    }

    QString current(HelpIndex* index) const
    {
        return index->list()->currentItem() ? index->list()->currentItem()->text() : QString();
    }

    QString shown(HelpMainWindow& w) const
    {
        HelpContentsItem* link = w.browserPane()->getCurrentLink();
        return link ? QString(link->file).replace(d, QStringLiteral("D")) : QString();
    }

    // Presses Return in the "Look For:" line after typing the text.
    void open(HelpIndex* index, const QString& typed)
    {
        index->lookForEdit()->clear();
        index->lookForEdit()->setText(typed);
        emit index->lookForEdit()->returnPressed();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quellbit"));
        QCoreApplication::setApplicationName(QStringLiteral("hkHelp"));
        d = QFileInfo(tmp.path()).canonicalFilePath();
        for (const char* name :
            {"start.html", "a.html", "a2.html", "b.html", "k.html", "s1.html", "s2.html", "zs1.html"})
            writePage(d, QString::fromLatin1(name), QString::fromLatin1(name));
        writeFile(
            d, QStringLiteral("one.cnt"), QStringLiteral(":title=Guide\n:index=one.idx\nStart=start.html\n"));
        writeFile(d, QStringLiteral("one.idx"),
            QStringLiteral("beta=b.html\n"
                           "Alpha=a.html\n"
                           "\tsub2=s2.html\n"
                           "  sub1=s1.html\n"
                           "alpha=a2.html\n"
                           "Zeta\n"
                           "   \n"
                           "\n"
                           "Keys = k.html=x\n"
                           "9lives=k.html\n"));
        writeFile(
            d, QStringLiteral("two.cnt"), QStringLiteral(":title=GUIDE\n:index=two.idx\nTwo=start.html\n"));
        writeFile(
            d, QStringLiteral("two.idx"), QStringLiteral("9lives=k.html\nZeta=b.html\n\tsub1=zs1.html\n"));
        writeFile(d, QStringLiteral("three.cnt"),
            QStringLiteral(":title=Other\n:index=three.idx\nThree=start.html\n"));
        writeFile(d, QStringLiteral("three.idx"), QStringLiteral("9lives=k.html\n"));
        writeFile(d, QStringLiteral("untitled.cnt"), QStringLiteral(":index=untitled.idx\nU=start.html\n"));
        writeFile(d, QStringLiteral("untitled.idx"), QStringLiteral(" first=a.html\n\tsecond=b.html\n"));
        writeFile(
            d, QStringLiteral("noindex.cnt"), QStringLiteral(":title=N\n:index=missing.idx\nN=start.html\n"));
    }

    void init() { QSettings().remove(QStringLiteral("HelpMainWindow")); }

    void entriesAndRows()
    {
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/one.cnt"));
        HelpIndex* index = w.indexPane();
        // Case-sensitive order, one row per group spelled as the first in order, sub-entries below
        // their parent in order.
        QCOMPARE(rows(index),
            QStringList({QStringLiteral("9lives"), QStringLiteral("Alpha"), QStringLiteral("    sub1"),
                QStringLiteral("    sub2"), QStringLiteral("Keys"), QStringLiteral("Zeta"),
                QStringLiteral("beta")}));

        const auto& items = w.indexItemList();
        QCOMPARE(int(items.size()), 8);
        QStringList entries;
        for (const auto& item : items)
            entries << item->keyword + QLatin1Char('|') + QString(item->file).replace(d, QStringLiteral("D"))
                    + QLatin1Char('|') + (item->parent ? item->parent->keyword : QStringLiteral("-"))
                    + QLatin1Char('|') + QString::number(item->group);
        QCOMPARE(entries,
            QStringList({QStringLiteral("beta|D/b.html|-|-1"), QStringLiteral("Alpha|D/a.html|-|0"),
                QStringLiteral("sub2|D/s2.html|Alpha|-1"), QStringLiteral("sub1|D/s1.html|Alpha|-1"),
                QStringLiteral("alpha|D/a2.html|-|0"), QStringLiteral("Zeta|D/|-|-1"),
                QStringLiteral("Keys|D/k.html=x|-|-1"), QStringLiteral("9lives|D/k.html|-|-1")}));
        QCOMPARE(*items[0]->title, QStringLiteral("Guide"));
        QCOMPARE(items[1]->listItem, items[4]->listItem);
        QCOMPARE(index->getIndexByGroupCount(0), 2);
    }

    void indentedFirstLineAndMissingFile()
    {
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/untitled.cnt"));
        w.insertContents(d + QStringLiteral("/noindex.cnt"));
        QCOMPARE(rows(w.indexPane()), QStringList({QStringLiteral("first"), QStringLiteral("    second")}));
        QVERIFY(!w.indexItemList().front()->title);
    }

    void incrementalSearch()
    {
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/one.cnt"));
        HelpIndex* index = w.indexPane();
        const QList<QPair<QString, QString>> steps = {
            {QStringLiteral("k"), QStringLiteral("Keys")},
            {QStringLiteral("ke"), QStringLiteral("Keys")},
            {QStringLiteral("kx"), QStringLiteral("Keys")},
            {QString(), QStringLiteral("Keys")},
            {QStringLiteral("B"), QStringLiteral("beta")},
            {QStringLiteral("sub"), QStringLiteral("    sub1")},
            {QStringLiteral("sub2"), QStringLiteral("    sub2")},
            {QStringLiteral("a"), QStringLiteral("Alpha")},
        };
        for (const auto& step : steps) {
            index->lookForEdit()->setText(step.first);
            QCOMPARE(current(index), step.second);
        }

        // A click puts the keyword into the line and opens nothing.
        const QString before = shown(w);
        emit index->list()->itemClicked(index->list()->item(3));
        QCOMPARE(index->lookForEdit()->text(), QStringLiteral("sub2"));
        QCOMPARE(current(index), QStringLiteral("    sub2"));
        QCOMPARE(shown(w), before);
    }

    void opening()
    {
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/one.cnt"));
        HelpIndex* index = w.indexPane();

        open(index, QStringLiteral("sub1"));
        QCOMPARE(shown(w), QStringLiteral("D/s1.html"));

        // A keyword with two pages asks which one; Cancel opens nothing.
        QStringList found;
        int answer = QDialog::Rejected;
        ModalAnswers answers(QMessageBox::Ok, [&](QDialog* dialog) {
            auto* dlg = qobject_cast<HelpIndexFound*>(dialog);
            for (int i = 0; i < dlg->topics()->topLevelItemCount(); ++i)
                found << dlg->topics()->topLevelItem(i)->text(0) + QLatin1Char('@')
                        + dlg->topics()->topLevelItem(i)->text(1);
            if (answer == QDialog::Accepted)
                dlg->topics()->setCurrentItem(dlg->topics()->topLevelItem(1));
            return answer;
        });
        open(index, QStringLiteral("alpha"));
        QCOMPARE(found, QStringList({QStringLiteral("Alpha@Guide"), QStringLiteral("alpha@Guide")}));
        QCOMPARE(shown(w), QStringLiteral("D/s1.html"));

        answer = QDialog::Accepted;
        open(index, QStringLiteral("alpha"));
        QCOMPARE(shown(w), QStringLiteral("D/a2.html"));
        QCOMPARE(answers.dialogs, 2);

        // Return with an empty list does nothing.
        HelpMainWindow other;
        open(other.indexPane(), QStringLiteral("x"));
        QCOMPARE(answers.dialogs, 2);
    }

    // Return on a keyword without a page of its own opens its first sub-entry, or keeps the page.
    void keywordWithoutPage()
    {
        writeFile(
            d, QStringLiteral("heads.cnt"), QStringLiteral(":title=Heads\n:index=heads.idx\nH=start.html\n"));
        writeFile(d, QStringLiteral("heads.idx"),
            QStringLiteral("Heading\n\tzed=s2.html\n\tnone\n\tchild=s1.html\nEmpty=\nZeta=zs1.html\n"));
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/heads.cnt"));
        HelpIndex* index = w.indexPane();
        QCOMPARE(rows(index),
            QStringList({QStringLiteral("Empty"), QStringLiteral("Heading"), QStringLiteral("    child"),
                QStringLiteral("    none"), QStringLiteral("    zed"), QStringLiteral("Zeta")}));

        w.browserPane()->setSource(d + QStringLiteral("/b.html"));
        open(index, QStringLiteral("Heading"));
        QCOMPARE(shown(w), QStringLiteral("D/s1.html"));
        open(index, QStringLiteral("Empty"));
        QCOMPARE(shown(w), QStringLiteral("D/s1.html"));
        QVERIFY(!w.browserPane()->document()->isEmpty());
        open(index, QStringLiteral("none"));
        QCOMPARE(shown(w), QStringLiteral("D/s1.html"));

        // The same keyword with and without a page: the page opens at once, no choice is offered.
        w.insertContents(d + QStringLiteral("/one.cnt"));
        ModalAnswers answers(QMessageBox::Ok, [](QDialog*) { return int(QDialog::Accepted); });
        open(index, QStringLiteral("Zeta"));
        QCOMPARE(answers.dialogs, 0);
        QCOMPARE(shown(w), QStringLiteral("D/zs1.html"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("CR") << QStringLiteral("\r");
    }

    void lineEnds()
    {
        QFETCH(QString, end);
        writeFile(d, QStringLiteral("ends.cnt"),
            QStringList({QStringLiteral(":title=Ends"), QStringLiteral(":index=ends.idx"),
                            QStringLiteral("E=start.html")})
                .join(end));
        writeFile(d, QStringLiteral("ends.idx"),
            QStringList({QStringLiteral("beta=b.html"), QStringLiteral("Alpha=a.html"),
                            QStringLiteral("\tsub=s1.html")})
                    .join(end)
                + end);
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/ends.cnt"));
        QCOMPARE(rows(w.indexPane()),
            QStringList({QStringLiteral("Alpha"), QStringLiteral("    sub"), QStringLiteral("beta")}));
        open(w.indexPane(), QStringLiteral("sub"));
        QCOMPARE(shown(w), QStringLiteral("D/s1.html"));
    }

    void foundDialogSelectsTheFirstRow()
    {
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/one.cnt"));
        HelpIndexFound dialog(&w, w.indexPane()->getIndexListByGroup(0));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Found topics"));
        QCOMPARE(dialog.getIndex()->keyword, QStringLiteral("Alpha"));
    }

    void acrossContentsFiles()
    {
        HelpMainWindow w;
        w.insertContents(d + QStringLiteral("/one.cnt"));
        w.insertContents(d + QStringLiteral("/two.cnt"));
        HelpIndex* index = w.indexPane();
        // The same sub-keyword under two different parents gives two rows.
        QCOMPARE(rows(index),
            QStringList({QStringLiteral("9lives"), QStringLiteral("Alpha"), QStringLiteral("    sub1"),
                QStringLiteral("    sub2"), QStringLiteral("Keys"), QStringLiteral("Zeta"),
                QStringLiteral("    sub1"), QStringLiteral("beta")}));

        // The same keyword and page under titles equal but for case opens at once.
        ModalAnswers answers(QMessageBox::Ok, [](QDialog*) { return int(QDialog::Accepted); });
        open(index, QStringLiteral("9lives"));
        QCOMPARE(answers.dialogs, 0);
        QCOMPARE(shown(w), QStringLiteral("D/k.html"));

        // Under another title it asks.
        w.insertContents(d + QStringLiteral("/three.cnt"));
        open(index, QStringLiteral("9lives"));
        QCOMPARE(answers.dialogs, 1);

        // Removing a contents file removes exactly its entries.
        const size_t before = w.indexItemList().size();
        const int threeId = w.removeMenu()->actions().last()->data().toInt();
        w.removeContents(threeId);
        QCOMPARE(w.indexItemList().size(), before - 1);
        w.browserPane()->setSource(d + QStringLiteral("/start.html"));
        open(index, QStringLiteral("9lives"));
        QCOMPARE(answers.dialogs, 1);
        QCOMPARE(shown(w), QStringLiteral("D/k.html"));
    }
};

VT_TEST_MAIN(TestHelpIndex)
#include "tst_helpindex.moc"
