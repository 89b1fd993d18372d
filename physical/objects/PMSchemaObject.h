// The common base of the model-level schema objects of a physical model (domains, procedures,
// functions, triggers, sequences, rules): objects that are children of the model, not shapes of
// its diagram. It keeps their description and annotation, marks the model modified on a rename,
// gives them an identifier before a save, links the rules named in their file element after a
// load, writes their row of the dependency window and opens their property dialog when a message
// leads to them. Each kind's class derives from it and adds its own data, file element, rules and
// page.
#pragma once

#include "MVCModel.h"

#include <QString>

class PMModel;
class PMReport;
class QTreeWidgetItem;

class PMSchemaObject : public MVCModel
{
    Q_OBJECT

public:
    ~PMSchemaObject() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getExportDescription;
    using MVCModel::getListViewItem;

    // Renames the object and marks the model modified.
    void setName(const QString& name) override;
    // The icon of the object's kind.
    QPixmap getIcon() const override;

    // Plain stores and copies of the two rich texts; they do not mark the model modified.
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual QString getDescription();
    virtual QString getAnnotation();
    // The model that holds the object.
    virtual PMModel* getModel();
    // The object's row under `parent` in the dependency window: name, class, address, identifier.
    virtual QTreeWidgetItem* getDependencies(QTreeWidgetItem* parent);
    // Gives the object its parent's next identifier when it has none (0 or less).
    virtual void doPreSave();
    // Links the objects (rules) that the element read named by path; the flag is not used.
    virtual void doPostLoad(bool pasted);
    // The name and the comment into the printed report.
    virtual void doPrint(PMReport* report);

public slots:
    // A schema object has no place on the diagram: going to it opens its property dialog.
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;

protected:
    // `source` names the class in diagnostics; the kind's icon is the picture `iconResource`,
    // cached under `iconKey` (all three literals).
    PMSchemaObject(PMModel* model, const char* name, const char* source, const char* iconKey,
        const char* iconResource);

    // "Description" and "Annotation" with their sizes, each when not empty.
    void doSaveNotes(QDomElement& element);
    void doLoadNotes(const QDomElement& element);
    // The "Uses" children (in a copy also the used rules, once per copy).
    void doSaveUses(QDomDocument* doc, QDomElement& element);
    // Keeps a "Uses" child for doPostLoad; any other child is reported as discarded.
    void doLoadOther(const QDomElement& child);

    const char* sourceName;

private:
    const char* iconKey;
    QString stringDescription;
    QString stringAnnotation;
};
