// A member of an index: it names one column of the index's table and carries a sort order. Naming
// it binds it to the table column of that name through the framework's uses link, and it follows
// that column's renames; it never binds to another column after that.
#pragma once

#include "MVCModel.h"

#include <list>

class MVCExportHTML;
class PMIndex;

class PMIndexColumn : public MVCModel
{
    Q_OBJECT

public:
    PMIndexColumn(PMIndex* index, const char* name);
    ~PMIndexColumn() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getExportDescription;
    using MVCModel::getListViewItem;

    virtual void setOrder(const QString& order);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual PMIndex* getIndex();
    virtual QString getOrder();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* indexElement);
    QString getExportDescription(MVCExportHTML* exporter) override;

    // The first name binds the index column to the table's column of that name.
    void setName(const QString& name) override;
    QPixmap getIcon() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // Takes the new name of the bound column.
    void doUsesApply(MVCModel* used) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

private:
    PMIndex* index;
    QString stringDescription;
    QString stringAnnotation;
    QString stringOrder;
};
