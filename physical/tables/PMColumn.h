// A column of a table: a model element under its table (not a diagram shape), shown as a row of
// the model tree and as one line of the table box, stored as a child element of the table's
// element. It carries what the scripts, rules, report and pages of the dialects need of one
// column: the data type as entered and as expanded from the grammar with its arguments (length,
// two precisions, scale), an array suffix, a bound domain, value limits, default, format and
// unit, case and modification restrictions, the key flags the keys set, mandatory and hidden
// flags, named server and client checks, allowed values and two free texts.
//
// Each dialect derives its column class and overrides the script text and, where it differs, the
// data-type mapping and the property pages. Renaming a column rewrites its own checks (whole
// identifiers only); index columns and key column pairs follow through their uses links.
#pragma once

#include "MVCModel.h"
#include "PMCheckText.h"

#include <QHash>
#include <QStringList>
#include <list>

class LMAttribute;
class LMDataItem;
class MVCExportHTML;
class OdixConnection;
class PMDomain;
class PMModel;
class PMTableBase;
namespace PMLogical {
struct DialectForms;
}

class PMColumn : public MVCModel
{
    Q_OBJECT

public:
    PMColumn(PMTableBase* table, const char* name);
    ~PMColumn() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getExportDescription;
    using MVCModel::getListViewItem;

    virtual void setDataType(const QString& type);
    // The type as a catalog or a model file gives it: as setDataType, but a type that the grammar
    // does not know binds only a domain of exactly its name (ignoring case), never one whose name
    // merely holds it (the enumeration "mood" is no domain "moodd"); otherwise it is kept as it
    // stands.
    void setDataTypeAsRead(const QString& type);
    virtual void setLength(const QString& text);
    virtual void setPrecision1(const QString& text);
    virtual void setPrecision2(const QString& text);
    virtual void setScale(const QString& text);
    virtual void setVector(const QString& text);
    // Unbinds the current domain in both directions, then binds `domain` (none: only unbinds).
    virtual void setDomain(PMDomain* domain);
    virtual void setMinimum(const QString& text);
    virtual void setMaximum(const QString& text);
    virtual void setDefault(const QString& text);
    virtual void setFormat(const QString& text);
    virtual void setUnit(const QString& text);
    virtual void setForceUpperCase(bool on);
    virtual void setForceLowerCase(bool on);
    virtual void setRestrictModify(bool on);
    // The key flags refresh the tree row; they do not touch the table's keys.
    virtual void setPrimaryKey(bool on);
    virtual void setUniqueKey(bool on);
    virtual void setForeignKey(bool on);
    virtual void setForeignKeyRemote(bool on);
    virtual void setMandatory(bool on);
    virtual void setHidden(bool on);
    virtual void setValues(const QStringList& values);
    virtual void setServerCheck(const QString& text);
    virtual void setClientCheck(const QString& text);
    virtual void setServerCheckName(const QString& text);
    virtual void setClientCheckName(const QString& text);
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    // Expands the data type with the grammar's syntax and the arguments; a type that the grammar
    // does not know is kept as entered, bound to a domain only when one has exactly its name.
    virtual void setDataTypeWithArgs();
    // Expands the data type again with the model's grammar as it is now, binding no domain: the
    // grammar of a model file comes after its tables.
    void doExpandDataType();
    // "pk", "uk", "fk" of the key flags joined by commas.
    virtual QString getID() const;
    // A new "Checks" page of the column; the caller owns it.
    virtual QWidget* getColumnCheckWidget(QWidget* parent);
    virtual QString getDataType();
    // The type text drawn in the table box, as the model's display flags choose.
    virtual QString getDataTypeToDisplay();
    virtual QString getDataTypeWithArgs();
    virtual QString getLength();
    virtual QString getPrecision1();
    virtual QString getPrecision2();
    virtual QString getScale();
    virtual QString getVector();
    virtual PMDomain* getDomain();
    virtual QString getMinimum();
    virtual QString getMaximum();
    virtual QString getDefault();
    virtual QString getFormat();
    virtual QString getUnit();
    virtual bool getForceUpperCase();
    virtual bool getForceLowerCase();
    virtual bool getRestrictModify();
    virtual bool getPrimaryKey();
    virtual bool getUniqueKey();
    virtual bool getForeignKey();
    virtual bool getForeignKeyRemote() const;
    virtual bool getMandatory();
    virtual bool getHidden();
    virtual QStringList getValues();
    virtual QString getServerCheck();
    virtual QString getClientCheck();
    virtual QString getServerCheckName();
    virtual QString getClientCheckName();
    // " <pk,uk,fk>" for a primary or foreign column, else empty.
    virtual QString getKeyIndicator();
    virtual PMModel* getModel();
    virtual PMTableBase* getTable();
    virtual QString getDescription();
    virtual QString getAnnotation();
    // The column element under the table's element; in a selection save the domains and rules it
    // uses are written beside the saved objects once.
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    // The logical-model conversion: the column into an attribute and a new data item of the
    // attribute's model, and back from an attribute. Both true.
    virtual bool doSave(LMAttribute* attribute);
    virtual bool doLoad(LMAttribute* attribute);
    // Dialect details from the catalog; nothing here.
    virtual bool doLoad(OdixConnection* connection, const QString& catalog, const QString& schema,
        const QString& table, const QString& column);
    // The data type from an attribute (a domain of the attribute is only noted as a pending use)
    // and into a data item; the names as they stand here. A dialect maps the names with
    // doLoadDataTypeMapped and doSaveDataTypeMapped.
    virtual bool doLoadDataType(LMAttribute* attribute);
    virtual bool doSaveDataType(LMDataItem* item);
    // After the column took the attribute's type as this dialect wrote it (its native type),
    // what the dialect keeps beside the type name; nothing here.
    virtual void doLoadNativeType(LMAttribute* attribute);
    virtual void doPreSave();
    // Links the uses read from the file (domain, rules).
    virtual void doPostLoad(bool pasted);
    // Fills the column from an attribute (its domain: the physical domain of the same identifier);
    // `mandatory` and `foreignKey` true set those flags besides. Nothing for a null attribute.
    virtual void doPaste(LMAttribute* attribute, bool mandatory, bool foreignKey);
    // What the logical conversion asks of the dialect: how it writes a default's meaning and its
    // checks, and whether the database numbers the column's values itself (an identity, an
    // auto-increment, a sequence's next value as the default). A dialect without such numbering
    // reports that it cannot take it.
    virtual const PMLogical::DialectForms& getLogicalForms();
    // The column in the check that its allowed values become, `name` as its table declares it and
    // `domain` the name of the domain of its type (empty for none): the name as it stands here;
    // a dialect whose column of a domain does not compare with texts as it stands says how.
    virtual QString getValuesOperand(const QString& name, const QString& domain);
    virtual bool getLogicalIdentity();
    virtual void setLogicalIdentity(bool on);
    // What generates the column's values (an expression; `stored` says whether they are kept)
    // and the value an update of the row gives it, as the logical conversion carries them. A
    // dialect that has them takes them and returns true; here there are none.
    virtual QString getLogicalGenerated(bool* stored);
    virtual bool setLogicalGenerated(const QString& expression, bool stored);
    virtual QString getLogicalOnUpdate();
    virtual bool setLogicalOnUpdate(const QString& value);
    // The column's description fragment of the HTML pages.
    QString getExportDescription(MVCExportHTML* exporter) override;
    virtual bool doLoadValueList(QDomElement* element);

    // Rewrites the checks, marks the model modified and takes the name.
    void setName(const QString& name) override;
    QPixmap getIcon() const override;
    // The name, a space and the key marker.
    QString getListViewItemText() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // A used domain becomes the column's domain; removing it clears the domain.
    void doUsesAdd(MVCModel* used) override;
    void doUsesRemove(MVCModel* used) override;

    // The column's presets for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
    // `text` with every name that names the column `oldName` (bare in any letter case, or quoted as
    // spelled, in the dialect's `syntax`) naming `newName`: bare where it can be, quoted where it
    // was or must be. Texts, comments and longer names stay as written.
    static QString getRenamed(
        const QString& text, const QString& oldName, const QString& newName, const PMCheckText::Syntax& syntax);

public slots:
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;

protected:
    // The data-type hooks with a dialect's table of type names (logical to the dialect's, and the
    // dialect's to logical): an unknown name is reported and kept as it stands (PMLogical).
    bool doLoadDataTypeMapped(LMAttribute* attribute, const QHash<QString, QString>& logicalToDialect);
    bool doSaveDataTypeMapped(LMDataItem* item, const QHash<QString, QString>& dialectToLogical);

private:
    // The domain that a data type outside the grammar names: of that name ignoring case, else
    // (unless `exactOnly`) the first whose name contains it ignoring case; null when none does.
    static PMDomain* getDomainNamed(PMModel* model, const QString& text, bool exactOnly);
    // Sets the tree row's text and icon after a change of the key flags.
    void doRefreshRow();

    QString stringDataType;
    QString stringDataTypeWithArgs;
    QString stringLength;
    QString stringPrecision1;
    QString stringPrecision2;
    QString stringScale;
    QString stringVector;
    QString stringMinimum;
    QString stringMaximum;
    QString stringDefault;
    QString stringFormat;
    QString stringUnit;
    QString stringServerCheck;
    QString stringClientCheck;
    QString stringServerCheckName;
    QString stringClientCheckName;
    QString stringDescription;
    QString stringAnnotation;
    QStringList listValues;
    PMDomain* domain = nullptr;
    bool bForceUpperCase = false;
    bool bForceLowerCase = false;
    bool bRestrictModify = false;
    bool bPrimaryKey = false;
    bool bUniqueKey = false;
    bool bForeignKey = false;
    bool bForeignKeyRemote = false;
    bool bMandatory = false;
    bool bHidden = false;
    // While set, a type binds only a domain of exactly its name (setDataTypeAsRead).
    bool bExactDomain = false;
};
