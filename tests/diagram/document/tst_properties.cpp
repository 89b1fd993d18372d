// Property descriptions of the shapes: the elements each level writes, and how an edited
// description is applied back, level by level.
#include "DArc.h"
#include "DDiagram.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DText.h"
#include "DTitle.h"
#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"
#include "FGWPropDescription.h"
#include "ModalSeam.h"
#include "VtTest.h"

#include <QSignalSpy>

namespace {

// One child of the properties root, with its tag and type copied out for easy comparison. The
// QDomElement is a reference-counted handle, so it remains usable after the document it was parsed
// from has gone out of scope.
struct Element
{
    QString tag;
    QString type;
    QDomElement e;
};

// Takes a fresh snapshot each time: the shape writes its elements into a new document, which is
// then turned into the text that the tests parse again.
QString describe(DObject* o)
{
    QDomDocument doc = FGWPropDescription::newDocument();
    o->getProperties(&doc);
    return FGWPropDescription::toText(doc);
}

// Lists the direct children of the root in document order. Nested option elements are not
// included; tests reach them through elementsByTagName. Text that does not parse has no root and
// gives an empty list.
QList<Element> elements(const QString& text)
{
    QDomDocument doc;
    doc.setContent(text);
    QList<Element> out;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out.append({e.tagName(), e.attribute(QStringLiteral("type")), e});
    return out;
}

QStringList tags(const QString& text)
{
    QStringList out;
    for (const Element& e : elements(text))
        out << e.tag;
    return out;
}

// Returns the first element with that tag, or a null element if there is none. Reading an
// attribute of a null element gives an empty string, so a missing element shows up as a failed
// comparison rather than a crash.
QDomElement element(const QString& text, const QString& tag)
{
    for (const Element& e : elements(text))
        if (e.tag == tag)
            return e.e;
    return QDomElement();
}

// Puts the body under the root name that slotApplyProperties accepts. The body is inserted as it
// is, so callers must write special characters as XML references, such as &#10; for a line break.
QString wrap(const QString& body)
{
    return QStringLiteral("<properties>%1</properties>").arg(body);
}

// The description with every switch written as the editor sends it back.
QString asEditorSends(const QString& text)
{
    QDomDocument doc;
    doc.setContent(text);
    // Only elements of type bool are rewritten, so a value of 1 in a number or a text keeps its
    // form. For clip, "0" becomes "false"; everything except "1" does.
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.attribute(QStringLiteral("type")) == QLatin1String("bool"))
            e.setAttribute(QStringLiteral("value"),
                e.attribute(QStringLiteral("value")) == QLatin1String("1") ? "true" : "false");
    return doc.toString(1);
}

// The elements every kind of shape writes first, in this order. Tests append what a kind adds
// after them, and lineElements uses the length of this list to skip to the line's own part.
const QStringList baseTags {"font", "fontColor", "lineColor", "lineStyle", "fillColor", "fillStyle", "name",
    "Comment", "clip", "wrap", "defaultText"};

} // namespace

// Checks the two directions of the property text: getProperties writes a shape's state as XML, and
// slotApplyProperties reads such text back into the shape. The first slots compare the elements
// and values written for each kind, the middle ones apply hand-made texts and look at the shape,
// and roundTrip joins both. Each test builds its own DDiagram, whose modified flag also shows
// whether a text was accepted. Rejected texts are followed through the message boxes that
// ModalSeam records.
class TestProperties : public QObject
{
    Q_OBJECT

private slots:
    // Gives each property a value that differs from its neighbours, so that a mix-up, say of the
    // three colours, would be seen.
    void baseElements()
    {
        DDiagram d(nullptr);
        DRectangle* r = new DRectangle(QPoint(10, 20), &d, nullptr);
        QFont font(QStringLiteral("Sans"), 11);
        // DemiBold is not Bold, but it is above the limit QFont uses for bold(), so the
        // description says 1. The exact weight does not survive.
        font.setWeight(QFont::DemiBold);
        font.setUnderline(true);
        // The qualified name picks the setter as seen from MVCModel and switches off virtual
        // dispatch, so no override in a derived class takes part.
        r->MVCModel::setFont(font);
        r->MVCModel::setPen(QPen(QColor(255, 0, 0, 128), 2, Qt::DashLine));
        r->MVCModel::setBrush(QBrush(QColor(0, 0, 255), Qt::Dense3Pattern));
        r->MVCModel::setPenFont(QPen(QColor("#102030")));
        r->setName(QStringLiteral("Orders"));
        r->setComment(QStringLiteral("line 1\nline 2"));
        r->setTextFlag(Qt::TextWordWrap | Qt::TextDontClip);
        r->setTextField(1);

        const QString text = describe(r);
        QCOMPARE(tags(text), baseTags + QStringList {"geometry"});
        const QStringList types {"font", "color", "color", "line", "color", "fill", "text", "text", "bool",
            "bool", "list", "rectangle"};
        const QList<Element> all = elements(text);
        // The comparison of the tags above has already fixed the count at twelve, and QCOMPARE
        // leaves the test when it fails, so types[i] stays in range.
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(all[i].type, types[i]);

        const QDomElement f = element(text, "font");
        QCOMPARE(f.attribute("size"), QString("11"));
        QCOMPARE(f.attribute("bold"), QString("1"));
        QCOMPARE(f.attribute("italic"), QString("0"));
        QCOMPARE(f.attribute("underline"), QString("1"));
        QCOMPARE(f.attribute("striked"), QString("0"));
        QCOMPARE(f.attribute("family"), QString("Sans"));
        QCOMPARE(element(text, "fontColor").attribute("name"), QString("#102030"));
        // The pen colour had an alpha of 128; only red, green and blue are written, so the
        // transparency is not part of the description.
        QCOMPARE(element(text, "lineColor").attribute("name"), QString("#ff0000"));
        QCOMPARE(element(text, "fillColor").attribute("name"), QString("#0000ff"));
        // Six is the number of plain Qt pen styles counting NoPen, and fifteen that of the brush
        // styles counting NoBrush but without gradients and textures.
        QCOMPARE(element(text, "lineStyle").elementsByTagName("option").size(), 6);
        QCOMPARE(element(text, "fillStyle").elementsByTagName("option").size(), 15);
        QCOMPARE(element(text, "lineStyle").attribute("value"),
            QString::fromLatin1(FGWPenStyleListBox::getPenStyle(Qt::DashLine)));
        QCOMPARE(element(text, "fillStyle").attribute("value"),
            QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(Qt::Dense3Pattern)));
        QCOMPARE(element(text, "name").attribute("value"), QString("Orders"));
        QCOMPARE(element(text, "Comment").attribute("multiline"), QString("1"));
        QCOMPARE(element(text, "Comment").attribute("value"), QString("line 1\nline 2"));
        // The switch is the inverse of the flag: TextDontClip is set, so clip is 0.
        QCOMPARE(element(text, "clip").attribute("value"), QString("0"));
        QCOMPARE(element(text, "wrap").attribute("value"), QString("1"));
        // Text field 1 selects the second of the three options checked below.
        QCOMPARE(element(text, "defaultText").attribute("value"), QString("Name"));
        QStringList options;
        const QDomNodeList list = element(text, "defaultText").elementsByTagName("option");
        for (int i = 0; i < list.size(); ++i)
            options << list.at(i).toElement().attribute("value");
        QCOMPARE(options, QStringList({"None", "Name", "Description"}));
        const QDomElement g = element(text, "geometry");
        QCOMPARE(g.attribute("x"), QString("10"));
        QCOMPARE(g.attribute("y"), QString("20"));
        // A rectangle made from a single point is one pixel wide and high, not empty.
        QCOMPARE(g.attribute("width"), QString("1"));
        QCOMPARE(g.attribute("height"), QString("1"));
    }

    // The three options are numbered from 0, so 3 matches none of them. The value attribute is
    // then left out altogether, while the options are still offered.
    void textFieldWithoutChoice()
    {
        DDiagram d(nullptr);
        DRectangle* r = new DRectangle(QPoint(0, 0), &d, nullptr);
        r->setTextField(3);
        const QDomElement e = element(describe(r), "defaultText");
        QVERIFY(!e.hasAttribute("value"));
        QCOMPARE(e.elementsByTagName("option").size(), 3);
    }

    // Each level writes its elements after those of the level below, so the order of the expected
    // list matters. Title and image add theirs behind geometry; lines have no geometry element at
    // all.
    void elementsOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("rectangle") << "DRectangle" << baseTags + QStringList {"geometry"};
        QTest::newRow("ellipse") << "DEllipse" << baseTags + QStringList {"geometry"};
        QTest::newRow("text") << "DText" << baseTags + QStringList {"geometry"};
        QTest::newRow("title") << "DTitle" << baseTags + QStringList {"geometry", "Xround", "Yround"};
        QTest::newRow("image") << "DImage" << baseTags + QStringList {"geometry", "placementType"};
        // The elements for existence, dependence and cardinality are absent because neither end of
        // a new line is composed.
        QTest::newRow("line") << "DLine"
                              << baseTags
                + QStringList {"beginType", "endType", "beginTruncate", "endTruncate"};
        QTest::newRow("arc") << "DArc"
                             << baseTags
                + QStringList {"beginType", "endType", "beginTruncate", "endTruncate"};
    }
    // The last branch takes every name not listed before it, so a row for a new kind needs its own
    // branch or it would test an arc.
    void elementsOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, expected);
        DDiagram d(nullptr);
        DObject* o = nullptr;
        if (kind == "DRectangle")
            o = new DRectangle(QPoint(0, 0), &d, nullptr);
        else if (kind == "DEllipse")
            o = new DEllipse(QPoint(0, 0), &d, nullptr);
        else if (kind == "DText")
            o = new DText(QPoint(0, 0), &d, nullptr);
        else if (kind == "DTitle")
            o = new DTitle(QPoint(0, 0), &d, nullptr);
        else if (kind == "DImage")
            o = new DImage(QPoint(0, 0), &d, nullptr);
        else if (kind == "DLine")
            o = new DLine(QPoint(0, 0), &d, nullptr);
        else
            o = new DArc(QPoint(0, 0), &d, nullptr);
        QCOMPARE(tags(describe(o)), expected);
    }

    void titleAndImageElements()
    {
        DDiagram d(nullptr);
        DTitle* t = new DTitle(QPoint(0, 0), &d, nullptr);
        t->setRoundness(20, 30);
        const QString tt = describe(t);
        QCOMPARE(element(tt, "Xround").attribute("type"), QString("int"));
        QCOMPARE(element(tt, "Xround").attribute("value"), QString("20"));
        QCOMPARE(element(tt, "Yround").attribute("value"), QString("30"));

        // Placement is written as the name of an option, not as a number, and all three choices
        // come with it.
        DImage* i = new DImage(QPoint(0, 0), &d, nullptr);
        i->setImagePlacement(DImage::placementTiled);
        const QDomElement p = element(describe(i), "placementType");
        QCOMPARE(p.attribute("type"), QString("list"));
        QCOMPARE(p.attribute("value"), QString("Tiled"));
        QCOMPARE(p.elementsByTagName("option").size(), 3);
    }

    // Types are 0 None, 1 Normal, 2 Normal Solid and 3 Composed. The flags are bits: 1 means
    // cardinality Many, 2 dependence, 4 existence Optional. Flags 5 = 4 + 1 thus read Optional, no
    // dependence, Many. The bits are described only for a composed end, which is why the plain row
    // shows nothing of its 7.
    void lineElements_data()
    {
        QTest::addColumn<int>("beginType");
        QTest::addColumn<int>("beginFlags");
        QTest::addColumn<int>("endType");
        QTest::addColumn<int>("endFlags");
        QTest::addColumn<QStringList>("expected"); // tag=value, in order
        QTest::newRow("plain") << 0 << 7 << 1 << 7
                               << QStringList {
                                      "beginType=None", "endType=Normal", "beginTruncate=0", "endTruncate=0"};
        // Begin flags 2 hold only the dependence bit, giving Mandatory and One. That bit is
        // written as endDependence, under the name of the opposite end.
        QTest::newRow("both composed")
            << 3 << 2 << 3 << 5
            << QStringList {"beginType=Composed", "beginExistence=Mandatory", "endDependence=1",
                   "beginCardinality=One", "endType=Composed", "endExistence=Optional", "beginDependence=0",
                   "endCardinality=Many", "beginTruncate=0", "endTruncate=0"};
        QTest::newRow("end composed only")
            << 2 << 0 << 3 << 2
            << QStringList {"beginType=Normal Solid", "endType=Composed", "endExistence=Mandatory",
                   "beginDependence=1", "endCardinality=One", "beginTruncate=0", "endTruncate=0"};
        QTest::newRow("unknown type")
            << 9 << 0 << 0 << 0
            << QStringList {"beginType=", "endType=None", "beginTruncate=0", "endTruncate=0"};
    }
    void lineElements()
    {
        QFETCH(int, beginType);
        QFETCH(int, beginFlags);
        QFETCH(int, endType);
        QFETCH(int, endFlags);
        QFETCH(QStringList, expected);
        DDiagram d(nullptr);
        DLine* l = new DLine(QPoint(0, 0), &d, nullptr);
        l->setArrowType(DLine::eolBegin, DLine::enumArrowTypes(beginType));
        l->setArrowType(DLine::eolEnd, DLine::enumArrowTypes(endType));
        l->setArrowFlag(DLine::eolBegin, DLine::enumArrowFlags(beginFlags));
        l->setArrowFlag(DLine::eolEnd, DLine::enumArrowFlags(endFlags));
        QStringList got;
        const QList<Element> all = elements(describe(l));
        // Starts at index 11, behind the base elements, so only the line's own part is compared.
        for (int i = baseTags.size(); i < all.size(); ++i)
            got << all[i].tag + "=" + all[i].e.attribute("value");
        QCOMPARE(got, expected);
        // attribute() returns an empty string both for an empty value and for a missing one. This
        // extra check shows that for type 9 the attribute is really missing.
        if (beginType == 9)
            QVERIFY(!element(describe(l), "beginType").hasAttribute("value"));
    }

    // The font element carries only bold, so family and size must keep their old values. Any
    // non-zero number means bold, here 5, and colours may be given as #rrggbb or by a name such as
    // red.
    void applyBase()
    {
        DDiagram d(nullptr);
        DRectangle* r = new DRectangle(QPoint(0, 0), &d, nullptr);
        QFont font(QStringLiteral("Sans"), 9);
        r->MVCModel::setFont(font);
        r->setTextFlag(Qt::TextSingleLine);
        // Setting up the shape may itself mark the diagram as modified; clearing the flag here
        // ties the last check to slotApplyProperties.
        d.setModified(false);
        r->slotApplyProperties(wrap("<font bold=\"5\"/><fontColor name=\"#00ff00\"/><lineColor "
                                    "name=\"red\"/><fillColor name=\"#0000ff\"/>"
                                    "<lineStyle value=\""
            + QString::fromLatin1(FGWPenStyleListBox::getPenStyle(Qt::DotLine)) + "\"/><fillStyle value=\""
            + QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(Qt::SolidPattern))
            + "\"/><name value=\"Customers\"/><Comment value=\"a&#10;b\"/><defaultText value=\"Name\"/>"));
        QCOMPARE(r->getFont().weight(), QFont::Bold);
        QCOMPARE(r->getFont().family(), QString("Sans"));
        QCOMPARE(r->getFont().pointSize(), 9);
        QCOMPARE(r->getPenFont().color(), QColor(0, 255, 0));
        QCOMPARE(r->getPen().color(), QColor(255, 0, 0));
        QCOMPARE(r->getPen().style(), Qt::DotLine);
        QCOMPARE(r->getBrush().color(), QColor(0, 0, 255));
        QCOMPARE(r->getBrush().style(), Qt::SolidPattern);
        QCOMPARE(r->getName(), QString("Customers"));
        QCOMPARE(r->getComment(), QString("a\nb"));
        QCOMPARE(r->getTextField(), 1);
        QVERIFY(d.getModified());
    }

    // Switches arrive as "true"/"false" from the editor and as "1"/"0" in descriptions.
    void applySwitches_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("wrap");
        QTest::addColumn<int>("flags");
        // The starting flag is TextSingleLine. Turning wrap on replaces it with TextWordWrap and
        // turning wrap off restores it, while turning clip off adds TextDontClip.
        const int start = Qt::TextSingleLine;
        QTest::newRow("editor off") << "false"
                                    << "false" << (Qt::TextDontClip | Qt::TextSingleLine);
        // The cast is needed because a value put into a test row must have exactly the type of its
        // column, and a lone enumerator is not an int.
        QTest::newRow("editor on") << "true"
                                   << "true" << int(Qt::TextWordWrap);
        QTest::newRow("description off") << "0"
                                         << "0" << (Qt::TextDontClip | Qt::TextSingleLine);
        QTest::newRow("description on") << "1"
                                        << "1" << int(Qt::TextWordWrap);
        // A value that is neither true/false nor 1/0 leaves both flags as they were.
        QTest::newRow("anything else") << "yes"
                                       << "yes" << start;
        Q_UNUSED(start);
    }
    void applySwitches()
    {
        QFETCH(QString, clip);
        QFETCH(QString, wrap);
        QFETCH(int, flags);
        DDiagram d(nullptr);
        DRectangle* r = new DRectangle(QPoint(0, 0), &d, nullptr);
        r->setTextFlag(Qt::TextSingleLine);
        // The local variable wrap hides the helper of the same name, so the helper has to be
        // called with a leading ::.
        r->slotApplyProperties(::wrap(QString("<clip value=\"%1\"/><wrap value=\"%2\"/>").arg(clip, wrap)));
        QCOMPARE(r->getTextFlag(), flags);
    }

    // Input that fits nothing is passed over element by element: the option name none differs in
    // case from None, a size of -1 is no usable size, and the unknown tag has no reader. None of
    // them stops the others or raises a message.
    void applyEdgeCases()
    {
        DDiagram d(nullptr);
        DRectangle* r = new DRectangle(QPoint(0, 0), &d, nullptr);
        r->setName(QStringLiteral("Kept"));
        r->setTextField(2);
        QFont font(QStringLiteral("Sans"), 9);
        r->MVCModel::setFont(font);
        r->slotApplyProperties(
            wrap("<defaultText value=\"none\"/><font size=\"-1\"/><unknown value=\"x\"/>"));
        QCOMPARE(r->getTextField(), 2);
        QCOMPARE(r->getFont().pointSize(), 9);
        QCOMPARE(r->getName(), QString("Kept"));
        // An element without a value is not the same as no element: the missing attribute reads as
        // an empty text and clears the name.
        r->slotApplyProperties(wrap("<name/>"));
        QCOMPARE(r->getName(), QString());
        // An element that stands twice takes effect twice; the later wins.
        r->slotApplyProperties(wrap("<name value=\"a\"/><name value=\"b\"/>"));
        QCOMPARE(r->getName(), QString("b"));
    }

    // Each level that parses the text reports the failure under its own class name, the base level
    // first, so one bad text gives two boxes. A title shows no box of its own and appears as
    // DRectangle; an arc appears as DLine.
    void rejectedText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        // Without any root element the message has a second line; a root with the wrong name gets
        // only the first.
        const QString noRoot = "Invalid XML format.\nCould not find a document element.\n";
        const QString wrongRoot = "Invalid XML format.\n";
        QTest::newRow("empty rectangle") << "DRectangle"
                                         << "" << QStringList {"DObject", "DRectangle"} << noRoot;
        QTest::newRow("not xml line") << "DLine"
                                      << "<<<" << QStringList {"DObject", "DLine"} << noRoot;
        QTest::newRow("wrong root") << "DRectangle"
                                    << "<property/>" << QStringList {"DObject", "DRectangle"} << wrongRoot;
        // The root name is compared with case, so Properties is refused just like property.
        QTest::newRow("root case") << "DArc"
                                   << "<Properties/>" << QStringList {"DObject", "DLine"} << wrongRoot;
        QTest::newRow("title") << "DTitle"
                               << "" << QStringList {"DObject", "DRectangle"} << noRoot;
    }
    void rejectedText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        DDiagram d(nullptr);
        // The casts give all branches of the conditional one common type; pointers to different
        // shape classes would not convert to each other.
        DObject* o = kind == "DRectangle" ? static_cast<DObject*>(new DRectangle(QPoint(0, 0), &d, nullptr))
            : kind == "DTitle"            ? static_cast<DObject*>(new DTitle(QPoint(0, 0), &d, nullptr))
            : kind == "DLine"             ? static_cast<DObject*>(new DLine(QPoint(0, 0), &d, nullptr))
                                          : static_cast<DObject*>(new DArc(QPoint(0, 0), &d, nullptr));
        o->setName(QStringLiteral("Kept"));
        // Comes after setName, so that a modified flag seen at the end could only have been set by
        // slotApplyProperties.
        d.setModified(false);
        // Must exist before the call below, since the boxes raised during that call are read back
        // from it.
        ModalSeam::ScriptedAnswers answers;
        o->slotApplyProperties(text);
        // Checked before the loop, because requests() is indexed with the positions of titles.
        QCOMPARE(answers.requests().size(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(answers.requests()[i].title, titles[i]);
            QCOMPARE(answers.requests()[i].text, message);
            QCOMPARE(answers.requests()[i].icon, QMessageBox::Warning);
        }
        QVERIFY(!d.getModified());
        QCOMPARE(o->getName(), QString("Kept"));
    }

    // An accepted text marks the diagram as modified even if it holds no element and changes
    // nothing; only a rejected text leaves the flag alone.
    void emptyPropertiesMarksModified()
    {
        DDiagram d(nullptr);
        DRectangle* r = new DRectangle(QPoint(0, 0), &d, nullptr);
        d.setModified(false);
        r->slotApplyProperties(wrap(""));
        QVERIFY(d.getModified());
    }

    // With a width given, the right edge is x + width - 1, so 10 and 100 give 109, and a width of
    // 0 gives 9. Without a width the right edge becomes -1 whatever x is, and the description then
    // shows -1 - 10 + 1 = -10. Height and bottom edge follow the same rule.
    void applyGeometry_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("describedWidth");
        QTest::newRow("all") << "x=\"10\" y=\"20\" width=\"100\" height=\"50\""
                             << QRect(QPoint(10, 20), QPoint(109, 69)) << "100";
        QTest::newRow("no width") << "x=\"10\" y=\"20\" height=\"50\""
                                  << QRect(QPoint(10, 20), QPoint(-1, 69)) << "-10";
        QTest::newRow("zero width") << "x=\"10\" y=\"20\" width=\"0\" height=\"50\""
                                    << QRect(QPoint(10, 20), QPoint(9, 69)) << "0";
        // A missing x or y reads as 0, so the corner goes to (0, 0) and the old position is not
        // kept.
        QTest::newRow("nothing") << "" << QRect(QPoint(0, 0), QPoint(-1, -1)) << "0";
    }
    void applyGeometry()
    {
        QFETCH(QString, attributes);
        QFETCH(QRect, geometry);
        QFETCH(QString, describedWidth);
        DDiagram d(nullptr);
        // Starts at (3, 4), a place no row expects, so an attribute that was wrongly left
        // unchanged would be noticed.
        DRectangle* r = new DRectangle(QPoint(3, 4), &d, nullptr);
        r->slotApplyProperties(wrap("<geometry type=\"rectangle\" " + attributes + "/>"));
        QCOMPARE(r->getGeometry(), geometry);
        QCOMPARE(element(describe(r), "geometry").attribute("width"), describedWidth);
    }

    // The numbers for types and flags are those of lineElements_data. The ends are set to Normal
    // before each row, so a 1 in a type column means that the type was not changed.
    void applyLine_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("beginType");
        QTest::addColumn<int>("beginFlags");
        QTest::addColumn<int>("endType");
        QTest::addColumn<int>("endFlags");
        QTest::addColumn<bool>("beginTruncate");
        QTest::addColumn<bool>("endTruncate");
        QTest::newRow("types") << "<beginType value=\"Normal Solid\"/><endType value=\"Composed\"/>" << 2 << 0
                               << 3 << 0 << false << false;
        // Type names are compared with case, and neither composed nor a missing value matches one,
        // so both ends keep Normal.
        QTest::newRow("unknown type")
            << "<beginType value=\"composed\"/><endType/>" << 1 << 0 << 1 << 0 << false << false;
        // The dependence travels under the other end's name.
        QTest::newRow("endDependence is the begin's")
            << "<endDependence value=\"true\"/>" << 1 << 2 << 1 << 0 << false << false;
        QTest::newRow("beginDependence is the end's")
            << "<beginDependence value=\"1\"/>" << 1 << 0 << 1 << 2 << false << false;
        // Optional sets bit 4 and Many bit 1, giving 5 at each end; unlike dependence, these two
        // belong to the end they are named after.
        QTest::newRow("existence and cardinality")
            << "<beginExistence value=\"Optional\"/><beginCardinality value=\"Many\"/>"
               "<endExistence value=\"Optional\"/><endCardinality value=\"Many\"/>"
            << 1 << 5 << 1 << 5 << false << false;
        QTest::newRow("truncate editor form")
            << "<beginTruncate value=\"true\"/><endTruncate value=\"false\"/>" << 1 << 0 << 1 << 0 << true
            << false;
        QTest::newRow("truncate description form")
            << "<beginTruncate value=\"1\"/><endTruncate value=\"0\"/>" << 1 << 0 << 1 << 0 << true << false;
    }
    void applyLine()
    {
        QFETCH(QString, body);
        QFETCH(int, beginType);
        QFETCH(int, beginFlags);
        QFETCH(int, endType);
        QFETCH(int, endFlags);
        QFETCH(bool, beginTruncate);
        QFETCH(bool, endTruncate);
        DDiagram d(nullptr);
        DLine* l = new DLine(QPoint(0, 0), &d, nullptr);
        l->setArrowType(DLine::eolBegin, DLine::arrowNormal);
        l->setArrowType(DLine::eolEnd, DLine::arrowNormal);
        // The ends are not composed in most rows, yet the flag elements take effect: applying them
        // does not depend on the type.
        l->slotApplyProperties(wrap(body));
        QCOMPARE(l->getArrowType(DLine::eolBegin), beginType);
        QCOMPARE(l->getArrowFlags(DLine::eolBegin), beginFlags);
        QCOMPARE(l->getArrowType(DLine::eolEnd), endType);
        QCOMPARE(l->getArrowFlags(DLine::eolEnd), endFlags);
        QCOMPARE(l->getTruncate(DLine::eolBegin), beginTruncate);
        QCOMPARE(l->getTruncate(DLine::eolEnd), endTruncate);
    }

    // For existence, dependence and cardinality a value other than the one that sets the bit
    // clears it, in contrast to the types, where an unknown name changes nothing. The begin loses
    // 4 to Mandatory, 1 to the empty cardinality and 2 to endDependence, which leaves 0. The end
    // loses only bit 1, since many is not Many, which leaves 6.
    void flagsClearedByOtherValues()
    {
        DDiagram d(nullptr);
        DLine* l = new DLine(QPoint(0, 0), &d, nullptr);
        l->setArrowFlag(DLine::eolBegin, DLine::enumArrowFlags(7));
        l->setArrowFlag(DLine::eolEnd, DLine::enumArrowFlags(7));
        l->slotApplyProperties(wrap("<beginExistence value=\"Mandatory\"/><beginCardinality/>"
                                    "<endDependence value=\"false\"/><endCardinality value=\"many\"/>"));
        QCOMPARE(l->getArrowFlags(DLine::eolBegin), 0);
        QCOMPARE(l->getArrowFlags(DLine::eolEnd), 6);
    }

    // A type element publishes the description as it stands at that moment.
    void typeThenCardinalitySyncsBetween()
    {
        DDiagram d(nullptr);
        DLine* l = new DLine(QPoint(0, 0), &d, nullptr);
        // Has to be connected before the text is applied, or the signal would be missed.
        QSignalSpy spy(l, &DObject::signalSync);
        l->slotApplyProperties(wrap("<beginType value=\"Composed\"/><beginCardinality value=\"Many\"/>"));
        // One signal for two elements: the type sends it, the cardinality does not.
        QCOMPARE(spy.size(), 1);
        const QString synced = spy[0][0].toString();
        QCOMPARE(element(synced, "beginType").attribute("value"), QString("Composed"));
        // The text sent still says One, as the cardinality element comes after the type and has
        // not been read at that moment. The shape itself ends with bit 1 set, as the last check
        // shows.
        QCOMPARE(element(synced, "beginCardinality").attribute("value"), QString("One"));
        QCOMPARE(l->getArrowFlags(DLine::eolBegin), 1);
    }

    // Describing and storing are separate: the flag is kept while the end is Normal, only its
    // element is left out, and it comes back once the end is composed. A user who switches the
    // type to and fro therefore does not lose the setting.
    void flagKeptWhileNotComposed()
    {
        DDiagram d(nullptr);
        DLine* l = new DLine(QPoint(0, 0), &d, nullptr);
        l->setArrowType(DLine::eolBegin, DLine::arrowNormal);
        l->slotApplyProperties(wrap("<beginCardinality value=\"Many\"/>"));
        QCOMPARE(l->getArrowFlags(DLine::eolBegin), 1);
        QVERIFY(element(describe(l), "beginCardinality").isNull());
        l->setArrowType(DLine::eolBegin, DLine::arrowComposed);
        QCOMPARE(element(describe(l), "beginCardinality").attribute("value"), QString("Many"));
    }

    void titleAndImageApply()
    {
        DDiagram d(nullptr);
        DTitle* t = new DTitle(QPoint(0, 0), &d, nullptr);
        // Geometry stands last here although a description writes it before the roundness;
        // elements of different levels may come in any order.
        t->slotApplyProperties(wrap("<Xround value=\"40\"/><Yround value=\"25\"/>"
                                    "<geometry x=\"1\" y=\"2\" width=\"30\" height=\"40\"/>"));
        QCOMPARE(t->getRoundX(), 40);
        QCOMPARE(t->getRoundY(), 25);
        QCOMPARE(t->getGeometry(), QRect(1, 2, 30, 40));
        DImage* i = new DImage(QPoint(0, 0), &d, nullptr);
        i->slotApplyProperties(wrap("<placementType value=\"Normal\"/>"));
        QCOMPARE(i->getImagePlacement(), DImage::placementNormal);
        // The name differs in case from Tiled, so the placement stays Normal.
        i->slotApplyProperties(wrap("<placementType value=\"tiled\"/>"));
        QCOMPARE(i->getImagePlacement(), DImage::placementNormal);
        i->slotApplyProperties(wrap("<placementType value=\"Tiled\"/>"));
        QCOMPARE(i->getImagePlacement(), DImage::placementTiled);
    }

    // An unchanged description applies back unchanged, whichever form its switches take.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editorForm");
        // Seven kinds in two forms give fourteen rows, each named after its kind and form.
        for (const char* kind : {"DRectangle", "DEllipse", "DText", "DTitle", "DImage", "DLine", "DArc"}) {
            QTest::addRow("%s, description form", kind) << QString(kind) << false;
            QTest::addRow("%s, editor form", kind) << QString(kind) << true;
        }
    }
    void roundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editorForm);
        DDiagram d(nullptr);
        DObject* o = nullptr;
        if (kind == "DRectangle")
            o = new DRectangle(QPoint(5, 6), &d, nullptr);
        else if (kind == "DEllipse")
            o = new DEllipse(QPoint(5, 6), &d, nullptr);
        else if (kind == "DText")
            o = new DText(QPoint(5, 6), &d, nullptr);
        else if (kind == "DTitle")
            o = new DTitle(QPoint(5, 6), &d, nullptr);
        else if (kind == "DImage")
            o = new DImage(QPoint(5, 6), &d, nullptr);
        else if (kind == "DLine")
            o = new DLine(QPoint(5, 6), &d, nullptr);
        else
            o = new DArc(QPoint(5, 6), &d, nullptr);
        o->setName(QStringLiteral("Thing"));
        // XML turns a raw line break or tab inside an attribute into a blank when it is read, so
        // this text returns intact only if both are written as character references.
        o->setComment(QStringLiteral("two\nlines\tand a tab"));
        // These flags give wrap 1 and clip 0, so both states of a switch make the journey.
        o->setTextFlag(Qt::TextWordWrap | Qt::TextDontClip);
        // The casts stand one after another, not as alternatives, so a shape that is both a
        // DRectangle and a DTitle gets a box and a roundness.
        if (DRectangle* r = qobject_cast<DRectangle*>(o))
            r->setGeometry(QRect(5, 6, 80, 40));
        if (DTitle* t = qobject_cast<DTitle*>(o))
            t->setRoundness(15, 35);
        if (DLine* l = qobject_cast<DLine*>(o)) {
            // Both ends must be composed, since otherwise their flags would not be in the
            // description and the trip would not test them.
            l->setArrowType(DLine::eolBegin, DLine::arrowComposed);
            l->setArrowType(DLine::eolEnd, DLine::arrowComposed);
            // 6 is Optional with dependence and One, 3 is Mandatory with dependence and Many, so
            // existence and cardinality differ between the ends and an exchange of the two would
            // show.
            l->setArrowFlag(DLine::eolBegin, DLine::enumArrowFlags(6));
            l->setArrowFlag(DLine::eolEnd, DLine::enumArrowFlags(3));
            l->setTruncate(DLine::eolBegin, true);
        }
        const QString before = describe(o);
        o->slotApplyProperties(editorForm ? asEditorSends(before) : before);
        // Comparing the whole text covers every element of the kind at once, also those the test
        // never set. In the editor form it shows as well that true and false are turned back into
        // 1 and 0.
        QCOMPARE(describe(o), before);
        // Two equal texts could both lack a value, so the flags and the truncation are also read
        // from the line itself.
        if (DLine* l = qobject_cast<DLine*>(o)) {
            QCOMPARE(l->getArrowFlags(DLine::eolBegin), 6);
            QCOMPARE(l->getArrowFlags(DLine::eolEnd), 3);
            QVERIFY(l->getTruncate(DLine::eolBegin));
            QVERIFY(!l->getTruncate(DLine::eolEnd));
        }
    }
};

VT_TEST_MAIN(TestProperties)
#include "tst_properties.moc"
