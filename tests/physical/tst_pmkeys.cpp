// Keys, column pairs, reference lines and inheritance lines: kind changes with their lines,
// deletion cascades, flip, self-references, renames, the key script texts, the file with its older
// form and the clipboard, the rules at every level and the painted lines.
#include "DHandle.h"
#include "ExceptionHandler.h"
#include "ModalSeam.h"
#include "PMFixture.h"
#include "PMInherit.h"
#include "RecordingPaintDevice.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QPainter>
#include <QTemporaryDir>

using namespace pmfixture;

namespace {

// Two tables with primary, unique and foreign keys: order lines refer to orders.
struct Shop
{
    // The three pointers below are plain pointers to objects made in this model. They aren't
    // cleared when a test deletes what they point to, so a test that deletes the line or a table
    // must not use that member again; deleteCascades watches through a QPointer instead.
    TSModel model;
    PMTableNormal* orders = nullptr;
    PMTableNormal* lines = nullptr;
    PMReference* line = nullptr;

    // Builds the tables and columns first and the keys and the line after them, since keys and
    // pairs name their columns by text. In the calls to key(), the number is the kind: 1 gives a
    // primary key and 2 a unique one.
    Shop()
    {
        model.setName("shop");
        orders = table(model, "orders", QRect(10, 10, 140, 100));
        column(orders, "id")->setMandatory(true);
        column(orders, "code", "CHAR", "8");
        key(orders, "orders_pk", 1, {"id"});
        key(orders, "orders_uk", 2, {"code"});
        lines = table(model, "order_lines", QRect(300, 10, 140, 100));
        column(lines, "line_id")->setMandatory(true);
        column(lines, "order_id");
        key(lines, "order_lines_pk", 1, {"line_id"});
        // A pair is written child column first, so this one reads "order_id -> id": order_lines
        // holds the foreign key and orders is the parent.
        line = reference(model, lines, orders, "lines_orders", {{"order_id", "id"}});
    }
};

// Gives the names of the key's pairs in the key's own order. A name reads "child -> parent"; a
// pair without a parent column keeps the arrow and the space after it, as in "id -> ".
QStringList pairTexts(PMKey* key)
{
    QStringList texts;
    for (MVCModel* pair : key->getRefExpressionColumns())
        texts << pair->getName();
    return texts;
}

// The findings as "severity|message|class:name" of the path's last item.
QStringList validateModel(TSModel& model, int level)
{
    // The list is emptied before the level's rules are fetched, so that a second call on the same
    // model, as foreignColumnsCarried makes, starts from the same state as the first.
    model.doClearValidationList();
    model.getValidations(MVCModel::enumValidationLevels(level));
    QStringList found;
    QObject::connect(&model, &MVCModel::signalMessageValidate, &model,
        [&found](FGWObjectPathList path, const QString& severity, const QString& text) {
            found << severity + QLatin1Char('|') + text + QLatin1Char('|') + path.last().getClassName()
                    + QLatin1Char(':') + path.last().getName();
        });
    // Children that are neither tables nor lines are passed over, so the result holds no findings
    // from runs of their own.
    for (MVCModel* object : model.getChildren()) {
        if (!object->inherits("PMTableBase") && !object->inherits("DLine"))
            continue;
        // Each object gets a fresh path that starts with itself. A finding on the object itself
        // then ends in its own class and name, while one on a key or pair ends in that key or
        // pair.
        FGWObjectPathList path;
        path.append(FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, static_cast<const QObject*>(object),
            QString::fromLatin1(object->metaObject()->className()), object->getName(), 0));
        object->doValidate(FGWObjectPathItem::valueTypeValidate, path);
    }
    // The lambda writes to the local list by reference and its connection would last as long as
    // the model, so it has to go before the function returns. The null method removes what this
    // signal has connected to the model as receiver; connections with another receiver stay.
    QObject::disconnect(&model, &MVCModel::signalMessageValidate, &model, nullptr);
    return found;
}

// A reference line drawn in the editor from `child` to `parent`: its Begin end dropped on the
// child table, which gives the line its key (the table's proxy), then its End end on the parent,
// and the column pairs entered in the key's dialog.
PMReference* drawnReference(
    TSModel& model, PMTableBase* child, PMTableBase* parent, const QString& name, const QList<QPair<QString, QString>>& pairs)
{
    // Follows the steps of the mouse in order: place and glue the Begin end, take the key from the
    // child table, then place and glue the End end, and enter the pairs last.
    PMReference* line = model.getNewReference(QPoint(0, 0));
    line->doLoadDefaults();
    line->setName(name);
    DHandle* begin = line->getHandleBegin();
    DHandle* end = line->getHandleEnd();
    // moveHandleBy takes a distance, so the handle's present point is subtracted from the target.
    // A handle at (0, 0) and a table centred on (369, 59) give a move of (369, 59).
    line->moveHandleBy(begin, child->boundingRect().center() - begin->getPoint());
    child->glue(begin);
    // The link between key and line is entered on both sides: the key uses the line and the line
    // is used by the key. One side alone would leave the other object without a way back.
    MVCModel* proxy = child->getProxyUses(line);
    proxy->doUsesAdd(line);
    line->doUsedByAdd(proxy);
    line->moveHandleBy(end, parent->boundingRect().center() - end->getPoint());
    parent->glue(end);
    auto* key = static_cast<PMKey*>(proxy);
    for (const auto& pair : pairs) {
        // Both names are set before doPostLoad, which looks up the columns by name and links the
        // pair to those it finds.
        PMRefExpression* p = key->getNewRefExpression();
        p->setChildColumn(pair.first);
        p->setParentColumn(pair.second);
        p->doPostLoad(false);
    }
    key->setForeign(true);
    return line;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot ending in _data only
// supplies the rows for the test of the same name. Every test builds its own model, so none relies
// on what an earlier one left behind.
class TestPMKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void changeKeyType();
    void deleteCascades();
    void flipTwice();
    void selfReference();
    void pairsFollowRenames();
    void keySql();
    void keySqlLoopEnds();
    void fileRoundTrip();
    void keyElement();
    void oldFormatUpgrades();
    void upgradeReportsDroppedOptions();
    void selectionCopyWritesLineOnce();
    void validationLevels_data();
    void validationLevels();
    void foreignColumnsCarried_data();
    void foreignColumnsCarried();
    void keyNamesAcrossModel_data();
    void keyNamesAcrossModel();
    void properties();
    void paintedLines();
};

void TestPMKeys::initTestCase()
{
    // Set once on the shared instance before the first test; nothing here turns it off again, so
    // it holds for the whole run.
    ExceptionHandler::instance()->setQuiet(true);
}

void TestPMKeys::init()
{
    // QtTest calls this before each test function and again before each data row, so a row doesn't
    // see settings left in the home directory by the one before.
    vttest::freshHome();
}

// ---- kinds, cascades, flip ---------------------------------------------------------------------------------

void TestPMKeys::changeKeyType()
{
    // Takes one key through the kinds 1 (primary), 3 (foreign) and 2 (unique). The key object
    // stays the same throughout; what changes is the marks on its column and the line that comes
    // and goes with the foreign kind.
    TSModel model;
    PMTableNormal* t = table(model, "t", QRect(100, 100, 101, 81));
    PMColumn* id = column(t, "id");
    PMKey* k = key(t, "t_pk", 1, {"id"});
    QVERIFY(id->getPrimaryKey());
    QCOMPARE(k->getListViewItemText(), QString("t_pk <pk>"));

    k->changeKeyType(3);
    QVERIFY(!id->getPrimaryKey());
    QVERIFY(id->getForeignKey());
    // The remote mark goes with the foreign mark here, where the new line has no parent table yet.
    // A reference from a table to itself leaves it off, as selfReference checks.
    QVERIFY(id->getForeignKeyRemote());
    QVERIFY(k->getForeign() && !k->getPrimary());
    PMReference* line = k->getReference();
    QVERIFY(line);
    QCOMPARE(line->getName(), QString("t_pk"));
    QCOMPARE(line->getKey(), k);
    QCOMPARE(line->getChildTableObject(), t);
    QVERIFY(!line->getParentTableObject());
    // The rectangle starts at (100, 100) and is 101 by 81, so its right and bottom edges are 200
    // and 180 and its centre is (150, 140). The Begin end sits on that centre; the loose End end
    // lies 50 to the right and 150 below it.
    QCOMPARE(line->getHandleBegin()->getPoint(), QPoint(150, 140));
    QCOMPARE(line->getHandleEnd()->getPoint(), QPoint(200, 290));
    QCOMPARE(k->getListViewItemText(), QString("t_pk <ak>"));

    // The line is expected to be deleted by the next call. A QPointer turns null when its object
    // is destroyed, whereas `line` would be left dangling.
    QPointer<PMReference> guard(line);
    k->changeKeyType(2);
    QVERIFY(!guard);
    QVERIFY(!k->getReference());
    QVERIFY(k->getUnique() && !k->getForeign());
    QVERIFY(id->getUniqueKey() && !id->getForeignKey());
    // The pair has outlived both changes of kind, still without a parent column. Leaving the
    // foreign kind removes the line but not the key, unlike deleting the line itself, which takes
    // the key with it.
    QCOMPARE(pairTexts(k), QStringList {"id -> "});
    QCOMPARE(t->getModels(QString(), QString(), "PMKey", -1).size(), size_t(1));
}

void TestPMKeys::deleteCascades()
{
    // Three separate shops, since each deletion destroys objects the next check would need: first
    // the line, then the key, then the whole child table.
    Shop shop;
    PMKey* foreign = shop.line->getKey();
    QVERIFY(foreign);
    QPointer<PMKey> guardKey(foreign);
    QPointer<PMReference> guardLine(shop.line);
    // The column belongs to the table and not to the key, so this pointer stays good after the
    // line and the key are gone and can show that the mark was taken off.
    PMColumn* orderId = shop.lines->getColumn("order_id");
    QVERIFY(orderId->getForeignKey());
    // The line goes: the key that belongs to it goes too, and unmarks its column.
    delete shop.line;
    QVERIFY(!guardKey);
    QVERIFY(!orderId->getForeignKey());

    // The key goes: its line and its index go too.
    Shop other;
    PMKey* key = other.line->getKey();
    // The namespace is needed here: the variable `index` is already in scope in its own
    // initializer and would hide the helper function of the same name.
    PMIndex* index = pmfixture::index(other.lines, "idx", {"order_id"});
    // As with the line, the index is tied to the key from both sides, and this link is what lets
    // the deletion of the key reach it.
    key->doUsesAdd(index);
    index->doUsedByAdd(key);
    QPointer<PMReference> line(other.line);
    QPointer<PMIndex> guardIndex(index);
    delete key;
    QVERIFY(!line);
    QVERIFY(!guardIndex);

    // Deleting a table deletes its keys, and with them their lines.
    Shop third;
    QPointer<PMReference> thirdLine(third.line);
    delete third.lines;
    QVERIFY(!thirdLine);
    // Only the child table's side is taken away. The parent table keeps its primary key, although
    // the deleted foreign key referred to it.
    QVERIFY(third.orders->getKey(1));
}

void TestPMKeys::flipTwice()
{
    Shop shop;
    PMReference* line = shop.line;
    // A copy taken by value, so the points after two flips can be compared with those from before
    // the first.
    const QPolygon points = line->getPoints();
    line->slotFlip();
    QCOMPARE(line->getChildTableObject(), shop.orders);
    QCOMPARE(line->getParentTableObject(), shop.lines);
    // The key is fetched again after each flip, because the foreign key moves to the table that is
    // now the child. A pointer fetched before the flip must not be used after it.
    PMKey* flipped = line->getKey();
    QVERIFY(flipped);
    QCOMPARE(flipped->getChildTableObject(), shop.orders);
    QCOMPARE(pairTexts(flipped), QStringList {"id -> order_id"});
    QVERIFY(shop.orders->getColumn("id")->getForeignKey());
    QVERIFY(!shop.lines->getColumn("order_id")->getForeignKey());
    // The one key left in order_lines is its own primary key; the foreign key it held before the
    // flip is gone.
    QVERIFY(shop.lines->getModels(QString(), QString(), "PMKey", -1).size() == 1);
    QVERIFY(shop.model.getModified());
    QVERIFY(flipped->getSQLDrop().isEmpty());

    line->slotFlip();
    QCOMPARE(line->getPoints(), points);
    QCOMPARE(line->getChildTableObject(), shop.lines);
    PMKey* back = line->getKey();
    QCOMPARE(back->getChildTableObject(), shop.lines);
    QCOMPARE(pairTexts(back), QStringList {"order_id -> id"});
    QVERIFY(shop.lines->getColumn("order_id")->getForeignKey());
    QVERIFY(!shop.orders->getColumn("id")->getForeignKey());
    auto* pair = static_cast<PMRefExpression*>(back->getRefExpressionColumns().front());
    // A pair's first link is its child column, so after the second flip it must be order_id again
    // and not the id it was in between.
    QCOMPARE(pair->listUses.front(), shop.lines->getColumn("order_id"));
}

void TestPMKeys::selfReference()
{
    TSModel model;
    PMTableNormal* staff = table(model, "staff", QRect(100, 100, 200, 100));
    column(staff, "id");
    column(staff, "boss");
    PMReference* line = reference(model, staff, staff, "staff_boss", {{"boss", "id"}});
    QCOMPARE(line->getPoints().size(), 3);
    // For the rectangle at (100, 100) of 200 by 100 the right edge is 299 and the bottom edge 199,
    // and integer halving gives (199, 149). The three points are then (289, 149), (199, 299) and
    // (109, 149): both ends lie inside the table and the middle one hangs below it.
    const QPoint centre(199, 149);
    QCOMPARE(line->getPoints().at(0), centre + QPoint(90, 0));
    QCOMPARE(line->getPoints().at(1), centre + QPoint(0, 150));
    QCOMPARE(line->getPoints().at(2), centre - QPoint(90, 0));
    QCOMPARE(line->getChildTableObject(), staff);
    QCOMPARE(line->getParentTableObject(), staff);
    PMColumn* boss = staff->getColumn("boss");
    QVERIFY(boss->getForeignKey());
    // Child and parent column stand in the same table, so the foreign mark comes without the
    // remote one.
    QVERIFY(!boss->getForeignKeyRemote());
    // A flip of a self-reference turns the pairs round in place.
    line->slotFlip();
    QCOMPARE(pairTexts(line->getKey()), QStringList {"id -> boss"});
    QVERIFY(staff->getColumn("id")->getForeignKey());
    QTreeWidgetItem root;
    root.setText(2, "root");
    QVERIFY(line->getDependencies(&root));
    // One entry is expected under the root, although the table is both the child and the parent of
    // the line.
    QCOMPARE(root.childCount(), 1);
}

void TestPMKeys::pairsFollowRenames()
{
    Shop shop;
    // A new column name reaches the pairs in two steps: setName changes the column, and
    // doUsedByApply passes the change on to the objects that use it. The pair then shows order_no
    // as its parent while its child side stays as it was.
    PMColumn* id = shop.orders->getColumn("id");
    id->setName("order_no");
    id->doUsedByApply();
    PMKey* key = shop.line->getKey();
    auto* pair = static_cast<PMRefExpression*>(key->getRefExpressionColumns().front());
    QCOMPARE(pair->getParentColumn(), QString("order_no"));
    QCOMPARE(pair->getChildColumn(), QString("order_id"));

    // A pair whose child side found no column keeps its child name on a parent rename.
    PMRefExpression* loose = key->getNewRefExpression();
    loose->setChildColumn("missing");
    loose->setParentColumn("code");
    loose->doPostLoad(false);
    // Only the parent column was found, so the pair holds one link instead of two. The rename
    // below therefore arrives through the parent column, and the unlinked child name must not be
    // touched by it.
    QCOMPARE(int(loose->listUses.size()), 1);
    PMColumn* code = shop.orders->getColumn("code");
    code->setName("order_code");
    code->doUsedByApply();
    QCOMPARE(loose->getChildColumn(), QString("missing"));
    QCOMPARE(loose->getParentColumn(), QString("order_code"));
}

// ---- script ---------------------------------------------------------------------------------------

void TestPMKeys::keySql()
{
    Shop shop;
    PMKey* primary = shop.orders->getKey(1);
    QCOMPARE(primary->getSQLCreate(), QString("ALTER TABLE orders ADD CONSTRAINT orders_pk \nPRIMARY KEY ( id )\n"));
    QCOMPARE(shop.orders->getKey(2)->getSQLCreate(),
        QString("ALTER TABLE orders ADD CONSTRAINT orders_uk \nUNIQUE KEY ( code )\n"));
    QCOMPARE(primary->getSQLDrop(), QString("ALTER TABLE orders DROP CONSTRAINT orders_pk\n"));
    // A key that has a kind but no columns still gives a statement, with nothing but two spaces
    // between the brackets.
    PMKey* empty = shop.orders->getNewKey("e", 1, nullptr);
    QCOMPARE(empty->getSQLCreate(), QString("ALTER TABLE orders ADD CONSTRAINT e \nPRIMARY KEY (  )\n"));
    // Four pairs are added in this order. The expected list has no comma for the empty name at the
    // start but keeps one for the empty name in the middle, so "", a, "", b come out as "a,,b".
    for (const char* name : {"", "a", "", "b"})
        empty->getNewRefExpression()->setChildColumn(name);
    QCOMPARE(empty->getSQLCreate(), QString("ALTER TABLE orders ADD CONSTRAINT e \nPRIMARY KEY ( a,,b )\n"));
    // A key made without a kind is neither primary, unique nor foreign, and its script is empty.
    PMKey* none = shop.orders->getNewKey();
    QCOMPARE(none->getSQLCreate(), QString());
    QCOMPARE(primary->getOnDeleteOptions(), QStringList({"CASCADE", "SET NULL", "NO ACTION", "SET DEFAULT"}));
}

void TestPMKeys::keySqlLoopEnds()
{
    // The base foreign key hands its text to its line, which asks the key once: no endless loop.
    Shop shop;
    QCOMPARE(shop.line->getSQLCreate(true), QString());
    QCOMPARE(shop.line->getSQLDrop(false), QString());
    QCOMPARE(shop.line->getKey()->getSQLCreate(), QString());
    QCOMPARE(shop.line->getKey()->getSQLDrop(), QString());
}

// ---- file ----------------------------------------------------------------------------------------------

void TestPMKeys::fileRoundTrip()
{
    // Writes a model, reads it into a second one and writes that again. Comparing the two files
    // finds whatever is lost or changed on the way, and the checks after it look at single values
    // in the loaded model. The directory and both files are removed when `dir` goes out of scope.
    QTemporaryDir dir;
    Shop shop;
    PMKey* foreign = shop.line->getKey();
    foreign->setOnDelete("CASCADE");
    // This value is set but reads back empty from the loaded model, while CASCADE on the delete
    // side is kept.
    foreign->setOnUpdate("NO ACTION");
    foreign->setDeferrable(true);
    // The characters "]]>" end a CDATA section in XML, and the angle brackets in the description
    // further down would open an element, so both texts check that the file keeps markup
    // characters as plain text.
    foreign->setComment("a ]]> comment");
    shop.line->setDescription("lines of an order");
    PMInherit* inherit = shop.model.getNewInherit(QPoint(0, 0));
    inherit->doLoadDefaults();
    inherit->setName("is_a");
    inherit->setDescription("inherits <everything>");
    inherit->setAnnotation("note");
    const QString first = dir.filePath("first.TSModel");
    QVERIFY(shop.model.doDataWrite(first));
    TSModel loaded;
    QVERIFY(loaded.doDataRead(first));
    const QString second = dir.filePath("second.TSModel");
    QVERIFY(loaded.doDataWrite(second));
    QVERIFY(sameFiles(first, second, "pm-keys"));

    auto* line = static_cast<PMReference*>(loaded.objectsWithName("lines_orders").first());
    PMKey* key = line->getKey();
    QVERIFY(key && key->getForeign());
    QCOMPARE(key->getOnDelete(), QString("CASCADE"));
    QCOMPARE(key->getOnUpdate(), QString());
    QVERIFY(key->getDeferrable());
    QCOMPARE(key->getComment(), QString("a ]]> comment"));
    QCOMPARE(line->getChildTable(), QString("order_lines"));
    QCOMPARE(line->getParentTable(), QString("orders"));
    auto* pair = static_cast<PMRefExpression*>(key->getRefExpressionColumns().front());
    // One link to the child column and one to the parent column: both names were found again when
    // the file was loaded.
    QCOMPARE(int(pair->listUses.size()), 2);
    QVERIFY(static_cast<PMColumn*>(pair->listUses.front())->getForeignKeyRemote());
    auto* loadedInherit = static_cast<PMInherit*>(loaded.objectsWithName("is_a").first());
    QCOMPARE(loadedInherit->getDescription(), QString("inherits <everything>"));
    QCOMPARE(loadedInherit->getAnnotation(), QString("note"));

    // A second post-load adds no link twice.
    const size_t links = key->listUses.size();
    line->doPostLoad(false);
    key->doPostLoad(false);
    QCOMPARE(key->listUses.size(), links);
}

void TestPMKeys::keyElement()
{
    TSModel model;
    PMTableNormal* t = table(model, "t");
    column(t, "a");
    column(t, "b");
    QDomDocument doc;
    // One element with many cases: a flag of 0 and one of 1, options in small letters, an option
    // with extra text behind a valid word, a use given by path, a use without a path, a column
    // reference, and an unknown child element.
    doc.setContent(QStringLiteral("<t><PMKey OID=\"3\" Name=\"k\" Deferrable=\"0\" Deferred=\"1\" Match=\"full\" "
                                  "OnDelete=\"CASCADE; DROP TABLE x\" OnUpdate=\"set null\">"
                                  "<Uses Path=\"5,1\"/><Uses Class=\"PMColumn\"/><columnref child=\"b\"/><Other/></PMKey></t>"));
    QDomElement e = doc.documentElement().firstChildElement();
    PMKey* key = t->getNewKey();
    QStringList messages;
    connect(&model, &MVCModel::signalMessageGeneral, this,
        [&messages](const QString&, const QString& text) { messages << text; });
    QVERIFY(key->doLoad(&e));
    QVERIFY(!key->getDeferrable());
    QVERIFY(key->getDeferred());
    QCOMPARE(key->getMatch(), QString("FULL"));
    QCOMPARE(key->getOnDelete(), QString());
    QCOMPARE(key->getOnUpdate(), QString("SET NULL"));
    // The one message belongs to the OnDelete text, which is no option as a whole and is dropped.
    // Match and OnUpdate differ from an option only in their letter case, so they are taken in
    // capitals without a message.
    QCOMPARE(messages.size(), 1);
    // The path "5,1" names a table by its OID and then a column within it. Both numbers must be in
    // place before doPostLoad, which resolves the path: table 5, column 1 is the column "a".
    t->setOID(5);
    t->getColumn("a")->setOID(1);
    key->doPostLoad(false);
    // No kind in the file: a unique key over the columns it names, with the used column a pair.
    QVERIFY(key->getUnique());
    // The column named in the element comes first and the one found through the path is added
    // after it. The second doPostLoad below must leave it at these two.
    QCOMPARE(pairTexts(key), QStringList({"b -> ", "a -> "}));
    QVERIFY(t->getColumn("a")->getUniqueKey());
    QVERIFY(key->getUsesPendingPaths().isEmpty());
    key->doPostLoad(false);
    QCOMPARE(pairTexts(key).size(), 2);
}

void TestPMKeys::oldFormatUpgrades()
{
    TSModel model;
    // Reading the old file brings up a message box. Its answer has to be queued before the read
    // starts, and `answers` has to be alive while it runs.
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
    QVERIFY(model.doDataRead(QFINDTESTDATA("fixtures/old-references.TSModel")));
    auto* line = static_cast<PMReference*>(model.objectsWithName("lines_orders").first());
    PMKey* key = line->getKey();
    QVERIFY(key);
    QVERIFY(key->getForeign());
    QCOMPARE(key->getName(), QString("lines_orders"));
    QCOMPARE(pairTexts(key), QStringList({"order_id -> id", "kind -> type"}));
    QCOMPARE(key->getOnDelete(), QString("CASCADE"));
    QCOMPARE(key->getMatch(), QString());
    // The options and pairs have moved and not been copied: the key holds them now, and the line
    // is left with neither.
    QCOMPARE(line->getOnDelete(), QString());
    QVERIFY(line->getModels(QString(), QString(), "PMRefExpression", -1).empty());
    auto* orderId = static_cast<PMRefExpression*>(key->getRefExpressionColumns().front());
    QCOMPARE(int(orderId->listUses.size()), 2);
    QVERIFY(static_cast<PMTableBase*>(line->getChildTableObject())->getColumn("order_id")->getForeignKey());
}

// The options of an old reference that are no options of the database are dropped with a
// warning that names the reference, as the key's own loading does.
void TestPMKeys::upgradeReportsDroppedOptions()
{
    TSModel model;
    QStringList warnings;
    // Connected before the read, because the warning is sent while the file is being loaded. The
    // comparison of the whole list also shows that the reference's other options pass without a
    // warning.
    connect(&model, &MVCModel::signalMessageGeneral, this,
        [&warnings](const QString& severity, const QString& text) { warnings << severity + "|" + text; });
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
    QVERIFY(model.doDataRead(QFINDTESTDATA("fixtures/old-references.TSModel")));
    QCOMPARE(warnings,
        QStringList({"Warning|The Match \"PARTIAL WRONG\" of reference lines_orders is not an option of the database "
                     "and is dropped."}));
    auto* line = static_cast<PMReference*>(model.objectsWithName("lines_orders").first());
    QCOMPARE(line->getKey()->getMatch(), QString());
    QCOMPARE(line->getMatch(), QString());
}

void TestPMKeys::selectionCopyWritesLineOnce()
{
    Shop shop;
    // The table and its line are both selected, while orders is not.
    shop.lines->select(true);
    shop.line->select(true);
    // A second foreign key that uses the same line. The line can now be reached by its own
    // selection, through its own key and through this one, and must still be written a single
    // time.
    PMKey* second = shop.lines->getNewKey();
    second->setName("also");
    second->setForeign(true);
    second->doUsesAdd(shop.line);
    shop.line->doUsedByAdd(second);
    QDomDocument doc;
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    shop.model.doPreSave();
    QVERIFY(shop.model.doSaveObjects(&doc, &root, true));
    QCOMPARE(root.elementsByTagName("PMReference").count(), 1);
    // Only the selected table is written. The unselected orders stays out, although the copied
    // line refers to it.
    QCOMPARE(root.elementsByTagName("TSTable").count(), 1);
    // The line stands beside the copied objects, written by the key that uses it.
    QCOMPARE(root.elementsByTagName("PMReference").at(0).parentNode(), QDomNode(root));
}

// ---- validation -----------------------------------------------------------------------------------------

void TestPMKeys::validationLevels_data()
{
    // Each row gives a level and the full list of findings in the order they are reported, so a
    // change in that order fails the test too. A rule grows stricter with the level: a missing key
    // name is Information at 0, Warning at 1 and Error at 2, while a missing key code is not
    // reported at 0, then Information, then Warning.
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("findings");
    QTest::newRow("low") << 0
                         << QStringList({
                                "Information|Key name missing (in orders)|PMKey:",
                                "Information|Reference Expression parent column missing (order_id ->, in "
                                "orders)|PMRefExpression:order_id -> ",
                                "Information|Inherit base table missing (in Untitled)|PMInherit:",
                                "Information|Inherit derived table missing (in Untitled)|PMInherit:",
                            });
    QTest::newRow("medium") << 1
                            << QStringList({
                                   "Information|Table code missing (orders)|TSTable:orders",
                                   "Information|Table comment missing (orders)|TSTable:orders",
                                   "Warning|Key name missing (in orders)|PMKey:",
                                   "Information|Key code missing (in orders)|PMKey:",
                                   "Information|Key comment missing (in orders)|PMKey:",
                                   "Warning|Reference Expression parent column missing (order_id ->, in "
                                   "orders)|PMRefExpression:order_id -> ",
                                   "Information|Reference name missing (in Untitled)|PMReference:",
                                   "Information|Reference code missing (in Untitled)|PMReference:",
                                   "Information|Inherit description missing (in Untitled)|PMInherit:",
                                   "Warning|Inherit base table missing (in Untitled)|PMInherit:",
                                   "Warning|Inherit derived table missing (in Untitled)|PMInherit:",
                               });
    QTest::newRow("high") << 2
                          << QStringList({
                                 "Warning|Table code missing (orders)|TSTable:orders",
                                 "Warning|Table comment missing (orders)|TSTable:orders",
                                 "Error|Key name missing (in orders)|PMKey:",
                                 "Warning|Key code missing (in orders)|PMKey:",
                                 "Warning|Key comment missing (in orders)|PMKey:",
                                 "Information|Key description missing (in orders)|PMKey:",
                                 "Error|Reference Expression parent column missing (order_id ->, in "
                                 "orders)|PMRefExpression:order_id -> ",
                                 "Warning|Reference name missing (in Untitled)|PMReference:",
                                 "Warning|Reference code missing (in Untitled)|PMReference:",
                                 "Information|Reference comment missing (in Untitled)|PMReference:",
                                 "Information|Reference description missing (in Untitled)|PMReference:",
                                 "Information|Inherit name missing (in Untitled)|PMInherit:",
                                 "Warning|Inherit description missing (in Untitled)|PMInherit:",
                                 "Error|Inherit base table missing (in Untitled)|PMInherit:",
                                 "Error|Inherit derived table missing (in Untitled)|PMInherit:",
                             });
    // A number outside the levels loads no rules, so the same model gives no findings.
    QTest::newRow("no such level") << 3 << QStringList();
}

void TestPMKeys::validationLevels()
{
    QFETCH(int, level);
    // The named primary key and its column are filled in completely, and the table has a
    // description but no code or comment. The findings kept below therefore come from the table's
    // two gaps, the nameless foreign key with its line and pair, and the inheritance line.
    TSModel model;
    PMTableNormal* orders = table(model, "orders", QRect(10, 10, 140, 100));
    orders->setDescription("d");
    PMColumn* id = column(orders, "id");
    id->setMandatory(true);
    id->setCode("ID");
    id->setComment("c");
    id->setDescription("d");
    PMKey* primary = key(orders, "orders_pk", 1, {"id"});
    primary->setCode("PK");
    primary->setComment("c");
    primary->setDescription("d");
    pmfixture::index(orders, "orders_pk", {"id"})->setCode("IX");
    // A foreign key of the table to itself without its parent column and without a name.
    PMReference* line = reference(model, orders, orders, "", {{"id", ""}});
    // A pair's name is made from its two columns. The expected rows show "order_id -> " and not
    // this text.
    line->getKey()->getRefExpressionColumns().front()->setName("ignored");
    auto* pair = static_cast<PMRefExpression*>(line->getKey()->getRefExpressionColumns().front());
    pair->setChildColumn("order_id");
    // Neither end is glued to a table, so both the base and the derived table are reported as
    // missing at every level.
    model.getNewInherit(QPoint(0, 0));
    QStringList findings = validateModel(model, level);
    // The filter searches the whole "severity|message|class:name" text and minds letter case, so a
    // finding is also kept when only its class name, such as TSTable, contains one of the words.
    findings = findings.filter(QRegularExpression("Key|Reference|Inherit|Table"));
    QTEST(findings, "findings");
}

// ---- editing and painting -----------------------------------------------------------------------------------

void TestPMKeys::properties()
{
    Shop shop;
    QDomDocument doc;
    // getProperties fills in an existing document, so the root element has to be there first.
    doc.setContent(QStringLiteral("<properties/>"));
    shop.line->getProperties(&doc);
    const QDomElement root = doc.documentElement();
    QVERIFY(root.elementsByTagName("defaultText").isEmpty());
    QVERIFY(root.elementsByTagName("beginType").isEmpty());
    QCOMPARE(root.lastChildElement().tagName(), QString("Label"));
    QCOMPARE(root.lastChildElement().attribute("value"), QString("Expression"));
    QCOMPARE(root.lastChildElement().childNodes().count(), 4);

    QDomElement name = root.firstChildElement("name");
    name.setAttribute("value", "renamed");
    QDomElement label = root.lastChildElement();
    // The label is chosen by its shown name and stored as a number: "Name" becomes text field 1,
    // which is checked after the changes are applied.
    label.setAttribute("value", "Name");
    root.firstChildElement("Code").setAttribute("value", "FK1");
    // A colour is carried in the attribute "name", where the other properties here use "value".
    root.firstChildElement("lineColor").setAttribute("name", "#ff0000");
    shop.line->slotApplyProperties(doc.toString());
    QCOMPARE(shop.line->getCode(), QString("FK1"));
    QCOMPARE(shop.line->getTextField(), 1);
    QCOMPARE(shop.line->getName(), QString("renamed"));
    QCOMPARE(shop.line->getPen().color(), QColor("#ff0000"));

    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
    // A document with another root element is refused with a message box, and the code set before
    // stays FK1.
    shop.line->slotApplyProperties("<other/>");
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().title, QString("LMEntity"));
    QCOMPARE(answers.requests().first().text, QString("Invalid XML format.\n"));
    QCOMPARE(shop.line->getCode(), QString("FK1"));
}

void TestPMKeys::paintedLines()
{
    TSModel model;
    PMTableNormal* customers = table(model, "customers", QRect(20, 20, 150, 90));
    column(customers, "id");
    column(customers, "referrer");
    PMTableNormal* orders = table(model, "orders", QRect(320, 40, 150, 90));
    column(orders, "id");
    column(orders, "customer_id");
    PMTableDerived* vip = derived(model, "vip", QRect(60, 260, 150, 70));
    column(vip, "level");
    reference(model, orders, customers, "orders_customers", {{"customer_id", "id"}});
    PMReference* self = reference(model, customers, customers, "referrers", {{"referrer", "id"}});
    self->setTextField(1);
    PMInherit* inherit = model.getNewInherit(QPoint(0, 0));
    // The Begin end goes on the derived table and the End end on its base; getBaseTables reads the
    // relation from where the two handles are glued.
    inherit->moveHandleBy(inherit->getHandleBegin(), vip->boundingRect().center() - inherit->getHandleBegin()->getPoint());
    inherit->moveHandleBy(inherit->getHandleEnd(), customers->boundingRect().center() - inherit->getHandleEnd()->getPoint());
    vip->glue(inherit->getHandleBegin());
    customers->glue(inherit->getHandleEnd());
    QCOMPARE(vip->getBaseTables(), QList<PMTableBase*> {customers});
    // The defaults are loaded before the blue fills are set, so they cannot replace them.
    for (DObject* object : model.getObjects())
        object->doLoadDefaults();
    // The qualified call goes straight to MVCModel's version, past any override in the line's
    // class, so the stored fill is blue whatever the line itself does with a brush.
    self->MVCModel::setBrush(QBrush(QColor("#0000ff"), Qt::SolidPattern));
    inherit->MVCModel::setBrush(QBrush(QColor("#0000ff"), Qt::SolidPattern));
    const QImage image = picture(model, QSize(500, 360));
    const QString shots = vttest::buildDir() + "/screenshots";
    QDir().mkpath(shots);
    image.save(shots + "/pm-references.png");
    // A reference fills its arrow black and an inheritance line white from the first paint on;
    // their own fill colours stay as they were, to be saved as read.
    QCOMPARE(self->getBrush().color(), QColor("#0000ff"));
    QCOMPARE(inherit->getBrush().color(), QColor("#0000ff"));
    // Paints one line on a device that records the drawing calls and returns the fill colour of
    // each polygon. The lists compared below hold one colour each, so the arrow head is the only
    // polygon recorded for a line.
    auto heads = [](DObject* line) {
        RecordingPaintDevice device;
        QPainter painter(&device);
        line->doPaint(&painter, DObject::paintModeScreen);
        painter.end();
        QList<QColor> fills;
        for (const PaintCall& call : device.engine.ofKind(PaintCall::Polygon))
            fills << call.brush.color();
        return fills;
    };
    QCOMPARE(heads(self), QList<QColor> {QColor(Qt::black)});
    QCOMPARE(heads(inherit), QList<QColor> {QColor(Qt::white)});
    QCOMPARE(self->getBrush().color(), QColor("#0000ff"));
}

// A foreign-key column is "not really a foreign key" only when no reference line at its table
// carries it: the pairs of today's lines belong to their foreign keys, whichever way the line was
// made, and a line of an older file gives its own pairs to its key when the file is read.
void TestPMKeys::foreignColumnsCarried_data()
{
    // The text in `made` picks the way the foreign key comes about in foreignColumnsCarried; the
    // names must match the strings compared there.
    QTest::addColumn<QString>("made");
    QTest::newRow("drawn in the editor") << "editor";
    QTest::newRow("made by a conversion or catalog read") << "setup";
    QTest::newRow("key made foreign") << "keytype";
    QTest::newRow("upgraded from an old file") << "file";
    QTest::newRow("flipped") << "flipped";
}

void TestPMKeys::foreignColumnsCarried()
{
    QFETCH(QString, made);
    TSModel model;
    PMTableBase* child = nullptr;
    if (made == "file") {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
        QVERIFY(model.doDataRead(QFINDTESTDATA("fixtures/old-references.TSModel")));
        child = static_cast<PMTableBase*>(model.objectsWithName("order_lines").first());
    } else {
        // The same tables, columns and pairs as the upgraded file gives, so that every row checks
        // the same two foreign columns.
        PMTableNormal* orders = table(model, "orders", QRect(10, 10, 140, 100));
        column(orders, "id")->setMandatory(true);
        column(orders, "type", "CHAR", "1");
        PMTableNormal* lines = table(model, "order_lines", QRect(300, 10, 140, 100));
        column(lines, "order_id");
        column(lines, "kind", "CHAR", "1");
        const QList<QPair<QString, QString>> pairs {{"order_id", "id"}, {"kind", "type"}};
        child = lines;
        if (made == "editor") {
            drawnReference(model, lines, orders, "lines_orders", pairs);
        } else if (made == "setup" || made == "flipped") {
            PMReference* line = reference(model, lines, orders, "lines_orders", pairs);
            if (made == "flipped") {
                line->slotFlip();
                // After the flip the foreign key stands at orders, so its columns are id and type,
                // and orders is the table to look at from here on.
                child = orders;
            }
        } else {
            // Starts as a unique key and is then made foreign, so its pairs have child columns but
            // no parent ones. They must still count as carrying the columns.
            PMKey* k = key(lines, "lines_orders", 2, {"order_id", "kind"});
            k->changeKeyType(3);
        }
    }
    // Without this check an empty list of findings would prove nothing, because a column that
    // isn't marked foreign can't be reported as falsely foreign.
    QVERIFY(child->getColumn(made == "flipped" ? "id" : "order_id")->getForeignKey());
    auto falseFindings = [&model] {
        return validateModel(model, 2).filter("Table column not really a foreign key");
    };
    QCOMPARE(falseFindings(), QStringList());
    // A column marked foreign that no key pairs: still found, once, at the table it belongs to.
    PMColumn* stray = column(child, "stray");
    stray->setForeignKey(true);
    QCOMPARE(falseFindings(),
        QStringList({"Warning|Table column not really a foreign key (" + child->getName()
            + ".stray)|TSTable:" + child->getName()}));
}

// Key names are constraint names of the schema: two keys of one name are reported wherever they
// stand in the model, and keys of different names are not.
void TestPMKeys::keyNamesAcrossModel_data()
{
    QTest::addColumn<QStringList>("names"); // table a's key, table b's key, table b's second key
    QTest::addColumn<QStringList>("findings");
    // Both keys that share the name are reported, each on its own, so one clash gives two equal
    // lines.
    QTest::newRow("one name in two tables") << QStringList({"pk", "pk", "b_uk"})
                                            << QStringList({"Error|Key name duplicate (pk)|PMKey:pk",
                                                   "Error|Key name duplicate (pk)|PMKey:pk"});
    QTest::newRow("one name in one table") << QStringList({"a_pk", "b_pk", "b_pk"})
                                           << QStringList({"Error|Key name duplicate (b_pk)|PMKey:b_pk",
                                                  "Error|Key name duplicate (b_pk)|PMKey:b_pk"});
    QTest::newRow("different names") << QStringList({"a_pk", "b_pk", "b_uk"}) << QStringList();
}

void TestPMKeys::keyNamesAcrossModel()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, findings);
    TSModel model;
    PMTableNormal* a = table(model, "a");
    column(a, "id");
    PMTableNormal* b = table(model, "b");
    column(b, "id");
    column(b, "code");
    key(a, names[0], 1, {"id"});
    key(b, names[1], 1, {"id"});
    key(b, names[2], 2, {"code"});
    // Loads the rules of the highest level, at which a duplicate key name counts as an Error.
    model.doClearValidationList();
    model.getValidations(MVCModel::validationLevelHigh);
    QStringList found;
    // The connection lasts until the model is destroyed at the end of the function, so it serves
    // both the run over the whole model and the single key after it.
    connect(&model, &MVCModel::signalMessageValidate, this,
        [&found](FGWObjectPathList path, const QString& severity, const QString& text) {
            if (text.startsWith("Key name duplicate"))
                found << severity + "|" + text + "|" + path.last().getClassName() + ":" + path.last().getName();
        });
    // The whole model's run, as the Validate command starts it.
    model.slotValidate();
    QCOMPARE(found, findings);
    // A key validated on its own asks the same question.
    found.clear();
    FGWObjectPathList path;
    path.append(FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, static_cast<const QObject*>(a), "PMKey", names[0], 0));
    static_cast<PMKey*>(a->getModels(QString(), QString(), "PMKey", -1).front())->doValidate(FGWObjectPathItem::valueTypeValidate, path);
    // Validated alone, a key reports only itself. In the first row "pk" occurs twice, which gives
    // one finding; in the second row table a's key is "a_pk", which occurs once, so there is none,
    // although b_pk is still doubled.
    QCOMPARE(int(found.size()), names.count(names[0]) > 1 ? 1 : 0);
}

// The class with Q_OBJECT is defined in this source file, so the code moc makes for it has to be
// included here as well; without it the program doesn't link.
VT_TEST_MAIN(TestPMKeys)
#include "tst_pmkeys.moc"
