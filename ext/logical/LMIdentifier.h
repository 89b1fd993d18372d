// An identifier of an entity: the attributes that identify one of its instances, primary or
// alternate (unique). It lists its attributes, and the rules that apply to it, in its uses. An
// identifier taken from a physical key also keeps the names of all the key's columns in order,
// those that relationships bring into the entity included.
#pragma once

#include "LMNotes.h"
#include "MVCModel.h"

#include <QStringList>

class LMEntityBase;
class LMModel;

class LMIdentifier : public MVCModel, public LMNotes
{
    Q_OBJECT

public:
    explicit LMIdentifier(LMEntityBase* entity);
    ~LMIdentifier() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;

    LMModel* getModel() const;
    bool getPrimary() const { return bPrimary; }
    void setPrimary(bool on) { bPrimary = on; }
    bool getUnique() const { return bUnique; }
    void setUnique(bool on) { bUnique = on; }
    QStringList getColumnNames() const { return listColumnNames; }
    void setColumnNames(const QStringList& names) { listColumnNames = names; }

    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;

private:
    bool bPrimary = false;
    bool bUnique = false;
    QStringList listColumnNames;
};
