// The model tree: identifiers, look-ups, order, paths, links, encoded texts, base XML, messages,
// the property dialog and tree rows.
#include "FGWPropDialog.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "MVCModel.h"
#include "MVCPropName.h"
#include "ModalSeam.h"
#include "ModelNames.h"
#include "VtTest.h"

#include <QApplication>
#include <QDomDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextEdit>

// Drives a tree of MVCModel objects through small subclasses: Box derives from Shape, while Handle
// and Labelled derive directly from MVCModel, so class filters can be told apart by inheritance.
// Qt Test runs the private slots of TestModel one by one, and a slot with a "_data" partner runs
// once per row of it. The tests share no tree; where one is needed, the slot builds it, changes it
// and compares what the model reports. Parents own their children, so most nodes are made with new
// and left to the root's destructor, and the explicit deletes are themselves part of what is
// tested.
class Shape : public MVCModel
{
    Q_OBJECT
public:
    explicit Shape(MVCModel* parent, const char* name = nullptr)
        : MVCModel(parent, name)
    { }
};

class Box : public Shape
{
    Q_OBJECT
public:
    explicit Box(MVCModel* parent, const QString& n = QString())
        : Shape(parent)
    {
        // The name is set through setName, the value getName returns and the look-ups compare; the
        // name argument of Shape stays null here.
        setName(n);
    }
};

// A model whose tree row shows more than its name.
class Labelled : public MVCModel
{
    Q_OBJECT
public:
    using MVCModel::MVCModel;
    // Only the row text is changed. For a model named "t" it reads "t (2 columns)" while getName()
    // still gives "t", which is what name look-ups have to match.
    QString getListViewItemText() const override { return getName() + " (2 columns)"; }
};

// Not a Shape, so a class filter of "Shape" or "Box" skips it. The inherited constructors also
// give it the third argument that messagesClimbToTheRoot uses to keep messages from being
// forwarded.
class Handle : public MVCModel
{
    Q_OBJECT
public:
    using MVCModel::MVCModel;
};

// A failing QVERIFY or QCOMPARE returns from the current function, so the steps after it in that
// slot are not run. Later steps in a slot often build on the state left by earlier ones, so their
// order matters.
class TestModel : public QObject
{
    Q_OBJECT
private slots:
    void identifiersAreUniqueUnderAParent()
    {
        // The root is declared before its children because stack objects are destroyed in reverse
        // order: the boxes leave the tree first. Were the root destroyed first, it would delete
        // children that live on the stack.
        MVCModel root;
        Box a(&root, "a");
        Box b(&root, "b");
        a.setOID(root.getNextOID(true));
        b.setOID(root.getNextOID(true));
        QVERIFY(a.getOID() >= 1);
        QVERIFY(a.getOID() != b.getOID());
        // A child read from a file with a high identifier is never given out again.
        Box c(&root, "c");
        // The identifier is set directly, not taken from getNextOID, as when a file is read. The
        // parent must still take it into account, which the last check, saved > 40, confirms.
        c.setOID(40);
        QSet<int> seen {a.getOID(), b.getOID(), c.getOID()};
        // Even steps ask for a saved identifier and odd steps for a temporary one, 25 of each.
        // Both kinds go into the same set, so a temporary number handed out at step 1 must not
        // come back as a saved one at step 2.
        for (int i = 0; i < 50; ++i) {
            const int oid = root.getNextOID(i % 2 == 0);
            QVERIFY(!seen.contains(oid));
            seen.insert(oid);
        }
        // Temporary identifiers do not advance the saved counter.
        const int saved = root.getNextOID();
        // The calls without an argument before and after this one must give the same number, so
        // neither the temporary request nor the plain call uses up a saved identifier.
        root.getNextOID(false);
        QCOMPARE(root.getNextOID(), saved);
        QVERIFY(saved > 40);
    }

    void lookupByIdentifierAndPath()
    {
        MVCModel root;
        auto* diagram = new Shape(&root);
        diagram->setOID(3);
        auto* box = new Box(diagram, "box");
        box->setOID(7);
        auto* handle = new Handle(box);
        handle->setOID(2);
        // The tree is root, diagram 3, box 7, handle 2. Each look-up by number is made on the
        // direct parent of the model wanted.
        QCOMPARE(root.getModel(3), diagram);
        QCOMPARE(diagram->getModel(7), box);
        QCOMPARE(diagram->getModel(8), nullptr);
        // Zero is the identifier a new model starts with, as defaultsOfTheBase shows, and it never
        // names a model in a look-up.
        QCOMPARE(diagram->getModel(0), nullptr);
        // A path lists the identifiers below the given ancestor and leaves the ancestor out:
        // "3,7,2" seen from the root, but only "7" for the box seen from the diagram.
        QCOMPARE(handle->getPathString(&root), QString("3,7,2"));
        QCOMPARE(box->getPathString(diagram), QString("7"));
        QCOMPARE(root.getModel(handle->getPathString(&root), 0), handle);
        // The second argument is the position in the path to start from. The diagram is itself
        // step 0 ("3"), so it starts at step 1 and resolves "7,2"; the whole path can be handed
        // down without being cut.
        QCOMPARE(diagram->getModel(QString("3,7,2"), 1), handle);
        // Step "3" finds the diagram but "9" finds nothing, and the answer is null rather than the
        // last model reached.
        QCOMPARE(root.getModel(QString("3,9"), 0), nullptr);
        QCOMPARE(root.getModel(QString("0"), 0), nullptr);
        QCOMPARE(root.getModel(QString("x"), 0), nullptr);
        // The handle is below the box, not above it, so there is no path to give and the text is
        // empty.
        QVERIFY(box->getPathString(handle).isEmpty());
        // Changing an identifier is seen by the look-up.
        box->setOID(9);
        QCOMPARE(diagram->getModel(9), box);
        QCOMPARE(diagram->getModel(7), nullptr);
        // Whether an object is still held somewhere below.
        QCOMPARE(root.getModel(handle, QString(), QString(), QString(), true), handle);
        MVCModel other;
        // This model is alive but belongs to no tree, so the search for its address finds nothing.
        QCOMPARE(root.getModel(&other, QString(), QString(), QString(), true), nullptr);
    }

    // A large model answers look-ups by name from its index; the answers are always the walk's,
    // in the walk's order, through renames, schema changes, reading from XML and from another
    // model, new models, moves in the child order and removals.
    void nameIndexAnswersAsTheWalk()
    {
        MVCModel root;
        for (int i = 0; i < 300; ++i) {
            // Names repeat every 100 boxes: boxes 7, 107 and 207 are all "b7", and all 300 boxes
            // hold a handle called "Adjust". One name therefore stands for many models, while "h0"
            // to "h299" occur once each.
            auto* box = new Box(&root, QStringLiteral("b%1").arg(i % 100));
            (new Handle(box))->setName(QStringLiteral("Adjust"));
            (new Handle(box))->setName(QStringLiteral("h%1").arg(i));
        }
        // What the walk finds: every model below, filtered here.
        auto walked = [&root](const QStringList& wanted, const QString& schema, const char* cls, int depth) {
            // Models are noted by address, since repeated names could not show which of them was
            // found. Comparing the two lists then checks identity, number and order at once.
            QStringList out;
            for (MVCModel* m : root.getModels(QString(), QString(), QString(), depth)) {
                // The qualified form is tried only for a model with a schema; without that test a
                // model "b3" with no schema would also answer to ".b3".
                const bool named = wanted.contains(m->getName())
                    || (!m->getSchema().isEmpty() && wanted.contains(m->getSchema() + "." + m->getName()));
                // An empty schema or class text places no restriction, as in getModels itself.
                if (named && (schema.isEmpty() || m->getSchema() == schema) && (!*cls || m->inherits(cls)))
                    out << QString::number(quintptr(m), 16);
            }
            return out;
        };
        auto found = [&root](const QStringList& wanted, const QString& schema, const char* cls, int depth) {
            QStringList out;
            for (MVCModel* m : root.getModels(wanted, schema, QLatin1String(cls), depth))
                out << QString::number(quintptr(m), 16);
            return out;
        };
        auto same = [&](const QStringList& wanted, const QString& schema, const char* cls, int depth) {
            const QStringList expected = walked(wanted, schema, cls, depth);
            const QStringList got = found(wanted, schema, cls, depth);
            // QVERIFY(all()) would only report false, so the query that differs is printed here
            // with both result sizes.
            if (got != expected)
                qWarning() << wanted << schema << cls << depth << got.size() << expected.size();
            return got == expected;
        };
        auto all = [&] {
            // Depth 1 looks at direct children only and -1 at all levels. With three class filters
            // and seven name queries, each call of all() compares 42 results.
            for (int depth : {1, -1}) {
                for (const char* cls : {"", "Box", "Handle"}) {
                    // The list with "h5" twice must give that handle once, and in tree order
                    // rather than in the order asked. "s.b3", "renamed" and "x.h9" match nothing
                    // at first; they begin to match as the steps below change the tree, so an
                    // index that misses a change gives a different answer from the walk.
                    if (!same({"b7"}, QString(), cls, depth) || !same({"Adjust"}, QString(), cls, depth)
                        || !same({"h5", "b7", "h5", "s.b3"}, QString(), cls, depth)
                        || !same({"s.b3"}, QString(), cls, depth) || !same({"b3"}, "s", cls, depth)
                        || !same({"renamed"}, QString(), cls, depth) || !same({"x.h9"}, QString(), cls, depth))
                        return false;
                }
            }
            return true;
        };
        QVERIFY(all()); // the first look-up walks and makes the index
        // The pointer is kept because the moves and removals below shift the positions, after
        // which index 3 is another box.
        auto* b3 = static_cast<MVCModel*>(root.getChildren().at(3));
        b3->setSchema("s");
        QVERIFY(all());
        root.getChildren().at(7)->setName("renamed");
        // The name "renamed" now exists on two levels, a box and a handle inside b3, so depth 1
        // and depth -1 must give different results.
        b3->getChildren().at(1)->setName("renamed");
        QVERIFY(all());
        QDomDocument doc;
        QDomElement e = doc.createElement("Box");
        // Loading gives box 20 a name already carried by a handle in box 9. Only the box has the
        // schema "x", so "x.h9" must find it and not the handle.
        e.setAttribute("Name", "h9");
        e.setAttribute("Schema", "x");
        root.getChildren().at(20)->doLoad(&e);
        QVERIFY(all());
        // Loading from another model copies its name and schema without a setName call here, so
        // "x.h9" now stands for two boxes.
        root.getChildren().at(21)->doLoad(root.getChildren().at(20));
        QVERIFY(all());
        root.doToBack(root.getChildren().at(250));
        root.doToFront(b3);
        // With box 250 moved to the start and b3 to the end, position 5 holds box 5 again. Moving
        // it takes its handle "h5" along, so the order of the deeper level changes without that
        // handle being moved itself.
        root.doToIndex(root.getChildren().at(5), 200);
        QVERIFY(all());
        // Deleting a box takes its "Adjust" handle with it, and the next line removes one such
        // handle alone. An index that kept either entry would return a pointer to a deleted model.
        delete root.getChildren().at(107);
        delete b3->getChildren().at(0);
        delete root.getChildren().at(0);
        QVERIFY(all());
        auto* late = new Box(&root, "b7");
        (new Handle(late))->setName("Adjust");
        late->setSchema("s");
        // The newest model is put near the start, so answering in order of creation would be
        // wrong: the walk meets it before the older "b7" boxes.
        root.doToIndex(late, 1);
        QVERIFY(all());
        QCOMPARE(root.getModels("s.b7", QString(), "Box", 1), std::list<MVCModel*>({late}));
    }

    void getModelsByNameClassAndOrder()
    {
        MVCModel root;
        auto* s1 = new Shape(&root);
        s1->setName("s1");
        auto* b1 = new Box(&root, "b1");
        auto* h1 = new Handle(b1);
        h1->setName("Adjust");
        auto* b2 = new Box(&root, "b2");
        b2->setSchema("public");
        auto* h2 = new Handle(&root);
        h2->setName("h2");

        // The class filter follows inheritance: boxes count as shapes, handles do not.
        QCOMPARE(names(root.getModels(QString(), QString(), "Shape", -1)), QStringList({"s1", "b1", "b2"}));
        QCOMPARE(names(root.getModels(QString(), QString(), "Box", -1)), QStringList({"b1", "b2"}));
        QCOMPARE(names(root.getModels(QString(), QString(), "MVCModel", 1)),
            QStringList({"s1", "b1", "b2", "h2"}));
        // The walk is depth first, so "Adjust" follows its parent b1 and comes before b2.
        QCOMPARE(names(root.getModels(QString(), QString(), QString(), -1)),
            QStringList({"s1", "b1", "Adjust", "b2", "h2"}));
        QCOMPARE(names(root.getModels("Adjust", QString(), "Handle", -1)), QStringList({"Adjust"}));
        // The handle sits inside b1, two levels below the root, out of reach of depth 1.
        QCOMPARE(names(root.getModels("Adjust", QString(), "Handle", 1)), QStringList());
        // Results come in tree order, not in the order of the names given, and a name without a
        // match is skipped.
        QCOMPARE(names(root.getModels(QStringList({"b2", "s1", "none"}), QString(), "Shape", -1)),
            QStringList({"s1", "b2"}));
        // A name also matches with its schema, and a schema filters.
        QCOMPARE(names(root.getModels("public.b2", QString(), "Box", -1)), QStringList({"b2"}));
        QCOMPARE(names(root.getModels(QString(), "public", "Box", -1)), QStringList({"b2"}));
        QVERIFY(root.getModels("nothing", QString(), QString(), -1).empty());
        // Names are matched as stored, not as a subclass shows them in the tree.
        auto* labelled = new Labelled(&root);
        labelled->setName("t");
        labelled->setSchema("s");
        QCOMPARE(names(root.getModels("s.t", QString(), "Labelled", 1)), QStringList({"t"}));
        QVERIFY(root.getModels("t (2 columns)", QString(), QString(), 1).empty());
        delete labelled;

        // Front is the end of the child list and back is its start: s1, b1, b2, h2 becomes b1, b2,
        // h2, s1.
        root.doToFront(s1);
        QCOMPARE(names(root.getModels(QString(), QString(), "Shape", 1)), QStringList({"b1", "b2", "s1"}));
        root.doToBack(b2);
        QCOMPARE(names(root.getModels(QString(), QString(), "Shape", 1)), QStringList({"b2", "b1", "s1"}));
        root.doToIndex(s1, 1);
        QCOMPARE(names(root.getModels(QString(), QString(), "Shape", 1)), QStringList({"b2", "s1", "b1"}));
        // An index past the end is brought down to the last position, which is 3 with four
        // children.
        root.doToIndex(b2, 99);
        QCOMPARE(root.getIndex(b2), 3);
        root.doToFront(h1); // not a child: nothing happens
        QCOMPARE(root.getChildren().size(), size_t(4));

        delete s1;
        QCOMPARE(names(root.getModels(QString(), QString(), "Shape", 1)), QStringList({"b1", "b2"}));
        QCOMPARE(root.getParent(), nullptr);
        // The climb starts above the object itself and stops at the nearest match. Hence "Handle"
        // gives null although h1 is one, and "MVCModel" gives b1, not the root.
        QCOMPARE(h1->getParent("Box"), b1);
        QCOMPARE(h1->getParent("Shape"), b1);
        QCOMPARE(h1->getParent("Handle"), nullptr);
        QCOMPARE(h1->getParent(QString("MVCModel")), b1);
    }

    void deletingAParentDeletesChildrenFirst()
    {
        auto* root = new MVCModel;
        auto* box = new Box(root, "b");
        // A QPointer becomes null when its object is destroyed, so it can be asked after the
        // delete, where a plain pointer could not. The handle is a grandchild of the root, so
        // deletion has to reach past the first level.
        QPointer<Handle> handle = new Handle(box);
        delete root;
        QVERIFY(handle.isNull());
    }

    void linksAreAddedAndRemovedOnDelete()
    {
        MVCModel root;
        auto* column = new Box(&root, "column");
        auto* domain = new Box(&root, "domain");
        auto* rule = new Box(&root, "rule");
        // A link is held twice, in listUses of the user and in listUsedBy of the model used. Each
        // call fills only its own side, so callers make both.
        column->doUsesAdd(domain);
        domain->doUsedByAdd(column);
        column->doUsesAdd(rule);
        rule->doUsedByAdd(column);
        column->doUsesAdd(domain); // once only
        QCOMPARE(column->listUses.size(), size_t(2));
        QCOMPARE(domain->listUsedBy.front(), column);
        QCOMPARE(column->getUses("Box").size(), size_t(2));
        QVERIFY(column->getUses("Handle").empty());

        // Deleting a used model removes it from its users' lists.
        delete domain;
        QCOMPARE(column->listUses.size(), size_t(1));
        QCOMPARE(column->listUses.front(), rule);
        // Deleting a user removes it from the used-by lists.
        delete column;
        QVERIFY(rule->listUsedBy.empty());

        auto* a = new Box(&root, "a");
        auto* b = new Box(&root, "b");
        a->doUsesAdd(b);
        b->doUsedByAdd(a);
        a->doUsesRemove(b);
        // With false the model stays alive even though its last user is gone; the case below
        // passes true.
        b->doUsedByRemove(a, false);
        QVERIFY(a->listUses.empty() && b->listUsedBy.empty());
        // A model that asks to go once unused is deleted from the event loop.
        QPointer<Box> c = new Box(&root, "c");
        a->doUsesAdd(c);
        c->doUsedByAdd(a);
        a->doUsesRemove(c);
        c->doUsedByRemove(a, true);
        // No event loop runs inside a test, so the posted deletion is delivered by hand. Without
        // this call c would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(c.isNull());
        QVERIFY(a->listUses.empty());
    }

    void oneSidedLinksLeaveNoDanglingPointer()
    {
        // A caller that made only one of the two calls of a link: whichever model dies first,
        // no list keeps a pointer to it, and the others' lists stay as they were.
        for (int order = 0; order < 4; ++order) {
            MVCModel root;
            auto* user = new Box(&root, "user");
            auto* used = new Box(&root, "used");
            auto* other = new Box(&root, "other");
            // The used model holds no record of this user, so its own listUsedBy is not enough to
            // find the pointers that must be cleared when it dies.
            user->doUsesAdd(used); // no doUsedByAdd
            used->doUsedByAdd(other); // no doUsesAdd
            user->doUsesAdd(other);
            other->doUsedByAdd(user);
            switch (order) {
            case 0:
                delete used;
                // Only the entry for the deleted model goes: used and other were listed, and other
                // is left.
                QCOMPARE(user->listUses, std::list<MVCModel*>({other}));
                QVERIFY(other->listUses.empty());
                break;
            case 1:
                delete other;
                QCOMPARE(user->listUses, std::list<MVCModel*>({used}));
                QVERIFY(used->listUsedBy.empty());
                break;
            case 2:
                delete user;
                QCOMPARE(other->listUsedBy, std::list<MVCModel*>());
                // The entry for other has nothing to do with the deleted user and must survive.
                QCOMPARE(used->listUsedBy, std::list<MVCModel*>({other}));
                break;
            default:
                // Removed through the calls, a link leaves nothing behind either.
                user->doUsesRemove(used);
                used->doUsedByRemove(other, false);
                delete used;
                QCOMPARE(user->listUses, std::list<MVCModel*>({other}));
                break;
            }
        } // the root deletes the rest in its own order
    }

    void pendingUsesResolveAfterLoad()
    {
        MVCModel model;
        auto* table = new Box(&model, "table");
        table->setOID(1);
        auto* column = new Handle(table, "column");
        column->setOID(4);
        auto* domain = new Box(&model, "domain");
        domain->setOID(2);
        auto* rule = new Box(&model, "rule");
        rule->setOID(3);

        // The class given here is not that of the target, which is a Box, yet the link resolves
        // below: the path decides which model is found.
        column->doUsesPendingAdd("PMDomain", "domain", domain->getPathString(&model));
        column->doUsesPendingAdd("PMRule", "rule", rule->getPathString(&model));
        column->doUsesPendingAdd("PMRule", "gone", "0");
        QCOMPARE(column->getUsesPendingPaths(), QStringList({"2", "3", "0"}));
        // The result counts the links made, 2 of the 3 pending. Path "0" leads to no model and is
        // not counted, but its entry is dropped from the pending list all the same.
        QCOMPARE(column->doUsesPendingResolve(&model), 2);
        QVERIFY(column->getUsesPendingPaths().isEmpty());
        QCOMPARE(column->listUses.size(), size_t(2));
        QCOMPARE(column->listUses.front(), domain);
        QCOMPARE(domain->listUsedBy.front(), column);
        QCOMPARE(rule->listUsedBy.front(), column);
        delete table; // deletes the column with it
        QVERIFY(domain->listUsedBy.empty());
        QVERIFY(rule->listUsedBy.empty());
    }

    void linksSurviveSaveAndLoad()
    {
        // Save a model whose column uses a domain, then load it into a new tree: the column's
        // "Uses" elements become pending uses, resolved once every object exists.
        QDomDocument doc;
        {
            // The inner scope destroys the first tree before loading begins, so nothing but the
            // XML can carry the link over.
            MVCModel model;
            auto* table = new Box(&model, "orders");
            auto* column = new Handle(table, "amount");
            column->setName("amount");
            auto* domain = new Box(&model, "money");
            // Identifiers are taken from the parent of each model: table and domain from the
            // model, the column from the table. They need to be unique only among siblings because
            // a path names every level.
            for (MVCModel* m : {static_cast<MVCModel*>(table), static_cast<MVCModel*>(domain)})
                m->setOID(model.getNextOID(true));
            column->setOID(table->getNextOID(true));
            column->doUsesAdd(domain);
            domain->doUsedByAdd(column);
            QDomElement root = doc.createElement("Model");
            doc.appendChild(root);
            for (MVCModel* m : model.getModels(QString(), QString(), QString(), 1)) {
                QDomElement e = m->doSave(&doc, &root, false);
                for (MVCModel* child : m->getModels(QString(), QString(), QString(), 1)) {
                    QDomElement ce = child->doSave(&doc, &e, false);
                    for (MVCModel* used : child->listUses) {
                        QDomElement u = doc.createElement("Uses");
                        // The path is taken from the model's root, and doUsesPendingResolve must
                        // later be called with the root of the loaded tree for it to mean the same
                        // place.
                        u.setAttribute("Path", used->getPathString(&model));
                        u.setAttribute("Class", used->metaObject()->className());
                        u.setAttribute("Name", used->getName());
                        ce.appendChild(u);
                    }
                }
            }
        }
        QDomDocument back;
        QVERIFY(back.setContent(doc.toString(1)));
        MVCModel model;
        std::vector<MVCModel*> loaded;
        // The table comes before the domain in the document, so the domain does not exist yet when
        // the column is read. That is why the link is only noted here and resolved after the loop.
        for (QDomElement e = back.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            auto* m = new Box(&model);
            QVERIFY(m->doLoad(&e));
            for (QDomElement ce = e.firstChildElement("Handle"); !ce.isNull();
                 ce = ce.nextSiblingElement("Handle")) {
                auto* child = new Handle(m);
                QVERIFY(child->doLoad(&ce));
                // A "Uses" element without a path gets "0", which resolves to no model instead of
                // to a wrong one.
                for (QDomElement u = ce.firstChildElement("Uses"); !u.isNull();
                     u = u.nextSiblingElement("Uses"))
                    child->doUsesPendingAdd(
                        u.attribute("Class"), u.attribute("Name"), u.attribute("Path", "0"));
                loaded.push_back(child);
            }
        }
        QCOMPARE(loaded.size(), size_t(1));
        MVCModel* column = loaded.front();
        QVERIFY(column->listUses.empty());
        QCOMPARE(column->doUsesPendingResolve(&model), 1);
        QCOMPARE(column->listUses.size(), size_t(1));
        MVCModel* domain = column->listUses.front();
        QCOMPARE(domain->getName(), QString("money"));
        QCOMPARE(domain->listUsedBy.front(), column);
        // Removed on delete, in both directions.
        delete domain;
        QVERIFY(column->listUses.empty());
    }

    void encodedTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QString("A description");
        QTest::newRow("quotes") << QString("say \"hi\" and 'bye' & <tag>");
        QTest::newRow("line feeds") << QString("one\ntwo\r\nthree\n\n");
        QTest::newRow("cdata end") << QString("a ]]> b <![CDATA[ c");
        QTest::newRow("non-latin") << QString::fromUtf8("Größe Ελληνικά 日本語 עברית");
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80 done");
        // XML 1.0 does not allow the characters 0x01 and 0x1f, and parsers turn line feeds in
        // attributes into spaces. The encoded form has to hide such characters to bring the text
        // back unchanged.
        QTest::newRow("controls") << QString::fromUtf8("tab\there\x01\x1f");
        QTest::newRow("looks encoded") << QString("cafe");
    }
    void encodedTextsRoundTrip()
    {
        QFETCH(QString, text);
        // The start value matches no row, so getEncoded is seen to write the size each time, zero
        // for the empty text included.
        unsigned long size = 12345;
        const QString encoded = MVCModel::getEncoded(text, &size);
        // The size counts UTF-8 bytes, not characters: the emoji row has 4 bytes for the emoji and
        // 5 for " done", so 9, while the QString holds 7 units.
        QCOMPARE(size, static_cast<unsigned long>(text.toUtf8().size()));
        QCOMPARE(MVCModel::getDecoded(encoded, size), text);
        // Through an XML attribute written and parsed again.
        QDomDocument doc;
        QDomElement e = doc.createElement("E");
        doc.appendChild(e);
        e.setAttribute("Description", encoded);
        // The size is stored next to the text because getDecoded needs both.
        e.setAttribute("DescriptionSize", QString::number(size));
        QDomDocument back;
        QVERIFY(back.setContent(doc.toString(1)));
        const QDomElement r = back.documentElement();
        QCOMPARE(
            MVCModel::getDecoded(r.attribute("Description"), r.attribute("DescriptionSize").toULong()), text);
    }

    void plainTextsOfOlderFilesStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << QString("A description");
        QTest::newRow("hex digits") << QString("cafe");
        QTest::newRow("number") << QString("1234");
    }
    void plainTextsOfOlderFilesStayAsTheyAre()
    {
        QFETCH(QString, text);
        // The plain text is passed with its own byte count and must come back as it is. Read as
        // hex digits, "cafe" would give 2 bytes, which does not agree with the size 4, so looking
        // like hex is not reason enough to decode.
        QCOMPARE(MVCModel::getDecoded(text, static_cast<unsigned long>(text.toUtf8().size())), text);
    }

    void baseDataSavesAndLoads()
    {
        MVCModel root;
        Box box(&root, "Box \"1\"");
        box.setOID(5);
        box.setSchema("s");
        box.setCode("B1");
        box.setComment("line one\nline two ]]> <end>");
        box.setCreateSQLDrop(false);
        box.setIsCreateSQLCreateManual(true);
        box.setCreateSQLCreateManual("CREATE TABLE \"x\" (\n a int\n);");
        QDomDocument doc;
        QDomElement parent = doc.createElement("Root");
        doc.appendChild(parent);
        const QDomElement e = box.doSave(&doc, &parent, false);
        // The tag is the class name, which is how a reader finds the elements of one class.
        QCOMPARE(e.tagName(), QString("Box"));
        QCOMPARE(e.attribute("OID"), QString("5"));

        QDomDocument back;
        QVERIFY(back.setContent(doc.toString(1)));
        QDomElement read = back.documentElement().firstChildElement("Box");
        Box copy(&root);
        QVERIFY(copy.doLoad(&read));
        // The identifier is taken as read even though box, under the same root, already has 5.
        // Loading does not renumber, so uniqueness is left to the caller.
        QCOMPARE(copy.getOID(), 5);
        QCOMPARE(copy.getName(), box.getName());
        QCOMPARE(copy.getSchema(), QString("s"));
        QCOMPARE(copy.getCode(), QString("B1"));
        QCOMPARE(copy.getComment(), box.getComment());
        QVERIFY(!copy.getIsCreateSQLDrop());
        // Never set on box, so this default must survive the round trip beside the drop flag that
        // was switched off.
        QVERIFY(copy.getIsCreateSQLCreate());
        QVERIFY(copy.getIsCreateSQLCreateManual());
        QCOMPARE(copy.getCreateSQLCreateManual(), box.getCreateSQLCreateManual());

        // Copying base data, identifier included.
        box.setPen(QPen(Qt::red, 3, Qt::DashLine));
        box.setFillColor(Qt::blue);
        box.setAlign(132);
        Box other(&root);
        // Saving into a model pushes the data to it; third below pulls the same data with doLoad.
        QVERIFY(box.doSave(&other));
        QCOMPARE(other.getOID(), 5);
        QCOMPARE(other.getPen(), box.getPen());
        QCOMPARE(other.getFillColor(), QColor(Qt::blue));
        QCOMPARE(other.getAlign(), 132);
        Box third(&root);
        QVERIFY(third.doLoad(&box));
        QCOMPARE(third.getComment(), box.getComment());
    }

    void defaultsOfTheBase()
    {
        MVCModel m;
        QCOMPARE(m.getPen().style(), Qt::SolidLine);
        QCOMPARE(m.getPen().color(), QColor(Qt::black));
        // Qt draws a pen of width 0 one pixel wide at any scale.
        QCOMPARE(m.getPen().width(), 0);
        QCOMPARE(m.getBrush().style(), Qt::NoBrush);
        QCOMPARE(m.getOID(), 0);
        m.setSchema("sch");
        m.setName("t");
        QCOMPARE(m.getListViewItemText(), QString("sch.t"));
        QVERIFY(m.getSQLCreate(true).isEmpty());
        QVERIFY(m.doDataClear());
    }

    void messagesClimbToTheRoot()
    {
        MVCModel root;
        auto* mid = new Box(&root, "mid");
        auto* leaf = new Handle(mid);
        QSignalSpy general(&root, &MVCModel::signalMessageGeneral);
        QSignalSpy validate(&root, &MVCModel::signalMessageValidate);
        QSignalSpy find(&root, &MVCModel::signalMessageFind);
        QList<const QObject*> gone;
        connect(&root, &MVCModel::signalMessagesGone, this, [&gone](const QObject* model) { gone << model; });
        leaf->doMessageGeneral("INFO", "hello");
        QCOMPARE(general.count(), 1);
        QCOMPARE(general.at(0).at(1).toString(), QString("hello"));
        leaf->doMessageValidate(FGWObjectPathList(), "Warning", "rule");
        QCOMPARE(validate.count(), 1);
        leaf->doMessageFind(FGWObjectPathList(), QPixmap(), "hit");
        QCOMPARE(find.count(), 1);
        QCOMPARE(find.at(0).at(2).toString(), QString("hit"));
        // The sender and the model reported on differ here, so the argument must reach the root as
        // given and not be replaced by the sender.
        leaf->doMessagesGone(mid);
        QCOMPARE(gone.size(), 1);
        QVERIFY(gone.at(0) == mid);

        // Each model on the way emits it, the topmost first; a model whose messages stay with it
        // (a shape's handle) emits its own only.
        QStringList heard;
        for (MVCModel* m : {static_cast<MVCModel*>(&root), static_cast<MVCModel*>(mid), static_cast<MVCModel*>(leaf)}) {
            // The lambda reads objectName when the signal arrives, so the names set after
            // connecting are the ones noted.
            connect(m, &MVCModel::signalMessageGeneral, this,
                [&heard, m](const QString&, const QString&) { heard << m->objectName(); });
        }
        root.setObjectName("root");
        mid->setObjectName("mid");
        leaf->setObjectName("leaf");
        auto* quiet = new Handle(leaf, "quiet", MVCModel::messagesNotForwarded);
        QSignalSpy own(quiet, &MVCModel::signalMessageGeneral);
        leaf->doMessageGeneral("INFO", "again");
        QCOMPARE(heard, QStringList({"root", "mid", "leaf"}));
        heard.clear();
        quiet->doMessageGeneral("INFO", "kept");
        QCOMPARE(own.count(), 1);
        QVERIFY(heard.isEmpty());
        // "hello" and "again" reached the root, "kept" did not.
        QCOMPARE(general.count(), 2);

        // A receiver above that deletes the sender ends the message there.
        connect(mid, &MVCModel::signalMessageValidate, this, [leaf] { delete leaf; });
        QPointer<MVCModel> watched(leaf);
        // The root emits first, which gives the count of 2 below. Then mid emits and its receiver
        // deletes leaf, so doMessageValidate must not touch its own object once that signal
        // returns.
        leaf->doMessageValidate(FGWObjectPathList(), "Warning", "last");
        QVERIFY(!watched);
        QCOMPARE(validate.count(), 2);
    }

    void findReportsPathsToHits()
    {
        MVCModel root;
        root.setName("root");
        auto* a = new Box(&root, "alpha");
        auto* b = new Box(&root, "beta");
        auto* h = new Handle(b);
        h->setName("alphabet");
        QSignalSpy spy(&root, &MVCModel::signalMessageFind);
        root.doFind(FGWObjectPathItem::valueTypeFind, "alpha");
        // "alpha" also matches as part of "alphabet", while the root's own name gives no hit.
        QCOMPARE(spy.count(), 2);
        const FGWObjectPathList first = spy.at(0).at(0).value<FGWObjectPathList>();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(0).getValueType(), FGWObjectPathItem::valueTypeObject);
        QCOMPARE(first.at(0).getAddress(), static_cast<const void*>(&root));
        QCOMPARE(first.at(1).getClassName(), QString("Box"));
        // The value is the position under the parent: alpha is 0 and beta, further down, is 1.
        QCOMPARE(first.at(1).getValue(), 0);
        const FGWObjectPathList second = spy.at(1).at(0).value<FGWObjectPathList>();
        QCOMPARE(second.size(), 3);
        QCOMPARE(second.at(1).getName(), QString("beta"));
        QCOMPARE(second.at(1).getValue(), 1);
        QCOMPARE(spy.at(1).at(2).toString(), QString("alphabet"));
        Q_UNUSED(a);

        // The path made for an object leads back to it.
        const FGWObjectPathList path = h->getPath(&root, FGWObjectPathItem::valueTypeFind);
        QCOMPARE(path.size(), 3);
        QCOMPARE(path.at(2).getClassName(), QString("Handle"));
    }

    void duplicatesAmongChildren()
    {
        MVCModel model;
        auto* t1 = new Box(&model, "orders");
        auto* t2 = new Box(&model, "items");
        // It has the same name as t1 but another class, and the first check shows that this is no
        // duplicate.
        auto* h = new Handle(&model);
        h->setName("orders");
        bool name = false;
        bool code = false;
        QVERIFY(!model.getDuplicate(t1, &name, &code));
        t2->setName("orders");
        QVERIFY(model.getDuplicate(t1, &name, nullptr));
        QVERIFY(name);
        t1->setCode("C");
        t2->setCode("C");
        // The flags still hold the earlier answer, so they are cleared to show what the next call
        // sets.
        name = code = false;
        // The names are equal as well, but a null pointer skips that question, so name stays
        // false.
        QVERIFY(model.getDuplicate(t2, nullptr, &code));
        QVERIFY(code && !name);
        delete t2;
        code = false;
        QVERIFY(!model.getDuplicate(t1, &name, &code));
    }

    void propertyDialogAppliesOnOkOnly()
    {
        MVCModel model;
        model.setName("before");
        model.setComment("c");
        ModalSeam::ScriptedAnswers answers;
        // Both runs make the same edit, so any difference in the model comes only from how the
        // dialog ends.
        auto edit = [](QDialog* d) {
            d->findChild<QLineEdit*>("name")->setText("after");
            d->findChild<QTextEdit*>("comment")->setPlainText("new\ncomment");
        };
        // The answer must be queued before slotProperties is called, since that call returns only
        // when the dialog is finished.
        answers.push(ModalSeam::Answer::reject(edit));
        QVERIFY(!model.slotProperties(nullptr));
        QCOMPARE(model.getName(), QString("before"));
        QCOMPARE(model.getComment(), QString("c"));
        answers.push(ModalSeam::Answer::accept(edit));
        QVERIFY(model.slotProperties());
        QCOMPARE(model.getName(), QString("after"));
        QCOMPARE(model.getComment(), QString("new\ncomment"));
        QCOMPARE(answers.requests().size(), 2);
        QCOMPARE(answers.requests().at(0).dialogClass, QString("FGWPropDialog"));
    }

    void modelDeletedWhileItsDialogIsOpen()
    {
        MVCModel root;
        QPointer<MVCModel> model = new Box(&root, "b");
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([&model](QDialog* d) {
            d->findChild<QLineEdit*>("name")->setText("x");
            // The dialog is then accepted with its model already gone. slotProperties still
            // returns true, and must not write the edited name to the deleted object.
            delete model.data();
        }));
        QVERIFY(model->slotProperties(nullptr));
        QVERIFY(model.isNull());
        QVERIFY(root.getChildren().empty());
    }

    void treeRowsAndModelsLetGoOfEachOther()
    {
        MVCControllerListView view;
        MVCModel root;
        root.setName("root");
        auto* rootRow = root.getListViewItem(&view);
        // Passing null makes the model let go of its row without deleting it, so the row can be
        // deleted separately.
        root.setListViewItem(nullptr);
        delete rootRow;
        auto* top = new MVCControllerListViewItem(&root, &view);
        auto* box = new Box(&root, "box");
        // The argument is the parent row: the box gets a new row of its own below top, as the
        // checks on its text and on childCount show.
        box->setListViewItem(top);
        QVERIFY(box->getListViewItem());
        QCOMPARE(box->getListViewItem()->text(0), QString("box"));
        QCOMPARE(box->getListViewItem()->getModel(), box);
        // Deleting the parent row deletes the box's row; the box forgets it.
        delete top;
        QCOMPARE(box->getListViewItem(), nullptr);
        // Deleting the model deletes its row; nothing keeps the model.
        auto* top2 = new MVCControllerListViewItem(&root, &view);
        box->setListViewItem(top2);
        QCOMPARE(top2->childCount(), 1);
        delete box;
        QCOMPARE(top2->childCount(), 0);
        // A row whose model is gone does nothing when clicked.
        auto* m = new MVCModel;
        auto* row = new MVCControllerListViewItem(m, &view);
        // Without this step deleting the model would delete the row too, and there would be no row
        // left to click.
        m->setListViewItem(nullptr);
        delete m;
        row->doHandleDoubleClicked();
        delete row;
    }

    void pixmapCacheKeepsPointers()
    {
        QPixmap* first = new QPixmap(4, 4);
        first->fill(Qt::red);
        MVCModel::insertPixmapIntoCache("testIcon", first);
        QPixmap* cached = MVCModel::getPixmapFromCache("testIcon");
        QVERIFY(cached);
        QPixmap* second = new QPixmap(8, 8);
        MVCModel::insertPixmapIntoCache("testIcon", second);
        // A second insert under the same key keeps the address handed out before and replaces the
        // picture behind it: the width goes from 4 to 8. Code that holds the pointer thus sees the
        // new picture.
        QCOMPARE(MVCModel::getPixmapFromCache("testIcon"), cached);
        QCOMPARE(cached->width(), 8);
        QCOMPARE(MVCModel::getPixmapFromCache("unknown"), nullptr);
    }

    void pathDiff_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("target");
        QTest::newRow("same") << "/home/u/work"
                              << "/home/u/work";
        QTest::newRow("below") << "/home/u/work"
                               << "/home/u/work/models";
        QTest::newRow("above") << "/home/u/work"
                               << "/home/u";
        // The two paths share only "/home/u", so the difference has to go up before it goes down.
        QTest::newRow("beside") << "/home/u/work"
                                << "/home/u/other/x";
    }
    void pathDiff()
    {
        QFETCH(QString, base);
        QFETCH(QString, target);
        const QString diff = MVCModel::getPathDiff(base, target);
        if (base == target)
            QVERIFY(diff.isEmpty());
        // Joined with "/" into a file's location, which must read back the same when written again.
        QVERIFY2(!diff.endsWith(QLatin1Char('/')), qPrintable(diff));
        // The resolved location is compared, not the wording of the difference. For the "beside"
        // row, "../other/x" would resolve to "/home/u/other/x"; for equal paths cleanPath removes
        // the doubled slash left by the empty difference.
        QCOMPARE(QDir::cleanPath(base + "/" + diff + "/m.PGModel"), target + "/m.PGModel");
    }
};

// Classes with Q_OBJECT are declared in this source file itself, so the moc output is included
// after them; it refers to their full declarations.
VT_TEST_MAIN(TestModel)
#include "tst_mvcmodel.moc"
