// A relationship of the logical model: a line between two entities that may carry attributes of
// its own. Beyond the link it has an identifying end (the end whose entity it helps identify; -1:
// none), an extra flag (the whole parent entity goes into the child when a physical model is made)
// and a generate flag (whether it takes part in that conversion at all). A relationship taken from
// a physical reference also keeps the names of the child's columns that held the parent's key,
// each with the parent column it stands for, so that the columns come back under those names,
// and what a delete or an update of the parent does to the child (ON DELETE, ON UPDATE).
#pragma once

#include "LMLink.h"

#include <QList>
#include <QPair>

class LMAttribute;

class LMRelationship : public LMLink
{
    Q_OBJECT

public:
    LMRelationship(const QPoint& point, LMModel* model);
    ~LMRelationship() override;

    using LMLink::doLoad;
    using LMLink::doSave;

    LMAttribute* getNewAttribute();
    QList<LMAttribute*> getAttributes() const;

    int getSelectedEnd() const { return nSelectedEnd; }
    void setSelectedEnd(int end) { nSelectedEnd = end; }
    bool getExtra() const { return bExtra; }
    void setExtra(bool on) { bExtra = on; }
    bool getGenerate() const { return bGenerate; }
    void setGenerate(bool on) { bGenerate = on; }
    // The child's column that stands for the parent's column (or identifier attribute) `parent`,
    // or an empty text when none was kept.
    QString getChildColumn(const QString& parent) const;
    // The child's columns, each with the parent column it stands for, in the key's order.
    QList<QPair<QString, QString>> getChildColumns() const { return listChildColumns; }
    void setChildColumns(const QList<QPair<QString, QString>>& columns) { listChildColumns = columns; }
    // The actions as SQL names them ("CASCADE", "RESTRICT", "SET NULL" ...); empty: none said.
    QString getOnDelete() const { return stringOnDelete; }
    void setOnDelete(const QString& action) { stringOnDelete = action; }
    QString getOnUpdate() const { return stringOnUpdate; }
    void setOnUpdate(const QString& action) { stringOnUpdate = action; }

    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    void doPreSave() override;

private:
    int nSelectedEnd = -1;
    bool bExtra = false;
    bool bGenerate = true;
    QList<QPair<QString, QString>> listChildColumns;
    QString stringOnDelete;
    QString stringOnUpdate;
};
