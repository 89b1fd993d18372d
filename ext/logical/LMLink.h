// A line of the logical diagram between two entities: the base of the relationship and of the
// inheritance link. Besides what every line has it carries notes, a link type, a notation, the
// choice of what its role labels show, a value for each end and the cardinality of each end
// ("0,1", "1,n" ...). An end whose cardinality has the maximum "n" is drawn and read as many.
#pragma once

#include "DLine.h"
#include "LMNotes.h"

class LMEntityBase;
class LMModel;

class LMLink : public DLine, public LMNotes
{
    Q_OBJECT

public:
    LMLink(const QPoint& point, LMModel* model, const char* name);
    ~LMLink() override;

    using DLine::doLoad;
    using DLine::doPaint;
    using DLine::doSave;

    LMModel* getModel() const;
    // The entity that an end is glued to, or null.
    LMEntityBase* getEntity(enumEOL end);

    virtual void setLinkType(int type);
    virtual void setNotation(int notation);
    virtual void setRoleDisplay(int display);
    virtual void setEndValue(enumEOL end, int value);
    // Also sets the end's many flag when the maximum (the text after the comma) is "n", and clears
    // it otherwise.
    virtual void setCardinality(enumEOL end, const QString& cardinality);
    int getLinkType() const { return nLinkType; }
    int getNotation() const { return nNotation; }
    int getRoleDisplay() const { return nRoleDisplay; }
    int getEndValue(enumEOL end) const { return endValues[end]; }
    QString getCardinality(enumEOL end) const { return cardinalities[end]; }

    // A link means something only between two entities: one drawn or pasted without an entity
    // at each end is not kept, and it goes with an entity that is deleted or cut.
    bool getJoinsBoxes() const override { return true; }
    // Its ends glue to entities only.
    bool getGluesTo(DObject* box) const override;

    // The property page: the shape's pages with the logical ones (LMPropShape).
    QWidget* getPropertiesWidget(QWidget* parent) override;

    // A finding naming the link when an end is joined to no entity (such a link is carried into
    // no physical model).
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;

    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    // The line, then the cardinality of each end beside it.
    void doPaint(QPainter* painter) override;

private:
    int nLinkType = 0;
    int nNotation = 0;
    int nRoleDisplay = 0;
    int endValues[2] = {0, 0};
    QString cardinalities[2];
};
