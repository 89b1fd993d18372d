// A domain of a physical model: a named, reusable data type. It holds a type of the model's
// grammar with its arguments (length, two precisions, scale) and the text of the type with those
// arguments, limits, a default, a display format and unit, case forcing, a modify restriction, a
// mandatory flag, server and client checks, a list of allowed values, notes and the rules it uses.
// Columns use a domain (its used-by list holds them); deleting the domain unlinks them. The
// dialects derive their domain class from it and write its SQL.
#pragma once

#include "PMSchemaObject.h"

#include <QHash>
#include <QStringList>

class LMDomain;
class OdixConnection;

class PMDomain : public PMSchemaObject
{
    Q_OBJECT

public:
    PMDomain(PMModel* model, const char* name);
    // Unlinks the domain from the objects that use it (a column forgets its domain) and from the
    // objects that it uses.
    ~PMDomain() override;

    using PMSchemaObject::doLoad;
    using PMSchemaObject::doSave;

    // The model's index of domains by name follows the new name.
    void setName(const QString& name) override;
    // No row at the top level of a tree: domains sit under their folder.
    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    // The domain's property dialog (PMPropDomain).
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The dialect writes the create and drop statements.
    QString getSQLCreate(bool withComments = false) override = 0;
    QString getSQLDrop(bool withComments = false) override = 0;
    // Reads the element that doSave writes (the arguments before the type, so that the text with
    // arguments is rebuilt); the result is the framework's read.
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // The domain's page; with `bodyOnly` false also written into the export folder.
    QString getExportDescription(MVCExportHTML* exporter, bool bodyOnly) override;

    // Stores the type and rebuilds the text with arguments. The other setters only store.
    virtual void setDataType(const QString& type);
    virtual void setLength(const QString& text);
    virtual void setPrecision1(const QString& text);
    virtual void setPrecision2(const QString& text);
    virtual void setScale(const QString& text);
    virtual void setMinimum(const QString& text);
    virtual void setMaximum(const QString& text);
    virtual void setDefault(const QString& text);
    virtual void setFormat(const QString& text);
    virtual void setUnit(const QString& text);
    virtual void setForceUpperCase(bool on);
    virtual void setForceLowerCase(bool on);
    virtual void setRestrictModify(bool on);
    virtual void setValues(const QStringList& values);
    virtual void setServerCheck(const QString& text);
    virtual void setClientCheck(const QString& text);
    // Rebuilds the type with its arguments from the grammar's syntax of the type ("numeric(p,s)"
    // with precision 1 = 10 and scale = 2 gives "numeric(10,2)"; an array "numeric[]" gives
    // "numeric(10,2)[]"); empty for a type the grammar does not know, which the domain keeps as
    // entered (an enumeration, another domain, a type of an extension).
    virtual void setDataTypeWithArgs();
    virtual void setMandatory(bool on);
    virtual QString getDataType();
    virtual QString getLength();
    virtual QString getPrecision1();
    virtual QString getPrecision2();
    virtual QString getScale();
    virtual QString getMinimum();
    virtual QString getMaximum();
    virtual QString getDefault();
    virtual QString getFormat();
    virtual QString getUnit();
    virtual bool getForceUpperCase();
    virtual bool getForceLowerCase();
    virtual bool getRestrictModify();
    virtual QStringList getValues();
    virtual QString getServerCheck();
    virtual QString getClientCheck();
    virtual QString getDataTypeWithArgs();
    // The type as a script writes it: with its arguments, or as entered where the grammar does
    // not know it.
    QString getDataTypeText();
    virtual bool isMandatory() const;
    // Writes the domain's element under `parent` and returns it; in a copy the rules it uses go
    // along once.
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    // The conversion to and from the logical model's domain, mandatory flag included; both true.
    virtual bool doSave(LMDomain* domain);
    virtual bool doLoad(LMDomain* domain);
    // Reverse engineering: the dialects read the domain; nothing here. True.
    virtual bool doLoad(OdixConnection* connection, const QString& name);
    // The data-type part of the logical conversion, where a dialect maps type names.
    virtual bool doLoadDataType(LMDomain* domain);
    virtual bool doSaveDataType(LMDomain* domain);
    // Appends the values of a "ValueList" element ("Value" children with "Val"). True.
    virtual bool doLoadValueList(QDomElement* element);

    // Whether the domain's type is one of its model's grammar or another domain of the model, or,
    // with `arrays`, an array ("[]") of one.
    bool getTypeKnown(bool arrays);
    // Whether the domain is named as a data type of its model's grammar, without a schema: its
    // database would take the name for the built-in type (PostgreSQL's DROP DOMAIN money finds the
    // type money, which is no domain; SQL Server has the type already). A name that the script
    // writes between quotes names the type only where it is spelled as the grammar spells it.
    bool getNamedAsDataType();

    // The ten rule presets of domains for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
    // The type of an array's elements: `type` without its trailing "[]" (each of them), which
    // go to `brackets`.
    static QString getElementType(const QString& type, QString* brackets = nullptr);
    // The domains (or object types) of `list` in an order in which each comes after the domain of
    // the list that its type (or an array of it) names, by SCHEMA.NAME (its parts unquoted) or by
    // its bare name, ignoring case where `caseSensitivity` says so; otherwise the list's order. A
    // domain is placed once, and a cycle keeps the list's order.
    static ModelList getInOrderOfBase(const ModelList& list, Qt::CaseSensitivity caseSensitivity);
    // The domains of `list` by their names and, where no other has it, by their bare names (in
    // upper case when `caseSensitivity` ignores case).
    static QHash<QString, PMDomain*> getDomainsByName(const ModelList& list, Qt::CaseSensitivity caseSensitivity);
    // The domain of `domains` (getDomainsByName) that `domain`'s type (or an array of it) names,
    // by its SCHEMA.NAME, else by its bare name; null for a type of no such domain.
    static PMDomain* getBaseDomain(
        const QHash<QString, PMDomain*>& domains, PMDomain* domain, Qt::CaseSensitivity caseSensitivity);

protected:
    // For a dialect without arrays and types of its own making (Oracle, SQL Server): where the
    // type loaded from the logical domain `source` is unknown (getTypeKnown without arrays, and no
    // other domain of the logical model: another database's enumeration or array), the domain
    // takes the text type that holds the values the source allows (getLogicalValues;
    // PMLogical::getTextForValues with the other arguments) instead, and the General page says so.
    void doTakeTextForUnknownType(LMDomain* source, const QString& text, int limit, bool bytes,
        const QString& longText, const QString& longLength = QString());
    // The values that a logical domain allows: its own, else those of the data items of its
    // type (the labels that the columns of an enumeration's domain list), each once.
    static QStringList getLogicalValues(LMDomain* domain);
    // The data-type hooks with a dialect's table of type names (logical to the dialect's, and the
    // dialect's to logical): an unknown name is reported and kept as it stands (PMLogical).
    bool doLoadDataTypeMapped(LMDomain* source, const QHash<QString, QString>& logicalToDialect);
    bool doSaveDataTypeMapped(LMDomain* target, const QHash<QString, QString>& dialectToLogical);

private:
    QString stringDataType;
    QString stringDataTypeWithArgs;
    QString stringLength;
    QString stringPrecision1;
    QString stringPrecision2;
    QString stringScale;
    QString stringMinimum;
    QString stringMaximum;
    QString stringDefault;
    QString stringFormat;
    QString stringUnit;
    QStringList listValues;
    QString stringServerCheck;
    QString stringClientCheck;
    bool bForceUpperCase = false;
    bool bForceLowerCase = false;
    bool bRestrictModify = false;
    bool bMandatory = false;
};
