// Small helpers that the SQL Server classes share for their scripts and catalog reads: names
// through the model's quoting, the name of an object read from the catalog, the split of a
// catalog name into catalog, schema and object, the T-SQL forms of a check constraint and of an
// object's name inside a text, and the warnings of script generation. What every dialect shares
// is in PMScriptText, PMSqlQuoting and PMOdbc.
#pragma once

#include <QString>

class PMModel;

namespace msssql {

// `name` as the script writes it: a plain name as it stands, any other in brackets; SCHEMA.NAME
// part by part (MSSModel::getScriptName).
QString name(PMModel* model, const QString& name);
// A name without a schema (a column, key, index or check) as the script writes it: one
// identifier, a "." in it included.
QString bareName(PMModel* model, const QString& name);

// The name as the script writes it inside a Unicode text, for OBJECT_ID and its kin:
// N'dbo.[Order Details]', its single quotes doubled.
QString nameLiteral(PMModel* model, const QString& name);

// Reports a warning of script generation on the model's Generation page.
void warn(PMModel* model, const QString& text);

// A catalog name catalog.schema.name in its three parts.
struct CatalogName
{
    QString catalog;
    QString schema;
    QString object;

    explicit CatalogName(const QString& name);
    // The name an object read from the catalog takes: schema.name, or the name alone without a
    // schema; the catalog never belongs to it.
    QString getModelName() const;
};

} // namespace msssql
