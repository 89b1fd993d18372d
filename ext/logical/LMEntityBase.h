// An entity of the logical model: a box on the logical diagram that lists its attributes and owns
// its identifiers (both its children), carries notes and names the rules and relationships it uses.
// Whether it takes part when a physical model is made from the logical one is its generate flag.
// The normal and the associative entity derive from it. An entity taken from a physical table keeps
// the table's checks that no single attribute carries (a check of several columns, a second check
// of one column), each as standard SQL names the columns and as its own database wrote it.
#pragma once

#include "DRectangle.h"
#include "LMNotes.h"

#include <QList>

class LMAttribute;
class LMIdentifier;
class LMModel;

class LMEntityBase : public DRectangle, public LMNotes
{
    Q_OBJECT

public:
    // A check of the entity: its name (may be empty), its condition, and the condition in the
    // syntax of the database `dialect` it came from.
    struct Check
    {
        QString name;
        QString condition;
        QString dialect;
        QString nativeCondition;
    };

    LMEntityBase(const QPoint& point, LMModel* model, const char* name);
    ~LMEntityBase() override;

    using DRectangle::doLoad;
    using DRectangle::doPaint;
    using DRectangle::doSave;

    LMModel* getModel() const;
    // Whether the entity becomes a table when a physical model is made; true for a new one.
    bool getGenerate() const { return bGenerate; }
    void setGenerate(bool on) { bGenerate = on; }

    // A new attribute or identifier at the end of the entity's own.
    LMAttribute* getNewAttribute();
    LMIdentifier* getNewIdentifier();
    QList<LMAttribute*> getAttributes() const;
    QList<LMIdentifier*> getIdentifiers() const;
    // The first identifier of a kind (1 primary, 2 unique), or null.
    LMIdentifier* getIdentifier(int kind) const;
    QList<Check> getChecks() const { return listChecks; }
    void setChecks(const QList<Check>& checks) { listChecks = checks; }

    // The property page: the shape's pages with the logical ones (LMPropShape).
    QWidget* getPropertiesWidget(QWidget* parent) override;

    // The box's element with the notes, the attributes, the identifiers and the "Uses" children.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    void doPreSave() override;
    // The box with the name in a heading and one line per attribute.
    void doPaint(QPainter* painter) override;

private:
    template<typename T> QList<T*> childrenOf() const;

    bool bGenerate = true;
    QList<Check> listChecks;
};
