// Diagram files that are hostile or huge: numbers out of range are clamped or refused at load with
// a diagnostic and never reach the shapes' arithmetic, ordinary numbers load as they are, nesting
// deeper than any real file is refused before the document is built, as is a file that declares
// entities (before any is expanded), many lines glued to one box
// are glued again as the file says, and shapes loaded with the same style share it.
#include "DArc.h"
#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "DRectangle.h"
#include "MVCXmlDepth.h"
#include "ModalSeam.h"
#include "StdoutCapture.h"
#include "VtTest.h"

#include <QClipboard>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Both markers are filled by one two-argument arg() call, so a percent sign followed by a digit
// inside the shapes text is not taken for a marker. With empty arguments the result is still a
// complete document with a bare root.
QByteArray diagramFile(const QString& rootAttributes, const QString& shapes)
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DDiagram Version=\"4.3\" %1>\n%2\n</DDiagram>\n")
        .arg(rootAttributes, shapes)
        .toUtf8();
}

// True only when the file opened, every byte was accepted and the buffer reached the file. QFile
// buffers its writes, so a full disk may show only at flush(). WriteOnly truncates, which lets the
// rows of one test reuse a file name.
bool writeBytes(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Paints every shape with its handles, as the editor and the printout do.
void paintAll(DDiagram* diagram)
{
    // The image is far smaller than the coordinates in some rows. That does not matter, because no
    // pixel is looked at: painting is done for the arithmetic it makes the shapes carry out.
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (DObject* shape : diagram->getObjects()) {
        shape->doPaint(&painter, DObject::paintModeScreen);
        shape->doPaint(&painter, DObject::paintModeOutput);
        shape->doPaintHandles(&painter);
        // The result is dropped on purpose. The call only runs the hit test on the shape's
        // numbers, at a point taken from its own bounding box.
        shape->objectUnderPoint(shape->boundingRect().center());
    }
}

// "Tag@attribute" of the first element with that tag in a saved document ("DDiagram@x" for the
// root, "DRectangle/sink@x" for a child).
QString savedValue(const QDomDocument& saved, const QString& path)
{
    const QString where = path.section(QLatin1Char('@'), 0, 0);
    const QString attribute = path.section(QLatin1Char('@'), 1);
    QDomElement e = saved.documentElement();
    if (where != QLatin1String("DDiagram")) {
        // Each step stays on the current element if the tag already matches, and otherwise goes to
        // its first child with that tag. "DRectangle/sink" goes from the root to the first box and
        // then to its first sink. A step that finds nothing gives a null element, which stays null
        // through the remaining steps. Later siblings are out of reach, so only the first point of
        // a line can be checked this way.
        for (const QString& step : where.split(QLatin1Char('/')))
            e = e.tagName() == step ? e : e.firstChildElement(step);
    }
    // The two placeholder texts keep a missing element apart from a missing attribute when a
    // comparison fails.
    return e.isNull() ? QStringLiteral("<no element>") : e.attribute(attribute, QStringLiteral("<absent>"));
}

} // namespace

// Each test builds its own DDiagram, so no diagram state passes from one to the next; what they
// share is the temporary directory and the application's clipboard. A slot ending in _data
// supplies the rows for the slot of the same name without the ending.
class TestFileLimits : public QObject
{
    Q_OBJECT

private slots:
    // If this check fails, Qt Test runs none of the test functions, so the others can use the
    // directory without testing it again.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void numbers_data();
    void numbers();
    void identifierCounterStaysPositive();
    void nesting_data();
    void nesting();
    void deepPasteIsRefused();
    void entities_data();
    void entities();
    void entityPasteIsRefused();
    void manyLinesGluedToOneBox();
    void loadedShapesShareTheirStyles();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir dir;
};

void TestFileLimits::numbers_data()
{
    QTest::addColumn<QString>("root"); // attributes of the root element
    QTest::addColumn<QString>("shapes");
    // The loader's reading order counts here: attributes of the root come first, then those of the
    // shapes and their children.
    QTest::addColumn<QStringList>("reported"); // attributes named in diagnostics, in order
    QTest::addColumn<QStringList>("saved"); // "path@attribute=value" of the saved file

    // The sink lies outside its box and must still pass: 1.25 of the width 120 is 150, which is 30
    // pixels past the edge. The y of 999999 is just below the limit of 1000000. The placement is
    // read as ImagePlacement but saved as BackgroundImagePlacement, so the two lists of a row use
    // different names for it.
    QTest::newRow("ordinary numbers load as they are")
        << "NextOID=\"12\" BackgroundType=\"1\" ImagePlacement=\"2\""
        << "<DRectangle OID=\"1\" NextOID=\"3\" x=\"-500\" y=\"20\" width=\"120\" height=\"60\" "
           "FontPointSize=\"14\" LineWidth=\"3\"><sink OID=\"2\" x=\"1.25\" y=\"-0.5\"/></DRectangle>"
           "<DLine OID=\"4\"><point x=\"-1\" y=\"999999\" OID=\"1\"/><point x=\"7\" y=\"8\" OID=\"2\"/>"
           "<TextHandle OID=\"3\" x=\"0.25\" y=\"0.75\"/></DLine>"
        << QStringList()
        << QStringList {"DDiagram@NextOID=12", "DDiagram@BackgroundType=1", "DDiagram@BackgroundImagePlacement=2",
               "DRectangle@x=-500", "DRectangle@y=20", "DRectangle@width=120", "DRectangle@height=60",
               "DRectangle@FontPointSize=14", "DRectangle@LineWidth=3", "DRectangle/sink@x=1.25",
               "DRectangle/sink@y=-0.5", "DLine/point@x=-1", "DLine/point@y=999999",
               "DLine/TextHandle@x=0.25", "DLine/TextHandle@y=0.75"};
    // x and y do not fit in int, the height does not fit in 64 bits either, and the width fits in
    // int but is still over the limit. All four end at the limit nearest to them, with the sign
    // kept.
    QTest::newRow("box corner and size beyond int")
        << QString()
        << "<DRectangle OID=\"1\" x=\"3000000000\" y=\"-3000000000\" width=\"2147483647\" "
           "height=\"99999999999999999999\"/>"
        << QStringList {"x", "y", "width", "height"}
        << QStringList {"DRectangle@x=1000000", "DRectangle@y=-1000000", "DRectangle@width=1000000",
               "DRectangle@height=1000000"};
    // Unclamped, x plus width would overflow int; clamped, the sum is 2000000. The height of 1 is
    // in range, so it is neither reported nor changed.
    QTest::newRow("box at the end of int")
        << QString() << "<DRectangle OID=\"1\" x=\"2147483647\" y=\"2147483647\" width=\"2147483647\" height=\"1\"/>"
        << QStringList {"x", "y", "width"}
        << QStringList {"DRectangle@x=1000000", "DRectangle@y=1000000", "DRectangle@width=1000000",
               "DRectangle@height=1"};
    // The distance between these points, 4294967295, does not fit in int; after clamping it is
    // 2000000 on each axis. The saved values cover the first point only, while the four reported
    // names cover both.
    QTest::newRow("line points at the ends of int")
        << QString()
        << "<DLine OID=\"2\" BeginArrowType=\"1\" EndArrowType=\"3\" EndArrowFlags=\"7\">"
           "<point x=\"2147483647\" y=\"-2147483648\" OID=\"1\"/><point x=\"-2147483648\" y=\"2147483647\" "
           "OID=\"2\"/></DLine>"
        << QStringList {"x", "y", "x", "y"}
        << QStringList {"DLine/point@x=1000000", "DLine/point@y=-1000000"};
    // Three of the six coordinates are out of range: the x of the second point and both of the
    // adjust handle. The arc's first point and the 5 pass without a report.
    QTest::newRow("arc with its adjust point far out")
        << QString()
        << "<DArc OID=\"3\" BeginArrowType=\"3\" BeginArrowFlags=\"1\"><point x=\"0\" y=\"0\"/>"
           "<point x=\"-2147483648\" y=\"5\"/><AdjustHandle x=\"2147483647\" y=\"-2147483647\"/></DArc>"
        << QStringList {"x", "x", "y"}
        << QStringList {"DArc/AdjustHandle@x=1000000", "DArc/AdjustHandle@y=-1000000"};
    // The box is 10 pixels wide and high, so 100 pixels are 10 box lengths: a fraction may run
    // from -10 to 1 + 10 = 11. That is where 1e30, inf and -1e9 end up. nan has no nearer end and
    // becomes 0.5, the middle.
    QTest::newRow("fractions that are no finite number")
        << QString()
        << "<DRectangle OID=\"1\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"><sink OID=\"2\" x=\"nan\" "
           "y=\"1e30\"/></DRectangle><DLine OID=\"4\"><point x=\"0\" y=\"0\"/><point x=\"9\" y=\"9\"/>"
           "<TextHandle x=\"inf\" y=\"-1e9\"/></DLine>"
        << QStringList {"x", "y", "x", "y"}
        // Clamped, and then kept within 100 pixels of the owner's box as every handle is.
        << QStringList {"DRectangle/sink@x=0.5", "DRectangle/sink@y=11", "DLine/TextHandle@x=11",
               "DLine/TextHandle@y=-10"};
    // The negative identifier of the sink is reported as well. The box's counter is clamped to
    // 1000000000, the sink takes that number, and the counter is saved as 1000000001.
    QTest::newRow("identifiers at the end of int")
        << "NextOID=\"2147483647\""
        << "<DRectangle OID=\"2147483647\" NextOID=\"2147483647\" x=\"0\" y=\"0\" width=\"5\" height=\"5\">"
           "<sink OID=\"-4\"/></DRectangle>"
        << QStringList {"NextOID", "OID", "NextOID", "OID"}
        // The connect point, read without an identifier, gets the box's next one when saved.
        << QStringList {"DDiagram@NextOID=1000000000", "DRectangle@OID=1000000000",
               "DRectangle/sink@OID=1000000000", "DRectangle@NextOID=1000000001"};
    // Values outside these two ranges fall back to 0 and not to the nearest allowed value.
    QTest::newRow("negative background type and placement are refused")
        << "BackgroundType=\"-1\" ImagePlacement=\"-7\"" << QString()
        << QStringList {"BackgroundType", "ImagePlacement"}
        << QStringList {"DDiagram@BackgroundType=0", "DDiagram@BackgroundImagePlacement=0"};
    // Both values are one past the largest accepted: the first row loads type 1 and placement 2
    // unchanged. Together the rows fix the upper ends of the two ranges.
    QTest::newRow("unknown background type is refused")
        << "BackgroundType=\"2\" ImagePlacement=\"3\"" << QString() << QStringList {"BackgroundType", "ImagePlacement"}
        << QStringList {"DDiagram@BackgroundType=0", "DDiagram@BackgroundImagePlacement=0"};
    // The root and the box each carry the two attributes, hence four reports. The font size is cut
    // to 1000, and the line width is held between 0 and 1000.
    QTest::newRow("font size and line width")
        << "FontPointSize=\"5000\" LineWidth=\"99999\""
        << "<DRectangle OID=\"1\" x=\"0\" y=\"0\" width=\"5\" height=\"5\" FontPointSize=\"2147483647\" "
           "LineWidth=\"-5\"/>"
        << QStringList {"FontPointSize", "LineWidth", "FontPointSize", "LineWidth"}
        << QStringList {"DDiagram@FontPointSize=1000", "DDiagram@LineWidth=1000", "DRectangle@FontPointSize=1000",
               "DRectangle@LineWidth=0"};
}

void TestFileLimits::numbers()
{
    QFETCH(QString, root);
    QFETCH(QString, shapes);
    QFETCH(QStringList, reported);
    QFETCH(QStringList, saved);

    // Set up before the load so that a message box asked for during it is recorded. Numbers out of
    // range must be reported on standard output only, which the empty list of requests confirms
    // below.
    ModalSeam::ScriptedAnswers answers;
    DDiagram d(nullptr);
    QString printed;
    {
        // The text is taken straight after the load, so whatever painting and saving print later
        // is not counted among the diagnostics.
        StdoutCapture out;
        // The load must succeed in every row: a number out of range costs the attribute its value,
        // not the user the file.
        QVERIFY(d.doDataReadContent(diagramFile(root, shapes), QStringLiteral("numbers.DDiagram")));
        printed = out.text();
    }
    QVERIFY(answers.requests().isEmpty());

    // One diagnostic per attribute, in the loaders' form.
    const QRegularExpression form(QStringLiteral(
        R"(^\[\w+\]\[\d+\] ERROR: XML attribute \[(\w+)\] of tag \[\w+\] out of range \[[^\]]*\], (set to -?[\d.e+]+|discarded)\.$)"));
    QStringList names;
    for (const QString& line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = form.match(line);
        // Any printed line of another form fails the row, so the load may print nothing but these
        // diagnostics.
        QVERIFY2(m.hasMatch(), qPrintable(line));
        names << m.captured(1);
    }
    // Comparing whole lists catches a missing report, an extra one and a changed order alike.
    QCOMPARE(names, reported);

    // What the shapes do with the numbers stays inside int (the sanitizer build checks every
    // step), and the file written back holds the values in range.
    paintAll(&d);
    for (DObject* shape : d.getObjects()) {
        const QRect r = shape->boundingRect();
        // The cast comes before qAbs because the absolute value of the smallest int does not fit
        // in int.
        QVERIFY(qAbs(qint64(r.left())) <= 1000000000 && qAbs(qint64(r.right())) <= 1000000000);
    }
    const QString file = dir.filePath(QStringLiteral("numbers.DDiagram"));
    QVERIFY(d.doDataWrite(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The saved file is parsed as plain XML and not loaded into a second DDiagram, whose loader
    // would clamp again and hide a value written out of range.
    QDomDocument back;
    QVERIFY(back.setContent(&f));
    for (const QString& expected : saved) {
        const QString path = expected.section(QLatin1Char('='), 0, 0);
        // The path is put back in front of the value so that a failure shows which attribute
        // differs. "DRectangle@x=-500" is split at the equals sign into the path and the value.
        QCOMPARE(path + QLatin1Char('=') + savedValue(back, path), expected);
    }
}

void TestFileLimits::identifierCounterStaysPositive()
{
    // The largest identifier a file may give leaves room to count on.
    DDiagram d(nullptr);
    StdoutCapture out;
    QVERIFY(d.doDataReadContent(
        diagramFile(QStringLiteral("NextOID=\"2147483647\""),
            QStringLiteral("<DRectangle OID=\"2147483647\" x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>")),
        QStringLiteral("ids.DDiagram")));
    const int first = d.getNextOID(true);
    const int second = d.getNextOID(true);
    // The loaded box already holds 1000000000 after clamping, so the next identifier has to lie
    // above it to be unique.
    QVERIFY(first > 1000000000);
    QCOMPARE(second, first + 1);
    DRectangle* box = d.getNewDRectangle(QPoint());
    d.doPreSave();
    // A shape made after the load must not repeat an identifier already handed out. It is checked
    // after doPreSave, by which time the shape must have its number.
    QVERIFY(box->getOID() > second);
}

void TestFileLimits::nesting_data()
{
    QTest::addColumn<int>("depth"); // levels below the root
    QTest::addColumn<bool>("loads");

    // The root counts as a level too. With the limit of 256 named in the message, 255 levels below
    // the root make exactly 256 and load, and one more is refused.
    QTest::newRow("as deep as allowed") << MVCXmlDepth::defaultLimit - 1 << true;
    QTest::newRow("one level deeper") << MVCXmlDepth::defaultLimit << false;
    // Deep enough that code recursing once per level could run out of stack, so the refusal has to
    // come before a document tree is built.
    QTest::newRow("a hundred thousand levels") << 100000 << false;
}

void TestFileLimits::nesting()
{
    QFETCH(int, depth);
    QFETCH(bool, loads);
    // A box that holds the nested elements: unknown children of a box are passed over.
    QByteArray bytes = "<?xml version=\"1.0\"?>\n<DDiagram Version=\"4.3\">"
                       "<DRectangle OID=\"1\" x=\"0\" y=\"0\" width=\"5\" height=\"5\">";
    // The box is itself the first level below the root, hence depth - 1: for a depth of 255 there
    // are 254 nested elements inside it. The depth must be at least 1.
    bytes += QByteArray("<n>").repeated(depth - 1) + QByteArray("</n>").repeated(depth - 1);
    bytes += "</DRectangle></DDiagram>\n";
    const QString name = dir.filePath(QStringLiteral("deep.DDiagram"));
    QVERIFY(writeBytes(name, bytes));

    ModalSeam::ScriptedAnswers answers;
    DDiagram d(nullptr);
    // A marker value: a refused load must leave the diagram's name as it was.
    d.setName(QStringLiteral("kept"));
    StdoutCapture out;
    QCOMPARE(d.doDataRead(name), loads);
    if (loads) {
        QCOMPARE(d.getObjects().size(), 1);
        QVERIFY(answers.requests().isEmpty());
        return;
    }
    QCOMPARE(d.getName(), QStringLiteral("kept"));
    QVERIFY(d.getObjects().isEmpty());
    // Exactly one message, so the user is not told twice about the same file. The expected text
    // holds the limit as a literal 256 and has to change along with MVCXmlDepth::defaultLimit.
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().first().text,
        QStringLiteral("Invalid file format.\nThe elements of the file are nested deeper than 256 levels.\n\n")
            + name + QStringLiteral("\n\nThe file was left as it is."));
}

void TestFileLimits::deepPasteIsRefused()
{
    ModalSeam::ScriptedAnswers answers;
    DDiagram d(nullptr);
    // The clipboard belongs to the application and outlives the test, so each paste test sets its
    // own text first.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("<DDiagram>") + QStringLiteral("<n>").repeated(50000) + QStringLiteral("</n>").repeated(50000)
        + QStringLiteral("</DDiagram>"));
    d.doPaste();
    QVERIFY(d.getObjects().isEmpty());
    QCOMPARE(answers.requests().size(), 1);
    // Pasting gives one general message for any text that yields no document, so it names neither
    // the depth nor a file; the paste with entities below expects the same words.
    QCOMPARE(answers.requests().first().text, QStringLiteral("Invalid format.\nCould not create an XML document from data."));
}

void TestFileLimits::entities_data()
{
    QTest::addColumn<QByteArray>("doctype");
    QTest::addColumn<QString>("name"); // the root's Name attribute

    // One entity of 4,000 characters named 50,000 times: 280 KB of file, 200 MB of text.
    QTest::newRow("repeated entity") << QByteArray("<!DOCTYPE DDiagram [<!ENTITY e \"")
            + QByteArray(4000, 'x')
            + "\">]>" << QStringLiteral("&e;").repeated(50000);
    // c expands to 10 times b, b to 10 times a, and a is 10 characters long: 1000 characters in
    // all. That is harmless in size, so the row shows that the declaration is what gets refused,
    // not the amount of text.
    QTest::newRow("nested entities") << QByteArray("<!DOCTYPE DDiagram [<!ENTITY a \"aaaaaaaaaa\">"
                                                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>")
                                     << QStringLiteral("&c;");
    // The entity points to a file outside the document. The load must be refused at the
    // declaration, before that file could be opened.
    QTest::newRow("external entity") << QByteArray(
        "<!DOCTYPE DDiagram [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>")
                                     << QStringLiteral("&x;");
    // The name refers to no entity at all; declaring one is enough for the refusal.
    QTest::newRow("parameter entity")
        << QByteArray("<!DOCTYPE DDiagram [<!ENTITY % p \"<!ENTITY q 'q'>\">]>") << QStringLiteral("plain");
}

void TestFileLimits::entities()
{
    QFETCH(QByteArray, doctype);
    QFETCH(QString, name);
    // The file has a name and a box of its own, so a load that got past the declarations would
    // show up as a changed name or a non-empty diagram.
    const QByteArray bytes = "<?xml version=\"1.0\"?>\n" + doctype + "\n<DDiagram Version=\"4.3\" Name=\""
        + name.toUtf8() + "\"><DRectangle OID=\"1\" x=\"0\" y=\"0\" width=\"5\" height=\"5\"/></DDiagram>\n";
    const QString fileName = dir.filePath(QStringLiteral("entities.DDiagram"));
    QVERIFY(writeBytes(fileName, bytes));

    // Refused before any reference is expanded: nothing is read, and the diagram stays as it was.
    ModalSeam::ScriptedAnswers answers;
    DDiagram d(nullptr);
    d.setName(QStringLiteral("kept"));
    QVERIFY(!d.doDataRead(fileName));
    QCOMPARE(d.getName(), QStringLiteral("kept"));
    QVERIFY(d.getObjects().isEmpty());
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().icon, QMessageBox::Warning);
    QCOMPARE(answers.requests().first().text,
        QStringLiteral(
            "Invalid file format.\nThe file declares entities, which files of Vantorel never hold.\n\n")
            + fileName + QStringLiteral("\n\nThe file was left as it is."));
}

void TestFileLimits::entityPasteIsRefused()
{
    ModalSeam::ScriptedAnswers answers;
    DDiagram d(nullptr);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("<!DOCTYPE DDiagram [<!ENTITY e \"%1\">]>"
                       "<DDiagram><DText OID=\"1\" Text=\"%2\"/></DDiagram>")
            .arg(QString(4000, QLatin1Char('x')), QStringLiteral("&e;").repeated(50000)));
    d.doPaste();
    QVERIFY(d.getObjects().isEmpty());
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text,
        QStringLiteral("Invalid format.\nCould not create an XML document from data."));
}

void TestFileLimits::manyLinesGluedToOneBox()
{
    // Every line's end names its connect point on the one box; each finds its own, in file order.
    const int n = 3000;
    QString sinks;
    QString lines;
    for (int i = 0; i < n; ++i) {
        // The box is n wide and 100 high, so sink i sits at x = i, y = 50, exactly where line i
        // ends. Gluing therefore has no reason to move a line's end.
        sinks += QStringLiteral("<sink OID=\"%1\" x=\"%2\" y=\"0.5\"/>").arg(10 + i).arg(double(i) / n);
        // The lines are numbered from 100000, clear of the box at 1 and the sinks at 10 to 3009,
        // so a lookup by number cannot hit the wrong kind of shape. Chaining arg() works here
        // because the inserted texts are plain digits.
        lines += QStringLiteral("<DLine OID=\"%1\"><point x=\"%2\" y=\"-100\" OID=\"1\"/>"
                                "<point x=\"%2\" y=\"50\" OID=\"2\" SinkOID=\"%3\" SinkObjectOID=\"1\"/></DLine>")
                     .arg(100000 + i)
                     .arg(i)
                     .arg(10 + i);
    }
    DDiagram d(nullptr);
    QVERIFY(d.doDataReadContent(diagramFile(QString(),
                                    QStringLiteral("<DRectangle OID=\"1\" x=\"0\" y=\"0\" width=\"%1\" height=\"100\">%2"
                                                   "</DRectangle>%3")
                                        .arg(n)
                                        .arg(sinks, lines)),
        QStringLiteral("glue.DDiagram")));
    auto* box = qobject_cast<DRectangle*>(d.object(1));
    // The cast gives null if the shape is missing or of another class, so this check guards the
    // calls below.
    QVERIFY(box);
    const QList<DHandle*> points = box->getConnectPoints();
    QCOMPARE(points.size(), n);
    for (int i = 0; i < n; ++i) {
        QCOMPARE(points[i]->getOID(), 10 + i);
        auto* line = qobject_cast<DLine*>(d.object(100000 + i));
        QVERIFY(line);
        // The link is kept on both sides, from the line's end to the connect point and back. Both
        // are compared, since a link set on one side only would pass a single check.
        QCOMPARE(line->getHandleEnd()->sink, points[i]);
        QCOMPARE(points[i]->sink, line->getHandleEnd());
    }
}

void TestFileLimits::loadedShapesShareTheirStyles()
{
    // Shapes read with the same font, pens and fill hold one copy of each between them.
    QString boxes;
    // The boxes differ only in identifier and position, so nothing in their style gives a reason
    // for separate copies.
    for (int i = 1; i <= 3; ++i)
        boxes += QStringLiteral("<DRectangle OID=\"%1\" x=\"%2\" y=\"0\" width=\"50\" height=\"50\" "
                                "FontFamily=\"Sans\" FontPointSize=\"11\" FontBold=\"1\" FontColor=\"#102030\" "
                                "LineColor=\"#405060\" LineWidth=\"2\" FillColor=\"#708090\" FillStyle=\"solid\"/>")
                     .arg(i)
                     .arg(i * 100);
    DDiagram d(nullptr);
    QVERIFY(d.doDataReadContent(diagramFile(QString(), boxes), QStringLiteral("styles.DDiagram")));
    const QList<DObject*> shapes = d.getObjects();
    QCOMPARE(shapes.size(), 3);
    // Shows that the styles really came from the file. Without this and the next check, three
    // boxes left with the same default style could pass the sharing tests too.
    QCOMPARE(shapes[0]->getFont().pointSize(), 11);
    QCOMPARE(shapes[2]->getPen().color(), QColor("#405060"));
    for (DObject* other : {shapes[1], shapes[2]}) {
        // isCopyOf asks whether both fonts use the same data, which is stricter than being equal.
        QVERIFY(shapes[0]->getFont().isCopyOf(other->getFont()));
        // data_ptr() is not a const function, so it needs named copies. Copying a pen or brush
        // shares its data and does not detach it, so the addresses compared are still those the
        // shapes hold.
        QPen a = shapes[0]->getPen(), b = other->getPen();
        QVERIFY(a.data_ptr() == b.data_ptr());
        QPen fa = shapes[0]->getPenFont(), fb = other->getPenFont();
        QVERIFY(fa.data_ptr() == fb.data_ptr());
        QBrush ba = shapes[0]->getBrush(), bb = other->getBrush();
        QVERIFY(ba.data_ptr().get() == bb.data_ptr().get());
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
VT_TEST_MAIN(TestFileLimits)
#include "tst_filelimits.moc"
