// Style names, the multi-select list, object paths, the property dialog, the side-panel property editor
// and the report.
#include "FGWBrushStyleListBox.h"
#include "FGWMultiSelect.h"
#include "FGWObjectPathItem.h"
#include "FGWPenStyleListBox.h"
#include "FGWPropDescription.h"
#include "FGWPropDialog.h"
#include "FGWPropEditor.h"
#include "FGWPropWidget.h"
#include "FGWReport.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

// Receives descriptions sent back by the property editor.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Newest last: the tests read last() for the latest message and size() to learn whether
    // anything was sent at all.
    QStringList received;
public slots:
    void slotApplyProperties(QString xml) { received << xml; }
};

// A page that counts its applies and cancels.
class CountingPage : public FGWPropWidget
{
    Q_OBJECT
public:
    using FGWPropWidget::FGWPropWidget;
    // A count, not a flag, so that a page told twice in one run shows as 2 and fails the
    // comparison with 1.
    int applied = 0;
    int cancelled = 0;
public slots:
    void slotApply() override { ++applied; }
    // Like slotApply(), this does not pass the call on. The count of a page nested in another one
    // can therefore rise only if something other than the outer page calls it.
    void slotCancel() override { ++cancelled; }
};

// A report that counts its page headers.
class CountingReport : public FGWReport
{
public:
    using FGWReport::FGWReport;
    // Compared with footers after a long print, to check that page ends and page starts stay in
    // step.
    int headers = 0;
    int footers = 0;
    void PageHeader() override
    {
        // The base header still runs after the count, so the body starts where it would in a plain
        // report.
        ++headers;
        FGWReport::PageHeader();
    }
    // Draws nothing and leaves the base footer out; the test needs just the number of calls.
    void PageFooter() override { ++footers; }
};

// A report on pictures of pages: each new page keeps the last one and starts on a white sheet,
// inside margins of its own.
class PageImageReport : public FGWReport
{
public:
    // The base gets no printer, because getDevice() below hands it the picture instead. The sheet
    // is a member of this class, so it does not exist yet while the base constructor runs.
    PageImageReport()
        : FGWReport(nullptr)
        , sheet(600, 800, QImage::Format_RGB32)
    {
        // A QImage made from a size has undefined pixels. Without the fill, firstDark() could take
        // leftover memory for ink.
        sheet.fill(Qt::white);
    }
    QImage sheet;
    // Pages in print order. PageHeader() adds a sheet when the next page starts, so the last page
    // has no header after it and the test must add it by hand.
    QList<QImage> pages;
    // Writes the margin fields of the base directly. The test calls it after Begin() and before it
    // places the cursor and prints, so that all its text is laid out with these margins.
    void setMargins(int left, int top, int right, int bottom)
    {
        nMarginLeft = left;
        nMarginTop = top;
        nMarginRight = right;
        nMarginBottom = bottom;
    }
    void PageHeader() override
    {
        // The copy has to come before the fill, which wipes the same picture. copy() makes a deep
        // copy; a plain assignment would share its pixels with the sheet that the painter is still
        // drawing on.
        pages << sheet.copy();
        // The rectangle is in painter coordinates, so it covers the whole sheet as long as the
        // painter has no transformation or clip set.
        painter->fillRect(sheet.rect(), Qt::white);
        FGWReport::PageHeader();
    }
    // The first row or column, outside the part of the page where text may go, that is not
    // white; -1 when all are.
    static int firstDark(const QImage& page, const QRect& area)
    {
        // Scans row by row and returns the y of the first pixel with a grey value under 200, so
        // faint smoothing at 200 or more does not count as ink. The area must lie inside the page.
        // An empty area is never entered and gives -1: a QRect of width 0 at x 540 has right()
        // 539, so the inner loop does not run.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(page.pixel(x, y)) < 200)
                    return y;
        return -1;
    }

protected:
    // The method is const, which makes the member const here, while a painter needs a device it
    // can write to. The report object itself is not const, so casting this away is legal.
    QPaintDevice* getDevice() const override { return const_cast<QImage*>(&sheet); }
};

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a test
// of its own: it fills the table of rows for the slot of the same name without the ending, which
// then runs once for each row.
class TestFgw : public QObject
{
    Q_OBJECT
private slots:
    void penStylesRoundTrip_data()
    {
        QTest::addColumn<int>("style");
        // Runs over the values 0 to 6, which makes seven rows, each named with the text of its
        // style. getPenStyleNames() has six entries, so one style has a name that the list leaves
        // out.
        for (int s = Qt::NoPen; s <= Qt::CustomDashLine; ++s)
            QTest::newRow(FGWPenStyleListBox::getPenStyle(Qt::PenStyle(s))) << s;
    }
    void penStylesRoundTrip()
    {
        QFETCH(int, style);
        const QString name = QString::fromLatin1(FGWPenStyleListBox::getPenStyle(Qt::PenStyle(style)));
        // An unknown name falls back to Qt::SolidLine, which is 1. A style whose name is not
        // recognised, say Qt::DotLine with 3, would therefore come back as 1 and fail here.
        QCOMPARE(int(FGWPenStyleListBox::getPenStyle(name)), style);
    }

    void brushStylesRoundTrip_data()
    {
        QTest::addColumn<int>("style");
        // The brush values have a gap: 0 to 14 are plain fills and patterns, 15 to 17 gradients,
        // and 24 is the texture. A loop up to 24 would cast numbers that are no brush style. The
        // list gives 19 rows, while getBrushStyleNames() has 15 names.
        for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24})
            QTest::newRow(FGWBrushStyleListBox::getBrushStyle(Qt::BrushStyle(s))) << s;
    }
    void brushStylesRoundTrip()
    {
        QFETCH(int, style);
        const QString name = QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(Qt::BrushStyle(style)));
        QCOMPARE(int(FGWBrushStyleListBox::getBrushStyle(name)), style);
    }

    void styleNamesAreDistinctAndDefaultsKnown()
    {
        QCOMPARE(QString(FGWPenStyleListBox::getPenStyle(Qt::SolidLine)), QString("Solid"));
        QCOMPARE(QString(FGWBrushStyleListBox::getBrushStyle(Qt::NoBrush)), QString("none"));
        QCOMPARE(FGWPenStyleListBox::getPenStyle(QString("Solid")), Qt::SolidLine);
        QCOMPARE(FGWBrushStyleListBox::getBrushStyle(QString("none")), Qt::NoBrush);
        QCOMPARE(FGWPenStyleListBox::getPenStyleNames().size(), 6);
        // removeDuplicates() returns how many entries it took out, so 0 means that all names
        // differ. It works on the temporary list and changes nothing in the class.
        QCOMPARE(FGWPenStyleListBox::getPenStyleNames().removeDuplicates(), qsizetype(0));
        QCOMPARE(FGWBrushStyleListBox::getBrushStyleNames().size(), 15);
        QCOMPARE(FGWBrushStyleListBox::getBrushStyleNames().removeDuplicates(), qsizetype(0));
        // Unknown names fall back to the defaults.
        QCOMPARE(FGWPenStyleListBox::getPenStyle(QString("wavy")), Qt::SolidLine);
        QCOMPARE(FGWBrushStyleListBox::getBrushStyle(QString("")), Qt::NoBrush);
    }

    void choosersShowAndReturnStyles()
    {
        FGWPenStyleListBox pens;
        pens.setPenStyle(Qt::DashDotLine);
        QCOMPARE(pens.getPenStyle(), Qt::DashDotLine);
        FGWBrushStyleListBox brushes(nullptr, false);
        // One entry fewer than the fifteen names: the false passed to the constructor leaves one
        // out.
        QCOMPARE(brushes.count(), 14);
        brushes.setBrushStyle(Qt::CrossPattern);
        QCOMPARE(brushes.getBrushStyle(), Qt::CrossPattern);
    }

    // A click selects or deselects one item and leaves the others; the selection comes back in
    // the order the list shows it, whatever the order of the clicks; new items drop it.
    void multiSelectKeepsDisplayOrder()
    {
        // A null icon would make the check on item 0 below meaningless, so the pixmap needs a real
        // size and a fill.
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::blue);
        FGWMultiSelect select(nullptr, {"orders", "customers", "lines"}, pixmap);
        select.resize(200, 200);
        QCOMPARE(select.count(), 3);
        QVERIFY(!select.item(0)->icon().isNull());
        QVERIFY(select.getSelected().isEmpty());
        // visualItemRect() is in viewport coordinates, so the click has to go to the viewport and
        // not to the list itself. The row must also be inside the visible part, which the size of
        // 200 by 200 takes care of for three rows.
        auto click = [&](int row) {
            QTest::mouseClick(select.viewport(), Qt::LeftButton, {}, select.visualItemRect(select.item(row)).center());
        };
        // Clicked as 2, 0, 1, but read back as rows 0, 1, 2. A selection kept in click order would
        // begin with "lines".
        click(2);
        click(0);
        click(1);
        QCOMPARE(select.getSelected(), (QStringList {"orders", "customers", "lines"}));
        // A second click on the same row takes it out again and leaves the other two alone.
        click(1);
        QCOMPARE(select.getSelected(), (QStringList {"orders", "lines"}));
        // "orders" was selected and is also in the new list, so the empty selection checked below
        // shows that nothing is carried over by name.
        select.updateItems({"a", "orders"});
        QCOMPARE(select.count(), 2);
        QCOMPARE(select.item(1)->text(), QStringLiteral("orders"));
        QVERIFY(select.getSelected().isEmpty());
    }

    // In a list longer than its view only a click (or Space) changes the selection: a press that
    // moves on into other rows, and on to the edge of the view where the list scrolls, toggles
    // the pressed item alone; typing a name makes its item current without selecting it or any
    // item it passes on the way.
    void multiSelectChangesOnlyByClick()
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::blue);
        QStringList names;
        // Two digits with a leading zero give table00 to table59, so that "table4" is the start of
        // ten names and not a whole name itself. The type-ahead steps below depend on this.
        for (int i = 0; i < 60; ++i)
            names << QStringLiteral("table%1").arg(i, 2, 10, QLatin1Char('0'));
        FGWMultiSelect select(nullptr, names, pixmap);
        select.resize(200, 150);
        select.show();
        QVERIFY(QTest::qWaitForWindowExposed(&select));
        // Makes sure that the list really scrolls; if all 60 rows fitted, the drag below would not
        // test scrolling.
        QVERIFY(select.verticalScrollBar()->maximum() > 0);
        QWidget* viewport = select.viewport();
        const QPoint press = select.visualItemRect(select.item(2)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, press);
        // Small steps of 4 pixels make the pointer pass over the rows in between instead of
        // jumping across them. The last move rests on the bottom pixel row, where an item view
        // starts to scroll by itself.
        for (int y = press.y(); y < viewport->height(); y += 4)
            QTest::mouseMove(viewport, QPoint(press.x(), y));
        QTest::mouseMove(viewport, QPoint(press.x(), viewport->height() - 1));
        // Scrolling at the edge runs on a timer, so the button stays down for a while to give it
        // time to bring more rows under the pointer.
        QTest::qWait(300);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(press.x(), viewport->height() - 1));
        // Row 2 was pressed and the release came on some later row; still just the pressed one is
        // selected.
        QCOMPARE(select.getSelected(), QStringList {"table02"});

        // Typed letters add up to one search text. "table4" matches table40 first, and the "5"
        // below extends the text to "table45". This needs the keys to follow each other within the
        // keyboard input interval of the application, or the search would start over with "5".
        QTest::keyClicks(&select, "table4");
        QVERIFY(select.currentItem());
        QCOMPARE(select.currentItem()->text(), QStringLiteral("table40"));
        QTest::keyClicks(&select, "5");
        QCOMPARE(select.currentItem()->text(), QStringLiteral("table45"));
        QCOMPARE(select.getSelected(), QStringList {"table02"});
        // Space comes right after the search text and must act as a toggle of the current item,
        // table45, and not as one more letter of the search.
        QTest::keyClick(&select, Qt::Key_Space);
        QCOMPARE(select.getSelected(), (QStringList {"table02", "table45"}));
        const QRect row = select.visualItemRect(select.item(45));
        // The search moved the current item from far up the list to row 45. The click below
        // reaches it only if the list has scrolled it into view.
        QVERIFY(viewport->rect().contains(row.center()));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, row.center());
        QCOMPARE(select.getSelected(), QStringList {"table02"});
    }

    void objectPathItems()
    {
        QObject object;
        // A path item carries either an address or a number next to its class name, its fourth
        // argument and a value. This one is made from a pointer, the next one from a plain 0.
        FGWObjectPathItem byAddress(FGWObjectPathItem::valueTypeObject, &object, "QObject", "o", 0);
        QCOMPARE(byAddress.getAddress(), static_cast<const void*>(&object));
        FGWObjectPathItem line(FGWObjectPathItem::valueTypeNone, 0, "Line", "3", 2);
        QCOMPARE(line.getNumber(), qintptr(0));
        QCOMPARE(line.getValue(), 2);
        FGWObjectPathList path;
        path << byAddress << line;
        QCOMPARE(path.size(), 2);
        QVERIFY(path.at(1) == line);
        // The list has to survive the trip through a QVariant with its order and its items intact,
        // so the second item is read back by class name.
        QVariant v = QVariant::fromValue(path);
        QCOMPARE(v.value<FGWObjectPathList>().at(1).getClassName(), QString("Line"));
    }

    void propDialogAppliesOnAcceptOnly()
    {
        // Answers are queued and used up one per exec(), so each push() belongs to the exec() that
        // follows it and no real user is needed.
        ModalSeam::ScriptedAnswers answers;
        auto* page = new CountingPage;
        FGWPropDialog dialog(page, nullptr, true, "dlg", true);
        // The dialog becomes the parent of the page and so deletes it. This is why the page is
        // made with new and never deleted by the test.
        QCOMPARE(page->parent(), &dialog);
        answers.push(ModalSeam::Answer::reject());
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(page->applied, 0);
        answers.push(ModalSeam::Answer::accept());
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // The same dialog is run twice, first rejected and then accepted. One apply and one cancel
        // in total mean that neither run did both.
        QCOMPARE(page->applied, 1);
        QCOMPARE(page->cancelled, 1);
        QCOMPARE(answers.requests().last().dialogClass, QString("FGWPropDialog"));
    }

    // Every way of closing the dialog but OK cancels it: the page and the pages inside it are
    // told once (a second close of the same run tells nobody again), and none is applied.
    void propDialogCancelReachesEveryPage_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window close") << 2;
        QTest::newRow("OK button") << 3;
    }

    void propDialogCancelReachesEveryPage()
    {
        QFETCH(int, how);
        auto* page = new CountingPage;
        // Sits in a plain QWidget inside the page, so it is not a direct child of the page. A
        // dialog that looked just at direct children would miss it.
        auto* inner = new CountingPage(new QWidget(page));
        FGWPropDialog dialog(page);
        ModalSeam::ScriptedAnswers answers;
        // The callback closes the dialog in the way under test. What it does decides the result,
        // not the kind of the scripted answer: the OK row must end as Accepted although this
        // answer is a reject.
        answers.push(ModalSeam::Answer::reject([how](QDialog* d) {
            // Looks at direct children alone, so that a button box inside one of the pages could
            // not be taken for the dialog's own.
            auto* buttons = d->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            if (how == 0) {
                buttons->button(QDialogButtonBox::Cancel)->click();
            } else if (how == 1) {
                QTest::keyClick(d, Qt::Key_Escape);
            } else if (how == 2) {
                // QDialog turns a window close into a reject only while it is visible, so it has
                // to be shown before close().
                d->show();
                d->close();
            } else {
                buttons->button(QDialogButtonBox::Ok)->click();
            }
        }));
        const int result = dialog.exec();
        const bool ok = how == 3;
        QCOMPARE(result, int(ok ? QDialog::Accepted : QDialog::Rejected));
        // The bool becomes the expected count: OK gives 1 apply and 0 cancels, the other three
        // rows give 0 applies and 1 cancel.
        QCOMPARE(page->applied, int(ok));
        QCOMPARE(page->cancelled, int(!ok));
        QCOMPARE(inner->cancelled, int(!ok));
        // Stays 0 in the OK row too. Accepting tells the page given to the dialog, while
        // cancelling also reaches the pages nested inside it.
        QCOMPARE(inner->applied, 0);
    }

    void propEditorSendsEditsBack()
    {
        // The tag is the name getField() looks up, and the type attribute decides what kind of
        // field is shown. The line break in Comment is written as a character reference, because
        // an XML parser turns a raw line break in an attribute into a space. The list defaultText
        // has no value on purpose, for the check on a missing choice below.
        const QString xml = QStringLiteral(
            "<properties>"
            " <font type=\"font\" size=\"10\" bold=\"1\" italic=\"0\" underline=\"0\" striked=\"0\" "
            "family=\"Sans\"/>"
            " <lineColor type=\"color\" name=\"#ff0000\"/>"
            " <lineStyle type=\"line\" value=\"Dash\"><option value=\"none\"/><option value=\"Solid\"/>"
            "<option value=\"Dash\"/></lineStyle>"
            " <name type=\"text\" value=\"T1\"/>"
            " <Comment type=\"text\" multiline=\"1\" value=\"a&#xa;b\"/>"
            " <clip type=\"bool\" value=\"1\"/>"
            " <defaultText type=\"list\"><option value=\"None\"/><option value=\"Name\"/></defaultText>"
            " <size type=\"int\" value=\"-3\"/>"
            " <where type=\"rectangle\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
            "</properties>");
        FGWPropEditor editor;
        Receiver receiver;
        editor.slotSetProperties(xml, &receiver);
        QVERIFY(editor.getField("name"));
        auto* clip = qobject_cast<QCheckBox*>(editor.getField("clip"));
        QVERIFY(clip && clip->isChecked());
        // A check box sends as soon as it changes, so one message is expected at once, without an
        // apply.
        clip->setChecked(false);
        QCOMPARE(receiver.received.size(), 1);
        // A change sends its own property, nothing else of the object.
        auto sentTags = [&receiver] {
            // Reads the latest message alone. The root is returned with the tag names so that
            // callers can also look at attributes; QDom nodes are counted handles, so it stays
            // readable after the local document is gone.
            QDomDocument doc;
            doc.setContent(receiver.received.last());
            QStringList tags;
            for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement())
                tags << e.tagName();
            return std::make_pair(doc.documentElement(), tags);
        };
        {
            const auto [root, tags] = sentTags();
            QCOMPARE(root.tagName(), QString("properties"));
            QCOMPARE(tags, QStringList {"clip"});
            // The description came with value "1", but a bool is sent back as a word. The switches
            // inside a font, as the italic check further down shows, go out as "1".
            QCOMPARE(root.firstChildElement("clip").attribute("value"), QString("false"));
        }
        // Of a font, the switch changed; of a rectangle, all four values.
        editor.getField("font")->findChild<QCheckBox*>("italic")->setChecked(true);
        {
            const auto [root, tags] = sentTags();
            QCOMPARE(tags, QStringList {"font"});
            const QDomElement font = root.firstChildElement("font");
            QCOMPARE(font.attribute("italic"), QString("1"));
            QVERIFY(!font.hasAttribute("family") && !font.hasAttribute("bold") && !font.hasAttribute("size"));
        }
        auto* y = editor.getField("where")->findChild<QSpinBox*>("y");
        // setValue() does not emit editingFinished(), which comes from Enter or from leaving the
        // box. The test emits it by hand, as this is what makes the editor send a number.
        y->setValue(7);
        emit y->editingFinished();
        {
            const auto [root, tags] = sentTags();
            QCOMPARE(tags, QStringList {"where"});
            const QDomElement where = root.firstChildElement("where");
            // The unchanged x and height come along with the new y, so the receiver can set the
            // rectangle from this one message.
            QCOMPARE(where.attribute("x"), QString("1"));
            QCOMPARE(where.attribute("y"), QString("7"));
            QCOMPARE(where.attribute("height"), QString("4"));
        }
        // A box left without a new value sends nothing.
        const int sent = receiver.received.size();
        // The value is still 7, which has been sent already, so finishing the edit again must not
        // add a message.
        emit y->editingFinished();
        QCOMPARE(receiver.received.size(), sent);
        // The whole description as it stands: a list without a current choice sends no value.
        editor.slotApply();
        {
            const auto [root, tags] = sentTags();
            QCOMPARE(root.firstChildElement("lineStyle").attribute("value"), QString("Dash"));
            QCOMPARE(root.firstChildElement("lineColor").attribute("name"), QString("#ff0000"));
            QCOMPARE(root.firstChildElement("font").attribute("bold"), QString("1"));
            QCOMPARE(root.firstChildElement("Comment").attribute("value"), QString("a\nb"));
            QCOMPARE(root.firstChildElement("size").attribute("value"), QString("-3"));
            // The full description holds the edits made so far: y is the 7 set above, not the 2 it
            // was loaded with.
            QCOMPARE(root.firstChildElement("where").attribute("y"), QString("7"));
            QVERIFY(!root.firstChildElement("defaultText").hasAttribute("value"));
        }

        auto* combo = qobject_cast<QComboBox*>(editor.getField("defaultText"));
        combo->setCurrentIndex(1);
        // Changing the index from code does not emit activated(), which stands for a choice by the
        // user, so the test emits it itself.
        emit combo->activated(1);
        QCOMPARE(sentTags().second, QStringList {"defaultText"});
        QVERIFY(receiver.received.last().contains("value=\"Name\""));

        // What the object is now, shown in place: the same fields take the new values, what the
        // user is typing into a field stays; another set of properties is shown anew.
        QWidget* nameField = editor.getField("name");
        auto* name = qobject_cast<QLineEdit*>(nameField);
        name->setText("typed");
        // Must follow setText(), which clears the modified flag. The flag is what marks the text
        // as the user's own, not yet sent.
        name->setModified(true);
        QString now = xml;
        // Built from the first description, so y is 2 again, although the field shows 7 by now.
        // Two changes are made: x to 40, and the name to "T2", which the typed text must hold off.
        now.replace("x=\"1\"", "x=\"40\"").replace("value=\"T1\"", "value=\"T2\"");
        editor.slotUpdateProperties(now, &receiver);
        // The same widget pointer proves that the field was refilled in place and not built anew,
        // which would take the cursor away from a typing user.
        QCOMPARE(editor.getField("name"), nameField);
        QCOMPARE(name->text(), QString("typed"));
        QCOMPARE(editor.getField("where")->findChild<QSpinBox*>("x")->value(), 40);
        // Back from 7 to 2: a field that is not being edited follows the object, even where the
        // user had changed it before.
        QCOMPARE(editor.getField("where")->findChild<QSpinBox*>("y")->value(), 2);
        Receiver other;
        editor.slotUpdateProperties(now, &other);
        // An update for an object other than the one shown is ignored, so the editor still belongs
        // to the first receiver.
        QCOMPARE(editor.getObject(), &receiver);
        // A different set of tags cannot be filled into the old fields, so they are replaced. The
        // pointers to the name field taken above must not be used from here on.
        editor.slotUpdateProperties("<properties><n type=\"int\" value=\"5\"/></properties>", &receiver);
        QVERIFY(!editor.getField("name"));
        QCOMPARE(qobject_cast<QSpinBox*>(editor.getField("n"))->value(), 5);
        editor.slotSetProperties(xml, &receiver);

        // The object may go away while it is shown: nothing is sent to it afterwards.
        {
            // Destroyed at the end of this block while its properties are still shown.
            Receiver shortLived;
            editor.slotSetProperties(xml, &shortLived);
        }
        // The field is still there and can be changed. The editor has to notice by itself that the
        // object is gone, which getObject() then reports as null.
        qobject_cast<QCheckBox*>(editor.getField("clip"))->setChecked(false);
        QVERIFY(!editor.getObject());

        // Text that does not parse leaves the editor without fields, not with those of the
        // description before.
        editor.slotSetProperties("not xml", &receiver);
        QVERIFY(!editor.getField("name"));
        editor.doClear(true);
        QVERIFY(editor.getProperties().isEmpty());
    }

    void descriptionsBuiltAndEdited()
    {
        // The add functions below append one element each to this shared document, and toText()
        // then turns it into the text the editor takes.
        QDomDocument doc = FGWPropDescription::newDocument();
        QFont font("Sans", 11);
        font.setWeight(QFont::DemiBold); // above normal counts as bold
        FGWPropDescription::addFont(&doc, "font", font);
        // The alpha of 40 does not reach the text. 10, 20 and 30 are 0a, 14 and 1e in hex, hence
        // the "#0a141e" expected below.
        FGWPropDescription::addColor(&doc, "lineColor", QColor(10, 20, 30, 40));
        FGWPropDescription::addLine(&doc, "lineStyle", Qt::DashLine);
        FGWPropDescription::addFill(&doc, "fillStyle", Qt::NoBrush);
        FGWPropDescription::addText(&doc, "Comment", "two\nlines", true);
        FGWPropDescription::addBool(&doc, "wrap", true);
        // "Other" is not among the options, so no value is written. This is how a description says
        // that nothing is chosen.
        FGWPropDescription::addList(&doc, "defaultText", "Other", {"None", "Name", "Description"});
        FGWPropDescription::addInt(&doc, "n", -5);
        FGWPropDescription::addRectangle(&doc, "r", QRect(1, 2, 3, 4));
        const QString text = FGWPropDescription::toText(doc);
        QDomDocument back;
        QVERIFY(back.setContent(text));
        const QDomElement root = back.documentElement();
        QCOMPARE(root.tagName(), QString("properties"));
        QCOMPARE(root.firstChildElement("font").attribute("bold"), QString("1"));
        QCOMPARE(root.firstChildElement("font").attribute("size"), QString("11"));
        QCOMPARE(root.firstChildElement("lineColor").attribute("name"), QString("#0a141e"));
        // As many options as there are pen style names, and below as many as brush style names:
        // the element carries all its choices, so the editor can fill a list from it.
        QCOMPARE(root.firstChildElement("lineStyle").elementsByTagName("option").size(), 6);
        QCOMPARE(root.firstChildElement("fillStyle").elementsByTagName("option").size(), 15);
        QCOMPARE(root.firstChildElement("fillStyle").attribute("value"), QString("none"));
        QCOMPARE(root.firstChildElement("Comment").attribute("value"), QString("two\nlines"));
        QCOMPARE(root.firstChildElement("Comment").attribute("multiline"), QString("1"));
        QCOMPARE(root.firstChildElement("wrap").attribute("value"), QString("1"));
        QVERIFY(!root.firstChildElement("defaultText").hasAttribute("value"));
        QCOMPARE(root.firstChildElement("r").attribute("height"), QString("4"));
        QCOMPARE(FGWPropDescription::getType("rectangle"), FGWPropDescription::propRectangle);

        // The editor shows it and sends it back in the same frame.
        FGWPropEditor editor;
        Receiver receiver;
        editor.slotSetProperties(text, &receiver);
        editor.slotApply();
        QDomDocument sent;
        QVERIFY(sent.setContent(receiver.received.last()));
        // Written as "1" by addBool() but sent as "true" by the editor, so a reader of these texts
        // has to accept both forms.
        QCOMPARE(sent.documentElement().firstChildElement("wrap").attribute("value"), QString("true"));
        QCOMPARE(
            sent.documentElement().firstChildElement("Comment").attribute("value"), QString("two\nlines"));
        QCOMPARE(sent.documentElement().firstChildElement("lineStyle").attribute("value"), QString("Dash"));
    }

    // Rich text longer than a page goes on over pages; wide pictures are scaled to the page:
    // nothing lands below the text's part of a page (where the footer goes) or right of it.
    void reportRichTextStaysInsideMargins_data()
    {
        QTest::addColumn<QString>("html");
        QString list = QStringLiteral("<h3>Triggers</h3><ul>");
        // Long enough to need a second page: the sheet is 800 high and the margins take 50 and 70,
        // so 680 pixels are left, under 6 for each of the 120 items. The 90 table rows below would
        // have under 8 each.
        for (int i = 0; i < 120; ++i)
            list += QStringLiteral("<li>trigger_%1 BEFORE INSERT OR UPDATE</li>").arg(i);
        list += QStringLiteral("</ul>");
        QTest::newRow("long list") << list;
        QString table = QStringLiteral("<table border=1>");
        for (int i = 0; i < 90; ++i)
            table += QStringLiteral("<tr><td>column_%1</td><td>integer</td><td>NOT NULL</td></tr>").arg(i);
        table += QStringLiteral("</table>");
        QTest::newRow("long table") << table;
        QTest::newRow("wide picture") << QStringLiteral("<p>View</p><img src=\"pics/wide.png\"><p>after</p>");
        QTest::newRow("tall picture") << QStringLiteral("<p>View</p><img src=\"pics/tall.png\"><p>after</p>");
    }

    void reportRichTextStaysInsideMargins()
    {
        QFETCH(QString, html);
        // Both pictures are larger than the 500 by 680 pixels the margins leave on the sheet, one
        // in width and one in height. Being solid black, any part that sticks out is found by
        // firstDark().
        QImage wide(2400, 300, QImage::Format_RGB32);
        wide.fill(Qt::black);
        QImage tall(200, 3000, QImage::Format_RGB32);
        tall.fill(Qt::black);
        // The pictures are registered under the names the html uses, so no image files are needed.
        // This is a static table shared by all reports, so it is filled before printHTML() and
        // cleared again afterwards.
        FGWReport::setImageResource(QStringLiteral("pics/wide.png"), wide);
        FGWReport::setImageResource(QStringLiteral("pics/tall.png"), tall);
        PageImageReport report;
        QVERIFY(report.Begin());
        report.setMargins(40, 50, 60, 70);
        report.setCursor(QPoint(0, 0));
        report.PrintLine(QStringLiteral("heading"));
        report.printHTML(html);
        // Keeps the last page, which no further PageHeader() will save.
        report.pages << report.sheet.copy();
        QVERIFY(report.End());
        FGWReport::clearImageResources();

        const int line = report.getLineHeight();
        // Two lines at the foot of the body are kept free of text. With a body 680 high and a line
        // height of 15, say, text must end above 50 + 680 - 30 = 700, and rows 700 to 799 have to
        // be white.
        const int textBottom = 50 + report.getBodyHeight() - 2 * line;
        const int right = 40 + report.getBodyWidth();
        int printed = 0;
        for (int n = 0; n < report.pages.size(); ++n) {
            const QImage& page = report.pages.at(n);
            const QRect below(0, textBottom, page.width(), page.height() - textBottom);
            const QRect beside(right, 0, page.width() - right, page.height());
            QVERIFY2(PageImageReport::firstDark(page, below) < 0, qPrintable(QStringLiteral("page %1 below").arg(n + 1)));
            QVERIFY2(PageImageReport::firstDark(page, beside) < 0, qPrintable(QStringLiteral("page %1 beside").arg(n + 1)));
            // Counts pages with ink inside the text area. Without this, a report that printed
            // nothing would pass both checks above.
            if (PageImageReport::firstDark(page, QRect(40, 50, right - 40, textBottom - 50)) >= 0)
                ++printed;
        }
        QVERIFY(printed >= 1);
        // Only the long list and the long table must break over pages; a picture scaled down may
        // fit on one.
        if (html.contains(QLatin1String("<li>")) || html.contains(QLatin1String("<tr>")))
            QVERIFY2(report.pages.size() >= 2, qPrintable(QString::number(report.pages.size())));
    }

    void reportPrintsLinesAndPages()
    {
        const QString file = vttest::freshHome() + "/report.pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        CountingReport report(&printer);
        QVERIFY(report.Begin());
        QVERIFY(report.getLineHeight() > 0);
        QVERIFY(report.getBodyHeight() > 0);
        // Starts from the painter's own font and changes its weight alone, so that the line height
        // measured below is that of the font really in use.
        QFont bold = report.getPainter()->font();
        bold.setWeight(QFont::Bold);
        report.setFont(bold);
        QCOMPARE(report.getPainter()->font().weight(), QFont::Bold);
        const int y = report.getCursor().y();
        report.PrintLine("one", true, false);
        QCOMPARE(report.getCursor().y(), y + report.getLineHeight());
        // The line break inside the text makes two printed lines. With the one before, the cursor
        // must be 1 + 2 = 3 line heights below the start.
        report.PrintLine("two\nthree", true, true);
        QCOMPARE(report.getCursor().y(), y + 3 * report.getLineHeight());
        // Far more lines than a page holds, to force page breaks out of PrintLine() alone.
        for (int i = 0; i < 400; ++i)
            report.PrintLine(QString("line %1").arg(i), true, false);
        QVERIFY(report.headers >= 2);
        QCOMPARE(report.footers, report.headers);
        report.printHTML("<b>bold</b> &amp; text");
        QVERIFY(report.End());
        // Checked after End(), since the PDF is completed when printing ends.
        QVERIFY(QFileInfo(file).size() > 0);
    }
};

// The include below it is needed because the classes with Q_OBJECT are declared in a .cpp, so
// their generated code has to be compiled in here.
VT_TEST_MAIN(TestFgw)
#include "tst_fgw.moc"
