// Small helpers that the SQL Server classes share for their scripts and catalog reads: names
// through the model's quoting, the name of an object read from the catalog and the split of a
// catalog name into catalog, schema and object. What every dialect shares is in PMScriptText,
// PMSqlQuoting and PMOdbc.
#pragma once

#include <QString>

class PMModel;

namespace msssql {

// `name` as the script writes it: a plain name as it stands, any other in brackets; SCHEMA.NAME
// part by part (MSSModel::getScriptName).
QString name(PMModel* model, const QString& name);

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
