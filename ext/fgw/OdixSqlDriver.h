// The Qt SQL driver over an Odix connection's session: QSqlDatabase and QSqlQuery objects made on
// it run on that connection's one ODBC handle, from the thread that made them (a query thread's
// worker too), so that their statements, the catalog calls and commit or rollback share one
// session. Placeholders ":name" and "&name" (and "?") bind by name or position.
//
// open() does not connect a second time: it uses the session when the connection is connected
// (to the data source given, if one is given) and otherwise connects the connection itself with
// the data source, user and password given. close() leaves the connection connected. Transactions
// act on the session: begin switches autocommit off, commit and rollback end the transaction.
//
// Names put into SQL text go through getQuotedIdentifier, the one quoting rule for every dialect:
// escapeIdentifier applies it with the quote character of the connected product.
#pragma once

#include <QSqlDriver>
#include <QStringList>
#include <memory>
#include <sqltypes.h>

class OdixSession;

class OdixSqlDriver : public QSqlDriver
{
    Q_OBJECT
public:
    explicit OdixSqlDriver(std::shared_ptr<OdixSession> session, QObject* parent = nullptr);
    ~OdixSqlDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
        const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    // The name as getQuotedIdentifier writes it with the connected product's quote character (the
    // standard "\"" while disconnected or when the driver names none); the type is not used.
    QString escapeIdentifier(const QString& identifier, IdentifierType type) const override;

    // The text with every placeholder (":name" or "&name" outside quotes and comments, and "?")
    // replaced by "?", and in `names` one entry per "?" in order: the placeholder as written, with
    // its prefix, or an empty text for a "?" of the text. A "::" (a type cast) and a "&" that
    // follows a word (an operator) are not placeholders.
    static QString getPositionalText(const QString& sql, QStringList* names);
    // The diagnostic records of a handle as one text: SQLSTATE, a tab, the native code, a tab and
    // the text of each record, records separated by line breaks.
    static QString getDiagnostics(SQLSMALLINT handleType, void* handle);

    // Whether the name is a plain identifier, one that every dialect reads unquoted: an ASCII
    // letter or "_" followed by ASCII letters, digits and "_".
    static bool getIsPlainIdentifier(const QString& name);
    // A name as it goes into SQL text: a plain identifier as it stands, any other name (an empty
    // one too) between the dialect's quotes with the closing quote doubled inside, so that no name
    // can end the quoted part. `quote` is the opening quote: "\"", "`", or "[" which closes with
    // "]"; an empty or blank quote stands for "\"".
    static QString getQuotedIdentifier(const QString& name, const QString& quote);
    // The name between the dialect's quotes as above, whatever it is (a keyword that the dialect
    // would not read as a name, for instance).
    static QString getQuoted(const QString& name, const QString& quote);

    // Whether a column type, by the name its data source gives it, holds binary floating-point
    // numbers, which a double carries whole ("float8", "double precision", "real", "FLOAT").
    // Drivers report other types with the floating-point SQL types too (psqlODBC PostgreSQL's
    // money as SQL_FLOAT, sqliteodbc "numeric" as SQL_DOUBLE).
    static bool getIsBinaryFloatType(const QString& typeName);

    std::shared_ptr<OdixSession> getSession() const { return session; }

    // Whether the results of this database read character columns as the session's bytes, taken
    // as UTF-8, rather than as the driver's wide characters: MariaDB's driver cuts a text at its
    // first NUL character when it makes wide characters of it, and gives its bytes whole. For a
    // session whose results come in UTF-8 only (MySQL's character_set_results utf8mb4); off at
    // first. A value whose bytes are no UTF-8 cannot be read.
    bool getTextAsUtf8Bytes() const { return bTextAsUtf8Bytes; }
    void setTextAsUtf8Bytes(bool b) { bTextAsUtf8Bytes = b; }

    // Whether the results of this database give each value as the text that the data source's own
    // client shows for it, rather than as a Qt type (see OdixSqlResult): what the SQL editor's grid
    // shows, copies and writes. Off at first.
    bool getValuesAsServerText() const { return bValuesAsServerText; }
    void setValuesAsServerText(bool b) { bValuesAsServerText = b; }

private:
    bool doEndTransaction(SQLSMALLINT completion, const QString& what);

    std::shared_ptr<OdixSession> session;
    bool bTextAsUtf8Bytes = false;
    bool bValuesAsServerText = false;
};
