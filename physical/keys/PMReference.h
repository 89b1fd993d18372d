// A reference line: the diagram connector that draws a foreign key, from the child table (which
// owns the key; the line's Begin end is glued to it) to the parent table (its End end). The key
// owns the column pairs and gives the script text; the line finds its key as the first of its
// users. The line offers Flip, places itself between two tables for conversions and catalog reads,
// moves the column pairs and options of older files to a foreign key, paints itself clipped at its
// tables with an arrow at the parent and a label, and adds its node to the dependency tree.
// Each dialect derives its reference class from it.
#pragma once

#include "DLine.h"

#include <QPointer>
#include <list>

class LMEntityBase;
class LMRelationship;
class MVCExportHTML;
class PMKey;
class PMModel;
class PMRefExpression;
class PMTableBase;
class PMTableNormal;
class QTreeWidgetItem;

class PMReference : public DLine
{
    Q_OBJECT

public:
    PMReference(const QPoint& point, PMModel* model, const char* name);
    ~PMReference() override;

    using DLine::doLoad;
    using DLine::doSave;
    using DLine::getContextMenu;
    using DLine::getExportDescription;

    virtual void setOnDelete(const QString& action);
    virtual void setOnUpdate(const QString& action);
    virtual void setMatch(const QString& match);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual QTreeWidgetItem* getDependencies(QTreeWidgetItem* item);
    virtual PMModel* getModel();
    // Whether a column pair of the line names the column on that side: one of the line's own
    // pairs (older files) or of its foreign key's.
    virtual bool getParentColumnExists(const QString& name);
    virtual bool getChildColumnExists(const QString& name);
    virtual QString getParentTable();
    virtual QString getChildTable();
    // The tables the End and Begin ends are glued to, or none.
    virtual PMTableBase* getParentTableObject();
    virtual PMTableBase* getChildTableObject();
    virtual QString getOnDelete();
    virtual QString getOnUpdate();
    virtual QString getMatch();
    virtual PMRefExpression* getNewRefExpression();
    virtual QString getDescription();
    virtual QString getAnnotation();
    // The first user when it is a key, else none.
    virtual PMKey* getKey();
    // The logical-model conversion: the line into a relationship, and the relationship's line and
    // texts into this reference; both keep the relationship for the post-load step. Both true.
    virtual bool doSave(LMRelationship* relationship);
    virtual bool doLoad(LMRelationship* relationship);
    // Moves the column pairs and options of an older file to the foreign key, made when needed.
    virtual void doUpgrade();
    // Builds what the relationship means, once every table exists: a foreign key with copies of
    // the parent's identifier columns (one to many, one to one, the whole parent entity with the
    // extra flag), an identifying key, or for many to many an associative table between the two
    // tables with a second reference. Nothing for a null relationship.
    virtual void doPostLoad(LMRelationship* relationship);
    // Once every reference of the model has its key: gives the key the child columns that a
    // relationship taken from a physical model kept, all of them in their order with the parent
    // columns they stand for, also those that the parent's identifier leaves to other
    // relationships (a column that two foreign keys share). A child column still missing is made
    // like the parent's column, and the key's index follows the columns. False while a parent
    // column is missing (another reference has yet to bring it); true when done or nothing to do.
    bool doRestoreKeyColumns(LMRelationship* relationship);
    // Once the keys of the tables made from a logical model are complete: a foreign key whose
    // parent columns are only some of the parent's primary key (the parent entity's identifier
    // names its own attributes, and the relationships that identify the parent bring the others)
    // takes the others too, each into a new child column made like the parent's, and its pairs
    // follow the order of the primary key. When the key's columns identify the child (they are
    // all in its primary key), the new ones join that key too. True when it changed the key.
    bool doCompleteKeyColumns();
    // Places the line from the centre of `child` to the centre of `parent` (a loop below the table
    // for a reference of a table to itself) and glues its ends.
    virtual void doSetUp(PMTableBase* child, PMTableBase* parent);
    QString getExportDescription(MVCExportHTML* exporter) override;

    QPixmap getIcon() const override;
    // The key's page when the line has a key, else the plain line page.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The key's texts; empty without a key.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    void doPaint(QPainter* painter) override;
    void doPostLoad(bool pasted) override;
    void getProperties(QDomDocument* doc) override;
    void doLoadDefaults() override;
    QMenu* getContextMenu(const QPointF& point, QWidget* parent, double pixel = 1.0) override;
    // Cut at the boxes as PMLines draws it.
    QPolygon getDrawnPoints() override;
    // A line between two tables: it is kept only with a table at each end.
    bool getJoinsBoxes() const override { return true; }
    // Its ends glue to tables only: a reference onto a view or any other box makes nothing.
    bool getGluesTo(DObject* box) const override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

public slots:
    // Reverses the line, and with it the key: the key moves to the new child table with its
    // column pairs turned round.
    virtual void slotFlip();
    void slotApplyProperties(QString xml) override;

private:
    std::list<MVCModel*> getOwnPairs() const;
    // Whether a pair of the line or of its key names `name` as child (`child`) or parent column.
    bool getColumnExists(const QString& name, bool child);
    // The many-to-many case of doPostLoad(LMRelationship*).
    void doSetUpAssociative(LMRelationship* relationship, LMEntityBase* childEntity, LMEntityBase* parentEntity,
        PMTableNormal* child, PMTableNormal* parent);
    // The key's script text, asked once: a key that hands its text back to the line gets none.
    QString getKeyText(bool create);

    QString stringOnDelete;
    QString stringOnUpdate;
    QString stringMatch;
    QString stringDescription;
    QString stringAnnotation;
    // Guarded: the logical model may go before this line's next post-load step.
    QPointer<LMRelationship> pendingRelationship;
    bool bAskingKey = false;
    bool bWritingOutOfTurn = false;
};
