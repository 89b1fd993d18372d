// The MySQL physical model: a PMModel with MySQL's feature flags and its 32 data types, the
// highlighting mode "MY/SQL", primary and unique keys written inside CREATE TABLE (create option
// 59) and the columns grid showing length and scale (column create option 9). It makes every
// object of a MySQL model through its factories (MYTable, MYReference, MYView, MYProcedure,
// MYFunction, MYTrigger and MYDomain; it has no derived tables and no sequences), reads the MY
// element tags of model files, writes names in MySQL's quoting (backquotes) and lists and reads
// the objects of a MySQL catalog for reverse engineering (MYModelCatalog.cpp).
#pragma once

#include "PMModel.h"

#include <memory>
#include <optional>

class MYCatalogReader;

class MYModel : public PMModel
{
    Q_OBJECT
public:
    // Invokable, so that a preview can make a copy of the model (PMModel::getPreviewCopy).
    Q_INVOKABLE explicit MYModel(MVCContainer* parent);
    ~MYModel() override;

    // The base's rule sets with the MySQL column's rules in place of the generic column's, and
    // without those of sequences, routines, triggers, views and inheritance lines.
    void getValidations(MVCModel::enumValidationLevels level) override;
    // The base's element kinds first; then "MYTable", "MYReference", "MYView", "MYDomain" (an
    // existing one reused when merging), "MYFunction", "MYProcedure", "MYTrigger".
    bool doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge) override;

    // The base's conversion from the logical model; then each column that carries the key of a
    // numbered column takes its integer type (MYColumn::doTakeNumberedKeyType).
    bool doLoad(LMModel* logical) override;
    using PMModel::doLoad;

    PMTableNormal* getNewTable(const QPoint& pos) override;
    // Null (with a debug line) when the model does not support the kind.
    PMView* getNewView(const QPoint& pos) override;
    PMReference* getNewReference(const QPoint& pos) override;
    PMProcedure* getNewProcedure() override;
    PMFunction* getNewFunction() override;
    // A domain, although the model reports domains as unsupported: files and the logical model
    // may bring them, and columns bound to them write the domain's type out.
    PMDomain* getNewDomain() override;
    // Null: MySQL has neither.
    PMTableDerived* getNewTableDerived(const QPoint& pos) override;
    PMSequence* getNewSequence() override;
    PMTrigger* getNewTrigger() override;

    // "MySQL".
    QString getDatabaseType() override;
    // Null: a MySQL model never finds a domain by name.
    PMDomain* getDomain(QString name, bool caseSensitive) override;
    // "<default value>", "NULL" and the end marker.
    const char** getDefaultValues() override;
    // Backquotes and MySQL's reserved words.
    const PMSqlQuoting& getSqlQuoting() override;
    // The same for a caller without a model.
    static const PMSqlQuoting& getQuoting();

    // Reverse engineering: SCHEMA.NAME lists from information_schema (bare names from
    // "SHOW TABLES" on servers of major version 4 and below); a part that holds a "." (or begins
    // with a backquote) stands between backquotes, its backquotes doubled: shop.`a.b`.
    QStringList getTableNames(OdixConnection* connection) override;
    QStringList getTableNamesCompat(OdixConnection* connection);
    QStringList getViewNames(OdixConnection* connection) override;
    QStringList getProcedureNames(OdixConnection* connection) override;
    QStringList getFunctionNames(OdixConnection* connection) override;
    QStringList getTriggerNames(OdixConnection* connection) override;
    // The names in the server's own databases: mysql, information_schema, performance_schema and
    // sys.
    bool getIsSystemName(const QString& name) override;
    // The parts of a name of those lists, split by the backquotes; the catalog part is empty.
    void getCatalogNameParts(
        const QString& name, QString* catalog, QString* schema, QString* object) override;
    // SCHEMA.NAME in that form.
    QString getCatalogTableName(const QString& schema, const QString& name) override;
    // "References..." on the Reverse page, then the shared reference loading.
    bool doLoadReferences(OdixConnection* connection, const QStringList& names) override;
    // The foreign keys of one table from information_schema, their column pairs in key order;
    // on servers of major version 4 and below the standard catalog function.
    bool doLoadForeignKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table, QList<PMCatalogForeignKey>& keys) override;
    // The reader of information_schema over `connection`: the running reverse engineering's, which
    // reads whole schemas at once, or a new one that reads object by object.
    std::shared_ptr<MYCatalogReader> getCatalogReader(OdixConnection* connection);

    // The tables dropped in the reverse of their create order, so that a table goes before the
    // tables its foreign keys refer to (MySQL refuses to drop a table that another one refers to).
    QString getSQLDropTables(ModelList& list) override;
    // A foreign key goes with its table: MySQL has no IF EXISTS for ALTER TABLE, so a key whose
    // table the script drops anyway is not dropped on its own (on a database without the table
    // that statement would stop the script).
    QString getSQLDropReferences(ModelList& list) override;
    // Views, routines and triggers the script creates are dropped first whatever their drop
    // choice: their CREATE statements fail where the object exists, so a second run of the script
    // (or a run over the database the model was read from) would stop at the first of them.
    QString getSQLDropViews(ModelList& list) override;
    QString getSQLDropProcedures(ModelList& list) override;
    QString getSQLDropFunctions(ModelList& list) override;
    QString getSQLDropTriggers(ModelList& list) override;

    // Grammar 1 installs the MySQL grammar (setGrammarCore); any other clears it.
    void setGrammar(int grammar) override;
    // The MySQL feature flags and the 32 data types.
    virtual void setGrammarCore();

    // A name as MySQL scripts write it: a qualified name SCHEMA.NAME part by part (its parts split
    // by the backquotes, as the catalog name lists write a part that holds a ".": shop.`a.b`),
    // except that a name in the model's own database (getOwnDatabase) goes without its database,
    // so that the script makes its objects in the database it runs in. Without a model (catalog
    // reads) every qualified name keeps its database.
    static QString getScriptName(PMModel* model, const QString& name);
    // The database the model's objects belong to: the first part of the qualified names
    // (SCHEMA.NAME, as reverse engineering names the objects) that most of its tables, views,
    // routines and triggers have; of several with as many, the one of the first such object.
    // Empty when no object has a qualified name, or when more of them have none.
    QString getOwnDatabase();
    // The whole script: the own database is found once for it, not once for every name written.
    QString getSQL() override;
    // A view, routine or trigger text as the script writes it: the names of the model's own
    // database in it without their database (mysqlsql::withoutDatabase).
    QString getScriptText(const QString& text);

protected:
    // While the selection dialog's lists are read, the list of tables reads the views with them
    // (one pass over every table of the server instead of two) and the list of views takes those.
    void doReverseListBegin(OdixConnection* connection) override;
    void doReverseListEnd() override;
    // A reverse-engineering run reads the catalog through one reader from its start to its end.
    void doReverseBegin(OdixConnection* connection) override;
    void doReverseEnd() override;

private:
    // Set while getSQL writes the script, when the model cannot change.
    std::optional<QString> ownDatabaseOfScript;
    std::shared_ptr<MYCatalogReader> reverseReader;
    // The connection whose name lists are being read, and the views its list of tables gave.
    OdixConnection* listingConnection = nullptr;
    std::optional<QStringList> listedViews;
};
