// The Oracle physical model: a PMModel with Oracle's feature flags (no inheritance) and its 24
// data types, the highlighting mode "PL/SQL" and Oracle's default-value words. It makes every
// object of an Oracle model through its factories (ORATable, ORAReference, ORAView, ORADomain,
// ORASequence, ORAProcedure, ORAFunction, ORATrigger; it has no derived tables), reads the ORA
// element tags of model files, writes names in Oracle's quoting and lists and reads the objects of
// an Oracle data dictionary for reverse engineering (ORAModelCatalog.cpp).
#pragma once

#include "PMModel.h"

class ORAModel : public PMModel
{
    Q_OBJECT
public:
    // Invokable, so that a preview can make a copy of the model (PMModel::getPreviewCopy).
    Q_INVOKABLE explicit ORAModel(MVCContainer* parent);
    ~ORAModel() override;

    // The base's element kinds first; then "ORATable", "ORAReference", "ORAView", "ORADomain" (an
    // existing one reused when merging), "ORASequence", "ORAProcedure", "ORAFunction",
    // "ORATrigger". Any other tag is refused without a message of the model's own.
    bool doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge) override;

    // Each factory but the table's returns null, with a debug line, for a kind the model does not
    // support.
    PMTableNormal* getNewTable(const QPoint& pos) override;
    PMView* getNewView(const QPoint& pos) override;
    PMReference* getNewReference(const QPoint& pos) override;
    PMProcedure* getNewProcedure() override;
    PMFunction* getNewFunction() override;
    PMDomain* getNewDomain() override;
    // Null, silently: Oracle models have no derived tables.
    PMTableDerived* getNewTableDerived(const QPoint& pos) override;
    PMSequence* getNewSequence() override;
    PMTrigger* getNewTrigger() override;

    // "Oracle".
    QString getDatabaseType() override;
    // "<literal>", CURRENT_DATE ... NULL and the end marker.
    const char** getDefaultValues() override;
    // Double quotes, Oracle's reserved words and its ordinary names (getIsOrdinaryName): any
    // other name is quoted, so that it keeps its case.
    const PMSqlQuoting& getSqlQuoting() override;
    // Whether Oracle reads the name unquoted as itself: an upper-case letter, then upper-case
    // letters, digits, "_", "$" and "#", at most 128 bytes (reserved words aside).
    static bool getIsOrdinaryName(const QString& name);

    // Reverse engineering: OWNER.NAME lists of the dictionary's objects of each kind (object types
    // become domains), every owner the user can see, ordered by owner and name.
    QStringList getProcedureNames(OdixConnection* connection) override;
    QStringList getFunctionNames(OdixConnection* connection) override;
    QStringList getSequenceNames(OdixConnection* connection) override;
    QStringList getTriggerNames(OdixConnection* connection) override;
    QStringList getDomainNames(OdixConnection* connection) override;
    // The shared reference loading under the progress dialog "Loading table references...";
    // false when cancelled or a table's foreign keys could not be read.
    bool doLoadReferences(OdixConnection* connection, const QStringList& names) override;
    // The foreign keys of OWNER.TABLE from the dictionary, with their column pairs in position
    // order, their on-delete rule and their deferrable and deferred flags.
    bool doLoadForeignKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table, QList<PMCatalogForeignKey>& keys) override;

    // One row of the foreign-key statement (its 13 columns as texts, the position empty when
    // null): a row at position 1 starts a key in `keys`, the rows after it add its column pairs
    // while `current` says a key is being read. Rows missing a column name or the parent's owner
    // or name are skipped.
    static void doAddForeignKeyRow(const QStringList& row, QList<PMCatalogForeignKey>& keys, bool* current);

    // Sequences the script creates are dropped whatever their drop choice (CREATE SEQUENCE fails
    // where the sequence exists; the drop is guarded). Tables go with CASCADE CONSTRAINTS and the
    // other kinds are created OR REPLACE, so they need no such rule.
    QString getSQLDropSequences(ModelList& list) override;
    // The sequences are made before the tables, whose column defaults may take their next values
    // (DEFAULT seq.NEXTVAL needs the sequence to exist); their own place after the views stays
    // empty.
    QString getSQLCreateTables(ModelList& list) override;
    QString getSQLCreateSequences(ModelList& list) override;
    // An object type whose attribute is of another of the list's types is made after that type
    // and dropped before it.
    QString getSQLCreateDomains(ModelList& list) override;
    QString getSQLDropDomains(ModelList& list) override;

    // Grammar 1 installs the Oracle grammar (setGrammarCore); any other clears it.
    void setGrammar(int grammar) override;
    // The Oracle feature flags and the 24 data types.
    virtual void setGrammarCore();

    // The statement texts of the dictionary reads: the name lists (":type" the object type) and a
    // table's foreign keys (owner and table name as positional parameters).
    static QString getNamesSQL();
    static QString getForeignKeysSQL();
};
