// An index of a table: a model element under its table whose ordered members are index columns
// (PMIndexColumn, its children), each bound by name to a column of the same table. It is shown in
// the model tree, stored as a child element of the table's element and validated by its own
// rules. A key may use an index: the index is then deleted with the key. Each dialect derives its
// index class and overrides getNewIndexColumn, the file operations and the script text.
#pragma once

#include "MVCModel.h"

#include <list>

class MVCExportHTML;
class PMIndexColumn;
class PMModel;
class PMTableBase;

class PMIndex : public MVCModel
{
    Q_OBJECT

public:
    PMIndex(PMTableBase* table, const char* name);
    ~PMIndex() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getExportDescription;
    using MVCModel::getListViewItem;

    virtual void setUnique(bool on);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    // "idx", the table's name and the number of the table's indexes ("idxorders1").
    virtual QString getDefaultName();
    virtual bool getUnique();
    // Whether the index makes its columns unique over all rows, as a unique key of the logical
    // model does: here, whether it is unique; a dialect with partial indexes says more.
    virtual bool getLogicalUnique();
    // A new index column of this index, listed under its row; dialects make their own class.
    virtual PMIndexColumn* getNewIndexColumn();
    virtual PMModel* getModel();
    virtual PMTableBase* getTable();
    virtual QString getDescription();
    virtual QString getAnnotation();
    // Whether something (a key) uses the index.
    virtual bool isUsedByPMKey();
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    virtual void doPreSave();
    // Links the uses read from the file.
    virtual void doPostLoad(bool pasted);
    // The index's description fragment of the HTML pages.
    QString getExportDescription(MVCExportHTML* exporter) override;

    QPixmap getIcon() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // Reads the current and the older element form ("name", "unique", "indexcolumn").
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

public slots:
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;

protected:
    // Reads the index-column children of the given tag (and the older "indexcolumn"); the base
    // reader also keeps the "Uses" children. A dialect reads its own class's tag with it.
    void doLoadColumns(QDomElement* element, const QString& columnTag);

private:
    QString stringDescription;
    QString stringAnnotation;
    bool bUnique = false;
};
