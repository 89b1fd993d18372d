// The program's pictures and its registry of named images: every picture the main window, its
// docks and dialogs load by name is in the resource bundle at its size; icon pairs look different
// when disabled; the help-text images are registered under their names and rich text shows them.
// With VT_PICTURE_SHEET=<file.png> the contact sheet of all pictures is written there for people
// to look at.
#include "VTImageRegistry.h"
#include "VtTest.h"

#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>

namespace {

// Pictures loaded as a pair, normal and "_inactive" (the drawing tools, the actions' icons).
const char* const pairStems[] = {
    "Arrow", "Text", "Title", "Line", "Arc", "Rectangle", "Image", "Ellipse", "Table", "TableDerived", "View",
    "Reference", "Inherit", "Rule_pm_", "Domain_pm_", "Sequence", "Procedure", "Function", "Trigger", "Entity",
    "Relationship", "Association", "AssociationLink", "InheritanceLink", "Rule_lm_", "Domain_lm_", "DataItem",
    "Save", "Print", "Properties", "Undo", "Redo", "Cut", "Copy", "Paste", "SelectAll", "SelectNone", "Indent",
    "Unindent", "InsertFileComment", "InsertStatementComment", "Delete", "Find", "FindNext", "Replace", "ZoomIn",
    "ZoomOut", "AlignLeft", "AlignHCenter", "AlignRight", "AlignTop", "AlignVCenter", "AlignBottom",
    "ObjAlignLeft", "ObjAlignHCenter", "ObjAlignRight", "ObjAlignTop", "ObjAlignVCenter", "ObjAlignBottom",
    "ToFront", "ToBack", "ModelProperties", "ShowDependencies", "ModelCheck", "PhysicalModel", "LogicalModel",
    "DatabaseCreate", "DatabaseReverse", "ImportData", "Run", "ExecuteToFile", "Stop", "RunNP", "RunAll", "Commit",
    "Rollback", "Database", "Column", "Index", "PrimaryKey", "ForeignKey", "ID", "ProcedureColumn", "DataType",
    "FontColor", "LineColor", "FillColor",
};

// Pictures loaded alone: the one-file icons, tree rows, pages, dialogs and the splash screen.
const char* const singleFiles[] = {
    "File16x16", "FileOpen16x16", "ODBC16x16", "Save16x16_active", "Diagram16x16", "Connected16x16",
    "Disconnected16x16", "CabinetOpen16x16", "CabinetClosed16x16", "FolderOpenConnected16x16",
    "FolderOpenNotConnected16x16", "FolderClosedConnected16x16", "FolderClosedNotConnected16x16",
    "Information16x16", "Expand16x16", "Draw16x16", "CheckAll16x16", "CheckNone16x16", "UniqueKey16x16",
    "PrimaryForeignKey16x16", "PrimaryUniqueKey16x16", "UniqueForeignKey16x16", "RowNew16x16", "Inf32x32",
    "Project32x32", "LogicalModel32x32", "PhysicalModel32x32", "Diagram32x32", "SQLEditor32x32",
    "Disconnected48x48", "LogicalModel48x48", "SQLEditor48x48", "Diagram48x48", "PhysicalModel48x48",
    "Project48x48", "Vantorel48x48", "VantorelSplash",
};

// Gives the size a picture must have, read from its name alone. The special sizes are tested first
// because those names also contain "16x16" and would otherwise get 16 by 16 from the loop below.
// The prefix tests cover the "_inactive" partner too: "Properties16x16_inactive" gives 22 by 22.
QSize expectedSize(const QString& name)
{
    if (name.startsWith(QLatin1String("Properties16x16")) || name.startsWith(QLatin1String("ModelProperties16x16")))
        return QSize(22, 22);
    if (name.startsWith(QLatin1String("ShowDependencies16x16")))
        return QSize(18, 18);
    // arg() replaces both "%1" marks, so 32 makes "32x32", and "Project48x48" passes the first two
    // rounds and returns 48 by 48.
    for (int n : {16, 32, 48})
        if (name.contains(QStringLiteral("%1x%1").arg(n)))
            return QSize(n, n);
    // A default QSize is invalid, and picturesResolve() takes that as the sign to check a minimum
    // size instead of an exact one.
    return QSize(); // the splash screen: any size that holds its messages
}

// Expects the name without folder or extension but with its size and state: "Undo16x16_inactive"
// becomes ":/Undo16x16_inactive.png".
QString resource(const QString& name)
{
    return QStringLiteral(":/") + name + QStringLiteral(".png");
}

// The icon as the main window builds it: normal and disabled picture, state off.
QIcon pairIcon(const QString& stem)
{
    QIcon icon;
    icon.addPixmap(QPixmap(resource(stem + QLatin1String("16x16"))), QIcon::Normal, QIcon::Off);
    // Without a picture of its own for Disabled, QIcon would derive a greyed one from the normal
    // picture, and the "_inactive" file would never be seen.
    icon.addPixmap(QPixmap(resource(stem + QLatin1String("16x16_inactive"))), QIcon::Disabled, QIcon::Off);
    return icon;
}

// One pixel format for comparing pictures: a pixmap holds its picture premultiplied.
QImage argb(const QImage& image)
{
    // QImage's comparison treats images of different formats as unequal, so both sides have to
    // pass through here. Premultiplying also clears the colour of fully transparent pixels, so
    // colours hidden there cannot make two pictures differ.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// `picture` as drawn over a plain background.
QImage over(const QColor& background, const QImage& picture)
{
    QImage image(picture.size(), QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels. Filling it with an opaque colour also makes the
    // result opaque, which suits contains(), where alpha is not compared.
    image.fill(background);
    QPainter painter(&image);
    painter.drawImage(0, 0, picture);
    return image;
}

// True when `needle` appears somewhere in `haystack`, pixel for pixel (within a small tolerance).
bool contains(const QImage& haystack, const QImage& needle)
{
    const QImage h = argb(haystack);
    const QImage n = argb(needle);
    for (int y = 0; y + n.height() <= h.height(); ++y)
        for (int x = 0; x + n.width() <= h.width(); ++x) {
            // The flag stands in both inner loop conditions, so the first differing pixel ends the
            // work for this position. Without that the search would compare the full needle at
            // each offset.
            bool same = true;
            for (int j = 0; same && j < n.height(); ++j)
                for (int i = 0; same && i < n.width(); ++i) {
                    const QRgb a = h.pixel(x + i, y + j);
                    const QRgb b = n.pixel(i, j);
                    // The tolerance holds for each colour channel separately: 200 against 204
                    // still matches, 200 against 205 does not.
                    same = qAbs(qRed(a) - qRed(b)) <= 4 && qAbs(qGreen(a) - qGreen(b)) <= 4
                        && qAbs(qBlue(a) - qBlue(b)) <= 4;
                }
            if (same)
                return true;
        }
    return false;
}

// Lays out the HTML without a page width and paints it into an image just large enough for it. The
// base address is set before the text, so relative image names are resolved against it when the
// document is laid out.
QImage renderDocument(const QString& html, const QUrl& base = QUrl())
{
    QTextDocument document;
    document.setBaseUrl(base);
    document.setHtml(html);
    QImage image(document.size().toSize(), QImage::Format_ARGB32);
    // drawContents() paints no page background of its own. The white here has to stay the same as
    // the background richTextShowsRegisteredImage() gives to over(), or the blended edges of a
    // picture would no longer match.
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    return image;
}

// The resource file that a help-text name shows: the 16 named in the table, else the 16x16 picture
// whose stem, written in lower case, is the name without "FGW".
QString helpImageFile(const QString& name)
{
    static const QHash<QString, QString> named = {
        {"FGWnew", "File"},
        {"FGWopen", "FileOpen"},
        {"FGWdel", "Delete"},
        {"FGWpmrule", "Rule_pm_"},
        {"FGWpmdomain", "Domain_pm_"},
        {"FGWlmrule", "Rule_lm_"},
        {"FGWlmdomain", "Domain_lm_"},
        {"FGWmodelvalidate", "ModelCheck"},
        {"FGWcreatelogicalmodel", "LogicalModel"},
        {"FGWcreatephysicalmodel", "PhysicalModel"},
        {"FGWexecute", "Run"},
        {"FGWexecuteToFile", "ExecuteToFile"},
        {"FGWexecuteNP", "RunNP"},
        {"FGWexecuteALL", "RunAll"},
        {"FGWschema", "Database"},
        {"FGWspecialcolumn", "ID"},
    };
    // The table goes first because its names cannot be derived from a file name: "FGWschema" gives
    // ":/Database16x16.png", while the search below would look for a stem "schema".
    if (named.contains(name))
        return resource(named.value(name) + QLatin1String("16x16"));
    // The pattern ends in "16x16.png", so "_inactive" and "_active" pictures are left out and only
    // the normal picture can match.
    const QStringList files = QDir(QStringLiteral(":/")).entryList({QStringLiteral("*16x16.png")}, QDir::Files);
    // chopped(9) removes "16x16.png" and mid(3) removes "FGW": "AlignLeft16x16.png" becomes
    // "alignleft", which equals the rest of "FGWalignleft". Only the file side is lowered, so a
    // name with capitals after the prefix, such as "FGWexecuteToFile", has to be in the table.
    for (const QString& file : files)
        if (file.chopped(9).toLower() == name.mid(3))
            return QStringLiteral(":/") + file;
    // An empty result means that no file belongs to the name; helpImagesRegistered() reports that
    // as a failure.
    return QString();
}

// "FGWview" and "FGWprocedure" each stand here twice, which is why helpImagesRegistered() expects
// 87 entries but 85 distinct names. Both numbers there must follow a change to this list.
const QStringList helpImageNames = {
    "FGWnew", "FGWopen", "FGWsave", "FGWprint", "FGWproperties", "FGWcut", "FGWcopy", "FGWpaste", "FGWdel",
    "FGWundo", "FGWredo", "FGWdelete", "FGWselectall", "FGWselectnone", "FGWfind", "FGWindent", "FGWunindent",
    "FGWinsertfilecomment", "FGWinsertstatementcomment", "FGWzoomin", "FGWzoomout", "FGWalignleft",
    "FGWalignhcenter", "FGWalignright", "FGWaligntop", "FGWalignvcenter", "FGWalignbottom", "FGWtofront",
    "FGWtoback", "FGWobjalignleft", "FGWobjalignhcenter", "FGWobjalignright", "FGWobjaligntop",
    "FGWobjalignvcenter", "FGWobjalignbottom", "FGWarrow", "FGWtext", "FGWtitle", "FGWline", "FGWarc",
    "FGWrectangle", "FGWellipse", "FGWimage", "FGWtablederived", "FGWview", "FGWinherit", "FGWreference",
    "FGWpmrule", "FGWpmdomain", "FGWsequence", "FGWprocedure", "FGWfunction", "FGWtrigger", "FGWentity",
    "FGWrelationship", "FGWassociation", "FGWassociationlink", "FGWinheritancelink", "FGWlmrule", "FGWlmdomain",
    "FGWdataitem", "FGWmodelproperties", "FGWshowdependencies", "FGWmodelvalidate", "FGWcreatelogicalmodel",
    "FGWcreatephysicalmodel", "FGWdatabasecreate", "FGWdatabasereverse", "FGWexecute", "FGWexecuteToFile",
    "FGWstop", "FGWexecuteNP", "FGWexecuteALL", "FGWcommit", "FGWrollback", "FGWschema", "FGWtable", "FGWview",
    "FGWcolumn", "FGWindex", "FGWprimarykey", "FGWforeignkey", "FGWspecialcolumn", "FGWprocedure",
    "FGWprocedurecolumn", "FGWdatatype", "FGWodbc",
};

// All pictures of the bundle: the small ones three times enlarged (normal, and inactive where
// there is one), then at their own size on a light and on a dark background, with their names.
QImage contactSheet()
{
    QStringList files = QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    // Inactive pictures get no cell of their own; each is looked up again from its normal partner
    // and drawn beside it.
    files.removeIf([](const QString& f) { return f.contains(QLatin1String("_inactive")); });
    const int cellW = 200;
    const int cellH = 90;
    const int columns = 7;
    // Rounds up so that a partly filled last row gets its space: 15 files need (15 + 6) / 7 = 3
    // rows. With no files the height is 0 and the sheet is a null image, which
    // contactSheetRenders() rejects.
    const int rows = (int(files.size()) + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32);
    sheet.fill(QColor(0xef, 0xf0, 0xf1));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        // Cells fill row by row, with a margin of 4 pixels: file 9 lies in column 2 of row 1, so
        // its corner is at (404, 94).
        const QPoint at((i % columns) * cellW + 4, (i / columns) * cellH + 4);
        const QImage normal(QStringLiteral(":/") + files.at(i));
        // chopped(4) takes off ".png" before the suffix is added. Where no such file exists the
        // image stays null and is skipped below.
        const QImage inactive(QStringLiteral(":/") + files.at(i).chopped(4) + QLatin1String("_inactive.png"));
        if (normal.width() > 48) { // the splash screen, made small
            // The picture is fitted into 192 by 70 with its proportions kept; one of 600 by 400
            // would be drawn at 105 by 70. The rest of the height is left for the file name.
            painter.drawImage(QRect(at, normal.size().scaled(cellW - 8, cellH - 20, Qt::KeepAspectRatio)), normal);
        } else {
            // Widths up to 22 are tripled, so 16 becomes 48 and 22 becomes 66; pictures of 32 and
            // 48 keep their size.
            const QSize big = normal.size() * (normal.width() <= 22 ? 3 : 1);
            painter.drawImage(QRect(at, big), normal);
            if (!inactive.isNull())
                painter.drawImage(QRect(at + QPoint(big.width() + 4, 0), big), inactive);
            // The place of the inactive picture is kept free even when there is none, so the
            // own-size samples of equally large pictures line up. For a 16-pixel picture they
            // start 2 * 48 + 10 = 106 pixels to the right.
            const QPoint small = at + QPoint(2 * big.width() + 10, 0);
            painter.drawImage(small, normal);
            // The dark patch has to be painted before the second copy, whose transparent parts
            // then show it.
            painter.fillRect(QRect(small + QPoint(0, normal.height() + 2), normal.size()), QColor(0x31, 0x36, 0x3b));
            painter.drawImage(small + QPoint(0, normal.height() + 2), normal);
        }
        // drawText() takes the baseline, not the top, of the text, so the name sits 80 pixels
        // below the cell's inner corner.
        painter.drawText(at + QPoint(0, cellH - 10), files.at(i));
    }
    return sheet;
}

} // namespace

// Qt Test runs the slots in the order of declaration, after initTestCase(), and each "_data" slot
// supplies the rows for the slot of the same name. The tests share one image registry, so what one
// registers is still there for those after it.
class TestVTPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesResolve_data();
    void picturesResolve();
    void iconPairsDiffer_data();
    void iconPairsDiffer();
    void saveHasActivePicture();
    void helpImagesRegistered();
    void helpImageEdgeCases();
    void registeringAgainReplaces();
    void richTextShowsRegisteredImage_data();
    void richTextShowsRegisteredImage();
    void labelShowsRegisteredImage();
    void contactSheetRenders();
};

// Fills the registry before the first test, since the help-image, rich-text and label tests read
// names from it without registering them.
void TestVTPictures::initTestCase()
{
    VTImageRegistry::doRegisterHelpImages();
}

void TestVTPictures::picturesResolve_data()
{
    QTest::addColumn<QString>("name");
    // Each stem gives two rows, for example "Undo16x16" and "Undo16x16_inactive", so a failure
    // names the exact file. The names in singleFiles already carry their size and are used
    // unchanged.
    for (const char* stem : pairStems) {
        const QString name = QLatin1String(stem) + QLatin1String("16x16");
        QTest::newRow(qPrintable(name)) << name;
        QTest::newRow(qPrintable(name + QLatin1String("_inactive"))) << name + QLatin1String("_inactive");
    }
    for (const char* name : singleFiles)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestVTPictures::picturesResolve()
{
    QFETCH(QString, name);
    const QPixmap picture(resource(name));
    QVERIFY2(!picture.isNull(), qPrintable(resource(name)));
    const QSize size = expectedSize(name);
    // Only a name without a size in it reaches the else branch, where the picture must be at least
    // 300 by 200.
    if (size.isValid())
        QCOMPARE(picture.size(), size);
    else
        QVERIFY(picture.width() >= 300 && picture.height() >= 200);
    // Something is drawn, at least a line's worth: not a blank square.
    const QImage image = argb(picture.toImage());
    // Counts pixels with an alpha above 40 of 255, so faint remains do not pass as a drawing. The
    // count must reach the picture's width: 16 pixels for a 16 by 16 icon.
    int seen = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen += qAlpha(image.pixel(x, y)) > 40;
    QVERIFY2(seen >= image.width(), qPrintable(name));
}

void TestVTPictures::iconPairsDiffer_data()
{
    QTest::addColumn<QString>("stem");
    for (const char* stem : pairStems)
        QTest::newRow(stem) << QString::fromLatin1(stem);
}

void TestVTPictures::iconPairsDiffer()
{
    QFETCH(QString, stem);
    const QIcon icon = pairIcon(stem);
    // The icon is asked for its picture's own size. Asking for 16 would make QIcon scale the
    // 22-pixel "Properties" picture down, and the comparison with the file would fail.
    const QSize size = expectedSize(stem + QLatin1String("16x16"));
    const QImage normal = argb(icon.pixmap(size, QIcon::Normal).toImage());
    const QImage disabled = argb(icon.pixmap(size, QIcon::Disabled).toImage());
    // These two comparisons show that each mode returns its own file, not a picture derived by
    // QIcon. They would also pass if both files held the same drawing, which is what the last
    // check rules out.
    QCOMPARE(normal, argb(QImage(resource(stem + QLatin1String("16x16")))));
    QCOMPARE(disabled, argb(QImage(resource(stem + QLatin1String("16x16_inactive")))));
    QVERIFY(normal != disabled);
}

void TestVTPictures::saveHasActivePicture()
{
    QIcon icon = pairIcon(QStringLiteral("Save"));
    // QIcon falls back to the normal picture when the Active mode has none, so without this line
    // both requests would give the same image.
    icon.addPixmap(QPixmap(resource(QStringLiteral("Save16x16_active"))), QIcon::Active, QIcon::Off);
    const QImage normal = argb(icon.pixmap(16, QIcon::Normal).toImage());
    const QImage active = argb(icon.pixmap(16, QIcon::Active).toImage());
    QCOMPARE(active, argb(QImage(resource(QStringLiteral("Save16x16_active")))));
    QVERIFY(active != normal);
}

void TestVTPictures::helpImagesRegistered()
{
    QCOMPARE(helpImageNames.size(), 87);
    QStringList distinct = helpImageNames;
    distinct.removeDuplicates();
    QCOMPARE(distinct.size(), 85);
    for (const QString& name : distinct) {
        QVERIFY2(VTImageRegistry::getContains(name), qPrintable(name));
        const QString file = helpImageFile(name);
        QVERIFY2(!file.isEmpty(), qPrintable(name));
        const QImage expected = argb(QImage(file));
        QVERIFY2(!expected.isNull(), qPrintable(file));
        // Compares pixels as well as the name, so a name registered with the wrong picture fails,
        // and the message shows both the name and the expected file.
        QVERIFY2(argb(VTImageRegistry::getPixmap(name).toImage()) == expected, qPrintable(name + " " + file));
    }
    // The opposite direction: no further "FGW" name may be registered than those listed. Names
    // without that prefix are ignored, so other entries in the registry do no harm.
    for (const QString& name : VTImageRegistry::getNames())
        QVERIFY2(!name.startsWith(QLatin1String("FGW")) || distinct.contains(name), qPrintable(name));
}

void TestVTPictures::helpImageEdgeCases()
{
    const auto image = [](const char* name) { return argb(VTImageRegistry::getPixmap(QLatin1String(name)).toImage()); };
    QCOMPARE(image("FGWschema"), argb(QImage(QStringLiteral(":/Database16x16.png"))));
    // Two separate names for one picture: "FGWdel" gets there through the table in
    // helpImageFile(), "FGWdelete" through its lowered stem.
    QCOMPARE(image("FGWdel"), image("FGWdelete"));
    QCOMPARE(image("FGWview"), argb(QImage(QStringLiteral(":/View16x16.png"))));
    QVERIFY(VTImageRegistry::getContains(QStringLiteral("FGWundo")));
    QVERIFY(VTImageRegistry::getContains(QStringLiteral("FGWredo")));
    QVERIFY(VTImageRegistry::getContains(QStringLiteral("FGWexecuteToFile")));
    // Names are case-sensitive: the spelling with capitals on the line above is registered, the
    // lower-case one is not.
    QVERIFY(!VTImageRegistry::getContains(QStringLiteral("FGWexecutetofile")));
    QCOMPARE(image("FGWproperties").size(), QSize(22, 22));
    QCOMPARE(image("FGWshowdependencies").size(), QSize(18, 18));
    // An unknown name gives a null pixmap, with no substitute picture.
    QVERIFY(VTImageRegistry::getPixmap(QStringLiteral("FGWnothing")).isNull());
}

void TestVTPictures::registeringAgainReplaces()
{
    // The expected growth by one holds only while "VTtestpicture" is not yet registered, so no
    // earlier test may use that name. The entry stays in the registry afterwards.
    const int before = VTImageRegistry::getNames().size();
    VTImageRegistry::setPixmap(QStringLiteral("VTtestpicture"), QPixmap(QStringLiteral(":/Table16x16.png")));
    VTImageRegistry::setPixmap(QStringLiteral("VTtestpicture"), QPixmap(QStringLiteral(":/Entity16x16.png")));
    QCOMPARE(VTImageRegistry::getNames().size(), before + 1);
    QCOMPARE(argb(VTImageRegistry::getPixmap(QStringLiteral("VTtestpicture")).toImage()),
             argb(QImage(QStringLiteral(":/Entity16x16.png"))));
    // Registering the help images again leaves one entry per name.
    VTImageRegistry::doRegisterHelpImages();
    QCOMPARE(VTImageRegistry::getNames().size(), before + 1);
}

void TestVTPictures::richTextShowsRegisteredImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QUrl>("base");
    QTest::newRow("schema") << "FGWschema" << ":/Database16x16.png" << QUrl();
    QTest::newRow("align left") << "FGWalignleft" << ":/AlignLeft16x16.png" << QUrl();
    // With this base the relative source "FGWtrigger" resolves to a file address in the temporary
    // folder, and the registered picture must be shown all the same. Only the address of page.html
    // is used; the test does not create the file.
    QTest::newRow("document with a base") << "FGWtrigger" << ":/Trigger16x16.png"
                                          << QUrl::fromLocalFile(QDir::tempPath() + QLatin1String("/page.html"));
}

void TestVTPictures::richTextShowsRegisteredImage()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QUrl, base);
    const QImage expected = over(Qt::white, QImage(file));
    const QString tip = QStringLiteral("<img src=\"%1\"/> align text to the left").arg(name);
    QVERIFY(contains(renderDocument(tip, base), expected));
    // Control: without the image element the picture is not there.
    QVERIFY(!contains(renderDocument(QStringLiteral("align text to the left"), base), expected));
}

void TestVTPictures::labelShowsRegisteredImage()
{
    QLabel label(QStringLiteral("<img src=\"FGWschema\"/> Return a list of available schemas."));
    label.setTextFormat(Qt::RichText);
    // No layout gives this label a size, so it is fitted to its content before it is grabbed.
    label.adjustSize();
    const QImage shown = label.grab().toImage();
    // The label's background is not fixed by the test, so it is read from the corner pixel, which
    // must be free of text and picture. The expected image is then blended over that same colour.
    const QColor background = shown.pixelColor(0, 0);
    QVERIFY(contains(shown, over(background, QImage(QStringLiteral(":/Database16x16.png")))));
}

void TestVTPictures::contactSheetRenders()
{
    const QImage sheet = contactSheet();
    QVERIFY(!sheet.isNull());
    const QString out = qEnvironmentVariable("VT_PICTURE_SHEET");
    // Without the variable the sheet is still drawn and checked, but no file is written. QImage
    // picks the format from the file name's extension, and an unwritable path fails the test.
    if (!out.isEmpty())
        QVERIFY(sheet.save(out));
}

// The .moc file is included after this because the class with Q_OBJECT is declared in a source
// file, not in a header.
VT_TEST_MAIN(TestVTPictures)
#include "tst_vtpictures.moc"
