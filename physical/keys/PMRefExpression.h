// A column pair of a key or of a reference line: the name of a column of the child table (the
// key's own table) and, for a foreign key, the name of the referenced column of the parent table.
// Primary and unique keys leave the parent side empty. The pair's name is always derived
// ("child -> parent"). After loading, the pair uses the columns it names; it remembers which side
// each used column stands for, so that a rename of that column renames that side only.
#pragma once

#include "MVCModel.h"

#include <QPointer>
#include <list>

class MVCExportHTML;
class PMKey;
class PMModel;
class PMReference;

class PMRefExpression : public MVCModel
{
    Q_OBJECT

public:
    PMRefExpression(PMKey* key, const char* name);
    PMRefExpression(PMReference* reference, const char* name);
    PMRefExpression(PMReference* reference, const QString& child, const QString& parent, const char* name);
    ~PMRefExpression() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getExportDescription;

    // Each stores the name and derives the pair's name again; an equal name changes nothing.
    virtual void setChildColumn(const QString& name);
    virtual void setParentColumn(const QString& name);
    // Side 0 child, 1 parent; the pair's name is not derived again.
    virtual void setColumn(unsigned char side, const QString& name);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual PMReference* getReference();
    virtual PMKey* getKey();
    virtual QString getChildColumn() const;
    virtual QString getParentColumn() const;
    virtual QString getColumn(unsigned char side) const;
    virtual QString getDescription();
    virtual QString getAnnotation();
    // The "ColumnRef" element under the owner's element.
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    // Binds the named columns of the key's tables (the parent side for a foreign key only).
    virtual void doPostLoad(bool pasted);
    QString getExportDescription(MVCExportHTML* exporter) override;

    // Ignores the argument: the name is "child -> parent".
    void setName(const QString& name) override;
    QPixmap getIcon() const override;
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // Takes the new name of a used column on the side it was bound to.
    void doUsesApply(MVCModel* used) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

    // Binds `column` as the pair's side `side` (uses on the pair, used-by on the column).
    void doBind(unsigned char side, MVCModel* column);
    // Forgets the binding of `column` (uses and used-by links), or of both sides.
    void doUnbind(MVCModel* column);
    void doUnbind();

private:
    // The model of the owning key or reference.
    PMModel* getOwnerModel();
    void doDerivedName();

    QString stringChildColumn;
    QString stringParentColumn;
    QString stringDescription;
    QString stringAnnotation;
    QPointer<MVCModel> bound[2];
};
