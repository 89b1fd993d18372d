// The ordinary table of a physical model: a table box that also owns keys (primary, unique and
// foreign; PMKey children). It writes and reads its keys in the model file after its columns and
// indexes, prepares them before a save, completes them after a load and links each key without an
// index to the table's index of the same name. Each dialect derives its table class from it.
#pragma once

#include "PMTableBase.h"

class LMEntityAssociative;
class LMEntityNormal;

class PMTableNormal : public PMTableBase
{
    Q_OBJECT

public:
    PMTableNormal(const QPoint& pos, PMModel* model, const char* name);
    ~PMTableNormal() override;

    using PMTableBase::doLoad;
    using PMTableBase::doSave;

    QPixmap getIcon() const override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    // The base's reading, then one key per "PMKey" child.
    bool doLoad(QDomElement* element) override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;

    // The logical-model conversion: the table with an identifier per key that is not foreign, and
    // back with a key per identifier; the pasting of an identifier's or an entity's attributes
    // as new columns. The conversions are true.
    virtual bool doSave(LMEntityNormal* entity);
    virtual bool doLoad(LMEntityNormal* entity);
    virtual bool doLoad(LMEntityAssociative* entity);
    virtual void doPaste(LMIdentifier* identifier, bool mandatory, bool foreignKey);
    virtual void doPaste(LMEntityNormal* entity);

protected:
    // Reads the key children of the given tag (a dialect reads its key class's tag with it).
    void doLoadKeys(QDomElement* element, const QString& keyTag);
};
