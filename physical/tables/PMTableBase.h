// The table of a physical model: a box on the model's diagram that owns the table's columns,
// indexes and keys (its Qt children), carries the table-level texts (check expressions with their
// names, description, annotation) and offers what the rest of the model, the property pages and
// the dialect plug-ins use to reach a table's parts: look-ups, factories, the proxy key of a line
// glued to the table, the dependency tree, the file element, the painting, the catalog read, the
// validation rules, the report block and the HTML page.
//
// The class is abstract: the normal table (PMTableNormal) and the derived table (PMTableDerived)
// derive from it, and each dialect derives its table classes from those and supplies the column
// and index classes (getNewColumn, getNewIndex) and usually its own key class (getNewKey).
// Key kinds are bit values: 1 primary, 2 unique, 4 foreign.
#pragma once

#include "DRectangle.h"
#include "PMCheckText.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <list>

class FGWProperty;
class LMEntityBase;
class LMIdentifier;
class LMRelationship;
class MVCContainer;
class MVCExportHTML;
class OdixConnection;
class PMColumn;
class PMIndex;
class PMKey;
class PMModel;
class PMReference;
class PMReport;
class QTreeWidgetItem;

class PMTableBase : public DRectangle
{
    Q_OBJECT

public:
    // The box at `pos` on the model's diagram; the texts empty, the create option the model's.
    PMTableBase(const QPoint& pos, PMModel* model, const char* name);
    ~PMTableBase() override;

    using DRectangle::doLoad;
    using DRectangle::doPaint;
    using DRectangle::doSave;
    using DRectangle::getExportDescription;

    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The element: the box's attributes, the checks and notes, the columns, the indexes and the
    // "Uses" children; in a selection save the rules it uses are written beside it once.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    // The table's rules, its columns, then the framework's step to its children.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // The table's HTML page; null when the page file cannot be written.
    QString getExportDescription(MVCExportHTML* exporter, bool bodyOnly) override;
    void doPaint(QPainter* painter) override;
    void doAdjustToText(QPainter* painter) override;
    // True: the box takes the size of its content until the user sizes it.
    bool getFitsContent() const override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;
    void getProperties(QDomDocument* doc) override;
    // The key named after the line, made as a foreign key when the table has none.
    MVCModel* getProxyUses(const DObject* line) override;
    void doLoadDefaults() override;

    virtual void setServerCheck(const QString& text);
    virtual void setClientCheck(const QString& text);
    virtual void setServerCheckName(const QString& text);
    virtual void setClientCheckName(const QString& text);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual void setCreateOption(unsigned int option);
    virtual QString getSchema() const;
    // A new options page of the table; the caller owns it.
    virtual QWidget* getOptionsWidget(QWidget* parent);
    // Adds the table's row under `parent` with the objects that depend on it; none when the table
    // stands on the path above already (which ends cycles).
    virtual QTreeWidgetItem* getDependencies(QTreeWidgetItem* parent);
    // The dialect's column and index classes, each listed under its folder.
    virtual PMColumn* getNewColumn() = 0;
    virtual PMIndex* getNewIndex() = 0;
    // A new key of the table listed under the Keys folder; dialects make their own key class.
    virtual PMKey* getNewKey();
    // A new key named `name` of kind 1, 2 or 4; a foreign key uses `reference`. A foreign key
    // without a reference is reported and none is made.
    virtual PMKey* getNewKey(const QString& name, int kind, PMReference* reference);
    // A new index, named by default, over the identifier's attributes (logical-model conversion).
    virtual PMIndex* getNewIndex(LMIdentifier* identifier);
    // The names of the columns in child order: all for kind 0, else those of the key kinds whose
    // bits are set, each once.
    virtual QStringList getColumnNames(int kind);
    virtual PMColumn* getColumn(const QString& name);
    // What names `column`, one of the table's: its keys and indexes over it, and the foreign keys
    // that refer to it (of any table, this one too), in that order, each once.
    QList<MVCModel*> getColumnUsers(PMColumn* column);
    // Takes `column` out of what names it (getColumnUsers), before it goes: the column pairs and
    // index columns that name it are deleted; a key or an index left without columns is deleted
    // too, a foreign key with its reference line (its table fits its content again).
    void doTakeOutColumn(PMColumn* column);
    virtual PMIndex* getIndex(const QString& name);
    // The first key of kind 1, 2 or 4; none for any other kind.
    virtual PMKey* getKey(int kind);
    virtual QString getServerCheck();
    virtual QString getClientCheck();
    virtual QString getServerCheckName();
    virtual QString getClientCheckName();
    virtual PMModel* getModel();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual unsigned int getCreateOption() const;
    // The table's own check constraints (not its columns'): those its name and text fields hold;
    // a dialect adds those it keeps besides.
    virtual QList<PMCheckText::Check> getTableChecks();
    // Rewrites, in the checks of the table and of its columns, the names that name the column
    // `oldName` so that they name `newName`; texts, comments and other names stay as written.
    virtual void doRenameInChecks(const QString& oldName, const QString& newName);
    // What the logical model can take of the table's own checks: a check that names one column
    // only, which has no check of its own, goes with that column (`carried`); the others
    // (`notCarried`) are left out.
    void getLogicalChecks(QHash<PMColumn*, PMCheckText::Check>* carried, QList<PMCheckText::Check>* notCarried);
    // The logical-model conversion: the box, notes, columns and uses into an entity and back, and
    // the attributes of a relationship as new columns. All true.
    virtual bool doSave(LMEntityBase* entity);
    virtual bool doLoad(LMEntityBase* entity);
    virtual bool doLoad(LMRelationship* relationship);
    // Reads the table `name` (catalog, schema and object name) from the catalog: its name, then
    // its columns, indexes, primary key and check constraints; false at the first failed step.
    virtual bool doLoad(OdixConnection* connection, const QString& name);
    virtual bool doLoadColumns(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table);
    virtual bool doLoadIndexs(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table);
    virtual bool doLoadPrimaryKeys(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table);
    // Nothing here; the dialects that have check constraints read them.
    virtual bool doLoadCheckConstraints(
        OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table);
    // The table's block of the plain-text report: title, comment, picture, column lines, index
    // list and index details.
    virtual void doPrint(PMReport* report);
    // The widths of the name, type and key texts of the box, measured with the painter's font.
    virtual void getColumnWidths(QPainter* painter, int* nameWidth, int* typeWidth, int* keyWidth);
    virtual MVCContainer* getFolderColumns();
    virtual MVCContainer* getFolderIndexs();
    virtual MVCContainer* getFolderKeys();
    virtual void doPrintColumnList(PMReport* report);
    virtual void doPrintColumnDetails(PMReport* report);
    virtual void doPrintIndexList(PMReport* report);
    virtual void doPrintIndexDetails(PMReport* report);

    // The "Structure Detail" block of the table's HTML page.
    QString getExportColumnDetail();
    // The box painted alone on white, as large as its bounding rectangle.
    QPixmap getPicture();

    // The table's presets for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

public slots:
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    void slotApplyProperties(QString xml) override;

protected:
    // The entity's checks as the table's own, and the names in them and in the checks of the
    // columns that were loaded from the attributes `attributeNames` (one column each, in order)
    // rewritten from the logical model's form (or the form of this dialect, for a check it wrote)
    // into this dialect's, under the names the columns took.
    void doLoadCheckNames(LMEntityBase* entity, const QStringList& attributeNames, const QList<PMColumn*>& columns);
    // Reads the column and index children of the given tags (a dialect reads its own classes'
    // tags with it after the base reader).
    void doLoadParts(QDomElement* element, const QString& columnTag, const QString& indexTag);
    // The table's children of a class, in child order.
    std::list<MVCModel*> getChildrenOf(const char* className) const;
    // The tables at the other end of the lines of class `lineClass` whose end `lineEnd` (0 Begin,
    // 1 End) is glued to this table, in the order of the table's handles.
    QList<PMTableBase*> getTablesOverLines(const char* lineClass, int lineEnd);
    // The row of the dependency tree (name, class, identity, identifier) under `parent`; none
    // when the identity stands on the path above already.
    static QTreeWidgetItem* getDependencyItem(MVCModel* object, QTreeWidgetItem* parent);
    // Ends the page and writes it into the export folder (not in print mode); the page, or null
    // with a message when it cannot be written.
    QString doWritePage(MVCExportHTML* exporter, QString page, bool bodyOnly);
    // The comment, annotation and description blocks of the page.
    QString getExportNotes(const QString& indent);
    // The picture, class icon and page header of the HTML page.
    QString getExportHeader(MVCExportHTML* exporter, bool bodyOnly);
    // The table's picture and the start of the "Table Structure" grid.
    QString getExportPicture(MVCExportHTML* exporter);
    // One row of the "Table Structure" grid.
    static QString getExportColumnRow(PMColumn* column);

private:
    MVCContainer* getFolder(MVCContainer** folder, const char* name);

    QString stringServerCheck;
    QString stringClientCheck;
    QString stringServerCheckName;
    QString stringClientCheckName;
    QString stringDescription;
    QString stringAnnotation;
    MVCContainer* folderColumns = nullptr;
    MVCContainer* folderIndexs = nullptr;
    MVCContainer* folderKeys = nullptr;
    unsigned int nCreateOption = 0;
};
