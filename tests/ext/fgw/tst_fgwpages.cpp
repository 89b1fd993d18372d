// Settings of lines and fills, preference pages, choosers, the ruler, the button bar and the
// find dialog.
#include "FGWButtonPrompt.h"
#include "FGWColorListBox.h"
#include "FGWFont.h"
#include "FGWPrefFill.h"
#include "FGWPrefLine.h"
#include "FGWPropDescription.h"
#include "FGWPropEditor.h"
#include "FGWPropGrid.h"
#include "FGWRuler.h"
#include "FGWSQLEditorAreaFind.h"
#include "FGWSettings.h"
#include "FGWTextEdit.h"
#include "FGWValueList.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Two page classes with the same Property/Value grid.
class GridPageA : public QWidget
{
    Q_OBJECT
public:
    // The grid gets the page as its parent, so it goes with the page. The width tests rely on
    // this, because the widths are written when the grid is destroyed.
    GridPageA()
        : grid(new FGWPropGrid(3, this))
    {
        resize(400, 200);
    }
    FGWPropGrid* grid;
};

// Adds nothing but Q_OBJECT, which gives it a class name of its own at run time. Without the macro
// it would report "GridPageA" and share that page's widths.
class GridPageB : public GridPageA
{
    Q_OBJECT
};

class TestFgwPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function, so settings written by one test are not
    // found by the next.
    void init() { vttest::freshHome(); }

    // Each page class keeps its grid's column widths, written when the grid goes (also after a
    // cancel) and read when it is next shown; a grid never shown stores nothing.
    void propertyGridKeepsWidthsPerClass()
    {
        // The key is made of the class name of the page and the column number, here column 0.
        const QString key0 = FGWPropGrid::getWidthKey("GridPageA", 0);
        QCOMPARE(key0, QString("/Farrowgate/GridPageA/Col0/Width"));
        int fitted = 0;
        {
            GridPageA page;
            QCheckBox* box = page.grid->setCheckRow(0, "Include", true, "tip");
            QLineEdit* line = page.grid->setLineRow(1, "Name", "x");
            // "zz" is not among the three choices, yet it has to stay as the current text and not
            // be replaced by a listed one.
            QComboBox* combo = page.grid->setComboRow(2, "Kind", {"", "a", "b"}, "zz", true);
            QCOMPARE(box->toolTip(), QString("tip"));
            QCOMPARE(page.grid->item(0, 0)->text(), QString("Include"));
            QVERIFY(!(page.grid->item(0, 0)->flags() & Qt::ItemIsEditable));
            QCOMPARE(page.grid->cellWidget(1, 1), line);
            QCOMPARE(combo->currentText(), QString("zz"));
            QCOMPARE(page.grid->selectionMode(), QAbstractItemView::NoSelection);
            page.show();
            // A grid takes up its widths when it is shown, so the test waits for that. A width set
            // earlier could be overwritten.
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            fitted = page.grid->columnWidth(0);
            QVERIFY(fitted > 20);
            page.grid->setColumnWidth(0, 177);
        }
        // The page went out of scope with the block above, which is what wrote the width.
        QCOMPARE(QSettings().value(key0).toInt(), 177);
        {
            GridPageB other; // same layout, another class: widths of its own
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            QVERIFY(other.grid->columnWidth(0) != 177);
        }
        {
            GridPageA again;
            again.show();
            QVERIFY(QTest::qWaitForWindowExposed(&again));
            QCOMPARE(again.grid->columnWidth(0), 177);
        }
        {
            // The earlier pages have stored their widths by now. They are removed first, so that a
            // key found afterwards could only come from the unseen page.
            QSettings().remove("/Farrowgate/GridPageA");
            GridPageA unseen; // never shown: nothing stored
        }
        QVERIFY(!QSettings().contains(key0));
    }

    void namedTextsKeepTheirEdits()
    {
        FGWTextEdit notes;
        // doAddText() returns the position of the new text, and the first one added becomes the
        // current one.
        QCOMPARE(notes.doAddText("Description", "d"), 0);
        QCOMPARE(notes.doAddText("Annotation", "a"), 1);
        QCOMPARE(notes.getCurrentText(), 0);
        QCOMPARE(notes.getEditor()->toPlainText(), QString("d"));
        notes.getEditor()->setPlainText("d2");
        // Switching has to put the edited "d2" away under position 0 before the editor shows the
        // other text.
        notes.setCurrentText(1);
        QCOMPARE(notes.getEditor()->toPlainText(), QString("a"));
        notes.getEditor()->setPlainText("a2");
        QCOMPARE(notes.getText(0), QString("d2"));
        // Text 1 is still in the editor and was never switched away from, so getText() must take
        // the current text from there. Position 2 does not exist and gives a null string.
        QCOMPARE(notes.getText(1), QString("a2"));
        QCOMPARE(notes.getText(2), QString());
        QCOMPARE(notes.getTitle(1), QString("Annotation"));
    }

    void valueListEditsInOrder()
    {
        FGWValueList values({"a", "b"});
        // The blanks around the value are trimmed, so "c" is added.
        values.getLine()->setText("  c ");
        values.slotAdd(); // no current value: at the end
        QCOMPARE(values.getValues(), QStringList({"a", "b", "c"}));
        values.getList()->setCurrentRow(0);
        values.getLine()->setText("x");
        values.slotAdd(); // after the current one
        QCOMPARE(values.getValues(), QStringList({"a", "x", "b", "c"}));
        // A line of blanks is empty after trimming and adds nothing, so the count stays at 4.
        values.getLine()->setText("   ");
        values.slotAdd();
        QCOMPARE(values.getValues().size(), 4);
        // The value added last, "x", has become the current one, so it is the one that moves: from
        // a, x, b, c to a, b, x, c.
        values.slotDown();
        QCOMPARE(values.getValues(), QStringList({"a", "b", "x", "c"}));
        values.getList()->setCurrentRow(0);
        // Leaves the first value where it is and still current, so the removal that follows takes
        // out "a".
        values.slotUp(); // first already
        values.slotRemove();
        QCOMPARE(values.getValues(), QStringList({"b", "x", "c"}));
        values.getList()->item(0)->setText("B");
        QCOMPARE(values.getValues().first(), QString("B"));
    }

    void linesAndFillsRoundTripThroughSettings()
    {
        const QString prefix = "/Farrowgate/PM/Defaults/Table/";
        FGWSettings settings;
        const QPen defaultPen(Qt::black, 1, Qt::SolidLine);
        const QBrush defaultBrush(Qt::white, Qt::SolidPattern);
        // Nothing is stored yet, so the defaults passed in come back unchanged.
        QCOMPARE(settings.readLinePrefEntry(prefix, defaultPen), defaultPen);
        QCOMPARE(settings.readFillPrefEntry(prefix, defaultBrush), defaultBrush);
        settings.writeLinePrefEntry(prefix, QPen(QColor("#123456"), 3, Qt::DashDotLine));
        settings.writeFillPrefEntry(prefix, QBrush(QColor("#abcdef"), Qt::CrossPattern));
        // Styles are stored by name and not by number, with the names the style choosers use.
        QCOMPARE(settings.value(prefix + "Fill/Style").toString(), QString("Cross"));
        QCOMPARE(settings.value(prefix + "Line/Style").toString(), QString("DashDot"));
        const QPen pen = settings.readLinePrefEntry(prefix, defaultPen);
        QCOMPARE(pen.color(), QColor("#123456"));
        QCOMPARE(pen.width(), 3);
        QCOMPARE(pen.style(), Qt::DashDotLine);
        // Read without the slash at the end, but written with it: both forms lead to the same
        // entries.
        const QBrush brush = settings.readFillPrefEntry("/Farrowgate/PM/Defaults/Table", defaultBrush);
        QCOMPARE(brush.color(), QColor("#abcdef"));
        QCOMPARE(brush.style(), Qt::CrossPattern);
    }

    void fillAndLinePagesApplyToSettings()
    {
        const QString key = "/Farrowgate/DDiagram/Background";
        FGWPrefFill fill(key);
        QCOMPARE(fill.getBrush().style(), Qt::NoBrush);
        fill.setBrush(QBrush(Qt::red, Qt::Dense3Pattern));
        fill.slotApply();
        // A second page on the same key shows the stored brush without being told to read it.
        FGWPrefFill again(key);
        QCOMPARE(again.getBrush().color(), QColor(Qt::red));
        QCOMPARE(again.getBrush().style(), Qt::Dense3Pattern);

        FGWPrefLine line("/Farrowgate/LM/Defaults/Entity/");
        line.setPen(QPen(QColor("#010203"), 4, Qt::DotLine));
        line.slotApply();
        // Sets another pen first, so that the values checked below can only come from
        // readPreferences() and not from what the page still showed.
        line.setPen(QPen());
        line.readPreferences();
        QCOMPARE(line.getPen().color(), QColor("#010203"));
        QCOMPARE(line.getPen().width(), 4);
        QCOMPARE(line.getPen().style(), Qt::DotLine);
    }

    void colorChooserAddsAndAsks()
    {
        FGWColorListBox box(nullptr, true);
        box.setColor(Qt::blue);
        QCOMPARE(box.getColor(), QColor(Qt::blue));
        const int n = box.count();
        // A colour that is not in the list yet is added as one new entry and becomes the current
        // one.
        box.setColor(QColor("#102030"));
        QCOMPARE(box.count(), n + 1);
        QCOMPARE(box.getColor(), QColor("#102030"));
        // "Custom..." asks through the seam.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::colorValue(QColor("#0a0b0c")));
        QSignalSpy spy(&box, &FGWColorListBox::colorChanged);
        const int custom = box.findText("Custom...");
        box.setCurrentIndex(custom);
        // activated() stands for the user's choice and is not emitted by setCurrentIndex(), so it
        // is sent by hand.
        emit box.activated(custom);
        QCOMPARE(box.getColor(), QColor("#0a0b0c"));
        QCOMPARE(spy.count(), 1);
        // A cancelled chooser keeps the colour.
        box.setCurrentIndex(box.findText("Custom..."));
        // The one queued answer is used up, and with none left the chooser counts as cancelled.
        // The box must then go back to the colour from before, not stay on "Custom...".
        emit box.activated(box.findText("Custom..."));
        QCOMPARE(box.getColor(), QColor("#0a0b0c"));
    }

    void fontChooserReportsChanges()
    {
        FGWFont chooser;
        QSignalSpy spy(&chooser, &FGWFont::fontChanged);
        QFont f("Sans", 14);
        f.setWeight(QFont::Bold);
        chooser.setFont(f);
        // Setting the font from code is silent, so a page that fills the chooser does not take
        // that for a change by the user.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(chooser.getFont().pointSize(), 14);
        QCOMPARE(chooser.getFont().weight(), QFont::Bold);
    }

    void rulerKeepsItsSettings()
    {
        FGWRuler ruler(nullptr, 1, 5, 2);
        // A step of 0 is raised to 1, the smallest one.
        ruler.setTickStep(0);
        QCOMPARE(ruler.getTickStep(), 1);
        ruler.setTickStep(8);
        ruler.setZeroOffset(-30);
        ruler.setPointerPosition(42);
        QCOMPARE(ruler.getDirection(), 1);
        QCOMPARE(ruler.getPointerPosition(), 42);
        ruler.resize(20, 300);
        // grab() makes the ruler paint itself without being shown, here with a negative zero
        // offset and the pointer set.
        QVERIFY(!ruler.grab().isNull());
    }

    void buttonPromptReportsPositions()
    {
        FGWButtonPrompt bar(nullptr, "Next", "Done");
        // Positions count from 0, so two buttons have 0 and 1, and 2 gives null. The signal
        // reports the same number.
        QVERIFY(bar.getButton(1));
        QVERIFY(!bar.getButton(2));
        QSignalSpy spy(&bar, &FGWButtonPrompt::signalClicked);
        bar.getButton(1)->click();
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
    }

    // Pictures of the pages for a person to look at (scripts/screenshots-ext.sh).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("VT_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("VT_SCREENSHOT_DIR is not set");
        // QPixmap::save() does not create folders, so the target has to exist before the first
        // picture.
        QDir().mkpath(dir);
        QDomDocument doc = FGWPropDescription::newDocument();
        FGWPropDescription::addFont(&doc, "font", QFont("DejaVu Sans", 10));
        FGWPropDescription::addColor(&doc, "lineColor", Qt::darkBlue);
        FGWPropDescription::addLine(&doc, "lineStyle", Qt::SolidLine);
        FGWPropDescription::addFill(&doc, "fillStyle", Qt::NoBrush);
        FGWPropDescription::addText(&doc, "name", "orders");
        FGWPropDescription::addText(&doc, "Comment", "All orders\nof the shop", true);
        FGWPropDescription::addBool(&doc, "wrap", true);
        FGWPropDescription::addList(&doc, "defaultText", "Name", {"None", "Name", "Description"});
        FGWPropDescription::addRectangle(&doc, "geometry", QRect(10, 20, 200, 120));
        FGWPropEditor editor;
        // The editor stands in as its own object, since it needs one to show. Nothing is edited
        // here, so nothing is sent.
        editor.slotSetProperties(FGWPropDescription::toText(doc), &editor);
        editor.resize(420, 520);
        editor.show();
        QVERIFY(editor.grab().save(dir + "/fgw-propeditor.png"));
        FGWPrefFill fill("/Farrowgate/DDiagram/Background");
        fill.setBrush(QBrush(Qt::yellow, Qt::Dense4Pattern));
        fill.resize(300, 160);
        fill.show();
        QVERIFY(fill.grab().save(dir + "/fgw-preffill.png"));
        FGWRuler ruler(nullptr, 0);
        ruler.setPointerPosition(120);
        ruler.resize(400, 20);
        ruler.show();
        QVERIFY(ruler.grab().save(dir + "/fgw-ruler.png"));
    }

    void findDialogRunsThroughTheSeam()
    {
        FGWSQLEditorAreaFind find;
        find.setReplaceMode(true);
        ModalSeam::ScriptedAnswers answers;
        // The callback fills in the fields by object name before the dialog is accepted. The texts
        // are read after exec(), so they must outlast the closing.
        answers.push(ModalSeam::Answer::accept([](QDialog* d) {
            d->findChild<QLineEdit*>("find")->setText("SELECT");
            d->findChild<QLineEdit*>("replace")->setText("select");
        }));
        QCOMPARE(find.exec(), int(QDialog::Accepted));
        QCOMPARE(find.getFindText(), QString("SELECT"));
        QCOMPARE(find.getReplaceText(), QString("select"));
        find.setOptions(true, false, true);
        QVERIFY(find.getCaseSensitive() && !find.getWholeWords() && find.getBackwards());
        // No answer is queued any more, so this run ends as rejected.
        QCOMPARE(find.exec(), int(QDialog::Rejected));
    }
};

VT_TEST_MAIN(TestFgwPages)
#include "tst_fgwpages.moc"
