// The SQL Server physical model: a PMModel with SQL Server's feature flags (views, procedures,
// functions, triggers, user types and references; no sequences, no derived tables, no stored
// descriptions) and its 44 data types, the highlighting mode "MSS/SQL" and SQL Server's default
// value words. It makes every object of a SQL Server model through its factories (MSSTable,
// MSSReference, MSSView, MSSDomain, MSSProcedure, MSSFunction, MSSTrigger), reads the MSS element
// tags of model files, writes names in SQL Server's bracket quoting, writes its script in batches
// ended by GO lines (MSSModelScript.cpp), and lists the objects of a SQL Server catalog and reads
// its foreign keys for reverse engineering (MSSModelCatalog.cpp).
#pragma once

#include "PMModel.h"

class MSSModel : public PMModel
{
    Q_OBJECT
public:
    // Invokable, so that a preview can make a copy of the model (PMModel::getPreviewCopy).
    Q_INVOKABLE explicit MSSModel(MVCContainer* parent);
    ~MSSModel() override;

    // The base's element kinds first; then "MSSTable", "MSSReference", "MSSView", "MSSDomain"
    // (an existing one reused when merging), "MSSProcedure", "MSSFunction", "MSSTrigger".
    bool doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge) override;

    PMTableNormal* getNewTable(const QPoint& pos) override;
    // Each null, with a debug line, when the model does not support the kind.
    PMView* getNewView(const QPoint& pos) override;
    PMReference* getNewReference(const QPoint& pos) override;
    PMProcedure* getNewProcedure() override;
    PMFunction* getNewFunction() override;
    PMDomain* getNewDomain() override;
    PMTrigger* getNewTrigger() override;
    // Null: SQL Server models have no derived tables and no sequences.
    PMTableDerived* getNewTableDerived(const QPoint& pos) override;
    PMSequence* getNewSequence() override;

    // "MS SQL".
    QString getDatabaseType() override;
    // "<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "USER",
    // "NULL" and the end marker.
    const char** getDefaultValues() override;
    // Brackets and SQL Server's reserved words.
    const PMSqlQuoting& getSqlQuoting() override;

    // Reverse engineering: CATALOG.SCHEMA.NAME lists of the catalog, ordered by catalog, schema
    // and name; empty when the query cannot be run.
    QStringList getTableNames(OdixConnection* connection) override;
    QStringList getViewNames(OdixConnection* connection) override;
    QStringList getProcedureNames(OdixConnection* connection) override;
    QStringList getFunctionNames(OdixConnection* connection) override;
    QStringList getTriggerNames(OdixConnection* connection) override;
    QStringList getDomainNames(OdixConnection* connection) override;
    // The shared reference loading under the progress dialog "Loading table references..."; false
    // when cancelled or a table's foreign keys could not be read.
    bool doLoadReferences(OdixConnection* connection, const QStringList& names) override;
    // The foreign keys of one table from sp_fkeys (owner and table bound as parameters), a key
    // opened by each row of key sequence 1, its column pairs in key order.
    bool doLoadForeignKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table, QList<PMCatalogForeignKey>& keys) override;

    // The drop and create parts of the script (MSSModelScript.cpp), each batch ended by a GO line:
    // each view, procedure, function and trigger in a batch of its own, the user types in a batch
    // before the tables.
    QString getSQLDrop(bool withComments = false) override;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLCreateDomains(ModelList& list) override;
    QString getSQLCreateViews(ModelList& list) override;
    QString getSQLCreateProcedures(ModelList& list) override;
    QString getSQLCreateFunctions(ModelList& list) override;
    QString getSQLCreateTriggers(ModelList& list) override;
    // Foreign keys, views, routines, triggers and user types the script creates are dropped
    // whatever their drop choice: their CREATE statements fail where the object exists, and a
    // table another table's foreign key refers to cannot be dropped before the key. Every drop is
    // guarded, so the script also runs on a database without them.
    QString getSQLDropReferences(ModelList& list) override;
    QString getSQLDropViews(ModelList& list) override;
    QString getSQLDropProcedures(ModelList& list) override;
    QString getSQLDropFunctions(ModelList& list) override;
    QString getSQLDropTriggers(ModelList& list) override;
    QString getSQLDropDomains(ModelList& list) override;

    // Clears the grammar; grammar 1 then installs SQL Server's (setGrammarCore).
    void setGrammar(int grammar) override;
    // The six supported feature flags and the 44 data types, appended to the list.
    virtual void setGrammarCore();

    // A name as SQL Server scripts write it: a qualified name SCHEMA.NAME part by part, a plain
    // identifier as it stands, any other in brackets; an empty name stays empty.
    static QString getScriptName(PMModel* model, const QString& name);

private:
    // One create section whose objects each stand in a batch of their own: a GO line before and
    // after each, the section's heading in the first one's batch.
    QString getSQLBatchEach(ModelList& list, const char* title, const char* progress);
};
