// An attribute of an entity or of a relationship. Its type and the rest of its definition are those
// of the data item that it uses (getDataItem); the attribute itself carries its mandatory, primary
// key and hidden flags, its notes and the rules it uses. Notes it has not been given are its data
// item's.
#pragma once

#include "LMNotes.h"
#include "LMTypedItem.h"
#include "MVCModel.h"

#include <QStringList>

class LMDataItem;
class LMDomain;
class LMModel;

class LMAttribute : public MVCModel, public LMNotes
{
    Q_OBJECT

public:
    // An attribute of `owner`, an entity or a relationship.
    explicit LMAttribute(MVCModel* owner);
    ~LMAttribute() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;

    LMModel* getModel() const;
    // The attribute's own note, or its data item's when it has none.
    QString getDescription() const override;
    QString getAnnotation() const override;
    // The data item that the attribute uses, or null; and the domain that item uses, or null.
    LMDataItem* getDataItem() const;
    LMDomain* getDomain() const;

    bool getMandatory() const { return bMandatory; }
    void setMandatory(bool on) { bMandatory = on; }
    bool getPrimaryKey() const { return bPrimaryKey; }
    void setPrimaryKey(bool on) { bPrimaryKey = on; }
    bool getHidden() const { return bHidden; }
    void setHidden(bool on) { bHidden = on; }
    // Whether the database numbers the attribute's values itself (an identity, an auto-increment
    // or a sequence's next value as its default).
    bool getIdentity() const { return bIdentity; }
    void setIdentity(bool on) { bIdentity = on; }

    // The data item's definition; empty texts, false flags and no values without a data item.
    QString getDataType() const;
    QString getLength() const;
    QString getPrecision1() const;
    QString getPrecision2() const;
    QString getScale() const;
    QString getMinimum() const;
    QString getMaximum() const;
    QString getDefault() const;
    QString getFormat() const;
    QString getUnit() const;
    bool getForceUpperCase() const;
    bool getForceLowerCase() const;
    bool getRestrictModify() const;
    QStringList getValues() const;
    QString getServerCheck() const;
    QString getClientCheck() const;
    QString getServerCheckName() const;
    QString getClientCheckName() const;
    // The type as the attribute's database held it, and what generates or updates its values.
    LMTypedItem::Native getNative() const;
    QString getGenerated() const;
    bool getStored() const;
    QString getOnUpdate() const;
    // The line of the attribute in its entity's box: name, type and the markers.
    QString getDisplayText() const;

    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;

private:
    bool bMandatory = false;
    bool bPrimaryKey = false;
    bool bHidden = false;
    bool bIdentity = false;
};
