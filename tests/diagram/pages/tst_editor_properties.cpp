// The property pages of diagrams, shapes, lines, titles and images and the editor's grid and
// ruler pages: what they show when built and what they write on apply.
#include "DArc.h"
#include "DArrowSample.h"
#include "DImage.h"
#include "DPropDiagramWidget.h"
#include "DPropGrid.h"
#include "DPropImage.h"
#include "DPropImageSelect.h"
#include "DPropLine.h"
#include "DPropLineEnds.h"
#include "DPropObject.h"
#include "DPropObjectFill.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "DPropRuler.h"
#include "DPropTitle.h"
#include "DPropTitleRect.h"
#include "DPropWidgetBackground.h"
#include "DPropWidgetDiagram1.h"
#include "DPropWidgetDiagram2.h"
#include "DTitle.h"
#include "DTitleDesc.h"
#include "EditorFixture.h"
#include "FGWColorListBox.h"
#include "FGWPenStyleListBox.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace editortest;

namespace {

// Checks property pages against the objects they edit: a page is built on a shape, diagram or
// canvas, its widgets are compared with the object's values, then changed, and slotApply() writes
// them back. Several tests also read the object between the edit and the apply, because the edits
// must stay in the widgets until then. Composite pages gather sub-pages in tabs and apply them
// together; this helper lists their captions in order. Objects are created before the pages that
// refer to them, so the pages are destroyed first.
QStringList tabTexts(QTabWidget* tabs)
{
    QStringList list;
    for (int i = 0; i < tabs->count(); ++i)
        list << tabs->tabText(i);
    return list;
}

} // namespace

// Widgets are mostly changed through their setters. Where a page reacts to a signal that Qt sends
// for user actions only, the test calls the page's slot itself.
class TestEditorProperties : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }

    void pagesComeFromTheirObjects()
    {
        DDiagram d(nullptr);
        // Built with a null parent, the page has no owner, so the smart pointer deletes it. Being
        // declared after the diagram, the pages also go before the diagram and its shapes.
        std::unique_ptr<QWidget> diagramPage(d.getPropertiesWidget(nullptr));
        QVERIFY(qobject_cast<DPropDiagramWidget*>(diagramPage.get()));
        std::unique_ptr<QWidget> boxPage(box(&d, QRect(0, 0, 10, 10))->getPropertiesWidget(nullptr));
        QVERIFY(qobject_cast<DPropObject*>(boxPage.get()));
        std::unique_ptr<QWidget> linePage(line(&d, QPoint(0, 0), QPoint(9, 9))->getPropertiesWidget(nullptr));
        QVERIFY(qobject_cast<DPropLine*>(linePage.get()));
        std::unique_ptr<QWidget> arcPage(d.getNewDArc(QPoint(5, 5))->getPropertiesWidget(nullptr));
        // An arc has no page class of its own here; it is edited with the page for lines.
        QVERIFY(qobject_cast<DPropLine*>(arcPage.get()));
        std::unique_ptr<QWidget> titlePage(d.getNewDTitle(QPoint(5, 5))->getPropertiesWidget(nullptr));
        QVERIFY(qobject_cast<DPropTitle*>(titlePage.get()));
        std::unique_ptr<QWidget> imagePage(d.getNewDImage(QPoint(5, 5))->getPropertiesWidget(nullptr));
        QVERIFY(qobject_cast<DPropImage*>(imagePage.get()));
    }

    void diagramPageTrimsAndRenamesTheTab()
    {
        OpenDiagram o;
        DPropDiagramWidget page(o.diagram.get());
        QCOMPARE(tabTexts(page.getTabs()), (QStringList {"Diagram", "Description", "Background"}));
        // Apply trims all three texts: spaces around the name go, an author made only of spaces
        // becomes empty, and the description loses its trailing newlines.
        page.getDiagramPage()->getNameEdit()->setText(QStringLiteral("  Sales  "));
        page.getDiagramPage()->getAuthorEdit()->setText(QStringLiteral("   "));
        page.getDescriptionPage()->getTextEdit()->setPlainText(QStringLiteral("About sales\n\n\n"));
        QCOMPARE(o.diagram->getName(), QString()); // nothing before apply
        page.slotApply();
        QCOMPARE(o.diagram->getName(), QStringLiteral("Sales"));
        QCOMPARE(o.diagram->getAuthor(), QString());
        QCOMPARE(o.diagram->getComment(), QStringLiteral("About sales"));
    }

    void backgroundPageChoosesPatternOrImage()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bg.png"));
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::green);
        QVERIFY(img.save(file));
        OpenDiagram o;
        DPropWidgetBackground page(o.diagram.get());
        QVERIFY(page.getPatternRadio()->isChecked());
        QVERIFY(!page.getImageButton()->isEnabled());
        QVERIFY(page.getImageButton()->icon().isNull());
        // The radio buttons decide which controls can be used: choosing the image enables the
        // image button and disables the color list.
        page.getImageRadio()->setChecked(true);
        QVERIFY(!page.getPatternRadio()->isChecked());
        QVERIFY(page.getImageButton()->isEnabled());
        QVERIFY(!page.getColorList()->isEnabled());
        page.getImageRadio()->setChecked(false); // one of the two stays checked
        QVERIFY(page.getImageRadio()->isChecked());
        ModalSeam::ScriptedAnswers answers;
        // Queued before the click, because the click opens the file dialog and needs its answer
        // straight away.
        answers.push(ModalSeam::Answer::file(file));
        page.getImageButton()->click();
        QCOMPARE(answers.requests().at(0).filter,
            QStringLiteral("Images (*.png *.xpm *.jpg *.bmp *.xbm *.pbm *.pgm *.ppm *.jpeg *.mng)"));
        QVERIFY(!page.getImageButton()->icon().isNull());
        page.getPlacementBox()->setCurrentIndex(1);
        // Back to the pattern after an image was picked. Apply stores the type as brush but still
        // writes the picked image and its placement, so the hidden choice is kept for a later
        // switch.
        page.getPatternRadio()->setChecked(true);
        o.diagram->setModified(false);
        page.slotApply();
        QCOMPARE(o.diagram->getBackgroundType(), DDiagram::backgroundTypeBrush);
        QCOMPARE(o.diagram->getBackgroundImagePlacement(), DDiagram::imagePlacementTiled);
        QCOMPARE(o.diagram->getBackgroundPixmap().size(), QSize(20, 10));
        QVERIFY(o.diagram->getModified());
    }

    void gridAndRulerPages()
    {
        OpenDiagram o;
        DPropGrid grid(o.canvas);
        QCOMPARE(grid.windowTitle(), QStringLiteral("Grid..."));
        QCOMPARE(grid.getGranularityBox()->value(), 50);
        o.diagram->setModified(false);
        // Applying unchanged values must not mark the diagram as modified.
        grid.slotApply();
        QVERIFY(!o.diagram->getModified()); // nothing changed
        // A value above the upper limit: 500 typed into the box arrives at the canvas as 100.
        grid.getGranularityBox()->setValue(500);
        grid.getSnapBox()->setChecked(true);
        grid.getGridBox()->setChecked(false);
        grid.slotApply();
        QCOMPARE(o.canvas->getGranularity(), 100);
        QVERIFY(o.canvas->bSnap);
        QVERIFY(!o.canvas->bGrid);
        DPropRuler ruler(o.canvas);
        QCOMPARE(ruler.windowTitle(), QStringLiteral("Ruler..."));
        QVERIFY(ruler.getRulerBox()->isChecked());
        ruler.getRulerBox()->setChecked(false);
        ruler.slotApply();
        QVERIFY(!o.canvas->bDisplayRuler);
    }

    void gridDialogOfTheEditor()
    {
        OpenDiagram o;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            // The page is embedded in a dialog, so it is looked up among the dialog's children and
            // not cast from the dialog itself.
            auto* page = dialog->findChild<DPropGrid*>();
            QVERIFY(page);
            page->getSnapBox()->setChecked(true);
        }));
        o.editor->slotGridProperties();
        QVERIFY(o.canvas->bSnap);
        // The rejected dialog must leave the ruler as it was, which is on by default.
        answers.push(ModalSeam::Answer::reject());
        o.editor->slotRulerProperties();
        QVERIFY(o.canvas->bDisplayRuler);
    }

    // The text flag as shown by the two check boxes and as written back on apply.
    void textFlags_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("written");
        QTest::newRow("word wrap") << int(Qt::TextWordWrap) << true << true << int(Qt::TextWordWrap);
        QTest::newRow("single line unclipped") << 0x300 << false << false << 0x300;
        // In Qt's flags 0x1300 is word wrap (0x1000), no clipping (0x200) and single line (0x100).
        // The page has boxes for wrapping and clipping only, so with wrap on it writes 0x1000 |
        // 0x200 = 0x1200 and the single-line bit disappears.
        QTest::newRow("other bits are lost") << 0x1300 << false << true << 0x1200;
        // A flag of 0 reads as truncated, because the truncate box is the inverse of
        // Qt::TextDontClip, and it must come back as 0.
        QTest::newRow("untouched") << 0 << true << false << 0;
        QTest::newRow("wrap turned off") << int(Qt::TextWordWrap | Qt::TextDontClip) << false << true
                                         << int(Qt::TextWordWrap | Qt::TextDontClip);
    }
    void textFlags()
    {
        QFETCH(int, flag);
        QFETCH(bool, truncate);
        QFETCH(bool, wrap);
        QFETCH(int, written);
        DDiagram d(nullptr);
        DRectangle* b = box(&d, QRect(0, 0, 10, 10));
        b->setTextFlag(flag);
        DPropObjectText page(b);
        QCOMPARE(page.getTruncateBox()->isChecked(), truncate);
        QCOMPARE(page.getWordWrapBox()->isChecked(), wrap);
        QVERIFY(page.getTruncateBox()->isEnabled());
        // Applied without touching a box, so a difference between the flag and the written value
        // comes from the page's own conversion.
        page.slotApply();
        QCOMPARE(b->getTextFlag(), written);
    }

    void objectPageAppliesAllTabsAndSyncs()
    {
        DDiagram d(nullptr);
        DRectangle* b = box(&d, QRect(0, 0, 10, 10));
        // The qualified call runs MVCModel's version of setPen without virtual dispatch. A width
        // of 14 is beyond what the page's width box can show.
        b->MVCModel::setPen(QPen(Qt::red, 14));
        DPropObject page(b);
        QCOMPARE(tabTexts(page.getTabs()), (QStringList {"Name", "Fill", "Line", "Font", "Text"}));
        QCOMPARE(page.getLinePage()->getWidthBox()->value(), 10); // clamped
        page.getLinePage()->getColorList()->setColor(QColor(Qt::blue));
        page.getLinePage()->getStyleList()->setPenStyle(Qt::DashLine);
        page.getFillPage()->getColorList()->setColor(QColor(Qt::yellow));
        QCOMPARE(b->getPen().color(), QColor(Qt::red)); // nothing before apply
        // Several tabs write to the shape, yet a listener must receive a single sync signal for
        // the whole apply.
        QSignalSpy sync(b, &DObject::signalSync);
        page.slotApply();
        // The width becomes 10 although nobody edited it, because apply writes the clamped value
        // of the box. Comparing whole pens also covers cap and join style, which must be the QPen
        // defaults.
        QCOMPARE(b->getPen(), QPen(QBrush(Qt::blue), 10, Qt::DashLine));
        QCOMPARE(b->getBrush().color(), QColor(Qt::yellow));
        QCOMPARE(sync.size(), 1);
    }

    void linePageDisablesTextBoxesAndEditsEnds()
    {
        DDiagram d(nullptr);
        DLine* l = line(&d, QPoint(0, 0), QPoint(100, 0));
        l->setArrowType(DLine::eolBegin, DLine::arrowNormal);
        DPropLine page(l);
        QCOMPARE(tabTexts(page.getTabs()), (QStringList {"Name", "Line", "Font", "Text", "Ends"}));
        QVERIFY(!page.getTextPage()->getTruncateBox()->isEnabled());
        DPropLineEnds* ends = page.getEndsPage();
        // Cardinality, existence and dependence apply to the composed end type only, and the line
        // still begins with a normal arrow.
        QVERIFY(!ends->pbeginCardinality->isEnabled());
        QVERIFY(!ends->pbeginExistence->isEnabled());
        // This box stands in the End column but is enabled by the type of the begin, since it
        // describes the begin's dependence.
        QVERIFY(!ends->pendDependence->isEnabled());
        ends->pbeginType->setCurrentIndex(3);
        // setCurrentIndex() does not emit the activated signal, which Qt reserves for a choice by
        // the user. Without this direct call the page would not notice the new type.
        ends->beginArrowTypeActivated(3);
        QVERIFY(ends->pbeginCardinality->isEnabled());
        QVERIFY(ends->pbeginExistence->isEnabled());
        QVERIFY(ends->pendDependence->isEnabled());
        // The preview follows the choice at once, while the line itself is still unchanged.
        QCOMPARE(ends->psample->getArrowType(DLine::eolBegin), 3);
        ends->pendType->setCurrentIndex(3);
        ends->endArrowTypeActivated(3);
        // Entry 1 of the cardinality box stands for arrowMany, as the flags below show.
        ends->pbeginCardinality->setCurrentIndex(1);
        // the End-column box marks the begin dependent; checking the Begin-column box clears it
        ends->pendDependence->click();
        QCOMPARE(ends->psample->getArrowFlags(DLine::eolBegin), DLine::arrowMany | DLine::arrowDependence);
        // Only one end can be dependent. This click moves the dependence from the begin to the
        // end, and the begin keeps its arrowMany flag.
        ends->pbeginDependence->click();
        QVERIFY(!ends->pendDependence->isChecked());
        QCOMPARE(ends->psample->getArrowFlags(DLine::eolEnd), int(DLine::arrowDependence));
        QCOMPARE(ends->psample->getArrowFlags(DLine::eolBegin), int(DLine::arrowMany));
        ends->pendTruncate->setChecked(true);
        page.slotApply();
        QCOMPARE(l->getArrowType(DLine::eolBegin), int(DLine::arrowComposed));
        QCOMPARE(l->getArrowFlags(DLine::eolBegin), int(DLine::arrowMany));
        QCOMPARE(l->getArrowFlags(DLine::eolEnd), int(DLine::arrowDependence));
        QVERIFY(l->getTruncate(DLine::eolEnd));
    }

    void disabledCardinalityStillCounts()
    {
        DDiagram d(nullptr);
        DLine* l = line(&d, QPoint(0, 0), QPoint(100, 0));
        // Type and flag are set before the page is built, because the page takes its starting
        // values from the line.
        l->setArrowType(DLine::eolBegin, DLine::arrowComposed);
        l->setArrowFlag(DLine::eolBegin, DLine::arrowMany);
        DPropLineEnds ends(l);
        ends.pbeginType->setCurrentIndex(1);
        // Type 1 is not composed, so the cardinality box no longer applies, but it keeps its
        // entry. Apply writes that entry all the same, which preserves the flag in case the end is
        // made composed again.
        ends.beginArrowTypeActivated(1);
        ends.slotApply();
        QCOMPARE(l->getArrowType(DLine::eolBegin), int(DLine::arrowNormal));
        QVERIFY(l->getArrowFlags(DLine::eolBegin) & DLine::arrowMany);
    }

    // The composed end's marks at their distances from the end of the line.
    void composedEndPreview_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("markX"); // a column that only the end's marks touch
        QTest::newRow("one mandatory: bar 24 in") << 0 << 24;
        QTest::newRow("one dependent: bar 45 in") << 2 << 45;
        // The flags are bits: 1 is many, 2 is dependent, 4 is optional. Many and optional together
        // make 5.
        QTest::newRow("many optional: circle 26 in") << 5 << 26;
    }
    void composedEndPreview()
    {
        QFETCH(int, flags);
        QFETCH(int, markX);
        DArrowSample sample(QPen(Qt::black));
        sample.resize(300, 100);
        sample.setArrowType(DLine::eolEnd, DLine::arrowComposed);
        sample.setArrowFlags(DLine::eolEnd, flags);
        // grab() renders the widget into a pixmap without it having to be shown on a screen.
        const QImage image = sample.grab().toImage();
        // The line stops 20 pixels before the right edge of the 300 pixel wide sample. For a mark
        // 24 pixels in, x is 300 - 20 - 24 = 256, and column 255 is examined.
        const int x = 300 - 20 - markX;
        int dark = 0;
        // positions are truncated after turning by 180 degrees of 3.14: one column to the left
        for (int y = 35; y < 65; ++y)
            if (y != 50 && image.pixelColor(x - 1, y).lightness() < 128)
                ++dark;
        // Two pixels are enough, since a circle's outline may cross the column in just two places,
        // while a bar darkens many rows.
        QVERIFY2(dark >= 2, qPrintable(QStringLiteral("column %1 has %2 dark pixels").arg(x).arg(dark)));
    }

    void titlePage()
    {
        DDiagram d(nullptr);
        DTitle* t = d.getNewDTitle(QPoint(5, 5));
        t->setComment(QStringLiteral("%NAME%"));
        // The two radii differ, so the checks at the end can show that changing X leaves Y at 20.
        t->setRoundness(10, 20);
        DPropTitle page(t);
        QCOMPARE(tabTexts(page.getTabs()), (QStringList {"Name", "Line", "Fill", "Font", "Rect"}));
        DTitleDesc* desc = page.getTemplatePage();
        QCOMPARE(desc->getMacroBox()->count(), 12);
        QCOMPARE(desc->getMacroBox()->itemText(0), QStringLiteral("%AUTHOR%"));
        QVERIFY(desc->getHelp()->toPlainText().startsWith(QStringLiteral("This enables you")));
        QTextCursor cursor = desc->getTemplateEdit()->textCursor();
        cursor.setPosition(3);
        // textCursor() returns a copy, so the moved cursor has to be set back before it affects
        // the editor.
        desc->getTemplateEdit()->setTextCursor(cursor);
        desc->getMacroBox()->setCurrentIndex(0);
        desc->getInsertButton()->click();
        // The macro goes in at the cursor, not at the end: position 3 splits the text into "%NA"
        // and "ME%".
        QCOMPARE(desc->getTemplateEdit()->toPlainText(), QStringLiteral("%NA%AUTHOR%ME%"));
        desc->getTemplateEdit()->setPlainText(QStringLiteral("  %NAME%\n%DATE%\n\n"));
        page.getRectPage()->getXBox()->setValue(50);
        QCOMPARE(t->getRoundX(), 10);
        page.slotApply();
        // Spaces in front and newlines at the end are trimmed on apply; the line break between the
        // macros stays.
        QCOMPARE(t->getComment(), QStringLiteral("%NAME%\n%DATE%"));
        QCOMPARE(t->getRoundX(), 50);
        QCOMPARE(t->getRoundY(), 20);
    }

    void imagePage()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("bad.png"));
        {
            // The inner scope closes the file, so its contents are on disk before the page tries
            // to load it. The name ends in .png but the data cannot be decoded as an image.
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not an image");
        }
        DDiagram d(nullptr);
        DImage* image = d.getNewDImage(QPoint(5, 5));
        // The new image already has a picture of its own; its size is kept to show later that it
        // was not replaced.
        const QSize own = image->getPixmap().size();
        DPropImage page(image);
        QCOMPARE(tabTexts(page.getTabs()), (QStringList {"Name", "Image", "Fill", "Line", "Font", "Text"}));
        DPropImageSelect* select = page.getImagePage();
        QCOMPARE(select->getPlacementBox()->currentText(), QStringLiteral("Scaled"));
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(bad));
        select->getImageButton()->click();
        select->getPlacementBox()->setCurrentIndex(1);
        page.slotApply();
        // A file that cannot be read as an image leaves the picture alone, but the rest of the
        // page is still applied, as the new placement shows.
        QCOMPARE(image->getPixmap().size(), own);
        QCOMPARE(image->getImagePlacement(), DImage::enumImagePlacements(1));
    }
};

VT_TEST_MAIN(TestEditorProperties)
#include "tst_editor_properties.moc"
