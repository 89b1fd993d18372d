// A stored function of a PostgreSQL model: CREATE OR REPLACE FUNCTION with its arguments, return
// type, quoted body and language, COMMENT ON FUNCTION, DROP FUNCTION, the reading of one function
// from the catalog, and the signature texts kept in its element ("ReturnType", "ArgumentTypes",
// "Arguments" when the arguments have defaults, "Language") so that a saved model scripts it the
// same way. What the catalog says of the function beyond its signature is kept too, each only
// where it differs from the server's default: "Volatility" (IMMUTABLE or STABLE), "Strict",
// "SecurityDefiner", "Cost", "Rows" and "Parallel" (SAFE or RESTRICTED).
#pragma once

#include "PMFunction.h"

class PGModel;

class PGFunction : public PMFunction
{
    Q_OBJECT
public:
    explicit PGFunction(PGModel* model);
    ~PGFunction() override;

    using PMFunction::doLoad;
    using PMFunction::doSave;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;
    // A new property dialog of the function (PGPropFunction); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The generic rules, then an error for a function without a return type or a language, which
    // the script cannot create.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // What the function lacks to be scripted ("return type", "language"); empty when nothing.
    QStringList getMissingParts() const;
    // Reads SCHEMA.NAME, or SCHEMA.NAME(IDENTITY ARGUMENTS) for one of several functions of that
    // name: return type, arguments, language, body and comment. The function is named
    // SCHEMA.NAME on every path; false for a name of another form or a query that cannot be
    // prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // The return type as written after RETURNS ("setof type", or a blank and the type).
    void setReturnType(const QString& text) { stringReturnType = text; }
    // The argument list that names the function (DROP FUNCTION, COMMENT ON FUNCTION): names,
    // modes and types, without defaults.
    void setArgumentTypes(const QString& text) { stringArgumentTypes = text; }
    // The argument list that CREATE FUNCTION writes, with the arguments' defaults; kept only where
    // it differs from the argument types (set those first). getArguments gives the argument types
    // when none is kept.
    void setArguments(const QString& text);
    QString getArguments() const;
    void setLanguage(const QString& text) { stringLanguage = text; }
    QString getReturnType() const { return stringReturnType; }
    QString getArgumentTypes() const { return stringArgumentTypes; }
    QString getLanguage() const { return stringLanguage; }

    // "IMMUTABLE", "STABLE", or empty for the default VOLATILE.
    void setVolatility(const QString& text);
    QString getVolatility() const { return stringVolatility; }
    void setStrict(bool on) { bStrict = on; }
    bool getStrict() const { return bStrict; }
    void setSecurityDefiner(bool on) { bSecurityDefiner = on; }
    bool getSecurityDefiner() const { return bSecurityDefiner; }
    // The estimated cost and result rows, empty for the server's default.
    void setCost(const QString& text) { stringCost = text.trimmed(); }
    QString getCost() const { return stringCost; }
    void setRows(const QString& text) { stringRows = text.trimmed(); }
    QString getRows() const { return stringRows; }
    // "SAFE", "RESTRICTED", or empty for the default UNSAFE.
    void setParallel(const QString& text);
    QString getParallel() const { return stringParallel; }
    // The words after LANGUAGE that say all this ("IMMUTABLE STRICT SECURITY DEFINER COST 5"), each
    // preceded by a blank; empty when everything is the default.
    QString getAttributesText() const;

    // The return type and language a function made in the program starts with.
    static const char* const defaultReturnType;
    static const char* const defaultLanguage;

private:
    QString stringReturnType;
    QString stringArgumentTypes;
    QString stringArguments;
    QString stringLanguage;
    QString stringVolatility;
    bool bStrict = false;
    bool bSecurityDefiner = false;
    QString stringCost;
    QString stringRows;
    QString stringParallel;
};
