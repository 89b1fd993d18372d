// The SQL texts of the PostgreSQL plug-in's objects, to the character: column lines, key
// constraints in both forms, table scripts under every combination of the create-option bits and
// the two comment options, derived tables, indexes, domains, sequences, views, functions and
// triggers, with names quoted and texts' quotes doubled.
#include "PGColumn.h"
#include "PGDomain.h"
#include "PGFixture.h"
#include "PGFunction.h"
#include "PGIndex.h"
#include "PGKey.h"
#include "PGSequence.h"
#include "PGTrigger.h"
#include "PGView.h"
#include "PMIndexColumn.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include "VtTest.h"

using namespace pgfixture;

// Builds small models in memory and compares the SQL text of their objects with literal strings,
// so a changed blank or line feed fails a test. Each test makes its own model through the fixture
// helpers, sets properties, then asks an object, or the whole model, for its create or drop text.
// Tests of one object pin the statement itself; tests of the whole model pin order, omissions and
// the schemas made. Warnings and validation errors are caught by connecting a lambda to the
// signals before the call that sends them. The table tests share one fixture and a set of expected
// fragments, and one test goes through a saved file.
class TestPGScripts : public QObject
{
    Q_OBJECT

private slots:
    void columnLines();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix, and
    // calls the latter once for each row. Both must therefore be declared here as private slots,
    // and renaming one means renaming the other.
    void keyTexts_data();
    void keyTexts();
    void keyOptionLists();
    void tableExample();
    void tableBits_data();
    void tableBits();
    void tableParts();
    void tableManualAndMarkers();
    void derivedTable();
    void indexTexts();
    void domainTexts_data();
    void domainTexts();
    void domainTypes_data();
    void domainTypes();
    void domainsOverDomains();
    void checksNameColumns_data();
    void checksNameColumns();
    void sequenceTexts();
    void sequencesBeforeTables();
    void viewTexts();
    void functionTexts();
    void triggerClauses_data();
    void triggerClauses();
    void triggerTexts();
    void quotedNames();
    void functionAttributes_data();
    void functionAttributes();
    void incompleteRoutines();
    void triggerArguments();
    void indexOptions_data();
    void indexOptions();
    void dropOrder();
    void todaysColumns_data();
    void todaysColumns();
    void indexElements();
    void keyStorage();
    void sequenceOwnedBy();
    void schemasMade();
    void viewClosed_data();
    void viewClosed();
    void savedParts();
};

// Pins the order within a column line: name, type with its length, array brackets, default, then
// NOT NULL. The last argument of column() makes the column mandatory, and the length before it may
// be a null string.
void TestPGScripts::columnLines()
{
    PGModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    QCOMPARE(column(t, "id", "integer", QString(), true)->getSQLCreate(false), QString("id integer NOT NULL"));
    PMColumn* tags = column(t, "tags", "character varying", "20");
    // The array size follows the length: character varying with length 20 and vector 3 gives
    // "character varying(20)[3]".
    tags->setVector("3");
    QCOMPARE(tags->getSQLCreate(false), QString("tags character varying(20)[3]"));
    PMColumn* note = column(t, "note", "text", QString(), true);
    note->setDefault("'x'");
    QCOMPARE(note->getSQLCreate(false), QString("note text DEFAULT 'x' NOT NULL"));
    PMColumn* empty = column(t, "e", "integer", QString(), true);
    // A null default counts as no default, so the word DEFAULT must not appear without a value
    // after it.
    empty->setDefault(QString());
    QCOMPARE(empty->getSQLCreate(false), QString("e integer NOT NULL"));
    // A column bound to a domain writes the domain without a default; an array of it keeps its
    // brackets.
    PMDomain* amount = model.getNewDomain();
    amount->setName("amount");
    // Length 10 and default 0 are set before the column is bound, and neither may show once it is:
    // the line gives "amount", not "amount(10)" and not "DEFAULT 0". NOT NULL is the column's own
    // and stays.
    PMColumn* price = column(t, "price", "numeric", "10", true);
    price->setDefault("0");
    price->setVector("2");
    price->setDomain(amount);
    QCOMPARE(price->getSQLCreate(false), QString("price amount[2] NOT NULL"));
    price->setVector(QString());
    QCOMPARE(price->getSQLCreate(false), QString("price amount NOT NULL"));
    // A type the grammar does not know is written as it stands.
    QCOMPARE(column(t, "u", "uuid")->getSQLCreate(false), QString("u uuid"));
}

// The kind is the number the key helper takes: 1 for primary, 2 for unique; 4 sends the row to the
// foreign key helper instead. The inline form has neither a leading line feed nor a semicolon,
// since it goes between the parentheses of CREATE TABLE, while the standalone form is a whole
// ALTER TABLE statement with both.
void TestPGScripts::keyTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inlineForm");
    QTest::addColumn<QString>("expected");
    QTest::newRow("foreign standalone") << 4 << false
                                        << "\nALTER TABLE orders ADD CONSTRAINT fk_order \nFOREIGN KEY ( customer_id )\n"
                                           "   REFERENCES customers ( id )\n    ON DELETE CASCADE;\n";
    QTest::newRow("foreign inline") << 4 << true
                                    << "CONSTRAINT fk_order FOREIGN KEY ( customer_id )\n   REFERENCES customers ( id )\n"
                                       "    ON DELETE CASCADE";
    // Key columns are joined by a comma without a blank, as in "( id,line )", in the order in
    // which they were given.
    QTest::newRow("primary inline") << 1 << true << "CONSTRAINT pk_orders PRIMARY KEY ( id,line )";
    QTest::newRow("primary standalone") << 1 << false
                                        << "\nALTER TABLE orders ADD CONSTRAINT pk_orders \nPRIMARY KEY ( id,line );\n";
    QTest::newRow("unique standalone") << 2 << false
                                       << "\nALTER TABLE orders ADD CONSTRAINT uk_orders \nUNIQUE ( id,line );\n";
}

// Builds the same two tables for each row and varies only the key, so that a difference in the
// text comes from its kind or its form. A row of kind 1 or 2 never touches the customers table.
void TestPGScripts::keyTexts()
{
    QFETCH(int, kind);
    QFETCH(bool, inlineForm);
    QFETCH(QString, expected);
    PGModel model(nullptr);
    PMTableNormal* orders = table(model, "orders");
    PMTableNormal* customers = table(model, "customers", QRect(300, 10, 100, 100));
    column(customers, "id", "integer");
    for (const char* name : {"id", "line", "customer_id"})
        column(orders, name, "integer");
    // The helper is called by its qualified name because the variable declared here, also called
    // key, already hides it in its own initializer. For a foreign key each pair is the referencing
    // column first, then the referenced one.
    PMKey* key = kind == 4 ? foreignKey(model, orders, customers, "fk_order", {{"customer_id", "id"}})
                           : pgfixture::key(orders, kind == 1 ? "pk_orders" : "uk_orders", kind, {"id", "line"});
    if (kind == 4) {
        key->setOnDelete("CASCADE");
        // NO ACTION is PostgreSQL's default, and the expected texts have no ON UPDATE part: the
        // value is set here to show that it is left out, while CASCADE is written.
        key->setOnUpdate("NO ACTION");
    }
    QCOMPARE(key->getSQLCreate(inlineForm), expected);
    // The drop statement is the same for the three kinds, as it needs only the table and the
    // constraint's name. Both carry IF EXISTS, so a second run of the script does not stop here.
    QCOMPARE(key->getSQLDrop(true), QString("\nALTER TABLE IF EXISTS orders DROP CONSTRAINT IF EXISTS %1;\n").arg(key->getName()));
}

// Follows one key through deferral, leftover foreign key settings and a change of kind, then
// checks a real foreign key and a key without a kind. The steps build on each other: flags set
// early, such as the deferral, still show in the later expected texts.
void TestPGScripts::keyOptionLists()
{
    PGModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    column(t, "a", "integer");
    PMTableNormal* parent = table(model, "p", QRect(300, 10, 100, 100));
    column(parent, "a", "integer");
    PMKey* key = pgfixture::key(t, "k", 2, {"a"});
    // The comparison covers the order of the list too, not just its contents, so adding or moving
    // an action must be matched here.
    QCOMPARE(key->getOnDeleteOptions(), QStringList({"CASCADE", "RESTRICT", "SET DEFAULT", "SET NULL", "NO ACTION"}));
    // Match and the referential actions are a foreign key's; any key may be deferred.
    QVERIFY(!key->hasOnDeleteOption() && !key->hasOnUpdateOption() && !key->hasMatchOption());
    QVERIFY(key->hasDeferrableOption());
    PMKey* foreign = foreignKey(model, t, parent, "fk", {{"a", "a"}});
    QVERIFY(foreign->hasOnDeleteOption() && foreign->hasOnUpdateOption() && foreign->hasMatchOption()
        && foreign->hasDeferrableOption());
    // A deferred key without DEFERRABLE.
    key->setDeferred(true);
    // PostgreSQL takes INITIALLY DEFERRED alone to imply DEFERRABLE, so the text is a valid
    // constraint. The deferral goes on a line of its own, indented by four blanks.
    QCOMPARE(key->getSQLCreate(true), QString("CONSTRAINT k UNIQUE ( a )\n    INITIALLY DEFERRED"));
    key->setDeferrable(true);
    // UNSPECIFIED stands for no match type: the key gives back an empty string afterwards, so no
    // MATCH word can come from it.
    key->setMatch("UNSPECIFIED");
    QCOMPARE(key->getMatch(), QString());
    // A primary or unique key that holds them (a file of before, a key whose kind changed) keeps
    // them, and the script leaves them out.
    key->setMatch("FULL");
    key->setOnDelete("CASCADE");
    key->setOnUpdate("SET NULL");
    QCOMPARE(key->getSQLCreate(true), QString("CONSTRAINT k UNIQUE ( a )\n    DEFERRABLE INITIALLY DEFERRED"));
    QCOMPARE(key->getMatch(), QString("FULL"));
    // The kind changes from unique to primary on the same object. The standalone text that follows
    // must still hold the deferral but none of the match type and actions set above.
    key->setUnique(false);
    key->setPrimary(true);
    QCOMPARE(key->getSQLCreate(false),
        QString("\nALTER TABLE t ADD CONSTRAINT k \nPRIMARY KEY ( a )\n    DEFERRABLE INITIALLY DEFERRED;\n"));
    // On the foreign key the same kind of settings do reach the text, on one line and with MATCH
    // before ON DELETE.
    foreign->setMatch("FULL");
    foreign->setOnDelete("CASCADE");
    QCOMPARE(foreign->getSQLCreate(true),
        QString("CONSTRAINT fk FOREIGN KEY ( a )\n   REFERENCES p ( a )\n    MATCH FULL ON DELETE CASCADE"));
    // A key of no kind has no text, not even the statement's end.
    PMKey* none = t->getNewKey();
    none->setName("n");
    QCOMPARE(none->getSQLCreate(false), QString());
}

namespace {

// The example table: orders (id integer NOT NULL, note text) with a primary key
// and a foreign key to customers.
struct Orders
{
    // The members below use the model in their initializers, and C++ initializes members in the
    // order of their declaration, so the model must stay the first one.
    PGModel model {nullptr};
    PMTableNormal* orders = table(model, "orders");
    PMTableNormal* customers = table(model, "customers", QRect(300, 10, 100, 100));
    PMKey* primary = nullptr;
    // Stays null until a test adds a unique key of its own; the constructor makes only the other
    // two.
    PMKey* unique = nullptr;
    PMKey* foreign = nullptr;
    // The primary key is made before the foreign key, and the expected texts rely on that order. A
    // key that a test adds later comes third.
    Orders()
    {
        column(orders, "id", "integer", QString(), true);
        column(orders, "note", "text");
        column(customers, "id", "integer");
        primary = key(orders, "pk_orders", 1, {"id"});
        // The foreign key uses the column id on both sides, the same column as the primary key, so
        // the table needs no third column.
        foreign = foreignKey(model, orders, customers, "fk_cust", {{"id", "id"}});
    }
};

// Stops after the last column, without a line feed or the closing parenthesis, so that inline keys
// can be appended directly. Without inline keys, "\n);\n" closes it.
const QString ordersHead = "\nCREATE TABLE orders\n(\n  id integer NOT NULL,\n  note text";
// The inline fragments start with the comma that ends the line before them. They can thus be added
// in any number without a rule for the last one.
const QString pkInline = ",\nCONSTRAINT pk_orders PRIMARY KEY ( id )";
// The separate fragments start with a line feed and end with one, so they follow each other, or
// the heading, without anything in between.
const QString pkSeparate = "\nALTER TABLE orders ADD CONSTRAINT pk_orders \nPRIMARY KEY ( id );\n";
const QString ukInline = ",\nCONSTRAINT uk_note UNIQUE ( note )";
const QString ukSeparate = "\nALTER TABLE orders ADD CONSTRAINT uk_note \nUNIQUE ( note );\n";
const QString fkInline = ",\nCONSTRAINT fk_cust FOREIGN KEY ( id )\n   REFERENCES customers ( id )";
const QString fkSeparate = "\nALTER TABLE orders ADD CONSTRAINT fk_cust \nFOREIGN KEY ( id )\n   REFERENCES customers ( id );\n";
// Has no line feed at its end, because each separate key text starts with its own.
const QString keyHeading = "\n--Primary/Unique/Foreign Key Constraints";

} // namespace

// Shows the two bits that together leave out foreign keys. 56 is 8 + 16 + 32, and with 64 it
// becomes 120, which holds both 8 and 64: the foreign key is missing. 56 alone holds only 8, so
// the foreign key is written after the primary key.
void TestPGScripts::tableExample()
{
    Orders o;
    // The getter returns a reference, so assigning to the call replaces the whole set of bits in
    // the model.
    o.model.getCreateOption() = 56 | 64;
    QCOMPARE(o.orders->getSQLCreate(false), ordersHead + "\n);\n" + keyHeading + pkSeparate);
    o.model.getCreateOption() = 56;
    QCOMPARE(o.orders->getSQLCreate(false), ordersHead + "\n);\n" + keyHeading + pkSeparate + fkSeparate);
    QCOMPARE(o.orders->getSQLDrop(false), QString("DROP TABLE IF EXISTS orders;\n"));
}

void TestPGScripts::tableBits_data()
{
    QTest::addColumn<unsigned int>("option");
    QTest::addColumn<bool>("scriptComments");
    // Every combination of the bits the table reads (1, 2, 4, 8, 64) with script comments on and
    // off; bits 16 and 32 ride along in half the rows, as they must change nothing.
    for (unsigned int bits = 0; bits < 32; ++bits) {
        // Turns the loop counter into an option: the low four bits stay, counter bit 16 becomes
        // option bit 64, and odd counters add 48, which is 16 + 32. Counter 17 gives 1 + 64 + 48 =
        // 113, and counter 31 gives 127.
        const unsigned int option = (bits & 15) | ((bits & 16) ? 64 : 0) | ((bits & 1) ? 48 : 0);
        // Each of the 32 options runs twice, which makes 64 rows. The row name carries both
        // values, so a failing combination can be read from the test's output.
        for (bool comments : {true, false})
            QTest::addRow("option %u comments %d", option, comments) << option << comments;
    }
}

// Computes the expected script from the bits by a small model of its own, rather than from 64
// written texts. Bits 1, 2 and 4 move the primary, unique and foreign key into the parentheses; 8
// and 64 together drop the foreign key.
void TestPGScripts::tableBits()
{
    QFETCH(unsigned int, option);
    QFETCH(bool, scriptComments);
    Orders o;
    // Added after the fixture's two keys, so the table holds it last. The order in which the
    // expected text is put together below depends on this.
    o.unique = key(o.orders, "uk_note", 2, {"note"});
    o.model.getCreateOption() = option;
    o.model.setScriptCreateScriptComments(scriptComments);
    // 72 is 8 + 64, and the foreign key is missing only if both are set. For option 113 the mask
    // leaves 64, so the key is written; for option 72 it leaves 72, so it is not.
    const bool foreignWritten = (option & 72) != 72;
    // Each key goes to exactly one of these two texts, or to none if it is a foreign key left out.
    // For option 113 the primary key is inline, and the foreign and the unique key are separate,
    // in that order.
    QString inlined;
    QString separate;
    // The keys in the order the table holds them: primary, foreign, unique.
    (option & 1 ? inlined : separate) += option & 1 ? pkInline : pkSeparate;
    if (foreignWritten)
        (option & 4 ? inlined : separate) += option & 4 ? fkInline : fkSeparate;
    (option & 2 ? inlined : separate) += option & 2 ? ukInline : ukSeparate;
    QString expected = ordersHead + inlined + "\n);\n";
    // The heading belongs to the separate keys: it must not appear when there are none, as with
    // option 7, where the three keys are inline.
    if (!separate.isEmpty())
        expected += (scriptComments ? keyHeading : QString()) + separate;
    QCOMPARE(o.orders->getSQLCreate(false), expected);
}

// Fills each section of a table script once and then switches parts off, so the same fragments
// serve several comparisons. The order is fixed: table, comments, checks, indexes.
void TestPGScripts::tableParts()
{
    Orders o;
    o.model.getCreateOption() = 1;
    // The table must forget a key that is deleted: no foreign key may show in the texts below. The
    // fixture's pointer is not valid after this and must not be used again in this test.
    delete o.foreign;
    // Comments (quotes doubled), a column check, an index used by the key (left out), an index
    // not created (left out) and one written.
    o.orders->setComment("Orders' table");
    auto* note = o.orders->getColumn("note");
    note->setComment("it's free");
    note->setServerCheckName("note_check");
    note->setServerCheck("CHECK (note <> '')");
    o.orders->getColumn("id")->setServerCheck("CHECK (id > 0)"); // no name: the server names it
    // Has the key's name and column, as an index read from a server would. PostgreSQL makes the
    // index of a primary key itself, so writing this one as well would fail on a name already in
    // use.
    PGIndex* behindKey = index(o.orders, "pk_orders", {"id"}, true);
    // The link is made from both ends, the key using the index and the index used by the key. It
    // is this link that keeps the index out of the script.
    o.primary->doUsesAdd(behindKey);
    behindKey->doUsedByAdd(o.primary);
    index(o.orders, "idx_off", {"note"})->setCreateSQLCreate(false);
    index(o.orders, "idx_note", {"note", "id"}, false, "btree");
    const QString body = ordersHead + pkInline + "\n);\n";
    const QString comments = "COMMENT ON TABLE orders IS 'Orders'' table';\nCOMMENT ON COLUMN orders.note IS 'it''s free';\n";
    // The checks come in the order of the columns, not in the order they were set: the one on id
    // stands first though the one on note was given before it. Without a name the CONSTRAINT word
    // is missing too.
    const QString checks = "\nALTER TABLE orders ADD \n   CHECK (id > 0);\n"
                           "\nALTER TABLE orders ADD \n   CONSTRAINT note_check CHECK (note <> '');\n";
    // Inside a table's script the index statement is indented by two blanks; the same kind of
    // index asked for its own text starts at the margin.
    const QString indexText = "  CREATE INDEX idx_note ON orders USING btree\n(\n  note,\n  id\n);\n\n";
    // With script comments on, each section has a heading that starts with a line feed. The
    // statements are the same strings as in the comparisons below, so only the headings differ
    // between them.
    QCOMPARE(o.orders->getSQLCreate(false), body + "\n-- Add comments to the table\n" + comments
            + "\n--Check Constraints\n" + checks + "\n-- Create/Recreate indexes\n" + indexText);
    // Two switches act here: this one governs the headings that start with "--", and
    // setScriptCreateComments governs the COMMENT ON statements. Turning one off must leave the
    // other's text alone.
    o.model.setScriptCreateScriptComments(false);
    QCOMPARE(o.orders->getSQLCreate(false), body + comments + checks + indexText);
    // Descriptions off: no COMMENT statements; a column comment alone comes without the heading.
    o.model.setScriptCreateComments(false);
    QCOMPARE(o.orders->getSQLCreate(false), body + checks + indexText);
    o.model.setScriptCreateComments(true);
    o.model.setScriptCreateScriptComments(true);
    o.orders->setComment(QString());
    // The comment heading hangs on the table's own comment: with that gone, the column's statement
    // directly follows the closing of the table, while the check heading after it stays.
    QVERIFY(o.orders->getSQLCreate(false).contains(");\nCOMMENT ON COLUMN orders.note IS 'it''s free';\n\n--Check"));
}

// Checks texts that the generator must pass on unchanged, manual scripts and percent markers, and
// then the two ways in which a table can have nothing to list.
void TestPGScripts::tableManualAndMarkers()
{
    Orders o;
    o.model.getCreateOption() = 1 | 4;
    // Texts that hold "%1" keep it: only the key's own place is filled.
    o.orders->setComment("100%1 sure %2");
    QString text = o.orders->getSQLCreate(false);
    QVERIFY(text.contains("COMMENT ON TABLE orders IS '100%1 sure %2';"));
    // Compares only the start, because the comment section follows. With bits 1 and 4 both keys
    // are inline, the primary one first.
    QVERIFY(text.startsWith(ordersHead + pkInline + fkInline + "\n);\n"));
    // The flag and the manual text are set apart from each other, for create and for drop. Once
    // both are set, the manual text is the whole result: no keys, comments or closing line feed
    // are added.
    o.orders->setIsCreateSQLCreateManual(true);
    o.orders->setCreateSQLCreateManual("CREATE TABLE mine (x int);");
    o.orders->setIsCreateSQLDropManual(true);
    o.orders->setCreateSQLDropManual("DROP TABLE mine;");
    QCOMPARE(o.orders->getSQLCreate(false), QString("CREATE TABLE mine (x int);"));
    QCOMPARE(o.orders->getSQLDrop(false), QString("DROP TABLE mine;"));
    // An empty table: an empty line inside the parentheses.
    PMTableNormal* empty = table(o.model, "empty", QRect(10, 400, 50, 50));
    QCOMPARE(empty->getSQLCreate(false), QString("\nCREATE TABLE empty\n(\n\n);\n"));
    // A key without columns is left out: PRIMARY KEY (  ) would stop the script.
    pgfixture::key(empty, "pk_empty", 1, {});
    // Bit 1 is still set in the model, so the key would stand inside the parentheses. The text
    // must be the same as before the key was added.
    QCOMPARE(empty->getSQLCreate(false), QString("\nCREATE TABLE empty\n(\n\n);\n"));
}

void TestPGScripts::derivedTable()
{
    PGModel model(nullptr);
    PMTableNormal* a = table(model, "a", QRect(10, 10, 100, 100));
    PMTableNormal* b = table(model, "b", QRect(10, 300, 100, 100));
    PMTableDerived* d = derived(model, "d", QRect(300, 10, 160, 120));
    column(d, "x", "integer");
    // Without an inheritance line: no INHERITS clause, and the Generation page says so while the
    // script is written.
    QCOMPARE(d->getSQLCreate(false), QString("\nCREATE TABLE d\n(\n  x integer\n);\n"));
    // Severity and text are joined into one string, so a single list comparison covers the number
    // of messages, their order and their wording.
    QStringList generation;
    connect(&model, &PMModel::signalMessageGeneration, this,
        [&generation](const QString& severity, const QString& text) { generation << severity + " " + text; });
    // Marks the model as writing a script for the one call in between. It is cleared right after,
    // so that the later calls in this test run as plain requests for a text.
    model.setCreateOption(true, PMModel::createScriptRunning);
    QCOMPARE(d->getSQLCreate(false), QString("\nCREATE TABLE d\n(\n  x integer\n);\n"));
    model.setCreateOption(false, PMModel::createScriptRunning);
    // Exactly one warning is expected, although the statement itself is still written and valid
    // without the clause.
    QCOMPARE(generation, QStringList("WARNING Table d inherits from no table: it is written without INHERITS"));
    // The derived table comes second and the base table third in each call; two calls give the
    // table two parents.
    inherit(model, d, a);
    inherit(model, d, b);
    // The base tables in the order of the derived table's lines.
    const QString bases = d->getInheritedTableNames().join(',');
    // The names are one letter each, so length 3 means both names and the comma are there. The
    // order is taken from the table rather than written down, and the clause must follow it.
    QCOMPARE(bases.size(), 3);
    QCOMPARE(d->getSQLCreate(false), QString("\nCREATE TABLE d\n(\n  x integer\n) INHERITS (%1);\n").arg(bases));
    // Keys are all written on their own, also with the compact bits; foreign keys left to the
    // reference section still leave their heading.
    model.getCreateOption() = 1 | 8 | 64;
    foreignKey(model, d, a, "fk_d", {{"x", "x"}});
    // The option is 73, so 8 and 64 together leave out the foreign key, and only the heading
    // remains, without a line feed after it. An ordinary table with no separate key to write has
    // no heading at all.
    QCOMPARE(d->getSQLCreate(false),
        QString("\nCREATE TABLE d\n(\n  x integer\n) INHERITS (%1);\n\n--Primary/Unique/Foreign Key Constraints").arg(bases));
    // Bit 1 would put the primary key of an ordinary table inside the parentheses. Here it must
    // still come as ALTER TABLE after the INHERITS clause.
    pgfixture::key(d, "pk_d", 1, {"x"});
    QCOMPARE(d->getSQLCreate(false), QString("\nCREATE TABLE d\n(\n  x integer\n) INHERITS (%1);\n"
                                             "\n--Primary/Unique/Foreign Key Constraints"
                                             "\nALTER TABLE d ADD CONSTRAINT pk_d \nPRIMARY KEY ( x );\n")
                                         .arg(bases));
    QCOMPARE(d->getSQLDrop(false), QString("DROP TABLE IF EXISTS d;\n"));
}

void TestPGScripts::indexTexts()
{
    PGModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    column(t, "a", "integer");
    column(t, "b", "integer");
    // The access method is written in the letters it was given: BTREE stays in capitals, while
    // other tests pass it in lower case.
    PGIndex* unique = index(t, "idx_a", {"a", "b"}, true, "BTREE");
    QCOMPARE(unique->getSQLCreate(false), QString("CREATE UNIQUE INDEX idx_a ON t USING BTREE\n(\n  a,\n  b\n);\n\n"));
    // An index has only one form, so the argument that selects the inline text of a key changes
    // nothing.
    QCOMPARE(unique->getSQLCreate(true), unique->getSQLCreate(false));
    // A descending column keeps its order in the script; ascending is the server's default.
    const std::list<MVCModel*> columns = unique->getModels(QString(), QString(), "PGIndexColumn", -1);
    // The list holds the index columns in the order they were given, so the back one is b and the
    // front one is a.
    static_cast<PMIndexColumn*>(columns.back())->setOrder("DESC");
    static_cast<PMIndexColumn*>(columns.front())->setOrder("ASC");
    QCOMPARE(unique->getSQLCreate(false), QString("CREATE UNIQUE INDEX idx_a ON t USING BTREE\n(\n  a,\n  b DESC\n);\n\n"));
    // An index without columns is still written, with an empty line between the parentheses. This
    // differs from a key without columns, which is left out of its table.
    PGIndex* plain = index(t, "idx_none", {});
    QCOMPARE(plain->getSQLCreate(false), QString("CREATE INDEX idx_none ON t\n(\n\n);\n\n"));
    // The drop statement of an index has no IF EXISTS, unlike those of tables, sequences, views
    // and domains in the other tests.
    QCOMPARE(plain->getSQLDrop(false), QString("DROP INDEX idx_none;\n"));
}

// The expected texts fix the blanks too: NOT NULL is followed by one of its own, which gives "NOT
// NULL \n" before a check and two blanks before DEFAULT.
void TestPGScripts::domainTexts_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    // A value list and a check share one CHECK clause, joined by AND. The leading word CHECK is
    // taken off the given text: "CHECK (VALUE <> 'B')" leaves "(VALUE <> 'B')" as the second half.
    QTest::newRow("example") << true << "" << "CHECK (VALUE <> 'B')" << QStringList({"'A'", "'B'"})
                             << "CREATE DOMAIN public.grade AS character(1) NOT NULL \n"
                                "   CHECK ( VALUE in ('A','B' ) AND (VALUE <> 'B') );\n";
    QTest::newRow("plain") << false << "" << "" << QStringList() << "CREATE DOMAIN public.grade AS character(1);\n";
    QTest::newRow("not null and default") << true << "'A'" << "" << QStringList()
                                          << "CREATE DOMAIN public.grade AS character(1) NOT NULL  DEFAULT 'A';\n";
    QTest::newRow("values") << false << "" << "" << QStringList({"'A'", "'C'"})
                            << "CREATE DOMAIN public.grade AS character(1)\n   CHECK ( VALUE in ('A','C' ) );\n";
    // The word is recognized in any mix of cases and written in capitals. Without a value list the
    // check stands alone, with no outer parentheses added.
    QTest::newRow("check in any case") << false << "" << "Check (VALUE > 'A')" << QStringList()
                                       << "CREATE DOMAIN public.grade AS character(1)\n   CHECK  (VALUE > 'A');\n";
    // A text that does not begin with the word CHECK adds nothing to the statement, so the result
    // is the same as for the plain row.
    QTest::newRow("check without the word") << false << "" << "VALUE > 'A'" << QStringList()
                                            << "CREATE DOMAIN public.grade AS character(1);\n";
}

void TestPGScripts::domainTexts()
{
    QFETCH(bool, mandatory);
    QFETCH(QString, defaultText);
    QFETCH(QString, check);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    PGModel model(nullptr);
    PMDomain* domain = model.getNewDomain();
    domain->setName("public.grade");
    domain->setLength("1");
    domain->setDataType("character");
    domain->setMandatory(mandatory);
    domain->setDefault(defaultText);
    domain->setServerCheck(check);
    domain->setValues(values);
    QCOMPARE(domain->getSQLCreate(false), expected);
    QCOMPARE(domain->getSQLDrop(false), QString("DROP DOMAIN IF EXISTS public.grade;\n"));
}

void TestPGScripts::domainTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("generation");
    QTest::newRow("array") << "integer[]" << "" << "" << "CREATE DOMAIN vtd.d AS integer[];\n" << "";
    // The arguments belong to the element type and go before the brackets: "numeric[]" with 12 and
    // 2 becomes "numeric(12,2)[]", not "numeric[](12,2)".
    QTest::newRow("array with arguments") << "numeric[]" << "12" << "2" << "CREATE DOMAIN vtd.d AS numeric(12,2)[];\n"
                                          << "";
    QTest::newRow("two dimensions") << "text[][]" << "" << "" << "CREATE DOMAIN vtd.d AS text[][];\n" << "";
    // A type the grammar does not know is written as it stands, and the Generation page names it
    // as one the database must have.
    QTest::newRow("enumeration") << "vtd.mood" << "" << "" << "CREATE DOMAIN vtd.d AS vtd.mood;\n"
                                 << "WARNING vtd.mood, used by 1 domain, is not in the model: the script does not "
                                    "make it, the database must have it";
    // The statement keeps the brackets, but the warning names the element type without them, since
    // that is what the database must have. Its quotes stay, as they are part of the name.
    QTest::newRow("array of an enumeration") << "vtd.\"Mood\"[]" << "" << "" << "CREATE DOMAIN vtd.d AS vtd.\"Mood\"[];\n"
                                             << "WARNING vtd.\"Mood\", used by 1 domain, is not in the model: the script "
                                                "does not make it, the database must have it";
    // A domain without a type is left out, and named.
    QTest::newRow("no type") << "" << "" << "" << ""
                             << "WARNING Domain vtd.d has no data type and is left out of the script";
}

// A domain's type: one of the grammar with its arguments, an array of one, or any other type as
// it stands; never an empty type.
void TestPGScripts::domainTypes()
{
    QFETCH(QString, type);
    QFETCH(QString, length);
    QFETCH(QString, scale);
    QFETCH(QString, expected);
    QFETCH(QString, generation);
    PGModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMDomain* domain = model.getNewDomain();
    domain->setName("vtd.d");
    domain->setLength(length);
    // The row's length goes to both setters, so that the table of rows needs no separate column
    // for a precision.
    domain->setPrecision1(length);
    domain->setScale(scale);
    domain->setDataType(type);
    // Asked before the lambda is connected, so whatever this call reports is not counted among the
    // messages checked below.
    QCOMPARE(domain->getSQLCreate(false), expected);
    QStringList messages;
    connect(&model, &PMModel::signalMessageGeneration, this, [&messages](const QString& severity, const QString& text) {
        // Messages of severity INFO are left out, so the list holds only what a row can expect:
        // one warning or nothing.
        if (severity != "INFO")
            messages << severity + " " + text;
    });
    model.setCreateOption(true, PMModel::createScriptRunning);
    const QString create = model.getSQLCreate(false);
    model.setCreateOption(false, PMModel::createScriptRunning);
    QCOMPARE(messages, generation.isEmpty() ? QStringList() : QStringList(generation));
    // The schema is made even for the domain without a type, where the expected statement is
    // empty: the script is then just the CREATE SCHEMA line.
    QCOMPARE(create, "CREATE SCHEMA IF NOT EXISTS vtd;\n" + expected);
}

// A domain over another domain of the model is made after it and dropped before it, whatever
// their order in the model; an array of a domain too.
void TestPGScripts::domainsOverDomains()
{
    PGModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    // Makes a domain in one call. The order of the calls below is the order in the model, which is
    // deliberately not an order in which the statements could run.
    auto domain = [&model](const QString& name, const QString& type) {
        PMDomain* d = model.getNewDomain();
        d->setName(name);
        d->setDataType(type);
        return d;
    };
    // Names a domain that is added only on the next line, so the order must be worked out from the
    // whole model when the script is written.
    domain("vtd.a_top", "vtd.b_middle");
    // The type is given in quotes and must still be matched to the domain vtd.c_base. The
    // statement then keeps the quoted spelling.
    domain("vtd.b_middle", "\"vtd\".\"c_base\"");
    domain("vtd.c_base", "integer");
    // Gives neither schema nor plain type, only "c_base[]". It must still count as a use of
    // vtd.c_base, for the order as well as for the warnings.
    domain("vtd.d_list", "c_base[]");
    QStringList messages;
    connect(&model, &PMModel::signalMessageGeneration, this, [&messages](const QString& severity, const QString& text) {
        if (severity != "INFO")
            messages << text;
    });
    model.setCreateOption(true, PMModel::createScriptRunning);
    const QString create = model.getSQLCreate(false);
    const QString drop = model.getSQLDrop(false);
    model.setCreateOption(false, PMModel::createScriptRunning);
    // A type that is not found in the model would give a warning, so an empty list shows that the
    // quoted, the unqualified and the array spelling were each matched.
    QCOMPARE(messages, QStringList());
    QCOMPARE(create,
        QString("CREATE SCHEMA IF NOT EXISTS vtd;\nCREATE DOMAIN vtd.c_base AS integer;\n"
                "CREATE DOMAIN vtd.b_middle AS \"vtd\".\"c_base\";\nCREATE DOMAIN vtd.a_top AS vtd.b_middle;\n"
                "CREATE DOMAIN vtd.d_list AS c_base[];\n"));
    // The drops are the exact reverse of the creates, so a domain goes only after those built on
    // it. The schema is not dropped.
    QCOMPARE(drop,
        QString("DROP DOMAIN IF EXISTS vtd.d_list;\nDROP DOMAIN IF EXISTS vtd.a_top;\n"
                "DROP DOMAIN IF EXISTS vtd.b_middle;\nDROP DOMAIN IF EXISTS vtd.c_base;\n"));
}

void TestPGScripts::checksNameColumns_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("written");
    // PostgreSQL folds an unquoted name to lower case, so Credit would be looked up as credit and
    // not found in a table that declares "Credit".
    QTest::newRow("mixed case") << "CHECK (Credit >= 0)" << "CHECK (\"Credit\" >= 0)";
    // A name that already has its quotes must not get a second pair.
    QTest::newRow("as the catalog writes it") << "CHECK ((\"Credit\" >= (0)::numeric))"
                                              << "CHECK ((\"Credit\" >= (0)::numeric))";
    // Shows what must stay as it is: a lower-case name needs no quotes, and the word inside the
    // text literal is a value, not the column.
    QTest::newRow("lower-case column and texts") << "CHECK (qty > 0 AND Credit <> 'Credit')"
                                                  << "CHECK (qty > 0 AND \"Credit\" <> 'Credit')";
    // The match ignores case, and the result is the column's own name: Order is replaced by
    // "order", quoted because the word is reserved.
    QTest::newRow("a reserved word") << "CHECK (Order > qty)" << "CHECK (\"order\" > qty)";
}

// The checks of a table name its columns as the table declares them: the column's own, the
// table's own, and those of a derived table over inherited columns.
void TestPGScripts::checksNameColumns()
{
    QFETCH(QString, check);
    QFETCH(QString, written);
    PGModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* item = table(model, "shop.Item");
    column(item, "Credit", "numeric");
    column(item, "qty", "integer");
    column(item, "order", "integer");
    item->getColumn("Credit")->setServerCheckName("Credit_check");
    item->getColumn("Credit")->setServerCheck(check);
    // The table gets the same check as its column, so one expected text serves both. In the script
    // the column's check comes first, then the table's.
    item->setServerCheckName("item_check");
    item->setServerCheck(check);
    QCOMPARE(item->getSQLCreate(false),
        QString("\nCREATE TABLE shop.\"Item\"\n(\n  \"Credit\" numeric,\n  qty integer,\n  \"order\" integer\n);\n"
                "\nALTER TABLE shop.\"Item\" ADD \n   CONSTRAINT \"Credit_check\" %1;\n"
                "\nALTER TABLE shop.\"Item\" ADD \n   CONSTRAINT item_check %1;\n")
            .arg(written));
    // This table declares only Note. The names in the check can therefore be resolved only through
    // the table it inherits from.
    PMTableDerived* year = derived(model, "shop.Item2024", QRect(300, 10, 100, 100));
    column(year, "Note", "text");
    inherit(model, year, item);
    year->setServerCheckName("year_check");
    year->setServerCheck(check);
    // Only the end is compared, since the check is the last statement of the script and the
    // columns before it are not the subject here.
    QVERIFY2(year->getSQLCreate(false).endsWith("\nALTER TABLE shop.\"Item2024\" ADD \n   CONSTRAINT year_check " + written
                 + ";\n"),
        qPrintable(year->getSQLCreate(false)));
}

void TestPGScripts::sequenceTexts()
{
    PGModel model(nullptr);
    auto* s = static_cast<PGSequence*>(model.getNewSequence());
    s->setName("s");
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE s;\n"));
    s->setInc("1");
    s->setCycle(true);
    // The cycle flag is set as the second property but written last: the order of the parts is
    // fixed by the generator and not by the calls.
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE s INCREMENT 1 CYCLE;\n"));
    // These are the limits of a signed 64-bit integer. They are handed over as text and must come
    // back digit for digit.
    s->setMin("-9223372036854775808");
    s->setMax("9223372036854775807");
    s->setStart("10");
    s->setCache("5");
    s->setComment("Keeps 'ids'");
    QCOMPARE(s->getSQLCreate(false),
        QString("CREATE SEQUENCE s INCREMENT 1 MINVALUE -9223372036854775808 MAXVALUE 9223372036854775807 START 10 "
                "CACHE 5 CYCLE;\nCOMMENT ON SEQUENCE s IS 'Keeps ''ids''';\n"));
    model.setScriptCreateComments(false);
    QVERIFY(!s->getSQLCreate(false).contains("COMMENT"));
    // A value that is no number cannot turn into SQL of its own.
    s->setInc("1; DROP TABLE x");
    // The value is not dropped but written as a quoted literal, so the semicolon in it does not
    // end the statement.
    QVERIFY(s->getSQLCreate(false).startsWith("CREATE SEQUENCE s INCREMENT '1; DROP TABLE x' MINVALUE"));
    QCOMPARE(s->getSQLDrop(false), QString("DROP SEQUENCE IF EXISTS s;\n"));
}

// The create part of a model's script makes the sequences after the domains and before the
// tables, whose defaults may take their next values; nothing is made twice.
void TestPGScripts::sequencesBeforeTables()
{
    PGModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* t = table(model, "t");
    // The default names a sequence that the model gets only afterwards. The order in the model is
    // table, sequence, domain, and the script must come out as domain, sequence, table.
    column(t, "id", "bigint")->setDefault("nextval('s'::regclass)");
    auto* s = static_cast<PGSequence*>(model.getNewSequence());
    s->setName("s");
    PMDomain* d = model.getNewDomain();
    d->setName("d");
    d->setDataType("integer");
    auto* unused = static_cast<PGSequence*>(model.getNewSequence());
    unused->setName("u");
    // A sequence excluded from creation. The full comparison below shows that it is missing and
    // that the other statements appear once each.
    unused->setCreateSQLCreate(false);
    QCOMPARE(model.getSQLCreate(false), QString("CREATE DOMAIN d AS integer;\nCREATE SEQUENCE s;\n"
                                                "\nCREATE TABLE t\n(\n  id bigint DEFAULT nextval('s'::regclass)\n);\n"));
}

void TestPGScripts::viewTexts()
{
    PGModel model(nullptr);
    PMView* v = model.getNewView(QPoint(0, 0));
    v->setName("sales.open_orders");
    v->setDef("SELECT id FROM orders WHERE open;");
    v->setComment("Open 'orders'");
    // The definition as the view holds it (the view formats it when it is set).
    const QString create = "CREATE VIEW sales.open_orders AS " + v->getDef() + "\n";
    // The definition keeps its own semicolon when the view formats it, so the expected text adds
    // only a line feed after it.
    QVERIFY(v->getDef().endsWith("open;"));
    QCOMPARE(v->getSQLCreate(false), create + "COMMENT ON VIEW sales.open_orders IS 'Open ''orders''';\n");
    QCOMPARE(v->getSQLDrop(false), QString("DROP VIEW IF EXISTS sales.open_orders;\n"));
    model.setScriptCreateComments(false);
    QCOMPARE(v->getSQLCreate(false), create);
    model.setScriptCreateComments(true);
    // The comment is still set and descriptions are on again, but a manual text stands alone: no
    // COMMENT ON VIEW follows it.
    v->setIsCreateSQLCreateManual(true);
    v->setCreateSQLCreateManual("CREATE VIEW x AS SELECT 1;");
    QCOMPARE(v->getSQLCreate(false), QString("CREATE VIEW x AS SELECT 1;"));
}

void TestPGScripts::functionTexts()
{
    PGModel model(nullptr);
    auto* f = static_cast<PGFunction*>(model.getNewFunction());
    f->setName("sales.add_tax");
    f->setArgumentTypes("numeric");
    // The leading blank belongs to the value and is kept, which is why the expected texts have two
    // blanks after RETURNS.
    f->setReturnType(" numeric");
    f->setLanguage("sql");
    f->setDef("SELECT $1 * 1.2");
    f->setComment("Adds tax");
    // The body stands on lines of its own between single quotes, and LANGUAGE follows the closing
    // quote without a blank.
    QCOMPARE(f->getSQLCreate(false), QString("CREATE OR REPLACE FUNCTION sales.add_tax( numeric ) RETURNS  numeric AS '\n"
                                             "SELECT $1 * 1.2\n'LANGUAGE sql;\n"
                                             "COMMENT ON FUNCTION sales.add_tax( numeric ) IS 'Adds tax';\n"));
    QCOMPARE(f->getSQLDrop(false), QString("DROP FUNCTION IF EXISTS sales.add_tax( numeric );\n"));
    // Quotes in the body and the comment are doubled.
    f->setDef("SELECT 'it''s' || $1");
    f->setComment("Tom's");
    QCOMPARE(f->getSQLCreate(false), QString("CREATE OR REPLACE FUNCTION sales.add_tax( numeric ) RETURNS  numeric AS '\n"
                                             "SELECT ''it''''s'' || $1\n'LANGUAGE sql;\n"
                                             "COMMENT ON FUNCTION sales.add_tax( numeric ) IS 'Tom''s';\n"));
    // Arguments with defaults: CREATE writes them, COMMENT ON and DROP name the function by its
    // argument types. A body on lines of its own gets no second line feed.
    f->setArgumentTypes("amount numeric, rate numeric");
    // The full argument list holds the default, which CREATE may have but DROP FUNCTION and
    // COMMENT ON may not. This is why a function keeps the argument types apart from the
    // arguments.
    f->setArguments("amount numeric, rate numeric DEFAULT 1.2");
    f->setDef("\nSELECT amount * rate\n");
    f->setComment(QString());
    QCOMPARE(f->getSQLCreate(false),
        QString("CREATE OR REPLACE FUNCTION sales.add_tax( amount numeric, rate numeric DEFAULT 1.2 ) RETURNS  numeric "
                "AS '\nSELECT amount * rate\n'LANGUAGE sql;\n"));
    QCOMPARE(f->getSQLDrop(false), QString("DROP FUNCTION IF EXISTS sales.add_tax( amount numeric, rate numeric );\n"));
    // Ends with a line feed but does not start with one, so only the one at the front is added.
    f->setDef("SELECT amount * rate\n");
    QVERIFY(f->getSQLCreate(false).contains("AS '\nSELECT amount * rate\n'LANGUAGE"));
    // Arguments the same as the argument types are not kept twice.
    f->setArguments("amount numeric, rate numeric");
    QCOMPARE(f->getArguments(), QString("amount numeric, rate numeric"));
    // After the equal list was set, a change of the types must show through getArguments. A copy
    // kept from before would still give the old pair of arguments.
    f->setArgumentTypes("numeric");
    QCOMPARE(f->getArguments(), QString("numeric"));
    // A function drawn by the user (no signature known) drops by its name.
    auto* drawn = static_cast<PGFunction*>(model.getNewFunction());
    // Has a name and nothing else, so the drop statement carries no parentheses. A function with a
    // return type but no arguments is dropped with empty ones, as the drop order test shows.
    drawn->setName("f");
    QCOMPARE(drawn->getSQLDrop(false), QString("DROP FUNCTION IF EXISTS f;\n"));
    drawn->setIsCreateSQLCreateManual(true);
    drawn->setCreateSQLCreateManual("manual");
    QCOMPARE(drawn->getSQLCreate(false), QString("manual"));
}

// The type is a sum of bits, as in the server's trigger catalog: 1 row level, 2 before, 4 insert,
// 8 delete, 16 update, 32 truncate, 64 instead of. 23 is 16 + 4 + 2 + 1, so it reads BEFORE INSERT
// OR UPDATE, FOR EACH ROW. Without 2 or 64 it is AFTER, and without 1 FOR EACH STATEMENT.
void TestPGScripts::triggerClauses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("updateOf");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");
    const QStringList none;
    QTest::newRow("23") << 23 << none << QString()
                        << " BEFORE INSERT OR UPDATE ON orders\n FOR EACH ROW EXECUTE FUNCTION audit_row()";
    QTest::newRow("9") << 9 << none << QString() << " AFTER DELETE ON orders\n FOR EACH ROW EXECUTE FUNCTION audit_row()";
    // 28 is 16 + 8 + 4. The events come in a fixed order, INSERT, DELETE, UPDATE, then TRUNCATE.
    QTest::newRow("28") << 28 << none << QString()
                        << " AFTER INSERT OR DELETE OR UPDATE ON orders\n FOR EACH STATEMENT EXECUTE FUNCTION audit_row()";
    QTest::newRow("18") << 18 << none << QString()
                        << " BEFORE UPDATE ON orders\n FOR EACH STATEMENT EXECUTE FUNCTION audit_row()";
    // 69 is 64 + 4 + 1: the bit for INSTEAD OF replaces the BEFORE or AFTER word.
    QTest::newRow("instead of") << 69 << none << QString()
                                << " INSTEAD OF INSERT ON orders\n FOR EACH ROW EXECUTE FUNCTION audit_row()";
    QTest::newRow("truncate") << 32 << none << QString()
                              << " AFTER TRUNCATE ON orders\n FOR EACH STATEMENT EXECUTE FUNCTION audit_row()";
    // The columns of UPDATE OF follow the UPDATE event, whatever events come after it; the WHEN
    // condition goes between the level and the function.
    QTest::newRow("update of") << (16 | 32 | 1) << QStringList({"amount", "\"Customer\""}) << QString()
                               << " AFTER UPDATE OF amount, \"Customer\" OR TRUNCATE ON orders\n"
                                  " FOR EACH ROW EXECUTE FUNCTION audit_row()";
    // The condition always gets a pair of parentheses around it, so one that brings its own ends
    // up with two. PostgreSQL accepts the extra pair, and the next row shows a condition without
    // any.
    QTest::newRow("when") << 23 << QStringList({"amount"}) << "(new.amount > (0)::numeric)"
                          << " BEFORE INSERT OR UPDATE OF amount ON orders\n"
                             " FOR EACH ROW WHEN ((new.amount > (0)::numeric)) EXECUTE FUNCTION audit_row()";
    QTest::newRow("statement when") << 8 << none << "pg_trigger_depth() < 1"
                                    << " AFTER DELETE ON orders\n"
                                       " FOR EACH STATEMENT WHEN (pg_trigger_depth() < 1) EXECUTE FUNCTION audit_row()";
}

void TestPGScripts::triggerClauses()
{
    QFETCH(int, type);
    QFETCH(QStringList, updateOf);
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    // The clause is built by a static function, so no model is needed. Its result starts with a
    // blank and has no semicolon.
    QCOMPARE(PGTrigger::getClause(type, "orders", "audit_row", updateOf, condition), expected);
}

void TestPGScripts::triggerTexts()
{
    PGModel model(nullptr);
    auto* t = static_cast<PGTrigger*>(model.getNewTrigger());
    t->setName("trg_audit");
    t->setTableName("public.orders");
    // The trigger holds the finished clause as its definition. Its create text only puts the name
    // in front and closes the statement.
    t->setDef(PGTrigger::getClause(23, "public.orders", "public.audit_row"));
    QCOMPARE(t->getSQLCreate(false), QString("CREATE TRIGGER trg_audit\n BEFORE INSERT OR UPDATE ON public.orders\n"
                                             " FOR EACH ROW EXECUTE FUNCTION public.audit_row();\n"));
    // A trigger's name is unique only within its table in PostgreSQL, so the drop statement must
    // name the table as well.
    QCOMPARE(t->getSQLDrop(false), QString("DROP TRIGGER IF EXISTS trg_audit ON public.orders;\n"));
}

void TestPGScripts::quotedNames()
{
    PGModel model(nullptr);
    // The dot separates schema and table, and each part is quoted on its own: one because of its
    // blank, the other because of its capital letter.
    PMTableNormal* t = table(model, "my schema.Order");
    column(t, "select", "integer");
    column(t, "a\"b", "text");
    QCOMPARE(t->getSQLCreate(false), QString("\nCREATE TABLE \"my schema\".\"Order\"\n(\n  \"select\" integer,\n"
                                             "  \"a\"\"b\" text\n);\n"));
    QCOMPARE(PGModel::getScriptName(&model, "limit"), QString("\"limit\""));
    // With two dots the name does not read as a schema and an object, so the whole is quoted as
    // one identifier.
    QCOMPARE(PGModel::getScriptName(&model, "a.b.c"), QString("\"a.b.c\""));
    QCOMPARE(PGModel::getScriptName(&model, "public.orders"), QString("public.orders"));
}

void TestPGScripts::functionAttributes_data()
{
    QTest::addColumn<QString>("volatility");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("definer");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("parallel");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << "" << false << false << "" << "" << "" << "";
    // Values equal to the server's defaults are left out, so the text is the same as when nothing
    // was set.
    QTest::newRow("volatile is the default") << "VOLATILE" << false << false << "" << "" << "UNSAFE" << "";
    // Lower-case words are taken and written in capitals. The parts come in a fixed order, and the
    // text starts with a blank so that it can be appended directly.
    QTest::newRow("all") << "immutable" << true << true << "5" << "20" << "safe"
                         << " IMMUTABLE STRICT SECURITY DEFINER COST 5 ROWS 20 PARALLEL SAFE";
    QTest::newRow("stable restricted") << "STABLE" << false << false << "" << "" << "RESTRICTED"
                                       << " STABLE PARALLEL RESTRICTED";
    // Only numbers go after COST and ROWS, only the known words after PARALLEL.
    QTest::newRow("not numbers") << "" << false << false << "5; DROP TABLE t" << "x" << "maybe" << "";
    // COST may have a fraction, so the check for a number must accept more than digits alone.
    QTest::newRow("fractional cost") << "" << false << false << "0.5" << "" << "" << " COST 0.5";
}

void TestPGScripts::functionAttributes()
{
    QFETCH(QString, volatility);
    QFETCH(bool, strict);
    QFETCH(bool, definer);
    QFETCH(QString, cost);
    QFETCH(QString, rows);
    QFETCH(QString, parallel);
    QFETCH(QString, expected);
    PGModel model(nullptr);
    auto* f = static_cast<PGFunction*>(model.getNewFunction());
    f->setName("f");
    f->setReturnType(" integer");
    f->setLanguage("sql");
    f->setDef("SELECT 1");
    f->setVolatility(volatility);
    f->setStrict(strict);
    f->setSecurityDefiner(definer);
    f->setCost(cost);
    f->setRows(rows);
    f->setParallel(parallel);
    // The attributes are checked alone first, then as the tail of the whole statement after the
    // language. This tells a wrong attribute from a wrong place.
    QCOMPARE(f->getAttributesText(), expected);
    QCOMPARE(f->getSQLCreate(false),
        "CREATE OR REPLACE FUNCTION f(  ) RETURNS  integer AS '\nSELECT 1\n'LANGUAGE sql" + expected + ";\n");
}

// A routine that lacks a needed part gives a line of SQL comment in place of a statement the
// server would refuse, so the rest of the script can run. The parts are filled in one by one, and
// the text must name only what is still missing.
void TestPGScripts::incompleteRoutines()
{
    PGModel model(nullptr);
    auto* f = static_cast<PGFunction*>(model.getNewFunction());
    f->setName("sales.f");
    f->setDef("BEGIN END;");
    QStringList messages;
    connect(f, &MVCModel::signalMessageValidate, this,
        [&messages](FGWObjectPathList, const QString& severity, const QString& text) { messages << severity + " " + text; });
    QCOMPARE(f->getSQLCreate(false),
        QString("-- Function sales.f is not created: it has no return type and no language.\n"));
    // Validation reports through the signal and not through a return value, so the connection
    // above has to exist before this call. Each missing part gives an error of its own.
    f->doValidate(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList());
    QVERIFY(messages.contains("Error Function return type missing (sales.f)"));
    QVERIFY(messages.contains("Error Function language missing (sales.f)"));
    f->setReturnType(" void");
    QCOMPARE(f->getSQLCreate(false), QString("-- Function sales.f is not created: it has no language.\n"));
    f->setLanguage("plpgsql");
    QVERIFY(f->getSQLCreate(false).startsWith("CREATE OR REPLACE FUNCTION sales.f("));

    auto* t = static_cast<PGTrigger*>(model.getNewTrigger());
    t->setName("trg");
    connect(t, &MVCModel::signalMessageValidate, this,
        [&messages](FGWObjectPathList, const QString& severity, const QString& text) { messages << severity + " " + text; });
    QCOMPARE(t->getSQLCreate(false), QString("-- Trigger trg is not created: it has no table.\n"));
    // Without a table even the drop has nothing to refer to, so it too becomes a comment line that
    // says so.
    QCOMPARE(t->getSQLDrop(false), QString("-- Trigger trg is not dropped: it has no table.\n"));
    t->doValidate(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList());
    QVERIFY(messages.contains("Error Trigger table missing (trg)"));
    t->setTableName("public.orders");
    QCOMPARE(t->getSQLCreate(false), QString("-- Trigger trg is not created: it has no definition.\n"));
    // Dropping needs only the name and the table, so it works as soon as the table is set, while
    // creating still waits for a definition.
    QCOMPARE(t->getSQLDrop(false), QString("DROP TRIGGER IF EXISTS trg ON public.orders;\n"));
}

void TestPGScripts::triggerArguments()
{
    // 19 is 16 + 2 + 1, a row trigger before update. The arguments are handed over as finished SQL
    // text, quotes included, and go into the parentheses unchanged.
    QCOMPARE(PGTrigger::getClause(19, "orders", "tsvector_update_trigger", {}, {},
                 "'body', 'pg_catalog.english', 'title'"),
        QString(" BEFORE UPDATE ON orders\n FOR EACH ROW EXECUTE FUNCTION "
                "tsvector_update_trigger('body', 'pg_catalog.english', 'title')"));
    // The transition tables go between the table and the level.
    QCOMPARE(PGTrigger::getClause(16 | 4, "orders", "audit", {}, "true", QString(), "gone", "added"),
        QString(" AFTER INSERT OR UPDATE ON orders\n REFERENCING OLD TABLE AS gone NEW TABLE AS added"
                " FOR EACH STATEMENT WHEN (true) EXECUTE FUNCTION audit()"));
    // 4 alone is a statement trigger after insert. With only the new table named, REFERENCING must
    // leave out the OLD TABLE part.
    QCOMPARE(PGTrigger::getClause(4, "orders", "audit", {}, {}, QString(), QString(), "added"),
        QString(" AFTER INSERT ON orders\n REFERENCING NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION audit()"));
}

void TestPGScripts::indexOptions_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QString>("predicate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "" << "" << "" << "CREATE INDEX ix ON t\n(\n  a\n);\n\n";
    QTest::newRow("known") << "gin" << "" << "" << "CREATE INDEX ix ON t USING gin\n(\n  a\n);\n\n";
    QTest::newRow("known in capitals") << "BRIN" << "" << "" << "CREATE INDEX ix ON t USING BRIN\n(\n  a\n);\n\n";
    QTest::newRow("other identifier") << "bloom" << "" << "" << "CREATE INDEX ix ON t USING bloom\n(\n  a\n);\n\n";
    // The method is treated as an identifier: it need not be a known one, but a reserved word gets
    // quotes.
    QTest::newRow("quoted identifier") << "select" << "" << ""
                                       << "CREATE INDEX ix ON t USING \"select\"\n(\n  a\n);\n\n";
    // Free text never reaches the statement.
    QTest::newRow("free text") << "btree (a); DROP TABLE t; --" << "" << ""
                               << "CREATE INDEX ix ON t\n(\n  a\n);\n\n";
    // The blanks around the equals sign are removed and the parameters joined by a comma and a
    // blank. The condition is written as it stands, without added parentheses, unlike the
    // condition of a trigger.
    QTest::newRow("storage and condition")
        << "btree" << "fillfactor=70, deduplicate_items = off" << "(a > 0)"
        << "CREATE INDEX ix ON t USING btree\n(\n  a\n) WITH (fillfactor=70, deduplicate_items=off) WHERE (a > 0);\n\n";
    // The comma splits the text in two, a parameter whose value is not a plain one and an x
    // without a value. Neither is accepted, and with none left the WITH part is missing too.
    QTest::newRow("storage not a parameter") << "" << "fillfactor=70); DROP TABLE t; --, x" << ""
                                             << "CREATE INDEX ix ON t\n(\n  a\n);\n\n";
}

void TestPGScripts::indexOptions()
{
    QFETCH(QString, method);
    QFETCH(QString, storage);
    QFETCH(QString, predicate);
    QFETCH(QString, expected);
    PGModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    column(t, "a", "integer");
    PGIndex* i = index(t, "ix", {"a"}, false, method);
    i->setStorageParameters(storage);
    i->setPredicate(predicate);
    QCOMPARE(i->getSQLCreate(false), expected);
}

// Builds a model in which nearly every kind of object depends on another and checks that each is
// dropped before what it needs. Objects are added in an order that would fail if the script merely
// followed the model.
void TestPGScripts::dropOrder()
{
    PGModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* base = table(model, "base", QRect(10, 10, 100, 100));
    column(base, "id", "integer");
    PMTableNormal* other = table(model, "other", QRect(10, 300, 100, 100));
    column(other, "id", "integer");
    // The grandchild comes first in the model, the child it inherits from after it.
    PMTableDerived* grandchild = derived(model, "grandchild", QRect(600, 10, 100, 100));
    PMTableDerived* child = derived(model, "child", QRect(300, 10, 100, 100));
    inherit(model, child, base);
    inherit(model, grandchild, child);
    foreignKey(model, other, base, "fk_other", {{"id", "id"}});
    PMView* first = model.getNewView(QPoint(0, 600));
    first->setName("first_view");
    first->setDef("SELECT id FROM base;");
    PMView* second = model.getNewView(QPoint(200, 600));
    second->setName("second_view");
    // The second view reads the first, so it must be dropped first although it was added later.
    second->setDef("SELECT id FROM first_view;");
    auto* f = static_cast<PGFunction*>(model.getNewFunction());
    f->setName("audit");
    f->setReturnType(" trigger");
    f->setLanguage("plpgsql");
    auto* t = static_cast<PGTrigger*>(model.getNewTrigger());
    t->setName("trg");
    t->setTableName("base");
    // The function is dropped when asked to (it is created OR REPLACE); the views, the foreign key,
    // the trigger and the sequence because the create part makes them.
    f->setCreateSQLDrop(true);
    // Functions that use the row type of a view or of a table: the view's before the views, the
    // table's after them, both before the tables (the first two are created, the last only
    // dropped when asked to).
    auto* ofView = static_cast<PGFunction*>(model.getNewFunction());
    ofView->setName("latest");
    // The dependency is found in the return type, here with a leading blank. The function must go
    // before the view whose row type it uses.
    ofView->setReturnType(" first_view");
    ofView->setLanguage("sql");
    auto* ofTable = static_cast<PGFunction*>(model.getNewFunction());
    ofTable->setName("bases");
    // The word setof before the table's name must not hide the dependency on the table.
    ofTable->setReturnType("setof base");
    ofTable->setArgumentTypes("minimum integer");
    ofTable->setLanguage("sql");
    auto* s = static_cast<PGSequence*>(model.getNewSequence());
    s->setName("s");
    auto* kept = static_cast<PGSequence*>(model.getNewSequence());
    kept->setName("kept");
    // A sequence the script does not create is not dropped either; otherwise running the drop part
    // would remove something that the create part does not bring back.
    kept->setCreateSQLCreate(false);
    const QString drop = model.getSQLDrop(false);
    QVERIFY2(!drop.contains("kept"), qPrintable(drop));
    // The trigger goes before its table and its function, the constraint before the table it
    // refers to, and derived tables before their parents. The function audit was asked for by a
    // flag and stands last.
    const QStringList order = {"DROP TRIGGER IF EXISTS trg ON base;", "DROP FUNCTION IF EXISTS latest(  );",
        "DROP VIEW IF EXISTS second_view;", "DROP VIEW IF EXISTS first_view;",
        "DROP FUNCTION IF EXISTS bases( minimum integer );", "DROP CONSTRAINT IF EXISTS fk_other;",
        "DROP TABLE IF EXISTS grandchild;",
        "DROP TABLE IF EXISTS child;", "DROP TABLE IF EXISTS base;", "DROP SEQUENCE IF EXISTS s;",
        "DROP FUNCTION IF EXISTS audit(  );"};
    // Starts at -1, which is also what indexOf returns for a text it cannot find. A missing
    // statement thus fails the comparison below even if it is the first one.
    qsizetype last = -1;
    for (const QString& statement : order) {
        const qsizetype at = drop.indexOf(statement);
        QVERIFY2(at > last, qPrintable(statement + "\n" + drop));
        last = at;
    }
    // The loop sees only the first place of each statement, so the counts are needed to show that
    // nothing is dropped twice.
    QCOMPARE(drop.count("DROP VIEW"), 2);
    QCOMPARE(drop.count("DROP FUNCTION IF EXISTS bases"), 1);
    QCOMPARE(drop.count("DROP FUNCTION IF EXISTS latest"), 1);
    // The derived tables are created parents first.
    const QString create = model.getSQLCreate(false);
    QVERIFY2(create.indexOf("CREATE TABLE child") < create.indexOf("CREATE TABLE grandchild"), qPrintable(create));
}

void TestPGScripts::todaysColumns_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("generated");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("expected");
    // Mandatory is set in each row, so NOT NULL always closes the line, after the identity or the
    // generation.
    QTest::newRow("always") << "integer" << "ALWAYS" << "" << "" << false
                            << "id integer GENERATED ALWAYS AS IDENTITY NOT NULL";
    QTest::newRow("by default with options") << "bigint" << "by default" << "START WITH 100 INCREMENT BY 5" << ""
                                             << false
                                             << "id bigint GENERATED BY DEFAULT AS IDENTITY (START WITH 100 "
                                                "INCREMENT BY 5) NOT NULL";
    // Options that are no option words and numbers are left out.
    QTest::newRow("options pasted") << "integer" << "ALWAYS" << "START 1); DROP TABLE x; --" << "" << false
                                    << "id integer GENERATED ALWAYS AS IDENTITY NOT NULL";
    // An unknown word makes no identity, so the column is a plain one and its default of 7 comes
    // back into the line.
    QTest::newRow("no such identity") << "integer" << "SOMETIMES" << "" << "" << false
                                      << "id integer DEFAULT 7 NOT NULL";
    // The expression is put in parentheses, which the server's syntax requires. The flag alone
    // decides between STORED and VIRTUAL.
    QTest::newRow("stored") << "integer" << "" << "" << "length(name)" << true
                            << "id integer GENERATED ALWAYS AS (length(name)) STORED NOT NULL";
    QTest::newRow("virtual") << "integer" << "" << "" << "length(name)" << false
                             << "id integer GENERATED ALWAYS AS (length(name)) VIRTUAL NOT NULL";
}

// An identity or a generated column says so and takes no default; a plain one keeps its default.
void TestPGScripts::todaysColumns()
{
    QFETCH(QString, type);
    QFETCH(QString, identity);
    QFETCH(QString, options);
    QFETCH(QString, generated);
    QFETCH(bool, stored);
    QFETCH(QString, expected);
    PGModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    auto* c = static_cast<PGColumn*>(column(t, "id", type, QString(), true));
    // Each row has this default. Its absence from the expected lines is therefore the proof that
    // an identity or a generation suppresses it.
    c->setDefault("7");
    c->setIdentity(identity);
    c->setIdentityOptions(options);
    c->setGenerated(generated);
    c->setStored(stored);
    QCOMPARE(c->getSQLCreate(false), expected);
    // The logical flag must agree with the identity that the column really holds, whichever text
    // was handed to the setter.
    QVERIFY(c->getLogicalIdentity() == !c->getIdentity().isEmpty());
}

// Each element of an index: a column (quoted as a name) or an expression (as it stands), with its
// collation, operator class, order and nulls.
void TestPGScripts::indexElements()
{
    PGModel model(nullptr);
    PMTableNormal* t = table(model, "sales.account");
    column(t, "email", "text");
    column(t, "Hand le", "text");
    PGIndex* i = pgfixture::index(t, "sales.account_keys", {}, true);
    // Marks the element as an expression before giving the name, so that the text is never taken
    // for the name of a column first.
    auto add = [i](const QString& name, bool expression) {
        auto* element = static_cast<PGIndexColumn*>(i->getNewIndexColumn());
        element->setExpression(expression);
        element->setName(name);
        return element;
    };
    add("lower(email)", true)->setCollation("\"C\"");
    PGIndexColumn* handle = add("Hand le", false);
    handle->setOperatorClass("text_pattern_ops");
    handle->setOrder("DESC");
    // The word is given in lower case and written in capitals, after the order: "DESC NULLS LAST".
    handle->setNulls("last");
    PGIndexColumn* sum = add("(length(email) + 1)", true);
    sum->setNulls("FIRST");
    // A collation or operator class that is no identifier is quoted as one.
    add("email", false)->setCollation("en_US.utf8\"; DROP TABLE x; --");
    // The parts follow PostgreSQL's order for an index element: collation, operator class, order,
    // nulls. In the last element the quote inside the collation is doubled, so the whole text
    // remains one identifier.
    QCOMPARE(i->getSQLCreate(false),
        QString("CREATE UNIQUE INDEX sales.account_keys ON sales.account\n(\n  lower(email) COLLATE \"C\",\n"
                "  \"Hand le\" text_pattern_ops DESC NULLS LAST,\n  (length(email) + 1) NULLS FIRST,\n"
                "  email COLLATE \"en_US.utf8\"\"; DROP TABLE x; --\"\n);\n\n"));
    // An expression names no column of the table: it binds to none and validates without one.
    QVERIFY(static_cast<PGIndexColumn*>(i->getModels(QString(), QString(), "PGIndexColumn", -1).front())->getUses().empty());
}

// A primary or unique key writes the storage parameters of its index, inline and on its own.
void TestPGScripts::keyStorage()
{
    PGModel model(nullptr);
    PMTableNormal* t = table(model, "orders");
    column(t, "id", "integer");
    auto* primary = static_cast<PGKey*>(key(t, "pk_orders", 1, {"id"}));
    primary->setStorageParameters("fillfactor=90, autovacuum_enabled=(true)");
    // Parameters are judged one by one: the value in parentheses is not accepted and goes, while
    // the fillfactor next to it stays.
    QCOMPARE(primary->getSQLCreate(true), QString("CONSTRAINT pk_orders PRIMARY KEY ( id ) WITH (fillfactor=90)"));
    QCOMPARE(primary->getSQLCreate(false),
        QString("\nALTER TABLE orders ADD CONSTRAINT pk_orders \nPRIMARY KEY ( id ) WITH (fillfactor=90);\n"));
}

// A sequence of integer type says so, and a sequence that a column owns is given to it once the
// tables are made, when the script makes both.
void TestPGScripts::sequenceOwnedBy()
{
    PGModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* t = table(model, "sales.orders");
    column(t, "id", "integer");
    auto* s = static_cast<PGSequence*>(model.getNewSequence());
    s->setName("sales.orders_id_seq");
    s->setType("integer");
    s->setOwnedBy("sales.orders", "id");
    // The sequence's own text has no OWNED BY, because the table may not exist when the sequence
    // is made. The ownership comes only in the model's script.
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE sales.orders_id_seq AS integer;\n"));
    // A type that is not accepted takes the word AS with it, and the server then uses its default
    // type.
    s->setType("text; DROP TABLE x");
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE sales.orders_id_seq;\n"));
    const QString create = model.getSQLCreate(false);
    const QString owned = "ALTER SEQUENCE sales.orders_id_seq OWNED BY sales.orders.id;\n";
    // The count guards against the statement being written twice, and the positions show that it
    // follows the table it names.
    QVERIFY2(create.count(owned) == 1 && create.indexOf(owned) > create.indexOf("CREATE TABLE sales.orders"),
        qPrintable(create));
    // Without the table in the script, the ownership is not given.
    t->setCreateSQLCreate(false);
    // The statement would fail on a table that the script does not make, so it has to go along
    // with the table.
    QVERIFY(!model.getSQLCreate(false).contains("OWNED BY"));
}

// The script makes each schema that the objects it makes live in, before them, "public" aside; it
// drops none.
void TestPGScripts::schemasMade()
{
    PGModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    table(model, "sales.orders");
    table(model, "public.notes");
    // A name without a schema asks for none.
    table(model, "plain");
    table(model, "Stock Room.items", QRect(300, 10, 100, 100));
    PMView* v = model.getNewView(QPoint(0, 600));
    v->setName("reports.totals");
    v->setDef("SELECT 1;");
    auto* skipped = static_cast<PGSequence*>(model.getNewSequence());
    skipped->setName("unused.s");
    skipped->setCreateSQLCreate(false);
    const QString create = model.getSQLCreate(false);
    // The schemas come in the order in which the tables and then the view first need them, each
    // quoted like any other name. They stand at the very start of the script.
    QVERIFY2(create.startsWith("CREATE SCHEMA IF NOT EXISTS sales;\nCREATE SCHEMA IF NOT EXISTS \"Stock Room\";\n"
                               "CREATE SCHEMA IF NOT EXISTS reports;\n"),
        qPrintable(create));
    // Three of the six objects call for a schema: the public one, the unqualified one and the
    // sequence that is not created add none.
    QCOMPARE(create.count("CREATE SCHEMA"), 3);
    QVERIFY(!model.getSQLDrop(false).contains("SCHEMA"));
}

void TestPGScripts::viewClosed_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("expected");
    QTest::newRow("closed") << "SELECT 1;" << "CREATE VIEW v AS SELECT 1;\n";
    QTest::newRow("open") << "SELECT 1" << "CREATE VIEW v AS SELECT 1;\n";
    // Trailing blanks and line feeds are cut before the semicolon is added, so the statement
    // closes directly after its text.
    QTest::newRow("open with blanks") << "SELECT 1 \n\n" << "CREATE VIEW v AS SELECT 1;\n";
    // A semicolon on the same line would belong to the comment and leave the statement open, so it
    // goes on the next line.
    QTest::newRow("line comment") << "SELECT 1 -- the one" << "CREATE VIEW v AS SELECT 1 -- the one\n;\n";
}

// Every view statement is closed, whatever its definition ends with.
void TestPGScripts::viewClosed()
{
    QFETCH(QString, definition);
    QFETCH(QString, expected);
    PGModel model(nullptr);
    model.setScriptCreateComments(false);
    PMView* v = model.getNewView(QPoint(0, 0));
    v->setName("v");
    v->setDef(definition);
    QCOMPARE(v->getSQLCreate(false), expected);
}

// The new parts are kept in the model file only when set, and read back.
void TestPGScripts::savedParts()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("parts.PGModel");
    {
        // The model lives only in this block. What is read back below can come only from the file.
        PGModel model(nullptr);
        PMTableNormal* t = table(model, "orders");
        auto* id = static_cast<PGColumn*>(column(t, "id", "integer"));
        id->setIdentity("ALWAYS");
        id->setIdentityOptions("START WITH 5");
        auto* total = static_cast<PGColumn*>(column(t, "total", "integer"));
        total->setGenerated("id * 2");
        total->setStored(true);
        // Has none of the new parts and serves as the control: it must add no attribute to the
        // file and read back empty.
        column(t, "plain", "integer");
        auto* primary = static_cast<PGKey*>(key(t, "pk_orders", 1, {"id"}));
        primary->setStorageParameters("fillfactor=90");
        PGIndex* i = pgfixture::index(t, "orders_lower", {});
        auto* element = static_cast<PGIndexColumn*>(i->getNewIndexColumn());
        element->setExpression(true);
        element->setName("(id + 1)");
        element->setCollation("\"C\"");
        element->setOperatorClass("int4_ops");
        element->setNulls("FIRST");
        auto* s = static_cast<PGSequence*>(model.getNewSequence());
        s->setName("orders_seq");
        s->setType("integer");
        s->setOwnedBy("orders", "plain");
        QVERIFY(model.doDataWrite(file));
    }
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The raw text is searched for attribute names up to the equals sign and quote, so
    // IdentityOptions is not counted as an Identity.
    const QString text = QString::fromUtf8(saved.readAll());
    // Attributes only where set: one column of three has an identity, one a generation.
    QCOMPARE(text.count("Identity=\""), 1);
    QCOMPARE(text.count("Generated=\""), 1);
    QCOMPARE(text.count("Nulls=\""), 1);
    // A second, empty model reads the file, and the objects are looked up again by name and type.
    PGModel back(nullptr);
    QVERIFY(back.doDataRead(file));
    auto* t = static_cast<PMTableNormal*>(back.getModels("orders", QString(), "PMTableNormal", -1).front());
    auto* id = static_cast<PGColumn*>(t->getColumn("id"));
    QCOMPARE(id->getIdentity(), QString("ALWAYS"));
    QCOMPARE(id->getIdentityOptions(), QString("START WITH 5"));
    auto* total = static_cast<PGColumn*>(t->getColumn("total"));
    QCOMPARE(total->getGenerated(), QString("id * 2"));
    QVERIFY(total->getStored());
    auto* plain = static_cast<PGColumn*>(t->getColumn("plain"));
    // An attribute missing from the file must read as empty or false, not as a value left over
    // from another column.
    QVERIFY(plain->getIdentity().isEmpty() && plain->getGenerated().isEmpty() && !plain->getStored());
    auto* primary = static_cast<PGKey*>(back.getModels("pk_orders", QString(), "PMKey", -1).front());
    QCOMPARE(primary->getStorageParameters(), QString("fillfactor=90"));
    auto* element = static_cast<PGIndexColumn*>(back.getModels(QString(), QString(), "PGIndexColumn", -1).front());
    QVERIFY(element->getExpression());
    QCOMPARE(element->getName(), QString("(id + 1)"));
    // Checks the written form too, so that the parts are known to work together after loading and
    // not just to be stored.
    QCOMPARE(element->getSQLElement(), QString("(id + 1) COLLATE \"C\" int4_ops NULLS FIRST"));
    auto* s = static_cast<PGSequence*>(back.getModels("orders_seq", QString(), "PMSequence", -1).front());
    QCOMPARE(s->getType(), QString("integer"));
    QCOMPARE(s->getOwnedBy(), QString("orders"));
    QCOMPARE(s->getOwnedByColumn(), QString("plain"));
}

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included after
// it; without that the slots' meta-object code would be missing at link time.
VT_TEST_MAIN(TestPGScripts)
#include "tst_pgscripts.moc"
