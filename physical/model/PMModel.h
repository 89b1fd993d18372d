// The physical model: a diagram document that holds the schema of one database in the dialect of
// one database product. It keeps the model-level settings (which object kinds the dialect has,
// the script and create options, the column display flags, the database name, description and
// annotation), owns the grammar of data types and the validation rules, groups its objects in
// folders of the workspace tree that are made on first use, makes new objects through factories
// that the dialect supplies, reads and writes itself as XML and announces output for the main
// program's output pages through signals.
//
// The class is abstract: each database plug-in derives its model from it and creates it through
// its factory (PMModelFactory). Its virtual operations are the seam between this library and the
// plug-ins: a dialect supplies the pure ones (its object factories, database type and default
// values), installs its grammar in its constructor (setGrammar(1) and its own grammar steps),
// reads its own element tags after this class's doLoadObject, and overrides whatever else it does
// differently.
#pragma once

#include "DDiagram.h"
#include "FGWObjectPathItem.h"
#include "PMReverseState.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <list>
#include <optional>

class FGWProperty;
class LMModel;
class MVCContainer;
class MVCExportHTML;
class OdixConnection;
struct PMCatalogForeignKey;
class PMDataType;
class PMDomain;
class PMFunction;
class PMInherit;
class PMKey;
class PMProcedure;
class PMReference;
class PMReport;
class PMRule;
class PMSqlQuoting;
class PMSequence;
class PMTableDerived;
class PMTableBase;
class PMTableNormal;
class PMTrigger;
class PMView;
class QTreeWidget;
class QTreeWidgetItem;

class PMModel : public DDiagram
{
    Q_OBJECT

public:
    // The grammar selector of the dialects' setGrammar(PMModel::enumGrammar).
    enum enumGrammar
    {
        grammarNone = 0,
        grammarCore = 1 // the dialect's built-in grammar
    };

    // Bits of the create-option word (getCreateOption).
    enum enumCreateOption : unsigned int
    {
        createCompactPrimaryKeys = 1,
        createCompactUniqueKeys = 2,
        createCompactForeignKeys = 4,
        createForeignKeysOutside = 8,
        createParseDefinition = 16,
        createIndexesForPrimaryKeys = 32,
        createScriptRunning = 64
    };

    // Draw modes that the model adds to the diagram's modes 0 to 7.
    enum enumDrawMode
    {
        drawModeTable = 8,
        drawModeView = 9,
        drawModeReference = 10,
        drawModeTableDerived = 11,
        drawModeInherit = 12
    };

    // Builds the model under its container: the diagram base, the base grammar (setGrammar(1)),
    // the default options and the icons. Only a dialect's factory constructs models.
    explicit PMModel(MVCContainer* parent);
    ~PMModel() override;

    using DDiagram::doLoad;
    using DDiagram::doSave;
    using DDiagram::getExportDescription;
    using DDiagram::getModel;

    // ---- settings -----------------------------------------------------------------------------
    virtual void setDatabaseName(const QString& name);
    // Sets the severity of the first rule of the rule list named `rule`; nothing when none is.
    virtual void setValidationPropertyValue(const QString& rule, const QString& severity);
    // "Store descriptions in database".
    virtual void setScriptCreateComments(bool on);
    // "Create script comments".
    virtual void setScriptCreateScriptComments(bool on);
    // Sets the given bits of the display flags.
    virtual void setDisplayFlag(int bits);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    // Clears the nine support flags and the data types; grammar 1 then sets the base flags
    // (sequences, procedures, domains, inheritance, views, references and comments).
    virtual void setGrammar(int grammar);
    // Replaces the create-option word; or sets (`on`) or clears the given bits.
    virtual void setCreateOption(unsigned int word);
    virtual void setCreateOption(bool on, unsigned int bits);
    virtual void setColumnCreateOption(unsigned int word);

    // The severity of the rule `rule` (empty: off, or no such rule).
    virtual QString getValidationPropertyValue(const QString& rule);
    // The first property of the rule list whose name is `rule` (exact comparison), or null.
    virtual FGWProperty* getValidationProperty(const QString& rule);
    virtual QString getDescription();
    virtual QString getAnnotation();
    // The number last given to setGrammar.
    virtual int getGrammar();

    // ---- SQL script ---------------------------------------------------------------------------
    // The whole script, after the user's choices in the script dialog; empty when cancelled.
    virtual QString getSQL();
    // One section of the drop or create part for the objects of the list, in list order.
    virtual QString getSQLDropTables(ModelList& list);
    virtual QString getSQLDropTablesDerived(ModelList& list);
    virtual QString getSQLDropViews(ModelList& list);
    virtual QString getSQLDropSequences(ModelList& list);
    virtual QString getSQLDropProcedures(ModelList& list);
    virtual QString getSQLDropFunctions(ModelList& list);
    virtual QString getSQLDropTriggers(ModelList& list);
    virtual QString getSQLDropDomains(ModelList& list);
    virtual QString getSQLDropReferences(ModelList& list);
    virtual QString getSQLCreateTables(ModelList& list);
    virtual QString getSQLCreateTablesDerived(ModelList& list);
    virtual QString getSQLCreateViews(ModelList& list);
    virtual QString getSQLCreateSequences(ModelList& list);
    virtual QString getSQLCreateProcedures(ModelList& list);
    virtual QString getSQLCreateFunctions(ModelList& list);
    virtual QString getSQLCreateTriggers(ModelList& list);
    virtual QString getSQLCreateDomains(ModelList& list);
    virtual QString getSQLCreateReferences(ModelList& list);
    // The script's comment header, or an empty text.
    virtual QString getSQLHeader();
    // How the dialect's scripts write names and quoted texts: here the standard double quote and
    // the reserved words of standard SQL. A dialect returns its own instance.
    virtual const PMSqlQuoting& getSqlQuoting();

    virtual int getDisplayFlags();

    // ---- object factories ---------------------------------------------------------------------
    // Each returns a new object of the dialect's class for the kind, owned by the model and shown
    // under the kind's folder, or null when the dialect does not have the kind. The point is the
    // top-left corner of a new box or the start of a new line.
    virtual PMTableNormal* getNewTable(const QPoint& pos) = 0;
    virtual PMView* getNewView(const QPoint& pos) = 0;
    virtual PMReference* getNewReference(const QPoint& pos) = 0;
    virtual PMProcedure* getNewProcedure() = 0;
    virtual PMFunction* getNewFunction() = 0;
    virtual PMDomain* getNewDomain() = 0;
    virtual PMTableDerived* getNewTableDerived(const QPoint& pos) = 0;
    // A new inheritance line under the Inheritances folder.
    virtual PMInherit* getNewInherit(const QPoint& pos);
    virtual PMSequence* getNewSequence() = 0;
    // A new business rule under the Business Rules folder.
    virtual PMRule* getNewRule();
    // Null here: the dialects that have triggers override it.
    virtual PMTrigger* getNewTrigger();

    // The dialect's database name, the same text as its factory's factoryName().
    virtual QString getDatabaseType() = 0;
    // The SQL highlight mode of the dialect ("PG/SQL", "MY/SQL" ...), which the SQL files of the
    // model's project take; set by the dialect's constructor, empty when it sets none.
    QString getHighlight() const { return stringHighlight; }
    virtual QString getDatabaseName();
    // The first domain of the model named `name`; compared in lower case unless `caseSensitive`.
    // Found through the model's index of its domains, whatever the size of the model.
    virtual PMDomain* getDomain(QString name, bool caseSensitive);
    // The first domain of the model whose name contains `text`, ignoring case, or null. Walks the
    // domains only, once for each text between two changes of the domains.
    PMDomain* getDomainContaining(const QString& text);
    // A domain of the model was made, renamed, read or deleted: the index of the domains is rebuilt
    // at the next look-up.
    void doDomainsChanged() { bDomainIndexStale = true; }

    // ---- grammar ------------------------------------------------------------------------------
    // A copy of the list of data types; the records stay the model's.
    virtual QList<PMDataType*> getDataTypes();
    // An empty text, then the distinct parsed syntaxes of the grammar in grammar order.
    virtual QStringList getDataTypesParsed();
    // `syntax` without its parenthesised parts ("NUMBER(p,s)" gives "NUMBER").
    virtual QString parseDataType(QString& syntax);
    // The first data type with the name `name` (ignoring case), or null.
    virtual PMDataType* getDataType(const QString& name);

    // The dialect's default-value words, ended by a null pointer; the array is the dialect's.
    virtual const char** getDefaultValues() = 0;
    // Null texts here.
    virtual QString getDefaultSchema() const;
    // The dialect's own word for sequences; a null text stands for "Sequences".
    virtual QString getAliasSequence();
    virtual QString getAliasDomain();

    // ---- support flags and options --------------------------------------------------------------
    virtual bool getSupportsViews();
    virtual bool getSupportsProcedures();
    virtual bool getSupportsFunctions();
    virtual bool getSupportsSequences();
    virtual bool getSupportsTriggers();
    virtual bool getSupportsDomains();
    virtual bool getSupportsInheritance();
    virtual bool getSupportsReferences();
    virtual bool getSupportsComments();
    virtual bool getScriptCreateComments();
    virtual bool getScriptCreateScriptComments();
    // The create-option word, which callers may change in place.
    virtual unsigned int& getCreateOption();
    // The column-create-option word: bit 1 length, 2 precision 1, 4 precision 2, 8 scale,
    // 16 vector.
    virtual unsigned int& getColumnCreateOption();

    // Whether a table's text writes the foreign key `key` now (PMScriptText::getKeyTexts): in a
    // preview, always; in the whole script with "Include FK outside table definition", never (the
    // references write them); in the whole script without it, when the key's parent table stands
    // before (the key's own table, a table whose text the script wrote already, or one the
    // script does not make), else the references write it once its parent is there. A key that
    // a table wrote in the whole script is noted (doNoteForeignKeyWritten) and its reference
    // writes nothing.
    bool getForeignKeyInTable(PMKey* key);
    void doNoteForeignKeyWritten(PMKey* key);

    // The objects of `list` in the post-order of the model's dependency tree.
    virtual ModelList getCreateOrder(ModelList list);
    virtual void getCreateOrderAdd(int level, ModelList all, ModelList* result, QTreeWidgetItem* item);
    // The model's objects of `className` that a script's drop part writes: those to drop and those
    // the create part makes, which a second run would otherwise find in its way; in reverse model
    // order when `reversed`.
    ModelList getDropList(const char* className, bool reversed);

    // ---- selecting and hiding by kind (on the open editor's canvas) -----------------------------
    virtual void doSelectTables();
    virtual void doSelectViews();
    virtual void doSelectReferences();
    virtual void doSelectTableDerived();
    virtual void doSelectInherits();

    // Converts the model from and to a logical model.
    virtual bool doLoad(LMModel* logical);
    virtual bool doSave(LMModel* logical);

    // A window listing the model's objects with the objects that depend on them; shown when
    // `show` is true.
    virtual QTreeWidget* doShowDependencies(bool show);
    virtual void doPrintReport();
    // Clears the given bits of the display flags.
    virtual void doClearDisplayFlag(int bits);

    virtual void doHideTables(bool hide);
    virtual void doHideTablesDerived(bool hide);
    virtual void doHideViews(bool hide);
    virtual void doHideReferences(bool hide);
    virtual void doHideInherits(bool hide);

public slots:
    // Reverse engineering: reads the name lists of the database of the model's project, lets the
    // user pick the objects and starts the threads that have them created (see customEvent).
    // True when the run started; false when it did not (no project, not connected, a run still
    // going, or the selection dialog cancelled).
    virtual bool slotReverseEngineer();
    // Imports table data between the connections of the given projects.
    virtual void slotImport(ModelList projectList);

public:
    // The existing direct child that a file element describes: by class name, identifier and
    // name, else by class name and name; null when none does.
    virtual MVCModel* getModel(QDomElement* element);

    // ---- catalog name lists -------------------------------------------------------------------
    // Each list holds qualified names (getQualifiedName) in catalog order. Tables, views and
    // procedures come from the standard catalog functions; the other kinds are empty here and
    // read by the dialects that have them. A failed catalog call gives an empty list.
    virtual QStringList getTableNames(OdixConnection* connection);
    virtual QStringList getViewNames(OdixConnection* connection);
    virtual QStringList getProcedureNames(OdixConnection* connection);
    virtual QStringList getFunctionNames(OdixConnection* connection);
    virtual QStringList getSequenceNames(OdixConnection* connection);
    virtual QStringList getTriggerNames(OdixConnection* connection);
    virtual QStringList getDomainNames(OdixConnection* connection);
    // Whether a name of those lists belongs to the server's own objects (its system schemas), which
    // the reverse-engineering dialog lists only when asked. None here.
    virtual bool getIsSystemName(const QString& name);

    // Whether the product a data source names (SQL_DBMS_NAME: "PostgreSQL", "MariaDB", "Microsoft
    // SQL Server" ...) is the one a model's dialect `database` is written for ("PostgreSQL",
    // "MySQL", "MS SQL", "Oracle"); MariaDB answers for MySQL. True when either is unknown.
    static bool getIsProductOf(const QString& database, const QString& dbms);

    // The qualified name of an object from the catalog, schema and name columns of a catalog row:
    // the name alone, schema.name, catalog.schema.name, or catalog..name when there is no schema.
    static QString getQualifiedName(const QString& catalog, const QString& schema, const QString& name);
    // The catalog, schema and object of a name of those lists or of a table the run made, as
    // OdixStatement::getParsedFilter takes them apart; a dialect whose lists write names in
    // another form takes them apart in that form.
    virtual void getCatalogNameParts(const QString& name, QString* catalog, QString* schema, QString* object);
    // The name of the model's table `name` of `schema`, as the lists write it (schema.name, or
    // the name alone without a schema).
    virtual QString getCatalogTableName(const QString& schema, const QString& name);

    // ---- HTML export ----------------------------------------------------------------------------
    virtual QString getExportModelDetails(MVCExportHTML* exporter, bool printMode);
    virtual QString getExportObjectsList(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportTablesDetails(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportViewsDetails(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportFunctionsDetails(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportProceduresDetails(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportSequencesDetails(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportTriggersDetails(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportDomainsDetails(MVCExportHTML* exporter, bool printMode);
    virtual QStringList getExportInheritancesDetails(MVCExportHTML* exporter, bool printMode);

    // ---- folders of the workspace tree, made on first use -----------------------------------------
    virtual MVCContainer* getFolderTables();
    virtual MVCContainer* getFolderViews();
    virtual MVCContainer* getFolderReferences();
    virtual MVCContainer* getFolderInheritances();
    virtual MVCContainer* getFolderDomains();
    virtual MVCContainer* getFolderProcedures();
    virtual MVCContainer* getFolderFunctions();
    virtual MVCContainer* getFolderRules();
    virtual MVCContainer* getFolderSequences();
    virtual MVCContainer* getFolderTriggers();

    // ---- file elements ------------------------------------------------------------------------
    // While doSaveObjects writes only the selected objects (a copy to the clipboard), an object
    // that carries another one along (a rule it uses, a key its reference line) hands it here: it
    // is written under the pass's element once per pass, whoever hands it first. Outside such a
    // pass nothing is written, since a whole-model save writes every object in its own turn.
    virtual void doSaveOutOfTurn(MVCModel* object, QDomDocument* doc);
    // Applies the severities of a "Validation" element to the rule list.
    virtual void doLoadValidation(QDomElement* element);
    // Replaces the grammar with the records of a "Grammar" element.
    virtual void doLoadGrammar(QDomElement* element);
    // Creates the references between the tables that `names` designate from the foreign keys the
    // catalog gives for each of them (doLoadForeignKeys), under the progress dialog "Loading table
    // references..." that the user may cancel (doLoadReferencesOfTables). True, also when
    // cancelled.
    virtual bool doLoadReferences(OdixConnection* connection, const QStringList& names);
    // Called for each column pair added to a reference while references are read; false here.
    virtual bool doLoadReferencesOptions(OdixConnection* connection, PMReference* reference,
        QString& childSchema, QString& childTable, QString& parentSchema, QString& parentTable);
    // Appends to `keys` the foreign keys that the table `schema`.`table` holds, as the catalog gives
    // them; false when the catalog could not be read. Here through the standard catalog function,
    // whose rows of a multi-column key are paired by the key's name (or, for unnamed keys, by
    // parent table and order) and key sequence; a dialect replaces it with its own catalog query.
    virtual bool doLoadForeignKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table, QList<PMCatalogForeignKey>& keys);
    // Appends the "Grammar" element to `parent`; true.
    virtual bool doSaveGrammar(QDomDocument* doc, QDomElement* parent);

    // ---- plain-text report ----------------------------------------------------------------------
    virtual void doPrintModelDetails(PMReport* report);
    virtual void doPrintTableList(PMReport* report);
    virtual void doPrintViewList(PMReport* report);
    virtual void doPrintReferenceList(PMReport* report);
    virtual void doPrintTableDetails(PMReport* report);
    virtual void doPrintViewDetails(PMReport* report);

    // ---- overridden -------------------------------------------------------------------------
    QPixmap getIcon() const override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // Appends the presets of every class of the physical model for `level` to the rule list,
    // without emptying it first; a level other than 0, 1 and 2 appends nothing.
    void getValidations(MVCModel::enumValidationLevels level) override;
    // The model's own rules, then the framework's step to the objects.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // Whether another object of the class of `object`, anywhere in the model, has its name (sets
    // `name`) or its code (sets `code`); a flag passed as null is not asked for. Within a
    // validation run of the model the objects are counted once.
    bool getDuplicateInModel(MVCModel* object, bool* name, bool* code);
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the model from the root element; false when the user cancelled the load.
    bool doLoad(QDomElement* root) override;
    // Writes the model into the root element; false when the user cancelled the save.
    bool doSave(QDomDocument* doc, QDomElement* root) override;
    // Writes the objects (only the selected ones for the clipboard), and with them the rules and
    // the grammar for a whole-model save; false when the user cancelled the save.
    bool doSaveObjects(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    // Turns one child element of the root into an object; a dialect calls it first and then
    // reads its own tags when it answers false.
    bool doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge) override;
    void doPreSave() override;
    void doPostLoad() override;
    void doUpgrade() override;

    // ---- previews (PMModelFile.cpp) --------------------------------------------------------------
    // A copy of the part of the model that the scripts of `object` read, for a preview: the
    // top-level object that holds `object`; for a box, the lines glued to it and the boxes at their
    // other ends; the model-level objects (routines, sequences, domains, rules), the grammar and
    // the model's options. The copy is a model of the same class without a container, which the
    // caller deletes; null when the class cannot make one. Identifiers handed out to write the
    // copy are taken back, so that the model saves afterwards as it would have. `tops` receives
    // the copy of each object the copy holds at its top level.
    PMModel* getPreviewCopy(MVCModel* object, QHash<const MVCModel*, MVCModel*>* tops);
    // The object of the copy that stands for `object` of this model (below a top-level object of
    // `tops`, each child by its place among the children of its class), or null.
    static MVCModel* getPreviewTwin(const QHash<const MVCModel*, MVCModel*>& tops, MVCModel* object);
    // The undoable removal: the reference and inheritance lines glued to a removed box go with it.
    QList<MVCModel*> getRemovedWith(const QList<MVCModel*>& objects) override;
    // A removed reference takes its foreign key from a table that stays: the key is written as a
    // "Key" element (the table's identifier and the key's place among the table's children).
    void doSaveRemoved(QDomDocument* doc, QDomElement* record, const QList<MVCModel*>& objects) override;
    // Reads those keys back into their tables, in their places, linked to their lines. While a
    // cut is pasted back, a key comes back only for a pasted line and when its table has no key
    // of that name (the cut is back already).
    void doLoadRemoved(QDomElement* record) override;
    // A pasted reference stays only with a table at each end and its foreign key.
    bool getKeepPasted(MVCModel* object) override;
    // A pasted table, view or reference whose name another object of its kind holds in its
    // schema is named as a new one is ("table12", "view13", "ref14").
    void doNamePasted(const QList<MVCModel*>& pasted) override;
    // The tables that lost those keys fit their content again; undone, they are back in the
    // places and sizes they had (a save after delete and undo writes the file as before). A cut
    // pasted back gives a table its size again only while it has the size the cut fitted it to.
    void doRefitAfterRemoval(QDomElement* record, bool undone) override;
    // The diagram's clearing, then the folders are forgotten; the database name, description and
    // annotation are emptied and a filled rule list is back at the level 2 presets.
    bool doDataClear() override;
    QString getExportDescription(MVCExportHTML* exporter) override;
    // The object for the current draw mode: the diagram's shapes for modes 0 to 7, the model's
    // objects for modes 8 to 12, null for any other mode. A table, view or reference gets its
    // identifier at once and is named after its kind and identifier ("table12", "view13", "ref14").
    DObject* getNewObject(QPoint pos) override;
    // A reference or an inheritance starts on a table only.
    bool getDrawnLineGluesTo(DObject* box) override;

    // The presets of the model's own rules for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

    // The rule list, which the validation page shows and edits in place. The model owns the
    // properties in it: a caller that removes one deletes it.
    std::list<FGWProperty*>* getValidationList() { return &listValidations; }
    // Deletes every rule property and empties the rule list.
    void doClearValidationList();

    // The names chosen per object kind for reverse engineering.
    QMap<ObjectType, QStringList>& getObjectsListForReverse();

signals:
    void signalMessageReverse(QString stringSeverity, QString stringMessage);
    void signalOutputReverseClear();
    void signalOutputReverseShow();
    void signalMessageGeneration(QString stringSeverity, QString stringMessage);
    void signalOutputGenerationClear();
    void signalOutputGenerationShow();
    void signalMessageImport(QString stringSeverity, QString stringMessage);

public slots:
    // Opens or raises the editor, then goes to the object that the path names below `nDepth`,
    // or shows the model's properties when the path ends there.
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    bool slotOpenEditor() override;
    // Stops a running reverse engineering: the current worker ends after its request, the
    // objects made so far stay (with the references among the tables), and the run ends. True.
    bool cancel();
    // Writes the HTML documentation of the model into a folder the user picks.
    bool slotExportHTML() override;

protected:
    // Handles the reverse-engineering events (create requests, the end of each kind, the end of
    // the run) in the GUI thread; other events go to the diagram.
    void customEvent(QEvent* event) override;

    // Deletes the data-type records and empties the list.
    void doDataTypesClear();

    // The reference loading that every dialect shares: the model's normal tables that `names`
    // designate (a catalog prefix goes when every name has one), each one's foreign keys read
    // with doLoadForeignKeys, one reference with its key per foreign key whose parent table the
    // model holds once, one column pair per key column; under a window-modal progress dialog with
    // the text `progressLabel`, whose Cancel stops before the next table. A table whose foreign
    // keys cannot be read is reported on the Reverse page with its name, and the others go on.
    // True when every table was read; false when cancelled or a read failed.
    bool doLoadReferencesOfTables(OdixConnection* connection, const QStringList& names, const QString& progressLabel);

    // The selection dialog's name lists are read over `connection` between doReverseListBegin and
    // doReverseListEnd. Nothing here; a dialect may read several lists with one query in between.
    virtual void doReverseListBegin(OdixConnection* connection);
    virtual void doReverseListEnd();
    // A reverse-engineering run starts to read the objects chosen in its dialog over `connection`
    // (doReverseBegin), and has ended or was cancelled (doReverseEnd, which may come twice).
    // Nothing here; a dialect may keep what it reads of the catalog for the run in between.
    virtual void doReverseBegin(OdixConnection* connection);
    virtual void doReverseEnd();
    // The table that reverse engineering makes at `pos` for the catalog's table `name`, before it
    // reads it: a normal table (getNewTable) here; a dialect may make a derived table for a table
    // that inherits.
    virtual PMTableBase* getNewTableReverse(const QPoint& pos, const QString& name);
    // The object of `kind` that the model holds for the catalog's `name` where the run names its
    // object otherwise than the list does (the model's objects named `name` are found before);
    // none here.
    virtual MVCModel* getReverseHeld(ObjectType kind, const QString& name);

    // The grammar: the model owns the records.
    QList<PMDataType*> listDataTypes;
    // The answers of getDataType by the name asked (every column asks once or twice, with a few
    // names), for the list of types they were found in: a change of the list empties them.
    QHash<QString, PMDataType*> hashDataTypeAnswers;
    QList<PMDataType*> listDataTypesAnswered;
    // What the dialect has; set by the grammar steps.
    bool bSupportsSequences = false;
    bool bSupportsProcedures = false;
    bool bSupportsFunctions = false;
    bool bSupportsDomains = false;
    bool bSupportsInheritance = false;
    bool bSupportsViews = false;
    bool bSupportsReferences = false;
    bool bSupportsComments = false;
    bool bSupportsTriggers = false;
    QString stringHighlight;

private:
    // One section of the drop (`drop`) or create part: an optional progress line, a banner before
    // the first object and the objects' texts in list order.
    QString getSQLSection(ModelList& list, bool drop, const char* title, const char* progress);
    // The drop or create part from the direct children whose drop or create flag is on.
    QString getSQLPart(bool drop);

    enum enumFolder
    {
        folderTables,
        folderViews,
        folderReferences,
        folderInheritances,
        folderDomains,
        folderProcedures,
        folderFunctions,
        folderRules,
        folderTriggers,
        folderSequences,
        folderCount
    };
    MVCContainer* getFolder(enumFolder which, const QString& name);

    // The steps of a reverse-engineering run (PMModelReverse.cpp).
    void doReverseCreate(class CreateObjectEvent* event);
    // Handles the create requests that follow the one just answered while they come within the
    // same 50 ms, without going back to the event loop for each: the window is brought up to
    // date (painted, laid out, its input handled) between such slices, not after every object.
    void doReverseCreateMore();
    void doReverseFinished(ObjectType kind);
    void doReverseDone();
    // Ends the run's state: painter, progress dialogs, counters, the diagram's hold flag; the
    // editor's canvas is sized and repainted and the model marked modified.
    void doReverseCleanUp();
    // The chosen objects that the model holds already (getReverseHeld): when there are any, one
    // question asks whether the run replaces them in place or skips them, and the Reverse page
    // names each with what was done. False when the user cancels the run there
    // (PMModelReverseHeld.cpp).
    bool doReverseAskHeld();
    // Reads a held object of `kind` again from the catalog in place: a table or view keeps its
    // box, position and the lines at it (a table's columns, indexes, keys and checks are read
    // anew, its foreign keys stay and are bound again to its columns by name, as are those of
    // the tables that refer to it); any other object reads itself over its fields. The result of
    // its read, and in `empty` whether a table or view came without columns.
    bool doReverseReadHeld(ObjectType kind, MVCModel* object, const QString& name, bool* empty);
    // One WARNING line on the Reverse page for each name and comment of the model's objects that
    // holds characters a model file cannot hold (control characters), shown as \xNN.
    void doReportNotKept();
    // Where the first box of a run goes, after what the model already holds.
    void doReversePrepareLayout();
    // Moves the layout cursor past a box just placed.
    void doReversePlace(const QRect& box);

    bool bScriptCreateComments = false;
    bool bScriptCreateScriptComments = true;
    unsigned int nCreateOption = 56;
    unsigned int nColumnCreateOption = 15;
    int nDisplayFlags = 7;
    int nGrammar = 0;
    QString stringDescription;
    QString stringAnnotation;
    QString stringDatabaseName;
    std::list<FGWProperty*> listValidations;
    QPointer<MVCContainer> listFolders[folderCount];
    PMReverseState* reverseState = nullptr;
    // The model's domains for getDomain and getDomainContaining: the first one for each name and
    // for each name in lower case, all of them in child order, and the answers of
    // getDomainContaining since the last change (with whether a domain was found).
    struct DomainIndex
    {
        QHash<QString, QPointer<PMDomain>> byName;
        QHash<QString, QPointer<PMDomain>> byLowerName;
        QList<QPointer<PMDomain>> domains;
        QHash<QString, QPair<QPointer<PMDomain>, bool>> containing;
    };
    // The index, rebuilt first when a domain changed since it was made.
    DomainIndex& getDomainIndex();
    DomainIndex domainIndex;
    bool bDomainIndexStale = true;
    // While the create part of the whole script is written: the tables (normal and derived) whose
    // texts are still to come, and the foreign keys that their tables wrote.
    QSet<const MVCModel*> setScriptTablesToCome;
    QSet<const MVCModel*> setScriptForeignKeysWritten;
    // The names and codes counted by class while the model validates itself.
    std::optional<QHash<QString, int>> validationCounts;
    // The selection save under way: its element and the objects written out of turn.
    QDomElement saveSelectionElement;
    QSet<const MVCModel*> savedOutOfTurn;
    bool bSavingSelection = false;
};
