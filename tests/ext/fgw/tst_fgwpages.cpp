// Settings of lines and fills, preference pages, choosers, the ruler, the button bar and the
// find dialog.
#include "FGWButtonPrompt.h"
#include "FGWColorListBox.h"
#include "FGWFont.h"
#include "FGWPrefFill.h"
#include "FGWPrefLine.h"
#include "FGWPropDescription.h"
#include "FGWPropEditor.h"
#include "FGWRuler.h"
#include "FGWSQLEditorAreaFind.h"
#include "FGWSettings.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

class TestFgwPages : public QObject
{
    Q_OBJECT
private slots:
    void init() { vttest::freshHome(); }

    void linesAndFillsRoundTripThroughSettings()
    {
        const QString prefix = "/Farrowgate/PM/Defaults/Table/";
        FGWSettings settings;
        const QPen defaultPen(Qt::black, 1, Qt::SolidLine);
        const QBrush defaultBrush(Qt::white, Qt::SolidPattern);
        QCOMPARE(settings.readLinePrefEntry(prefix, defaultPen), defaultPen);
        QCOMPARE(settings.readFillPrefEntry(prefix, defaultBrush), defaultBrush);
        settings.writeLinePrefEntry(prefix, QPen(QColor("#123456"), 3, Qt::DashDotLine));
        settings.writeFillPrefEntry(prefix, QBrush(QColor("#abcdef"), Qt::CrossPattern));
        QCOMPARE(settings.value(prefix + "Fill/Style").toString(), QString("Cross"));
        QCOMPARE(settings.value(prefix + "Line/Style").toString(), QString("DashDot"));
        const QPen pen = settings.readLinePrefEntry(prefix, defaultPen);
        QCOMPARE(pen.color(), QColor("#123456"));
        QCOMPARE(pen.width(), 3);
        QCOMPARE(pen.style(), Qt::DashDotLine);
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
        FGWPrefFill again(key);
        QCOMPARE(again.getBrush().color(), QColor(Qt::red));
        QCOMPARE(again.getBrush().style(), Qt::Dense3Pattern);

        FGWPrefLine line("/Farrowgate/LM/Defaults/Entity/");
        line.setPen(QPen(QColor("#010203"), 4, Qt::DotLine));
        line.slotApply();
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
        box.setColor(QColor("#102030"));
        QCOMPARE(box.count(), n + 1);
        QCOMPARE(box.getColor(), QColor("#102030"));
        // "Custom..." asks through the seam.
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::colorValue(QColor("#0a0b0c")));
        QSignalSpy spy(&box, &FGWColorListBox::colorChanged);
        const int custom = box.findText("Custom...");
        box.setCurrentIndex(custom);
        emit box.activated(custom);
        QCOMPARE(box.getColor(), QColor("#0a0b0c"));
        QCOMPARE(spy.count(), 1);
        // A cancelled chooser keeps the colour.
        box.setCurrentIndex(box.findText("Custom..."));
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
        QCOMPARE(spy.count(), 0);
        QCOMPARE(chooser.getFont().pointSize(), 14);
        QCOMPARE(chooser.getFont().weight(), QFont::Bold);
    }

    void rulerKeepsItsSettings()
    {
        FGWRuler ruler(nullptr, 1, 5, 2);
        ruler.setTickStep(0);
        QCOMPARE(ruler.getTickStep(), 1);
        ruler.setTickStep(8);
        ruler.setZeroOffset(-30);
        ruler.setPointerPosition(42);
        QCOMPARE(ruler.getDirection(), 1);
        QCOMPARE(ruler.getPointerPosition(), 42);
        ruler.resize(20, 300);
        QVERIFY(!ruler.grab().isNull());
    }

    void buttonPromptReportsPositions()
    {
        FGWButtonPrompt bar(nullptr, "Next", "Done");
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
        answers.push(ModalSeam::Answer::accept([](QDialog* d) {
            d->findChild<QLineEdit*>("find")->setText("SELECT");
            d->findChild<QLineEdit*>("replace")->setText("select");
        }));
        QCOMPARE(find.exec(), int(QDialog::Accepted));
        QCOMPARE(find.getFindText(), QString("SELECT"));
        QCOMPARE(find.getReplaceText(), QString("select"));
        find.setOptions(true, false, true);
        QVERIFY(find.getCaseSensitive() && !find.getWholeWords() && find.getBackwards());
        QCOMPARE(find.exec(), int(QDialog::Rejected));
    }
};

VT_TEST_MAIN(TestFgwPages)
#include "tst_fgwpages.moc"
