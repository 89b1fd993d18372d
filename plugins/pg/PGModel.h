// The PostgreSQL physical model: a PMModel with PostgreSQL's feature flags and its 94 data types,
// the highlighting mode "PG/SQL" and the "Vector" (array) column of the columns grid. It makes
// every object of a PostgreSQL model through its factories (PGTable, PGTableDerived, PGReference,
// PGView, PGDomain, PGSequence, PGFunction, PGTrigger; it has no procedures), reads the PG element
// tags of model files, writes names in PostgreSQL's quoting, orders its script (PGModelScript.cpp)
// and lists and reads the objects of a PostgreSQL catalog for reverse engineering
// (PGModelCatalog.cpp).
#pragma once

#include "PMModel.h"

#include <QHash>
#include <memory>

class PGCatalogReader;
class PMSqlQuoting;

class PGModel : public PMModel
{
    Q_OBJECT
public:
    // Invokable, so that a preview can make a copy of the model (PMModel::getPreviewCopy).
    Q_INVOKABLE explicit PGModel(MVCContainer* parent);
    ~PGModel() override;

    // The base's element kinds first; then "PGTable", "PGTableDerived", "PGReference", "PGView",
    // "PGDomain" (an existing one reused when merging), "PGSequence", "PGFunction", "PGTrigger".
    bool doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge) override;

    PMTableNormal* getNewTable(const QPoint& pos) override;
    PMView* getNewView(const QPoint& pos) override;
    PMReference* getNewReference(const QPoint& pos) override;
    // Null: PostgreSQL models have no procedures.
    PMProcedure* getNewProcedure() override;
    PMFunction* getNewFunction() override;
    PMDomain* getNewDomain() override;
    // Listed under the Inheritances folder.
    PMTableDerived* getNewTableDerived(const QPoint& pos) override;
    PMSequence* getNewSequence() override;
    // Null (with a debug line) when the model does not support triggers.
    PMTrigger* getNewTrigger() override;

    // "PostgreSQL".
    QString getDatabaseType() override;
    // "<default expr>" and the end marker.
    const char** getDefaultValues() override;
    // Double quotes and PostgreSQL's reserved words; since the server folds unquoted names to
    // lower case, any name but one of lower-case letters, digits and "_" is quoted.
    const PMSqlQuoting& getSqlQuoting() override;

    // Reverse engineering: SCHEMA.NAME lists of the catalog (triggers SCHEMA.TRIGGER, or
    // SCHEMA.TABLE.TRIGGER where a schema has triggers of that name on several tables; functions
    // SCHEMA.NAME, or SCHEMA.NAME(ARGUMENT TYPES) where the name is overloaded).
    QStringList getTableNames(OdixConnection* connection) override;
    QStringList getViewNames(OdixConnection* connection) override;
    QStringList getFunctionNames(OdixConnection* connection) override;
    QStringList getSequenceNames(OdixConnection* connection) override;
    QStringList getTriggerNames(OdixConnection* connection) override;
    QStringList getDomainNames(OdixConnection* connection) override;
    // Names in the form of PMScriptText::getCatalogName: SCHEMA.NAME, a part that holds a point
    // between double quotes.
    void getCatalogNameParts(
        const QString& name, QString* catalog, QString* schema, QString* object) override;
    QString getCatalogTableName(const QString& schema, const QString& name) override;
    // "References..." on the Reverse page, then the shared reference loading under the progress
    // dialog "Loading Reference information..."; false when cancelled or a table's foreign keys
    // could not be read.
    bool doLoadReferences(OdixConnection* connection, const QStringList& names) override;
    // The foreign keys of one table from pg_constraint, with their column pairs in key order and
    // their deferrability, match type and actions.
    bool doLoadForeignKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table, QList<PMCatalogForeignKey>& keys) override;

    // The reader of the catalog over `connection`: the running reverse engineering's, which reads
    // whole schemas at once, or a new one that reads table by table.
    std::shared_ptr<PGCatalogReader> getCatalogReader(OdixConnection* connection);

    // In the create part of the script the sequences follow the domains, before the tables, whose
    // defaults may take their next values (nextval needs the sequence when the table is made):
    // the domain section also writes the sequences to create, and the sequence section after the
    // views is empty.
    // The domain section first says on the Generation page which types the columns of the tables
    // and the domains to make are of that are neither the grammar's nor the model's domains (an
    // enumeration, a domain the reverse engineering did not read), each with the number of its
    // columns and domains. A domain over another domain of the model is made after it (and
    // dropped before it).
    QString getSQLCreateDomains(ModelList& list) override;
    QString getSQLCreateSequences(ModelList& list) override;
    // The drop part goes from the objects that depend on others to those they depend on, so that
    // a script runs again over its own objects: the triggers and the views (in the reverse of
    // their create order) are dropped with the foreign keys, before any table; the derived tables
    // (children last made first) before the tables; then the sequences, functions and domains.
    // The sections of triggers, views and derived tables are written there and are empty where
    // the base places them. A trigger, view, foreign key, derived table, sequence or domain that
    // the create part makes is dropped first whatever its drop flag says, since the create part
    // cannot make it over an existing one (functions are created OR REPLACE).
    // The drop part begins with the triggers, the functions whose arguments or result use the
    // row type of one of the model's views, the views, the functions that use a table's row type
    // (dropping the view or table would fail while such a function exists), then the foreign keys.
    QString getSQLDropReferences(ModelList& list) override;
    // The drop-ticked functions but those dropped before the views and tables.
    QString getSQLDropFunctions(ModelList& list) override;
    // Once the tables are made, the sequences that columns own are given to them (ALTER SEQUENCE
    // ... OWNED BY, where the script makes both), then the foreign keys.
    QString getSQLCreateReferences(ModelList& list) override;
    // CREATE SCHEMA IF NOT EXISTS for each schema that the objects that the script makes live in
    // (the first part of a SCHEMA.NAME name), "public" aside; the script drops no schema. The
    // domain section begins with them.
    QString getSQLCreateSchemas();
    QString getSQLDropSequences(ModelList& list) override;
    QString getSQLDropDomains(ModelList& list) override;
    QString getSQLDropTables(ModelList& list) override;
    QString getSQLDropTablesDerived(ModelList& list) override;
    QString getSQLDropViews(ModelList& list) override;
    QString getSQLDropTriggers(ModelList& list) override;

    // Grammar 1 installs the PostgreSQL grammar (setGrammarCore); any other clears it.
    void setGrammar(int grammar) override;
    // The PostgreSQL feature flags and the 94 data types (today's built-in types among them).
    virtual void setGrammarCore();

    // A name as PostgreSQL scripts write it: a qualified name SCHEMA.NAME part by part, in the
    // form of PMScriptText::getCatalogName (a part that holds a point is between double quotes).
    static QString getScriptName(PMModel* model, const QString& name);
    // A name that has no schema (a column, key, index or check) as scripts write it: whole,
    // points and all.
    static QString getBareName(PMModel* model, const QString& name);

    // The derived tables in an order in which each comes after the derived tables it inherits
    // from.
    QString getSQLCreateTablesDerived(ModelList& list) override;

protected:
    // A reverse-engineering run reads the catalog through one reader from its start to its end.
    // At its start it reads which chosen tables inherit (pg_inherits, partitions aside) from
    // tables that are all chosen too; at its end it reports on the Reverse page what the chosen
    // objects use or carry that the model does not hold (doReportNotHeld).
    void doReverseBegin(OdixConnection* connection) override;
    void doReverseEnd() override;
    // A derived table for a chosen table that inherits from chosen tables; a normal table for any
    // other.
    PMTableBase* getNewTableReverse(const QPoint& pos, const QString& name) override;
    // A trigger of the list (SCHEMA.TRIGGER or SCHEMA.TABLE.TRIGGER) is the model's trigger of
    // that name on a table of that schema (on that table).
    MVCModel* getReverseHeld(ObjectType kind, const QString& name) override;

private:
    // The functions that the script makes or drops whose argument or result types name one of
    // the model's views (ofViews) or else one of its tables (ofTables), by full or bare name.
    struct RowTypeFunctions
    {
        ModelList ofViews;
        ModelList ofTables;
    };
    RowTypeFunctions getRowTypeFunctions();

    // The inheritance lines from each derived table that the run made to its base tables, in the
    // catalog's order of the bases.
    void doReverseInheritance();
    // One WARNING line on the Reverse page for each object that the chosen objects depend on (an
    // enum, composite or range type, an aggregate, an extension) or that they carry (a rule, a
    // policy, partitioning) and that the model does not hold, and for each materialized view and
    // procedure of the chosen objects' schemas, which the model has no kind for, by kind and name;
    // then one line saying that the script needs them.
    void doReportNotHeld(OdixConnection* connection);
    // One WARNING line for each domain that columns of the chosen tables and views are of and
    // that the run did not read nor the model holds, with the number of those columns; the
    // number of lines.
    int doReportUnreadDomains(OdixConnection* connection);
    // The same for each sequence whose next values the column defaults of the chosen tables take.
    int doReportUnreadSequences(OdixConnection* connection);
    // The lines of both: `query` lists, for the relations `users` less the objects `read` (each
    // list bound as its names one a line), each object's name and the number of columns that use
    // it; those the model holds as `className` are left out. `failed` is said when the catalog
    // cannot be read, `line` (%1 the name, %2 the columns) for each object.
    int doReportUnread(OdixConnection* connection, const QStringList& users, const QStringList& read,
        const char* query, const QString& className, const QString& failed, const QString& line);
    // The Generation page's lines on the types and sequences the script needs and does not make.
    void doReportTypesNotHeld();

    // The chosen tables of the running reverse engineering that inherit from chosen tables, with
    // their base tables in order, all SCHEMA.NAME.
    QHash<QString, QStringList> reverseInheritance;

    std::shared_ptr<PGCatalogReader> reverseReader;
};
