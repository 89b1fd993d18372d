// The Qt-aware ODBC statement: an ODBCStatement on an Odix connection that is also a QObject. It
// prepares, binds and runs Qt texts, reads column values as Qt texts and numbers, runs the
// catalog functions with Qt texts, and after each execution or catalog call that gives a result
// emits signalResults (while the rows are still there, so that a receiver can read them) and
// signalElapsedSeconds. Diagnostics go through the environment's getNewMessage.
//
// Texts passed to the catalog functions are names, not patterns: "_" and "%" in them match only
// themselves, unless pattern search is switched on. Empty texts pass no value (any). The ODBC
// enumerations are recognised: getTables with only the catalog "%" lists the catalogs, with only
// the schema "%" the schemas, with only the type "%" the table types.
#pragma once

#include "ODBCStatement.h"
#include "OdixFilter.h"

#include <QObject>
#include <QString>
#include <map>
#include <vector>

class OdixConnection;

class OdixStatement : public QObject, public ODBCStatement
{
    Q_OBJECT
public:
    explicit OdixStatement(OdixConnection* pconnection);
    ~OdixStatement() override;

    OdixConnection* getOdixConnection() const { return podixconnection; }

    // Splits a qualified name at its points into catalog, schema and object, the parts taken
    // from the right ("a" is an object, "s.a" schema and object, "c.s.a" all three, "c..a" a
    // catalog and an object). A part in double quotes keeps its points (doubled quotes inside
    // stand for one). Of more than three parts the first two are catalog and schema and the rest
    // is the object's name. Each output given is set (to empty when the part is missing).
    static void getParsedFilter(const OdixFilter& filter, QString* catalog, QString* schema, QString* object);

    // Prepares the text; true when it could be prepared.
    virtual bool prepare(const QString& sql);
    // Binds an input parameter by its position counted from 1; the statement keeps a copy of the
    // value until it is bound again or the statement is deleted. True when the driver took it.
    virtual bool bind(int position, int value);
    virtual bool bind(int position, unsigned int value);
    virtual bool bind(int position, const QString& value);
    // Runs the text directly; the ODBC return code.
    virtual SQLRETURN doExecute(const QString& sql);

    // The value of a column of the current row (counted from 1) as text of any length, read as
    // wide characters when `wide`; an SQL NULL gives an empty text, or a null QString when
    // `nullAsEmpty` is false.
    QString getColumnText(int column, bool wide = true, bool nullAsEmpty = true);
    // The value as a 16-bit, 32-bit or unsigned 32-bit integer; *isNull (when given) tells an
    // SQL NULL (the result is then 0).
    short getColumnShort(int column, bool* isNull);
    int getColumnInteger(int column, bool* isNull);
    unsigned int getColumnUInteger(int column, bool* isNull);
    // The number and names of the result's columns; 0 and empty without a result.
    int getColumnCount();
    QString getColumnName(int column);

    // Whether the texts of the catalog functions are search patterns ("_" and "%" wild).
    bool getPatternSearch() const { return bPatternSearch; }
    void setPatternSearch(bool b) { bPatternSearch = b; }

    // The catalog functions with Qt texts (see above); the ODBC return code.
    using ODBCStatement::getColumns;
    using ODBCStatement::getForeignKeys;
    using ODBCStatement::getPrimaryKeys;
    using ODBCStatement::getProcedureColumns;
    using ODBCStatement::getProcedures;
    using ODBCStatement::getSpecialColumns;
    using ODBCStatement::getStatistics;
    using ODBCStatement::getTables;
    SQLRETURN getTables(
        const QString& catalog, const QString& schema, const QString& table, const QString& type);
    SQLRETURN getColumns(
        const QString& catalog, const QString& schema, const QString& table, const QString& column);
    SQLRETURN getStatistics(const QString& catalog, const QString& schema, const QString& table,
        SQLUSMALLINT unique, SQLUSMALLINT reserved);
    SQLRETURN getSpecialColumns(SQLSMALLINT identifierType, const QString& catalog, const QString& schema,
        const QString& table, SQLSMALLINT scope, SQLSMALLINT nullable);
    SQLRETURN getPrimaryKeys(const QString& catalog, const QString& schema, const QString& table);
    SQLRETURN getForeignKeys(const QString& pkCatalog, const QString& pkSchema, const QString& pkTable,
        const QString& fkCatalog, const QString& fkSchema, const QString& fkTable);
    SQLRETURN getProcedures(const QString& catalog, const QString& schema, const QString& procedure);
    SQLRETURN getProcedureColumns(
        const QString& catalog, const QString& schema, const QString& procedure, const QString& column);

    // The executions and catalog functions of the base, each followed by the two signals.
    SQLRETURN getExecute() override;
    SQLRETURN getExecDirect(SQLWCHAR* pszStatement, SQLINTEGER nLength) override;
    SQLRETURN getTables(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszTableType,
        SQLSMALLINT nLength4) override;
    SQLRETURN getColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszColumnName,
        SQLSMALLINT nLength4) override;
    SQLRETURN getStatistics(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLUSMALLINT nUnique,
        SQLUSMALLINT nReserved) override;
    SQLRETURN getSpecialColumns(SQLSMALLINT nIdentifierType, SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
        SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3,
        SQLSMALLINT nScope, SQLSMALLINT nNullable) override;
    SQLRETURN getPrimaryKeys(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3) override;
    SQLRETURN getForeignKeys(SQLWCHAR* pszPKCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszPKSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszPKTableName, SQLSMALLINT nLength3, SQLWCHAR* pszFKCatalogName,
        SQLSMALLINT nLength4, SQLWCHAR* pszFKSchemaName, SQLSMALLINT nLength5, SQLWCHAR* pszFKTableName,
        SQLSMALLINT nLength6) override;
    SQLRETURN getProcedures(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3) override;
    SQLRETURN getProcedureColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3, SQLWCHAR* pszColumnName,
        SQLSMALLINT nLength4) override;
    SQLRETURN getTypeInfo(SQLSMALLINT nDataType) override;

    // Messages are made by the environment, which emits them.
    ODBCMessage* getNewMessage(ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText,
        long nNativeCode) override;

public slots:
    // Runs the prepared statement (`prepared` set; the text is the one prepared) or the text
    // directly; the ODBC return code, a success being 0 or 1.
    virtual SQLRETURN slotExecute(const QString& sql, bool prepared);

signals:
    void signalResults(OdixStatement* pstatement);
    void signalElapsedSeconds(double seconds);

private:
    // One bound parameter's value, kept until it is bound again.
    struct Parameter
    {
        std::vector<SQLWCHAR> text;
        SQLINTEGER nValue = 0;
        SQLUINTEGER nUValue = 0;
        SQLLEN nIndicator = 0;
    };

    SQLRETURN doAnnounce(SQLRETURN nReturn);
    // Tells the connection that a statement ran (OdixConnection::doStatementRan).
    void doReportStatement(const QString& sql, SQLRETURN nReturn);
    template<typename T> T getColumnValue(int column, SQLSMALLINT nCType, bool* isNull);
    QString getPattern(const QString& text);

    OdixConnection* podixconnection;
    std::map<int, Parameter> mapParameters;
    bool bPatternSearch = false;
    QString stringPrepared; // the text of the last prepare
};
