// Each test data source answers a query through the driver manager, by the wide-character API.

#include "VtTest.h"

#include <sql.h>
#include <sqlext.h>

#include <QCoreApplication>

namespace {

// Copies the code units, so the result outlives `s` and its data() is writable. The size counts
// UTF-16 units: a character outside the basic plane counts as two.
std::u16string utf16(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

// Joins the handle's diagnostic records, one per line; `type` must match the kind of `handle`.
// Without records the text is empty.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    QString out;
    // Five characters of SQLSTATE and the terminator.
    SQLWCHAR state[6];
    SQLWCHAR text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    // Records count from 1. A cut message still succeeds, with `len` giving its full length: 3000
    // would be clamped to the 1023 units that fit before the terminator.
    for (SQLSMALLINT i = 1; SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, i, state, &native, text, 1024, &len)); ++i)
        out += QString::fromUtf16(reinterpret_cast<const char16_t*>(text), qMin<int>(len, 1023)) + QLatin1Char('\n');
    return out;
}

} // namespace

class TestDataSources : public QObject
{
    Q_OBJECT

private slots:
    // The casts between char16_t and SQLWCHAR buffers rest on this width.
    void sqlWcharIsUtf16()
    {
        QCOMPARE(sizeof(SQLWCHAR), size_t(2));
    }

    void answersQuery_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
    }

    void answersQuery()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);

        SQLHENV env = SQL_NULL_HENV;
        SQLHDBC dbc = SQL_NULL_HDBC;
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        QVERIFY(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
        // The version must be set before a connection handle can be allocated. The number travels
        // in the pointer itself.
        QVERIFY(SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
        QVERIFY(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));

        // Texts go with their lengths, and empty ones as none: the driver manager reads past the
        // end of a text given as SQL_NTS.
        std::u16string dsn = utf16(ds.dsn), uid = utf16(ds.user), pwd = utf16(ds.password);
        auto text = [](std::u16string& s) { return s.empty() ? nullptr : reinterpret_cast<SQLWCHAR*>(s.data()); };
        SQLRETURN rc = SQLConnectW(dbc, text(dsn), SQLSMALLINT(dsn.size()), text(uid), SQLSMALLINT(uid.size()),
                                   text(pwd), SQLSMALLINT(pwd.size()));
        QVERIFY2(SQL_SUCCEEDED(rc), qPrintable(diagnostics(SQL_HANDLE_DBC, dbc)));

        QVERIFY(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)));
        std::u16string query = u"SELECT 40 + 2";
        // The length is in characters, not bytes: 13 here.
        rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(query.data()), SQLINTEGER(query.size()));
        QVERIFY2(SQL_SUCCEEDED(rc), qPrintable(diagnostics(SQL_HANDLE_STMT, stmt)));
        QVERIFY(SQL_SUCCEEDED(SQLFetch(stmt)));
        SQLINTEGER value = 0;
        SQLLEN ind = 0;
        // SQL_C_SLONG has the driver convert whatever integer type its database gives the sum.
        QVERIFY(SQL_SUCCEEDED(SQLGetData(stmt, 1, SQL_C_SLONG, &value, 0, &ind)));
        QCOMPARE(int(value), 42);

        // Children go before parents: a connection must be disconnected before its handle is
        // freed, and the environment goes last.
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

VT_TEST_MAIN_CORE(TestDataSources)
#include "tst_datasources.moc"
