// An inheritance line: the diagram connector from a derived table (its Begin end) to one of its
// base tables (its End end). The derived table finds its base tables by following these lines. The
// line has no script text; it takes its colours from the settings, paints itself clipped at its
// tables with an arrow at the base table, and validates itself.
#pragma once

#include "DLine.h"

#include <list>

class LMInheritanceLink;
class PMModel;
class PMTableBase;
class PMTableDerived;

class PMInherit : public DLine
{
    Q_OBJECT

public:
    PMInherit(const QPoint& point, PMModel* model, const char* name);
    ~PMInherit() override;

    using DLine::doLoad;
    using DLine::doSave;

    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual PMModel* getModel();
    // The derived table at the Begin end, or none.
    virtual PMTableDerived* getTableDerived();
    // The table at the End end, or none.
    virtual PMTableBase* getTableBase();
    virtual QString getDescription();
    virtual QString getAnnotation();
    // The line into a logical inheritance link; true. There is no way back.
    virtual bool doSave(LMInheritanceLink* link);

    QPixmap getIcon() const override;
    // The line's element with the description and annotation.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    void doPaint(QPainter* painter) override;
    // Cut at the boxes as PMLines draws it.
    QPolygon getDrawnPoints() override;
    // A line between two tables: it is kept only with a table at each end.
    bool getJoinsBoxes() const override { return true; }
    // Its ends glue to tables only.
    bool getGluesTo(DObject* box) const override;
    void getProperties(QDomDocument* doc) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

public slots:
    void slotApplyProperties(QString xml) override;
    void doLoadDefaults() override;

private:
    QString stringDescription;
    QString stringAnnotation;
};
