// A stored function of a PostgreSQL model: CREATE OR REPLACE FUNCTION with its arguments, return
// type, quoted body and language, COMMENT ON FUNCTION, DROP FUNCTION, the reading of one function
// from the catalog, and the signature texts kept in its element ("ReturnType", "ArgumentTypes",
// "Arguments" when the arguments have defaults, "Language") so that a saved model scripts it the
// same way.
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

private:
    QString stringReturnType;
    QString stringArgumentTypes;
    QString stringArguments;
    QString stringLanguage;
};
