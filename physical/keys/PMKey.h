// A key of a table: a primary, unique or foreign key, a child of the table that owns it. It lists
// its columns as column pairs (PMRefExpression children): the child column is a column of the
// owning table, the parent column one of the referenced table. A foreign key is drawn as a
// reference line (PMReference) from its table to the referenced table; key and line know each
// other through the framework's uses links (the key uses its line). A key keeps the columns that
// it covers marked and its tree row up to date, gives its constraint statement to the script and
// is stored as a "PMKey" element of its table. Each dialect derives its key class and overrides
// the script texts and the referential option lists.
//
// Flag word bit 8: the key belongs to its reference line and is deleted with it.
#pragma once

#include "MVCModel.h"

#include <QPointer>
#include <QStringList>
#include <list>

class LMIdentifier;
class LMRelationship;
class PMIndex;
class PMModel;
class PMRefExpression;
class PMReference;
class PMTableBase;

class PMKey : public MVCModel
{
    Q_OBJECT

public:
    enum enumFlags
    {
        flagOwnedByLine = 8
    };

    explicit PMKey(PMTableBase* table);
    // Unmarks the columns, then deletes the reference line and the index.
    ~PMKey() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    // Each kind setter stores its flag, marks the member columns and refreshes the tree row.
    virtual void setPrimary(bool on);
    virtual void setUnique(bool on);
    virtual void setForeign(bool on);
    virtual void setOnDelete(const QString& action);
    virtual void setOnUpdate(const QString& action);
    virtual void setMatch(const QString& match);
    virtual void setDeferrable(bool on);
    virtual void setDeferred(bool on);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    // A plain store: no uses link, no flag.
    virtual void setReference(PMReference* reference);
    // The label choice of the reference line; nothing without a line.
    virtual void setTextField(int field);
    virtual void clearFlag(int mask);
    virtual PMModel* getModel();
    virtual bool getPrimary();
    virtual bool getUnique();
    virtual bool getForeign();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual PMReference* getReference() const;
    virtual PMIndex* getIndex() const;
    virtual QString getParentTable();
    virtual QString getChildTable();
    // The name of the table `which` (0 child, 1 parent), or empty.
    virtual QString getTable(unsigned char which);
    virtual PMTableBase* getParentTableObject();
    virtual PMTableBase* getChildTableObject();
    virtual PMTableBase* getTableObject(unsigned char which);
    virtual PMRefExpression* getNewRefExpression();
    virtual std::list<MVCModel*> getRefExpressionColumns();
    virtual int getTextField();
    virtual QString getOnDelete();
    virtual QString getOnUpdate();
    // The referential actions offered: "CASCADE", "SET NULL", "NO ACTION", "SET DEFAULT".
    virtual QStringList getOnDeleteOptions();
    virtual QStringList getOnUpdateOptions();
    // The action the key has when it names none (empty or "NO ACTION" here), which no other
    // database needs to be told.
    virtual bool getActionIsDefault(const QString& action);
    virtual QString getMatch();
    virtual bool getDeferrable() const;
    virtual bool getDeferred() const;
    // Whether the dialect has the option; false here.
    virtual bool hasOnDeleteOption();
    virtual bool hasOnUpdateOption();
    virtual bool hasMatchOption();
    virtual bool hasDeferrableOption();
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    // The logical-model conversion: the key into an identifier and back (the columns as pending
    // uses, turned into pairs by doPostLoad(bool)); both true. doPostLoad(LMIdentifier*, ...)
    // gives a key made for a relationship its column pairs (in the reference's conversion).
    virtual bool doSave(LMIdentifier* identifier);
    virtual bool doLoad(LMIdentifier* identifier);
    virtual void doPreSave();
    // Links the uses read from the file; a key that is not foreign marks and binds its columns.
    virtual void doPostLoad(bool pasted);
    virtual void doPostLoad(LMIdentifier* identifier, bool pasted, LMRelationship* relationship);
    // 1 primary, 2 unique, 3 foreign (with a new reference line from the table's centre).
    virtual void changeKeyType(int type);
    // Empties the parent side of the column pairs.
    virtual void clearRefColumns();

    void setName(const QString& name) override;
    QPixmap getIcon() const override;
    // The name and " <pk>" for a primary key, " <ak>" for any other.
    QString getListViewItemText() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    bool doLoad(QDomElement* element) override;
    // The key's rules, then its column pairs' rules.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // A reference line becomes the key's line, an index its index.
    void doUsesAdd(MVCModel* used) override;
    // Losing its own line or its index deletes the key.
    void doUsesRemove(MVCModel* used) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
    // The entry of `options` that `value` names, ignoring case; null when none does.
    static QString getAcceptedOption(const QStringList& options, const QString& value);
    // The match kinds a file may name: "FULL", "PARTIAL", "SIMPLE".
    static QStringList getMatchOptions();

public slots:
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;

private:
    // Deletes the key's line or index after unlinking it from the key.
    void doDropUsed(MVCModel* used);
    // Marks or unmarks the member columns for one kind and refreshes the row.
    void doMarkColumns(int kind, bool on);
    // An option read from a file: taken when `options` names it, else reported and dropped.
    QString getLoadedOption(const QStringList& options, const QString& value, const char* attribute);

    QString stringDescription;
    QString stringAnnotation;
    QString stringOnDelete;
    QString stringOnUpdate;
    QString stringMatch;
    // Guarded: the line and the index may be deleted behind the key's back.
    QPointer<PMReference> reference;
    QPointer<PMIndex> index;
    int nFlags = 0;
    bool bPrimary = false;
    bool bUnique = false;
    bool bForeign = false;
    bool bDeferrable = false;
    bool bDeferred = false;
};
