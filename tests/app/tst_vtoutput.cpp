// The output dock's seven pages with their counts, the find bar and expand button, and the ODBC
// message page: rows, pictures, counts and the clipboard format; a batch of messages added
// together, and the rows about an object that goes taken away while the others stay as they were;
// the newest message kept in sight.
#include "FGWListBoxOutput.h"
#include "ODBCMessage.h"
#include "OdixMessageOutput.h"
#include "VTOutput.h"
#include "VtTest.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

// Collects the titles in tab order, so one comparison covers the order, the names and the counts.
QStringList tabTexts(const QTabWidget* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// Builds a path of two steps: the first carries the address of the object, the second only a name.
// A row appended with it gets a child for the second step, such as "DText: 4", and
// slotRemoveAbout() can find the row by the object.
FGWObjectPathList pathOf(QObject* object, const QString& step)
{
    FGWObjectPathList path;
    path << FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, object, QStringLiteral("DDiagram"), QString(), 0);
    path << FGWObjectPathItem(FGWObjectPathItem::valueTypeNone, qintptr(0), QStringLiteral("DText"), step, 1);
    return path;
}

} // namespace

// Exercises the output dock as a whole through VTOutput and its ODBC and list pages on their own.
// A message appended to a page raises that page's waiting count, which the dock shows behind the
// tab title; switching pages sets the counts of the page left and the page entered back to 0 but
// keeps the rows. Batches hold rows back until the outermost endBatch() or the event loop adds
// them.
class TestVTOutput : public QObject
{
    Q_OBJECT
private slots:
    void pagesAfterConstruction();
    void countsInTabTitles();
    void showSlotsResetCounts();
    void findBar();
    void expandLeavesImport();
    void goToPassesOn();
    void messageRows_data();
    void messageRows();
    void messageCountsAndClear();
    void longMessageFitsItsColumn();
    void clipboardFormat();
    void batchAddsRowsTogether();
    void newestMessageStaysInSight();
    void forgettingAnObjectKeepsTheOtherRows_data();
    void forgettingAnObjectKeepsTheOtherRows();
};

void TestVTOutput::pagesAfterConstruction()
{
    VTOutput output;
    QCOMPARE(output.tabsOutput->count(), 7);
    QCOMPARE(output.tabsOutput->currentWidget(), static_cast<QWidget*>(output.pageGeneral));
    QCOMPARE(output.pagePrevious, static_cast<QWidget*>(output.pageGeneral));
    // Find and General were reset when the General page became current.
    QCOMPARE(tabTexts(output.tabsOutput),
        QStringList({"Find 0", "General 0", "Validation", "Generation", "Reverse", "Import", "ODBC"}));
    QCOMPARE(output.tabsOutput->tabPosition(), QTabWidget::South);
    QCOMPARE(output.pageValidation->whatsThis(), QStringLiteral("output from model validation"));
    QCOMPARE(output.pageFind->whatsThis(), QString());
    QVERIFY(output.buttonExpand->isCheckable());
    QVERIFY(!output.buttonExpand->isChecked());
}

void TestVTOutput::countsInTabTitles()
{
    VTOutput output;
    for (int i = 0; i < 3; ++i)
        output.pageValidation->slotAppend(QStringLiteral("WARNING"), QStringLiteral("Table without key"));
    QCOMPARE(output.tabsOutput->tabText(2), QStringLiteral("Validation 3"));
    // A message with an empty path and an empty picture counts like any other.
    output.pageImport->slotAppend(FGWObjectPathList(), QPixmap(), QStringLiteral("Copied"));
    QCOMPARE(output.tabsOutput->tabText(5), QStringLiteral("Import 1"));
    output.slotShowPageValidation();
    QCOMPARE(output.tabsOutput->tabText(2), QStringLiteral("Validation 0"));
    // Showing the page resets the count only; its three rows are still there.
    QCOMPARE(output.pageValidation->topLevelItemCount(), 3);
    // Messages on the current page count too; leaving it resets it.
    output.pageValidation->slotAppend(QStringLiteral("ERROR"), QStringLiteral("Broken"));
    QCOMPARE(output.tabsOutput->tabText(2), QStringLiteral("Validation 1"));
    output.slotShowPageFind();
    QCOMPARE(output.tabsOutput->tabText(2), QStringLiteral("Validation 0"));
}

void TestVTOutput::showSlotsResetCounts()
{
    VTOutput output;
    output.pageGeneral->slotAppend(QStringLiteral("INFO"), QStringLiteral("a"));
    output.pageReverse->slotAppend(QStringLiteral("INFO"), QStringLiteral("b"));
    QCOMPARE(output.tabsOutput->tabText(1), QStringLiteral("General 1"));
    // One switch resets two counts: General because it is left, Reverse because it is entered.
    output.slotShowPageReverse();
    QCOMPARE(output.tabsOutput->currentWidget(), static_cast<QWidget*>(output.pageReverse));
    QCOMPARE(output.tabsOutput->tabText(1), QStringLiteral("General 0"));
    QCOMPARE(output.tabsOutput->tabText(4), QStringLiteral("Reverse 0"));
    // Pairs each slot with the index of the tab it must bring up. Reverse was checked above, and
    // the member pointers are called on the one output, so each step also leaves the page of the
    // step before.
    const QList<QPair<void (VTOutput::*)(), int>> shows = {{&VTOutput::slotShowPageFind, 0},
        {&VTOutput::slotShowPageGeneral, 1}, {&VTOutput::slotShowPageValidation, 2},
        {&VTOutput::slotShowPageGeneration, 3}, {&VTOutput::slotShowPageODBC, 6}};
    for (const auto& slot : shows) {
        (output.*slot.first)();
        QCOMPARE(output.tabsOutput->currentIndex(), slot.second);
    }
    // ODBC never had a message here; entering the page alone puts the 0 in its title.
    QCOMPARE(output.tabsOutput->tabText(6), QStringLiteral("ODBC 0"));
}

void TestVTOutput::findBar()
{
    VTOutput output;
    QSignalSpy found(&output, &VTOutput::signalFind);
    // With an empty search field the click must not send signalFind.
    output.buttonFind->click();
    QCOMPARE(found.count(), 0);
    output.editFind->setText(QStringLiteral("CUSTOMER"));
    output.buttonFind->click();
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.at(0).at(0).toString(), QStringLiteral("CUSTOMER"));
}

void TestVTOutput::expandLeavesImport()
{
    VTOutput output;
    QObject model;
    const QList<FGWListBoxOutput*> pages = {output.pageFind, output.pageGeneral, output.pageValidation,
        output.pageGeneration, output.pageReverse, output.pageImport};
    // Each row needs a path, because the steps of the path become the children that expanding
    // reveals.
    for (FGWListBoxOutput* page : pages)
        page->slotAppend(pathOf(&model, QStringLiteral("T")), QStringLiteral("INFO"), QStringLiteral("hit"));
    output.buttonExpand->setChecked(true);
    // The first five entries of the list follow the button; Import is at index 5 and stays
    // collapsed.
    for (int i = 0; i < 5; ++i)
        QVERIFY(pages.at(i)->topLevelItem(0)->isExpanded());
    QVERIFY(!output.pageImport->topLevelItem(0)->isExpanded());
    output.buttonExpand->setChecked(false);
    QVERIFY(!output.pageFind->topLevelItem(0)->isExpanded());
}

void TestVTOutput::goToPassesOn()
{
    VTOutput output;
    QObject model;
    QSignalSpy goTo(&output, &VTOutput::signalGoTo);
    QSignalSpy goToView(&output, &VTOutput::signalGoToView);
    const FGWObjectPathList path = pathOf(&model, QStringLiteral("Orders"));
    output.pageFind->slotAppend(path, QPixmap(), QStringLiteral("Orders"));
    // Emitting the tree's own signal stands for a double click and needs no shown window or mouse
    // position.
    emit output.pageFind->itemDoubleClicked(output.pageFind->topLevelItem(0), 0);
    QCOMPARE(goTo.count(), 1);
    // The path travels through a QVariant, so its type has to be known to the meta-object system,
    // and it must compare equal by value on arrival.
    QCOMPARE(goTo.at(0).at(0).value<FGWObjectPathList>(), path);
    QCOMPARE(path.at(0).getAddress(), static_cast<const void*>(&model));
    // Emitted from the page itself, so this covers just the dock passing the signal on, not what
    // makes the page send it.
    emit output.pageGeneration->signalGoToView(path);
    QCOMPARE(goToView.count(), 1);
}

void TestVTOutput::messageRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<long>("native");
    QTest::addColumn<QString>("shownState");
    QTest::addColumn<QString>("shownNative");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("picture"); // 0 info, 1 error, -1 none

    // Blanks around the text are removed for display, as the leading and trailing ones here show.
    QTest::newRow("info") << 0 << QByteArray("01000") << QByteArray(" Changed database context. ") << 5701L << "01000"
                          << "5701" << "Changed database context." << 0;
    // The default QByteArray is null and reaches the message as a null state, which must show as
    // an empty cell; the native code -1 is shown as it is.
    QTest::newRow("error, own message") << 1 << QByteArray() << QByteArray("No connection") << -1L << ""
                                        << "-1" << "No connection" << 1;
    // Type 7 is neither of the two types with a picture, so the row is added without one; the null
    // text gives an empty cell.
    QTest::newRow("unknown type, no text") << 7 << QByteArray("HY000") << QByteArray() << 0L << "HY000" << "0" << ""
                                           << -1;
    // The literal is split after \xbb because a hex escape takes in every hex digit that follows,
    // and the "Be" of "Bestellung" would count as such.
    QTest::newRow("utf-8 text") << 1 << QByteArray("42S02") << QByteArray("Tabelle \xc2\xbb" "Bestellung\xc2\xab fehlt")
                                << 1146L << "42S02" << "1146" << QString::fromUtf8("Tabelle »Bestellung« fehlt") << 1;
}

void TestVTOutput::messageRows()
{
    QFETCH(int, type);
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, text);
    QFETCH(long, native);
    OdixMessageOutput page;
    // constData() of a null QByteArray points to an empty string, so the null pointer has to be
    // passed explicitly to test it.
    ODBCMessage message(ODBCMessage::MessageTypes(type), state.isNull() ? nullptr : state.constData(),
        text.isNull() ? nullptr : text.constData(), native);
    page.slotMessage(&message);
    QCOMPARE(page.rowCount(), 1);
    // Column 0 holds only the picture; state, native code and text follow in columns 1 to 3.
    QCOMPARE(page.item(0, 0)->text(), QString());
    QTEST(page.item(0, 1)->text(), "shownState");
    QTEST(page.item(0, 2)->text(), "shownNative");
    QTEST(page.item(0, 3)->text(), "shownText");
    QFETCH(int, picture);
    const QVariant decoration = page.item(0, 0)->data(Qt::DecorationRole);
    if (picture < 0) {
        // An invalid variant means that no decoration was set at all, not that an empty picture
        // was.
        QVERIFY(!decoration.isValid());
    } else {
        const QPixmap& expected = picture == 0 ? page.getInfoPixmap() : page.getErrorPixmap();
        QCOMPARE(decoration.value<QPixmap>().toImage(), expected.toImage());
    }
}

// A long database message is not cut off: its column is as wide as its text, which the tool tip
// holds whole (line breaks included).
void TestVTOutput::longMessageFitsItsColumn()
{
    OdixMessageOutput page;
    // Narrower than the message, so the text column can fit only by growing beyond the visible
    // width.
    page.resize(400, 200);
    page.show();
    const QByteArray text
        = "ERROR:  relation \"vt_some_rather_long_table_name\" does not exist\nLINE 1: SELECT * "
          "FROM vt_some_rather_long_table_name WHERE a = 1";
    ODBCMessage message(ODBCMessage::Error, "42P01", text.constData(), 7);
    page.slotMessage(&message);
    QTableWidgetItem* item = page.item(0, 3);
    // The cell shows the message without its line break, while the tool tip keeps the original
    // text, including the double blank after "ERROR:".
    QCOMPARE(item->toolTip(), QString::fromUtf8(text));
    QVERIFY(!item->text().contains(QLatin1Char('\n')));
    // On failure the actual column width is printed.
    QVERIFY2(page.columnWidth(3) >= page.fontMetrics().horizontalAdvance(item->text()),
        qPrintable(QString::number(page.columnWidth(3))));
    QVERIFY(page.columnWidth(1) >= page.fontMetrics().horizontalAdvance(QStringLiteral("42P01")));

    // So is a long message of a list page.
    FGWListBoxOutput general;
    general.resize(300, 200);
    general.show();
    const QString line = QStringLiteral("Failed: execute: SELECT nonsense FROM nowhere... ERROR: relation "
                                        "\"nowhere\" does not exist at character 23");
    general.slotAppend(QStringLiteral("ERROR"), line);
    // The list page may widen its column only once the event loop runs, so this waits; the ODBC
    // page above is checked at once.
    QTRY_VERIFY2(general.columnWidth(0) >= general.fontMetrics().horizontalAdvance(line),
        qPrintable(QString::number(general.columnWidth(0))));
    QCOMPARE(general.topLevelItem(0)->toolTip(0), line);
}

void TestVTOutput::messageCountsAndClear()
{
    VTOutput output;
    QSignalSpy waiting(output.pageODBC, &OdixMessageOutput::signalWaitingMessages);
    ODBCMessage message(ODBCMessage::Error, "08001", "Unable to connect", 101);
    output.pageODBC->slotMessage(&message);
    // The same message sent twice makes two rows and two counts; repeats are not merged.
    output.pageODBC->slotMessage(&message);
    QCOMPARE(waiting.count(), 2);
    QCOMPARE(output.tabsOutput->tabText(6), QStringLiteral("ODBC 2"));
    // Clearing the page clears what was waiting on it.
    output.pageODBC->slotClear();
    QCOMPARE(output.pageODBC->rowCount(), 0);
    QCOMPARE(output.tabsOutput->tabText(6), QStringLiteral("ODBC 0"));
    output.slotShowPageODBC();
    // The page is now the current one, and a message on it still counts, starting from the 0 set
    // by showing it.
    output.pageODBC->slotMessage(&message);
    QCOMPARE(output.tabsOutput->tabText(6), QStringLiteral("ODBC 1"));
    // The two pictures differ and are 16 by 16.
    QCOMPARE(output.pageODBC->getErrorPixmap().size(), QSize(16, 16));
    QVERIFY(output.pageODBC->getErrorPixmap().toImage() != output.pageODBC->getInfoPixmap().toImage());
}

void TestVTOutput::clipboardFormat()
{
    OdixMessageOutput page;
    const char* texts[] = {"first", "second", "third", "fourth", "fifth"};
    for (int i = 0; i < 5; ++i) {
        // The message is destroyed at the end of each pass while its row is read later, so the
        // page must not depend on it after slotMessage() returns.
        ODBCMessage message(ODBCMessage::Info, "01000", texts[i], i);
        page.slotMessage(&message);
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    // Nothing is selected yet, and then the copy must leave the clipboard alone instead of
    // emptying it.
    page.copyToClipboard();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
    page.setCurrentCell(4, 3);
    page.copyToClipboard();
    // A line starts with the row number counted from 1, followed directly by the selected cells.
    // Tabs stand only between cells, so the single cell in row index 4 gives "5fifth" without one.
    QCOMPARE(clipboard->text(), QStringLiteral("5fifth\n"));
    page.slotClear();
    ODBCMessage a(ODBCMessage::Info, "01000", "one", 1);
    // A state of blanks only is copied as an empty field.
    ODBCMessage b(ODBCMessage::Error, "     ", "two", -1);
    page.slotMessage(&a);
    page.slotMessage(&b);
    page.selectAll();
    page.copyToClipboard();
    // With whole rows selected, the first tab follows the empty picture cell: "1", an empty cell,
    // tab, "01000", tab, "1", tab, "one". The second row has two tabs in a row because its state
    // is empty as well.
    QCOMPARE(clipboard->text(), QStringLiteral("1\t01000\t1\tone\n2\t\t-1\ttwo\n"));
}


// Within a batch the rows come together: none before the event loop runs or the batch ends, then
// all of them in their order, with one new count.
void TestVTOutput::batchAddsRowsTogether()
{
    VTOutput output;
    FGWListBoxOutput* page = output.pageValidation;
    QObject model;
    QSignalSpy counted(page, &FGWListBoxOutput::signalWaitingMessages);
    page->beginBatch();
    // Batches nest: each beginBatch() needs its own endBatch(), and only the last one adds the
    // rows.
    page->beginBatch();
    for (int i = 0; i < 5; ++i)
        page->slotAppend(pathOf(&model, QString::number(i)), QStringLiteral("WARNING"), QStringLiteral("finding %1").arg(i));
    // No event loop has run since the first append, so the rows are still held back.
    QCOMPARE(page->topLevelItemCount(), 0);
    page->endBatch();
    QCOMPARE(page->topLevelItemCount(), 0);
    page->endBatch();
    QCOMPARE(page->topLevelItemCount(), 5);
    // Five rows, one signal: the count is reported once for the batch.
    QCOMPARE(counted.count(), 1);
    QCOMPARE(output.tabsOutput->tabText(2), QStringLiteral("Validation 5"));
    QCOMPARE(page->topLevelItem(4)->text(0), QStringLiteral("finding 4"));
    QCOMPARE(page->topLevelItem(4)->child(0)->text(0), QStringLiteral("DText: 4"));
    // The path can still be read back from a row added by a batch, so its later use for going to
    // the object keeps working.
    QCOMPARE(page->getPath(page->topLevelItem(4)).at(1).getName(), QStringLiteral("4"));

    // A long batch shows its rows while it runs, whenever the event loop comes after a while.
    page->beginBatch();
    page->slotAppend(QStringLiteral("INFO"), QStringLiteral("later"));
    // Waiting here runs the event loop, which adds the held row while the batch is still open.
    QTRY_COMPARE(page->topLevelItemCount(), 6);
    page->endBatch();
    // Ending the batch must not add a second time what the event loop has already added.
    QCOMPARE(page->topLevelItemCount(), 6);
    // Cleared within a batch, the page holds only what came after.
    page->beginBatch();
    page->slotAppend(QStringLiteral("INFO"), QStringLiteral("gone"));
    // Drops the six rows shown as well as "gone", which was still held back; otherwise it would
    // turn up at endBatch().
    page->slotClear();
    page->slotAppend(QStringLiteral("INFO"), QStringLiteral("kept"));
    page->endBatch();
    QCOMPARE(page->topLevelItemCount(), 1);
    QCOMPARE(page->topLevelItem(0)->text(0), QStringLiteral("kept"));
}

// The General page shows the newest message (a run's "Run ended" line) as it comes, one at a time
// or in a batch; a page scrolled back to older messages stays where the user put it.
void TestVTOutput::newestMessageStaysInSight()
{
    VTOutput output;
    output.resize(600, 200);
    output.show();
    // Row rectangles and the scroll range depend on a laid out window, so the test waits until it
    // is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&output));
    FGWListBoxOutput* page = output.pageGeneral;
    output.tabsOutput->setCurrentWidget(page);
    // Looks the last row up on each call, because the tests in between add rows. The rectangle is
    // in viewport coordinates, and contains() asks for the whole row, so one cut off at the bottom
    // does not count as shown.
    const auto lastRowShown = [page] {
        const QRect row = page->visualItemRect(page->topLevelItem(page->topLevelItemCount() - 1));
        return row.isValid() && page->viewport()->rect().contains(row);
    };
    for (int i = 0; i < 60; ++i)
        page->slotAppend(QStringLiteral("INFORMATION"), QStringLiteral("Run ended: %1 of %1 statement(s) ran").arg(i));
    // Without a scroll range all rows would fit, and the checks for the last row would prove
    // nothing.
    QTRY_VERIFY(page->verticalScrollBar()->maximum() > 0);
    QTRY_VERIFY(lastRowShown());
    page->beginBatch();
    for (int i = 0; i < 30; ++i)
        page->slotAppend(QStringLiteral("INFORMATION"), QStringLiteral("batch %1").arg(i));
    page->endBatch();
    QTRY_VERIFY(lastRowShown());
    // Scrolled back, the page stays put.
    page->verticalScrollBar()->setValue(0);
    page->slotAppend(QStringLiteral("INFORMATION"), QStringLiteral("Run ended: later"));
    // Gives a delayed scroll the chance to happen, so that the position checked next is the final
    // one.
    QCoreApplication::processEvents();
    QCOMPARE(page->verticalScrollBar()->value(), 0);
    QVERIFY(!lastRowShown());
}

void TestVTOutput::forgettingAnObjectKeepsTheOtherRows_data()
{
    // Rows of two models, "a" and "b", as `layout` gives them ('a' or 'b' a row); the rows of "a"
    // go.
    QTest::addColumn<QString>("layout");
    // Here no row remains, which leaves nothing to be opened, selected or current.
    QTest::newRow("all of them") << QStringLiteral("aaaa");
    QTest::newRow("at the end") << QStringLiteral("bbbbaaaa");
    QTest::newRow("a few in the middle") << QStringLiteral("bbabbaabb");
    // Makes 6000 rows: 1500 of "b", then 3000 alternating and 1500 of "b" again. The 1500 rows of
    // "a" each stand alone between kept ones, so no two can go as one block, and 4500 stay.
    QTest::newRow("many in the middle of many")
        << QString(QStringLiteral("b")).repeated(1500) + QString(QStringLiteral("ab")).repeated(1500)
            + QString(QStringLiteral("b")).repeated(1500);
}

// Fills the page from the layout, changes the state of one row of "b", then removes the rows of
// "a" and checks that the rest kept its order and that row its state.
void TestVTOutput::forgettingAnObjectKeepsTheOtherRows()
{
    QFETCH(QString, layout);
    VTOutput output;
    FGWListBoxOutput* page = output.pageValidation;
    QObject a;
    QObject b;
    QObject other;
    page->beginBatch();
    for (int i = 0; i < layout.size(); ++i) {
        QObject* model = layout.at(i) == QLatin1Char('a') ? &a : &b;
        // The row text is its index in the layout, so the texts left tell exactly which rows
        // survived: "bbabbaabb" must leave 0, 1, 3, 4, 7 and 8.
        page->slotAppend(pathOf(model, QString::number(i)), QStringLiteral("WARNING"), QString::number(i));
    }
    page->endBatch();
    // What the user made of the rows of "b": the last one opened, selected and current.
    QTreeWidgetItem* last = page->topLevelItem(int(layout.lastIndexOf(QLatin1Char('b'))));
    const bool anyKept = layout.contains(QLatin1Char('b'));
    if (anyKept) {
        last->setExpanded(true);
        page->setCurrentItem(last);
        last->setSelected(true);
    }
    // An object that no row names takes nothing away.
    page->slotRemoveAbout(&other);
    QCOMPARE(page->topLevelItemCount(), int(layout.size()));

    page->slotRemoveAbout(&a);
    QStringList expected;
    for (int i = 0; i < layout.size(); ++i) {
        if (layout.at(i) == QLatin1Char('b'))
            expected << QString::number(i);
    }
    QStringList rows;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        rows << page->topLevelItem(i)->text(0);
    QCOMPARE(rows, expected);
    if (anyKept) {
        // `last` still points to the item from before the removal, so the kept items must stay the
        // same objects; removing and rebuilding them would leave it dangling.
        QVERIFY(last->isExpanded());
        QVERIFY(last->isSelected());
        QCOMPARE(page->currentItem(), last);
        QCOMPARE(page->selectedItems().size(), 1);
    }
    // Rows taken away must leave the waiting count too, or the tab would announce more messages
    // than the page holds; with "aaaa" it has to reach 0.
    QVERIFY(page->getWaitingMessages() <= page->topLevelItemCount());
    // Forgotten twice, nothing more goes; the rows of "b" go with "b".
    page->slotRemoveAbout(&a);
    QCOMPARE(page->topLevelItemCount(), int(expected.size()));
    // For "aaaa" the page is already empty at this point, so removal from an empty page is covered
    // too.
    page->slotRemoveAbout(&b);
    QCOMPARE(page->topLevelItemCount(), 0);
}

VT_TEST_MAIN(TestVTOutput)
#include "tst_vtoutput.moc"
