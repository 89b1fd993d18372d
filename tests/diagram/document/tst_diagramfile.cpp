// Diagram files: writing, reading, the frame of the root element, identifiers, glue across a
// save and a load, the upgrade path, broken files and the document's own services.
#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "DListViewItemDiagram.h"
#include "DRectangle.h"
#include "MVCControllerListView.h"
#include "ModalSeam.h"
#include "StdoutCapture.h"
#include "VtTest.h"

#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>


namespace {

// A document compared as a document: tags, attributes by name, child nodes in order and their
// texts. Returns an empty text when equal, else where they differ.
QString difference(const QDomNode& a, const QDomNode& b, const QString& where)
{
    // The types must agree before anything else, because the code below converts b according to
    // the type of a, and converting a node of another type yields a null element.
    if (a.nodeType() != b.nodeType())
        return where + ": node types differ";
    if (a.isElement()) {
        const QDomElement ea = a.toElement();
        const QDomElement eb = b.toElement();
        if (ea.tagName() != eb.tagName())
            return where + ": tag " + ea.tagName() + " vs " + eb.tagName();
        const QDomNamedNodeMap aa = ea.attributes();
        const QDomNamedNodeMap ab = eb.attributes();
        // With equal counts, finding each attribute of a in b with the same value proves both sets
        // equal, so one loop over a is enough and the order of the attributes does not matter.
        if (aa.count() != ab.count())
            return where + "/" + ea.tagName() + ": attribute counts differ";
        for (int i = 0; i < aa.count(); ++i) {
            const QDomAttr attr = aa.item(i).toAttr();
            if (!eb.hasAttribute(attr.name()))
                return where + "/" + ea.tagName() + ": missing " + attr.name();
            // Values are cut to 60 characters for the message, since an attribute holding a whole
            // picture would bury the rest of it.
            if (eb.attribute(attr.name()) != attr.value())
                return where + "/" + ea.tagName() + "@" + attr.name() + ": " + attr.value().left(60) + " vs "
                    + eb.attribute(attr.name()).left(60);
        }
    } else if (a.isCharacterData()) {
        // This compares the text of text nodes and CDATA sections, which is where the comment of a
        // diagram is stored.
        if (a.nodeValue() != b.nodeValue())
            return where + ": texts differ";
    }
    QDomNode ca = a.firstChild();
    QDomNode cb = b.firstChild();
    int i = 0;
    // The loop ends with the shorter list of children. A node left over on either side afterwards
    // means that the counts differ.
    for (; !ca.isNull() && !cb.isNull(); ca = ca.nextSibling(), cb = cb.nextSibling(), ++i) {
        const QString d = difference(ca, cb, where + "/" + a.nodeName() + "[" + QString::number(i) + "]");
        if (!d.isEmpty())
            return d;
    }
    if (!ca.isNull() || !cb.isNull())
        return where + "/" + a.nodeName() + ": child counts differ";
    return QString();
}

// Reads the file with Qt's XML classes instead of DDiagram, so that a test sees what was written
// and not what the loader makes of it. A file that cannot be parsed gives a document without a
// root, whose attributes read as empty.
QDomDocument parse(const QString& fileName)
{
    QFile f(fileName);
    f.open(QIODevice::ReadOnly);
    QDomDocument doc;
    doc.setContent(&f);
    return doc;
}

// The sides differ, so swapped width and height would show, and the square and the slanted line
// make a shifted or mirrored picture differ too. The format has no alpha channel, and roundTrip
// converts the loaded picture to the same format before it compares them pixel by pixel.
QImage backgroundPicture()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor("#336699"));
    QPainter p(&image);
    p.fillRect(2, 2, 8, 8, QColor("#ffcc00"));
    p.setPen(Qt::white);
    p.drawLine(0, 15, 23, 0);
    return image;
}

// A document that counts its upgrade and can cancel its progress at a given step.
class CountingDiagram : public DDiagram
{
public:
    CountingDiagram()
        : DDiagram(nullptr)
    { }
    // Counts in place of the inherited upgrade, which does not run in this class. The message to
    // the user comes from elsewhere: versions() still expects it with this override in place.
    void doUpgrade() override { ++upgrades; }
    // Runs at each step of a load or save. The cancel comes before the inherited step, so whoever
    // checks the dialog after this call already finds it cancelled.
    void IncProgress() override
    {
        // Has to be noted while the dialog exists, as it may be gone once the load returns.
        if (getProgressDialog())
            modality = getProgressDialog()->windowModality();
        // The counter moves only when a cancel is wanted, because the first condition cuts off the
        // rest. It is compared before it is raised, so cancelAt = 0 cancels at the first step and
        // cancelAt = 2 at the third.
        if (cancelAt >= 0 && steps++ == cancelAt && getProgressDialog())
            getProgressDialog()->cancel();
        DDiagram::IncProgress();
    }
    int upgrades = 0;
    // Starts as the value that versions() rejects, so a load that shows no dialog at all fails
    // there as well.
    Qt::WindowModality modality = Qt::NonModal;
    // A negative value means that the progress is not cancelled.
    int cancelAt = -1;
    int steps = 0;
};

// The file is closed, and its bytes flushed, when f goes out of scope, so a caller can read it at
// once. A failed QVERIFY leaves this function alone: the test is marked as failed, but its caller
// runs on.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker %1 stands between the two boxes, so that a test can put a refused element there and
// see that the second box is still read; %2 stands after both. Callers fill both, with an empty
// text where nothing is wanted. The last 12 bytes are the closing root tag and its line feed,
// which brokenFiles_data cuts off, so the text must keep ending this way.
const char* const twoBoxes
    = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<DDiagram Version=\"4.3\" Name=\"two\" NextOID=\"9\">\n"
      " <DRectangle OID=\"1\" NextOID=\"3\" x=\"0\" y=\"0\" width=\"100\" height=\"50\">\n"
      "  <sink OID=\"2\" x=\"0.5\" y=\"0.5\"/>\n"
      " </DRectangle>\n"
      " %1\n"
      " <DRectangle OID=\"4\" NextOID=\"1\" x=\"300\" y=\"0\" width=\"100\" height=\"50\"/>\n"
      " %2\n"
      "</DDiagram>\n";

} // namespace

// The slots run in the order of their declaration but do not build on each other: each makes its
// own diagrams and files. The files share one folder, so a new test needs file names that no other
// test relies on.
class TestDiagramFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void roundTrip();
    void newShapesGetIdentifiers();
    void sameBytesTwice();
    // Runs only as a child process of sameBytesTwice.
    void writeSample();
    void rootFrame();
    void versions_data();
    void versions();
    void unknownElement();
    void lineWithTooFewPoints_data();
    void lineWithTooFewPoints();
    void brokenFiles_data();
    void brokenFiles();
    void readOnlyFileLoads();
    void cancelledLoadIsNotRead();
    void cancelledSaveKeepsOldFile();
    void failedSaveReportsFailure();
    void rootAttributesAbsent();
    void corruptBackgroundImage();
    void clipboardFrame();
    void renumberingLoad();
    void clearing();
    void newObject();
    void modifiedState();
    void background();
    void progressWraps();
    void preferences();
    void treeRow();
    void propertiesOfShapes();
    void undoMarksModified();
    void removeSignal();

private:
    // Lives as long as the test object and removes the folder with all files when it is destroyed.
    QTemporaryDir dir;
};

void TestDiagramFile::initTestCase()
{
    // These two names select the settings store that a QSettings made without arguments opens, as
    // preferences() does, so they are set before the first test.
    QCoreApplication::setOrganizationName("Hollisk");
    QCoreApplication::setApplicationName("Vantorel");
    QVERIFY(dir.isValid());
}

// Qt calls this before each test slot and again before each row of a table test, so settings
// stored by one run are not meant to reach the next.
void TestDiagramFile::init()
{
    vttest::freshHome();
}

void TestDiagramFile::roundTrip()
{
    // Collects the dialogs that would otherwise wait for a user. The list must be empty after
    // saving and again at the end, so neither a save nor a load may ask or warn about anything
    // here.
    ModalSeam::ScriptedAnswers answers;
    const QString first = dir.filePath("first.DDiagram");
    const QString second = dir.filePath("second.DDiagram");
    {
        DDiagram d(nullptr);
        d.setName("Orders");
        d.setAuthor("A. Modeller");
        // The sequence ]]> would close a CDATA section early, so the writer has to protect it. The
        // text must come back complete, with its line break, quotes and angle brackets.
        d.setComment("Order entry\nwith two lines <and> \"quotes\" ]]> inside");
        d.setModelVersion("1.2");
        d.setBackgroundPixmap(QPixmap::fromImage(backgroundPicture()));
        d.setBackgroundType(DDiagram::backgroundTypeImage);
        d.setBackgroundImagePlacement(DDiagram::imagePlacementTiled);

        // The order in which the shapes are made is the order in the file and in getObjects()
        // after loading; the indices 0 to 4 used further down depend on it.
        DRectangle* customers = d.getNewDRectangle(QPoint());
        customers->setGeometry(QRect(10, 10, 120, 60));
        customers->setName("customers");
        customers->setComment("Who buys");
        DRectangle* orders = d.getNewDRectangle(QPoint());
        orders->setGeometry(QRect(300, 200, 140, 80));
        orders->setName("orders");
        DLine* places = d.getNewDLine(QPoint(70, 40));
        // The second argument is an offset, not a position: the new line has both ends at (70,
        // 40), so its end moves to (370, 240), the centre of the orders box.
        places->moveHandleBy(places->getHandleEnd(), QPoint(300, 200));
        places->setCurrentSegment(0);
        // Splits the current segment, which gives the line a third point. The loaded line must
        // have three points as well.
        places->segmentAdd();
        places->setArrowType(DLine::eolEnd, DLine::arrowComposed);
        places->setArrowFlag(DLine::eolEnd, DLine::arrowMany);
        customers->glue(places->getHandleBegin());
        orders->glue(places->getHandleEnd());
        // Both ends lie inside the customers box, at (20, 20) and (50, 20), to cover a line that
        // is glued twice to the same shape.
        DLine* self = d.getNewDLine(QPoint(20, 20));
        self->moveHandleBy(self->getHandleEnd(), QPoint(30, 0));
        customers->glue(self->getHandleBegin());
        customers->glue(self->getHandleEnd());
        DLine* loose = d.getNewDLine(QPoint(500, 500));
        loose->moveHandleBy(loose->getHandleEnd(), QPoint(40, 40));
        // The canvas loads each shape's defaults before it first paints it.
        for (DObject* o : d.getObjects())
            o->doLoadDefaults();
        QVERIFY(d.doDataWrite(first));
    }
    QVERIFY(answers.requests().isEmpty());

    DDiagram d(nullptr);
    QVERIFY(d.doDataRead(first));
    QVERIFY(d.getLoaded());
    QCOMPARE(d.getName(), QString("Orders"));
    QCOMPARE(d.getAuthor(), QString("A. Modeller"));
    QCOMPARE(d.getModelVersion(), QString("1.2"));
    QCOMPARE(d.getComment(), QString("Order entry\nwith two lines <and> \"quotes\" ]]> inside"));
    QCOMPARE(d.getBackgroundType(), DDiagram::backgroundTypeImage);
    QCOMPARE(d.getBackgroundImagePlacement(), DDiagram::imagePlacementTiled);
    QCOMPARE(d.getBackgroundPixmap().toImage().convertToFormat(QImage::Format_RGB32), backgroundPicture());

    const QList<DObject*> shapes = d.getObjects();
    QCOMPARE(shapes.size(), 5);
    auto* customers = qobject_cast<DRectangle*>(shapes[0]);
    auto* orders = qobject_cast<DRectangle*>(shapes[1]);
    auto* places = qobject_cast<DLine*>(shapes[2]);
    auto* self = qobject_cast<DLine*>(shapes[3]);
    auto* loose = qobject_cast<DLine*>(shapes[4]);
    QVERIFY(customers && orders && places && self && loose);
    QCOMPARE(customers->getComment(), QString("Who buys"));
    QCOMPARE(places->getHandleBegin()->getSinkObject(), customers);
    QCOMPARE(places->getHandleEnd()->getSinkObject(), orders);
    QCOMPARE(places->getPoints().size(), 3);
    QCOMPARE(self->getHandleBegin()->getSinkObject(), customers);
    QCOMPARE(self->getHandleEnd()->getSinkObject(), customers);
    // Two ends on one box need a connect point each. With the one for the line between the boxes,
    // customers has three in all.
    QVERIFY(self->getHandleBegin()->sink != self->getHandleEnd()->sink);
    QCOMPARE(loose->getHandleBegin()->sink, nullptr);
    QCOMPARE(customers->getConnectPoints().size(), 3);
    // The glued ends still follow the boxes.
    orders->start(false);
    // A move consists of start, one or more steps, and stop. The line's last point must have
    // followed the connect point, which shows that the loaded glue works and is not just a stored
    // reference.
    orders->step(QPoint(0, 10));
    orders->stop();
    QCOMPARE(places->getPoints().last(), orders->getConnectPoints().first()->getPoint());

    // A second save of what was read gives the same document.
    DDiagram again(nullptr);
    QVERIFY(again.doDataRead(first));
    QVERIFY(again.doDataWrite(second));
    // The comparison includes the creation and modification dates, so neither reading nor saving
    // may touch them.
    const QString diff = difference(parse(first), parse(second), "");
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QVERIFY(answers.requests().isEmpty());
}

namespace {

// Saves the same small diagram twice, into `one` and `two`.
bool writeSampleDiagram(const QString& one, const QString& two)
{
    DDiagram d(nullptr);
    d.setName("stable");
    // Mixes characters that are special in XML with the control character 1, which XML 1.0 does
    // not allow. The blank after \x01 ends the escape; without it the following letter a would be
    // read as a further hex digit.
    d.setComment("a\tcomment with \"quotes\", <tags> & ]]> and \x01 a control character");
    DRectangle* b = d.getNewDRectangle(QPoint(3, 4));
    b->setGeometry(QRect(3, 4, 50, 60));
    b->setComment("line one\nline two");
    DLine* l = d.getNewDLine(QPoint(10, 10));
    b->glue(l->getHandleBegin());
    // Both files come from the same object, so anything that the first save changes in the diagram
    // would show as a difference in the second.
    return d.doDataWrite(one) && d.doDataWrite(two);
}

} // namespace

void TestDiagramFile::writeSample()
{
    // The path is empty in a normal run, in which case the slot skips itself. In a child process
    // it names the file to write.
    const QString out = vttest::childOutput();
    if (out.isEmpty())
        QSKIP("runs only as a child process");
    // The sample as the parent saved it: the file carries the dates, so that only the process
    // differs.
    DDiagram d(nullptr);
    // The input is looked up beside the output file, so the parent must have written
    // same1.DDiagram before it starts the child.
    QVERIFY(d.doDataRead(QFileInfo(out).dir().filePath("same1.DDiagram")));
    QVERIFY(d.doDataWrite(out));
}

void TestDiagramFile::sameBytesTwice()
{
    // Two saves of the same diagram give the same bytes, in this process and in child processes
    // with other hash seeds (one fixed, one random).
    const QString one = dir.filePath("same1.DDiagram");
    const QString two = dir.filePath("same2.DDiagram");
    QVERIFY(writeSampleDiagram(one, two));
    auto bytes = [](const QString& name) {
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    QCOMPARE(bytes(one), bytes(two));
    // Read back and saved again here and in the children.
    const QString again = dir.filePath("again.DDiagram");
    {
        // The children read the sample and save it again, so the file they are compared with is
        // made by the same two steps and not by the first save.
        DDiagram d(nullptr);
        QVERIFY(d.doDataRead(one));
        QVERIFY(d.doDataWrite(again));
    }
    const QString fixedSeed = dir.filePath("fixedseed.DDiagram");
    const QString randomSeed = dir.filePath("randomseed.DDiagram");
    // The slot to run is passed by name, so renaming writeSample means changing these two calls
    // too.
    QVERIFY(vttest::runChildTest("writeSample", fixedSeed, true));
    QVERIFY(vttest::runChildTest("writeSample", randomSeed, false));
    QCOMPARE(bytes(fixedSeed), bytes(again));
    QCOMPARE(bytes(randomSeed), bytes(again));
    // Attributes come in name order, whatever the hash seed of the process.
    const QByteArray text = bytes(one);
    // The leading blank makes the search match a whole attribute name: without it, Version= would
    // also be found inside ModelVersion=. The XML declaration does not match because its version
    // is in lower case.
    const qsizetype align = text.indexOf(" Align=");
    const qsizetype version = text.indexOf(" Version=");
    QVERIFY(align > 0 && version > align);

    DDiagram back(nullptr);
    QVERIFY(back.doDataRead(one));
    // The control character is dropped, not replaced: the two blanks that stood around it remain.
    // The tab and the ]]> survive.
    QCOMPARE(back.getComment(), QString("a\tcomment with \"quotes\", <tags> & ]]> and  a control character"));
    QCOMPARE(back.getObjects().first()->getComment(), QString("line one\nline two"));
}

void TestDiagramFile::newShapesGetIdentifiers()
{
    DDiagram d(nullptr);
    for (int i = 0; i < 3; ++i) {
        DRectangle* b = d.getNewDRectangle(QPoint(i * 200, 0));
        b->setGeometry(QRect(i * 200, 0, 100, 50));
    }
    // The line starts at the centre of the first box, and the offset of 200 brings its end to
    // (250, 25), the centre of the second. The third box stays without a line.
    DLine* l = d.getNewDLine(QPoint(50, 25));
    l->moveHandleBy(l->getHandleEnd(), QPoint(200, 0));
    auto boxes = d.getObjects();
    qobject_cast<DRectangle*>(boxes[0])->glue(l->getHandleBegin());
    qobject_cast<DRectangle*>(boxes[1])->glue(l->getHandleEnd());
    QVERIFY(d.doDataWrite(dir.filePath("ids.DDiagram")));
    QSet<int> shapeOIDs;
    for (DObject* o : d.getObjects()) {
        QVERIFY(o->getOID() >= 1);
        shapeOIDs.insert(o->getOID());
        QSet<int> handleOIDs;
        for (DHandle* h : o->getHandles()) {
            // On a box just the connect points need an identifier; on a line all handles do. Other
            // handles may be without one.
            if (o->connector() || h->getHandleConnectType() == DHandle::connectSink) {
                QVERIFY(h->getOID() >= 1);
                handleOIDs.insert(h->getOID());
            }
        }
        // The set drops duplicates, so its size matches the number of handles only if the
        // identifiers within the shape differ. A line with two points has three: begin, end and
        // text. Handles of different shapes may share a number, which is why the set starts afresh
        // for each shape.
        QCOMPARE(handleOIDs.size(),
            o->connector() ? 3 : int(qobject_cast<DRectangle*>(o)->getConnectPoints().size()));
    }
    QCOMPARE(shapeOIDs.size(), 4);
    const QDomElement root = parse(dir.filePath("ids.DDiagram")).documentElement();
    // NextOID must lie above every identifier in use, so that a shape made after loading cannot
    // receive one that is taken.
    QVERIFY(root.attribute("NextOID").toInt() > *std::max_element(shapeOIDs.begin(), shapeOIDs.end()));
}

void TestDiagramFile::rootFrame()
{
    const QString name = dir.filePath("frame.DDiagram");
    DDiagram d(nullptr);
    d.getNewDRectangle(QPoint(1, 1));
    QVERIFY(d.doDataWrite(name));
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The declaration and the root tag are compared byte for byte, because parsing would hide a
    // change in the layout.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DDiagram "));
    QVERIFY(bytes.contains("\n <DRectangle ")); // one blank per level
    const QDomElement root = parse(name).documentElement();
    QCOMPARE(root.attribute("Version"), QString("4.3"));
    for (const char* a : {"ModificationDate", "CreationDate", "FontFamily", "FontPointSize", "FontBold",
             "FontItalic", "FontUnderline", "FontStrikeOut", "FontColor", "Align", "TextFlag", "LineColor",
             "LineStyle", "LineWidth", "FillColor", "FillStyle", "BackgroundStyle", "BackgroundColor",
             "BackgroundImagePlacement", "BackgroundType", "NextOID"})
        QVERIFY2(root.hasAttribute(a), a);
    // These stand for values the diagram does not have, such as a name or a picture, and are left
    // out instead of being written empty.
    for (const char* a :
        {"Name", "Author", "ModelVersion", "ImageSize", "Image", "ImagePlacement", "Description"})
        QVERIFY2(!root.hasAttribute(a), a);
    QCOMPARE(root.attribute("Align"), QString("132"));
    QCOMPARE(root.attribute("FillStyle"), QString("none"));
    QCOMPARE(root.attribute("LineStyle"), QString("Solid"));
    QVERIFY(QDateTime::fromString(root.attribute("CreationDate"), Qt::ISODate).isValid());
    // No comment: no CDATA section.
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        QVERIFY(!n.isCDATASection());

    d.setComment("note");
    QVERIFY(d.doDataWrite(name));
    const QDomElement withComment = parse(name).documentElement();
    // The comment has to come before the shapes: the box is still in the diagram, but the first
    // child is the CDATA section.
    QVERIFY(withComment.firstChild().isCDATASection());
    QCOMPARE(withComment.firstChild().toCDATASection().data(), QString("note"));
}

void TestDiagramFile::versions_data()
{
    QTest::addColumn<QString>("version"); // "-" for no attribute
    QTest::addColumn<bool>("upgrade");

    // An upgrade is due when the version is below 4 or cannot be read as a number. A bare 4 counts
    // as 4.0, and a higher version such as 5.1 loads without any message.
    QTest::newRow("missing") << "-" << true;
    QTest::newRow("3.9") << "3.9" << true;
    QTest::newRow("garbage") << "x.y" << true;
    QTest::newRow("4.0") << "4.0" << false;
    QTest::newRow("4.9") << "4.9" << false;
    QTest::newRow("4") << "4" << false;
    QTest::newRow("5.1") << "5.1" << false;
}

void TestDiagramFile::versions()
{
    QFETCH(QString, version);
    QFETCH(bool, upgrade);
    const QString name = dir.filePath("version.DDiagram");
    // The mark "-" leaves the attribute out altogether, which is not the same as an attribute with
    // an empty value.
    const QString attribute = version == "-" ? QString() : QString(" Version=\"%1\"").arg(version);
    writeFile(name,
        QString("<DDiagram%1 Name=\"v\"><DRectangle OID=\"1\" x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"
                "</DDiagram>")
            .arg(attribute)
            .toUtf8());
    ModalSeam::ScriptedAnswers answers;
    CountingDiagram d;
    QVERIFY(d.doDataRead(name));
    QCOMPARE(d.upgrades, upgrade ? 1 : 0);
    // The progress of a load blocks input to the document's windows.
    QVERIFY(d.modality != Qt::NonModal);
    QCOMPARE(answers.requests().size(), upgrade ? 1 : 0);
    if (upgrade) {
        const ModalSeam::Request& r = answers.requests().first();
        QCOMPARE(r.title, QString("Vantorel"));
        QCOMPARE(r.text, QString("Model will be upgraded!"));
        QCOMPARE(r.icon, QMessageBox::Information);
    }
    // The shape is loaded whether or not an upgrade took place.
    QCOMPARE(d.getObjects().size(), 1);
}

void TestDiagramFile::unknownElement()
{
    const QString name = dir.filePath("unknown.DDiagram");
    // The unknown element goes between the boxes and an XML comment after them. Two shapes and a
    // single message show that reading continues past both, and that the comment node passes
    // silently.
    writeFile(name, QString(twoBoxes).arg("<DWidget OID=\"7\"/>", "<!-- a remark -->").toUtf8());
    DDiagram d(nullptr);
    StdoutCapture out;
    QVERIFY(d.doDataRead(name));
    const QString printed = out.text();
    QCOMPARE(d.getObjects().size(), 2);
    QCOMPARE(printed.count("Unknown XML tag"), 1);
    // The anchors at both ends make this the entire output, so any further message fails the test.
    // The number in the second pair of brackets is left open.
    QVERIFY2(printed.contains(QRegularExpression(
                 R"(^\[DDiagram\]\[\d+\] ERROR: Unknown XML tag \[DWidget\] discarded\.\n$)")),
        qPrintable(printed));
}

void TestDiagramFile::lineWithTooFewPoints_data()
{
    QTest::addColumn<QString>("element");
    // The text handle is not a point of the line, so this line counts as having none.
    QTest::newRow("no point") << "<DLine OID=\"5\"><TextHandle OID=\"1\" x=\"0.5\" y=\"0.5\"/></DLine>";
    QTest::newRow("one point") << "<DLine OID=\"5\"><point x=\"1\" y=\"2\" OID=\"1\"/></DLine>";
}

void TestDiagramFile::lineWithTooFewPoints()
{
    QFETCH(QString, element);
    const QString name = dir.filePath("short.DDiagram");
    // The short line stands before the second box, so finding two shapes shows that dropping the
    // line does not end the load.
    writeFile(name, QString(twoBoxes).arg(element, QString()).toUtf8());
    DDiagram d(nullptr);
    StdoutCapture out;
    QVERIFY(d.doDataRead(name));
    const QString printed = out.text();
    QCOMPARE(d.getObjects().size(), 2);
    QVERIFY2(printed.contains(QRegularExpression(
                 R"(^\[DLine\]\[\d+\] ERROR: XML tag \[DLine\] with [01] point\(s\) discarded\.\n$)")),
        qPrintable(printed));
}

void TestDiagramFile::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: the file does not exist
    QTest::addColumn<QString>("message");

    // The %1 in each message is replaced by the file name in brokenFiles(), since the folder is
    // not known before the run.
    QTest::newRow("missing") << QByteArray() << "Could not open file.\n\n%1";
    QTest::newRow("not XML") << QByteArray("<DDiagram><oops></DDiagram>")
                             << "Invalid file format.\nCould not create an XML document from file.\n\n%1";
    // Broken after its shapes: refused whole before a shape is made.
    QTest::newRow("cut short") << QString(twoBoxes).arg(QString(), QString()).toUtf8().chopped(12)
                               << "Invalid file format.\nCould not create an XML document from file.\n\n%1";
    // This is well-formed XML, so it passes the parser and is refused for its root tag.
    QTest::newRow("wrong root") << QByteArray("<PGModel Version=\"4.3\"/>")
                                << "Invalid file format.\nFile does not appear to be a DDiagram\n\n%1";
}

void TestDiagramFile::brokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Using the row's name in the file name keeps the rows apart, and so the file of the "missing"
    // row really does not exist.
    const QString name = dir.filePath(QString("broken-%1.DDiagram").arg(QTest::currentDataTag()));
    if (!bytes.isEmpty())
        writeFile(name, bytes);
    ModalSeam::ScriptedAnswers answers;
    DDiagram d(nullptr);
    // A failed load must leave the document as it was, so the name set here has to be there
    // afterwards.
    d.setName("kept");
    QVERIFY(!d.doDataRead(name));
    QVERIFY(!d.getLoaded());
    QVERIFY(d.getObjects().isEmpty());
    QCOMPARE(d.getName(), QString("kept"));
    QCOMPARE(answers.requests().size(), 1);
    const ModalSeam::Request& r = answers.requests().first();
    QCOMPARE(r.title, QString("Vantorel"));
    QCOMPARE(r.icon, QMessageBox::Warning);
    // Only the beginning is compared, so the message may go on with details after the file name.
    QVERIFY2(r.text.startsWith(message.arg(name)), qPrintable(r.text));
}

void TestDiagramFile::readOnlyFileLoads()
{
    const QString name = dir.filePath("readonly.DDiagram");
    writeFile(name, QString(twoBoxes).arg(QString(), QString()).toUtf8());
    // Without the right to write, the load succeeds only if it opens the file for reading alone.
    QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    DDiagram d(nullptr);
    QVERIFY(d.doDataRead(name));
    QCOMPARE(d.getObjects().size(), 2);
}

void TestDiagramFile::cancelledLoadIsNotRead()
{
    const QString name = dir.filePath("cancel.DDiagram");
    writeFile(name, QString(twoBoxes).arg(QString(), QString()).toUtf8());
    // Taken before the loop, so that both rounds are compared with the original bytes and not with
    // what an earlier round left behind.
    const QByteArray before = [&] {
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // Cancelled before the shapes, and between them.
    for (int step : {0, 1}) {
        ModalSeam::ScriptedAnswers answers;
        CountingDiagram d;
        d.cancelAt = step;
        QVERIFY(!d.doDataRead(name));
        QVERIFY(!d.getLoaded());
        QCOMPARE(d.getProgressDialog(), nullptr);
        // Saving over the file that was not read completely is refused, and the file stays.
        QVERIFY(!d.doDataWrite(name));
        // The one message belongs to the refused save; the cancelled load itself stays silent. The
        // refusal names the file, and it holds for that file alone, as the save to another name
        // below shows.
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY(answers.requests().first().text.contains(name));
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // Another file may still be written.
        QVERIFY(d.doDataWrite(dir.filePath("elsewhere.DDiagram")));
    }
}

void TestDiagramFile::cancelledSaveKeepsOldFile()
{
    const QString name = dir.filePath("keep.DDiagram");
    writeFile(name, "old contents");
    CountingDiagram d;
    for (int i = 0; i < 5; ++i)
        d.getNewDRectangle(QPoint(i, i));
    // Cancels at the third step, when the save of the five shapes is already under way. The old
    // contents must survive, so they may not be overwritten before the save is complete.
    d.cancelAt = 2;
    QVERIFY(!d.doDataWrite(name));
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old contents"));
}

void TestDiagramFile::failedSaveReportsFailure()
{
    ModalSeam::ScriptedAnswers answers;
    DDiagram d(nullptr);
    // The parent folder does not exist and saving must not create it. The expected message ends
    // with the system's own reason.
    const QString name = dir.filePath("no/such/folder/x.DDiagram");
    QVERIFY(!d.doDataWrite(name));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text, "Could not open " + name + "\n\nNo such file or directory");
    QCOMPARE(answers.requests().first().title, QString("Vantorel"));
}

void TestDiagramFile::rootAttributesAbsent()
{
    const QString name = dir.filePath("bare.DDiagram");
    writeFile(name, "<DDiagram Version=\"4.3\"/>");
    DDiagram d(nullptr);
    // Each value set here differs from the default, so that the checks can tell what a load resets
    // from what it keeps. Name, author and model version become empty when their attributes are
    // absent, while the font family and the image placement keep their old values.
    d.setName("old");
    d.setAuthor("someone");
    d.setModelVersion("9");
    QFont font = d.getFont();
    font.setFamily("Kept Family");
    d.setFont(font);
    d.setBackgroundImagePlacement(DDiagram::imagePlacementScaled);
    QVERIFY(d.doDataRead(name));
    QCOMPARE(d.getName(), QString());
    QCOMPARE(d.getAuthor(), QString());
    QCOMPARE(d.getModelVersion(), QString());
    QCOMPARE(d.getFont().family(), QString("Kept Family"));
    QCOMPARE(d.getBackgroundImagePlacement(), DDiagram::imagePlacementScaled);

    // "BackgroundImagePlacement" alone is not read; "Image" without "ImageSize" is ignored.
    writeFile(name, "<DDiagram Version=\"4.3\" BackgroundImagePlacement=\"1\" Image=\"00ff\"/>");
    QVERIFY(d.doDataRead(name));
    QCOMPARE(d.getBackgroundImagePlacement(), DDiagram::imagePlacementScaled);
    QVERIFY(d.getBackgroundPixmap().isNull());
}

void TestDiagramFile::corruptBackgroundImage()
{
    const QString name = dir.filePath("badimage.DDiagram");
    // The replaced text occurs once, in the root element, as the boxes carry other NextOID values.
    // The stated size of 4000000000 exceeds the largest signed 32-bit number, 2147483647, and has
    // nothing to do with the few bytes that follow.
    writeFile(name,
        QString(twoBoxes)
            .arg(QString(), QString())
            .replace("NextOID=\"9\"", "NextOID=\"9\" ImageSize=\"4000000000\" Image=\"789c0300\"")
            .toUtf8());
    DDiagram d(nullptr);
    StdoutCapture out;
    QVERIFY(d.doDataRead(name));
    const QString printed = out.text();
    QVERIFY(d.getBackgroundPixmap().isNull());
    // The bad picture costs only the picture: both boxes are still loaded and a message is
    // printed.
    QCOMPARE(d.getObjects().size(), 2);
    QVERIFY2(printed.contains("Image discarded"), qPrintable(printed));
}

void TestDiagramFile::clipboardFrame()
{
    DDiagram d(nullptr);
    DRectangle* a = d.getNewDRectangle(QPoint());
    DRectangle* b = d.getNewDRectangle(QPoint());
    DRectangle* c = d.getNewDRectangle(QPoint());
    a->select(true);
    // The shape between the two selected ones stays unselected, so the test shows that it is
    // skipped and that the order of the others is kept.
    c->select(true);
    Q_UNUSED(b);
    d.doPreSave();
    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    root.setAttribute("Version", DDiagram::getVersion());
    QVERIFY(d.doSaveObjects(&doc, &root, true));
    // Saving the shapes adds no attributes to the root: Version, set above by the test, remains
    // the only one.
    QCOMPARE(root.attributes().count(), 1);
    QCOMPARE(root.childNodes().count(), 2);
    QCOMPARE(root.firstChildElement().attribute("OID").toInt(), a->getOID());
    QCOMPARE(root.lastChildElement().attribute("OID").toInt(), c->getOID());
}

void TestDiagramFile::renumberingLoad()
{
    // A line and one of the two boxes it is glued to, loaded again as new shapes.
    DDiagram d(nullptr);
    DRectangle* left = d.getNewDRectangle(QPoint());
    left->setGeometry(QRect(0, 0, 100, 50));
    DRectangle* right = d.getNewDRectangle(QPoint());
    right->setGeometry(QRect(300, 0, 100, 50));
    DLine* l = d.getNewDLine(QPoint(50, 25));
    l->moveHandleBy(l->getHandleEnd(), QPoint(300, 0));
    left->glue(l->getHandleBegin());
    right->glue(l->getHandleEnd());
    // The right box is left out of the selection, so the saved line refers to a shape that is not
    // among the saved ones.
    left->select(true);
    l->select(true);
    d.doPreSave();
    QDomDocument doc;
    QDomElement root = doc.createElement("DDiagram");
    doc.appendChild(root);
    QVERIFY(d.doSaveObjects(&doc, &root, true));
    // The originals are deselected before the load, so a selection found afterwards on the new
    // shapes was made by the load.
    left->select(false);
    l->select(false);

    const int oldLeft = left->getOID();
    d.doLoadObjects(&root, true);
    d.doPostLoad();
    const QList<DObject*> shapes = d.getObjects();
    // Three originals and two copies. The copies are added at the end, which is why they are found
    // at 3 and 4.
    QCOMPARE(shapes.size(), 5);
    auto* newLeft = qobject_cast<DRectangle*>(shapes[3]);
    auto* newLine = qobject_cast<DLine*>(shapes[4]);
    QVERIFY(newLeft && newLine);
    QVERIFY(newLeft->selected() && newLine->selected());
    QVERIFY(newLeft->getOID() != oldLeft);
    QCOMPARE(newLine->getHandleBegin()->getSinkObject(), newLeft);
    // The box at this end was not copied, so the copied line stays loose there and is not tied to
    // the original box.
    QCOMPARE(newLine->getHandleEnd()->sink, nullptr);
    QCOMPARE(l->getHandleBegin()->getSinkObject(), left); // the originals keep their glue

    // While the map of the load is in force only loaded identifiers are answered; once cleared
    // every shape is found again.
    QCOMPARE(d.object(right->getOID()), nullptr);
    d.clearLoadedOIDs();
    QCOMPARE(d.object(right->getOID()), right);
    QCOMPARE(d.object(newLeft->getOID()), newLeft);
}

void TestDiagramFile::clearing()
{
    DDiagram d(nullptr);
    DRectangle* b = d.getNewDRectangle(QPoint());
    b->setGeometry(QRect(0, 0, 100, 50));
    DLine* l = d.getNewDLine(QPoint(50, 25));
    b->glue(l->getHandleBegin());
    d.setName("n");
    d.setComment("c");
    d.setAuthor("a");
    d.setLoaded(true);
    // The box and the line refer to each other through the glue, so clearing has to remove them
    // without following a reference to a shape that is already deleted.
    QVERIFY(d.doDataClear());
    QVERIFY(d.getObjects().isEmpty());
    QCOMPARE(d.getName(), QString());
    QCOMPARE(d.getComment(), QString());
    QCOMPARE(d.getAuthor(), QString());
    QVERIFY(!d.getLoaded());
}

void TestDiagramFile::newObject()
{
    DDiagram d(nullptr);
    QSignalSpy spy(&d, &DDiagram::signalObjectProperties);
    // Mode 4 makes a box and mode 3 a line. A mode that stands for no shape, such as 42 below,
    // gives a null pointer and sends no signal, so callers have to check the result.
    d.setDrawMode(4);
    DObject* o = d.getNewObject(QPoint(5, 6));
    QVERIFY(qobject_cast<DRectangle*>(o));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(1).value<QObject*>(), o);
    QVERIFY(spy.first().at(0).toString().contains("<properties"));
    d.slotSetDrawModeLine();
    QCOMPARE(d.getDrawMode(), 3);
    QVERIFY(qobject_cast<DLine*>(d.getNewObject(QPoint(1, 1))));
    d.setDrawMode(42);
    QCOMPARE(d.getNewObject(QPoint()), nullptr);
    QCOMPARE(spy.count(), 2);
    QSignalSpy arrow(&d, &DDiagram::signalSetArrawMode);
    d.slotSetDrawModeArrow();
    QCOMPARE(d.getDrawMode(), 0);
    QCOMPARE(arrow.count(), 1);
}

void TestDiagramFile::modifiedState()
{
    DDiagram d(nullptr);
    QSignalSpy changed(&d, &DDiagram::signalContentsChanged);
    d.setModified(false);
    d.setAuthor("x");
    QVERIFY(d.getModified());
    QCOMPARE(changed.count(), 1);
    d.setModified(false);
    // Setting the value that is already there must neither mark the diagram nor send the signal.
    d.setAuthor("x");
    QVERIFY(!d.getModified());
    QCOMPARE(changed.count(), 1);

    const QDateTime stamp = d.getModificationDate();
    // Waits for more than a second, so that the new date is later even if dates are kept in whole
    // seconds.
    QTest::qWait(1100);
    // The flag silences the signal but nothing else: the modified mark and the modification date
    // still change. It is a plain member, so whoever sets it must also reset it.
    d.blockContentsChanged = true;
    d.setModified(true);
    QVERIFY(d.getModified());
    QCOMPARE(changed.count(), 1);
    QVERIFY(d.getModificationDate() > stamp);
    d.blockContentsChanged = false;

    d.setModified(false);
    d.setTextField(d.getTextField());
    QVERIFY(!d.getModified());
    d.setTextField(d.getTextField() + 1);
    QVERIFY(d.getModified());
}

void TestDiagramFile::background()
{
    DDiagram d(nullptr);
    d.setModified(false);
    d.setBackgroundType(d.getBackgroundType());
    d.setBackgroundImagePlacement(d.getBackgroundImagePlacement());
    QVERIFY(!d.getModified());
    // Unlike the type and the placement above, the brush and the picture are not compared with the
    // old value, so setting the same one again marks the diagram as modified.
    d.setBackgroundBrush(d.getBackgroundBrush());
    QVERIFY(d.getModified());
    d.setModified(false);
    d.setBackgroundPixmap(d.getBackgroundPixmap());
    QVERIFY(d.getModified());
    QCOMPARE(d.getBackgroundBrush().style(), Qt::NoBrush);
    QCOMPARE(d.getBackgroundBrush().color(), QColor(Qt::white));
}

void TestDiagramFile::progressWraps()
{
    DDiagram d(nullptr);
    d.IncProgress(); // without a dialog nothing happens
    auto* dialog = new QProgressDialog("x", "Close", 0, 3);
    // Left on, these two would reset and hide the dialog as soon as it reaches its maximum, and
    // the wrap could not be observed.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    d.setProgressDialog(dialog);
    dialog->setValue(3);
    d.IncProgress();
    // At the maximum of 3 the next step starts over and already counts, so the value becomes 1 and
    // not 0.
    QCOMPARE(dialog->value(), 1);
    d.IncProgress();
    QCOMPARE(dialog->value(), 2);
    QPointer<QProgressDialog> watch(dialog);
    // The diagram owns the dialog and deletes it at once when it is replaced, as the guarded
    // pointer shows. The plain pointer must not be used after this line.
    d.setProgressDialog(nullptr);
    QVERIFY(watch.isNull());
}

void TestDiagramFile::preferences()
{
    {
        // The scope ends before the diagram is made, because a diagram takes its defaults from the
        // settings when it is constructed.
        QSettings s;
        s.setValue("/Farrowgate/DDiagram/Defaults/Font/Bold", true);
        s.setValue("/Farrowgate/DDiagram/Defaults/Line/Color", "#123456");
        s.setValue("/Farrowgate/DDiagram/Defaults/Line/Style", "Dash");
        s.setValue("/Farrowgate/DDiagram/Defaults/Line/Width", 3);
        s.setValue("/Farrowgate/DDiagram/Defaults/Fill/Style", "Solid");
        s.setValue("/Farrowgate/DDiagram/Defaults/Text/Wordwrap", false);
        s.setValue("/Farrowgate/DDiagram/Defaults/Text/Truncate", false);
        s.setValue("/Farrowgate/DDiagram/Defaults/Text/Field", 1);
    }
    DDiagram d(nullptr);
    QCOMPARE(d.getFont().weight(), QFont::Bold);
    QCOMPARE(d.getPen().color(), QColor("#123456"));
    QCOMPARE(d.getPen().style(), Qt::DashLine);
    QCOMPARE(d.getPen().width(), 3);
    QCOMPARE(d.getBrush().style(), Qt::SolidPattern);
    QCOMPARE(d.getTextFlag(), 256 + 512);
    QCOMPARE(d.getTextField(), 1);
    QCOMPARE(d.getAlign(), 132);

    // Removes the whole group, so the next diagram falls back to the built-in values that the
    // checks below list.
    QSettings().remove("/Farrowgate/DDiagram/Defaults");
    DDiagram plain(nullptr);
    QCOMPARE(plain.getTextFlag(), 4096);
    QCOMPARE(plain.getTextField(), 2);
    QCOMPARE(plain.getPen().color(), QColor(Qt::black));
    QCOMPARE(plain.getPen().width(), 1);
    QCOMPARE(plain.getBrush().style(), Qt::NoBrush);
    QCOMPARE(plain.getBrush().color(), QColor(Qt::white));
}

void TestDiagramFile::treeRow()
{
    DDiagram d(nullptr);
    d.setFileName("/some/folder/Orders.DDiagram");
    // The cast picks the overload that takes a parent row. Without a parent nobody else owns the
    // new row, so the test holds it, and it is destroyed before the diagram it points to.
    std::unique_ptr<MVCControllerListViewItem> row(
        d.getListViewItem(static_cast<MVCControllerListViewItem*>(nullptr)));
    auto* item = dynamic_cast<DListViewItemDiagram*>(row.get());
    QVERIFY(item);
    QCOMPARE(item->text(0), QString("Orders.DDiagram"));
    QCOMPARE(item->text(1), QString("/some/folder/Orders.DDiagram"));
    QCOMPARE(item->getDiagram(), &d);
    d.setFileName("/other.DDiagram");
    // The row took its texts when it was made, and a later change of the file name does not reach
    // it.
    QCOMPARE(item->text(0), QString("Orders.DDiagram"));
    item->doHandleSingleClicked(); // no editor: nothing happens

    DDiagram unnamed(nullptr);
    std::unique_ptr<MVCControllerListViewItem> empty(
        unnamed.getListViewItem(static_cast<MVCControllerListViewItem*>(nullptr)));
    QCOMPARE(empty->text(0), QString());
    QCOMPARE(empty->text(1), QString());
}

void TestDiagramFile::propertiesOfShapes()
{
    ModalSeam::ScriptedAnswers answers;
    // The browser shows the diagram's row under its project's; new shapes get rows under it.
    MVCControllerListView view;
    MVCModel project;
    MVCControllerListViewItem* projectRow = project.getListViewItem(&view);
    DDiagram d(nullptr);
    // The row passed in is that of the parent: the diagram makes its own row below it, which
    // getListViewItem() without arguments then returns.
    d.setListViewItem(projectRow);
    QVERIFY(dynamic_cast<DListViewItemDiagram*>(d.getListViewItem()));
    MVCControllerListViewItem* diagramRow = d.getListViewItem();
    DRectangle* b = d.getNewDRectangle(QPoint());
    QVERIFY(b->getListViewItem());
    QCOMPARE(static_cast<QTreeWidgetItem*>(b->getListViewItem())->parent(),
        static_cast<QTreeWidgetItem*>(diagramRow));
    b->setName("renamed");
    QCOMPARE(b->getListViewItem()->text(0), QString("renamed"));

    d.setModified(false);
    d.gotoObjectProperties(diagramRow); // a row of no shape
    QVERIFY(!d.getModified());
    // No answer has been scripted yet, and an unanswered dialog counts as cancelled. A pushed
    // answer is used up by the next dialog.
    d.gotoObjectProperties(b->getListViewItem());
    QVERIFY(!d.getModified()); // the dialog was cancelled
    answers.push(ModalSeam::Answer::accept());
    d.gotoObjectProperties(b->getListViewItem());
    QVERIFY(d.getModified());

    d.setModified(false);
    d.slotSymbolProperties(); // nothing selected
    QVERIFY(!d.getModified());
    b->select(true);
    // A cancelled dialog changed nothing and leaves the diagram unmodified; OK applies.
    answers.push(ModalSeam::Answer::reject([](QDialog* dialog) {
        // The text is changed before the dialog is rejected, so the test shows that an edit is
        // thrown away and not just that an untouched dialog changes nothing. The field is found by
        // its object name, which the dialog has to keep.
        dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("other"));
    }));
    d.slotSymbolProperties();
    QVERIFY(!d.getModified());
    QCOMPARE(b->getName(), QString("renamed"));
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("other"));
    }));
    d.slotSymbolProperties();
    QVERIFY(d.getModified());
    QCOMPARE(b->getName(), QString("other"));
}

namespace {
// Does nothing in either direction, so the modified mark can come only from the undo stack
// reporting a change and not from the command.
class NoteCommand : public QUndoCommand
{
public:
    void redo() override { }
    void undo() override { }
};
} // namespace

void TestDiagramFile::undoMarksModified()
{
    DDiagram d(nullptr);
    d.setModified(false);
    // The stack takes ownership of the command and runs its redo() at once, so pushing already
    // counts as a change.
    d.getUndoStack()->push(new NoteCommand);
    QVERIFY(d.getModified());
    d.setModified(false);
    d.getUndoStack()->undo();
    QVERIFY(d.getModified());
    d.setModified(false);
    d.getUndoStack()->redo();
    QVERIFY(d.getModified());
}

void TestDiagramFile::removeSignal()
{
    // Made on the heap so that the test decides when it is destroyed, which is itself one of the
    // events under test.
    auto* d = new DDiagram(nullptr);
    QList<DDiagram*> removed;
    connect(d, &DDiagram::signalRemove, this, [&removed](DDiagram* which) { removed << which; });
    d->doDisconnect();
    d->slotRemove();
    // Disconnecting and removing send the signal once each, and the destructor sends it a third
    // time, so a receiver must be ready to get it more than once for the same diagram.
    QCOMPARE(removed.size(), 2);
    delete d;
    QCOMPARE(removed.size(), 3);
    // The diagram is gone by now. Its address is compared but not followed, and a receiver of the
    // last signal has to treat the pointer with the same care.
    QCOMPARE(removed.last(), d);
}

VT_TEST_MAIN(TestDiagramFile)
#include "tst_diagramfile.moc"
